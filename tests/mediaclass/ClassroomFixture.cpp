/*
 * Sets up and clears the process-wide state that a classroom test runs in, and gives tests ways to
 * move the event loop and the stage's manual clock together. Because Global, Comm, FileHandler,
 * the services and the class registry are shared by the whole process, only one fixture should
 * exist at a time. movieBytes turns a short description into a movie file, and loaderWith feeds
 * such bytes to a loader owned by the fixture.
 */
#include "ClassroomFixture.h"

#include "Global.h"
#include "comm/Comm.h"
#include "overlay/MediaClass.h"
#include "tool/FileHandler.h"

#include "support/Fakes.h"

#include "engine/anim/Clock.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLoader.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

// One log for both fake modules, returned by reference so they can append to it. It outlives each
// fixture, which is why the constructor clears it.
QStringList &FakeModule::calls()
{
    static QStringList log;
    return log;
}

ClassroomFixture::ClassroomFixture(QSize screen)
{
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    qxtest::installFakes(dir.path());
    stage = std::make_unique<qxtest::StageFixture>(screen);
    // Global receives the address of a member, so the destructor resets Global in its body, while
    // the members still exist.
    Global::setOverlayBackend(&overlay);
    Global::stage = stage->stage();
    FakeModule::calls().clear();
    engine::movie::registerMovieClass<FakeModule>(QStringLiteral("FakeModule"));
    engine::movie::registerMovieClass<FakeModuleWithoutDisMe>(QStringLiteral("FakeModuleWithoutDisMe"));
}

ClassroomFixture::~ClassroomFixture()
{
    // The registry outlasts the fixture, so the names are taken out again before the next fixture
    // registers them.
    engine::movie::ClassRegistry::instance().remove(QStringLiteral("FakeModule"));
    engine::movie::ClassRegistry::instance().remove(QStringLiteral("FakeModuleWithoutDisMe"));
    // The loader was built on Global's movie context, so it goes before Global and the services
    // are taken down.
    ownLoader.reset();
    Comm::reset();
    stage.reset();
    FileHandler::reset();
    Global::reset();
    engine::services::Services::tearDown();
}

MediaClass *ClassroomFixture::makePlayer()
{
    auto *player = new MediaClass;
    stage->overlay()->addChild(player);
    return player;
}

engine::movie::MovieLoader *ClassroomFixture::loaderWith(const QByteArray &bytes, const QString &appPath)
{
    // Later calls reuse the same loader, so a pointer returned earlier refers to whatever was
    // loaded last. The fixture keeps ownership.
    if (!ownLoader)
        ownLoader = std::make_unique<engine::movie::MovieLoader>(Global::movieContext());
    if (appPath.isEmpty())
        ownLoader->loadBytes(bytes);
    else
        ownLoader->loadAppBytes(appPath, bytes);
    return ownLoader.get();
}

bool ClassroomFixture::waitFor(const std::function<bool()> &done, double clockStep, int ms)
{
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left. With a clockStep of 0 the stage clock stands still, and a condition that depends
    // on a tween would run into the timeout.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (clockStep > 0)
            stage->advance(clockStep);
    }
    return true;
}

QJsonObject ClassroomFixture::demoPupil()
{
    return {{"Grade", "6a000000-0000-4000-8000-000000000003"},       {"GradeName", "三年级"},
            {"Chinese", "c0000000-0000-4000-8000-000000000001"},     {"ChineseName", "人教版"},
            {"Mathematics", "d0000000-0000-4000-8000-000000000002"}, {"MathematicsName", "人教新改版"},
            {"English", "e0000000-0000-4000-8000-000000000038"},     {"EnglishName", "PEP"}};
}

QByteArray movieBytes(const MovieSpec &spec)
{
    using namespace engine::movie;
    MovieDocument doc;
    doc.stageWidth = spec.width;
    doc.stageHeight = spec.height;
    doc.frameRate = spec.fps;
    doc.scriptable = spec.scriptable;
    doc.rootClass = spec.rootClass;
    TimelineSymbol root;
    root.frameCount = spec.rootFrames;
    QList<Placement> placements;
    quint32 id = 0;
    for (const auto &[name, frames] : spec.children) {
        TimelineSymbol child;
        child.frameCount = frames;
        child.keys.append(KeyFrame{1, frames, {}});
        doc.symbols.append(Symbol{name + QStringLiteral("Clip"), {}, {}, child});
        Instance in;
        in.id = ++id;
        // An instance names its symbol by index in the document, and a placement names its
        // instance by id, counted from 1. Two children take symbols 0 and 1 and ids 1 and 2; the
        // root then becomes symbol 2.
        in.symbol = int(doc.symbols.size()) - 1;
        in.name = name;
        root.instances.append(in);
        Placement p;
        p.instance = in.id;
        placements.append(p);
    }
    // Added after the loop because the key frame takes the finished list of placements; this one
    // key shows all children from frame 1 to the last.
    root.keys.append(KeyFrame{1, spec.rootFrames, placements});
    doc.symbols.append(Symbol{QStringLiteral("root"), {}, {}, root});
    doc.root = int(doc.symbols.size()) - 1;
    return writeMovie(doc);
}

void ClassroomFixture::run(double seconds)
{
    // Only whole steps are taken, so run(0.12) moves the clock by 0.15.
    for (double t = 0; t < seconds; t += 0.05) {
        QCoreApplication::processEvents();
        stage->advance(0.05);
    }
    QCoreApplication::processEvents();
}
