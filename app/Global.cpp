/*
 * Holds the state shared by the whole app and the hub through which its parts reach each other.
 * Events go through one EventBus with a single listener per name, called directly by
 * dispatchEvent(). Notices and the loading overlay go to a pluggable OverlayBackend, while the
 * blur and the GPU layer's input are handled here, with or without a backend. The subject lookups
 * read userinfo and give nothing while it is unset. reset() puts the shared state back to its
 * starting values, so a new static needs a line there too.
 */
#include "Global.h"

#include "MEvent/Mode.h"
#include "tool/JsonText.h"
#include "tool/VersionName.h"

#include "engine/anim/Juggler.h"
#include "engine/device/Storage.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieContext.h"
#include "engine/net/PictureFetch.h"
#include "engine/services/Services.h"

#include <QDebug>
#include <QLoggingCategory>

#include <limits>

Q_LOGGING_CATEGORY(lcBus, "qx.bus")

EventBus::~EventBus()
{
    // The connections made in addEventListener() capture this bus, so they must be cut before it
    // goes, or an owner destroyed later would call into a dead object.
    clear();
}

// The first registration of a name wins: a second is refused with false, even from the same owner,
// until the first is removed or its owner dies. AppLoading leans on this when it registers for
// Mode::INIT_SOCKET at each showing of the menu.
bool EventBus::addEventListener(const QString &eventName, QObject *owner, Handle handle)
{
    if (!owner || !handle)
        return false;
    if (m_listeners.contains(eventName)) {
        qCDebug(lcBus).noquote() << QStringLiteral("已经拥有该侦听:") + eventName;
        return false;
    }
    Entry entry;
    entry.owner = owner;
    entry.handle = std::make_shared<Handle>(std::move(handle));
    // The captured owner is only compared, not dereferenced, as it is already being destroyed at
    // that point. The comparison keeps an entry that another owner has since registered under the
    // same name.
    entry.ownerGone = QObject::connect(owner, &QObject::destroyed, [this, eventName, owner] {
        const auto it = m_listeners.find(eventName);
        if (it != m_listeners.end() && it->owner == owner)
            m_listeners.erase(it);
    });
    m_listeners.insert(eventName, entry);
    return true;
}

// Only the owner that registered can remove its entry; a call from another object, or for an
// unknown name, does nothing.
void EventBus::removeEventListener(const QString &eventName, QObject *owner)
{
    const auto it = m_listeners.find(eventName);
    if (it == m_listeners.end() || it->owner != owner)
        return;
    // Without this, every round of adding and removing would leave one more connection on a
    // long-lived owner.
    QObject::disconnect(it->ownerGone);
    m_listeners.erase(it);
}

// Runs the handler before returning. An event without a listener is dropped, not queued for one
// that registers later.
void EventBus::dispatchEvent(const QString &eventName, const QVariant &obj)
{
    const auto it = m_listeners.constFind(eventName);
    if (it == m_listeners.constEnd())
        return;
    // Keep the handler alive: it may remove itself or register others while it runs.
    const std::shared_ptr<Handle> handle = it->handle;
    (*handle)(ObjEvent(eventName, obj));
}

bool EventBus::hasEventListener(const QString &eventName) const
{
    return m_listeners.contains(eventName);
}

void EventBus::clear()
{
    for (const Entry &e : std::as_const(m_listeners))
        QObject::disconnect(e.ownerGone);
    m_listeners.clear();
}

namespace {

// Must stay above Global::updateUrl, which copies it: statics of one file are initialised in the
// order they are defined. reset() uses it as well.
const QString kUpdateUrl = QStringLiteral("http://127.0.0.1:18080/download/qxapp.apk");
OverlayBackend *g_overlay = nullptr;

// The blur of the last showNotice, lifted when the box closes.
struct NoticeBlur
{
    bool up = false;
    bool isGpuLayer = true;
    // Becomes null if the object dies while the box is up; lifting the blur then does nothing.
    QPointer<QObject> target;
};
NoticeBlur g_noticeBlur;

engine::display::Sprite *gpuLayerRoot()
{
    return Global::stage ? Global::stage->gpuRoot() : nullptr;
}

// Blurs or clears either the root of the GPU layer or the one recorded target. With isGpuLayer set
// the target is ignored; otherwise a target that is not a DisplayObject is passed over.
void applyNoticeBlur(const NoticeBlur &blur, bool isOpen)
{
    if (blur.isGpuLayer)
        Global::set_blurFilter(gpuLayerRoot(), isOpen);
    else if (auto *target = qobject_cast<engine::display::DisplayObject *>(blur.target.data()))
        Global::set_blurFilter1(target, isOpen);
}

} // namespace

// These pointers only watch the builders: each turns null when its builder is deleted, so test it
// before use, above all across a mode switch.
QPointer<engine::assets::AssetBuilder> Global::UI_SWF, Global::LOGIN_SWF, Global::MENU_SWF, Global::SET_SWF,
    Global::FRIEND_SWF, Global::COACH_SWF, Global::PRACTICE_SWF, Global::STUDYANALYSIS_SWF, Global::FARM_SWF;
QPointer<QObject> Global::notice;
QPointer<QObject> Global::loading;
QPointer<engine::display::Stage> Global::stage;
// NaN stands for "not set yet". It compares unequal even to itself, so test it with std::isnan and
// not with ==.
double Global::UI_SCALE = std::numeric_limits<double>::quiet_NaN();
double Global::TS_GAP = 1;
QString Global::fontName = QStringLiteral("黑体");
QString Global::andVersionNum = QStringLiteral("0.0.4.8");
QString Global::iosVersionNum = QStringLiteral("0.0.4.8");
QString Global::andAppID = QStringLiteral("38");
QString Global::iosAppID = QStringLiteral("38");
QString Global::updateUrl = kUpdateUrl;
bool Global::isIOS = false;
bool Global::isActivte = true;
QString Global::currModel;
QString Global::cardNo;
std::optional<QJsonObject> Global::userinfo;
std::optional<QJsonObject> Global::config;
bool Global::is_init = false;
QString Global::pk_parent;
engine::display::TexturePtr Global::renderTexture;
bool Global::isGuidance = false;
QJsonArray Global::msgArr;
QJsonArray Global::onlineArr;

// Built at the first call, so it can be used whatever the order in which other files' statics are
// initialised.
EventBus &Global::gevent()
{
    static EventBus bus;
    return bus;
}

engine::movie::MovieContext Global::movieContext()
{
    return {engine::anim::Juggler::main(), engine::services::Services::storage().installDir(),
            &engine::services::Services::sound()};
}

engine::media::PictureLoader::Fetch Global::pictureFetch()
{
    return engine::net::pictureFetch(engine::services::Services::transport());
}

// The backend is not owned, and the calls to it only test for null. Whoever sets it must pass
// nullptr here before destroying it.
void Global::setOverlayBackend(OverlayBackend *backend)
{
    g_overlay = backend;
}

OverlayBackend *Global::overlayBackend()
{
    return g_overlay;
}

NoticeHandlers &Global::noticeHandlers()
{
    static NoticeHandlers handlers;
    return handlers;
}

// Empty text changes nothing, so a box that is already up keeps its blur.
void Global::showNotice(const QString &value, QObject *blurTarget, bool isGpuLayer, bool isHideClose)
{
    if (value.isEmpty())
        return;
    // A box still up keeps one blur: the earlier one goes, or nothing would ever lift it.
    if (g_noticeBlur.up)
        applyNoticeBlur(g_noticeBlur, false);
    g_noticeBlur = {true, isGpuLayer, blurTarget};
    applyNoticeBlur(g_noticeBlur, true);
    if (g_overlay)
        g_overlay->showNotice(value, blurTarget, isGpuLayer, isHideClose);
}

// The handlers are dropped only when the backend answers that it hid a notice for this text. The
// blur is not touched here; noticeClosed() lifts it.
void Global::hideNotice(const QString &value)
{
    if (g_overlay && !value.isEmpty() && g_overlay->hideNotice(value))
        noticeHandlers().clear();
}

void Global::noticeClosed()
{
    if (!g_noticeBlur.up)
        return;
    // Cleared first, so a repeated close returns above and cannot lift a blur twice.
    g_noticeBlur.up = false;
    applyNoticeBlur(g_noticeBlur, false);
}

void Global::showLoading(const QString &type, bool isProg)
{
    // Any type other than Mode::SHOW_LOADING counts as closing. AppLoading shows the overlay in
    // changeMode() and closes it in build(), so the GPU layer takes no input while packs load.
    const bool show = type == Mode::SHOW_LOADING;
    if (g_overlay)
        g_overlay->showLoading(type, isProg);
    if (stage)
        stage->setInputEnabled(engine::display::Stage::Layer::Gpu, !show);
}

void Global::setLoadingValue(double value)
{
    if (g_overlay)
        g_overlay->setLoadingValue(value);
}

void Global::mediaClassLog(const QString &line)
{
    if (g_overlay)
        g_overlay->mediaClassLog(line);
}

namespace {

enum class Subject
{
    None,
    Chinese,
    Math,
    English
};

// Takes the Chinese name or the lower-case English one, matched exactly: "math" gives Math, "Math"
// gives None.
Subject subjectOf(const QString &s)
{
    if (s == QStringLiteral("语文") || s == QStringLiteral("chinese"))
        return Subject::Chinese;
    if (s == QStringLiteral("数学") || s == QStringLiteral("math"))
        return Subject::Math;
    if (s == QStringLiteral("英语") || s == QStringLiteral("english"))
        return Subject::English;
    return Subject::None;
}

} // namespace

// Translates in both directions: "math" gives "数学" and "数学" gives "math". Any other text gives
// nullopt, not an empty string.
std::optional<QString> Global::getSubjectName(const QString &subject)
{
    static const QHash<QString, QString> other = {
        {QStringLiteral("语文"), QStringLiteral("chinese")},
        {QStringLiteral("chinese"), QStringLiteral("语文")},
        {QStringLiteral("数学"), QStringLiteral("math")},
        {QStringLiteral("math"), QStringLiteral("数学")},
        {QStringLiteral("英语"), QStringLiteral("english")},
        {QStringLiteral("english"), QStringLiteral("英语")},
    };
    const auto it = other.constFind(subject);
    if (it == other.constEnd())
        return std::nullopt;
    return *it;
}

// Nullopt means either that userinfo is unset or that the subject is unknown. The JSON keys differ
// from the subject names: "math" reads "Mathematics".
std::optional<QString> Global::getVersionID(const QString &subject)
{
    if (!userinfo)
        return std::nullopt;
    switch (subjectOf(subject)) {
    case Subject::Chinese:
        return JsonText::of(userinfo->value(QStringLiteral("Chinese")));
    case Subject::Math:
        return JsonText::of(userinfo->value(QStringLiteral("Mathematics")));
    case Subject::English:
        return JsonText::of(userinfo->value(QStringLiteral("English")));
    case Subject::None:
        break;
    }
    return std::nullopt;
}

std::optional<QString> Global::getVersionName(const QString &subject)
{
    if (!userinfo)
        return std::nullopt;
    switch (subjectOf(subject)) {
    case Subject::Chinese:
        // A missing key reads as an empty string, which is still passed on for conversion.
        return VersionName::changeChOldName(userinfo->value(QStringLiteral("ChineseName")).toString());
    case Subject::Math:
        return VersionName::changeMhOldName(userinfo->value(QStringLiteral("MathematicsName")).toString());
    case Subject::English:
        return VersionName::changeEnOldName(userinfo->value(QStringLiteral("EnglishName")).toString());
    case Subject::None:
        break;
    }
    return std::nullopt;
}

void Global::reset()
{
    gevent().clear();
    // Only empties the pointers; the builders themselves are not deleted.
    for (auto *builder : {&UI_SWF, &LOGIN_SWF, &MENU_SWF, &SET_SWF, &FRIEND_SWF, &COACH_SWF, &PRACTICE_SWF,
                          &STUDYANALYSIS_SWF, &FARM_SWF})
        builder->clear();
    notice.clear();
    loading.clear();
    stage.clear();
    renderTexture.reset();
    // The starting values from here on repeat those of the definitions above, so change both
    // together.
    UI_SCALE = std::numeric_limits<double>::quiet_NaN();
    TS_GAP = 1;
    fontName = QStringLiteral("黑体");
    andVersionNum = iosVersionNum = QStringLiteral("0.0.4.8");
    andAppID = iosAppID = QStringLiteral("38");
    updateUrl = kUpdateUrl;
    isIOS = false;
    isActivte = true;
    currModel.clear();
    cardNo.clear();
    userinfo.reset();
    config.reset();
    is_init = false;
    pk_parent.clear();
    isGuidance = false;
    msgArr = {};
    onlineArr = {};
    noticeHandlers().clear();
    // The record is dropped without lifting the blur through it, and a later noticeClosed() finds
    // nothing to do.
    g_noticeBlur = {};
    g_overlay = nullptr;
    resetFilters();
}
