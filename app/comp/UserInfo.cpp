/*
 * Binds the parts of a menu panel once and then fills them from each record the server delivers.
 * getUserinfo() sends the request and onRecord() sorts the answer: an account without a profile
 * leads to openSetting, any other refusal to a notice, and a delivered record is compared with the
 * one before, stored in Global::userinfo and shown. That stored record is shared with the rest of
 * the program, so the comparison has to come before the store. Once destroy() has run, requests,
 * late answers and touches have no effect here.
 */
#include "comp/UserInfo.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/ServerDictonary.h"
#include "comp/SkinParts.h"
#include "comp/UserRecord.h"
#include "tool/MusicBox.h"
#include "tool/VersionName.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonArray>

using engine::display::Sprite;

namespace {

const QString kSel = QStringLiteral("sel");

// An edition name of the record in its display form (a name without a row stays as it is).
void toDisplayName(QJsonObject &record, const char *key, QJsonArray &(*replace)(QJsonArray &))
{
    const QJsonValue name = record.value(QLatin1String(key));
    // A missing or non-text name leaves the record as it is, so no new key is added to it.
    if (!name.isString())
        return;
    // The replace functions work on a list of objects, so the single name is wrapped in a list of
    // one entry and read back from there.
    QJsonArray one{QJsonObject{{QStringLiteral("name"), name}}};
    replace(one);
    record.insert(QLatin1String(key), one.at(0).toObject().value(QStringLiteral("name")));
}

} // namespace

UserInfo::UserInfo(Sprite *assets, QObject *parent) : QObject(parent), m_assets(assets)
{
    using namespace SkinParts;
    m_head = SkinParts::sprite(assets, QStringLiteral("head"));
    m_photoMc = clip(m_head, QStringLiteral("photoMc"));
    m_nameTxt = text(m_head, QStringLiteral("nameTxt"));
    m_exp = SkinParts::sprite(assets, QStringLiteral("exp"));
    m_expBar = SkinParts::sprite(m_exp, QStringLiteral("expBar"));
    m_levelTxt = text(m_exp, QStringLiteral("levelTxt"));
    m_expTxt = text(m_exp, QStringLiteral("expTxt"));
    m_goldTxt = text(assets, QStringLiteral("gold.goldTxt"));
    m_studyBtn = button(assets, QStringLiteral("studyBtn"));
    // The mark lies inside the button's contents, so the button has to be found first.
    m_tip = object(m_studyBtn->contents(), QStringLiteral("tip"));
    m_petBtn = button(assets, QStringLiteral("petBtn"));
    m_signBtn = button(assets, QStringLiteral("signBtn"));
    // The fill is the bar's first child. An empty sprite takes its place when the bar has none, so
    // showExperience() can move it without a check.
    m_fill = m_expBar->numChildren() > 0 ? m_expBar->getChildAt(0) : nullptr;
    if (!m_fill) {
        m_fill = new Sprite;
        m_expBar->addChild(m_fill);
    }

    // The bar slides in from the left under a mask the size of the experience box.
    const QRectF box = m_exp->bounds(m_exp);
    // At least 1 by 1, so that an empty experience box still gives a mask with an area.
    m_mask = new engine::display::Quad(std::max(1.0, box.width()), std::max(1.0, box.height()), Qt::white);
    m_mask->setName(QStringLiteral("expMask"));
    m_mask->setPosition(box.x(), box.y());
    // The mask is a child of the box and not of the fill, so it stays in place while the fill
    // moves beneath it.
    m_exp->addChild(m_mask);
    m_expBar->setMask(m_mask);

    // The clip's frames are the avatars: it must not run, since onRecord() picks the frame to
    // show.
    m_photoMc->pause();
    m_photoMc->setCurrentFrame(0);
    for (engine::display::Button *b : {m_petBtn, m_signBtn}) {
        b->setEnabled(false);
        b->setVisible(false);
    }
    m_tip->setVisible(false);
    for (engine::display::TextField *t : {m_nameTxt, m_levelTxt, m_expTxt, m_goldTxt})
        t->setFontName(Global::fontName);
    // Until a record arrives the panel shows an empty bar at the first level.
    showExperience(0, 0);

    SkinParts::onTouchEnd(m_head, this, [this] {
        if (!m_destroyed)
            emit openSetting();
    });
    SkinParts::onTriggered(m_studyBtn, this, [this] {
        if (m_destroyed)
            return;
        // The menu music is stopped before the signal, so it is already off when the listeners of
        // studyCircle run.
        MusicBox::getInstance()->stopBgMusic();
        emit studyCircle();
    });
    Global::addEventListener(Mode::SHOW_MSGTIP, this, [this](const ObjEvent &) {
        if (m_tip)
            m_tip->setVisible(true);
    });
    // Messages that came in before this panel existed sent their event before it listened, so the
    // waiting list is looked at as well.
    if (!Global::msgArr.isEmpty())
        m_tip->setVisible(true);
}

UserInfo::~UserInfo()
{
    destroy();
}

void UserInfo::getUserinfo()
{
    if (m_destroyed)
        return;
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_assets.data();
    // The answer can arrive after the panel is deleted. The guarded pointer covers that case;
    // m_destroyed, checked in onRecord(), covers a panel that is destroyed but not yet deleted.
    QPointer<UserInfo> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (self)
            self->onRecord(answer);
    };
    Comm::server_comm(
        COMM_URL::USERINFO_ACCESS, cb,
        {QJsonObject{{QStringLiteral("Fun"), kSel}, {QStringLiteral("CardNo"), Global::cardNo}}});
}

void UserInfo::onRecord(const QVariant &answer)
{
    if (m_destroyed || !answer.canConvert<QJsonObject>())
        return;
    QJsonObject record = answer.toJsonObject();
    const QJsonValue sid = record.value(QStringLiteral("SID"));
    // An answer without a code is dropped silently: no notice, and the shown values stay.
    if (sid.isUndefined() || sid.isNull())
        return;
    const QString message = ServerDictonary::dictonary(QVariant(sid));
    if (message == ServerDictonary::USERINFO_INIT) {
        // Stored before the signal, so that a listener of openSetting already finds it.
        Global::pk_parent = UserRecord::text(record.value(QStringLiteral("pk_parent")));
        emit openSetting();
        return;
    }
    // Only a delivered record is the pupil's: any other code is its message, and nothing is kept.
    if (message != ServerDictonary::GET_USERINFO_SUCC) {
        Global::showNotice(message);
        return;
    }

    // Without an earlier record there is nothing to compare with, so the first load congratulates
    // on nothing. After the store below, both sides would be the same record and each gain 0.
    if (Global::userinfo)
        Global::showNotice(gainMessage(*Global::userinfo, record));
    // The names are replaced before the record is stored, so readers of Global::userinfo get the
    // display form.
    toDisplayName(record, "ChineseName", &VersionName::replaceChName);
    toDisplayName(record, "MathematicsName", &VersionName::replaceMhName);
    toDisplayName(record, "EnglishName", &VersionName::replaceEnName);
    Global::userinfo = record;

    m_nameTxt->setText(UserRecord::text(record.value(QStringLiteral("Nickname"))));
    m_levelTxt->setFontSize(26);
    m_levelTxt->setText(UserRecord::text(record.value(QStringLiteral("levels"))));
    m_goldTxt->setFontSize(24);
    m_goldTxt->setText(UserRecord::text(record.value(QStringLiteral("golds"))));
    showExperience(UserRecord::whole(record.value(QStringLiteral("levels"))),
                   UserRecord::whole(record.value(QStringLiteral("experience"))));
    m_photoMc->setCurrentFrame(UserRecord::avatarFrame(record.value(QStringLiteral("ImgId"))));

    // Sent last, when the stored record and the panel are both up to date, so listeners can read
    // either.
    Global::dispatchEvent(Mode::INIT_SOCKET);
    emit getUserinfoCom();
}

QString UserInfo::gainMessage(const QJsonObject &previous, const QJsonObject &next)
{
    // The difference in one field; a missing or unreadable value counts as 0 on its side.
    auto gain = [&](const char *key) {
        return UserRecord::whole(next.value(QLatin1String(key))) -
               UserRecord::whole(previous.value(QLatin1String(key)));
    };
    const qint64 level = gain("levels");
    const qint64 gold = gain("golds");
    const qint64 experience = gain("experience");
    // A risen level takes the whole message and leaves experience out. From level 3 to 4 with 50
    // more gold, it names level 4 and 50 coins.
    if (level > 0) {
        if (gold <= 0)
            return {};
        return QStringLiteral("恭喜你！等级已升级到") +
               UserRecord::text(next.value(QStringLiteral("levels"))) + QStringLiteral("级。\n获得") +
               QString::number(gold) + QStringLiteral("个金币。");
    }
    if (level < 0)
        return {};
    QString message;
    if (gold > 0)
        message = QStringLiteral("恭喜你获得") + QString::number(gold) + QStringLiteral("个金币。");
    if (experience > 0)
        message += QStringLiteral("\n获得") + QString::number(experience) + QStringLiteral("点经验。");
    return message;
}

double UserInfo::fillX(double width, qint64 level, qint64 experience)
{
    // The share of the threshold that is reached, shifted left by one width. With width 200, level
    // 1 and experience 50 the threshold is 200, so x is 200 * 50 / 200 - 200 = -150 and a quarter
    // of the bar shows.
    return width * double(experience) / double(UserRecord::threshold(level)) - width;
}

void UserInfo::showExperience(qint64 level, qint64 experience)
{
    const double width = m_expBar->bounds(m_expBar).width();
    m_fill->setX(fillX(width, level, experience));
    m_expTxt->setFontSize(22);
    m_expTxt->setText(QString::number(experience) + QLatin1Char('/') +
                      QString::number(UserRecord::threshold(level)));
}

void UserInfo::destroy()
{
    if (m_destroyed)
        return;
    // Set first, so that the destructor's call after an explicit destroy() returns at once.
    m_destroyed = true;
    Global::removeEventListener(Mode::SHOW_MSGTIP, this);
    // Its touch and button listeners belong to this object and go with it; the parts go with the
    // menu's skin.
    m_assets.clear();
}
