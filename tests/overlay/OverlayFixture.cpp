/*
 * Puts the app's shared state on a test stage with fake services in a fixed order and resets it on
 * destruction, so that one test's hub, library and sounds do not reach the next.
 */
#include "OverlayFixture.h"

#include "Global.h"
#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"
#include "tool/MusicBox.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QEvent>

OverlayFixture::OverlayFixture() : services{}, stage(QSize(1024, 768))
{
    qxtest::installFakes(dir.path());
    qxtest::fakeSound().setManualLoading(true);
    Global::reset();
    Global::stage = stage.stage();
    MusicBox::getInstance()->initMusicBox();
    qxtest::fakeSound().finishLoading();
}

OverlayFixture::~OverlayFixture()
{
    Global::reset();
    OverlayLibrary::reset();
    MusicBox::reset();
    // Carries out pending deleteLater() calls while stage, services and folder still exist, as
    // members are destroyed after this body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OverlayFixture::advance(double seconds)
{
    stage.advance(seconds);
    QCoreApplication::processEvents();
}

void OverlayFixture::click(const engine::display::DisplayObject *object)
{
    stage.tap(object);
    advance(Button::TRIGGER_DELAY);
}
