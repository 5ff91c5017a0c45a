/*
 * Writes small source packs through PackFixture, builds them, and checks either the error messages
 * or the .atlas, .dat and PNG files that come out for both scales; two tests call the rectangle
 * packer directly. The output is read back by readAtlas and readData with nothing but Qt's JSON
 * parser and zlib itself, so the file format is checked apart from the engine's own reader. Tests
 * of refused sources are mostly tables, each row giving a faulty layout and the fragments its
 * message must contain. Several of them also check that a refused build leaves no data file
 * behind.
 */
#include "tst_packer.h"

#include "AtlasLayout.h"
#include "PackFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QTest>

#include <zlib.h>

namespace {

// The atlas is uncompressed JSON. A missing or broken file gives an empty object, so the caller's
// comparisons fail on the values and not here.
QJsonObject readAtlas(const QString &dir, const QString &pack)
{
    QFile f(dir + "/" + pack + ".atlas");
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Returns an empty object when the file is missing, does not inflate or is not a JSON object.
QJsonObject readData(const QString &dir, const QString &pack)
{
    QFile f(dir + "/" + pack + ".dat");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray z = f.readAll();
    // uncompress cannot grow its target, so this 1 MiB is the most a test pack's data may inflate
    // to; anything larger also ends in an empty object.
    QByteArray out(1 << 20, 0);
    // Goes in as the capacity of the buffer and comes back as the number of bytes written.
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                   reinterpret_cast<const Bytef *>(z.constData()), uLong(z.size())) != Z_OK)
        return {};
    // Cuts off the unused zeros, which the JSON parser would reject as garbage after the document.
    out.resize(qsizetype(size));
    return QJsonDocument::fromJson(out).object();
}

} // namespace

// Each layout is meant to have one fault. The test always adds a texture "sq", so names other than
// "sq" are the missing ones.
void TestPacker::rejectsBadSources_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QString>("extraFile");
    QTest::addColumn<QStringList>("expected"); // parts of one message

    QTest::newRow("unknown child symbol")
        << QByteArray(
               R"({"symbols":[{"name":"spr_a","type":"sprite","children":[{"name":"c","symbol":"nope"}]}]})")
        << QString() << QStringList{"layout.json", "symbol 'spr_a'", "unknown symbol reference 'nope'"};
    // "up" names an existing texture, which a button state may do directly, so only "down" is at
    // fault.
    QTest::newRow("unknown button state")
        << QByteArray(R"({"symbols":[{"name":"btn","type":"button","up":"sq","down":"gone"}]})") << QString()
        << QStringList{"layout.json", "symbol 'btn'", "unknown symbol reference 'gone'"};
    QTest::newRow("missing image texture")
        << QByteArray(R"({"symbols":[{"name":"img_a","type":"image","texture":"ghost"}]})") << QString()
        << QStringList{"layout.json", "symbol 'img_a'", "missing texture 'ghost'"};
    // The first frame exists and the second does not, so checking only the first would miss it.
    QTest::newRow("missing clip frame")
        << QByteArray(R"({"symbols":[{"name":"mc_a","type":"clip","frames":["sq","sq2"]}]})") << QString()
        << QStringList{"layout.json", "symbol 'mc_a'", "missing texture 'sq2'"};
    // An inline child is no symbol of its own, so the message names the symbol around it.
    QTest::newRow("missing texture of an inline child")
        << QByteArray(
               R"({"symbols":[{"name":"spr_b","type":"sprite","children":[{"name":"c","type":"scale9","texture":"x","grid":[1,1,1,1]}]}]})")
        << QString() << QStringList{"layout.json", "symbol 'spr_b'", "missing texture 'x'"};
    QTest::newRow("duplicate symbol")
        << QByteArray(R"({"symbols":[{"name":"q","type":"quad"},{"name":"q","type":"quad"}]})") << QString()
        << QStringList{"layout.json", "symbol 'q'", "duplicate symbol name"};
    QTest::newRow("duplicate child")
        << QByteArray(
               R"({"symbols":[{"name":"spr_c","type":"sprite","children":[{"name":"k","type":"quad"},{"name":"k","type":"quad"}]}]})")
        << QString() << QStringList{"layout.json", "symbol 'spr_c'", "duplicate child name 'k'"};
    // A texture is named after its file without the extension, so sq.png collides with sq.svg. The
    // layout is empty: the clash is refused even when nothing uses the texture.
    QTest::newRow("duplicate texture") << QByteArray(R"({"symbols":[]})") << QString("sq.png")
                                       << QStringList{"sq.png", "duplicate texture name 'sq'", "sq.svg"};
    // The shortest cycle: the printed path starts and ends with the same symbol, as it does for
    // longer ones.
    QTest::newRow("self reference")
        << QByteArray(
               R"({"symbols":[{"name":"spr_s","type":"sprite","children":[{"name":"me","symbol":"spr_s"}]}]})")
        << QString() << QStringList{"layout.json", "symbol 'spr_s'", "reference cycle spr_s -> spr_s"};
    // A button's states count as references just as a sprite's children do; following children
    // alone would miss this loop.
    QTest::newRow("cycle through a button")
        << QByteArray(R"({"symbols":[
             {"name":"spr_x","type":"sprite","children":[{"name":"b","symbol":"btn_y"}]},
             {"name":"btn_y","type":"button","up":"spr_x"}]})")
        << QString() << QStringList{"layout.json", "reference cycle", "spr_x -> btn_y -> spr_x"};
    QTest::newRow("unknown type") << QByteArray(R"({"symbols":[{"name":"w","type":"widget"}]})") << QString()
                                  << QStringList{"layout.json", "symbol 'w'", "unknown type 'widget'"};
    // A key that the type does not know is refused and not skipped, so a misspelling cannot
    // silently lose a setting.
    QTest::newRow("misspelt key")
        << QByteArray(
               R"({"symbols":[{"name":"spr_k","type":"sprite","children":[{"name":"t","type":"text","colour":"#ffffff"}]}]})")
        << QString() << QStringList{"symbol 'spr_k'", "unknown key 'colour' for a text"};
    QTest::newRow("bad JSON, with its line")
        << QByteArray("{\n\"symbols\": [\n  {\"name\": }\n]}") << QString() << QStringList{"layout.json:3:"};
    QTest::newRow("no symbols") << QByteArray(R"({"things":[]})") << QString()
                                << QStringList{"layout.json", "\"symbols\""};
    // Frames count from 0, so with two frames the labels may name 0 or 1, and 2 is the first value
    // past the end.
    QTest::newRow("label past the last frame")
        << QByteArray(
               R"({"symbols":[{"name":"mc_l","type":"clip","frames":["sq","sq"],"labels":{"ripe":2}}]})")
        << QString() << QStringList{"symbol 'mc_l'", "label 'ripe' must name a frame from 0 to 1"};
    // Cut to an int, 0.5 would pass for frame 0, so the number has to be checked before any
    // conversion.
    QTest::newRow("label on a fraction of a frame")
        << QByteArray(R"({"symbols":[{"name":"mc_l","type":"clip","frames":["sq"],"labels":{"a":0.5}}]})")
        << QString() << QStringList{"symbol 'mc_l'", "label 'a'"};
    // Clips can hold children like sprites, and the references of those children are checked in
    // the same way.
    QTest::newRow("unknown child of a clip")
        << QByteArray(
               R"({"symbols":[{"name":"mc_c","type":"clip","frames":["sq"],"children":[{"name":"c","symbol":"nope"}]}]})")
        << QString() << QStringList{"symbol 'mc_c'", "unknown symbol reference 'nope'"};
    QTest::newRow("bad clip origin")
        << QByteArray(R"({"symbols":[{"name":"mc_o","type":"clip","frames":["sq"],"origin":[1]}]})")
        << QString() << QStringList{"symbol 'mc_o'", "\"origin\" must be [x, y]"};
    // Colour names such as "red" are refused, although QColor would understand them.
    QTest::newRow("bad colour") << QByteArray(R"({"symbols":[{"name":"q","type":"quad","color":"red"}]})")
                                << QString() << QStringList{"symbol 'q'", "colour"};
}

void TestPacker::rejectsBadSources()
{
    QFETCH(QByteArray, layout);
    QFETCH(QString, extraFile);
    QFETCH(QStringList, expected);

    PackFixture fx;
    fx.writeSvg("sq", 20, 20);
    if (!extraFile.isEmpty())
        fx.write(extraFile, QByteArray()); // its name alone is the fault
    fx.writeLayout(layout);
    QVERIFY(!fx.build());
    const QString all = fx.errors().join('\n');
    // All the fragments must stand in one and the same message. A symbol name from one error and
    // the fault text from another do not add up to a match.
    bool found = false;
    for (const QString &message : fx.errors()) {
        bool hasAll = true;
        for (const QString &part : expected)
            hasAll = hasAll && message.contains(part);
        found = found || hasAll;
    }
    QVERIFY2(found, qPrintable(all));
}

// Sources are checked in full before any output is written, so a refused build leaves no data file
// in either scale's folder.
void TestPacker::writesNothingForBadSources()
{
    PackFixture fx;
    fx.writeLayout(R"({"symbols":[{"name":"img","type":"image","texture":"none"}]})");
    QVERIFY(!fx.build());
    QVERIFY(!QFile::exists(fx.outDir(2) + "/pk.dat"));
    QVERIFY(!QFile::exists(fx.outDir(1) + "/pk.dat"));
}

void TestPacker::packsWithoutOverlapWithinPages()
{
    QList<QSize> sizes;
    // Gives varied but repeatable sizes, 10 to 199 wide and 10 to 179 high. For i = 6, 222 % 190 =
    // 32 gives a width of 42, and 318 % 170 = 148 a height of 158.
    for (int i = 0; i < 200; ++i)
        sizes << QSize(10 + (i * 37) % 190, 10 + (i * 53) % 170);
    QList<QSize> pages;
    const QList<qxpack::Placement> placed = qxpack::packRects(sizes, &pages);
    QCOMPARE(placed.size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // Placements come back in the order of the input, so index i ties a position to its size
        // even if the packer sorts internally.
        const QRect r(placed[i].pos, sizes[i]);
        QVERIFY(placed[i].page >= 0 && placed[i].page < pages.size());
        QVERIFY(QRect(QPoint(0, 0), pages[placed[i].page]).contains(r));
        QVERIFY(pages[placed[i].page].width() <= qxpack::kMaxPageSide);
        // Compares each pair once, with j below i; rectangles on different pages cannot collide
        // and are skipped.
        for (int j = 0; j < i; ++j) {
            if (placed[j].page != placed[i].page)
                continue;
            // Padding: the rectangles grown by the padding do not meet.
            const QRect other(placed[j].pos, sizes[j]);
            // Only the right and bottom edges grow, so this finds a neighbour that is too close on
            // the right or below. The check after it swaps the two for a neighbour on the left or
            // above.
            QVERIFY2(!r.adjusted(0, 0, qxpack::kPadding, qxpack::kPadding).intersects(other),
                     qPrintable(QString("%1 and %2").arg(i).arg(j)));
            QVERIFY(!other.adjusted(0, 0, qxpack::kPadding, qxpack::kPadding).intersects(r));
        }
    }
}

void TestPacker::spillsOntoNewPages()
{
    // Four of these fill a page; the fifth needs a second one.
    const QList<QSize> sizes(5, QSize(1023, 1023));
    // Two of these squares side by side take 2046 of the 2048 pixels, which leaves 2 for padding,
    // so a page holds two by two.
    QList<QSize> pages;
    const QList<qxpack::Placement> placed = qxpack::packRects(sizes, &pages);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0], QSize(2048, 2048));
    QCOMPARE(placed[4].page, 1);
    // One that is exactly the largest page fits on its own.
    qxpack::packRects({QSize(2048, 2048), QSize(4, 4)}, &pages);
    // The 4 x 4 square finds no room beside the full-page one. The count is 2 and not 4 because
    // each call replaces the page list of the call before.
    QCOMPARE(pages.size(), 2);
}

// Trimming cuts away transparent borders, while the frame values record where the cut piece sat
// and how large the whole was, so that it can be drawn in its old place.
void TestPacker::trimsBordersAndKeepsOffsets()
{
    PackFixture fx;
    fx.writeSvg("boxed", 100, 60, 10);
    fx.writeLayout(R"({"symbols":[]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    const QJsonObject t2 =
        readAtlas(fx.outDir(2), "pk").value("textures").toObject().value("boxed").toObject();
    // The border of 10 goes on both sides: 100 - 2 * 10 = 80 wide and 60 - 2 * 10 = 40 high.
    QCOMPARE(t2.value("w").toInt(), 80);
    QCOMPARE(t2.value("h").toInt(), 40);
    // The offset of the trimmed piece inside the full frame, which is the width of the border that
    // was cut.
    QCOMPARE(t2.value("frameX").toInt(), 10);
    QCOMPARE(t2.value("frameY").toInt(), 10);
    QCOMPARE(t2.value("frameW").toInt(), 100);
    QCOMPARE(t2.value("frameH").toInt(), 60);
    const QJsonObject t1 =
        readAtlas(fx.outDir(1), "pk").value("textures").toObject().value("boxed").toObject();
    // At x1 everything is halved: 80 becomes 40, the offset 10 becomes 5 and the frame 100 becomes
    // 50.
    QCOMPARE(t1.value("w").toInt(), 40);
    QCOMPARE(t1.value("frameX").toInt(), 5);
    QCOMPARE(t1.value("frameW").toInt(), 50);
    // The page holds the trimmed pixels: its corner is opaque.
    const QImage page(fx.outDir(2) + "/pk-0.png");
    QCOMPARE(qAlpha(page.pixel(t2.value("x").toInt(), t2.value("y").toInt())), 255);
}

// A texture used by a nine-slice is not trimmed. The grid is measured from the full edges, 8 + 24
// + 8 = 40, so cutting the border of 4 would shift every grid line.
void TestPacker::keepsNineSliceBorders()
{
    PackFixture fx;
    fx.writeSvg("frame", 40, 40, 4);
    fx.writeLayout(R"({"symbols":[{"name":"s9","type":"scale9","texture":"frame","grid":[8,8,24,24]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    const QJsonObject t =
        readAtlas(fx.outDir(2), "pk").value("textures").toObject().value("frame").toObject();
    QCOMPARE(t.value("w").toInt(), 40);
    QCOMPARE(t.value("frameX").toInt(), 0);
}

// Odd sizes are the hard case, because half of 101 is no whole number of pixels.
void TestPacker::sameDesignSizeAtBothScales()
{
    PackFixture fx;
    fx.writeSvg("odd", 101, 33);
    fx.writeLayout(R"({"symbols":[]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    const QJsonObject t2 = readAtlas(fx.outDir(2), "pk").value("textures").toObject().value("odd").toObject();
    const QJsonObject t1 = readAtlas(fx.outDir(1), "pk").value("textures").toObject().value("odd").toObject();
    // Frame pixels over resolution give the design size, equal at both scales.
    QCOMPARE(t2.value("frameW").toInt() / 1.0, t1.value("frameW").toInt() / 0.5);
    // A whole number over 0.5 is always even, so both design sizes must be even. A width of 101
    // therefore needs at least 102: 51 pixels at x1, and 51 / 0.5 = 102.
    QCOMPARE(t2.value("frameH").toInt() / 1.0, t1.value("frameH").toInt() / 0.5);
    // Rounding may only go up; a smaller frame would cut off part of the picture.
    QVERIFY(t2.value("frameW").toInt() >= 101);
}

void TestPacker::dataFileIsPlainZlibJson()
{
    PackFixture fx;
    fx.writeLayout(R"({"symbols":[{"name":"q","type":"quad","width":5,"height":6}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    QFile f(fx.outDir(1) + "/pk.dat");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray z = f.readAll();
    QCOMPARE(quint8(z.at(0)) & 0x0f, 8); // deflate, RFC 1950 header first
    // The first two bytes, read as one big-endian number, must divide by 31. For the common pair
    // 0x78 0x9C that is 30876 = 31 * 996.
    QCOMPARE(((quint8(z.at(0)) << 8) | quint8(z.at(1))) % 31, 0);
    QByteArray out(4096, 0);
    uLongf size = uLongf(out.size());
    // Z_OK means that the whole stream inflated, passed its checksum and fitted the 4096 bytes.
    QCOMPARE(uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                        reinterpret_cast<const Bytef *>(z.constData()), uLong(z.size())),
             Z_OK);
    out.resize(qsizetype(size));
    const QJsonObject data = QJsonDocument::fromJson(out).object();
    QCOMPARE(data.value("pack").toString(), QString("pk"));
    QCOMPARE(data.value("symbols").toObject().value("q").toObject().value("width").toDouble(), 5.0);
}

void TestPacker::rebuildLeavesNoStalePages()
{
    PackFixture fx;
    // Two images of 1020 fit side by side in 2048, so four fill a page and the fifth opens a
    // second.
    for (int i = 0; i < 5; ++i)
        fx.writeSvg(QString("big%1").arg(i), 1020, 1020);
    fx.writeLayout(R"({"symbols":[]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    QCOMPARE(readAtlas(fx.outDir(2), "pk").value("pages").toArray().size(), 2);
    // Starts at 1, so big0 stays as the only texture and the next build needs a single page.
    for (int i = 1; i < 5; ++i)
        QFile::remove(QDir(fx.sourceDir()).filePath(QString("big%1.svg").arg(i)));
    QVERIFY(fx.build());
    // Counts the files on disk and not the pages listed in the atlas, since a leftover page from
    // the first build would appear only here.
    QCOMPARE(QDir(fx.outDir(2)).entryList({"*.png"}).size(), 1);
}

namespace {

// A shared pack "UI" beside the fixture's pack: a button on a texture, a panel holding the button
// and a nine-slice, a clip, and a symbol and a texture that nobody uses.
void writeSharedPack(PackFixture &fx)
{
    // PackFixture puts this folder next to the pack under test, where a name listed in "uses" is
    // looked up.
    fx.writeBeside("UI", "btn_up.svg", PackFixture::svg(80, 40));
    fx.writeBeside("UI", "panel9.svg", PackFixture::svg(60, 60, 6));
    fx.writeBeside("UI", "star0.svg", PackFixture::svg(20, 20));
    fx.writeBeside("UI", "star1.svg", PackFixture::svg(20, 20));
    // Only spr_lonely uses this texture, and spr_panel does not lead to it, so it must stay out of
    // packs that borrow the panel.
    fx.writeBeside("UI", "lonely.svg", PackFixture::svg(30, 30));
    fx.writeBeside("UI", "layout.json", R"({"symbols":[
        {"name":"btn_ok","type":"button","up":"btn_up","label":"确定"},
        {"name":"mc_star","type":"clip","frames":["star0","star1"]},
        {"name":"spr_panel","type":"sprite","children":[
            {"name":"face","type":"scale9","texture":"panel9","grid":[10,10,40,40]},
            {"name":"okBtn","symbol":"btn_ok","x":10},
            {"name":"star","symbol":"mc_star"}]},
        {"name":"spr_lonely","type":"sprite","children":[{"name":"l","symbol":"lonely"}]}]})");
}

} // namespace

// A pack that uses UI references its symbols and textures as its own; what its symbols reach is
// copied in at build time, and nothing else.
void TestPacker::usedPackLendsWhatIsReached()
{
    PackFixture fx;
    writeSharedPack(fx);
    fx.writeSvg("own_bg", 100, 50);
    // The panel is borrowed as a symbol, while the inline "face" borrows panel9 directly as a
    // texture. That texture is thus reached in two ways and must still be packed once.
    fx.writeLayout(R"({"uses":["UI"],"symbols":[
        {"name":"spr_screen","type":"sprite","children":[
            {"name":"bg","symbol":"own_bg"},
            {"name":"panel","symbol":"spr_panel","x":40},
            {"name":"face","type":"scale9","texture":"panel9","grid":[10,10,40,40]}]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));

    const QJsonObject data = readData(fx.outDir(2), "pk");
    QCOMPARE(data.value("pack").toString(), QString("pk"));
    QStringList symbols = data.value("symbols").toObject().keys();
    symbols.sort();
    // spr_screen leads to spr_panel, and that to btn_ok and mc_star. spr_lonely is reached by
    // nothing and is left out.
    QCOMPARE(symbols, (QStringList{"btn_ok", "mc_star", "spr_panel", "spr_screen"}));

    for (const int scale : {1, 2}) {
        QStringList textures = readAtlas(fx.outDir(scale), "pk").value("textures").toObject().keys();
        textures.sort();
        // btn_up comes in through the button and the two stars through the clip, so textures are
        // followed through borrowed symbols at any depth shown here.
        QCOMPARE(textures, (QStringList{"btn_up", "own_bg", "panel9", "star0", "star1"}));
    }
    // The shared nine-slice keeps its border, as in its own pack.
    const QJsonObject panel9 =
        readAtlas(fx.outDir(2), "pk").value("textures").toObject().value("panel9").toObject();
    // Trimmed, the border of 6 would make frameX 6 and the width 60 - 2 * 6 = 48.
    QCOMPARE(panel9.value("frameX").toInt(), 0);
    QCOMPARE(panel9.value("w").toInt(), 60);
}

// Every layout file of the used pack lends its symbols, and any layout file of the pack may use.
void TestPacker::usedPacksAcrossLayoutFiles()
{
    PackFixture fx;
    writeSharedPack(fx);
    // The badge stands in UI's second layout file but places a clip from its first, so both files
    // must be read before the reference can be resolved.
    fx.writeBeside(
        "UI", "extra.layout.json",
        R"({"symbols":[{"name":"spr_badge","type":"sprite","children":[{"name":"s","symbol":"mc_star"}]}]})");
    fx.writeLayout(
        R"({"symbols":[{"name":"spr_a","type":"sprite","children":[{"name":"q","type":"quad"}]}]})");
    // Only this file says "uses", and its one symbol leads to UI by way of the badge; spr_a in
    // layout.json needs nothing from there.
    fx.write("more.layout.json", R"({"uses":["UI"],"symbols":[
        {"name":"spr_b","type":"sprite","children":[{"name":"badge","symbol":"spr_badge"}]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    QStringList symbols = readData(fx.outDir(2), "pk").value("symbols").toObject().keys();
    symbols.sort();
    // The pack's own symbols are kept in full, including spr_a, which nothing refers to. Borrowed
    // ones come in only when reached, so btn_ok and spr_panel are absent.
    QCOMPARE(symbols, (QStringList{"mc_star", "spr_a", "spr_b", "spr_badge"}));
    QStringList textures = readAtlas(fx.outDir(2), "pk").value("textures").toObject().keys();
    textures.sort();
    QCOMPARE(textures, (QStringList{"star0", "star1"}));
}

void TestPacker::usedPackFaults_data()
{
    QTest::addColumn<QByteArray>("layout");
    QTest::addColumn<QString>("ownTexture");
    QTest::addColumn<QStringList>("expected"); // parts of one message
    QTest::newRow("a pack that is not there")
        << QByteArray(R"({"uses":["Nope"],"symbols":[]})") << QString()
        << QStringList{"layout.json", "the used pack 'Nope' is not there"};
    // A symbol of the pack does not override a borrowed one of the same name; the clash is an
    // error.
    QTest::newRow("a symbol of the same name")
        << QByteArray(R"({"uses":["UI"],"symbols":[{"name":"btn_ok","type":"quad"}]})") << QString()
        << QStringList{"symbol 'btn_ok'", "the used pack UI has that name too"};
    // Neither pack's "lonely" is referred to by this layout, yet the clash is refused, as the name
    // could mean either picture.
    QTest::newRow("a texture of the same name")
        << QByteArray(R"({"uses":["UI"],"symbols":[]})") << "lonely"
        << QStringList{"lonely.svg", "texture 'lonely'", "used pack UI"};
    // "pk" is the name of the fixture's own pack.
    QTest::newRow("itself") << QByteArray(R"({"uses":["pk"],"symbols":[]})") << QString()
                            << QStringList{"layout.json", "cannot use itself"};
    QTest::newRow("not a list") << QByteArray(R"({"uses":"UI","symbols":[]})") << QString()
                                << QStringList{"layout.json", "\"uses\" must list pack names"};
    // Entries must be plain names, so the "../UI" is refused for its form, although a pack called
    // UI does exist.
    QTest::newRow("a path, not a name") << QByteArray(R"({"uses":["../UI"],"symbols":[]})") << QString()
                                        << QStringList{"\"uses\" must list pack names"};
    // UI lies next to this pack, but without a "uses" entry its symbols are unknown here.
    QTest::newRow("a piece of a pack it does not use")
        << QByteArray(
               R"({"symbols":[{"name":"s","type":"sprite","children":[{"name":"p","symbol":"spr_panel"}]}]})")
        << QString() << QStringList{"symbol 's'", "unknown symbol reference 'spr_panel'"};
}

void TestPacker::usedPackFaults()
{
    QFETCH(QByteArray, layout);
    QFETCH(QString, ownTexture);
    QFETCH(QStringList, expected);
    PackFixture fx;
    writeSharedPack(fx);
    // Only the texture clash row fills this column; the other rows add no picture of their own.
    if (!ownTexture.isEmpty())
        fx.writeSvg(ownTexture, 10, 10);
    fx.writeLayout(layout);
    QVERIFY(!fx.build());
    // As in rejectsBadSources, one single message has to hold all the fragments.
    bool found = false;
    for (const QString &e : fx.errors()) {
        bool all = true;
        for (const QString &part : expected)
            all = all && e.contains(part);
        found = found || all;
    }
    QVERIFY2(found, qPrintable(fx.errors().join('\n')));
    QVERIFY(!QFile::exists(fx.outDir(2) + "/pk.dat"));
}

// All layout files of a pack share one set of symbols, so a symbol may be placed from another file
// than the one that defines it.
void TestPacker::mergesLayoutFiles()
{
    // A shared pack: layout.json and a second file that places a symbol of the first.
    PackFixture fx;
    fx.writeSvg("sq", 20, 20);
    fx.writeLayout(R"({"symbols":[{"name":"img_sq","type":"image","texture":"sq"}]})");
    fx.write(
        "quiz.layout.json",
        R"({"symbols":[{"name":"spr_quiz","type":"sprite","children":[{"name":"a","symbol":"img_sq"}]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    const QJsonObject symbols = readData(fx.outDir(2), "pk").value("symbols").toObject();
    QVERIFY(symbols.contains("img_sq"));
    // The data keeps the reference by name; the definition of img_sq is not copied into the child.
    QCOMPARE(
        symbols.value("spr_quiz").toObject().value("children").toArray().at(0).toObject().value("symbol"),
        QJsonValue("img_sq"));

    // A pack of named layout files alone.
    PackFixture only;
    // layout.json itself is optional as long as some *.layout.json file is there.
    only.write("a.layout.json", R"({"symbols":[{"name":"q","type":"quad"}]})");
    QVERIFY2(only.build(), qPrintable(only.errors().join('\n')));
    QVERIFY(readData(only.outDir(1), "pk").value("symbols").toObject().contains("q"));
}

void TestPacker::refusesFaultsAcrossLayoutFiles_data()
{
    QTest::addColumn<QByteArray>("layout"); // layout.json; empty: none
    QTest::addColumn<QByteArray>("second"); // b.layout.json; empty: none
    QTest::addColumn<QStringList>("expected");
    // The error is put to the second file and points back to the first, so both places can be
    // found. A differing width does not turn the second entry into an override.
    QTest::newRow("a name in two files")
        << QByteArray(R"({"symbols":[{"name":"q","type":"quad"}]})")
        << QByteArray(R"({"symbols":[{"name":"q","type":"quad","width":3}]})")
        << QStringList{"b.layout.json", "symbol 'q'", "duplicate symbol name (also in", "/layout.json"};
    QTest::newRow("bad JSON in the second file")
        << QByteArray(R"({"symbols":[]})") << QByteArray("{\n\"symbols\": [ }")
        << QStringList{"b.layout.json:2:"};
    // Neither file has a cycle by itself; it shows only once the symbols of both are joined.
    QTest::newRow("a cycle across files")
        << QByteArray(
               R"({"symbols":[{"name":"spr_a","type":"sprite","children":[{"name":"b","symbol":"spr_b"}]}]})")
        << QByteArray(
               R"({"symbols":[{"name":"spr_b","type":"sprite","children":[{"name":"a","symbol":"spr_a"}]}]})")
        << QStringList{"reference cycle", "spr_a -> spr_b -> spr_a"};
    // Both columns are empty, so the test writes no layout file and the message must also mention
    // the name pattern that would have been accepted.
    QTest::newRow("no layout file at all")
        << QByteArray() << QByteArray() << QStringList{"cannot read the layout file", "*.layout.json"};
}

void TestPacker::refusesFaultsAcrossLayoutFiles()
{
    QFETCH(QByteArray, layout);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, expected);
    PackFixture fx;
    if (!layout.isEmpty())
        fx.writeLayout(layout);
    if (!second.isEmpty())
        fx.write("b.layout.json", second);
    QVERIFY(!fx.build());
    // Here the fragments are looked for in all messages joined together, so they may come from
    // different errors.
    const QString all = fx.errors().join('\n');
    for (const QString &part : expected)
        QVERIFY2(all.contains(part), qPrintable(all));
    QVERIFY(!QFile::exists(fx.outDir(2) + "/pk.dat"));
}
