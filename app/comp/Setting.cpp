/*
 * Runs the settings popup: the profile of pupil and parent on two pages, a system tab with volume
 * sliders and login buttons, and an avatar picker. Once on stage it connects its listeners and
 * drops in; then it loads in a chain, the user record if needed, the grades, and the editions of
 * the pupil's grade, whose answer fills the fields. An edit remembers the touched field in
 * m_changeTextField, because the keyboard and the drop list send back just a text. The table in
 * fieldSpecs() drives building, touching and saving alike. Server answers can arrive late, so
 * their handlers check that the popup still lives before they use it.
 */
#include "comp/Setting.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ObjEvent.h"
#include "TextInputRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/ServerDictonary.h"
#include "comp/FormText.h"
#include "comp/SkinParts.h"
#include "comp/UserRecord.h"
#include "display/DropList.h"
#include "tool/AdaptiveImg.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"
#include "tool/OnStage.h"
#include "tool/TextFit.h"
#include "tool/VersionName.h"

#include "engine/anim/Tween.h"
#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <algorithm>

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::display::Button;
using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

// Font size of the fields on page 2, set when the popup is built and again by setField() when it
// gets no size.
constexpr double kPage2Size = 23;
// Font size initTxt() asks for in the gold and experience fields.
constexpr double kStatSize = 28;

QString value(const QJsonObject &record, const char *key)
{
    return UserRecord::text(record.value(QLatin1String(key)));
}

bool holdsRecord()
{
    return Global::userinfo.has_value();
}

} // namespace

// A row gives the field's name in the skin, its page, its prompt, and whether its value is picked
// from the drop list instead of typed. A null prompt marks a read-only field, which touching and
// saving skip. The prompt is both the placeholder shown and the notice for a field left unfilled.
// A new editable row also needs its own branch in onSaveHandle(), and a picked one a list in
// onFieldTouched().
const QList<Setting::FieldSpec> &Setting::fieldSpecs()
{
    // The editable fields in the order the save checks them, then the read-only ones.
    static const QList<FieldSpec> specs = {
        {"nameTxt", 1, &Mode::NAME_NULL, false},
        {"sexTxt", 1, &Mode::GENDER_NULL, true},
        {"nickTxt", 1, &Mode::NICK_NULL, false},
        {"ageTxt", 1, &Mode::AGE_NULL, false},
        {"gradeTxt", 1, &Mode::GRADE_NULL, true},
        {"pnameTxt", 2, &Mode::PARENT_NAME_NULL, false},
        {"psexTxt", 2, &Mode::PARENT_GENDER_NULL, true},
        {"phonenumTxt", 2, &Mode::PARENT_PHONE_NULL, false},
        {"chineseTxt", 2, &Mode::CHINESE_NULL, true},
        {"mathTxt", 2, &Mode::MATH_NULL, true},
        {"englishTxt", 2, &Mode::ENGLISH_NULL, true},
        {"levelTxt", 1, nullptr, false},
        {"goldTxt", 1, nullptr, false},
        {"scoreTxt", 1, nullptr, false},
        {"expTxt", 1, nullptr, false},
    };
    return specs;
}

// Answers null for a name outside the table. getEditionList() and initTxt() dereference the result
// unchecked, which holds because they pass names of rows that have a prompt.
const Setting::FieldSpec *Setting::specOf(const QString &name)
{
    for (const FieldSpec &spec : fieldSpecs())
        if (name == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

// Without assets an empty sprite serves as the skin. The two info panels have to be looked up
// before the fields, the avatar clip and the change button, which are searched inside them.
Setting::Setting(Sprite *assets) : m_skin(assets ? assets : new Sprite)
{
    setName(QStringLiteral("setting"));
    addChild(m_skin);
    using namespace SkinParts;
    m_infoBtn = button(m_skin, QStringLiteral("infoBtn"));
    m_systemBtn = button(m_skin, QStringLiteral("systemBtn"));
    m_infoBg = object(m_skin, QStringLiteral("infoBg"));
    m_systemBg = object(m_skin, QStringLiteral("systemBg"));
    m_infoPanel1 = sprite(m_skin, QStringLiteral("infoPanel1"));
    m_infoPanel2 = sprite(m_skin, QStringLiteral("infoPanel2"));
    m_leftBtn = button(m_skin, QStringLiteral("leftBtn"));
    m_rightBtn = button(m_skin, QStringLiteral("rightBtn"));
    m_saveBtn = button(m_skin, QStringLiteral("saveBtn"));
    m_closeBtn = button(m_skin, QStringLiteral("closeBtn"));
    m_bgMusic = sprite(m_skin, QStringLiteral("bgMusic"));
    m_effMusic = sprite(m_skin, QStringLiteral("effMusic"));
    m_exitBtn = button(m_skin, QStringLiteral("exitBtn"));
    m_switchBtn = button(m_skin, QStringLiteral("switchBtn"));
    m_photoMc1 = clip(m_infoPanel1, QStringLiteral("photoMc1"));
    m_changeBtn = button(m_infoPanel1, QStringLiteral("changeBtn"));
    for (Sprite *slider : {m_bgMusic, m_effMusic}) {
        object(slider, QStringLiteral("proBg"));
        object(slider, QStringLiteral("proBar"));
        button(slider, QStringLiteral("ballBtn"));
    }
    for (const FieldSpec &spec : fieldSpecs()) {
        TextField *field = text(spec.page == 1 ? m_infoPanel1 : m_infoPanel2, QLatin1String(spec.name));
        field->setFontName(Global::fontName);
        if (spec.page == 2)
            field->setFontSize(kPage2Size);
        m_fields.insert(QLatin1String(spec.name), field);
        // The skin's own text stays; it is styled as a prompt if it equals the row's prompt, so an
        // untouched field looks unfilled.
        if (spec.prompt)
            FormText::show(field, field->text(), field->text() == *spec.prompt);
    }

    AdaptiveImg::FULL_IMG(m_skin, true, false);
    m_skin->setScale(Global::UI_SCALE);
    if (Global::isIOS) {
        m_exitBtn->dispose();
        // A stand-in that is never shown, so that the tabs need not ask.
        m_exitBtn = new Button(nullptr);
        m_exitBtn->setParent(this);
        m_switchBtn->setX(IOS_SWITCH_X);
    }
    if (Global::userinfo) {
        const qint64 id = UserRecord::whole(Global::userinfo->value(QStringLiteral("ImgId")));
        // The avatar frames used here run from 0 to 3: an ImgId of 2 stays 2, and 7 becomes 3.
        m_photoIndex = int(std::clamp<qint64>(id, 0, 3));
    }
    // Paused first, since a playing clip would run on past the chosen frame.
    m_photoMc1->pause();
    m_photoMc1->setCurrentFrame(m_photoIndex);
    placeSliders();

    m_dropList = new DropList;
    m_dropList->setParent(this);
    m_dropList->addEventListener(Mode::GET_DATA, this, [this](Event &e) {
        if (const ObjEvent *picked = ObjEvent::from(e))
            onPicked(picked->obj.toString());
    });

    // Listeners, drop-in and requests wait until the popup is on a stage; the constructor itself
    // sends nothing to the server.
    whenOnStage(this, [this] { onStage(); });
}

Setting::~Setting()
{
    // A drop list that hangs in a display parent is left to that parent; a loose one has to be
    // deleted here.
    if (m_dropList && !m_dropList->parentSprite())
        delete m_dropList.data();
}

// A subject other than "math" or "english" gets the Chinese list. The optional has no value until
// the editions have been answered, which differs from an empty list, meaning that the subject has
// no edition.
const std::optional<QJsonArray> &Setting::editionList(const QString &subject) const
{
    if (subject == QLatin1String("math"))
        return m_mathList;
    if (subject == QLatin1String("english"))
        return m_englishList;
    return m_chineseList;
}

void Setting::raise(const QString &type, const QVariant &data)
{
    // The event lives on the stack for this one dispatch, so a listener that needs the data later
    // must copy it.
    ObjEvent event(type, data);
    dispatchEvent(event);
}

// ---- opening ------------------------------------------------------------------------------

void Setting::placeSliders()
{
    MusicBox *music = MusicBox::getInstance();
    // Both volumes become a share of the track: the background volume is used as it is, the effect
    // volume is divided by MAX_VOLUME. moveKnob() does the reverse.
    const std::pair<Sprite *, double> sliders[] = {{m_bgMusic, music->bgVolume()},
                                                   {m_effMusic, music->volume() / MusicBox::MAX_VOLUME}};
    for (const auto &[slider, share] : sliders) {
        DisplayObject *track = SkinParts::object(slider, QStringLiteral("proBg"));
        DisplayObject *bar = SkinParts::object(slider, QStringLiteral("proBar"));
        DisplayObject *knob = SkinParts::object(slider, QStringLiteral("ballBtn"));
        // With a share of 0.5 and a track 200 wide the bar is 100 wide; a knob 40 wide goes to x
        // 80, which puts its middle at 100, the end of the bar.
        const double fill = share * track->width();
        bar->setX(track->x());
        bar->setWidth(fill);
        knob->setX(fill - knob->width() / 2);
    }
}

void Setting::onStage()
{
    if (m_destroyed)
        return;
    listen();
    showInfoTab();
    // Loading hangs on the end of this tween, so the requests go out after the popup has dropped
    // into place.
    Tweener::from(this, Global::TS_GAP, {{"y", QStringLiteral("-%1").arg(DROP)}},
                  {Ease::ElasticOut, 0, [this] { startLoading(); }});
}

// Meant to run once, from onStage(): a second run would add second listeners, and a tap would then
// act twice.
void Setting::listen()
{
    using SkinParts::onTouchEnd;
    using SkinParts::onTriggered;
    onTriggered(m_infoBtn, this, [this] { showInfoTab(); });
    onTriggered(m_systemBtn, this, [this] { showSystemTab(); });
    onTriggered(m_leftBtn, this, [this] { showPage(1); });
    onTriggered(m_rightBtn, this, [this] { showPage(2); });
    onTriggered(m_saveBtn, this, [this] { onSaveHandle(); });
    onTriggered(m_closeBtn, this, [this] { onClose(); });
    // Exit and switch raise the same event; its data, 0 or 1, tells the receiver which button was
    // tapped.
    onTriggered(m_exitBtn, this, [this] { raise(Mode::EXIT_LOGIN, 0); });
    onTriggered(m_switchBtn, this, [this] { raise(Mode::EXIT_LOGIN, 1); });
    onTriggered(m_changeBtn, this, [this] { openPhotoPanel(); });
    // One listener for a whole page serves its fields; the touch target tells which one was hit.
    for (Sprite *page : {m_infoPanel1, m_infoPanel2}) {
        page->addEventListener(TouchEvent::Touch, this, [this](Event &event) {
            const auto *touch = dynamic_cast<TouchEvent *>(&event);
            if (!touch || touch->phase() != TouchPhase::Ended)
                return;
            auto *field = qobject_cast<TextField *>(touch->target());
            // The target must be the very object stored under its name, so other text fields of
            // the page are ignored. An unknown name yields null, which does not match either.
            if (field && m_fields.value(field->name()) == field)
                onFieldTouched(field);
        });
    }
    const std::pair<Sprite *, bool> sliders[] = {{m_bgMusic, true}, {m_effMusic, false}};
    for (const auto &[slider, background] : sliders) {
        // Copied into plain variables because a C++17 lambda cannot capture structured bindings.
        Sprite *s = slider;
        const bool bg = background;
        SkinParts::button(slider, QStringLiteral("ballBtn"))
            ->addEventListener(TouchEvent::Touch, this, [this, s, bg](Event &event) {
                const auto *touch = dynamic_cast<TouchEvent *>(&event);
                // The x is taken in the slider's own coordinates, the same ones moveKnob() uses to
                // place the knob and the bar.
                if (touch && touch->phase() == TouchPhase::Moved)
                    moveKnob(s, touch->location(s).x(), bg);
            });
    }
    // This listener sits on Global and not on a part of the skin, so it does not go with the skin;
    // destroy() removes it.
    Global::addEventListener(QStringLiteral("focusOut"), this,
                             [this](const ObjEvent &e) { onFocusOut(e.obj.toString()); });
}

// ---- loading ------------------------------------------------------------------------------

void Setting::startLoading()
{
    if (m_destroyed)
        return;
    // A successful save sets is_init back to false, so the next opening fetches the record afresh.
    // Otherwise the chain starts at the grades.
    if (!Global::is_init)
        requestRecord();
    else
        requestGrades();
}

// First link of the loading chain. The answer's SID is turned into a message, and that message
// decides: a delivered record or a new account leads on to the grades, while another message is
// shown as a notice and ends the chain.
void Setting::requestRecord()
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    QPointer<Setting> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (!self || self->m_destroyed)
            return;
        const QJsonObject record = answer.toJsonObject();
        const QString message = ServerDictonary::dictonary(QVariant(record.value(QStringLiteral("SID"))));
        // Only a delivered record is the pupil's; an account without a profile goes on without one.
        if (message == ServerDictonary::GET_USERINFO_SUCC) {
            Global::userinfo = record;
        } else if (message == ServerDictonary::USERINFO_INIT) {
            // A new account has no record to hold its pk_parent, so it is kept in Global, where
            // onSaveHandle() looks when there is no record.
            Global::pk_parent = value(record, "pk_parent");
        } else {
            Global::showNotice(message);
            return;
        }
        self->requestGrades();
    };
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb,
                      {QJsonObject{{QStringLiteral("Fun"), QStringLiteral("sel")},
                                   {QStringLiteral("CardNo"), Global::cardNo}}});
}

void Setting::requestGrades()
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    QPointer<Setting> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (self && !self->m_destroyed)
            self->getGradeList(answer.toJsonObject());
    };
    Comm::server_comm(COMM_URL::SETTING_LIST, cb,
                      {QJsonObject{{QStringLiteral("Fun"), QStringLiteral("getGrade")}}});
}

// Called for the record's grade during loading and again whenever another grade is picked, because
// the editions on offer depend on the grade.
void Setting::requestEditions(const QString &gradeId)
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    QPointer<Setting> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (self && !self->m_destroyed)
            self->getEditionList(answer.toJsonObject());
    };
    Comm::server_comm(COMM_URL::SETTING_LIST, cb,
                      {QJsonObject{{QStringLiteral("Fun"), QStringLiteral("getVersion")},
                                   {QStringLiteral("pk_Grade"), gradeId}}});
}

void Setting::getGradeList(const QJsonObject &answer)
{
    m_gradeList = answer.value(QStringLiteral("GradeList")).toArray();
    // Without a record or a grade the chain ends here. The edition lists then stay without a
    // value, and touching an edition field opens nothing until a grade has been picked.
    if (Global::userinfo) {
        const QString grade = value(*Global::userinfo, "Grade");
        if (!grade.isEmpty())
            requestEditions(grade);
    }
}

void Setting::getEditionList(const QJsonObject &answer)
{
    // A list the answer lacks counts as empty: that subject shows it has no edition.
    QJsonArray chinese = answer.value(QStringLiteral("chineseList")).toArray();
    QJsonArray math = answer.value(QStringLiteral("mathList")).toArray();
    QJsonArray english = answer.value(QStringLiteral("englishList")).toArray();
    m_chineseList = VersionName::replaceChName(chinese);
    m_mathList = VersionName::replaceMhName(math);
    m_englishList = VersionName::replaceEnName(english);
    const std::pair<const char *, const std::optional<QJsonArray> *> fields[] = {
        {"chineseTxt", &m_chineseList}, {"mathTxt", &m_mathList}, {"englishTxt", &m_englishList}};
    // Editions shown for an earlier grade may not exist in the new lists, so the three fields go
    // back to their prompt, or to NO_EDITION for an empty list, before the record's own choices
    // are looked up.
    for (const auto &[name, list] : fields)
        setField(QLatin1String(name), (*list)->isEmpty() ? NO_EDITION : *specOf(QLatin1String(name))->prompt);
    // A new account has no record to fill from, and initTxt() dereferences it unchecked.
    if (holdsRecord())
        initTxt();
}

// Writes a text into a field and styles it as a prompt if it equals the field's prompt. An unknown
// name is ignored. A size above 0 wins: goldTxt gets the 28 it is passed, pnameTxt on page 2 falls
// back to 23, and nameTxt on page 1 keeps the size it has.
void Setting::setField(const QString &name, const QString &text, double size)
{
    TextField *f = m_fields.value(name);
    if (!f)
        return;
    const FieldSpec *spec = specOf(name);
    const bool prompt = spec && spec->prompt && text == *spec->prompt;
    const double fontSize = size > 0 ? size : (spec && spec->page == 2 ? kPage2Size : f->fontSize());
    FormText::show(f, text, prompt);
    TextFit::setText(f, text, fontSize);
}

// Fills the fields from the user record, which must exist. It runs after each answer with
// editions, so also after a new grade has been picked.
void Setting::initTxt()
{
    const QJsonObject &record = *Global::userinfo;
    setField(QStringLiteral("nameTxt"), value(record, "Name"));
    setField(QStringLiteral("nickTxt"), value(record, "Nickname"));
    setField(QStringLiteral("ageTxt"), value(record, "Age"));
    // "1" stands for male and other values show as female, matching the 1 and 0 that
    // onSaveHandle() sends.
    setField(QStringLiteral("sexTxt"), value(record, "Gender") == QLatin1String("1") ? MALE : FEMALE);
    setField(QStringLiteral("levelTxt"), QStringLiteral("LV.") + value(record, "levels"));
    setField(QStringLiteral("goldTxt"), value(record, "golds"), kStatSize);
    setField(QStringLiteral("scoreTxt"), value(record, "integral"));
    setField(QStringLiteral("expTxt"), value(record, "experience"), kStatSize);
    setField(QStringLiteral("pnameTxt"), value(record, "ParentName"));
    setField(QStringLiteral("phonenumTxt"), value(record, "ParentPhone"));
    // Done at the first filling alone: when a picked grade brings new editions, the record's old
    // grade would otherwise replace the one just chosen.
    if (!m_filled)
        setField(QStringLiteral("gradeTxt"), returnName(m_gradeList, value(record, "Grade")));
    // The parent's gender is read from a local file, not from the record. If the file gives
    // nothing, MALE is shown and stored; onSaveHandle() writes the same file.
    QString parentGender = FileHandler::load(PARENT_GENDER);
    if (parentGender.isEmpty()) {
        parentGender = MALE;
        FileHandler::save(PARENT_GENDER, parentGender);
    }
    setField(QStringLiteral("psexTxt"), parentGender);
    const std::tuple<const char *, const char *, const std::optional<QJsonArray> *> editions[] = {
        {"chineseTxt", "Chinese", &m_chineseList},
        {"mathTxt", "Mathematics", &m_mathList},
        {"englishTxt", "English", &m_englishList}};
    for (const auto &[name, key, list] : editions) {
        const QString shown = returnName(*list, value(record, key));
        // An empty name means that the list is not loaded or lacks the record's id, and the prompt
        // is shown. An empty list has already come back as NO_EDITION, which is shown as it is.
        setField(QLatin1String(name), shown.isEmpty() ? *specOf(QLatin1String(name))->prompt : shown);
    }
    m_filled = true;
}

// Turns a shown name back into the id the server expects. A list not loaded yet gives an empty
// string; a name that is not in the list, such as NO_EDITION, gives NO_ID. If two entries share a
// name, the first one counts.
QString Setting::returnID(const std::optional<QJsonArray> &list, const QString &name)
{
    if (!list)
        return {};
    for (const QJsonValue &entry : *list)
        if (entry.toObject().value(QStringLiteral("name")).toString() == name)
            return UserRecord::text(entry.toObject().value(QStringLiteral("id")));
    return NO_ID;
}

// The reverse of returnID(), with three outcomes besides a match: empty for a list not loaded,
// NO_EDITION for a list without entries, and empty for an id the list lacks. Ids are compared as
// text.
QString Setting::returnName(const std::optional<QJsonArray> &list, const QString &id)
{
    if (!list)
        return {};
    if (list->isEmpty())
        return NO_EDITION;
    for (const QJsonValue &entry : *list)
        if (UserRecord::text(entry.toObject().value(QStringLiteral("id"))) == id)
            return entry.toObject().value(QStringLiteral("name")).toString();
    return {};
}

// ---- editing ------------------------------------------------------------------------------

void Setting::onFieldTouched(TextField *field)
{
    const FieldSpec *spec = specOf(field->name());
    if (!spec)
        return;
    // Remembered before an editor opens, since onPicked() and onFocusOut() receive a text without
    // the name of its field.
    m_changeTextField = field;
    if (!spec->prompt)
        return;
    if (spec->picked) {
        // Grades and editions come from the server; the two genders are built on the spot as
        // objects with a "name", the key the server's entries also use.
        std::optional<QJsonArray> list;
        const QString name = field->name();
        if (name == QLatin1String("gradeTxt"))
            list = m_gradeList;
        else if (name == QLatin1String("sexTxt") || name == QLatin1String("psexTxt"))
            list = QJsonArray{QJsonObject{{QStringLiteral("name"), MALE}},
                              QJsonObject{{QStringLiteral("name"), FEMALE}}};
        else if (name == QLatin1String("chineseTxt"))
            list = m_chineseList;
        else if (name == QLatin1String("mathTxt"))
            list = m_mathList;
        else if (name == QLatin1String("englishTxt"))
            list = m_englishList;
        // With nothing to choose from, because the list is not loaded or is empty, the touch has
        // no effect.
        if (!list || list->isEmpty() || !Global::stage || !m_dropList)
            return;
        // The list goes to the stage's root and not into the popup, so destroy() has to deal with
        // it separately.
        Global::stage->gpuRoot()->addChild(m_dropList);
        m_dropList->initList(*list);
        return;
    }
    TextInputRequest request = TextInputRequest::over(field);
    request.maxChars = MAX_CHARS;
    // The field is hidden while its text is typed elsewhere. Its hidden state also tells
    // onFocusOut() that an input is under way.
    field->setVisible(false);
    Global::dispatchEvent(Mode::SHOWTEXT, QVariant::fromValue(request));
}

void Setting::onFocusOut(const QString &text)
{
    TextField *field = m_changeTextField;
    // focusOut is a global event and may concern another input. A field that is still visible was
    // not being typed into, so the text is ignored.
    if (!field || field->visible())
        return;
    field->setVisible(true);
    setField(field->name(), text);
    // Forgotten once the text is in, so a further focusOut finds no field to write to.
    m_changeTextField.clear();
}

void Setting::onPicked(const QString &text)
{
    TextField *field = m_changeTextField;
    if (!field || m_destroyed)
        return;
    setField(field->name(), text);
    // A new grade brings new editions, whose answer resets the three edition fields.
    if (field->name() == QLatin1String("gradeTxt"))
        requestEditions(returnID(m_gradeList, text));
}

// ---- tabs and pages -----------------------------------------------------------------------

void Setting::showInfoTab()
{
    // The visible tab shows the button that leads to the other tab and hides its own.
    for (DisplayObject *shown : std::initializer_list<DisplayObject *>{m_infoBg, m_infoPanel1, m_leftBtn,
                                                                       m_rightBtn, m_systemBtn, m_saveBtn})
        shown->setVisible(true);
    // Page 2 is hidden as well, so coming back from the system tab lands on page 1, which the
    // arrows set below agree with.
    for (DisplayObject *hidden : std::initializer_list<DisplayObject *>{
             m_systemBg, m_infoPanel2, m_infoBtn, m_bgMusic, m_effMusic, m_exitBtn, m_switchBtn})
        hidden->setVisible(false);
    m_leftBtn->setEnabled(false);
    m_rightBtn->setEnabled(true);
}

void Setting::showSystemTab()
{
    for (DisplayObject *shown : std::initializer_list<DisplayObject *>{m_systemBg, m_infoBtn, m_bgMusic,
                                                                       m_effMusic, m_exitBtn, m_switchBtn})
        shown->setVisible(true);
    // Hides both pages whichever was open, along with the arrows and the save button, which belong
    // to the info tab.
    for (DisplayObject *hidden : std::initializer_list<DisplayObject *>{
             m_infoBg, m_infoPanel1, m_infoPanel2, m_leftBtn, m_rightBtn, m_systemBtn, m_saveBtn})
        hidden->setVisible(false);
}

// An arrow is enabled just when there is a page on its side: on page 1 the right one, on page 2
// the left one.
void Setting::showPage(int page)
{
    m_infoPanel1->setVisible(page == 1);
    m_infoPanel2->setVisible(page == 2);
    m_leftBtn->setEnabled(page == 2);
    m_rightBtn->setEnabled(page == 1);
}

// ---- the avatar picker --------------------------------------------------------------------

void Setting::openPhotoPanel()
{
    // One picker at a time: m_photoPanel stays set until closePhotoPanel() clears it.
    if (m_photoPanel || !Global::SET_SWF)
        return;
    Sprite *panel = Global::SET_SWF->createSprite(QStringLiteral("spr_photoPanel"));
    if (!panel)
        return;
    m_photoPanel = panel;
    addChild(panel);
    AdaptiveImg::FULL_IMG(panel, true, false);
    panel->setScale(m_skin->scaleX());
    // The picker is a child of the popup and not of the skin, so it stays sharp while the skin
    // behind it is blurred.
    Global::set_blurFilter(m_skin, true);
    if (Global::userinfo) {
        const qint64 id = UserRecord::whole(Global::userinfo->value(QStringLiteral("ImgId")));
        // A non-zero ImgId decides where the picker starts: 2 opens on 2, and 9 on 3. With 0 the
        // current index stays.
        if (id != 0)
            m_photoIndex = int(std::clamp<qint64>(id, 0, 3));
    }
    showPhoto(m_photoIndex);
    using SkinParts::onTouchEnd;
    using SkinParts::onTriggered;
    onTriggered(SkinParts::button(panel, QStringLiteral("leftBtn")), panel,
                [this] { showPhoto(m_photoIndex - 1); });
    onTriggered(SkinParts::button(panel, QStringLiteral("rightBtn")), panel,
                [this] { showPhoto(m_photoIndex + 1); });
    onTriggered(SkinParts::button(panel, QStringLiteral("closeBtn")), panel, [this] { closePhotoPanel(); });
    engine::display::MovieClip *photo = SkinParts::clip(panel, QStringLiteral("photoMc"));
    // A touch on the picture itself makes the choice: the frame shown is copied to the avatar on
    // page 1 and the picker closes.
    onTouchEnd(photo, panel, [this, photo] {
        m_photoIndex = std::clamp(photo->currentFrame(), 0, 3);
        m_photoMc1->setCurrentFrame(m_photoIndex);
        closePhotoPanel();
    });
}

void Setting::showPhoto(int index)
{
    if (!m_photoPanel)
        return;
    // Clamped here, so the arrows may pass index - 1 or index + 1 unchecked: from 3 a step right
    // asks for 4 and stays at 3. The arrow at the end reached is disabled below.
    m_photoIndex = std::clamp(index, 0, 3);
    engine::display::MovieClip *photo = SkinParts::clip(m_photoPanel, QStringLiteral("photoMc"));
    photo->pause();
    photo->setCurrentFrame(m_photoIndex);
    SkinParts::button(m_photoPanel, QStringLiteral("leftBtn"))->setEnabled(m_photoIndex != 0);
    SkinParts::button(m_photoPanel, QStringLiteral("rightBtn"))->setEnabled(m_photoIndex != 3);
}

void Setting::closePhotoPanel()
{
    if (!m_photoPanel)
        return;
    // Undoes the blur set by openPhotoPanel(). This needs the skin, which is why destroy() closes
    // the picker before it disposes of the popup.
    Global::set_blurFilter(m_skin, false);
    // Its listeners belong to the picker and go with it.
    m_photoPanel->dispose();
    m_photoPanel.clear();
}

// ---- the volume sliders -------------------------------------------------------------------

void Setting::moveKnob(Sprite *slider, double x, bool background)
{
    DisplayObject *track = SkinParts::object(slider, QStringLiteral("proBg"));
    DisplayObject *bar = SkinParts::object(slider, QStringLiteral("proBar"));
    DisplayObject *knob = SkinParts::object(slider, QStringLiteral("ballBtn"));
    // The knob's x is its left edge, so half a knob is taken off to centre it on the finger. A
    // touch at x 50 gives a fill of 50; one left of 0 is held at -KNOB_HALF, a fill of 0. KNOB_MAX
    // bounds the right end.
    const double knobX = std::clamp(x - KNOB_HALF, -KNOB_HALF, KNOB_MAX);
    const double fill = knobX + KNOB_HALF;
    knob->setX(knobX);
    bar->setWidth(fill);
    // A track without width would make the division below fail, so 1 takes its place.
    const double trackWidth = track->width() > 0 ? track->width() : 1;
    MusicBox *music = MusicBox::getInstance();
    // The volume follows while the knob is dragged. A fill of 50 on a track 200 wide sets the
    // background to 0.25 and the effects to a quarter of MAX_VOLUME.
    if (background)
        music->setBgVolume(fill / trackWidth);
    else
        music->setVolume(fill / trackWidth * MusicBox::MAX_VOLUME);
}

// ---- saving and closing -------------------------------------------------------------------

void Setting::onSaveHandle()
{
    // Checks and collects in one pass over the table. The first field that fails shows its notice
    // and returns, so the request is sent only when the whole loop has passed.
    QJsonObject record;
    for (const FieldSpec &spec : fieldSpecs()) {
        if (!spec.prompt)
            continue;
        const QString name = QLatin1String(spec.name);
        const QString text = m_fields.value(name)->text();
        if (text.isEmpty() || text == *spec.prompt) {
            // pnameTxt is the first row of page 2. Reaching it means that page 1 passed, so the
            // popup turns to the page where input is missing.
            if (name == QLatin1String("pnameTxt"))
                showPage(2);
            Global::showNotice(*spec.prompt);
            return;
        }
        if (name == QLatin1String("nameTxt")) {
            record.insert(QStringLiteral("Name"), text);
        } else if (name == QLatin1String("sexTxt")) {
            record.insert(QStringLiteral("Gender"), text == MALE ? 1 : 0);
        } else if (name == QLatin1String("nickTxt")) {
            record.insert(QStringLiteral("Nickname"), text);
        } else if (name == QLatin1String("ageTxt")) {
            // The age stays a text and is refused if it holds a character above 0xff or a Latin
            // letter: "12" passes, while "12a" and full-width digits do not.
            const bool wide =
                std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xff; });
            const bool letters = std::any_of(text.begin(), text.end(), [](QChar c) {
                const char16_t u = c.unicode();
                return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
            });
            if (wide || letters) {
                Global::showNotice(BAD_AGE);
                return;
            }
            record.insert(QStringLiteral("Age"), text);
        } else if (name == QLatin1String("gradeTxt")) {
            record.insert(QStringLiteral("Grade"), returnID(m_gradeList, text));
        } else if (name == QLatin1String("pnameTxt")) {
            record.insert(QStringLiteral("ParentName"), text);
        } else if (name == QLatin1String("psexTxt")) {
            // The file has to be written as well, because initTxt() shows the parent's gender from
            // there.
            FileHandler::save(PARENT_GENDER, text);
            record.insert(QStringLiteral("ParentGender"), text == MALE ? 1 : 0);
        } else if (name == QLatin1String("phonenumTxt")) {
            record.insert(QStringLiteral("ParentPhone"), text);
        } else if (name == QLatin1String("chineseTxt")) {
            record.insert(QStringLiteral("Chinese"), returnID(m_chineseList, text));
        } else if (name == QLatin1String("mathTxt")) {
            record.insert(QStringLiteral("Mathematics"), returnID(m_mathList, text));
        } else if (name == QLatin1String("englishTxt")) {
            record.insert(QStringLiteral("English"), returnID(m_englishList, text));
        }
    }
    record.insert(QStringLiteral("ImgId"), QString::number(m_photoIndex));
    record.insert(QStringLiteral("Fun"), QStringLiteral("add"));
    record.insert(QStringLiteral("CardNo"), Global::cardNo);
    // An account without a record uses the pk_parent that requestRecord() kept from the server's
    // answer.
    record.insert(QStringLiteral("pk_parent"),
                  Global::userinfo ? value(*Global::userinfo, "pk_parent") : Global::pk_parent);

    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    QPointer<Setting> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        // Saved is the answer without a record; any record that comes back is a refusal.
        if (answer.isValid()) {
            Global::showNotice(
                ServerDictonary::dictonary(QVariant(answer.toJsonObject().value(QStringLiteral("SID")))));
            return;
        }
        // Set even if the popup has gone by now, because it concerns the next opening, which must
        // read the saved record again. Telling the listeners does need a living popup.
        Global::is_init = false;
        if (self && !self->m_destroyed)
            self->raise(Mode::SAVE_SUCC);
    };
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb, {record});
}

void Setting::onClose()
{
    // Without a user record the popup stays open and says so, which keeps a new account here. With
    // one, the event just asks for closing; the popup does not destroy itself.
    if (!Global::userinfo) {
        Global::showNotice(NO_RECORD);
        return;
    }
    raise(Mode::CLOSE);
}

// ---- the end ------------------------------------------------------------------------------

void Setting::destroy()
{
    if (m_destroyed)
        return;
    // Set before the teardown, so the end of the drop-in tween, late answers and picks find the
    // popup finished and do nothing. It also makes a second call harmless.
    m_destroyed = true;
    Global::removeEventListener(QStringLiteral("focusOut"), this);
    closePhotoPanel();
    m_gradeList.reset();
    m_chineseList.reset();
    m_mathList.reset();
    m_englishList.reset();
    m_filled = false;
    // The list may hang on the stage's root, outside this popup, so the dispose() at the end would
    // not reach it there. It is shut down first, then disposed of if it has a display parent, or
    // deleted if it has none.
    if (m_dropList) {
        m_dropList->destroy();
        if (m_dropList->parentSprite())
            m_dropList->dispose();
        else
            delete m_dropList.data();
    }
    // The skin's parts and the listeners on them go with the popup.
    dispose();
}
