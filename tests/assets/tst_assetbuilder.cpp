/*
 * Builds display trees from packs and compares them with known values. An AssetManager loads
 * either the demo pack, found from the application's folder, or a small pack that PackFixture
 * writes and packs on the spot; an AssetBuilder then turns the pack's JSON data into sprites,
 * clips, buttons and text. Time stands still unless a test advances the manual clock, so frame
 * numbers are exact. The built trees are held in unique_ptrs declared after the clock, manager and
 * builder, and so are destroyed before them.
 */
#include "tst_assetbuilder.h"

#include "PackFixture.h"

#include "support/TestEnv.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Renderer.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>

#include <memory>

using namespace engine;
using namespace engine::display;
using engine::assets::AssetBuilder;
using engine::assets::AssetManager;

namespace {

// A manual clock whose juggler is the main one, as the app's is.
struct ManualTime
{
    // The juggler takes this clock's address, so the clock has to be declared first: it is then
    // constructed before the juggler and destroyed after it.
    anim::Clock clock{anim::Clock::Mode::Manual};
    anim::Juggler juggler{&clock};
    ManualTime() { anim::Juggler::setMain(&juggler); }
    // The destructor body runs before the members are destroyed, so the main juggler pointer is
    // cleared while the juggler still exists.
    ~ManualTime() { anim::Juggler::setMain(nullptr); }
};

// Loads one built pack folder and spins the event loop until completed() arrives or 20 seconds
// pass. A timeout only logs a warning; the manager is returned either way, and the caller's own
// checks decide the result.
std::unique_ptr<AssetManager> loadFolder(int scale, const QString &folder)
{
    auto m = std::make_unique<AssetManager>(scale);
    bool done = false;
    // Connected before loadQueue(), so a completion signalled during that call is noticed too.
    QObject::connect(m.get(), &AssetManager::completed, [&] { done = true; });
    m->enqueue(folder);
    m->loadQueue();
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        qWarning("the load did not complete");
    return m;
}

// The probe manager only works out the folder for this scale. The manager that is returned is a
// separate one, made by loadFolder().
std::unique_ptr<AssetManager> loadDemo(int scale)
{
    AssetManager probe(scale);
    return loadFolder(scale, probe.packFolder(qxtest::appDir(), "demo"));
}

// Renders the object into a texture and looks for one pixel that isn't fully transparent. No
// texture at all counts as nothing drawn, which lets the dispose test use the same helper to
// expect false.
bool drawsSomething(const DisplayObject *obj)
{
    const TexturePtr t = renderToTexture(obj);
    if (!t)
        return false;
    const QImage img = t->toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0)
                return true;
    return false;
}

// Every descendant with its bounds in `root`'s space, by path.
void collectBounds(const Sprite *root, const DisplayObject *obj, const QString &path,
                   QList<QPair<QString, QRectF>> *out)
{
    // An object is added before its children, and children in their own order, so the lists of two
    // equal trees match index by index.
    out->append({path, obj->bounds(root)});
    // Classes derived from Sprite pass this cast as well and are walked into; any other object
    // adds just its own entry.
    if (auto *s = qobject_cast<const Sprite *>(obj))
        for (const DisplayObject *c : s->children())
            collectBounds(root, c, path + "/" + c->name(), out);
}

} // namespace

void TestAssetBuilder::demoBuildsAsDeclared_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("x1") << 1;
    QTest::newRow("x2") << 2;
}

// The expected numbers are the same for both rows, because positions and sizes are in design
// units: the x2 pack has to report the same sizes as the x1 pack.
void TestAssetBuilder::demoBuildsAsDeclared()
{
    QFETCH(int, scale);
    // Created before the load and the build, so the main juggler is in place when clips are made,
    // and is cleared only after the tree is gone. The other tests keep this order too.
    ManualTime time;
    auto m = loadDemo(scale);
    AssetBuilder builder(m->data("demo"), m.get());
    QCOMPARE(builder.packName(), QString("demo"));
    std::unique_ptr<Sprite> demo(builder.createSprite("spr_demo"));
    QVERIFY(demo);

    QStringList names;
    for (const DisplayObject *c : demo->children())
        names << c->name();
    // Compares the order as well as the names, so moving a child in the layout fails here even if
    // nothing is missing.
    QCOMPARE(names, (QStringList{"bg", "photo", "panel", "title", "sun", "mc_star", "tree", "badge", "okBtn",
                                 "hiddenTip"}));

    auto *bg = demo->child<Quad>("bg");
    QVERIFY(bg);
    QCOMPARE(bg->color(), QColor("#b3e5fc"));
    QCOMPARE(QSizeF(bg->width(), bg->height()), QSizeF(800, 500));

    auto *photo = demo->child<Image>("photo"); // a PNG placed by its texture name
    QVERIFY(photo);
    QCOMPARE(QPointF(photo->x(), photo->y()), QPointF(600, 330));
    QCOMPARE(QSizeF(photo->width(), photo->height()), QSizeF(160, 120));
    QCOMPARE(photo->alpha(), 0.9);

    auto *panel = demo->child<Scale9Image>("panel");
    QVERIFY(panel);
    QCOMPARE(QPointF(panel->x(), panel->y()), QPointF(40, 110));
    QCOMPARE(QSizeF(panel->width(), panel->height()), QSizeF(540, 260));
    QCOMPARE(panel->scale9Grid(), QRectF(32, 32, 32, 32));

    auto *title = demo->child<TextField>("title");
    QVERIFY(title);
    QCOMPARE(title->text(), QString("你好，小朋友！"));
    QCOMPARE(title->fontName(), QString("黑体"));
    QCOMPARE(title->fontSize(), 48.0);
    QVERIFY(title->bold());
    QCOMPARE(title->hAlign(), Qt::AlignHCenter);
    QCOMPARE(QSizeF(title->boxWidth(), title->boxHeight()), QSizeF(800, 64));
    QCOMPARE(title->y(), 24.0);

    auto *sun = demo->child<Image>("sun");
    QVERIFY(sun);
    // (80, 80) is the centre of the 160 x 160 texture checked below.
    QCOMPARE(QPointF(sun->pivotX(), sun->pivotY()), QPointF(80, 80));
    // rotation() is in radians, so 15 degrees is about 0.2618.
    QCOMPARE(sun->rotation(), qDegreesToRadians(15.0));
    QCOMPARE(sun->texture()->size(), QSizeF(160, 160));

    auto *star = demo->child<MovieClip>("mc_star");
    QVERIFY(star);
    QCOMPARE(star->numFrames(), 4);
    QCOMPARE(star->fps(), 8.0);
    QVERIFY(star->isPlaying());
    // The clip is playing but still on its first frame, since nothing has advanced the manual
    // clock.
    QCOMPARE(star->currentFrame(), 0);

    auto *tree = demo->child<Image>("tree");
    QVERIFY(tree);
    QCOMPARE(tree->scaleX(), 0.8);
    QCOMPARE(QSizeF(tree->width(), tree->height()), QSizeF(112, 160));

    auto *ok = demo->child<Button>("okBtn");
    QVERIFY(ok);
    QCOMPARE(QPointF(ok->x(), ok->y()), QPointF(290, 400));
    QCOMPARE(ok->upState()->size(), QSizeF(220, 84));
    QVERIFY(ok->downState());
    // The label is looked up in contents(), the button's skin, rather than on the button itself.
    auto *label = ok->contents()->child<TextField>("label");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("开始"));
    QCOMPARE(label->color(), QColor(Qt::white));

    auto *tip = demo->child<TextField>("hiddenTip");
    QVERIFY(tip);
    // A hidden child is still built and can be found by name; only its visible flag is off.
    QVERIFY(!tip->visible());
    QCOMPARE(tip->fontName(), QString("黑体")); // the default font
    QVERIFY(drawsSomething(demo.get()));
}

// Builds the same symbol from the x1 and x2 packs and compares the bounds of each object, all
// measured in the space of its own root sprite.
void TestAssetBuilder::sameGeometryAtBothScales()
{
    ManualTime time;
    auto m1 = loadDemo(1);
    auto m2 = loadDemo(2);
    AssetBuilder b1(m1->data("demo"), m1.get()), b2(m2->data("demo"), m2.get());
    std::unique_ptr<Sprite> d1(b1.createSprite("spr_demo")), d2(b2.createSprite("spr_demo"));
    QVERIFY(d1 && d2);
    QList<QPair<QString, QRectF>> g1, g2;
    collectBounds(d1.get(), d1.get(), "spr_demo", &g1);
    collectBounds(d2.get(), d2.get(), "spr_demo", &g2);
    // The loop below indexes both lists with one counter, so the sizes have to agree before it
    // runs.
    QCOMPARE(g1.size(), g2.size());
    for (int i = 0; i < g1.size(); ++i) {
        QCOMPARE(g1[i].first, g2[i].first);
        const QRectF a = g1[i].second, b = g2[i].second;
        // The tolerance covers floating-point rounding only. One pixel of the x2 pack is 0.5
        // design units, so even a one-pixel difference fails, and the message gives the path and
        // both rectangles.
        QVERIFY2(qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6 &&
                     qAbs(a.width() - b.width()) < 1e-6 && qAbs(a.height() - b.height()) < 1e-6,
                 qPrintable(QString("%1: x1 (%2,%3 %4x%5) x2 (%6,%7 %8x%9)")
                                .arg(g1[i].first)
                                .arg(a.x())
                                .arg(a.y())
                                .arg(a.width())
                                .arg(a.height())
                                .arg(b.x())
                                .arg(b.y())
                                .arg(b.width())
                                .arg(b.height())));
    }
}

void TestAssetBuilder::nestedSymbols()
{
    ManualTime time;
    auto m = loadDemo(2);
    AssetBuilder builder(m->data("demo"), m.get());
    std::unique_ptr<Sprite> demo(builder.createSprite("spr_demo"));
    QVERIFY(demo);
    auto *badge = demo->child<Sprite>("badge");
    QVERIFY(badge);
    QCOMPARE(QPointF(badge->x(), badge->y()), QPointF(240, 150));
    QCOMPARE(badge->numChildren(), 3);
    // A dotted name is a path: the child "flower" inside the child "badge".
    QVERIFY(demo->child<Image>("badge.flower"));
    // The position is relative to the badge, not to the demo sprite, so it stays 20 although the
    // badge itself sits at y 150.
    QCOMPARE(demo->child<Image>("badge.flower")->y(), 20.0);
    auto *score = demo->child<TextField>("badge.score");
    QVERIFY(score);
    QCOMPARE(score->text(), QString("100 分"));
    QCOMPARE(score->autoSize(), TextAutoSize::Horizontal);
    auto *line = demo->child<Quad>("badge.line");
    QVERIFY(line);
    QCOMPARE(line->width(), 300.0);
    // Each build is a fresh tree.
    std::unique_ptr<Sprite> second(builder.createSprite("spr_badge"));
    // The badge inside the demo tree is still alive here, so a different pointer proves that the
    // builder made a new object rather than handing out the existing one.
    QVERIFY(second && second.get() != badge);
    QCOMPARE(second->numChildren(), 3);
}

// The rows cover one name for each kind, plus a bare texture name, which gives an Image. The
// sprite row has a default QSizeF, which is invalid and makes the test skip the size check.
void TestAssetBuilder::createsEveryKindByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("sprite") << "spr_badge"
                            << "engine::display::Sprite" << QSizeF();
    QTest::newRow("image symbol") << "img_flower"
                                  << "engine::display::Image" << QSizeF(100, 100);
    QTest::newRow("image by texture name") << "btn_up"
                                           << "engine::display::Image" << QSizeF(220, 84);
    QTest::newRow("nine-slice") << "s9_panel"
                                << "engine::display::Scale9Image" << QSizeF(540, 260);
    QTest::newRow("clip") << "mc_star"
                          << "engine::display::MovieClip" << QSizeF(120, 120);
    QTest::newRow("button") << "btn_ok"
                            << "engine::display::Button" << QSizeF(220, 84);
    QTest::newRow("text") << "txt_title"
                          << "engine::display::TextField" << QSizeF(800, 64);
    QTest::newRow("quad") << "quad_spot"
                          << "engine::display::Quad" << QSizeF(40, 40);
}

void TestAssetBuilder::createsEveryKindByName()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QSizeF, size);
    ManualTime time;
    auto m = loadDemo(1);
    AssetBuilder builder(m->data("demo"), m.get());
    std::unique_ptr<DisplayObject> obj(builder.create(name));
    QVERIFY(obj);
    // The meta-object gives the exact class with its namespace, so a subclass fails here where a
    // qobject_cast would let it through.
    QCOMPARE(QString(obj->metaObject()->className()), className);
    if (size.isValid())
        QCOMPARE(QSizeF(obj->width(), obj->height()), size);
    // Eight hex digits are read as #AARRGGBB, so the expected alpha is 0x80, or 128, and not the
    // last pair.
    if (name == "quad_spot")
        QCOMPARE(static_cast<Quad *>(obj.get())->color(), QColor::fromString("#80ff7043"));
}

void TestAssetBuilder::unknownOrWrongKindIsNull()
{
    ManualTime time;
    auto m = loadDemo(2);
    AssetBuilder builder(m->data("demo"), m.get());
    // The expectation has to be set before the call that warns. Qt also fails the test if the
    // message doesn't come, so each of these pairs checks both the warning and the null result.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no symbol.*spr_nothing"));
    QVERIFY(!builder.create("spr_nothing"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("img_sun.*is not.*a sprite"));
    QVERIFY(!builder.createSprite("img_sun"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("spr_demo.*is not.*a clip"));
    QVERIFY(!builder.createMovieClip("spr_demo"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no symbol"));
    // A null name takes the same "no symbol" path as an unknown one.
    QVERIFY(!builder.createButton(QString()));
    // Still fine afterwards.
    std::unique_ptr<Button> ok(builder.createButton("btn_ok"));
    QVERIFY(ok);
}

void TestAssetBuilder::clipsPlayOnTheEngineClock()
{
    ManualTime time;
    PackFixture fx;
    for (int i = 0; i < 3; ++i)
        fx.writeSvg(QString("f%1").arg(i), 20, 20);
    fx.writeLayout(R"({"symbols":[
        {"name":"mc_default","type":"clip","frames":["f0","f1","f2"]},
        {"name":"mc_once","type":"clip","frames":["f0","f1","f2"],"fps":10,"loop":false}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    auto m = loadFolder(2, fx.outDir(2));
    AssetBuilder builder(m->data("pk"), m.get());
    std::unique_ptr<MovieClip> clip(builder.createMovieClip("mc_default"));
    std::unique_ptr<MovieClip> once(builder.createMovieClip("mc_once"));
    QVERIFY(clip && once);
    // mc_default gives no fps, so this is the builder's default.
    QCOMPARE(clip->fps(), 30.0);
    // Stopping half a frame past a boundary keeps rounding in the clock from deciding which frame
    // is shown.
    time.clock.advance(1.5 / 30); // one and a half frames
    QCOMPARE(clip->currentFrame(), 1);
    // 3.5 frames have now passed in total; the third step runs past the last of the three frames
    // and wraps to 0.
    time.clock.advance(2.0 / 30);
    QCOMPARE(clip->currentFrame(), 0); // looped
    // The clock now stands at about 1.117 seconds, or some 11 frames at 10 fps. Without looping
    // the clip has stopped on its last frame, index 2.
    time.clock.advance(1.0);
    QCOMPARE(once->currentFrame(), 2);
    QVERIFY(once->isComplete());
}

// The up state here is a sprite symbol instead of a single texture, and the button has a child of
// its own that goes into its skin.
void TestAssetBuilder::buttonsTakeSymbolStatesAndChildren()
{
    ManualTime time;
    PackFixture fx;
    fx.writeSvg("face", 60, 40);
    fx.writeSvg("tick", 20, 20, 0, "#00aa00");
    fx.writeLayout(R"({"symbols":[
        {"name":"spr_face","type":"sprite","children":[
            {"name":"bg","symbol":"face"},
            {"name":"dot","type":"quad","color":"#ff0000","width":10,"height":10,"x":50,"y":30}]},
        {"name":"agreeBtn","type":"button","up":"spr_face","children":[
            {"name":"right","symbol":"tick","x":5,"y":5,"visible":false}]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    auto m = loadFolder(1, fx.outDir(1));
    AssetBuilder builder(m->data("pk"), m.get());
    std::unique_ptr<Button> button(builder.createButton("agreeBtn"));
    QVERIFY(button);
    QVERIFY(button->upState());
    // The dot spans x 50 to 60 and y 30 to 40, so it ends exactly at the corner of the 60 x 40
    // face and doesn't enlarge the state.
    QCOMPARE(button->upState()->size(), QSizeF(60, 40));
    auto *tick = button->contents()->child<Image>("right");
    QVERIFY(tick);
    QVERIFY(!tick->visible());
    QCOMPARE(button->getChildByName("right"), nullptr); // inside the skin, not beside it
    QVERIFY(drawsSomething(button.get()));
}

void TestAssetBuilder::clipsHoldChildrenAndLabels()
{
    ManualTime time;
    PackFixture fx;
    fx.writeSvg("soil", 40, 20);
    fx.writeSvg("rock", 40, 20, 0, "#666666");
    fx.writeSvg("dot", 8, 8, 0, "#00aa00");
    fx.writeLayout(R"({"symbols":[
        {"name":"mc_hint","type":"clip","frames":["dot","dot"],"labels":{"weed":0,"pick":1},"play":false},
        {"name":"mc_plot","type":"clip","frames":["soil","rock"],"play":false,"origin":[20,0],"children":[
            {"name":"holder","type":"sprite","x":0,"y":10},
            {"name":"icon","symbol":"mc_hint","x":-4,"y":-12,"visible":false}]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    auto m = loadFolder(2, fx.outDir(2));
    AssetBuilder builder(m->data("pk"), m.get());
    std::unique_ptr<MovieClip> plot(builder.createMovieClip("mc_plot"));
    QVERIFY(plot);
    QVERIFY(!plot->isPlaying());
    QCOMPARE(plot->numFrames(), 2);
    // The frame art is drawn with its point (20, 0) on the clip's place.
    QCOMPARE(plot->contentRect(), QRectF(-20, 0, 40, 20));
    auto *holder = plot->child<Sprite>("holder");
    auto *icon = plot->child<MovieClip>("icon");
    QVERIFY(holder && icon);
    QVERIFY(!icon->visible());
    QCOMPARE(icon->frameOfLabel("pick"), 1);
    QVERIFY(icon->gotoAndStop(QStringLiteral("pick")));
    QCOMPARE(icon->currentFrame(), 1);
    QCOMPARE(icon->currentLabel(), QString("pick"));
    // An unknown label returns false and leaves the clip on the frame it was showing.
    QVERIFY(!icon->gotoAndStop(QStringLiteral("nothing")));
    QCOMPARE(icon->currentFrame(), 1);
    // Children stay whatever frame shows; code may add its own.
    plot->gotoAndStop(1);
    // Compares pointers: the child has to be the same object after the frame change, not one
    // rebuilt for the new frame. Otherwise anything that code added to the holder would be lost.
    QCOMPARE(plot->child<Sprite>("holder"), holder);
    holder->addChild(new Quad(5, 5));
    QCOMPARE(holder->numChildren(), 1);
}

// Checks which objects count as a built sprite's own art. Nested sprites, whether declared inline
// ("box") or placed by symbol ("inner"), belong to it, while clips and buttons end the region even
// when they sit inside a built sprite.
void TestAssetBuilder::builtSpritesAreKnown()
{
    ManualTime time;
    PackFixture fx;
    fx.writeSvg("art", 20, 20);
    fx.writeLayout(R"({"symbols":[
        {"name":"mc_b","type":"clip","frames":["art"],"children":[{"name":"inClip","symbol":"art"}]},
        {"name":"btn_b","type":"button","up":"art"},
        {"name":"spr_inner","type":"sprite","children":[{"name":"leaf","symbol":"art"}]},
        {"name":"spr_scene","type":"sprite","children":[
            {"name":"own","symbol":"art"},
            {"name":"box","type":"sprite","children":[{"name":"boxArt","symbol":"art"}]},
            {"name":"inner","symbol":"spr_inner"},
            {"name":"house","symbol":"mc_b"},
            {"name":"door","symbol":"btn_b"}]}]})");
    QVERIFY2(fx.build(), qPrintable(fx.errors().join('\n')));
    auto m = loadFolder(1, fx.outDir(1));
    AssetBuilder builder(m->data("pk"), m.get());
    std::unique_ptr<Sprite> scene(builder.createSprite("spr_scene"));
    QVERIFY(scene);
    QVERIFY(AssetBuilder::isBuiltSprite(scene.get()));
    QVERIFY(AssetBuilder::liesInBuiltSprite(scene->getChildByName("own")));
    QVERIFY(AssetBuilder::liesInBuiltSprite(scene->getChildByName("box.boxArt")));
    QVERIFY(AssetBuilder::liesInBuiltSprite(scene->getChildByName("inner.leaf")));
    // A clip, a button and what they hold are not a skin's own art.
    QVERIFY(!AssetBuilder::isBuiltSprite(scene->getChildByName("house")));
    // inClip has the built scene among its ancestors, but the clip lies in between, so the answer
    // is false.
    QVERIFY(!AssetBuilder::liesInBuiltSprite(scene->child<MovieClip>("house")->getChildByName("inClip")));
    QVERIFY(!AssetBuilder::liesInBuiltSprite(scene->getChildByName("house")));
    auto *door = scene->child<Button>("door");
    QVERIFY(door);
    QVERIFY(!AssetBuilder::liesInBuiltSprite(door->contents()));
    // A sprite that code made is not one either.
    Sprite byCode;
    auto *quad = new Quad(4, 4);
    byCode.addChild(quad);
    QVERIFY(!AssetBuilder::liesInBuiltSprite(quad));
    // Null is accepted and answers false, so callers needn't check first.
    QVERIFY(!AssetBuilder::liesInBuiltSprite(nullptr));
}

// Disposing the builder also reaches into its manager: the pack's data and textures are gone from
// there, while objects already built stay alive and simply have nothing left to draw.
void TestAssetBuilder::disposeFreesTextures()
{
    ManualTime time;
    auto m = loadDemo(2);
    AssetBuilder builder(m->data("demo"), m.get());
    std::unique_ptr<Image> sun(builder.createImage("img_sun"));
    std::unique_ptr<Button> ok(builder.createButton("btn_ok"));
    QVERIFY(sun && ok && ok->upState());
    // Shows that the image did draw before the dispose; without this, the opposite check
    // afterwards would prove little.
    QVERIFY(drawsSomething(sun.get()));
    // Keeps a handle from before the dispose, so that the texture's state can still be asked for
    // afterwards.
    const TexturePtr t = sun->texture();

    builder.dispose();
    QVERIFY(builder.isDisposed());
    QVERIFY(t->isDisposed());
    QVERIFY(ok->upState()->isDisposed());
    QVERIFY(!drawsSomething(sun.get()));
    QVERIFY(!m->hasData("demo"));
    QVERIFY(!m->texture("sun"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("disposed"));
    QVERIFY(!builder.create("img_sun"));
    builder.dispose(); // twice is harmless
}

// Feeds the builder data directly, without a pack on disk. A known type with bad or missing fields
// still has to give an object, while an unknown type or an entry that isn't a JSON object gives
// null.
void TestAssetBuilder::damagedLayoutDataNeverCrashes()
{
    ManualTime time;
    // Nothing is loaded into this manager, so the texture name "absent" can't be found.
    AssetManager empty;
    // Data the packer would refuse, as a damaged file could still hold it.
    const QJsonObject data = QJsonDocument::fromJson(R"({"pack":"bad","symbols":{
        "loop":{"type":"sprite","children":[{"name":"me","symbol":"loop"},{"name":"q","def":{"type":"quad","width":4,"height":4}}]},
        "weird":{"type":"hologram"},
        "img":{"type":"image","texture":"absent"},
        "s9":{"type":"scale9","texture":"absent","grid":"no"},
        "clip":{"type":"clip","frames":"none","fps":-5},
        "btn":{"type":"button"},
        "txt":{"type":"text","size":"big","color":12},
        "kids":{"type":"sprite","children":{"not":"a list"}},
        "junk":[1,2,3]}})")
                                 .object();
    AssetBuilder builder(data, &empty);
    std::unique_ptr<Sprite> loop(builder.createSprite("loop"));
    QVERIFY(loop);
    // "loop" lists itself and a quad as children; the quad is the one that remains, so a bad child
    // doesn't cost the sprite its other children.
    QCOMPARE(loop->numChildren(), 1); // the cyclic child is left out
    QVERIFY(!builder.create("weird"));
    for (const char *name : {"img", "s9", "clip", "btn", "txt", "kids"}) {
        std::unique_ptr<DisplayObject> obj(builder.create(name));
        QVERIFY2(obj, name);
    }
    QVERIFY(!builder.create("junk"));
    // With no symbols and no manager, a lookup still has to come back as null.
    AssetBuilder none(QJsonObject(), nullptr);
    QVERIFY(!none.create("anything"));
}
