/*
 * Collects the system's name, the screen and window sizes and the asset scale at construction,
 * then lets start options replace them. The platform tests look only at the stored name, so
 * changing it switches the branches that depend on them. Calls that leave the app, opening an
 * address and quitting, go to a replaceable handler when one is set.
 */
#include "engine/device/Device.h"

#include "engine/base/StartOptions.h"
#include "engine/device/KeepAwake.h"
#include "engine/device/Lifecycle.h"
#include "engine/device/ProfilingOverlay.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>

namespace engine::device {

namespace {

// A plain substring match that ignores case, so the word may stand anywhere in the name.
bool containsWord(const QString &name, const char *word)
{
    return name.contains(QLatin1String(word), Qt::CaseInsensitive);
}

} // namespace

Device::Device(QObject *parent)
    : QObject(parent), m_osName(QSysInfo::prettyProductName()), m_lifecycle(new Lifecycle(this)),
      m_keepAwake(new KeepAwake(this))
{
    // Screens exist only under a QGuiApplication; with a bare QCoreApplication, or none yet, the
    // cast gives null and the fixed size below is used.
    QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                          ? QGuiApplication::primaryScreen()
                          : nullptr;
    if (screen) {
        // Qt reports logical units, and the ratio turns them into device pixels: 960x540 at a
        // ratio of 2 becomes 1920x1080.
        const qreal ratio = screen->devicePixelRatio();
        m_fullScreen = (QSizeF(screen->geometry().size()) * ratio).toSize();
        m_window = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
    } else {
        m_fullScreen = m_window = QSize(1920, 1080);
    }
    m_assetScale = assetScaleFor(m_fullScreen);
}

Device::~Device() = default;

QSize Device::parseSize(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{2,5})\\s*[xX*]\\s*(\\d{2,5})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    const QSize size = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    return size.isEmpty() ? QSize() : size; // "00x00" is no screen
}

// The order matters: the screen sets both sizes and the scale, and the later options refine that.
// With "--screen 1024x600 --window 800x500 --scale 2" the screen stays 1024x600, the window
// becomes 800x500, and the scale, first 1 because of the height, ends as 2. An option that does
// not parse changes nothing.
void Device::applyOptions(const engine::base::StartOptions &options)
{
    if (options.has(QStringLiteral("os")) && !options.value(QStringLiteral("os")).isEmpty())
        m_osName = options.value(QStringLiteral("os"));
    const QSize screen = parseSize(options.value(QStringLiteral("screen")));
    if (screen.isValid()) {
        m_fullScreen = m_window = screen;
        // Done here because changing the full-screen size does not by itself update the asset
        // scale.
        m_assetScale = assetScaleFor(screen);
    }
    const QSize window = parseSize(options.value(QStringLiteral("window")));
    if (window.isValid())
        m_window = window;
    const QString scale = options.value(QStringLiteral("scale"));
    if (scale == QLatin1String("1") || scale == QLatin1String("2"))
        m_assetScale = scale.toInt();
}

bool Device::isIOS() const
{
    return containsWord(m_osName, "ios") || containsWord(m_osName, "iphone");
}

bool Device::isAndroid() const
{
    return containsWord(m_osName, "android");
}

bool Device::isWindows() const
{
    return containsWord(m_osName, "windows");
}

// Only the height counts: 640 still gives 1, while 641 gives 2.
int Device::assetScaleFor(QSize fullScreen)
{
    // The x2 art is made for a 960-pixel-high design; small screens take the half-size copies.
    return fullScreen.height() > 640 ? 2 : 1;
}

bool Device::keepAwake(bool on)
{
    return m_keepAwake->setEnabled(on);
}

bool Device::isKeptAwake() const
{
    return m_keepAwake->isEnabled();
}

// Returns false for a refused address, otherwise the opener's own answer.
bool Device::openUrl(const QUrl &url)
{
    // Addresses come from server answers: only web pages go to the browser, never a file or an app.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // Comes after the scheme test, so a replaced opener sees only addresses that passed it.
    if (m_urlOpener)
        return m_urlOpener(url);
    return QDesktopServices::openUrl(url);
}

// A handler replaces the exit entirely: the event loop keeps running unless the handler ends it.
void Device::quit()
{
    if (m_quitHandler) {
        m_quitHandler();
        return;
    }
    // Queued, so that a quit asked for during start-up still ends the event loop once it runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Callers must expect nullptr, both for a null view and for any other system name, including one
// set through the options.
QWidget *Device::addProfilingOverlay(QWidget *view)
{
    if (!view || !isWindows())
        return nullptr;
    return new ProfilingOverlay(view);
}

} // namespace engine::device
