// A frame of the video reading template's sentence list while it is revealed: 736 tiles tweening
// their scale, which together mask the panel, at 1920 × 1080 on the raster path (the juggler's
// step and the view's paint). Against the bare panel: the same list, fully shown, without its
// mask. Prints medians and the ratio.
#include "support/TestEnv.h"
#include "support/app/TemplateFixture.h"

#include "templates/SJKWLD/BoxMask.h"
#include "templates/SJKWLD/LessonBox.h"
#include "templates/SJKWLD/SJKWLD_Main.h"

#include "engine/display/Stage.h"
#include "engine/movie/Timeline.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

const QSize kSize(1920, 1080);
constexpr int kCycles = 6;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    QFile lessonFile(QDir(qxtest::appDir()).filePath(QStringLiteral("devserver/lessons/chuntian-video.swf")));
    if (!lessonFile.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "bench_templates: no demo lesson at " << lessonFile.fileName() << "\n";
        return 1;
    }
    const QString path = QStringLiteral("lessons/chuntian-video.swf");
    qxtest::TemplateFixture f(qxtest::TemplateFixture::Lessons::Fake, kSize);
    f.serve(path, lessonFile.readAll());
    engine::movie::Timeline *root =
        f.open(QStringLiteral("SJKWLD"), qxtest::TemplateFixture::lessonData(path));
    auto *t = qobject_cast<SJKWLD_Main *>(root);
    f.settle();
    f.advance(6);
    if (!t || !t->lessonRead()) {
        QTextStream(stderr) << "bench_templates: the video template has no sentence list\n";
        return 1;
    }
    // as the media classroom fits it to a 1920 × 1080 screen: the screen's width
    root->setScale(2);
    root->setPosition(0, (kSize.height() - 480 * 2) / 2.0);
    LessonBox *list = t->lessonRead();
    BoxMask *mask = list->boxMask();
    root->setChildIndex(list->view(), root->numChildren() - 1);
    // the list alone: the lesson and the bar are not part of what is measured
    for (int i = 0; i < root->numChildren(); ++i)
        if (root->getChildAt(i) != list->view())
            root->getChildAt(i)->setVisible(false);

    QGraphicsView *view = f.stage().stage()->view();
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->resize(kSize);
    QImage frame(kSize, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    auto paint = [&] {
        frame.fill(Qt::white);
        QPainter p(&frame);
        view->viewport()->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    };

    // Reveal frames: a step of the clock (the tiles' tweens) and the paint.
    std::vector<double> revealMs, stepMs;
    for (int c = 0; c < kCycles; ++c) {
        mask->inStage();
        for (int i = 0; i < 78; ++i) { // 1.3 s at 60 frames a second
            timer.start();
            f.stage().advance(1.0 / 60);
            const double step = timer.nsecsElapsed() / 1e6;
            paint();
            if (c > 0 || i > 5) {
                revealMs.push_back(timer.nsecsElapsed() / 1e6);
                stepMs.push_back(step);
            }
        }
        mask->outStage();
        f.stage().advance(1.1);
    }

    // The bare panel: shown in full, nothing masking it.
    mask->inStage();
    f.stage().advance(1.4);
    for (int i = 0; i < list->view()->numChildren(); ++i)
        list->view()->getChildAt(i)->setMask(nullptr);
    mask->view()->setVisible(false);
    std::vector<double> bareMs;
    for (int i = 0; i < 400; ++i) {
        timer.start();
        f.stage().advance(1.0 / 60);
        paint();
        if (i > 5)
            bareMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    // --save FILE: the last frame, to look at.
    const QStringList args = app.arguments();
    const qsizetype save = args.indexOf(QStringLiteral("--save"));
    if (save > 0 && save + 1 < args.size())
        frame.save(args.at(save + 1));

    const double reveal = median(revealMs), bare = median(bareMs);
    QTextStream out(stdout);
    out << "sentence list: " << mask->tiles().size() << " tiles masking the panel, " << kSize.width() << "x"
        << kSize.height() << ", raster, median of " << revealMs.size() << " reveal frames and "
        << bareMs.size() << " bare frames\n";
    out << QString("reveal frame (clock step and view paint): %1 ms (goal < 4 ms)\n").arg(reveal, 0, 'f', 3);
    out << QString("  of which the clock step: %1 ms\n").arg(median(stepMs), 0, 'f', 3);
    out << QString("bare panel frame: %1 ms\n").arg(bare, 0, 'f', 3);
    out << QString("ratio: %1 (goal < 3)\n").arg(bare > 0 ? reveal / bare : 0, 0, 'f', 2);
    return 0;
}
