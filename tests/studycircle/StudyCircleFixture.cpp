/*
 * Builds the surroundings a StudyCircle screen runs in under test, and lets the tests pass time
 * and read back what was sent. The constructor resets the global state, loads the friend pack and
 * scripts the server pages; open() then makes the screen from that pack. The scripted answers read
 * the fixture's arrays when a request comes, so a test may fill or change them at any point before
 * it. Time moves in advance(), while pump() just handles waiting events.
 */
#include "StudyCircleFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/Comm.h"

#include "support/Fakes.h"
#include "support/TestEnv.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QThreadPool>
#include <QTimer>

using engine::services::Services;
using qxtest::FakeTransport;

namespace {

// A request without a value, or whose value is no JSON object, gives an empty object, so a lookup
// of "Fun" yields an empty string instead of failing.
QJsonObject recordOf(const engine::net::HttpRequest &request)
{
    return QJsonDocument::fromJson(request.value.value_or(QString()).toUtf8()).object();
}

QString text(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

StudyCircleFixture::StudyCircleFixture()
{
    qxtest::installFakes(dir.path());
    auto &servers = Services::servers();
    servers.farmBase = QStringLiteral("http://farm.test/");
    servers.apiBase = QStringLiteral("http://api.test/");
    // The reset comes before the assignments below, so that they start from a clean state and are
    // not wiped again.
    Global::reset();
    Comm::reset();
    Global::setOverlayBackend(&overlay);
    Global::stage = stage.stage();
    Global::cardNo = QStringLiteral("10001");
    Global::userinfo = QJsonObject{{"Name", "王小明"},
                                   {"ImgId", "1"},
                                   {"pk_student", "5a000000-0000-4000-8000-000000000001"},
                                   {"GradeName", "三年级"}};
    Global::currModel = Mode::STUDYCIRCLE;

    manager = std::make_unique<engine::assets::AssetManager>(2);
    QEventLoop loop;
    QObject::connect(manager.get(), &engine::assets::AssetManager::completed, &loop, &QEventLoop::quit);
    // Bounds the wait: a pack that never completes ends the loop after 30 seconds instead of
    // hanging the run.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    manager->enqueue(manager->packFolder(qxtest::appDir(), QStringLiteral("friend")));
    manager->loadQueue();
    // Loading may already be over when loadQueue() returns. The completed signal would then be
    // past, and the loop would wait out the full 30 seconds.
    if (manager->isLoading())
        loop.exec();
    // A missing pack gives a warning here and no abort; open() then returns null, which the tests
    // can check.
    if (!manager->hasData(QStringLiteral("friend")))
        qWarning("the friend pack of the build tree did not load");
    else
        Global::FRIEND_SWF = new engine::assets::AssetBuilder(manager->data(QStringLiteral("friend")),
                                                              manager.get(), manager.get());

    FakeTransport &t = transport();
    t.script(QStringLiteral("HistoricalList.aspx"), [this](const engine::net::HttpRequest &r) {
        const QJsonObject record = recordOf(r);
        const QString fun = record.value("Fun").toString();
        if (fun == QLatin1String("List"))
            return FakeTransport::Answer::text(text({{"List", history}}));
        if (fun == QLatin1String("Teacher"))
            return FakeTransport::Answer::text(text({{"TeacherList", teachers}}));
        if (fun == QLatin1String("Offlien"))
            return FakeTransport::Answer::text(text({{"List", waiting}}));
        return FakeTransport::Answer::text(QStringLiteral("成功！"));
    });
    t.script(QStringLiteral("friendInterface.aspx"), [this](const engine::net::HttpRequest &r) {
        const QString fun = recordOf(r).value("Fun").toString();
        if (fun == QLatin1String("List"))
            return FakeTransport::Answer::text(text({{"FriendLists", friends}}));
        if (fun == QLatin1String("SelTF"))
            return FakeTransport::Answer::text(text({{"FriendLists", asks}}));
        if (fun == QLatin1String("Add"))
            return FakeTransport::Answer::text(text({{"SID", 106}}));
        if (fun == QLatin1String("AddTF"))
            return FakeTransport::Answer::text(QStringLiteral("成功"));
        if (fun == QLatin1String("DelTF")) {
            // The asker is named by ICardUid in the request but by IcardNo in the stored asks. All
            // asks of that pupil go, and walking from the end keeps the remaining indexes right
            // after removeAt().
            const QString asker = recordOf(r).value("ICardUid").toString();
            for (qsizetype i = asks.size() - 1; i >= 0; --i)
                if (asks.at(i).toObject().value("IcardNo").toString() == asker)
                    asks.removeAt(i);
        }
        // Reached by "DelTF" after its removal and by any Fun not named above.
        return FakeTransport::Answer::text(text({{"FriendLists", QJsonArray()}}));
    });
    t.script(QStringLiteral("SocketServer.aspx"), FakeTransport::Answer::text(QStringLiteral("成功")));
}

StudyCircleFixture::~StudyCircleFixture()
{
    // The pointer is null when a test has already destroyed the screen, so it is not destroyed
    // twice.
    if (screen)
        screen->destroy();
    // Workers end first, then objects marked for deletion go, and the globals are reset last, so
    // that destructors still find them. processEvents() leaves deferred deletes waiting, hence the
    // explicit send.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Comm::reset();
    Global::reset();
}

FakeTransport &StudyCircleFixture::transport() const
{
    return qxtest::fakeTransport();
}

// Returns null when the pack or its sprite is missing. The fixture keeps a QPointer to the latest
// screen, and its destructor destroys that one.
StudyCircle *StudyCircleFixture::open()
{
    engine::display::Sprite *skin =
        Global::FRIEND_SWF ? Global::FRIEND_SWF->createSprite(QStringLiteral("spr_studyCircle")) : nullptr;
    if (!skin)
        return nullptr;
    screen = new StudyCircle(skin);
    stage.gpu()->addChild(screen);
    return screen;
}

void StudyCircleFixture::pump()
{
    // Several rounds, because handling one answer can post further work that a single round might
    // miss.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void StudyCircleFixture::advance(double seconds)
{
    // In steps of a frame or so, so that answers that come in between are heard at their time.
    const double step = 0.05;
    // The last step is shortened to fit: 0.12 seconds run as 0.05, 0.05 and 0.02. The 1e-9 keeps a
    // rounding error in the sum from adding a tiny extra step.
    for (double done = 0; done < seconds - 1e-9; done += step) {
        pump();
        stage.advance(std::min(step, seconds - done));
    }
    pump();
}

QList<QJsonObject> StudyCircleFixture::sent(const QString &page, const QString &fun) const
{
    QList<QJsonObject> found;
    for (const FakeTransport::Sent &s : transport().sent()) {
        // The page is matched as a part of the address, so a host name works as well. Records come
        // in the order of sending.
        if (!s.request.address.contains(page))
            continue;
        const QJsonObject record = recordOf(s.request);
        if (fun.isEmpty() || record.value("Fun").toString() == fun)
            found.append(record);
    }
    return found;
}

QString StudyCircleFixture::contact(const QString &cardNo, const QString &name, const QString &dk,
                                    const QString &avatarid)
{
    // By default dk is the four-letter string "null", not a JSON null.
    return text({{"cardNo", cardNo}, {"name", name}, {"avatarid", avatarid}, {"dk", dk}});
}

QJsonObject StudyCircleFixture::message(const QString &from, const QString &to, const QString &msg,
                                        const QString &time)
{
    return {{"ICardNo", from}, {"YCardNo", to}, {"Msg", msg}, {"DateTime", time}};
}
