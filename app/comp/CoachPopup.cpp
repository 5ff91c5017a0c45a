/*
 * Runs the popup that lists a subject's weak chapters and reports the one tapped. A tab, or the
 * end of the drop-in, calls request, which marks the tab, empties the list and either sends the
 * request or remembers the subject in m_waiting until recordArrived. The answer reaches showList,
 * which builds one row per entry, and onListTouch turns a tap on a row into chapterChosen.
 * m_subject ties these steps together: it selects the tab, filters late answers and goes out with
 * the chosen chapter. After close, requests and answers have no effect.
 */
#include "comp/CoachPopup.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/FormText.h"
#include "comp/SkinParts.h"
#include "comp/UserRecord.h"
#include "tool/AdaptiveImg.h"
#include "tool/TextFit.h"

#include "engine/anim/Tween.h"
#include "engine/display/Button.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonObject>

#include <cmath>

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::Sprite;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

// The chosen subject's tab shows its orange face with a white label, the others their cream one.
const QColor kTabOn(0xff, 0xff, 0xff);
const QColor kTabOff(0xc6, 0x5a, 0x12);
constexpr double kRowText = 30;
constexpr double kRateText = 24;

const std::pair<const char *, const char *> kSubjects[] = {
    {"chineseBtn", "chinese"}, {"mathBtn", "math"}, {"englishBtn", "english"}};

// Accepts the share as a JSON number or as text, so 0.25 and " 0.25 " both give 0.25. Text that is
// no number counts as 0, which rightRate turns into 100.
double percentageOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

} // namespace

CoachPopup::CoachPopup(Sprite *skin, Sprite *menu, double scale, QObject *parent)
    : QObject(parent), m_skin(skin ? skin : new Sprite)
{
    m_skin->setName(QStringLiteral("spr_intelligence"));
    menu->addChild(m_skin);
    m_list = new engine::display::ScrollContainer(LIST_W, LIST_H);
    m_list->setName(QStringLiteral("list"));
    m_list->setHorizontalScrollPolicy(engine::display::ScrollPolicy::Off);
    m_list->setPosition(LIST_X, LIST_Y);
    m_skin->addChild(m_list);
    m_waitTxt = SkinParts::text(m_skin, QStringLiteral("waitTxt"));
    m_waitTxt->setFontName(Global::fontName);
    m_waitTxt->setText(WAITING);
    m_waitTxt->setVisible(false);

    AdaptiveImg::FULL_IMG(m_skin, true, false);
    m_skin->setY(m_skin->y() + BELOW_CENTRE);
    m_skin->setScale(scale);
    // The first list is asked for when the drop-in completes, not while the popup is still moving.
    Tweener::from(m_skin, Global::TS_GAP, {{"y", QStringLiteral("-%1").arg(DROP)}},
                  {Ease::ElasticOut, 0, [this] { request(QStringLiteral("chinese")); }});

    for (const auto &[button, subject] : kSubjects) {
        const QString key = QLatin1String(subject);
        SkinParts::onTriggered(SkinParts::button(m_skin, QLatin1String(button)), this,
                               [this, key] { request(key); });
    }
    m_list->addEventListener(TouchEvent::Touch, this, [this](Event &e) { onListTouch(e); });
}

CoachPopup::~CoachPopup()
{
    // close returns at once if it has already run, so an explicit close before destruction does no
    // harm.
    close();
}

int CoachPopup::rightRate(double percentage)
{
    // For 0.375 the product is 37.5, adding 0.5 and flooring gives 38, and the result is 62. The
    // rounding applies to the share before it is subtracted, so a half lowers the rate shown.
    return 100 - int(std::floor(percentage * 100 + 0.5));
}

QList<Sprite *> CoachPopup::rows() const
{
    QList<Sprite *> out;
    // m_list is a QPointer: once the container is gone the result is an empty list.
    if (m_list)
        for (DisplayObject *child : m_list->children())
            if (auto *row = qobject_cast<Sprite *>(child))
                out << row;
    return out;
}

void CoachPopup::clearRows()
{
    // The touch under way is forgotten along with the rows, so a finger that went down on the old
    // list cannot choose anything when it lifts over the new one.
    m_touchedRow.clear();
    m_touchStart = {-1, -1};
    if (m_list) {
        m_list->removeChildren(true);
        // A new list starts at its top, wherever the previous one was scrolled to.
        m_list->scrollTo(0, 0);
    }
}

// The tab of the subject shown stands out: its pressed face stays up.
void CoachPopup::markSubject()
{
    for (const auto &[name, subject] : kSubjects) {
        engine::display::Button *tab = SkinParts::button(m_skin, QLatin1String(name));
        const bool on = m_subject == QLatin1String(subject);
        const QString key = QLatin1String(name);
        // The tab's own face is stored on the first pass, before setUpState replaces it. Read any
        // later, upState could already be the pressed face, and the tab could not be changed back.
        if (!m_offFaces.contains(key))
            m_offFaces.insert(key, tab->upState());
        // A tab without a pressed face keeps its own face even when it is chosen; only its label
        // colour then tells it apart.
        tab->setUpState(on && tab->downState() ? tab->downState() : m_offFaces.value(key));
        if (auto *label = qobject_cast<engine::display::TextField *>(
                tab->contents()->getChildByName(QStringLiteral("label"))))
            label->setColor(on ? kTabOn : kTabOff);
    }
}

void CoachPopup::request(const QString &subject)
{
    // Needed before anything else, since close clears m_skin, which the code below uses.
    if (m_closed)
        return;
    // Set before the request goes out, because the answer is compared with it.
    m_subject = subject;
    markSubject();
    clearRows();
    // The record tells the edition and the pupil: without it the request waits for it.
    if (!Global::userinfo) {
        // Only the last subject is remembered: if math and then english are tapped while the
        // record is missing, recordArrived asks for english alone.
        m_waiting = subject;
        m_waitTxt->setVisible(true);
        return;
    }
    m_waiting.clear();
    m_waitTxt->setVisible(false);
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin->parentSprite();
    QPointer<CoachPopup> self(this);
    cb.onSucc = [self, subject](const QVariant &answer) {
        // An answer is dropped when the popup is gone or closed, or when another tab was chosen
        // meanwhile. If math is asked for and english is tapped before the answer comes, the math
        // rows fail the subject test and do not replace the english list.
        if (self && !self->m_closed && self->m_subject == subject && answer.canConvert<QJsonObject>())
            self->showList(answer.toJsonObject().value(QStringLiteral("List")).toArray());
    };
    Comm::server_comm(
        COMM_URL::PRACTICE_ACCESS, cb,
        {QJsonObject{{QStringLiteral("type"), QStringLiteral("Coach")},
                     {QStringLiteral("subjectName"), subject},
                     {QStringLiteral("versionName"), Global::getVersionName(subject).value_or(QString())},
                     {QStringLiteral("versionID"), Global::getVersionID(subject).value_or(QString())},
                     {QStringLiteral("pk_student"),
                      UserRecord::text(Global::userinfo->value(QStringLiteral("pk_student")))}}});
}

void CoachPopup::recordArrived()
{
    if (!m_closed && !m_waiting.isEmpty())
        request(QString(m_waiting)); // a copy: the request clears what waited
}

void CoachPopup::showList(const QJsonArray &list)
{
    // Clears again although request already did, so that a second answer for the same subject
    // replaces the rows and does not add to them.
    clearRows();
    double y = 0;
    int index = 0;
    for (const QJsonValue &v : list) {
        const QJsonObject entry = v.toObject();
        const QString name = entry.value(QStringLiteral("knowledgeName")).toString();
        Sprite *row =
            Global::MENU_SWF ? Global::MENU_SWF->createSprite(QStringLiteral("spr_intellitem")) : nullptr;
        // Without the menu pack, or without this sprite in it, a bare sprite stands in so that the
        // entry still gets a row.
        if (!row)
            row = new Sprite;
        // The name carries the raw knowledgeName with its ids, from which onListTouch builds the
        // chapter; the visible text is made separately by rowText.
        row->setName(name);
        row->setTouchable(true);
        row->setMouseChildren(false);
        engine::display::TextField *txt = SkinParts::text(row, QStringLiteral("txt"));
        engine::display::TextField *perTxt = SkinParts::text(row, QStringLiteral("perTxt"));
        txt->setFontName(Global::fontName);
        perTxt->setFontName(Global::fontName);
        TextFit::setText(txt, IntellChapter::rowText(name), kRowText);
        TextFit::setText(perTxt,
                         QStringLiteral("答题正确率：%1%")
                             .arg(rightRate(percentageOf(entry.value(QStringLiteral("Percentage"))))),
                         kRateText);
        // Measured after both texts are set, since they can change the row's height. With rows 80
        // high and a gap of 3, the rows stand at 0, 83 and 166.
        const double height = row->height();
        row->setPosition(0, y);
        y += height + ROW_GAP;
        m_list->addChild(row);
        ++index;
    }
}

void CoachPopup::onListTouch(Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch)
        return;
    Sprite *row = nullptr;
    // Climbs from the object touched to the direct child of the list that contains it. A touch on
    // the list itself or outside it leaves row null.
    for (DisplayObject *o = touch->target(); o && o != m_list; o = o->parentSprite())
        if (o->parentSprite() == m_list)
            row = qobject_cast<Sprite *>(o);
    switch (touch->phase()) {
    case TouchPhase::Began:
        m_touchedRow = row;
        m_touchStart = row ? touch->stagePos() : QPointF(-1, -1);
        return;
    case TouchPhase::Ended: {
        Sprite *chosen = m_touchedRow;
        const QPointF end = touch->stagePos();
        // Stage y grows downwards. A touch begun at (300, 200) is a tap if it ends at (300, 215),
        // but not at (300, 190) or (301, 200). The end is judged by position alone; the row is the
        // one where the touch began.
        const bool tap = chosen && end.x() == m_touchStart.x() && end.y() >= m_touchStart.y();
        // Forgotten before the signal goes out, so a listener that closes the popup or changes the
        // list finds no touch pending.
        m_touchedRow.clear();
        if (tap)
            emit chapterChosen(IntellChapter::fromKnowledgeName(m_subject, chosen->name()));
        return;
    }
    case TouchPhase::Cancelled:
        m_touchedRow.clear();
        return;
    case TouchPhase::Moved:
        return;
    }
}

void CoachPopup::close()
{
    if (m_closed)
        return;
    // Set before the teardown, so that request, recordArrived and an answer still on its way do
    // nothing from here on, and a second close returns early.
    m_closed = true;
    clearRows();
    if (m_skin)
        m_skin->dispose();
    m_skin.clear();
}
