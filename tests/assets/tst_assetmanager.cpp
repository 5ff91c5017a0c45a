/*
 * Builds real packs on disk with PackFixture, or takes the demo pack, and drives an AssetManager
 * through whole loads to check its signals, its lookups and what disposal releases. Most tests
 * call load(), which queues the folders, starts the load, spins the event loop until completed
 * arrives and returns a LoadRecord of what was emitted; the test then questions the record and the
 * manager. Tests that cut a load short connect to the signals themselves, because completed is
 * expected not to come and load() would wait out its timeout.
 */
#include "tst_assetmanager.h"

#include "PackFixture.h"

#include "support/TestEnv.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Zlib.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

using engine::assets::AssetManager;

namespace {

// Signals of one load, in order.
struct LoadRecord
{
    // Kept in order of arrival, so a test can check the first and last value and that the values
    // rise.
    QList<double> progress;
    // Each entry is the folder, a colon and the message, which lets a test check where an error
    // came from as well as what it says.
    QStringList errors;
    // A count and not a flag, so a second completed signal shows up as 2.
    int completed = 0;
    // Stays true once any progress signal arrives after the first completed.
    bool progressAfterCompletion = false;
};

// Fills rec while the event loop runs. A timeout only prints a warning, so the caller must check
// rec.completed, which is then still 0.
void runLoad(AssetManager &m, const QStringList &folders, LoadRecord &rec)
{
    // Owns the three connections of this run. The lambdas hold a reference to rec, which dies with
    // the caller, so they must be cut before a later load on the same manager emits again.
    auto *ctx = new QObject;
    QObject::connect(&m, &AssetManager::progress, ctx, [&](double r) {
        rec.progress << r;
        rec.progressAfterCompletion = rec.progressAfterCompletion || rec.completed > 0;
    });
    QObject::connect(&m, &AssetManager::loadError, ctx,
                     [&](const QString &f, const QString &e) { rec.errors << f + ": " + e; });
    QObject::connect(&m, &AssetManager::completed, ctx, [&] { ++rec.completed; });
    // The connections come before this, so signals emitted from within enqueue or loadQueue would
    // be recorded too.
    for (const QString &f : folders)
        m.enqueue(f);
    m.loadQueue();
    if (!QTest::qWaitFor([&] { return rec.completed > 0; }, 20000))
        qWarning("the load did not complete");
    QTest::qWait(20); // anything late would show now
    delete ctx;
}

// Starts from a new record on each call, so counts from an earlier load on the same manager do not
// carry over.
LoadRecord load(AssetManager &m, const QStringList &folders)
{
    LoadRecord rec;
    runLoad(m, folders, rec);
    return rec;
}

// Compresses the text of a bad data file properly, so a row gets past the inflate step and fails
// at the JSON or range check it is aimed at.
QByteArray zlib(const QByteArray &data)
{
    return engine::base::zlibDeflate(data);
}

// Truncating matters: without it the tail of a longer old file would follow the new bytes. A
// failed QVERIFY returns from this helper only, with the test marked as failed but still running.
void overwrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A small built pack with two textures.
void buildSmall(PackFixture &fx)
{
    fx.writeSvg("a", 40, 20);
    // The transparent border of 5 gives the pack a texture that gets trimmed, 30 - 2 * 5 = 20
    // pixels wide at x2, beside "a", which has none.
    fx.writeSvg("b", 30, 30, 5, "#3366ff");
    fx.writeLayout(R"({"symbols":[{"name":"img_a","type":"image","texture":"a"}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
}

} // namespace

void TestAssetManager::loadsDemoPack_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("x1") << 1;
    QTest::newRow("x2") << 2;
}

void TestAssetManager::loadsDemoPack()
{
    QFETCH(int, scale);
    AssetManager m(scale);
    // Both scales are found from the same base directory; the manager's own scale picks res/x1 or
    // res/x2.
    const QString folder = m.packFolder(qxtest::appDir(), "demo");
    QVERIFY(folder.endsWith(QString("res/x%1/demo").arg(scale)));
    const LoadRecord rec = load(m, {folder});
    QVERIFY2(rec.errors.isEmpty(), qPrintable(rec.errors.join('\n')));
    QVERIFY(m.hasData("demo"));
    QCOMPARE(m.data("demo").value("pack").toString(), QString("demo"));
    QVERIFY(m.data("demo").value("symbols").toObject().contains("spr_demo"));
    // Design units, whatever the folder.
    const auto sun = m.texture("sun");
    QVERIFY(sun);
    QCOMPARE(sun->width(), 160.0);
    QCOMPARE(sun->height(), 160.0);
    // Pixels per design unit. The 160 units of "sun" are 160 pixels at x2 and 80 at x1, since 80 /
    // 0.5 = 160, so layouts need not know the scale.
    QCOMPARE(sun->resolution(), scale == 2 ? 1.0 : 0.5);
    QCOMPARE(m.texture("demo", "star_2")->size(), QSizeF(120, 120));
    QVERIFY(m.textureNames().contains("btn_up"));
    // An unknown name gives null and not a placeholder.
    QVERIFY(!m.texture("no_such_texture"));
    QVERIFY(!sun->toImage().isNull());
}

// Two packs are loaded, so that the values must rise over the whole queue and not start again for
// the second folder.
void TestAssetManager::progressRisesToOneExactlyOnce()
{
    PackFixture a("pa"), b("pb");
    buildSmall(a);
    buildSmall(b);
    AssetManager m(2);
    const LoadRecord rec = load(m, {a.outDir(2), b.outDir(2)});
    QCOMPARE(rec.completed, 1);
    QVERIFY(!rec.progressAfterCompletion);
    // With a first value of 0, a single 1 at the end and strictly rising values, three reports
    // mean at least one lies in between.
    QVERIFY(rec.progress.size() >= 3);
    QCOMPARE(rec.progress.first(), 0.0);
    QCOMPARE(rec.progress.last(), 1.0);
    QCOMPARE(rec.progress.count(1.0), 1);
    for (int i = 1; i < rec.progress.size(); ++i)
        QVERIFY(rec.progress[i] > rec.progress[i - 1]);
}

// With nothing queued the manager still reports 0, then 1, then completes, so code that waits for
// completed need not treat an empty queue as a special case.
void TestAssetManager::emptyQueueCompletes()
{
    AssetManager m;
    const LoadRecord rec = load(m, {});
    QCOMPARE(rec.completed, 1);
    QCOMPARE(rec.progress, (QList<double>{0.0, 1.0}));
}

// The two packs hold a texture of the same name but of different size, so the size tells which
// pack a lookup answered from.
void TestAssetManager::keepsTexturesApartPerPack()
{
    PackFixture a("pa"), b("pb");
    a.writeSvg("same", 20, 20);
    a.writeLayout(R"({"symbols":[]})");
    QVERIFY(a.build());
    b.writeSvg("same", 60, 40);
    b.writeLayout(R"({"symbols":[]})");
    QVERIFY(b.build());
    AssetManager m(1);
    const LoadRecord rec = load(m, {a.outDir(1), b.outDir(1)});
    QVERIFY(rec.errors.isEmpty());
    QCOMPARE(m.texture("pa", "same")->size(), QSizeF(20, 20));
    QCOMPARE(m.texture("pb", "same")->size(), QSizeF(60, 40));
    // By name alone, the pack queued first wins, whichever finished first.
    QCOMPARE(m.texture("same"), m.texture("pa", "same"));
    QCOMPARE(m.packNames(), (QStringList{"pa", "pb"}));
}

// Each row spoils one thing in an otherwise good x2 folder. The bytes replace the named file,
// except that a lone "-" means the file is deleted.
void TestAssetManager::damagedFolderIsAnError_data()
{
    QTest::addColumn<QString>("file"); // relative to the x2 folder; empty: the folder goes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("missing folder") << QString() << QByteArray() << "no such folder";
    QTest::newRow("data not zlib") << "pk.dat" << QByteArray("{\"symbols\":{}}") << "zlib";
    // Ten bytes get past the two-byte zlib header but end before the stream does, so it is the
    // inflating that fails.
    QTest::newRow("data truncated") << "pk.dat" << zlib(QByteArray(3000, 'x')).left(10) << "zlib";
    QTest::newRow("data not JSON") << "pk.dat" << zlib("{\"symbols\": [oops") << "JSON";
    // Valid JSON is not enough: the top level must be an object.
    QTest::newRow("data a JSON array") << "pk.dat" << zlib("[1,2]") << "JSON";
    QTest::newRow("data missing") << "pk.dat" << QByteArray("-") << "pk.dat";
    QTest::newRow("atlas not JSON") << "pk.atlas" << QByteArray("garbage") << "pk.atlas";
    // A page name that climbs out of the pack's folder is refused as a name.
    QTest::newRow("atlas page outside the folder")
        << "pk.atlas" << QByteArray(R"({"format":1,"resolution":1,"pages":["../pk-0.png"],"textures":{}})")
        << "bad page";
    // The region runs from x 4000 to 4010, far past the right edge of a page that holds two small
    // textures.
    QTest::newRow("atlas region outside its page")
        << "pk.atlas"
        << QByteArray(
               R"({"format":1,"resolution":1,"pages":["pk-0.png"],"textures":{"a":{"page":0,"x":4000,"y":0,)"
               R"("w":10,"h":10,"frameX":0,"frameY":0,"frameW":10,"frameH":10}}})")
        << "outside";
    // Only one page is listed, so 0 is the only valid index and 3 points at nothing.
    QTest::newRow("atlas region on a missing page")
        << "pk.atlas"
        << QByteArray(
               R"({"format":1,"resolution":1,"pages":["pk-0.png"],"textures":{"a":{"page":3,"x":0,"y":0,)"
               R"("w":10,"h":10,"frameX":0,"frameY":0,"frameW":10,"frameH":10}}})")
        << "damaged";
    // 2147483647 + 10 does not fit a 32-bit int, so comparing x + w with the page width could not
    // be relied on. The expected message comes from a range check on x alone.
    QTest::newRow("atlas x past any int")
        << "pk.atlas"
        << QByteArray(
               R"({"format":1,"resolution":1,"pages":["pk-0.png"],"textures":{"a":{"page":0,"x":2147483647,)"
               R"("y":0,"w":10,"h":10,"frameX":0,"frameY":0,"frameW":10,"frameH":10}}})")
        << "texture 'a' is damaged: x 2147483647 is out of range";
    // The lowest 32-bit int has no positive counterpart, so even negating it overflows; it has to
    // be refused before any arithmetic.
    QTest::newRow("atlas frameX of the lowest int")
        << "pk.atlas"
        << QByteArray(
               R"({"format":1,"resolution":1,"pages":["pk-0.png"],"textures":{"a":{"page":0,"x":0,"y":0,)"
               R"("w":10,"h":10,"frameX":-2147483648,"frameY":0,"frameW":10,"frameH":10}}})")
        << "texture 'a' is damaged: frameX -2147483648 is out of range";
    // QJsonValue::toInt returns its default for 10.5, so the number must be checked as a double
    // for the message to show the value as written.
    QTest::newRow("atlas width not a whole number")
        << "pk.atlas"
        << QByteArray(
               R"({"format":1,"resolution":1,"pages":["pk-0.png"],"textures":{"a":{"page":0,"x":0,"y":0,)"
               R"("w":10.5,"h":10,"frameX":0,"frameY":0,"frameW":10,"frameH":10}}})")
        << "w 10.5 is out of range";
    // The expected texts depend on how numbers are printed: 1e12 appears as 1e+12, while the 1e9
    // of the button row below is written out in full.
    QTest::newRow("data text size 1e12")
        << "pk.dat" << zlib(R"({"pack":"pk","symbols":{"txt_big":{"type":"text","size":1e12}}})")
        << "pk.dat: symbol 'txt_big': size 1e+12 is out of range";
    // For a value inside a child the message names both the symbol and the child, as the symbol
    // alone could hold many.
    QTest::newRow("data child far away")
        << "pk.dat"
        << zlib(R"({"pack":"pk","symbols":{"spr":{"type":"sprite","children":[)"
                R"({"name":"kid","def":{"type":"quad","width":5},"x":1e300}]}}})")
        << "symbol 'spr', child 'kid': x 1e+300 is out of range";
    // The label has no name of its own, so its fault is reported under the button that holds it.
    QTest::newRow("data button label too wide")
        << "pk.dat"
        << zlib(R"({"pack":"pk","symbols":{"btn":{"type":"button","up":{"symbol":"x"},)"
                R"("label":{"type":"text","width":1e9}}}})")
        << "symbol 'btn': width 1000000000 is out of range";
    // The hex escape ends at P, which is no hex digit, so the file opens with the first four bytes
    // of a PNG signature and then breaks off.
    QTest::newRow("page not a PNG") << "pk-0.png" << QByteArray("\x89PNG broken") << "pk-0.png";
    QTest::newRow("page missing") << "pk-0.png" << QByteArray("-") << "pk-0.png";
}

// Whatever the damage, the load reports exactly one error, still completes once and keeps nothing
// of the folder.
void TestAssetManager::damagedFolderIsAnError()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    PackFixture fx;
    buildSmall(fx);
    // The empty name is tested first, because joined to the folder it would name the folder itself
    // and not a file in it.
    if (file.isEmpty())
        QVERIFY(QDir(fx.outDir(2)).removeRecursively());
    else if (bytes == "-")
        QVERIFY(QFile::remove(fx.outDir(2) + "/" + file));
    else
        overwrite(fx.outDir(2) + "/" + file, bytes);

    AssetManager m(2);
    const LoadRecord rec = load(m, {fx.outDir(2)});
    QCOMPARE(rec.completed, 1);
    QCOMPARE(rec.errors.size(), 1);
    QVERIFY2(rec.errors.first().contains(expected), qPrintable(rec.errors.first()));
    // The message starts with the full folder path, so a load of several packs shows which one
    // failed.
    QVERIFY(rec.errors.first().startsWith(fx.outDir(2)));
    // A failed folder counts as done; otherwise progress would stop short of 1.
    QCOMPARE(rec.progress.last(), 1.0);
    // Nothing of a damaged folder is kept.
    QVERIFY(!m.hasData("pk"));
    // This holds even for rows that spoil only pk.dat and leave the atlas and its page intact: a
    // pack is kept whole or not at all.
    QVERIFY(!m.texture("a"));
}

// The bad folder is queued first, so the good one behind it loads only if an error does not end
// the queue.
void TestAssetManager::usableAfterAnError()
{
    PackFixture good("good");
    buildSmall(good);
    AssetManager m(2);
    LoadRecord rec = load(m, {"/nonexistent/res/x2/gone", good.outDir(2)});
    QCOMPARE(rec.errors.size(), 1);
    QVERIFY(m.hasData("good"));
    QVERIFY(m.texture("good", "b"));
    // A second load on the same manager works.
    PackFixture more("more");
    buildSmall(more);
    rec = load(m, {more.outDir(2)});
    QVERIFY(rec.errors.isEmpty());
    QCOMPARE(rec.completed, 1);
    QVERIFY(m.hasData("more"));
    // A later load adds to the packs already held and does not replace them.
    QVERIFY(m.hasData("good"));
}

void TestAssetManager::disposeReleasesTextures()
{
    PackFixture a("pa"), b("pb");
    buildSmall(a);
    buildSmall(b);
    AssetManager m(2);
    load(m, {a.outDir(2), b.outDir(2)});
    // Both handles are held across the disposal and then asked for isDisposed, so the checks look
    // at the textures themselves and not just at whether the manager still finds them.
    const auto ta = m.texture("pa", "a");
    const auto tb = m.texture("pb", "a");
    QVERIFY(ta && tb && !ta->isDisposed());

    m.disposePack("pa");
    QVERIFY(ta->isDisposed());
    QVERIFY(!tb->isDisposed());
    QVERIFY(!m.hasData("pa"));
    QVERIFY(!m.texture("pa", "a"));
    // With "pa" gone, the lookup by name alone moves on to the next pack that has an "a".
    QCOMPARE(m.texture("a"), tb);

    m.dispose();
    QVERIFY(tb->isDisposed());
    QVERIFY(m.textureNames().isEmpty());
    QVERIFY(m.packNames().isEmpty());
}

// The load is dropped before control returns to the event loop. Not even the first progress of 0
// may be seen, so the manager must not emit it from within loadQueue.
void TestAssetManager::disposeWhileLoadingDropsTheLoad()
{
    PackFixture fx;
    buildSmall(fx);
    AssetManager m(2);
    QSignalSpy progress(&m, &AssetManager::progress);
    QSignalSpy completed(&m, &AssetManager::completed);
    m.enqueue(fx.outDir(2));
    m.loadQueue();
    m.dispose();
    // There is no signal to wait for when nothing should happen, so the test gives late worker
    // results a fixed time to show up.
    QTest::qWait(300);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(progress.count(), 0);
    QVERIFY(!m.hasData("pk"));
    // If the loading state outlived dispose, the second load below could not be told from the
    // dropped one.
    QVERIFY(!m.isLoading());
    // And it loads again afterwards.
    const LoadRecord rec = load(m, {fx.outDir(2)});
    QCOMPARE(rec.completed, 1);
    QVERIFY(m.hasData("pk"));
}

// Disposes of the manager from inside its own loadError signal. The manager must notice on return
// from the emit that its load is gone, and neither go on with the queue nor report completion.
void TestAssetManager::disposeFromAnErrorReportEndsTheLoad()
{
    PackFixture fx;
    buildSmall(fx);
    AssetManager m(2);
    QSignalSpy completed(&m, &AssetManager::completed);
    int errors = 0;
    connect(&m, &AssetManager::loadError, this, [&] {
        ++errors;
        m.dispose();
    });
    m.enqueue("/nonexistent/x2/gone");
    // A good folder waits behind the missing one: if the load went on regardless, "pk" would turn
    // up in the final check.
    m.enqueue(fx.outDir(2));
    m.loadQueue();
    QVERIFY(QTest::qWaitFor([&] { return errors > 0; }, 20000));
    QTest::qWait(300);
    QCOMPARE(errors, 1);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!m.hasData("pk"));
}

// A mode switch takes a fresh manager and drops the old one, which may still be loading: the
// results its workers finish afterwards go nowhere.
void TestAssetManager::deletedWhilePagesDecode()
{
    // QPointer turns null when the manager is deleted, which ends the wait below and makes any
    // repeated delete a harmless delete of null.
    QPointer<AssetManager> m = new AssetManager(2);
    int reports = 0;
    connect(m, &AssetManager::progress, this, [&](double r) {
        ++reports;
        // The delete waits for the next turn of the event loop, since deleting the sender inside
        // its own signal would return into a destroyed object. With the manager as context, timers
        // still pending vanish with it.
        if (r > 0 && r < 1) // the index is read, the pages are decoding
            QTimer::singleShot(0, m, [&] { delete m.data(); });
    });
    m->enqueue(m->packFolder(qxtest::appDir(), "demo"));
    m->loadQueue();
    QVERIFY(QTest::qWaitFor([&] { return !m; }, 20000));
    const int seen = reports;
    // First the workers in the global pool finish, then the event loop runs to deliver anything
    // they posted. Only after both does an unchanged count show that no report came from the
    // deleted manager.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    QCOMPARE(reports, seen);
}
