// --mode farm [--friend] [--info] [--popup NAME] [--screen WxH] [--scale 1|2] OUT.png: the farm
// screen of the demo pupil (10001) as the stand-in servers fill it, after its opening chain;
// --friend shows the friend's farm (10002's) visited from it, --info the info box of a growing
// plot, --popup one of its windows opened as a pupil opens it (see kPopups).
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/Component.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/FriendListUI.h"
#include "game/farm/UI/LandManageUI.h"
#include "game/farm/UI/QuestionBoxUI.h"
#include "game/farm/UI/SceneBoxUI.h"
#include "game/farm/UI/icos/FruitICO.h"
#include "game/farm/UI/icos/SeedICO.h"
#include "game/farm/events/UIEvent.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/device/Device.h"
#include "engine/device/Fonts.h"
#include "engine/display/Stage.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace engine;

namespace {

const QString kFriend = QStringLiteral("5a000000-0000-4000-8000-000000000002");

// The windows --popup opens, each as a pupil would reach it.
const QStringList kPopups = {"store",
                             "store-decorations",
                             "buy",
                             "bag",
                             "warehouse",
                             "warehouse-fruits",
                             "warehouse-decorations",
                             "sell",
                             "gate-fill",
                             "gate-choose",
                             "gate-fhchoose",
                             "gate-pdchoose",
                             "gate-tfng",
                             "gate-ligature",
                             "gate-right",
                             "friends",
                             "search",
                             "search-found"};

// The gate's first batch: the demo bank's question of that type with the most parts, so that
// rows and blanks show as they stack.
void scriptQuestion(devserver::DevServer &server, const QString &type)
{
    // Stays null when the bank has no usable question of the type; then nothing is scripted and
    // the server answers in its ordinary way.
    const devserver::BankQuestion *best = nullptr;
    for (const devserver::BankQuestion &q : server.bank().questions()) {
        if (q.withdrawn || q.type != type)
            continue;
        // Strictly greater, so the earlier question wins a tie: with 2, 3 and 3 parts the second
        // one is taken.
        if (!best || topic::AnswerKey::parts(q.key).size() > topic::AnswerKey::parts(best->key).size())
            best = &q;
    }
    if (best)
        server.scriptAnswer(
            {devserver::Server::Api, QStringLiteral("GetExercises.aspx"), QStringLiteral("SelQ")},
            devserver::Answer::json(QJsonObject{{"QueId", best->id}}));
}

// Runs the manual clock and the event loop together until `done`.
bool runUntil(anim::Clock &clock, const std::function<bool()> &done, int ms = 20000)
{
    // The deadline counts real time, while the clock passed in counts simulated time. The two may
    // drift apart, since a pass adds 1/60 second to the clock however long it really took.
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so one that already holds returns true without
    // moving the clock.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Events come first, so that a reply handled in this pass can start a tween that the
        // advance below already moves.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.advance(1.0 / 60);
    }
    return true;
}

// A tap in the middle of a part of the GPU layer, as a pupil's finger gives it.
void tap(display::Stage &stage, display::DisplayObject *part)
{
    // Lets callers pass the result of getChildByName unchecked; a part that is not there means no
    // touch.
    if (!part)
        return;
    // The centre is taken in the coordinates of the GPU layer, while injectTouch wants scene
    // coordinates, hence the conversion.
    const QPointF at = part->bounds(nullptr).center();
    const QPointF scene = stage.layerToScene(display::Stage::Layer::Gpu, at);
    // Both phases use the same touch id and the same point with no clock time between them, which
    // makes it a tap and not a drag.
    stage.injectTouch(0, display::TouchPhase::Began, scene);
    stage.injectTouch(0, display::TouchPhase::Ended, scene);
}

// Opens the window `popup` names and waits until it shows what the servers answered; `settle`
// false keeps the picture in the middle of what moves.
bool openPopup(const QString &popup, FarmMain *farm, display::Stage &stage, anim::Clock &clock, bool *settle)
{
    if (popup.startsWith(QLatin1String("gate-"))) {
        // A weedy plot asks the gate.
        LandManageUI *lands = farm->scene()->lanManage();
        // One plot is enough, so the loop stops at the first match. If no plot is weedy nothing is
        // tapped, and the wait below has to run out before false is returned.
        for (LandSprite *land : lands->lands()) {
            if (land->touchable() && land->isWeedy()) {
                tap(stage, land);
                break;
            }
        }
        QuestionBoxUI *gate = farm->questionBox();
        // The question component and its picture are waited for separately, because a gate with a
        // question but no picture yet would be drawn half filled.
        const auto asked = [gate] {
            return gate->topic() && gate->picturePanel()->getChildByName(QStringLiteral("picture"));
        };
        if (!runUntil(clock, asked))
            return false;
        if (popup == QLatin1String("gate-right")) {
            // The answer is built from the key of the question on show, so it stays right
            // whichever question was scripted. Parts B and C, for example, are joined to "B,C".
            const QString key = gate->topicObj().key;
            gate->topic()->setValue(topic::AnswerKey::choiceParts(key).join(QLatin1Char(',')));
            tap(stage, gate->skin()->getChildByName(QStringLiteral("sureBtn")));
            clock.advance(0.4); // the right picture halfway grown
            *settle = false;
        }
        return true;
    }
    if (popup == QLatin1String("friends")) {
        // There is no wait here: the drawer slides open during the two seconds runFarm adds at the
        // end.
        tap(stage, farm->friendList()->skin()->getChildByName(QStringLiteral("showListBtn")));
        return true;
    }
    if (popup.startsWith(QLatin1String("search"))) {
        // Two pupils online besides the demo pupil, one of them also a recent partner.
        Global::dispatchEvent(Mode::GET_FRIENDS, QJsonArray{QJsonObject{{"cardNo", "10003"},
                                                                        {"name", "小雨"},
                                                                        {"avatarid", "2"},
                                                                        {"grade", "五年级"},
                                                                        {"dk", "1"}},
                                                            QJsonObject{{"cardNo", "10002"},
                                                                        {"name", "10002"},
                                                                        {"avatarid", "0"},
                                                                        {"grade", "三年级"},
                                                                        {"dk", "1"}},
                                                            QJsonObject{{"cardNo", "10001"},
                                                                        {"name", "小明"},
                                                                        {"avatarid", "1"},
                                                                        {"grade", "三年级"},
                                                                        {"dk", "1"}}});
        tap(stage, farm->friendList()->skin()->getChildByName(QStringLiteral("searchBtn")));
        FriendListUI *friends = farm->friendList();
        // The opening list must be there before a search, since the search below is recognised by
        // a change in its first item.
        if (!runUntil(clock, [friends] { return !friends->itemArr().isEmpty(); }))
            return false;
        if (popup == QLatin1String("search-found")) {
            auto *field = friends->searchPanel()->child<display::TextField>(QStringLiteral("inputTxt"));
            field->setText(QStringLiteral("小"));
            field->setColor(QColor(0x4a, 0x32, 0x22));
            // Remembers the first item of the old list. If that item is deleted the QPointer reads
            // null, so a new sprite that happens to get the same address still counts as
            // different.
            QPointer<display::Sprite> before = friends->itemArr().value(0);
            tap(stage, friends->searchPanel()->getChildByName(QStringLiteral("searchBtn")));
            return runUntil(clock,
                            [friends, before] { return friends->itemArr().value(0) != before.data(); });
        }
        return true;
    }
    // Makes a condition for runUntil from any window that has a list(). The pointer is captured by
    // value, so the condition outlives the call that made it, but the window itself must exist
    // when listed is called.
    const auto listed = [](auto *window) { return [window] { return !window->list().isEmpty(); }; };
    // The buy popup begins in the store as well, because its dialog is opened from a seed on the
    // store's shelf.
    if (popup.startsWith(QLatin1String("store")) || popup == QLatin1String("buy")) {
        Global::dispatchEvent(UIEvent::DATA, QStringLiteral("img_Store"));
        if (!runUntil(clock, listed(farm->store())))
            return false;
        if (popup == QLatin1String("store-decorations")) {
            // Returns without waiting for the other shelf; it has the closing two seconds to
            // appear.
            tap(stage, farm->store()->skin()->getChildByName(QStringLiteral("decoratebtn")));
        } else if (popup == QLatin1String("buy")) {
            // The second seed, three of them.
            auto *seed = qobject_cast<SeedICO *>(farm->store()->list().value(1));
            // value(1) gives null on a list of fewer than two items and the cast passes null on,
            // so a short list and an item of another type both end here.
            if (!seed)
                return false;
            tap(stage, seed->buyBtn());
            // Gives the dialog time to open before its counter is tapped.
            clock.advance(1.5);
            // The count starts at one, so two taps make three.
            for (int i = 0; i < 2; ++i)
                tap(stage, farm->buySeed()->counter()->nextBtn());
        }
        return true;
    }
    if (popup == QLatin1String("bag")) {
        Global::dispatchEvent(UIEvent::DATA, QStringLiteral("img_Bag"));
        return runUntil(clock, listed(farm->seedList()));
    }
    // What is left is warehouse, its two tabs and sell. No test guards this path: a name added to
    // kPopups without a branch of its own would open the warehouse.
    Global::dispatchEvent(UIEvent::DATA, QStringLiteral("img_MyWarehouse"));
    if (!runUntil(clock, listed(farm->wareHouse())))
        return false;
    display::Sprite *skin = farm->wareHouse()->skin();
    // Selling starts from the fruit tab, so both names tap it; plain warehouse taps no tab and
    // keeps the one it opens on.
    if (popup == QLatin1String("warehouse-fruits") || popup == QLatin1String("sell"))
        tap(stage, skin->getChildByName(QStringLiteral("fruitBtn")));
    else if (popup == QLatin1String("warehouse-decorations"))
        tap(stage, skin->getChildByName(QStringLiteral("decorateBtn")));
    if (popup == QLatin1String("sell")) {
        // Read straight after the tap with no wait in between, so the tab has to refill the list
        // while the tap is handled. If the first entry is anything but a FruitICO, the popup
        // fails.
        auto *stack = qobject_cast<FruitICO *>(farm->wareHouse()->list().value(0));
        if (!stack)
            return false;
        tap(stage, stack->sellBtn());
        clock.advance(1.5);
        // From a count of one, three taps make four.
        for (int i = 0; i < 3; ++i)
            tap(stage, farm->sellHandle()->counter()->nextBtn());
    }
    return true;
}

// Returns 0 once the PNG is written, and 1 when the servers, the packs, the farm or the saving
// fail. Option values are checked before any server is started.
int runFarm(const QCommandLineParser &parser, const QString &out)
{
    QTextStream err(stderr);
    // Empty when the option is absent, which means the plain farm. An option given with an empty
    // value is not in kPopups and is refused.
    const QString popup = parser.value(QStringLiteral("popup"));
    if (parser.isSet(QStringLiteral("popup")) && !kPopups.contains(popup))
        cli::fail(QStringLiteral("--popup %1: the farm shows %2").arg(popup, kPopups.join(", ")));
    const QSize screen = qxsnapshot::screenOption(parser, QSize(1920, 1080));
    const int scale = cli::integer(parser, QStringLiteral("scale"), 1, 2, 2);

    // The app's own back ends, with the stand-in servers on loopback and their data in a folder
    // of this run.
    QTemporaryDir dir;
    services::Services::device().setAssetScale(scale);
    devserver::Options options;
    // Port 0 lets the system choose free ports, so runs side by side do not collide. The real
    // addresses are known after start, which is why the bases are read from the server further
    // down.
    options.apiPort = options.farmPort = options.chatPort = 0;
    // The folder is declared before the server and so destroyed after it: the server's files are
    // removed once it is gone.
    options.dataFolder = dir.path() + "/server";
    // One fixed moment, so that the crops stand as the demo content describes them.
    options.farmClock = [] { return qint64(1767225600); };
    devserver::DevServer server(options);
    QString problem;
    if (!server.start(&problem)) {
        err << "qxsnapshot: the stand-in servers do not start: " << problem << "\n";
        return 1;
    }
    services::Services::servers().apiBase = server.apiBase().toString();
    services::Services::servers().farmBase = server.farmBase().toString();
    // Opens the pupil's session on the server directly, so no login screen has to be played.
    server.accounts().openSession(QStringLiteral("10001"));

    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);
    // The resets come before the card number and the stage are set, so that they cannot wipe
    // either.
    Global::reset();
    FarmGlobal::reset();
    Global::cardNo = QStringLiteral("10001");

    display::Stage stage(screen);
    stage.setGpuStageHeight(960);
    Global::stage = &stage;

    assets::AssetManager manager(scale);
    QEventLoop loop;
    QObject::connect(&manager, &assets::AssetManager::completed, &loop, &QEventLoop::quit);
    // A second way out of the loop: a load that does not complete ends it after 60 seconds.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // The app keeps the UI pack loaded under every screen: the gate's question components use it.
    manager.enqueue(manager.packFolder(device::Fonts::appDir(), QStringLiteral("UI")));
    manager.enqueue(manager.packFolder(device::Fonts::appDir(), QStringLiteral("farm")));
    manager.loadQueue();
    loop.exec();
    // The loop ends the same way on completion and on timeout, so the packs themselves are asked
    // whether they arrived. The builders below need the data of both.
    if (!manager.hasData(QStringLiteral("farm")) || !manager.hasData(QStringLiteral("UI"))) {
        err << "qxsnapshot: the farm and UI packs do not load from " << device::Fonts::appDir() << "\n";
        return 1;
    }
    Global::UI_SWF = new assets::AssetBuilder(manager.data(QStringLiteral("UI")), &manager);
    Global::FARM_SWF = new assets::AssetBuilder(manager.data(QStringLiteral("farm")), &manager);

    // The chain ends with the friend list's reload, whose walk asks about the first waiting
    // request: the picture is of the farm behind that notice, so the notice goes unanswered.
    const auto walkAsks = [] { return bool(Global::noticeHandlers().sureNoticeHandler); };
    // Clearing the handlers also makes walkAsks false again, which the friend's visit relies on.
    const auto dismiss = [] {
        Global::noticeHandlers().clear();
        Global::noticeClosed();
    };

    // Must come before the farm is built, so that the script is in place when the gate first asks.
    // mid(5) cuts off "gate-": gate-fill asks for fill, while gate-right has no type of its own
    // and takes a choose question.
    if (popup.startsWith(QLatin1String("gate-")))
        scriptQuestion(server,
                       popup.mid(5) == QLatin1String("right") ? QStringLiteral("choose") : popup.mid(5));
    // The gate draws 数学 for every batch.
    auto *farm = new FarmMain([] { return 1.0; });
    stage.gpuRoot()->addChild(farm);
    bool ok = runUntil(clock, walkAsks);
    dismiss();
    if (ok && parser.isSet(QStringLiteral("friend"))) {
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, kFriend);
        // This waits for a second notice. Without the dismissal above, the condition would still
        // hold from the pupil's own farm and the wait would end before the friend's farm had
        // loaded.
        ok = runUntil(clock, walkAsks);
        dismiss();
    }
    if (ok && parser.isSet(QStringLiteral("info"))) {
        LandManageUI *lands = farm->scene()->lanManage();
        for (LandSprite *land : lands->lands()) {
            // Growing has no flag of its own here: it is a planted plot that is not ripe,
            // withered, weedy, infested or dry. If none qualifies, no box opens and the picture is
            // taken all the same.
            if (land->touchable() && land->havePlant && !land->isRipe() && !land->isWithered() &&
                !land->isWeedy() && !land->isInfested() && !land->isDry()) {
                // Aims at a fixed point in the plot's own coordinates and not at the centre of its
                // bounds, which is why tap is not used.
                const QPointF at = land->localToGlobal(QPointF(0, 40));
                const QPointF scene = stage.layerToScene(display::Stage::Layer::Gpu, at);
                stage.injectTouch(0, display::TouchPhase::Began, scene);
                stage.injectTouch(0, display::TouchPhase::Ended, scene);
                break;
            }
        }
    }
    // openPopup sets this to false when the picture has to be caught in mid-animation.
    bool settle = true;
    if (ok && !popup.isEmpty())
        ok = openPopup(popup, farm, stage, clock, &settle);
    if (settle)
        clock.advance(2.0); // tweens and bounces settle
    if (!ok) {
        err << "qxsnapshot: the farm did not finish loading\n";
        return 1;
    }
    // The image is taken while the farm is alive and written after the teardown, so it does not
    // depend on the display objects any more.
    const QImage image = stage.renderImage();
    farm->destroy();
    if (auto *transport = dynamic_cast<net::QtTransport *>(&services::Services::transport()))
        transport->clearConnectionCache();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both globals point at locals of this function, so they are cleared before it returns.
    anim::Juggler::setMain(nullptr);
    Global::stage = nullptr;
    return qxsnapshot::savePng(image, out) ? 0 : 1;
}

} // namespace

// The names after the runner are the options this mode accepts; they have to match the strings
// runFarm asks the parser for.
QX_SNAPSHOT_SCREEN(
    "farm",
    "the demo pupil's farm (--friend: the friend's, visited; --info: a growing plot's info box; "
    "--popup store, store-decorations, buy (three of the second seed), bag, warehouse, warehouse-fruits, "
    "warehouse-decorations, sell (the first fruit, four of it), gate-fill, gate-choose, gate-fhchoose, "
    "gate-pdchoose, gate-tfng, gate-ligature (the question gate with a question of that type), gate-right "
    "(a right answer's picture growing), friends (the drawer open), search (the search panel's opening list) "
    "or search-found (a search for 小); --scale 1 or 2: the asset scale; "
    "--screen WxH, default 1920x1080).",
    runFarm, "friend", "info", "popup", "screen", "scale");
