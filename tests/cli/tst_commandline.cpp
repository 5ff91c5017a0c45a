/*
 * Starts the command-line programs as child processes and checks exit code, stdout and stderr
 * against what a user is promised. A test slot calls run(), which finds the executable through
 * program() and returns a Run to assert on. The slots share one temporary folder: initTestCase()
 * puts a sample movie library and a plain file that serves as an obstacle into it, and the rows of
 * usageErrors_data() point at both. Qt Test calls initTestCase() before the other slots, and a
 * failure there skips them.
 */
#include "support/SuiteRunner.h"

#include "engine/movie/MovieFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The QX_*_PROGRAM macros have to expand to string literals, because QStringLiteral accepts
// nothing else. A name missing from the table gives a null string instead of an error, so a new
// program needs its entry here before a row can name it.
QString program(const QString &name)
{
    static const QHash<QString, QString> programs = {
        {"qxapp", QStringLiteral(QX_APP_PROGRAM)},
        {"qxsnapshot", QStringLiteral(QX_SNAPSHOT_PROGRAM)},
        {"qxdevserver", QStringLiteral(QX_DEVSERVER_PROGRAM)},
        {"qxpacker", QStringLiteral(QX_PACKER_PROGRAM)},
        {"qxmoviec", QStringLiteral(QX_MOVIEC_PROGRAM)},
        {"qxbank", QStringLiteral(QX_BANK_PROGRAM)},
        {"qxpicture", QStringLiteral(QX_PICTURE_PROGRAM)},
        {"qxgrab", QStringLiteral(QX_GRAB_PROGRAM)},
    };
    return programs.value(name);
}

struct Run
{
    // Stays -1 when the program did not start or ran into the time limit, and is set to -1 after a
    // crash. None of these can pass for the 0 or 2 that the tests expect.
    int exitCode = -1;
    QString out, err;
};

// The programs inherit the test's environment (qxtest::prepareEnvironment): headless, with the
// build tree's home and runtime folder, wherever the test runs.
Run run(const QString &name, const QStringList &arguments, const QProcessEnvironment &env = {})
{
    QProcess p;
    // An empty environment means "inherit". A non-empty one replaces the inherited set as a whole,
    // so a caller has to begin with a copy of the system environment, not with just the variables
    // it wants to change.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program(name), arguments);
    Run r;
    // Waiting also collects the output, so a program that prints a lot does not stall on a full
    // pipe. The limit is 60 seconds; a program that could not be started fails here as well.
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Lets the killed process end before p is destroyed. Its output is dropped, so the caller
        // sees -1 and two empty strings.
        p.waitForFinished();
        return r;
    }
    // exitCode() means something only after a normal exit, hence the test of exitStatus() first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A library with a symbol of each kind a snapshot has to tell apart.
QByteArray sampleLibrary()
{
    using namespace engine::movie;
    MovieDocument doc;
    TimelineSymbol clip;
    // The tests rely on this count: frame 3 has to work and frame 4 has to be refused with a
    // message that contains "3 frame".
    clip.frameCount = 3;
    clip.keys.append(KeyFrame{1, 3, {}});
    doc.symbols.append(Symbol{QStringLiteral("clip"), QStringLiteral("Clip"), {}, clip});
    ShapeSymbol dot;
    ShapePath path;
    path.path.addRect(QRectF(0, 0, 20, 20));
    path.fill = 0xff3366cc;
    dot.paths.append(path);
    doc.symbols.append(Symbol{QStringLiteral("dot"), QStringLiteral("Dot"), {}, dot});
    SoundSymbol beep;
    // The length 16 is given because the text holds zero bytes; without it the array would end at
    // the first one, after five bytes. With the 32 zeros added the sound is 48 bytes long.
    beep.data = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(32, '\0');
    doc.symbols.append(Symbol{QStringLiteral("beep"), QStringLiteral("Beep"), {}, beep});
    // An index into doc.symbols, so the order of the appends matters: 0 is Clip, the symbol whose
    // frames the --movie rows count.
    doc.root = 0;
    return writeMovie(doc);
}

} // namespace

// Every program reads its options the same way: --help and --version exit 0, anything wrong is
// one line on stderr and exit code 2, and nothing wrong is ever ignored.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile blocker(m_dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file: no folder can be made below it
        QFile config(m_dir.filePath("servers.ini"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        QFile library(m_dir.filePath("lib.swf"));
        QVERIFY(library.open(QIODevice::WriteOnly));
        // The data is sure to be on disk only once the QFile closes, which its destructor does at
        // the end of this function, before a test starts a program that reads it.
        library.write(sampleLibrary());
    }

    void helpAndVersion_data()
    {
        // The name is both the row's tag and the key that run() passes to program().
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"qxapp", "qxsnapshot", "qxdevserver", "qxpacker", "qxmoviec", "qxbank", "qxpicture", "qxgrab"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void helpAndVersion()
    {
        QFETCH(QString, name);
        const Run help = run(name, {"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains("--version"), qPrintable(help.out));
        // The space is part of the check: for qxapp the output has to start with "qxapp ", so a
        // longer name with the same beginning would fail.
        const Run version = run(name, {"--version"});
        QCOMPARE(version.exitCode, 0);
        QVERIFY2(version.out.startsWith(name + " "), qPrintable(version.out));
    }

    // The app reads its command line before it needs a window system: without a display, --help,
    // --version and a bad option still answer as everywhere.
    void appAnswersWithoutADisplay()
    {
        // Starts from the full environment, because run() hands this set over in place of the
        // inherited one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // Replaces the headless platform that the tests otherwise run on. The xcb plugin cannot
        // load without a display, so a program that created its GUI application before reading the
        // options would abort here instead of answering.
        env.insert("QT_QPA_PLATFORM", "xcb");
        const Run help = run("qxapp", {"--help"}, env);
        QCOMPARE(help.exitCode, 0);
        QVERIFY2(help.out.contains("--screen"), qPrintable(help.err));
        const Run version = run("qxapp", {"--version"}, env);
        QCOMPARE(version.exitCode, 0);
        QVERIFY(version.out.startsWith("qxapp "));
        const Run bad = run("qxapp", {"--bogus"}, env);
        QCOMPARE(bad.exitCode, 2);
        QVERIFY2(bad.err.trimmed().startsWith("qxapp: "), qPrintable(bad.err));
    }

    // Each row is a program, its wrong arguments and a piece of text that the error has to
    // contain. The match is case-sensitive and mostly names the offending option, so the rest of a
    // message can be reworded freely.
    void usageErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says"); // part of the one line
        // The parent of this path is the plain file made in initTestCase(), so creating the folder
        // fails whatever rights the user running the test has.
        const QString blocked = m_dir.filePath("blocker/storage");
        auto row = [](const char *tag, const QString &name, const QStringList &arguments,
                      const QString &says) { QTest::newRow(tag) << name << arguments << says; };
        row("app: unknown option", "qxapp", {"--bogus"}, "Unknown option 'bogus'");
        row("app: stray argument", "qxapp", {"extra"}, "extra");
        row("app: screen not a size", "qxapp", {"--screen", "abc"}, "--screen");
        row("app: screen 0x0", "qxapp", {"--screen", "0x0"}, "--screen");
        row("app: window 1024x0", "qxapp", {"--window", "1024x0"}, "--window");
        row("app: os without a value", "qxapp", {"--os"}, "--os");
        // The next option must not be swallowed as the value: the complaint has to be about --os,
        // not about a stray 1024x768.
        row("app: os followed by an option", "qxapp", {"--os", "--screen", "1024x768"}, "--os");
        row("app: os blank", "qxapp", {"--os="}, "--os");
        row("app: api not an address", "qxapp", {"--api", "notaurl"}, "--api");
        row("app: farm not http", "qxapp", {"--farm", "ftp://host/"}, "--farm");
        row("app: chat without a port", "qxapp", {"--chat", "localhost"}, "--chat");
        row("app: scale 3", "qxapp", {"--scale", "3"}, "--scale");
        row("app: storage cannot be made", "qxapp", {"--storage", blocked}, "--storage");
        row("app: app folder missing", "qxapp", {"--app-dir", m_dir.filePath("nowhere")}, "--app-dir");
        row("app: config file missing", "qxapp", {"--config", m_dir.filePath("nowhere.ini")}, "--config");
        row("app: mute takes no value", "qxapp", {"--mute=yes"}, "--mute");

        // usageErrors() checks that this very file does not exist, so the name here and there has
        // to stay the same, and no successful run may write to it.
        const QString out = m_dir.filePath("out.png");
        const QString lib = m_dir.filePath("lib.swf");
        row("snapshot: no mode", "qxsnapshot", {out}, "mode");
        row("snapshot: no output", "qxsnapshot", {"--demo"}, "arguments");
        row("snapshot: two modes", "qxsnapshot", {"--demo", "--library", out}, "--demo and --library");
        row("snapshot: option of another mode", "qxsnapshot", {"--demo", "--frame", "2", out}, "--frame");
        row("snapshot: frame -5", "qxsnapshot", {"--movie", lib, "--frame", "-5", out}, "--frame");
        // Frames count from 1: the library's root has 3, so 4 is the first one past the end.
        row("snapshot: frame past the end", "qxsnapshot", {"--movie", lib, "--frame", "4", out}, "3 frame");
        row("snapshot: scale not a number", "qxsnapshot", {"--movie", lib, "--scale", "big", out}, "--scale");
        row("snapshot: library without symbol", "qxsnapshot", {"--library", "--file", lib, out}, "--symbol");
        // The names are listed in the order in which sampleLibrary() appends the symbols; adding
        // or moving one there changes this text.
        row("snapshot: no such symbol", "qxsnapshot", {"--library", "--file", lib, "--symbol", "Nope", out},
            "no symbol 'Nope'; it has: Clip, Dot, Beep");
        row("snapshot: a sound", "qxsnapshot", {"--library", "--file", lib, "--symbol", "Beep", out},
            "'Beep' is a sound");
        row("snapshot: frame of a shape", "qxsnapshot",
            {"--library", "--file", lib, "--symbol", "Dot", "--frame", "2", out}, "'Dot' is a shape");
        row("snapshot: pack scale 3", "qxsnapshot", {"--pack", "demo", "--symbol", "x", "--scale", "3", out},
            "--scale");
        row("snapshot: unknown question type", "qxsnapshot", {"--question", "essay", out}, "'essay'");
        row("snapshot: answer without a question", "qxsnapshot", {"--demo", "--answer", "A", out},
            "--answer");
        row("snapshot: unknown screen", "qxsnapshot", {"--mode", "barn", out},
            "--mode barn: the screens drawn are "); // every screen drawn, in name order
        row("snapshot: screen and another mode", "qxsnapshot", {"--mode", "farm", "--demo", out},
            "two modes");
        row("snapshot: farm option of another mode", "qxsnapshot", {"--demo", "--friend", out}, "--friend");
        row("snapshot: option of another mode on a screen", "qxsnapshot",
            {"--mode", "farm", "--frame", "2", out}, "--frame does not apply to --mode farm");
        row("snapshot: screen not a size", "qxsnapshot", {"--mode", "farm", "--screen", "wide", out},
            "--screen");
        row("snapshot: farm scale 3", "qxsnapshot", {"--mode", "farm", "--scale", "3", out}, "--scale");
        row("snapshot: unknown classroom popup", "qxsnapshot",
            {"--mode", "mediaClass", "--popup", "quiz", out}, "--popup quiz");
        row("snapshot: classroom screen too small", "qxsnapshot",
            {"--mode", "mediaClass", "--screen", "5x5", out}, "--screen");
        row("snapshot: unknown study-circle popup", "qxsnapshot",
            {"--mode", "studyCircle", "--popup", "farm", out}, "--popup farm: studyCircle shows contacts");
        // The popup has to fit the chosen screen, and the message goes on to tell which ones that
        // screen shows.
        row("snapshot: popup of another screen", "qxsnapshot", {"--mode", "farm", "--popup", "home", out},
            "--popup home: the farm shows");

        row("snapshot: no such overlay", "qxsnapshot", {"--overlay", "toast", out}, "--overlay needs one of");
        row("snapshot: sheet and symbol", "qxsnapshot", {"--pack", "UI", "--sheet", "--symbol", "x", out},
            "--sheet and --symbol");
        row("snapshot: sheet of another mode", "qxsnapshot", {"--demo", "--sheet", out}, "--sheet");

        row("devserver: unknown option", "qxdevserver", {"--bogus"}, "Unknown option");
        row("devserver: port -1", "qxdevserver", {"--api-port", "-1"}, "--api-port");
        row("devserver: port without a value", "qxdevserver", {"--chat-port"}, "--chat-port");
        row("packer: no folders", "qxpacker", {}, "arguments");
        row("packer: unknown option", "qxpacker", {"--bogus", "a", "b"}, "Unknown option");
        row("moviec: one folder", "qxmoviec", {"only-one"}, "arguments");
        // Names the first surplus argument, while too few arguments get the general message of the
        // row above.
        row("moviec: three folders", "qxmoviec", {"a", "b", "c"}, "'c'");
        row("bank: two files", "qxbank", {"a.json", "font.ttc"}, "arguments");
        row("picture: one file", "qxpicture", {"only.svg"}, "arguments");
        row("picture: scale 0", "qxpicture", {"--scale", "0", "a.svg", out}, "--scale");
        row("picture: unknown option", "qxpicture", {"--bogus", "a.svg", out}, "Unknown option");
        row("grab: delay not a number", "qxgrab", {"--delay", "soon", out}, "--delay");
    }
    void usageErrors()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const Run r = run(name, arguments);
        // A crash or time-out arrives as -1 and fails here, before the text is looked at.
        QCOMPARE(r.exitCode, 2);
        // Trimming removes the line's own final newline, so any newline still found means a second
        // line. An empty stderr fails at the prefix check that follows.
        const QString line = r.err.trimmed();
        QVERIFY2(!line.contains('\n'), qPrintable(r.err)); // one line
        QVERIFY2(line.startsWith(name + ": "), qPrintable(r.err));
        QVERIFY2(line.contains(says), qPrintable(r.err));
        // A refused command must leave no output behind, not even a partial picture.
        QVERIFY(!QFile::exists(m_dir.filePath("out.png")));
    }

    // What is right runs: a shape, and a frame of a timeline symbol.
    void goodArgumentsWork()
    {
        const QString out = m_dir.filePath("clip.png");
        const Run r = run("qxsnapshot", {"--library", "--file", m_dir.filePath("lib.swf"), "--symbol", "Dot",
                                         "--scale", "1", out});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Loading the picture proves that a readable image was written, which exit code 0 alone
        // would not.
        QVERIFY(!QImage(out).isNull());
        // 3 is the last valid frame of Clip, the counterpart of the refused frame 4 in
        // usageErrors_data().
        const Run clip = run("qxsnapshot", {"--library", "--file", m_dir.filePath("lib.swf"), "--symbol",
                                            "Clip", "--frame", "3", out});
        QVERIFY2(clip.exitCode == 0, qPrintable(clip.err));
    }

private:
    // Deleted with all its contents when the test object goes; the files in it are shared by all
    // slots, so a test should not change lib.swf.
    QTemporaryDir m_dir;
};

QX_TEST_MAIN(QCoreApplication, TestCommandLine)
#include "tst_commandline.moc"
