/*
 * Checks that a movie survives being written and read back, and that damaged input ends in an
 * error with a message. Damage is planted at two levels: bodyOf and fileWithBody open and rebuild
 * the compressed file so that single bytes can be changed, while withChange edits the document
 * before it is written. Many rows name symbols, keys and actions by number and so depend on the
 * exact layout of the `everything` fixture. Limits are tested from both sides, with valid movies
 * up to a cap and broken ones past it.
 */
#include "MovieFixtures.h"
#include "TestRegistry.h"

#include "engine/base/Zlib.h"
#include "engine/movie/MovieFormat.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

using namespace engine::movie;
using namespace fixtures;

namespace {

// Undoes the packing of a well-formed file: the inflated size is a little-endian 32-bit number at
// offset 8, and the zlib stream follows the header. The error text is dropped, so callers pass
// only files that writeMovie has just made.
QByteArray bodyOf(const QByteArray &file)
{
    QByteArray body;
    QString error;
    const qsizetype size = qFromLittleEndian<quint32>(file.constData() + 8);
    engine::base::zlibInflateExact(QByteArrayView(file).sliced(format::kHeaderSize), size, body, error);
    return body;
}

// Packs a body into a file: 4 bytes of magic, 2 of version with the low byte first, 2 of zero
// flags, 4 of body size, then the stream. A negative `declared` means the true size; 0 is left
// free as a false size to test.
QByteArray fileWithBody(const QByteArray &body, qint64 declared = -1)
{
    QByteArray file(format::kMagic, 4);
    file.append(char(format::kVersion & 0xff)).append(char(format::kVersion >> 8)).append(2, '\0');
    char size[4];
    qToLittleEndian(quint32(declared < 0 ? body.size() : declared), size);
    file.append(size, 4);
    // Compressing anew gives the stream a checksum that fits the changed body, so the damage gets
    // past zlib and reaches the code that reads the fields.
    file.append(engine::base::zlibDeflate(body));
    return file;
}

// Starts from a fresh document on each call, so one row's damage never reaches another.
QByteArray withChange(std::function<void(MovieDocument &)> change)
{
    MovieDocument doc = everything();
    change(doc);
    return writeMovie(doc);
}

// The root index has to name a timeline when this is called; otherwise std::get throws.
TimelineSymbol &rootOf(MovieDocument &d)
{
    return std::get<TimelineSymbol>(d.symbols[d.root].content);
}

// A PNG header claiming a picture of w x h pixels.
QByteArray pngHeader(quint32 w, quint32 h)
{
    // In a PNG the width follows the 8-byte signature and the 4-byte length and 4-byte type of the
    // first chunk, so it sits at 16 and the height at 20, both big-endian. The pixel data stays
    // that of the 2 x 2 picture; only the claimed size changes.
    QByteArray png = tinyPng(2, 2);
    qToBigEndian(w, png.data() + 16);
    qToBigEndian(h, png.data() + 20);
    return png;
}

} // namespace

class TestMovieFormat : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsEverything()
    {
        const MovieDocument doc = everything();
        const ParseResult r = readMovie(writeMovie(doc));
        QVERIFY2(r, qPrintable(r.error));
        const MovieDocument &back = *r.document;
        QCOMPARE(back.stageWidth, 960.0);
        QCOMPARE(back.frameRate, 30.0);
        QCOMPARE(back.symbols.size(), doc.symbols.size());
        // Name and linkage belong to the same symbol, so this also shows that symbols keep their
        // index across the round trip.
        QCOMPARE(back.findLinkage(QStringLiteral("Inner")), doc.findName(QStringLiteral("inner")));
        const TimelineSymbol &t = *back.symbols[back.root].timeline();
        QCOMPARE(t.frameCount, 12);
        QCOMPARE(t.labelFrame(QStringLiteral("middle")), 6);
        // Goes through the list's third entry, itself a list, to show that nested values survive.
        QCOMPARE(t.instance(1)->props.value(QStringLiteral("list")).toList().at(2).toList().at(0).toDouble(),
                 3.0);
        // Frame 7 falls inside the key for 3..8, so the lookup has to find a key that starts
        // earlier. The first placement is `mc`, the one with mask and filters.
        const Placement &p = t.keyFor(7).placements.front();
        QCOMPARE(p.mask, 2u);
        QCOMPARE(p.filters.size(), 2);
        QCOMPARE(p.filters[0].color, 0xffffcc00u);
        QCOMPARE(p.colour.mul[1], 0.5);
        QVERIFY(t.actionsAt(10));
        QCOMPARE(t.actionsAt(10)->front().label, QStringLiteral("middle"));
        QVERIFY(!t.actionsAt(11));
        QCOMPARE(t.tracks.front().endFrame, 9);
        QCOMPARE(back.symbols[back.root].props.value(QStringLiteral("author")).toString(),
                 QStringLiteral("tests"));
        const auto &bmp = std::get<BitmapSymbol>(back.symbols[0].content);
        QCOMPARE(bmp.pixelWidth, 8);
        QCOMPARE(bmp.pixelHeight, 6);
    }

    // The fixture has keys for 1..5 and 6..10, so frames 5 and 6 test both sides of the boundary,
    // and 1 and 10 the ends.
    void keyFramesFindEveryFrame()
    {
        const ParseResult r = readMovie(writeMovie(rootWithChild()));
        QVERIFY(r);
        const TimelineSymbol &t = *r.document->symbols[r.document->root].timeline();
        QCOMPARE(t.keyFor(1).placements.size(), 2);
        QCOMPARE(t.keyFor(5).placements.size(), 2);
        QCOMPARE(t.keyFor(6).placements.size(), 3);
        QCOMPARE(t.keyFor(10).placements.size(), 3);
    }

    void damagedFilesAreLoadErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row below alters a copy of these bytes, so `good` and `body` stay intact for the
        // rest.
        const QByteArray good = writeMovie(everything());
        const QByteArray body = bodyOf(good);

        QTest::newRow("empty") << QByteArray();
        // Seven bytes end before the size field at offset 8.
        QTest::newRow("header cut") << good.left(7);
        QTest::newRow("bad magic") << QByteArray("QXMW").append(good.mid(4));
        QTest::newRow("another file kind") << QByteArray("\x89PNG\r\n\x1a\n").append(good.mid(8));
        QByteArray v2 = good;
        // Offset 4 is the low byte of the version.
        v2[4] = 2;
        QTest::newRow("unknown version") << v2;
        QByteArray flags = good;
        flags[6] = 1;
        QTest::newRow("unknown header flags") << flags;
        // The next four rows keep a sound stream and misstate only its inflated size.
        QTest::newRow("body size zero") << fileWithBody(body, 0);
        QTest::newRow("body size over the cap") << fileWithBody(body, format::kMaxBodyBytes + 1);
        QTest::newRow("body larger than declared") << fileWithBody(body, body.size() - 1);
        QTest::newRow("body smaller than declared") << fileWithBody(body, body.size() + 1);
        // The last 4 bytes of a zlib stream are its checksum, so cutting 9 also takes 5 bytes of
        // compressed data.
        QTest::newRow("zlib stream cut") << good.left(good.size() - 9);
        QByteArray corrupt = good;
        // This is the second byte of the zlib stream. The first two, read as one number, must
        // divide by 31: 78 9c is 30876 = 31 x 996, while 78 c6, the result of this change, is
        // 30918 and leaves 11.
        corrupt[format::kHeaderSize + 1] = char(corrupt[format::kHeaderSize + 1] ^ 0x5a);
        QTest::newRow("zlib header damaged") << corrupt;
        QByteArray flipped = good;
        // The byte lies in the checksum at the end, so the data still inflates in full and only
        // the final comparison fails.
        flipped[good.size() - 2] = char(flipped[good.size() - 2] ^ 0x01);
        QTest::newRow("zlib checksum damaged") << flipped;
        QTest::newRow("bytes after the stream") << good + QByteArray("junk");
        // In this row and the next the stream and the declared size agree, so only the code
        // reading the body can notice what is missing or left over.
        QTest::newRow("body cut short") << fileWithBody(body.left(body.size() / 2));
        QTest::newRow("bytes after the body") << fileWithBody(body + QByteArray(4, '\0'));
        QByteArray hugeCount = body;
        // the symbol count sits after 3 doubles, the flags byte, the root class and the root index
        const int countAt = 24 + 1 + 4 + qFromLittleEndian<quint32>(body.constData() + 25) + 4;
        qToLittleEndian(quint32(0xffffffff), hugeCount.data() + countAt);
        QTest::newRow("symbol count beyond the body") << fileWithBody(hugeCount);
        QByteArray hugeString = body;
        // Overwrites the length of the root class, the first string in the body.
        qToLittleEndian(quint32(0x7fffffff), hugeString.data() + 25);
        QTest::newRow("string longer than the body") << fileWithBody(hugeString);
        QByteArray nanStage = body;
        // The stage width is the first double, at offset 0.
        qToLittleEndian(std::numeric_limits<double>::quiet_NaN(), nanStage.data());
        QTest::newRow("stage width not a number") << fileWithBody(nanStage);

        QTest::newRow("stage width zero") << withChange([](MovieDocument &d) { d.stageWidth = 0; });
        QTest::newRow("stage too large") << withChange([](MovieDocument &d) { d.stageHeight = 1e7; });
        QTest::newRow("frame rate zero") << withChange([](MovieDocument &d) { d.frameRate = 0; });
        QTest::newRow("root missing") << withChange([](MovieDocument &d) { d.root = 99; });
        QTest::newRow("root is a bitmap") << withChange([](MovieDocument &d) { d.root = 0; });
        QTest::newRow("repeated symbol name")
            << withChange([](MovieDocument &d) { d.symbols[1].name = d.symbols[0].name; });
        QTest::newRow("repeated linkage")
            << withChange([](MovieDocument &d) { d.symbols[0].linkage = QStringLiteral("Inner"); });
        QTest::newRow("instance of a missing symbol")
            << withChange([](MovieDocument &d) { rootOf(d).instances[0].symbol = 1000; });
        // Symbol 3 is the sound: it exists, but cannot be placed on a timeline.
        QTest::newRow("instance of a sound")
            << withChange([](MovieDocument &d) { rootOf(d).instances[0].symbol = 3; });
        QTest::newRow("timeline inside itself")
            << withChange([](MovieDocument &d) { rootOf(d).instances[0].symbol = d.root; });
        // The root still holds `inner`, so the loop closes only after two steps and a check for
        // direct self-reference would miss it.
        QTest::newRow("two timelines inside each other") << withChange([](MovieDocument &d) {
            auto &inner = std::get<TimelineSymbol>(d.symbols[d.findName(QStringLiteral("inner"))].content);
            inner.instances[0].symbol = d.root;
        });
        // A loop through a button's state instead of a timeline's children.
        QTest::newRow("button inside itself") << withChange([](MovieDocument &d) {
            auto &b = std::get<ButtonSymbol>(d.symbols[d.findName(QStringLiteral("btn"))].content);
            b.down = d.findName(QStringLiteral("btn"));
        });
        QTest::newRow("frame count zero") << withChange([](MovieDocument &d) { rootOf(d).frameCount = 0; });
        QTest::newRow("frame count over the cap") << withChange([](MovieDocument &d) {
            rootOf(d).frameCount = format::kMaxFrames + 1;
            rootOf(d).keys.back().length += format::kMaxFrames;
        });
        // The second key moves from frame 3 to 4, which leaves frame 3 without a key.
        QTest::newRow("key frames leave a gap")
            << withChange([](MovieDocument &d) { rootOf(d).keys[1].start += 1; });
        // The last key covers 9..12 and would now reach 13, one past the frame count.
        QTest::newRow("key frames run past the end")
            << withChange([](MovieDocument &d) { rootOf(d).keys.back().length += 1; });
        QTest::newRow("placement of an unknown instance")
            << withChange([](MovieDocument &d) { rootOf(d).keys[0].placements[0].instance = 77; });
        QTest::newRow("instance placed twice on a frame") << withChange([](MovieDocument &d) {
            auto &k = rootOf(d).keys[0].placements;
            k.append(k[0]);
        });
        QTest::newRow("repeated instance id")
            << withChange([](MovieDocument &d) { rootOf(d).instances[1].id = 1; });
        // Instance 3 is the text, which the timeline does have, but only from frame 3 on; the
        // first key covers frames 1 and 2.
        QTest::newRow("mask not on the frame")
            << withChange([](MovieDocument &d) { rootOf(d).keys[0].placements[0].mask = 3; });
        QTest::newRow("mask is itself")
            << withChange([](MovieDocument &d) { rootOf(d).keys[0].placements[0].mask = 1; });
        QTest::newRow("label outside the timeline")
            << withChange([](MovieDocument &d) { rootOf(d).labels[0].frame = 13; });
        // The actions are sorted by frame, so entry 1 is frame 10 with its jump to "middle".
        QTest::newRow("goto a missing label") << withChange(
            [](MovieDocument &d) { rootOf(d).actions[1].actions[0].label = QStringLiteral("nowhere"); });
        QTest::newRow("goto a missing frame") << withChange([](MovieDocument &d) {
            rootOf(d).actions[1].actions[0] = Action{Action::Op::GotoAndStop, 40};
        });
        QTest::newRow("sound action on a bitmap")
            << withChange([](MovieDocument &d) { rootOf(d).actions[0].actions[0].sound = 0; });
        // Gives the frame order 10, 1, 12.
        QTest::newRow("actions out of order")
            << withChange([](MovieDocument &d) { std::swap(rootOf(d).actions[0], rootOf(d).actions[1]); });
        QTest::newRow("sound track beyond the end")
            << withChange([](MovieDocument &d) { rootOf(d).tracks[0].endFrame = 13; });
        QTest::newRow("sound track of a shape")
            << withChange([](MovieDocument &d) { rootOf(d).tracks[0].sound = 1; });
        QTest::newRow("bitmap that is no PNG") << withChange([](MovieDocument &d) {
            std::get<BitmapSymbol>(d.symbols[0].content).png = "GIF89a not a png at all, certainly";
        });
        // The height stays at 2, so it is the length of the side that breaks the limit.
        QTest::newRow("picture too wide") << withChange([](MovieDocument &d) {
            std::get<BitmapSymbol>(d.symbols[0].content).png = pngHeader(format::kMaxPictureSide + 1, 2);
        });
        // 8000 x 8000 is 64 million pixels.
        QTest::newRow("picture with too many pixels") << withChange([](MovieDocument &d) {
            std::get<BitmapSymbol>(d.symbols[0].content).png = pngHeader(8000, 8000);
        });
        QTest::newRow("pictures of too many pixels in all") << withChange([](MovieDocument &d) {
            // A copy, not a reference, since appending may move the symbols. The copies go after
            // the existing symbols, so no index shifts, and each gets a name of its own so that
            // the repeated-name check does not fire first. Five pictures of 4096 x 4096 claim
            // 83,886,080 pixels together.
            const Symbol pic = d.symbols[0];
            std::get<BitmapSymbol>(d.symbols[0].content).png = pngHeader(4096, 4096);
            for (int i = 1; i <= 4; ++i) {
                Symbol copy = pic;
                copy.name += QString::number(i);
                std::get<BitmapSymbol>(copy.content).png = pngHeader(4096, 4096);
                d.symbols.append(copy);
            }
        });
        QTest::newRow("picture of zero pixels") << withChange(
            [](MovieDocument &d) { std::get<BitmapSymbol>(d.symbols[0].content).png = pngHeader(0, 10); });
        QTest::newRow("sound that is no WAV") << withChange(
            [](MovieDocument &d) { std::get<SoundSymbol>(d.symbols[3].content).data = "just text"; });
        QTest::newRow("text of size zero")
            << withChange([](MovieDocument &d) { std::get<TextSymbol>(d.symbols[2].content).size = 0; });
        QTest::newRow("text box of a billion pixels") << withChange([](MovieDocument &d) {
            // 100000 x 10000 units make a box of a billion.
            auto &t = std::get<TextSymbol>(d.symbols[2].content);
            t.width = 100000;
            t.height = 10000;
        });
        QTest::newRow("shape far outside") << withChange([](MovieDocument &d) {
            std::get<ShapeSymbol>(d.symbols[1].content).paths[0].path.lineTo(1e9, 0);
        });
        QTest::newRow("matrix not a number") << withChange([](MovieDocument &d) {
            // Infinity covers the other kind of non-finite number; NaN is tested on the stage
            // width.
            rootOf(d).keys[0].placements[0].matrix.a = std::numeric_limits<double>::infinity();
        });
        QTest::newRow("button state missing") << withChange([](MovieDocument &d) {
            std::get<ButtonSymbol>(d.symbols[d.findName(QStringLiteral("btn"))].content).hit = 500;
        });
        QTest::newRow("too many labels") << withChange([](MovieDocument &d) {
            // The names differ, so the labels break the limit on their number and not a rule on
            // repeats.
            for (int i = 0; i <= format::kMaxLabels; ++i)
                rootOf(d).labels.append(Label{QStringLiteral("l%1").arg(i), 1});
        });
        // Children default to the whole timeline, so all of them fall on its single frame, one
        // more than the cap.
        QTest::newRow("too many children on a frame") << [] {
            Builder b;
            const int dot = b.shape(QStringLiteral("dot"));
            QList<Builder::Child> kids;
            for (int k = 0; k <= format::kMaxPlacementsPerFrame; ++k)
                kids.append(Builder::Child{dot, QString()});
            b.setRoot(b.timeline(QStringLiteral("root"), 1, kids));
            return writeMovie(b.doc);
        }();
        QTest::newRow("too many actions on a frame") << withChange([](MovieDocument &d) {
            for (int i = 0; i <= format::kMaxActionsPerFrame; ++i)
                rootOf(d).actions[0].actions.append(Action{Action::Op::Play});
        });
        QTest::newRow("shape too complex") << withChange([](MovieDocument &d) {
            QPainterPath &p = std::get<ShapeSymbol>(d.symbols[1].content).paths[0].path;
            // The coordinates stay below 100, so the shape is within range and only its number of
            // elements is too high.
            for (int i = 0; i <= format::kMaxShapeElements; ++i)
                p.lineTo(i % 100, i % 7);
        });
        QTest::newRow("symbol expanding to too many objects") << [] {
            // ten levels of ten children each: small file, ten billion objects
            Builder b;
            // Each level holds the one below ten times, so the leaves alone number 10^10. The file
            // has only eleven symbols, which is why the reader has to count the expanded objects.
            int level = b.shape(QStringLiteral("leaf"));
            for (int i = 0; i < 10; ++i) {
                QList<Builder::Child> kids;
                for (int k = 0; k < 10; ++k)
                    kids.append({level, QString::number(k)});
                level = b.timeline(QStringLiteral("level%1").arg(i), 1, kids);
            }
            b.setRoot(level);
            return writeMovie(b.doc);
        }();
        // a small file whose tree is as deep as it is long: the player would overflow its stack
        QTest::newRow("symbols nested too deep") << writeMovie(nestedChain(30000));
        // The leaf shape counts as a level as well, so kMaxNesting timelines make one too many.
        // The valid fixtures hold the matching case with one timeline fewer.
        QTest::newRow("nested one level past the cap") << writeMovie(nestedChain(format::kMaxNesting));
        QTest::newRow("blur beyond the cap") << withChange([](MovieDocument &d) {
            // Only `mc` carries filters and it has a copy in each key, so the loop changes every
            // copy. Filter 0 is the glow.
            for (KeyFrame &k : rootOf(d).keys)
                for (Placement &p : k.placements)
                    if (!p.filters.isEmpty())
                        p.filters[0].blurX = 1e300;
        });
        QTest::newRow("negative blur") << withChange([](MovieDocument &d) {
            for (KeyFrame &k : rootOf(d).keys)
                for (Placement &p : k.placements)
                    if (!p.filters.isEmpty())
                        p.filters[0].blurY = -1;
        });
    }

    // A refusal without a message fails as well, since the error is what the user of the loader
    // gets to see.
    void damagedFilesAreLoadErrors()
    {
        QFETCH(QByteArray, bytes);
        const ParseResult r = readMovie(bytes);
        QVERIFY(!r);
        QVERIFY(!r.error.isEmpty());
    }

    // Numbers that would overflow Qt's geometry or a cast to float or int are load errors that
    // name the symbol holding them.
    void numbersOutOfRangeNameTheSymbol_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("symbol");
        const MovieDocument doc = everything();
        // The names come from a fresh fixture, the same that withChange edits, so they match the
        // symbols in the damaged files.
        const QString root = doc.symbols[doc.root].name;
        const QString text = doc.symbols[2].name;
        // The return type has to be spelled out as a reference; without it the lambda would return
        // a copy and the edits would be lost.
        auto place = [](MovieDocument &d) -> Placement & { return rootOf(d).keys[0].placements[0]; };
        // Finite as a double but far beyond a float, which ends near 3.4e38, so a test for
        // infinity or NaN alone would let it through.
        QTest::newRow("matrix scale 1e300")
            << withChange([&](MovieDocument &d) { place(d).matrix.a = 1e300; }) << root;
        QTest::newRow("skew past the cap")
            << withChange([&](MovieDocument &d) { place(d).matrix.c = format::kMaxMatrixScale * 2; }) << root;
        QTest::newRow("position 1e12")
            << withChange([&](MovieDocument &d) { place(d).matrix.ty = 1e12; }) << root;
        QTest::newRow("colour add past a float")
            << withChange([&](MovieDocument &d) { place(d).colour.add[1] = 1e39; }) << root;
        QTest::newRow("colour matrix past a float") << withChange([&](MovieDocument &d) {
            FilterSpec f;
            f.kind = FilterSpec::Kind::ColorMatrix;
            f.matrix[0] = -1e39;
            place(d).filters.append(f);
        }) << root;
        // The bad number sits in the text symbol, so the error has to name that symbol and not the
        // root that shows it.
        QTest::newRow("text size 1e12")
            << withChange([](MovieDocument &d) { std::get<TextSymbol>(d.symbols[2].content).size = 1e12; })
            << text;
    }
    void numbersOutOfRangeNameTheSymbol()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, symbol);
        const ParseResult r = readMovie(bytes);
        QVERIFY(!r);
        QVERIFY2(r.error.contains("'" + symbol + "'") && r.error.contains("out of range"),
                 qPrintable(r.error));
    }

    // Any damage anywhere: the reader answers (a document or an error) and never crashes.
    void everyCutAndFlipIsHandled()
    {
        const QByteArray good = writeMovie(rootWithChild());
        const QByteArray body = bodyOf(good);
        // Every proper prefix must be refused, including the empty one at n = 0.
        for (int n = 0; n < good.size(); ++n)
            QVERIFY(!readMovie(good.left(n)));
        // Here the cut body is packed again with a fitting size and checksum, so each prefix gets
        // as far as the field reader.
        for (int n = 0; n < body.size(); ++n)
            QVERIFY(!readMovie(fileWithBody(body.left(n))));
        // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
        QRandomGenerator rng(1234);
        for (const QByteArray &source : {body, bodyOf(writeMovie(everything()))}) {
            for (int i = 0; i < 3000; ++i) {
                QByteArray damaged = source;
                // The bound is drawn anew before each pass. It lies between 1 and 4, so the first
                // pass always runs and at most four bytes are written.
                for (int k = 0; k < 1 + int(rng.bounded(4)); ++k)
                    damaged[rng.bounded(int(damaged.size()))] = char(rng.bounded(256));
                const ParseResult r = readMovie(fileWithBody(damaged));
                // Random bytes may still leave a valid movie, so either outcome passes, but an
                // error needs its text.
                if (!r)
                    QVERIFY(!r.error.isEmpty());
            }
        }
    }

    // The counterpart to the damaged files: a reader that had grown too strict would pass the
    // tests above and fail here.
    void validFixturesLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("3000 frames") << writeMovie(longClip());
        QTest::newRow("root with child") << writeMovie(rootWithChild());
        QTest::newRow("no script") << writeMovie(wideNoScript());
        QTest::newRow("root class") << writeMovie(withRootClass(QStringLiteral("KWLDMB")));
        // the shape counts as a level: the timelines around it reach the cap exactly
        QTest::newRow("nested to the cap") << writeMovie(nestedChain(format::kMaxNesting - 1));
    }
    void validFixturesLoad()
    {
        QFETCH(QByteArray, bytes);
        const ParseResult r = readMovie(bytes);
        QVERIFY2(r, qPrintable(r.error));
    }
};

MOVIE_TEST(TestMovieFormat)
#include "tst_movieformat.moc"
