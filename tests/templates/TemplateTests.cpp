/*
 * Builds small lesson movies, label lists and images in memory for the tests. A lesson is written
 * as a JSON list of symbols, goes through movie(), which fills in the missing settings and
 * compiles it, and comes back as the bytes of a movie file. Symbols refer to one another by name,
 * and "root" places the clips a template looks up. Sounds named in the JSON are read from the
 * directory that sourceDir() creates on first use and keeps for the rest of the run.
 */
#include "TemplateTests.h"

#include "MovieCompiler.h"

#include "support/Files.h"

#include "engine/movie/MovieFormat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace templatetest {

QByteArray png(int width, int height, QRgb colour)
{
    return qxtest::pngBytes(width, height, colour);
}

QByteArray labelList(const QList<double> &frames)
{
    // The first entry is added ahead of the loop, so frames {3, 7.5} give intro at 0, page1 at 3
    // and page2 at 7.5. An empty list leaves intro alone.
    QJsonArray list{QJsonObject{{"name", "intro"}, {"frame", 0}}};
    for (int i = 0; i < frames.size(); ++i)
        list.append(QJsonObject{{"name", QStringLiteral("page%1").arg(i + 1)}, {"frame", frames[i]}});
    return QJsonDocument(QJsonObject{{"labelArray", list}}).toJson();
}

namespace {

QJsonObject box(const QString &name, double w, double h, const QString &fill = "#88aacc")
{
    return {{"name", name},
            {"shape", QJsonArray{QJsonObject{{"rect", QJsonArray{0, 0, w, h}}, {"fill", fill}}}}};
}

} // namespace

// The files test lessons name (a narration sound).
const QString &sourceDir()
{
    // Static because QTemporaryDir deletes its directory when destroyed; as a local it would be
    // gone before the compiler read voice.wav.
    static QTemporaryDir dir;
    static const bool written = [] {
        QFile f(dir.filePath("voice.wav"));
        return f.open(QIODevice::WriteOnly) && f.write(qxtest::wavBytes(800)) > 0;
    }();
    Q_UNUSED(written);
    // The function returns a reference, so the string has to outlive the call.
    static const QString path = dir.path();
    return path;
}

QByteArray movie(const QJsonObject &source)
{
    QJsonObject full = source;
    // "output" is replaced whatever the source says, while "stage" and "scriptable" are filled in
    // when absent: a source with its own 164 x 164 stage keeps it.
    full.insert("output", "devserver/test.swf");
    if (!full.contains("stage"))
        full.insert("stage", QJsonArray{960, 480});
    if (!full.contains("scriptable"))
        full.insert("scriptable", false);
    const moviec::CompileResult result =
        moviec::compileMovie(full, sourceDir(), QStringLiteral("test lesson"));
    // A lesson that does not compile ends the whole test program through qFatal, so callers never
    // get an empty movie for a bad source.
    if (!result.ok())
        qFatal("test lesson: %s", qPrintable(result.error));
    return engine::movie::writeMovie(result.document);
}

QByteArray lowerGradeLesson(int frames)
{
    // "text" and "pictures" get the same number of frames, and the voice spans 1 to `frames`, so
    // page and narration end together. The root itself has one frame; the clips inside it carry
    // the length.
    const QJsonArray symbols{
        box("line", 300, 30),
        box("picture", 200, 150, "#ccaa88"),
        QJsonObject{{"name", "voice"}, {"sound", "voice.wav"}},
        QJsonObject{{"name", "text"},
                    {"frames", frames},
                    {"children", QJsonArray{QJsonObject{{"symbol", "line"}, {"name", "words"}}}},
                    {"sounds", QJsonArray{QJsonObject{{"sound", "voice"}, {"from", 1}, {"to", frames}}}}},
        QJsonObject{{"name", "pictures"},
                    {"frames", frames},
                    {"children", QJsonArray{QJsonObject{{"symbol", "picture"}, {"x", -200}, {"y", -75}}}}},
        QJsonObject{{"name", "root"},
                    {"frames", 1},
                    {"children", QJsonArray{QJsonObject{{"symbol", "text"}, {"name", "wz"}},
                                            QJsonObject{{"symbol", "pictures"}, {"name", "tp"}}}}}};
    return movie({{"symbols", symbols}});
}

QByteArray upperGradeLesson(int frames)
{
    // `frames` sets the length of "text" alone, seen from outside as qwe.wenzi_mc. Its parent
    // "holder" has 2 frames whatever is passed, so the two lengths should not be confused in a
    // test.
    const QJsonArray symbols{
        box("paper", 700, 360, "#ffffff"),
        box("line", 600, 30),
        box("card", 300, 200, "#ccaa88"),
        QJsonObject{
            {"name", "layer"}, {"frames", 1}, {"children", QJsonArray{QJsonObject{{"symbol", "paper"}}}}},
        QJsonObject{{"name", "text"},
                    {"frames", frames},
                    {"children", QJsonArray{QJsonObject{{"symbol", "layer"}, {"name", "touming"}},
                                            QJsonObject{{"symbol", "line"}, {"y", 40}}}}},
        QJsonObject{{"name", "words"},
                    {"frames", 1},
                    {"children", QJsonArray{QJsonObject{{"symbol", "card"}, {"x", -150}, {"y", -100}}}}},
        QJsonObject{{"name", "holder"},
                    {"frames", 2},
                    {"children", QJsonArray{QJsonObject{{"symbol", "text"}, {"name", "wenzi_mc"}},
                                            QJsonObject{{"symbol", "words"}, {"name", "shz_mc"}}}}},
        QJsonObject{{"name", "root"},
                    {"frames", 1},
                    {"children", QJsonArray{QJsonObject{{"symbol", "holder"}, {"name", "qwe"}}}}}};
    return movie({{"symbols", symbols}});
}

QByteArray knowledgeLesson(double pageHeight, bool withBall)
{
    // Both variants define the same symbols and differ in what the root places. Without the ball,
    // a cover of 960 x 480, the default stage size, stands there under another name, so a lookup
    // of "ball" finds nothing although the lesson has content.
    QJsonArray children;
    if (withBall)
        children.append(QJsonObject{{"symbol", "page"}, {"name", "ball"}, {"x", 160}, {"y", 90}});
    else
        children.append(QJsonObject{{"symbol", "cover"}, {"name", "somethingElse"}});
    const QJsonArray symbols{box("pageFace", 640, pageHeight, "#fffdf7"), box("cover", 960, 480, "#eeeeee"),
                             QJsonObject{{"name", "page"},
                                         {"frames", 1},
                                         {"children", QJsonArray{QJsonObject{{"symbol", "pageFace"}}}}},
                             QJsonObject{{"name", "root"}, {"frames", 1}, {"children", children}}};
    return movie({{"symbols", symbols}});
}

} // namespace templatetest
