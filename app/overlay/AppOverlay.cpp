/*
 * Carries out the hub's notice and loading calls with two widgets on the stage's overlay root.
 * Both are made on demand with the keeper as parent, shown again on later calls and laid out anew
 * when the stage is resized while they are up.
 */
#include "overlay/AppOverlay.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "overlay/Loading.h"
#include "overlay/Notice.h"

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMediaClassLog, "qx.mediaclass")

AppOverlay::AppOverlay(engine::display::Stage *stage) : m_stage(stage)
{
    Global::setOverlayBackend(this);
    // The keeper serves as context object, so these connections end with the overlay whose members
    // the lambdas use.
    if (stage)
        QObject::connect(stage, &engine::display::Stage::tearingDown, &m_keeper,
                         [this] { m_stageGoing = true; });
    if (stage)
        QObject::connect(stage, &engine::display::Stage::resized, &m_keeper, [this] {
            if (m_notice && m_notice->isUp())
                m_notice->layout();
            if (m_loading && m_loading->isUp())
                m_loading->layout();
        });
}

AppOverlay::~AppOverlay()
{
    // A backend installed after this one stays in place.
    if (Global::overlayBackend() == this)
        Global::setOverlayBackend(nullptr);
    // While the stage goes, what stands on it goes with it; off the stage the keeper has it.
    if (!m_stageGoing) {
        delete m_notice.data();
        delete m_loading.data();
    }
}

void AppOverlay::showNotice(const QString &value, QObject *, bool, bool isHideClose)
{
    if (!m_stage)
        return;
    // The close listener is added only here, so showing the same box again does not report one
    // closing twice.
    if (!m_notice) {
        m_notice = new Notice(&m_keeper);
        m_notice->setFontName(Global::fontName);
        m_notice->addEventListener(Notice::CLOSE_NOTICE, &m_keeper,
                                   [](engine::display::Event &) { Global::noticeClosed(); });
        Global::notice = m_notice.data();
    }
    m_notice->setText(value);
    m_notice->isHideClose = isHideClose;
    m_notice->showOn(m_stage->overlayRoot());
}

bool AppOverlay::hideNotice(const QString &value)
{
    // The text identifies the notice: a caller cannot take down one that has since replaced its
    // own, and gets false instead.
    if (!m_notice || !m_notice->isUp() || m_notice->text() != value)
        return false;
    m_notice->dismiss();
    return true;
}

void AppOverlay::showLoading(const QString &type, bool isProg)
{
    // Any type other than SHOW_LOADING hides the overlay, which needs no stage.
    if (type != Mode::SHOW_LOADING) {
        if (m_loading)
            m_loading->hide();
        return;
    }
    if (!m_stage)
        return;
    if (!m_loading) {
        m_loading = new Loading(&m_keeper);
        Global::loading = m_loading.data();
    }
    m_loading->isProg = isProg;
    m_loading->showOn(m_stage->overlayRoot());
}

void AppOverlay::setLoadingValue(double value)
{
    // A value that comes before the first loading overlay is dropped.
    if (m_loading)
        m_loading->setValue(value);
}

void AppOverlay::mediaClassLog(const QString &line)
{
    qCDebug(lcMediaClassLog).noquote() << line;
}
