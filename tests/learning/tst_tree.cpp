/*
 * Builds a chapter tree from catalogue text and checks it through simulated touches, with no
 * server and no screen around it. The asset pack is loaded once for the whole class, while the
 * stage and the tree are made anew for each test. A touch changes heights and selection at once,
 * but positions and the change event follow on the stage clock, so tests advance the clock between
 * touching and measuring. Rows are addressed by index paths, and expected positions follow from a
 * row height of 60 and a top margin of 3.
 */
#include "Global.h"
#include "display/CatalogXml.h"
#include "display/Node.h"
#include "display/TreeMenu.h"

#include "support/StageFixture.h"
#include "support/TestEnv.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

#include <QSignalSpy>
#include <QTest>

using engine::display::Sprite;

namespace {

// Three levels under the first row, two under the second, a third row without children or tag.
const QString kCatalog = QStringLiteral(R"(<catalog>
  <unit label="一" id="u1" tag="t1" isChange="0" type="chapter">
    <section label="一.1" tag="t11">
      <point label="一.1.1" tag="x1"/>
      <point label="一.1.2" tag="x2"/>
    </section>
    <section label="一.2" tag="t12">
      <point label="一.2.1" tag="x3"/>
    </section>
  </unit>
  <unit label="二" tag="t2">
    <section label="二.1" tag="y1"/>
  </unit>
  <unit label="三"/>
</catalog>)");

} // namespace

// The chapter tree on its own, with the practice pack's row: building, the selection spread, the
// selection text, folding at every depth with its animations, the two touch rules and a rebuild.
class TestTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<qxtest::StageFixture> m_stage;
    std::unique_ptr<engine::assets::AssetManager> m_manager;
    // Built from the manager's data and given a pointer to the manager, so it is released before
    // the manager.
    std::unique_ptr<engine::assets::AssetBuilder> m_builder;
    // Not deleted by the tests: the tree is added to the stage, and a new one is made in init().
    TreeMenu *m_tree = nullptr;

    // A row by its path of indexes from the top level.
    Node *row(std::initializer_list<int> path) const
    {
        // Null stands for the top level, so the first index picks from the tree's rows and the
        // later ones from childNode. For example {0, 1, 0} is the row 一.2.1. An empty path gives
        // null.
        Node *n = nullptr;
        for (int i : path)
            n = n ? n->childNode.value(i) : m_tree->rows().value(i);
        return n;
    }
    void tapRadio(Node *n) { m_stage->tap(n->radioMc); }
    // Presses on a row's switch and releases `dy` lower.
    void touchSwitch(Node *n, double dy = 0)
    {
        // The centre is taken once, before the press, so the release is measured from where the
        // touch began. With dy 12 the touch moves by 6 and is released at 12; with 0 no move is
        // sent at all and it is a plain tap.
        const QPointF at = m_stage->centreOf(n->switchBtn);
        m_stage->press(at);
        if (dy != 0)
            m_stage->move(at + QPointF(0, dy / 2));
        m_stage->release(at + QPointF(0, dy));
    }
    // Lists a parent before its children, so the result is in document order. It follows childNode
    // and not what is visible, so selected rows inside closed ones are found too.
    QStringList selectedLabels() const
    {
        QStringList out;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(const QList<Node *> &)> walk = [&](const QList<Node *> &rows) {
            for (const Node *n : rows) {
                if (n->selected())
                    out << n->label();
                walk(n->childNode);
            }
        };
        walk(m_tree->rows());
        return out;
    }

private slots:
    void initTestCase()
    {
        m_manager = std::make_unique<engine::assets::AssetManager>(2);
        // The spy must exist before loadQueue(), or a signal sent early would be missed. The wait
        // allows up to 20 seconds for the pack.
        QSignalSpy done(m_manager.get(), &engine::assets::AssetManager::completed);
        m_manager->enqueue(m_manager->packFolder(qxtest::appDir(), "practice"));
        m_manager->loadQueue();
        QVERIFY(done.wait(20000));
        m_builder =
            std::make_unique<engine::assets::AssetBuilder>(m_manager->data("practice"), m_manager.get());
    }
    void cleanupTestCase()
    {
        m_builder.reset();
        m_manager.reset();
    }
    void init()
    {
        // Set before the tree is built, since the rows are made from the practice pack.
        Global::PRACTICE_SWF = m_builder.get();
        m_stage = std::make_unique<qxtest::StageFixture>(QSize(1024, 768));
        m_tree = new TreeMenu;
        m_stage->gpu()->addChild(m_tree);
        m_tree->setPosition(20, 20);
        const auto xml = CatalogXml::parse(kCatalog);
        QVERIFY(xml);
        m_tree->setXml(*xml);
    }
    void cleanup()
    {
        // The stage goes first, and the tree with it, while the pack is still set; the global
        // pointer is cleared after that.
        m_stage.reset();
        Global::PRACTICE_SWF.clear();
    }

    // Top rows sit at 3 + 60 * index, so 3, 63 and 123. Inner rows count from their parent's own
    // list without the margin, which puts the second section at 60.
    void buildsClosedAndUnselected()
    {
        QCOMPARE(m_tree->rows().size(), 3);
        QCOMPARE(row({0})->y(), 3.0);
        QCOMPARE(row({1})->y(), 63.0);
        QCOMPARE(row({2})->y(), 123.0);
        QVERIFY(!row({0})->prevNode);
        QCOMPARE(row({1})->prevNode, row({0}));
        QCOMPARE(row({0, 1})->y(), 60.0);
        QCOMPARE(row({0, 1})->parNode, row({0}));
        QCOMPARE(row({0})->label(), QStringLiteral("一"));
        QCOMPARE(row({0})->obj.id, QStringLiteral("u1"));
        QCOMPARE(row({0})->obj.type, QStringLiteral("chapter"));
        QVERIFY(row({0})->titleMc->visible());
        QVERIFY(!row({0, 0})->titleMc->visible());
        for (Node *n : {row({0}), row({0, 0}), row({0, 0, 1}), row({1, 0})}) {
            QCOMPARE(n->higt, Node::NODE_HEIGHT);
            QVERIFY(!n->isOpen);
            QVERIFY(!n->selected());
            QCOMPARE(n->radioMc->currentFrame(), 0);
        }
        // A closed tree shows its top rows only: a container measures that much.
        QCOMPARE(m_tree->bounds(m_tree).bottom(), 3 * Node::NODE_HEIGHT + 3);
        // Building raises one change event for the whole tree, about 0.2 s later. That delay is
        // why a listener added after setXml() still hears it.
        int changes = 0;
        m_tree->addEventListener(TreeMenu::CHANGE, [&](engine::display::Event &) { ++changes; });
        m_stage->advance(0.19);
        QCOMPARE(changes, 0);
        m_stage->advance(0.02);
        QCOMPARE(changes, 1);
        QCOMPARE(m_tree->selected(), QString());
    }

    // Turning a row on or off carries down to all its descendants. Upwards, a row is on as long as
    // something below it is on. The selection text lists the tags of selected leaves alone, in
    // single quotes and in document order, whatever the order of the taps.
    void selectionSpreads_data()
    {
        QTest::addColumn<QList<QList<int>>>("taps");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("a top row and all below")
            << QList<QList<int>>{{0}} << QStringList{"一", "一.1", "一.1.1", "一.1.2", "一.2", "一.2.1"}
            << "'x1','x2','x3'";
        QTest::newRow("one leaf turns its ancestors on")
            << QList<QList<int>>{{0, 1, 0}} << QStringList{"一", "一.2", "一.2.1"} << "'x3'";
        QTest::newRow("the only leaf off turns its ancestors off")
            << QList<QList<int>>{{0, 1, 0}, {0, 1, 0}} << QStringList{} << "";
        QTest::newRow("one of two leaves off keeps the parent on")
            << QList<QList<int>>{{0, 0}, {0, 0, 1}} << QStringList{"一", "一.1", "一.1.1"} << "'x1'";
        // The first tap also turns the top row on, as an ancestor. The second tap therefore finds
        // it on and turns it off, with everything below it.
        QTest::newRow("a section on, then its parent off")
            << QList<QList<int>>{{0, 0}, {0}} << QStringList{} << "";
        QTest::newRow("document order across top rows")
            << QList<QList<int>>{{1}, {0, 0, 1}} << QStringList{"一", "一.1", "一.1.2", "二", "二.1"}
            << "'x2','y1'";
        QTest::newRow("a leaf without a tag") << QList<QList<int>>{{2}} << QStringList{"三"} << "''";
    }
    void selectionSpreads()
    {
        QFETCH(QList<QList<int>>, taps);
        QFETCH(QStringList, selected);
        QFETCH(QString, text);
        // Rows hidden in a closed row take taps in this test through their radio's place: open all.
        for (Node *n : {row({0}), row({1})})
            touchSwitch(n), tapRadio(n);
        // The sections move into place while the top rows unfold, so the clock runs until that is
        // over before they are touched.
        m_stage->advance(0.3);
        for (Node *n : {row({0, 0}), row({0, 1})})
            touchSwitch(n), tapRadio(n);
        m_stage->advance(0.3);
        QVERIFY(selectedLabels().isEmpty());
        for (const QList<int> &path : taps) {
            // The same walk as row(), written out because the paths come from the data table as
            // lists.
            Node *n = nullptr;
            for (int i : path)
                n = n ? n->childNode.value(i) : m_tree->rows().value(i);
            QVERIFY(n);
            tapRadio(n);
        }
        QCOMPARE(selectedLabels(), selected);
        QCOMPARE(m_tree->selected(), text);
        // The selection survives folding: closed, the rows keep it and it still counts.
        QVERIFY(Node::toggle(row({0})));
        m_tree->updateLayout(0);
        m_stage->advance(0.3);
        QVERIFY(!row({0})->isOpen);
        QCOMPARE(m_tree->selected(), text);
    }

    // An open row's height is its own 60 plus the heights of its children, and a fold further down
    // has to reach each ancestor. Heights are right straight after the touch; positions arrive
    // about 0.2 s later.
    void nestedFoldsGrowEveryAncestor()
    {
        // A tap on a switch folds and flips the selection.
        touchSwitch(row({0}));
        QVERIFY(row({0})->isOpen);
        QVERIFY(row({0})->selected());
        QCOMPARE(row({0})->higt, 3 * Node::NODE_HEIGHT);
        m_stage->advance(0.1);
        // Halfway: the clip and the later rows are on their way.
        QVERIFY(row({1})->y() > 63 && row({1})->y() < 183);
        m_stage->advance(0.15);
        // The top row with two closed sections is 60 + 2 * 60 = 180 high, so the next rows move to
        // 3 + 180 = 183 and 243.
        QCOMPARE(row({0})->clipTarget(), 180.0);
        QCOMPARE(row({1})->y(), 183.0);
        QCOMPARE(row({2})->y(), 243.0);

        touchSwitch(row({0, 0}));
        QVERIFY(row({0, 0})->isOpen);
        QCOMPARE(row({0, 0})->higt, 3 * Node::NODE_HEIGHT);
        // The open section now takes 180 and its neighbour 60, which with the row's own 60 makes
        // 300. The following top rows land at 303 and 363.
        QCOMPARE(row({0})->higt, 5 * Node::NODE_HEIGHT);
        m_stage->advance(0.25);
        QCOMPARE(row({0, 1})->y(), 180.0);
        QCOMPARE(row({1})->y(), 303.0);
        QCOMPARE(row({2})->y(), 363.0);
        QCOMPARE(row({0})->clipTarget(), 300.0);
        QCOMPARE(m_tree->bounds(m_tree).bottom(), 3 + 300 + 120.0);

        // Closed and opened again, the top row shows its inner row open, and counts it.
        touchSwitch(row({0}));
        m_stage->advance(0.25);
        QCOMPARE(row({0})->higt, Node::NODE_HEIGHT);
        QCOMPARE(row({1})->y(), 63.0);
        touchSwitch(row({0}));
        m_stage->advance(0.25);
        QVERIFY(row({0, 0})->isOpen);
        QCOMPARE(row({0})->higt, 5 * Node::NODE_HEIGHT);
        QCOMPARE(row({1})->y(), 303.0);
        // A leaf keeps its height.
        touchSwitch(row({0, 0, 0}));
        QVERIFY(!row({0, 0, 0})->isOpen);
        QCOMPARE(row({0, 0, 0})->higt, Node::NODE_HEIGHT);
    }

    // A drag that starts on a switch must not fold the row, yet it still flips the selection. Here
    // 12 is enough to count as moved.
    void aMovedTouchFlipsButDoesNotFold()
    {
        touchSwitch(row({0}), 12);
        QVERIFY(row({0})->selected());
        QVERIFY(!row({0})->isOpen);
        // Leaves time for a fold to show itself; the next row staying at 63 proves that none was
        // started.
        m_stage->advance(0.3);
        QCOMPARE(row({1})->y(), 63.0);
        // A touch on the radio that wanders flips too.
        const QPointF at = m_stage->centreOf(row({1})->radioMc);
        m_stage->press(at);
        m_stage->move(at + QPointF(20, 20));
        m_stage->release(at + QPointF(20, 20));
        QVERIFY(row({1})->selected());
    }

    void foldsRaiseChange()
    {
        // Lets the event from building the tree go by before the listener is added, so that the
        // count starts with the folds.
        m_stage->advance(0.3);
        int changes = 0;
        m_tree->addEventListener(TreeMenu::CHANGE, [&](engine::display::Event &) { ++changes; });
        touchSwitch(row({0}));
        m_stage->advance(0.19);
        QCOMPARE(changes, 0);
        m_stage->advance(0.02);
        QCOMPARE(changes, 1);
        // A fold one level down reaches the tree too.
        touchSwitch(row({0, 1}));
        QVERIFY(row({0, 1})->isOpen);
        // The inner fold changes the height of its parent as well, but the total of 2 shows that
        // it still raises a single event.
        m_stage->advance(0.21);
        QCOMPARE(changes, 2);
    }

    // destroy() empties the tree but leaves the object usable: it can take another catalogue, and
    // nothing of the old rows, neither selection, open state nor neighbour links, may show in the
    // new ones.
    void destroyLeavesItReadyForTheNext()
    {
        touchSwitch(row({0}));
        tapRadio(row({1}));
        // A leaf two levels down, watched to see that the nested rows are deleted along with the
        // top ones.
        QPointer<Node> inner = row({0, 0, 0});
        m_tree->destroy();
        QVERIFY(m_tree->rows().isEmpty());
        QCOMPARE(m_tree->sprite->numChildren(), 0);
        QCOMPARE(m_tree->selected(), QString());
        // The rows are deleted through posted events, which are delivered here by hand so that the
        // pointer can be checked at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(inner.isNull());
        const auto xml =
            CatalogXml::parse(QStringLiteral("<c><a label='甲' tag='j'/><a label='乙' tag='k'/></c>"));
        m_tree->setXml(*xml);
        QCOMPARE(m_tree->rows().size(), 2);
        // The first new row must not be linked to a row of the old tree, and the second sits at
        // 63, as if the open row before it had never been there.
        QVERIFY(!row({0})->prevNode);
        QVERIFY(!row({0})->selected());
        QCOMPARE(row({1})->y(), 63.0);
    }

    // The number is the count of children directly under the root, and -1 stands for text that
    // must be refused. The last two rows are well formed XML and are refused all the same, one for
    // its DTD and one for nesting 40 levels deep.
    void catalogueText_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("rows");
        QTest::newRow("well formed") << kCatalog << 3;
        QTest::newRow("missing attributes read empty") << "<c><x/></c>" << 1;
        QTest::newRow("not XML") << "<catalog><unit label=\"a\"></catalog>" << -1;
        QTest::newRow("empty text") << "" << -1;
        QTest::newRow("a DTD") << "<!DOCTYPE c [<!ENTITY e \"x\">]><c><a label=\"&e;\"/></c>" << -1;
        QTest::newRow("too deep") << QString("<a>").repeated(40) + QString("</a>").repeated(40) << -1;
    }
    void catalogueText()
    {
        QFETCH(QString, xml);
        QFETCH(int, rows);
        const auto parsed = CatalogXml::parse(xml);
        // Whether a result is expected at all is read from the sign of the number; the children
        // are counted only if there is one.
        QCOMPARE(parsed.has_value(), rows >= 0);
        if (parsed)
            QCOMPARE(parsed->children.size(), rows);
    }
};

// The caller owns the returned object and needs to know no more of it than that it is a QObject.
std::unique_ptr<QObject> makeTreeTests()
{
    return std::make_unique<TestTree>();
}

#include "tst_tree.moc"
