// --template CODE --lesson NAME [--tap PATH|@X,Y] [--advance S] ...: a lesson template on one of
// the stand-in server's demo lessons, after the steps given, in the order given.
#include "SnapshotMode.h"

#include "CommandLine.h"

#include "support/app/TemplateFixture.h"

#include "engine/movie/Timeline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

namespace {

// One entry of the script that runTemplate plays. For a tap, path holds the target and seconds
// stays 0; for an advance, seconds holds the checked number and path merely keeps its raw text.
struct Step
{
    bool tap = false;
    QString path;
    double seconds = 0;
};

// --tap and --advance in the order they stand on the command line.
QList<Step> stepsOf(const QStringList &arguments)
{
    // The raw arguments are scanned because the parser groups values by option and so loses how
    // taps and advances interleave. Index 0 is the program's name.
    QList<Step> steps;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        for (const QString &name : {QStringLiteral("tap"), QStringLiteral("advance")}) {
            // Both spellings are read: "--tap a" takes the next argument and skips it, while
            // "--tap=a" drops name.size() + 3 = 6 characters, the two dashes, the name and the
            // equals sign. The reference a still names the option after ++i, so a consumed value
            // is not itself tested as an option.
            QString value;
            if (a == QStringLiteral("--") + name && i + 1 < arguments.size())
                value = arguments[++i];
            else if (a.startsWith(QStringLiteral("--") + name + QLatin1Char('=')))
                value = a.mid(name.size() + 3);
            else
                continue;
            Step s;
            s.tap = name == QLatin1String("tap");
            s.path = value;
            bool ok = true;
            if (!s.tap) {
                s.seconds = value.toDouble(&ok);
                if (!ok || s.seconds < 0 || s.seconds > 3600)
                    cli::fail(QStringLiteral("--advance %1: seconds from 0 to 3600").arg(value));
            }
            steps.append(s);
        }
    }
    return steps;
}

int runTemplate(const QCommandLineParser &parser, const QString &out)
{
    const QString code = parser.value(QStringLiteral("template"));
    const QString lesson = parser.value(QStringLiteral("lesson"));
    if (lesson.isEmpty())
        cli::fail(QStringLiteral("--template needs --lesson NAME (a demo lesson's name or path)"));
    // Number errors in --advance surface here, before the fixture is built. Tap targets are
    // checked only when their turn comes, since an earlier step may change which children exist.
    const QList<Step> steps = stepsOf(QCoreApplication::arguments());
    QLoggingCategory::setFilterRules(QStringLiteral("qx.devserver=false"));
    qxtest::TemplateFixture f(qxtest::TemplateFixture::Lessons::DevServer, QSize(960, 480));
    if (!f.lessonRow(lesson))
        cli::fail(QStringLiteral("no demo lesson '%1'").arg(lesson));
    if (!f.openLesson(code, lesson)) {
        std::fprintf(stderr, "qxsnapshot: the template %s does not load\n", qPrintable(code));
        return 1;
    }
    f.settle();
    f.advance(0); // the first frame after the load
    for (const Step &s : steps) {
        if (s.tap && s.path.startsWith(QLatin1Char('@'))) {
            // a point of the stage, for parts without a name (a question's options)
            const QStringList xy = s.path.mid(1).split(QLatin1Char(','));
            // A missing part reads as an empty string, which fails to convert: "@120,80" taps
            // (120, 80), while "@120" and "@1,2,3" are usage errors.
            bool okX = false, okY = false;
            const QPointF at(xy.value(0).toDouble(&okX), xy.value(1).toDouble(&okY));
            if (xy.size() != 2 || !okX || !okY)
                cli::fail(QStringLiteral("--tap %1: a child's path, or @X,Y on the stage").arg(s.path));
            f.stage().tap(at);
        } else if (s.tap) {
            if (!f.find(s.path))
                cli::fail(QStringLiteral("--tap %1: the template has no such child").arg(s.path));
            f.tap(s.path);
        } else {
            f.advance(s.seconds);
        }
        // Settling after each step lets the next tap, or the final render, start from its outcome.
        f.settle();
    }
    return qxsnapshot::savePng(f.render(), out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("template", "CODE", "A lesson template on a demo lesson of the stand-in server.",
                 runTemplate, "lesson", "tap", "advance");
