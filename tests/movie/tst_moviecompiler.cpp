/*
 * Feeds JSON movie sources to the compiler and checks the resulting document or the error text.
 * Single sources go through compileMovie, with a folder for the files they name and a source name
 * used in errors; whole folders go through compileMovieDir. Some results are also written and read
 * back, so what the compiler produces has to satisfy the movie reader too.
 */
#include "TestRegistry.h"

#include "CompilerSamples.h"
#include "MovieCompiler.h"

#include "engine/movie/MovieFormat.h"

#include "MovieFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace engine::movie;

namespace {

// Text that is not valid JSON gives an empty object here and no error, so a mistake in a sample
// shows up only in what the compiler says about an empty source.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestMovieCompiler : public QObject
{
    Q_OBJECT
private slots:
    void compilesTweensSpansAndActions()
    {
        const moviec::CompileResult r =
            moviec::compileMovie(parse(kGoodSource), QStringLiteral("."), QStringLiteral("t.json"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.output, QStringLiteral("swf/temp/T.swf"));
        // The reader checks the document again, so this also proves that the compiled movie is one
        // the player's format accepts. `back` has to stay alive as long as `t`, which refers into
        // it.
        const ParseResult back = readMovie(writeMovie(r.document));
        QVERIFY2(back, qPrintable(back.error));
        const TimelineSymbol &t = *back.document->symbols[back.document->root].timeline();
        QCOMPARE(t.frameCount, 5);
        QCOMPARE(t.keyFor(3).placements[0].matrix.tx, 20.0); // halfway through the tween
        QCOMPARE(t.keyFor(2).placements.size(), 2);
        QCOMPARE(t.keyFor(4).placements.size(), 1);
        // The mask is an instance id, not a position in the list: the second placement is masked
        // by instance 1.
        QCOMPARE(t.keyFor(2).placements[1].mask, 1u);
        // actionsAt gives a null pointer for a frame without actions, so these lines also depend
        // on frames 5 and 1 having some.
        QCOMPARE(t.actionsAt(5)->front().op, Action::Op::Stop);
        QCOMPARE(t.actionsAt(1)->front().frame, 2);
    }

    void compilesPicturesAndSoundsFromTheFolder()
    {
        QTemporaryDir dir;
        // The lambda has to return nothing, because QVERIFY leaves a function with a bare return.
        // Each file is closed when `f` goes out of scope, so its bytes are on disk before the
        // compiler reads them.
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // The viewBox of 40 x 20 sets the size in units that is checked below, and doubling it
        // gives the 80 x 40 pixels.
        write(QStringLiteral("star.svg"), "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 20'>"
                                          "<rect width='40' height='20' fill='#ff0000'/></svg>");
        write(QStringLiteral("photo.png"), fixtures::tinyPng(30, 10));
        write(QStringLiteral("ding.wav"), fixtures::tinyWav());
        // Not used by the first compile; the second half of the test points a symbol at it.
        write(QStringLiteral("broken.svg"), "<svg");
        QJsonObject source = parse(kFilesSource);
        moviec::CompileResult r = moviec::compileMovie(source, dir.path(), QStringLiteral("files.json"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        const auto &svg = std::get<BitmapSymbol>(r.document.symbols[0].content);
        QCOMPARE(svg.width, 40.0);
        QCOMPARE(svg.pixelWidth, 80); // two pixels per unit by default
        QCOMPARE(svg.pixelHeight, 40);
        const auto &png = std::get<BitmapSymbol>(r.document.symbols[1].content);
        // The PNG is 30 pixels wide, so 30 / 2 gives 15 units.
        QCOMPARE(png.width, 15.0); // a picture drawn at two pixels per unit
        QCOMPARE(std::get<SoundSymbol>(r.document.symbols[2].content).format, SoundSymbol::Format::Wav);
        QVERIFY(readMovie(writeMovie(r.document)));

        // Qt's JSON classes hand out copies, so the change is carried back step by step: the
        // symbol into the array, then the array into the source. Without either step the second
        // compile would see the old file name.
        QJsonArray symbols = source.value(QLatin1String("symbols")).toArray();
        QJsonObject first = symbols[0].toObject();
        first.insert(QLatin1String("svg"), QStringLiteral("broken.svg"));
        symbols[0] = first;
        source.insert(QLatin1String("symbols"), symbols);
        r = moviec::compileMovie(source, dir.path(), QStringLiteral("files.json"));
        QVERIFY2(r.error.contains(QStringLiteral("symbol 'star': 'broken.svg' is not a valid SVG")),
                 qPrintable(r.error));
    }

    // Neighbouring frames with the same placements have to be merged, so the number of keys
    // follows the changes and not the frame count.
    void equalFramesShareOneKey()
    {
        const moviec::CompileResult r =
            moviec::compileMovie(parse(kSpans), QStringLiteral("."), QStringLiteral("x"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(std::get<TimelineSymbol>(r.document.symbols[1].content).keys.size(), 2);
    }

    void badSourcesNameFileAndSymbol_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        // The names bind by position to the fields of BadSource, so reordering that struct would
        // swap the columns silently where the types agree.
        for (const auto &[name, json, expected] : badCompilerSources())
            QTest::newRow(name) << json << expected;
    }

    void badSourcesNameFileAndSymbol()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The long path is only the name that errors must begin with. Files are looked up in the
        // temporary folder, which is empty, so a source naming one cannot find it.
        const moviec::CompileResult r =
            moviec::compileMovie(QJsonDocument::fromJson(json.toUtf8()).object(), dir.path(),
                                 QStringLiteral("assets/movies/x/movie.json"));
        QVERIFY(!r.ok());
        QVERIFY2(r.error.startsWith(QStringLiteral("assets/movies/x/movie.json: ")), qPrintable(r.error));
        QVERIFY2(r.error.contains(expected), qPrintable(r.error));
    }

    // A folder's NAME.symbols.json files add their symbols to movie.json's; a name declared twice,
    // in any two files, or a symbols file that says more than its symbols, stops the build.
    void symbolFilesJoinTheMovie()
    {
        QTemporaryDir dir;
        auto write = [&](const QString &name, const QByteArray &json) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(json);
        };
        // The root has no children: Panel is never placed and has to be found by its linkage
        // alone.
        write("movie.json",
              "{\"output\": \"lib/x.swf\", \"stage\": [100, 100], \"fps\": 24, \"root\": \"root\", "
              "\"symbols\": [{\"name\": \"dot\", \"shape\": [{\"rect\": [0, 0, 4, 4], \"fill\": "
              "\"#ff0000\"}]}, "
              "{\"name\": \"root\", \"frames\": 1}]}");
        // One child refers to a symbol of movie.json and the other to one of ring.symbols.json, so
        // names have to be resolved against the symbols of all files together.
        write("panel.symbols.json", "{\"symbols\": [{\"name\": \"Panel\", \"linkage\": \"Panel\", "
                                    "\"children\": [{\"symbol\": \"dot\", \"name\": \"fl_dot\"}, "
                                    "{\"symbol\": \"ring\", \"name\": \"fl_ring\"}]}]}");
        write("ring.symbols.json",
              "{\"symbols\": [{\"name\": \"ring\", \"shape\": [{\"ellipse\": [0, 0, 8, 8]}]}]}");
        moviec::CompileResult r = moviec::compileMovieDir(dir.path());
        QVERIFY2(r.ok(), qPrintable(r.error));
        QVERIFY(r.document.findLinkage("Panel") >= 0);

        // The earlier files stay in the folder, so this one clashes with the `dot` of movie.json,
        // and the error has to name both files.
        write("twice.symbols.json", "{\"symbols\": [{\"name\": \"dot\", \"frames\": 1}]}");
        r = moviec::compileMovieDir(dir.path());
        QVERIFY2(r.error.endsWith("twice.symbols.json: symbol 'dot' is declared in movie.json already"),
                 qPrintable(r.error));
        // Opening for writing empties the old file, so the repeated `dot` is gone and the extra
        // "output" is the only thing left to refuse.
        write("twice.symbols.json", "{\"output\": \"lib/y.swf\", \"symbols\": []}");
        r = moviec::compileMovieDir(dir.path());
        QVERIFY2(r.error.contains("twice.symbols.json: holds a \"symbols\" list"), qPrintable(r.error));
    }

    // The app's own library: the parts the notice box and the loading overlay look up.
    void overlayLibraryHasNamedParts_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("Notice") << QStringLiteral("Notice")
                                << QStringList{"fl_txtMask", "fl_txt", "fl_sureBtn", "fl_closeBtn"};
        QTest::newRow("Loading") << QStringLiteral("Loading")
                                 << QStringList{"mc", "fl_prog", "fl_bg", "fl_mask"};
        QTest::newRow("MediaClass") << QStringLiteral("MediaClass")
                                    << QStringList{"fl_exitBtn", "fl_showBtn", "fl_movieBox", "fl_black"};
        QTest::newRow("MenuBar") << QStringLiteral("MenuBar")
                                 << QStringList{"fl_playBtn",  "fl_pauseBtn", "fl_stopBtn", "fl_leftBtn",
                                                "fl_rightBtn", "fl_listBtn",  "fl_helpBtn", "fl_currTxt",
                                                "fl_totalTxt", "fl_proBg",    "fl_proBar",  "fl_drapBtn"};
        QTest::newRow("Help") << QStringLiteral("Help")
                              << QStringList{"fl_pic0", "fl_pic1", "fl_leftBtn", "fl_rightBtn",
                                             "fl_closeBtn"};
    }
    void overlayLibraryHasNamedParts()
    {
        QFETCH(QString, symbol);
        QFETCH(QStringList, parts);
        // The library is compiled from the source tree for every row. QX_SOURCE_DIR has to be a
        // string literal, as it is joined to the path at compile time.
        const moviec::CompileResult r =
            moviec::compileMovieDir(QStringLiteral(QX_SOURCE_DIR "/assets/movies/overlay"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        const int index = r.document.findLinkage(symbol);
        QVERIFY(index >= 0);
        QStringList names;
        // Only the symbol's direct children are collected, so a part nested one level deeper would
        // count as absent. Extra children do no harm.
        for (const Instance &i : r.document.symbols[index].timeline()->instances)
            names << i.name;
        for (const QString &p : parts)
            QVERIFY2(names.contains(p), qPrintable(p));
    }
};

MOVIE_TEST(TestMovieCompiler)
#include "tst_moviecompiler.moc"
