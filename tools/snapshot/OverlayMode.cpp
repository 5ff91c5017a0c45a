// --overlay NAME OUT.png: the app's notice box or loading overlay as the hub shows them, over the
// splash picture standing in for a screen of the GPU layer (blurred by a notice, as it would be).
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "overlay/AppOverlay.h"
#include "overlay/OverlayLibrary.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Storage.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/services/Services.h"

#include <QCommandLineParser>
#include <QImage>

namespace {

const QStringList kNames = {"notice", "notice-long", "loading", "loading-progress"};

const QString kShortText = QStringLiteral("网络连接失败，请检查网络后再试。");
const QString kLongText =
    QStringLiteral("新版本已经准备好啦！版本号：0.0.4.9\n更新内容：1. 农场里多了向日葵和南瓜两种新种子；2. "
                   "学习圈可以发送语音消息；"
                   "3. 自由练习的章节树更好找了；4. 修正了错题本在小屏幕上显示不全的问题；5. "
                   "登录更快，背景音乐可以单独调节音量。"
                   "请点击“确定”前往下载页面，安装完成后重新打开砚川书舍即可。");

// The splash as the GPU layer's content, the way a screen would stand under the overlay.
void putBackdrop(engine::display::Stage &stage)
{
    const QImage image(
        engine::services::Services::storage().installPath(QStringLiteral("boot/BackgroundHD.png")));
    if (image.isNull())
        return;
    auto *picture = new engine::display::Image(engine::display::Texture::fromImage(image, 1.5));
    picture->setOwnsTexture(true);
    const QSizeF gpu = stage.gpuSize();
    picture->setScale(gpu.height() / picture->texture()->height());
    picture->setX((gpu.width() - picture->width()) / 2);
    stage.gpuRoot()->addChild(picture);
}

int runOverlay(const QCommandLineParser &parser, const QString &out)
{
    const QString name = parser.value(QStringLiteral("overlay"));
    if (!kNames.contains(name))
        cli::fail(QStringLiteral("--overlay needs one of %1, not '%2'")
                      .arg(kNames.join(QStringLiteral(", ")), name));
    const double scale = cli::number(parser, QStringLiteral("scale"), 0.1, 4, 1);

    engine::anim::Clock clock(engine::anim::Clock::Mode::Manual);
    engine::anim::Juggler juggler(&clock);
    engine::anim::Juggler::setMain(&juggler);
    int status = 1;
    {
        engine::display::Stage stage(QSize(1280, 800));
        putBackdrop(stage);
        Global::stage = &stage;
        AppOverlay overlay(&stage);
        if (name.startsWith(QStringLiteral("notice"))) {
            if (name == QStringLiteral("notice")) {
                // A repeat handler: the box shows its close button too.
                Global::noticeHandlers().sureNoticeHandler = [](const QVariantList &) {};
                Global::showNotice(kShortText);
            } else {
                Global::showNotice(kLongText, nullptr, true, true);
            }
            clock.advance(1.5); // the drop-in has settled
        } else {
            Global::showLoading(Mode::SHOW_LOADING, name == QStringLiteral("loading-progress"));
            Global::setLoadingValue(0.6);
            clock.advance(0.5); // the sand is running
        }
        if (!overlay.notice() && !overlay.loading()) {
            std::fprintf(stderr, "qxsnapshot: the overlay library could not be read\n");
        } else {
            status = qxsnapshot::savePng(stage.renderImage(scale), out) ? 0 : 1;
        }
        Global::reset();
    }
    OverlayLibrary::reset();
    engine::anim::Juggler::setMain(nullptr);
    return status;
}

} // namespace

QX_SNAPSHOT_MODE("overlay", "NAME",
                 "The notice box or the loading overlay on a 1280 x 800 screen: notice (a short text, sure "
                 "and close buttons), notice-long (a text to drag, sure only), loading (the dimming form), "
                 "loading-progress (the bar at 60 %).",
                 runOverlay, "scale");
