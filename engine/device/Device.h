#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace engine::base {
class StartOptions;
}

namespace engine::device {

class Lifecycle;
class KeepAwake;

// Facts of the device and the calls to the system around the app's window.
// Every fact can be overridden (start options --os NAME, --screen WxH, --window WxH, --scale 1|2, or
// a test), so that the iOS, Android and Windows branches run on the build machine.
class Device : public QObject
{
    Q_OBJECT
public:
    explicit Device(QObject *parent = nullptr);
    ~Device() override;

    // Reads --os, --screen, --window and --scale.
    void applyOptions(const engine::base::StartOptions &options);
    // A size as those options give it ("1024x768", 2 to 5 digits each, neither 0); an invalid
    // size for anything else.
    static QSize parseSize(const QString &text);

    // The operating system's name as the runtime reports it ("Windows 10 Version 22H2", "iOS 17.1").
    QString osName() const { return m_osName; }
    void setOsName(const QString &name) { m_osName = name; }
    bool isIOS() const;
    bool isAndroid() const;
    bool isWindows() const;

    // The device's full-screen size and the app window's size, in device pixels.
    QSize fullScreenSize() const { return m_fullScreen; }
    void setFullScreenSize(QSize size) { m_fullScreen = size; }
    QSize windowSize() const { return m_window; }
    void setWindowSize(QSize size) { m_window = size; }

    // 1 or 2: which asset folder (res/x1, res/x2) the GPU layer takes.
    int assetScale() const { return m_assetScale; }
    void setAssetScale(int scale) { m_assetScale = scale == 1 ? 1 : 2; }
    static int assetScaleFor(QSize fullScreen);

    // Foreground and background events.
    Lifecycle *lifecycle() const { return m_lifecycle; }

    // Asks the system not to blank the screen or sleep while the app runs; false when it cannot.
    bool keepAwake(bool on);
    bool isKeptAwake() const;

    // Opens an address in the system browser. Tests replace the opener to record the call.
    bool openUrl(const QUrl &url);
    void setUrlOpener(std::function<bool(const QUrl &)> opener) { m_urlOpener = std::move(opener); }

    // Ends the app. Tests replace the handler to record the call.
    void quit();
    void setQuitHandler(std::function<void()> handler) { m_quitHandler = std::move(handler); }

    // Puts the run-time profiling overlay (frames per second, memory) over `view`, only when the OS
    // is Windows. Returns the overlay (owned by the view) or nullptr.
    QWidget *addProfilingOverlay(QWidget *view);

private:
    QString m_osName;
    QSize m_fullScreen;
    QSize m_window;
    int m_assetScale = 2;
    Lifecycle *m_lifecycle;
    KeepAwake *m_keepAwake;
    std::function<bool(const QUrl &)> m_urlOpener;
    std::function<void()> m_quitHandler;
};

} // namespace engine::device
