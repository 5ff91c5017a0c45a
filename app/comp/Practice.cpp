/*
 * Runs a practice session in two stages on one skin: a chooser that turns a subject, chapters and
 * type rows into question ids, and an answer panel that walks through those ids. Control moves by
 * server requests whose guarded callbacks take the next step: loadSubject leads to onChapters,
 * onConfirm to onQuestionIds, and show to onRecord. m_run keeps the ids, position and counts,
 * while m_topicObj and m_topic belong to the question on display. Delayed steps are filed under
 * m_steps, so they can be cancelled together before the panel closes or the summary appears.
 */
#include "comp/Practice.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/Exercise.h"
#include "comm/ServerDictonary.h"
#include "comp/KeyText.h"
#include "comp/PictureSlot.h"
#include "display/CatalogXml.h"
#include "display/TreeMenu.h"
#include "display/topic/ComponentFactory.h"
#include "tool/AdaptiveImg.h"
#include "tool/JsonText.h"
#include "tool/MusicBox.h"
#include "tool/SeeArray.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/display/Button.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"

#include <QJsonArray>

using namespace engine::display;
using engine::anim::Tweener;

namespace {

// The type labels each subject leaves out of its list.
QStringList droppedLabels(const QString &subject)
{
    // Labels are compared as whole strings. Every subject other than math, so both chinese and
    // english, gets the second list.
    if (subject == QLatin1String("math"))
        return {QStringLiteral("阅读题"), QStringLiteral("作文题")};
    return {QStringLiteral("判断选择题"), QStringLiteral("作文题"), QStringLiteral("运算符号选择题")};
}

// A scroll container standing where the empty area `name` of `in` is, of its size (or of `size`).
ScrollContainer *areaPanel(Sprite *in, const QString &name, QSizeF size = {})
{
    // Without the named area the panel lands at 0,0 of its parent, with the given size or 400 by
    // 300.
    DisplayObject *area = in ? in->getChildByName(name) : nullptr;
    const QPointF at = area ? QPointF(area->x(), area->y()) : QPointF();
    // A default QSizeF has negative sides and so counts as empty, which is how a caller asks for
    // the area's own size.
    if (size.isEmpty())
        size = area ? QSizeF(area->width(), area->height()) : QSizeF(400, 300);
    auto *panel = new ScrollContainer(size.width(), size.height());
    panel->setName(name + QStringLiteral("Panel"));
    panel->setPosition(at.x(), at.y());
    // One index above the area puts the panel directly over it, while siblings that were above the
    // area stay above the panel.
    if (area && in)
        in->addChildAt(panel, in->getChildIndex(area) + 1);
    else if (in)
        in->addChild(panel);
    return panel;
}

// A cancelled touch counts as an end too, so onTypeRowTouch flips a row for it as well.
bool isEnd(const TouchEvent &touch)
{
    return touch.phase() == TouchPhase::Ended || touch.phase() == TouchPhase::Cancelled;
}

} // namespace

Practice::Practice(Sprite *assets, QObject *parent) : Screen(parent), m_skin(assets)
{
    setName(QStringLiteral("pratice"));
    // An absent skin, and below an absent menu, is replaced by an empty sprite, so later code can
    // use both unchecked. Buttons and text fields get no such replacement and are tested for null
    // where they are used.
    if (!m_skin)
        m_skin = new Sprite;
    addChild(m_skin);
    AdaptiveImg::FULL_IMG(m_skin);
    m_menu = m_skin->child<Sprite>(QStringLiteral("menu"));
    if (!m_menu) {
        m_menu = new Sprite;
        m_skin->addChild(m_menu);
    }
    m_backBtn = ScreenKit::button(m_skin, QStringLiteral("backBtn"));
    m_sureBtn = ScreenKit::button(m_menu, QStringLiteral("sureBtn"));

    m_treeArea = areaPanel(m_menu, QStringLiteral("treeArea"), {424, 462});
    m_treeArea->setHorizontalScrollPolicy(ScrollPolicy::Off);
    m_typeList = areaPanel(m_menu, QStringLiteral("typeArea"), {402, 407});
    m_typeList->setHorizontalScrollPolicy(ScrollPolicy::Off);
    tmenu = new TreeMenu;
    tmenu->setName(QStringLiteral("tmenu"));
    m_treeArea->addChild(tmenu);
    // The container measures the tree again whenever its rows have moved.
    tmenu->addEventListener(TreeMenu::CHANGE, this, [this](Event &) {
        m_treeArea->removeChild(tmenu);
        m_treeArea->addChildAt(tmenu, 0);
    });
    m_picture = new PictureSlot(this);
    m_analysis = new PictureSlot(this);

    // start attaches the chooser's handlers and runs the opening tween, so neither happens before
    // the screen is on stage.
    ScreenKit::whenOnStage(this, [this] { start(); });
}

Practice::~Practice() = default;

// Juggler time in milliseconds: 12.5 becomes 12500, and without a juggler the result is 0. A run's
// start and its summary must both read this clock, because the summary uses their difference.
double Practice::nowMs() const
{
    const engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    return juggler ? juggler->now() * 1000.0 : 0.0;
}

// The settings shared by the requests of this screen. A caller adds its own onSucc; onReport sends
// them as they are, because it has nothing to do with the answer.
RequestCallbacks Practice::callbacks() const
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    return cb;
}

// ---- the chooser --------------------------------------------------------------------------

void Practice::start()
{
    // destroy may have been called before the screen reached the stage.
    if (m_destroyed)
        return;
    ScreenKit::onTriggered(m_skin, QStringLiteral("backBtn"), this,
                           [] { ModeChangeRequest::send(Mode::MENU); });
    ScreenKit::onTriggered(m_menu, QStringLiteral("chineseBtn"), this, [this] { loadSubject("chinese"); });
    ScreenKit::onTriggered(m_menu, QStringLiteral("mathBtn"), this, [this] { loadSubject("math"); });
    ScreenKit::onTriggered(m_menu, QStringLiteral("englishBtn"), this, [this] { loadSubject("english"); });
    ScreenKit::onTriggered(m_menu, QStringLiteral("sureBtn"), this, [this] { onConfirm(); });

    engine::anim::TweenOptions options;
    options.ease = engine::anim::Ease::QuadOut;
    // The first subject is requested only when the opening tween has completed.
    options.onComplete = guarded([this] { loadSubject(QStringLiteral("chinese")); });
    Tweener::from(m_skin, Global::TS_GAP, {{"scaleX", "0.1"}, {"scaleY", "0.1"}}, options);
}

// Also for the subject shown: the type list is rebuilt and the tree comes back closed and unselected.
void Practice::loadSubject(const QString &subject)
{
    // The rows are disposed of before the list is cleared, since the list is what addTypeRow
    // counts to place a new row and what onConfirm reads.
    for (Sprite *row : std::as_const(itemtArr))
        row->dispose();
    itemtArr.clear();
    tmenu->destroy();
    currSubject = subject;
    // Confirming stays off until onChapters has a parsed tree to choose from.
    if (m_sureBtn)
        m_sureBtn->setEnabled(false);
    // A button belongs to the subject its name starts with: "mathBtn" starts with "math", so for
    // math its "on" face shows and the other two are hidden.
    for (const char *name : {"chineseBtn", "mathBtn", "englishBtn"}) {
        Button *tab = ScreenKit::button(m_menu, QLatin1String(name));
        // The subject shown wears its chosen face.
        if (tab && tab->contents())
            if (DisplayObject *on = tab->contents()->getChildByName(QStringLiteral("on")))
                on->setVisible(QLatin1String(name).startsWith(subject));
    }
    RequestCallbacks cb = callbacks();
    cb.onSucc = guarded([this](const QVariant &answer) { onChapters(answer); });
    Exercise::send(Exercise::getQuestionChapter(subject), cb);
}

void Practice::onChapters(const QVariant &answer)
{
    // An answer that is not an object reads as an empty one, which adds no type rows.
    const QJsonObject record = answer.toJsonObject();
    const QStringList dropped = droppedLabels(currSubject);
    for (const QJsonValue &v : record.value(QStringLiteral("type")).toArray()) {
        const QJsonObject type = v.toObject();
        const QString label = JsonText::of(type.value(QStringLiteral("label")));
        if (!dropped.contains(label))
            addTypeRow(JsonText::of(type.value(QStringLiteral("id"))), label);
    }
    // The server writes every double quote of the tree as "&quot" (a semicolon after it stays).
    QString catalog = JsonText::of(record.value(QStringLiteral("catalog")));
    // Has to come before parsing, because XML needs real quotes around attribute values:
    // id=&quot7&quot becomes id="7".
    catalog.replace(QStringLiteral("&quot"), QStringLiteral("\""));
    const std::optional<CatalogElement> tree = CatalogXml::parse(catalog);
    if (!tree)
        return; // the tree stays empty, and confirming stays off
    tmenu->setXml(*tree);
    if (m_sureBtn)
        m_sureBtn->setEnabled(true);
}

// The row's name carries the type id, which onConfirm later reads back as the choice.
void Practice::addTypeRow(const QString &id, const QString &label)
{
    Sprite *row =
        Global::PRACTICE_SWF ? Global::PRACTICE_SWF->createSprite(QStringLiteral("spr_titem")) : nullptr;
    if (!row)
        return;
    row->setName(id);
    row->setScale(TYPE_ROW_SCALE);
    // The new row is not in the list yet, so the size is its index: the third row, at a height of
    // 60, lands at 2 * (60 + 15) = 150.
    row->setY(itemtArr.size() * (row->height() + TYPE_ROW_GAP));
    if (TextField *txt = ScreenKit::text(row, QStringLiteral("txt")))
        txt->setText(label);
    row->addEventListener(TouchEvent::Touch, this, [this, row](Event &e) { onTypeRowTouch(row, e); });
    m_typeList->addChild(row);
    itemtArr.append(row);
}

// A touch that began on a row flips its choice when it ends, however far it moved.
void Practice::onTypeRowTouch(Sprite *row, Event &event)
{
    const auto *touch = dynamic_cast<const TouchEvent *>(&event);
    if (!touch || !isEnd(*touch))
        return;
    // Each part is flipped from its own current state, so the two stay in step only if the row
    // starts with them alike. Only "radio" decides whether the row is chosen.
    for (const char *name : {"itembg", "radio"})
        if (DisplayObject *part = row->getChildByName(QLatin1String(name)))
            part->setVisible(!part->visible());
}

// A null row, or one without a "radio" part, counts as not chosen.
bool Practice::isChosen(const Sprite *row)
{
    const DisplayObject *radio = row ? row->getChildByName(QStringLiteral("radio")) : nullptr;
    return radio && radio->visible();
}

void Practice::onConfirm()
{
    // Chapters are tested before types, so a pupil who has picked neither is told about the
    // chapters first.
    const QStringList chapters = tmenu->selectedTags();
    if (chapters.isEmpty()) {
        Global::showNotice(NO_CHAPTER);
        return;
    }
    QStringList types;
    for (const Sprite *row : std::as_const(itemtArr))
        if (isChosen(row))
            types << row->name();
    if (types.isEmpty()) {
        Global::showNotice(NO_TYPE);
        return;
    }
    // chapterID and typeID only record the choice. The request itself is built from the two lists.
    chapterID = tmenu->selected();
    typeID = Exercise::quotedList(types);
    RequestCallbacks cb = callbacks();
    cb.onSucc = guarded([this](const QVariant &answer) { onQuestionIds(answer); });
    Exercise::send(Exercise::getQuestionId(chapters, types, currSubject), cb);
}

void Practice::onQuestionIds(const QVariant &answer)
{
    QStringList ids;
    for (const QJsonValue &v : answer.toJsonObject().value(QStringLiteral("Questions")).toArray()) {
        const QString id = JsonText::of(v);
        // Entries that read as empty text are left out, so a list of nothing but those ends in the
        // same notice as an empty one.
        if (!id.isEmpty())
            ids << id;
    }
    if (ids.isEmpty()) {
        Global::showNotice(NO_QUESTION);
        return;
    }
    // The panel comes first because onRecord ignores a record that arrives without one. The run's
    // clock starts before the first question is requested, so the time in the summary includes
    // that wait.
    openAnswerPanel();
    m_run.begin(SeeArray::isRandom(ids), qint64(nowMs()));
    show(0);
}

// openAnswerPanel takes the menu out of the skin and closeAnswerPanel puts it back, so the menu's
// parent tells which stage is on.
bool Practice::isChooserShown() const
{
    return m_menu && m_menu->parentSprite() == m_skin;
}

// ---- the answer panel ---------------------------------------------------------------------

void Practice::openAnswerPanel()
{
    Sprite *panel = Global::PRACTICE_SWF
                        ? Global::PRACTICE_SWF->createSprite(QStringLiteral("spr_answerPanel"))
                        : nullptr;
    // Without a panel the chooser stays where it is, with its back button still on.
    if (!panel)
        return;
    // The menu is detached, not disposed of, which is what keeps the tree's selection and the
    // chosen rows for later. While it is off the skin, this object is its parent and so owns it.
    m_skin->removeChild(m_menu);
    m_menu->setParent(this);
    // Back is off while the panel is up, so leaving goes through closeBtn and its question.
    if (m_backBtn)
        m_backBtn->setEnabled(false);
    m_answerPanel = panel;
    // Centred across a width of 1920: a panel 1100 wide starts at 410.
    panel->setPosition((1920 - panel->width()) / 2, ANSWER_PANEL_TOP);
    m_skin->addChild(panel);
    ScreenKit::dropIn(panel, PANEL_DROP, Global::TS_GAP);

    m_submitBtn = ScreenKit::onTriggered(panel, QStringLiteral("sureBtn"), this, [this] { onSubmit(); });
    m_nextBtn = ScreenKit::onTriggered(panel, QStringLiteral("nextBtn"), this, [this] { onNext(); });
    m_prevBtn = ScreenKit::onTriggered(panel, QStringLiteral("prevBtn"), this, [this] { onPrev(); });
    ScreenKit::onTriggered(panel, QStringLiteral("closeBtn"), this, [this] { onClose(); });
    ScreenKit::onTriggered(panel, QStringLiteral("keyBtn"), this, [this] { openKeyPanel(); });
    ScreenKit::onTriggered(panel, QStringLiteral("reportBtn"), this, [this] { onReport(); });
    m_scoreBarTxt = ScreenKit::text(panel, QStringLiteral("scoreBar.txt"));
    m_scoreTxt = ScreenKit::text(panel, QStringLiteral("scoreTxt"));
    m_numTxt = ScreenKit::text(panel, QStringLiteral("numTxt"));
    m_totalTxt = ScreenKit::text(panel, QStringLiteral("totalTxt"));
    const QString integral =
        Global::userinfo ? JsonText::of(Global::userinfo->value(QStringLiteral("integral"))) : QString();
    if (m_scoreBarTxt)
        m_scoreBarTxt->setText(integral);
    // The bar shows the text as the server gave it, but points are added to its leading whole
    // number: "120.5" counts as 120, and text without a leading number as 0.
    totalScore = QuizRun::wholeNumber(integral);
    m_pictureArea = areaPanel(panel, QStringLiteral("pictureArea"), {1030, 345});
    m_componentArea = areaPanel(panel, QStringLiteral("componentArea"), {1008, 182});
    m_componentArea->setHorizontalScrollPolicy(ScrollPolicy::Off);
}

// The chooser comes back with the tree and the type rows as they were.
void Practice::closeAnswerPanel()
{
    // Waiting steps go first, so that none of them fires on a panel that is already being taken
    // apart.
    dropAutomaticSteps();
    closePicturePanel();
    closeKeyPanel();
    m_picture->clear();
    takeTopicDown();
    if (m_answerPanel) {
        Sprite *panel = m_answerPanel;
        // Cleared before dispose, so code that runs during the disposal already finds no panel.
        m_answerPanel.clear();
        Tweener::killTweensOf(panel);
        panel->dispose();
    }
    // These plain pointers lead to children of the panel just disposed of and, unlike the QPointer
    // members, do not reset themselves.
    m_pictureArea = m_componentArea = nullptr;
    m_submitBtn = m_nextBtn = m_prevBtn = nullptr;
    m_scoreBarTxt = m_scoreTxt = m_numTxt = m_totalTxt = nullptr;
    m_run.clear();
    m_topicObj.reset();
    if (m_backBtn)
        m_backBtn->setEnabled(true);
    // The parent test keeps a menu that is already in place from being added again. destroy calls
    // this before it sets m_destroyed, so there too the menu returns to the skin.
    if (m_menu && !m_destroyed && m_menu->parentSprite() != m_skin)
        m_skin->addChild(m_menu);
}

void Practice::show(int target)
{
    // Stepping past either end is simply ignored, so onNext and onPrev can pass position + 1 and
    // position - 1 without a range check.
    if (!m_run.isValidPosition(target))
        return;
    RequestCallbacks cb = callbacks();
    cb.onSucc = guarded([this, target](const QVariant &answer) { onRecord(target, answer); });
    Exercise::send(Exercise::getQuestions(m_run.idAt(target), currSubject), cb);
}

// The position moves when its record is in: a request that fails leaves the question shown.
void Practice::onRecord(int target, const QVariant &answer)
{
    // The panel may have been closed while the request was under way.
    if (!m_answerPanel)
        return;
    const QuestionRecord record = QuestionRecord::read(answer);
    // Tested before anything on the panel changes, so an unusable record leaves the question shown
    // untouched.
    if (!record.hasQuestion() || !topic::ComponentFactory::isKnownType(record.type)) {
        skip(target);
        return;
    }
    m_topicObj = record;
    m_run.position = target;
    if (m_nextBtn)
        m_nextBtn->setEnabled(!m_run.isLast(target));
    if (m_prevBtn)
        m_prevBtn->setEnabled(target != 0);

    // A picture still loading for the previous question is abandoned first, otherwise it could
    // arrive after the area has been emptied and show beside the new one.
    m_picture->clear();
    m_pictureArea->removeChildren(true);
    m_pictureArea->scrollTo(0, 0);
    // The picture can come after the panel has closed. The pointer is then null and the callback
    // has to dispose of the image itself, since no container takes it.
    QPointer<ScrollContainer> area = m_pictureArea;
    m_picture->load(record.Question, PICTURE_SCALE, [area](Image *image) {
        if (area)
            area->addChildAt(image, 0);
        else
            image->dispose();
    });

    // Turned on for every new question and off again below when an answer is already held. onNext
    // reads this button's state as the sign of an unanswered question.
    if (m_submitBtn)
        m_submitBtn->setEnabled(true);
    // The previous component has to leave the area before the next one is built in it.
    takeTopicDown();
    // A question submitted earlier comes back with its held answer. Submitting stays off for it,
    // so its points and counts cannot be added twice.
    const std::optional<HeldAnswer> held = m_run.heldAt(target);
    m_topic = ScreenKit::showComponent(record, m_componentArea, 0, held, true, this);
    if (held && m_submitBtn)
        m_submitBtn->setEnabled(false);
    if (m_scoreTxt)
        m_scoreTxt->setText(QString::number(record.scoreValue()));
    if (m_numTxt)
        m_numTxt->setText(QString::number(target + 1));
    if (m_totalTxt)
        m_totalTxt->setText(QString::number(m_run.size()));
}

// A question the server no longer has, or one of a kind no component answers, leaves the run:
// the next one in the direction of travel takes its place.
void Practice::skip(int target)
{
    // m_topicObj is empty until a first record has been accepted, which tells leaveOut whether
    // there is a question to stay on. With several unusable questions in a row, show, onRecord and
    // skip call for one another; each round removes an id, so the chain ends at the latest with an
    // empty run.
    const QuizRun::StepPast next = m_run.leaveOut(target, m_topicObj.has_value());
    if (m_totalTxt)
        m_totalTxt->setText(QString::number(m_run.size()));
    if (next.kind == QuizRun::StepPast::Empty) {
        closeAnswerPanel();
        Global::showNotice(NO_QUESTION);
    } else if (next.kind == QuizRun::StepPast::Fetch) {
        show(next.position);
    } else {
        // The question shown stays, but the removal may have made it the first or last one, so
        // both buttons are set again.
        if (m_nextBtn)
            m_nextBtn->setEnabled(!m_run.isLast(m_run.position));
        if (m_prevBtn)
            m_prevBtn->setEnabled(m_run.position != 0);
        // When the removed question was the only one left to answer, nothing else would bring up
        // the summary.
        if (m_run.allAnswered())
            showSummary();
    }
}

void Practice::takeTopicDown()
{
    ScreenKit::takeDown(m_topic);
}

void Practice::onSubmit()
{
    // m_topic resets itself when its component is deleted, so both are tested before use.
    if (!m_topic || !m_topicObj)
        return;
    if (!m_topic->isAnswer()) {
        Global::showNotice(ANSWER_FIRST);
        return;
    }
    // The answer is frozen before it is judged and stored, so the value held is the one that was
    // judged.
    m_topic->setDisabled(true);
    if (m_submitBtn)
        m_submitBtn->setEnabled(false);
    const bool right = m_topic->isRight();
    playJudgement(right);
    // The position is read once, so the stored answer and the test for the last question below
    // refer to the same place.
    const int position = m_run.position;
    const int score = m_topicObj->scoreValue();
    m_run.submit(position, right, m_topic->value(), score);
    if (right) {
        const QString total = ScreenKit::creditPoints(totalScore, score);
        if (m_scoreBarTxt)
            m_scoreBarTxt->setText(total);
    }
    // The last question leads to the summary after 1.2 s, any other to the next question after 1.5
    // s.
    if (m_run.isLast(position))
        scheduleStep(SUMMARY_AFTER_LAST, [this] { showSummary(); });
    else
        scheduleStep(NEXT_AFTER_SUBMIT, [this] { onNext(); });
}

// The clip shows for 0.7 s, or for 1.1 s when it still runs then.
void Practice::playJudgement(bool right)
{
    if (right)
        MusicBox::getInstance()->playRightSound();
    else
        MusicBox::getInstance()->playWrongSound();
    // A clip left from a quick earlier submit goes first, so that two verdicts never overlap.
    if (m_clip)
        m_clip->dispose();
    const QString name = right ? QStringLiteral("mc_aniright") : QStringLiteral("mc_aniwrong");
    MovieClip *clip = Global::PRACTICE_SWF ? Global::PRACTICE_SWF->createMovieClip(name) : nullptr;
    if (!clip)
        return;
    clip->setName(name);
    // The clip lies over the panel and must not catch touches meant for the controls below it.
    clip->setTouchable(false);
    clip->alignPivotToCenter();
    clip->setPosition(960, 480);
    clip->setCurrentFrame(0);
    m_skin->addChild(clip);
    clip->play();
    m_clip = clip;
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    if (!juggler)
        return;
    // Another judgement or destroy may dispose of the clip before the delay ends, so the callbacks
    // hold it weakly and test it.
    QPointer<MovieClip> shown = clip;
    juggler->delayedCall(clip, CLIP_SHOWS, [shown, juggler] {
        if (!shown)
            return;
        if (!shown->isPlaying()) {
            shown->dispose();
            return;
        }
        // A clip still running is frozen on its current frame for the remaining 0.4 s.
        shown->stop();
        juggler->delayedCall(shown, CLIP_MORE, [shown] {
            if (shown)
                shown->dispose();
        });
    });
}

// Serves both the button and the automatic step after a submit. By then onSubmit has turned the
// submit button off, so the step passes the test below.
void Practice::onNext()
{
    if (!m_answerPanel)
        return;
    // A question that was not submitted keeps the pupil here.
    if (!m_submitBtn || m_submitBtn->enabled()) {
        Global::showNotice(ANSWER_FIRST);
        return;
    }
    show(m_run.position + 1);
}

// Going back needs no submitted answer, unlike going forward. At the first question it asks for
// -1, which show ignores.
void Practice::onPrev()
{
    if (m_answerPanel && m_topicObj)
        show(m_run.position - 1);
}

// ---- key, explanation, report, close ------------------------------------------------------

void Practice::openKeyPanel()
{
    // The key needs an answer entered, not one submitted.
    if (!m_topic || !m_topicObj || !m_topic->isAnswer()) {
        Global::showNotice(ANSWER_FIRST);
        return;
    }
    if (m_keyPanel || !Global::PRACTICE_SWF)
        return;
    Sprite *panel = Global::PRACTICE_SWF->createSprite(QStringLiteral("spr_keyPanel"));
    if (!panel)
        return;
    m_keyPanel = panel;
    Global::set_blurFilter(m_skin, true);
    // The panel is a child of the screen and not of the skin, so the blur set on the skin leaves
    // it sharp. For the same reason it has to take over the skin's scale itself.
    addChild(panel);
    ScreenKit::centreOnStage(panel);
    panel->setScale(m_skin->scaleX());
    ScreenKit::dropIn(panel, POPUP_DROP, Global::TS_GAP);
    if (TextField *txt = ScreenKit::text(panel, QStringLiteral("txt"))) {
        txt->setColor(Qt::black);
        txt->setMultiline(true);
        txt->setWordWrap(true);
        txt->setHtmlText(KeyText::practiceKeyHtml(*m_topicObj, LINK_COLOR));
        // The listener is on the whole text field, so a touch ending anywhere in it opens the
        // explanation, not just one on the link. A cancelled touch does not count here.
        if (m_topicObj->hasAnalysis())
            txt->addEventListener(TouchEvent::Touch, this, [this](Event &e) {
                const auto *touch = dynamic_cast<const TouchEvent *>(&e);
                if (touch && touch->phase() == TouchPhase::Ended)
                    openPicturePanel();
            });
    }
    ScreenKit::onTriggered(panel, QStringLiteral("sureBtn"), this, [this] { closeKeyPanel(); });
}

void Practice::closeKeyPanel()
{
    if (!m_keyPanel)
        return;
    // The explanation is opened from the key panel, so it closes along with it.
    closePicturePanel();
    Sprite *panel = m_keyPanel;
    m_keyPanel.clear();
    // During destroy the blur is left alone, because the skin is about to be disposed of.
    if (!m_destroyed)
        Global::set_blurFilter(m_skin, false);
    panel->dispose();
}

void Practice::openPicturePanel()
{
    // The analysis test also covers the dereference of the optional further down.
    if (m_picturePanel || !m_topicObj || !m_topicObj->hasAnalysis() || !Global::PRACTICE_SWF)
        return;
    Sprite *panel = Global::PRACTICE_SWF->createSprite(QStringLiteral("spr_picturePanel"));
    if (!panel)
        return;
    m_picturePanel = panel;
    addChild(panel);
    ScreenKit::centreOnStage(panel);
    panel->setScale(m_skin->scaleX());
    ScreenKit::dropIn(panel, POPUP_DROP, Global::TS_GAP);
    ScrollContainer *area = areaPanel(panel, QStringLiteral("pictureArea"), {794.55, 468.6});
    QPointer<ScrollContainer> target = area;
    // Centred in the area along each axis in which it is smaller.
    m_analysis->load(*m_topicObj->analysis, PICTURE_SCALE, [target](Image *image) {
        if (!target) {
            image->dispose();
            return;
        }
        // In a view 794.55 wide, an image of 500 starts at 147.275. A wider one would give a
        // negative offset, so it starts at 0 and scrolls from its left edge.
        const QSizeF view = target->viewportSize();
        image->setPosition(std::max(0.0, (view.width() - image->width()) / 2),
                           std::max(0.0, (view.height() - image->height()) / 2));
        target->addChild(image);
    });
    ScreenKit::onTriggered(panel, QStringLiteral("closeBtn"), this, [this] { closePicturePanel(); });
}

// Also before the picture has come: the load is abandoned.
void Practice::closePicturePanel()
{
    // Runs even when no panel is open, so a load cannot outlast the panel it was meant for.
    m_analysis->clear();
    if (!m_picturePanel)
        return;
    Sprite *panel = m_picturePanel;
    m_picturePanel.clear();
    panel->dispose();
}

void Practice::onReport()
{
    if (!m_topicObj)
        return;
    // Taken now and captured, so the report names the question shown when the button was pressed,
    // even if the run moves on before the notice is confirmed.
    const QString id = m_run.idAt(m_run.position);
    Global::noticeHandlers().sureNoticeHandler = guarded([this, id](const QVariantList &) {
        // The answer is only its code's notice.
        Exercise::send(Exercise::error(id), callbacks());
    });
    Global::showNotice(REPORT_QUESTION);
}

void Practice::onClose()
{
    Global::noticeHandlers().sureNoticeHandler = guarded([this](const QVariantList &) {
        // Closing is decided: a step still waiting after a submit is dropped.
        dropAutomaticSteps();
        // With nothing answered there is no result to show or save, so the panel closes straight
        // away.
        if (m_run.answered == 0) {
            closeAnswerPanel();
            return;
        }
        // Filed under m_steps like the steps after a submit, so closing the panel or destroying
        // the screen cancels it too.
        if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
            juggler->delayedCall(&m_steps, SUMMARY_AFTER_CLOSE, [this] { showSummary(); });
    });
    Global::showNotice(END_QUESTION);
}

void Practice::showSummary()
{
    if (!m_answerPanel)
        return;
    // Drops a waiting step to the next question, which would otherwise change the panel behind the
    // summary.
    dropAutomaticSteps();
    // The text and the record are made now and captured by value, because closeAnswerPanel clears
    // m_run before the save is sent. The time also stops here, not when the notice is confirmed.
    const QString summary = m_run.summary(qint64(nowMs()));
    const QString questions = m_run.record();
    const QJsonObject record = Exercise::addQuestionsResult(currSubject, questions, m_run.earned);
    Global::noticeHandlers().sureNoticeHandler = guarded([this, record, questions](const QVariantList &) {
        // The panel closes at once; the record stays with the request until it is saved.
        closeAnswerPanel();
        // A run with an empty record is closed without a save.
        if (!questions.isEmpty())
            save(record);
    });
    Global::showNotice(summary, nullptr, true, true);
}

// A save that fails keeps its record in the notice's repeat handler: sure sends it again, close
// gives it up.
void Practice::save(const QJsonObject &record)
{
    RequestCallbacks cb = callbacks();
    cb.onSucc = guarded([this](const QVariant &answer) {
        // The success notice is for an answer that carries no value; any other answer passes
        // without one.
        if (!answer.isValid())
            Global::showNotice(SAVED);
    });
    cb.onErrorNoticeClose = guarded([this](const QVariantList &params) {
        // Reads back the record placed in onErrorNoticeParams below. A missing parameter gives an
        // empty object, which ends the repeats.
        const QJsonObject again = params.value(0).toJsonObject();
        if (!again.isEmpty())
            save(again);
    });
    cb.onErrorNoticeParams = {record};
    Exercise::send(record, cb);
}

// ---- steps and tear-down ------------------------------------------------------------------

void Practice::scheduleStep(double seconds, std::function<void()> step)
{
    // m_steps is the key that dropAutomaticSteps cancels by. Without a main juggler the step is
    // not run at all.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->delayedCall(&m_steps, seconds, std::move(step));
}

void Practice::dropAutomaticSteps()
{
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(&m_steps);
}

void Practice::destroy()
{
    if (m_destroyed)
        return;
    // Has to come before the flag is set and the skin released: closing the panel still uses the
    // skin and returns the menu to it.
    if (m_answerPanel)
        closeAnswerPanel();
    m_destroyed = true;
    dropAutomaticSteps();
    // Calls filed under the screen itself are separate from those under m_steps and need their own
    // cancel.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    closeKeyPanel();
    m_picture->clear();
    m_analysis->clear();
    if (m_clip)
        m_clip->dispose();
    // The contents go before the containers: tree and rows first, then the menu, then the skin.
    // The pointers are set to null along the way, so none is left leading to a disposed object.
    if (tmenu)
        tmenu->destroy();
    for (Sprite *row : std::as_const(itemtArr))
        row->dispose();
    itemtArr.clear();
    if (m_menu)
        m_menu->dispose();
    m_menu = nullptr;
    m_treeArea = m_typeList = nullptr;
    tmenu = nullptr;
    if (m_skin)
        m_skin->dispose();
    m_skin = nullptr;
    // The pack is held globally, so it is cleared as well as disposed of; the null tests before
    // createSprite then find none.
    if (Global::PRACTICE_SWF)
        Global::PRACTICE_SWF->dispose();
    Global::PRACTICE_SWF.clear();
    dispose();
}
