// --question TYPE [--answer TEXT] OUT.png: a question of the demo bank as a host shows it, its
// picture above its component, unanswered, or with the kept answer TEXT restored and locked.
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "Content.h"
#include "Global.h"
#include "QuestionBank.h"
#include "comm/QuestionPicture.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/Component.h"
#include "display/topic/ComponentFactory.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/device/Fonts.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/media/PictureLoader.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

using namespace engine;

namespace {

// The host screens show question pictures at this scale.
constexpr double kPictureScale = 1.7;

// The question of the type with the most parts, so that rows and blanks show as they stack.
const devserver::BankQuestion *pick(const devserver::QuestionBank &bank, const QString &type)
{
    // Points into the bank's own list, so the result may be used only as long as the bank lives.
    // It stays null when no question of the type is left after the withdrawn ones are skipped.
    const devserver::BankQuestion *best = nullptr;
    for (const devserver::BankQuestion &q : bank.questions()) {
        if (q.withdrawn || q.type != type)
            continue;
        // The comparison is strict, so the first of equals wins: with 2, 4 and 4 parts the second
        // question is taken. The choice therefore depends on the order of the bank.
        if (!best || topic::AnswerKey::parts(q.key).size() > topic::AnswerKey::parts(best->key).size())
            best = &q;
    }
    return best;
}

int runQuestion(const QCommandLineParser &parser, const QString &out)
{
    QTextStream err(stderr);
    const QString type = parser.value("question");
    // Presence is read apart from the text, so an empty --answer still restores an empty answer
    // and locks the component.
    const bool answered = parser.isSet("answer");
    const QString answer = parser.value("answer");
    if (!topic::ComponentFactory::isKnownType(type))
        cli::fail(
            QStringLiteral("--question takes fill, choose, fhchoose, pdchoose, tfng or ligature, not '%1'")
                .arg(type));

    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);

    assets::AssetManager manager(2);
    QEventLoop loop;
    QObject::connect(&manager, &assets::AssetManager::completed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    manager.enqueue(manager.packFolder(engine::device::Fonts::appDir(), "UI"));
    manager.loadQueue();
    // The loop is entered only while something is still loading. If the queue has already
    // finished, its signal has passed too, and the loop would sit there until the timer ended it.
    if (manager.isLoading())
        loop.exec();
    if (!manager.hasData("UI")) {
        err << "qxsnapshot: cannot load the UI pack of " << engine::device::Fonts::appDir() << "\n";
        return 1;
    }
    assets::AssetBuilder builder(manager.data("UI"), &manager);
    // Points to a local builder. It is set before the component is made, stays until the scene has
    // been rendered, and is cleared before the builder goes out of scope.
    Global::UI_SWF = &builder;

    devserver::QuestionBank bank;
    QString error;
    if (!bank.load(devserver::Content::builtInFolder(), &error)) {
        err << "qxsnapshot: " << error << "\n";
        return 1;
    }
    const devserver::BankQuestion *question = pick(bank, type);
    if (!question) {
        err << "qxsnapshot: the demo bank has no " << type << " question\n";
        return 1;
    }

    // The picture by the rule the hosts apply; a path is read from the bank, as the server would send it.
    const QString text = question->record.value("Question").toString();
    // A missing file and unreadable inline data both become empty bytes, so every way of having no
    // picture ends in the one decode check below.
    const QByteArray bytes = QuestionPicture::isPath(text)
                                 ? bank.file(text).value_or(QByteArray())
                                 : QuestionPicture::inlineBytes(text).value_or(QByteArray());
    const QImage picture = media::PictureLoader::decode(bytes, {}, &error);
    if (picture.isNull()) {
        err << "qxsnapshot: the picture of " << question->id << " does not decode: " << error << "\n";
        return 1;
    }

    auto *scene = new display::Sprite;
    // Added first so that it lies behind everything else. Its size is only a placeholder until the
    // content has been laid out and measured.
    auto *background = new display::Quad(10, 10, QColor(0xff, 0xf4, 0xe0));
    scene->addChild(background);
    auto *image = new display::Image(display::Texture::fromImage(picture));
    image->setOwnsTexture(true);
    // Set before the image's height is used to place the component. A picture 200 units high shows
    // as 340, which puts the component at 30 + 340 + 36 = 406.
    image->setScale(kPictureScale);
    image->setPosition(40, 30);
    scene->addChild(image);

    topic::Component *component =
        topic::ComponentFactory::create(question->type, question->record.value("count").toString());
    component->setPosition(60, image->y() + image->height() + 36);
    scene->addChild(component);
    // The key is given before the kept answer, and the lock comes last, once the answer is in
    // place.
    component->setKey(question->key);
    if (answered) {
        component->setValue(answer);
        component->setDisabled(true);
    }
    // Measured after the key and the answer are set, as they can change what the component shows.
    // The small background sits at the origin and does not widen the result.
    const QRectF content = scene->bounds(scene);
    // Leaves a margin of 40 to the right of the wider of content and picture, and below the
    // content: content reaching to 700 x 500 gives a background of 740 x 540.
    background->setWidth(std::max(content.right(), image->x() + image->width()) + 40);
    background->setHeight(content.bottom() + 40);

    // Rendered while the UI builder and the main juggler are still set; both are let go only
    // afterwards.
    const QImage shot = qxsnapshot::renderAlone(scene);
    Global::UI_SWF.clear();
    anim::Juggler::setMain(nullptr);
    return qxsnapshot::savePng(shot, out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("question", "fill|choose|fhchoose|pdchoose|tfng|ligature",
                 "A question of the demo bank, its picture above its component; with --answer, that kept "
                 "answer restored and locked.",
                 runQuestion, "answer");
