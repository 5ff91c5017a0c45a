/*
 * Runs a tutoring session on one weak chapter. start, requestIds and onIds bring the section's
 * question ids into m_run, then fetch and onRecord bring in the questions one at a time. m_record
 * is the question on screen, while m_run keeps the order, the position and the answers. onSubmit
 * judges and records an answer, then schedules the next question or the statistics, whose sure
 * handler calls save. Server answers come back through guarded, so they do nothing after destroy.
 * obj has to be set before the opening tween ends, or no questions are asked for.
 */
#include "comp/IntellTutoring.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/Exercise.h"
#include "comm/ServerDictonary.h"
#include "comp/KeyText.h"
#include "comp/PictureSlot.h"
#include "comp/ScreenKit.h"
#include "display/topic/Component.h"
#include "display/topic/ComponentFactory.h"
#include "tool/AdaptiveImg.h"
#include "tool/JsonText.h"
#include "tool/MusicBox.h"
#include "tool/SeeArray.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"

#include <QJsonObject>

using namespace engine::display;
using engine::anim::Tweener;

namespace {

constexpr double kComponentMargin = 16;

// A scroll panel standing where the skin's empty area `name` is, of its size.
ScrollContainer *panelAt(Sprite *skin, const QString &name)
{
    DisplayObject *area = skin ? skin->getChildByName(name) : nullptr;
    // A skin without the area still gets a usable panel, 400 by 300 at the origin.
    const QRectF r =
        area ? QRectF(area->x(), area->y(), area->width(), area->height()) : QRectF(0, 0, 400, 300);
    auto *panel = new ScrollContainer(r.width(), r.height());
    panel->setName(name + QStringLiteral("Panel"));
    panel->setPosition(r.x(), r.y());
    panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    // Placed directly above the area in the stacking order, so whatever the skin draws over the
    // area also stays over the panel.
    if (area)
        skin->addChildAt(panel, skin->getChildIndex(area) + 1);
    else
        skin->addChild(panel);
    return panel;
}

} // namespace

// Wraps a callback so that it runs only while the screen exists and has not been destroyed. The
// QPointer covers a deleted screen; m_destroyed covers the time between destroy and deletion, when
// the object is still there but its parts are gone.
template <typename F> auto IntellTutoring::guarded(F fn)
{
    return [self = QPointer<IntellTutoring>(this), fn](auto &&...args) {
        if (self && !self->m_destroyed)
            fn(std::forward<decltype(args)>(args)...);
    };
}

IntellTutoring::IntellTutoring(Sprite *skin, QObject *parent) : Screen(parent), m_skin(skin)
{
    setName(QStringLiteral("intellTutoring"));
    if (!m_skin)
        m_skin = new Sprite;
    addChild(m_skin);
    AdaptiveImg::FULL_IMG(m_skin);

    m_titleTxt = ScreenKit::text(m_skin, QStringLiteral("titleTxt"));
    m_totalTxt = ScreenKit::text(m_skin, QStringLiteral("totalTxt"));
    m_scoreTxt = ScreenKit::text(m_skin, QStringLiteral("scoreTxt"));
    m_totalScoreTxt = ScreenKit::text(m_skin, QStringLiteral("totalScoreTxt"));
    m_nextBtn = ScreenKit::button(m_skin, QStringLiteral("nextBtn"));
    m_prevBtn = ScreenKit::button(m_skin, QStringLiteral("prevBtn"));
    m_questionPanel = panelAt(m_skin, QStringLiteral("questionArea"));
    m_questionPicture = new PictureSlot(this);
    m_analysisPicture = new PictureSlot(this);

    ScreenKit::whenOnStage(this, [this] { start(); });
}

IntellTutoring::~IntellTutoring() = default;

void IntellTutoring::setObj(const QVariant &value)
{
    // Data of any other form leaves obj empty. requestIds and fetch then return without asking,
    // and save goes to the menu.
    obj = IntellChapter::from(value);
}

double IntellTutoring::nowMs() const
{
    const engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    // The juggler counts in seconds, so 12.5 becomes 12500. The start of the run and its summary
    // both take their time from here and so share one clock.
    return juggler ? juggler->now() * 1000.0 : 0.0;
}

// ---- start --------------------------------------------------------------------------------

void IntellTutoring::start()
{
    if (m_destroyed)
        return;
    ScreenKit::onTriggered(m_skin, QStringLiteral("backBtn"), this, [this] { onBack(); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("answerBtn"), this, [this] { onAnswer(); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("keyBtn"), this, [this] { onKey(); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("nextBtn"), this, [this] { onNext(); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("prevBtn"), this, [this] { onPrev(); });
    // "movieBtn" has nothing to play.

    engine::anim::TweenOptions options;
    options.ease = engine::anim::Ease::QuadOut;
    // The ids are asked for when the opening tween has ended; guarded, because the screen may be
    // destroyed during it.
    options.onComplete = guarded([this] { requestIds(); });
    Tweener::from(m_skin, Global::TS_GAP, {{"scaleX", "0.1"}, {"scaleY", "0.1"}}, options);
}

void IntellTutoring::requestIds()
{
    if (!obj)
        return;
    RequestCallbacks cb;
    cb.onSucc = guarded([this](const QVariant &answer) { onIds(answer); });
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    Exercise::send(Exercise::qxq(obj->subject, obj->chapterID, obj->quarterID, obj->chapterName), cb);
}

void IntellTutoring::onIds(const QVariant &answer)
{
    const QJsonObject record = answer.toJsonObject();
    // Empty parts are dropped, so "12||15|" gives the two ids 12 and 15, and an empty text gives
    // none.
    const QStringList ids =
        JsonText::of(record.value(QStringLiteral("QID"))).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    // No list (the section has no questions): the screen stays, and "backBtn" leads to the menu.
    if (ids.isEmpty()) {
        Global::showNotice(ServerDictonary::TOPIC_NULL);
        return;
    }
    const QString integral =
        Global::userinfo ? JsonText::of(Global::userinfo->value(QStringLiteral("integral"))) : QString();
    if (m_totalTxt)
        m_totalTxt->setText(QStringLiteral("总题数：") + QString::number(ids.size()));
    if (m_totalScoreTxt)
        m_totalScoreTxt->setText(QStringLiteral("总积分：") + integral);
    // Kept as a number beside the text shown, because onSubmit needs it to credit points.
    m_total = QuizRun::wholeNumber(integral);
    // The run must begin before fetch, which checks the position against it. It starts with the
    // list that isRandom returns, not with ids itself.
    m_run.begin(SeeArray::isRandom(ids), qint64(nowMs()));
    fetch(0);
}

// ---- questions ----------------------------------------------------------------------------

void IntellTutoring::fetch(int target)
{
    // onNext and onPrev pass the position plus or minus one without a check of their own; going
    // back from the first question asks for -1 and is stopped here.
    if (!m_run.isValidPosition(target) || !obj)
        return;
    RequestCallbacks cb;
    // target travels with the request, because m_run.position still names the old question until
    // the answer is in.
    cb.onSucc = guarded([this, target](const QVariant &answer) { onRecord(target, answer); });
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    Exercise::send(Exercise::getQuestions(m_run.idAt(target), obj->subject), cb);
}

// The position moves when its record is in: a request that fails leaves the question shown as it
// was, with the buttons that go with it.
void IntellTutoring::onRecord(int target, const QVariant &answer)
{
    const QuestionRecord record = QuestionRecord::read(answer);
    // Tested before anything on the screen changes, so a record that cannot be used leaves the
    // present question untouched while skip looks for another.
    if (!record.hasQuestion() || !topic::ComponentFactory::isKnownType(record.type)) {
        skip(target);
        return;
    }
    m_record = record;
    m_run.position = target;
    updateButtons(target);
    m_questionPicture->clear();
    m_questionPanel->removeChildren(true);
    m_questionPanel->scrollTo(0, 0);
    // The picture arrives later, when the panel may be gone. The image then has no parent to own
    // it and is disposed of in the callback.
    QPointer<ScrollContainer> panel = m_questionPanel;
    m_questionPicture->load(record.Question, PICTURE_SCALE, [panel](Image *image) {
        if (!panel) {
            image->dispose();
            return;
        }
        // Centred across the panel when it is narrower.
        image->setX(std::max(0.0, (panel->viewportSize().width() - image->width()) / 2));
        // Index 0 puts the picture beneath anything else in the panel.
        panel->addChildAt(image, 0);
    });
    if (m_titleTxt)
        m_titleTxt->setText(QStringLiteral("题目：") + QString::number(target + 1));
    if (m_scoreTxt)
        m_scoreTxt->setText(QStringLiteral("分数：") + record.score);
}

// A question the server no longer has, or one of a kind no component answers, is left out of
// the run: the next one in the direction of travel takes its place.
void IntellTutoring::skip(int target)
{
    // The second argument tells the run whether a question is on screen to stay at; before the
    // first record has come there is none.
    const QuizRun::StepPast next = m_run.leaveOut(target, m_record.has_value());
    if (m_totalTxt)
        m_totalTxt->setText(QStringLiteral("总题数：") + QString::number(m_run.size()));
    if (next.kind == QuizRun::StepPast::Empty) {
        m_record.reset();
        m_questionPicture->clear();
        m_questionPanel->removeChildren(true);
        Global::showNotice(ServerDictonary::TOPIC_NULL);
    } else if (next.kind == QuizRun::StepPast::Fetch) {
        // If this record is unusable too, onRecord comes back to skip, so several bad questions in
        // a row are passed one request at a time.
        fetch(next.position);
    } else {
        // The shown question stays, but the run has become shorter, so it may now be the last one
        // and the buttons are worked out again.
        updateButtons(m_run.position);
        // With the rest answered, no further submit would bring up the statistics, so they are
        // shown from here. When the pupil is already leaving, onBackSure has scheduled them
        // itself.
        if (m_run.allAnswered() && !m_leaving)
            showStatistics();
    }
}

void IntellTutoring::updateButtons(int position)
{
    if (m_nextBtn)
        m_nextBtn->setEnabled(!m_run.isLast(position));
    if (m_prevBtn)
        m_prevBtn->setEnabled(position != 0);
}

// ---- buttons ------------------------------------------------------------------------------

void IntellTutoring::onBack()
{
    // Replaces the sure handler before the notice opens, so that sure leads to onBackSure and not
    // to an earlier notice's step.
    Global::noticeHandlers().sureNoticeHandler = guarded([this](const QVariantList &) { onBackSure(); });
    Global::showNotice(LEAVE_QUESTION);
}

void IntellTutoring::onBackSure()
{
    // Nothing answered means nothing to save. onSaved relies on this test too: it sets the count
    // to 0 so that the next sure goes straight to the menu.
    if (m_run.answered == 0) {
        ModeChangeRequest::send(Mode::MENU);
        return;
    }
    // Leaving is decided: a step still waiting after a submit would abandon the save.
    m_leaving = true;
    // Cancels only the calls registered under &m_steps. The statistics call below is registered
    // under this, so it is not affected, and destroy cancels it.
    dropAutomaticStep();
    // The notice's handlers are cleared after this returns: the next notice comes later.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->delayedCall(this, STATISTICS_AFTER_BACK, [this] { showStatistics(); });
}

void IntellTutoring::onAnswer()
{
    if (!m_record)
        return;
    openAnswerPopup();
}

void IntellTutoring::onKey()
{
    // The key is shown only for a question already answered. openKeyPopup reads m_record without a
    // test of its own and relies on this one.
    if (!m_run.isHeld(m_run.position) || !m_record) {
        Global::showNotice(ANSWER_FIRST);
        return;
    }
    openKeyPopup();
}

void IntellTutoring::onNext()
{
    // Both the button and the automatic step after a submit come through here, so neither moves on
    // from an unanswered question.
    if (!m_run.isHeld(m_run.position)) {
        Global::showNotice(ANSWER_FIRST);
        return;
    }
    fetch(m_run.position + 1);
}

void IntellTutoring::onPrev()
{
    if (!m_record)
        return;
    fetch(m_run.position - 1);
}

// ---- answering popup ----------------------------------------------------------------------

bool IntellTutoring::isAnswerPopupOpen() const
{
    // A closed popup is kept for reuse, so a pointer that is set does not mean the popup is open;
    // its place under this screen does.
    return m_answerPopup && m_answerPopup->parentSprite() == this;
}

void IntellTutoring::openAnswerPopup()
{
    // Built on the first opening only. Later openings reuse it, which also keeps the button
    // handlers from being registered twice.
    if (!m_answerPopup) {
        Sprite *popup =
            Global::COACH_SWF ? Global::COACH_SWF->createSprite(QStringLiteral("spr_ckeypanel")) : nullptr;
        if (!popup)
            return;
        m_answerPopup = popup;
        m_componentPanel = panelAt(popup, QStringLiteral("componentArea"));
        m_submitBtn =
            ScreenKit::onTriggered(popup, QStringLiteral("submitBtn"), this, [this] { onSubmit(); });
        ScreenKit::onTriggered(popup, QStringLiteral("closeBtn"), this, [this] { closeAnswerPopup(); });
    }
    Global::set_blackFilter(this, true, 0.5);
    addChild(m_answerPopup);
    ScreenKit::centreOnStage(m_answerPopup, ANSWER_POPUP_DOWN);
    m_answerPopup->setScale(m_skin->scaleX());
    ScreenKit::dropIn(m_answerPopup, POPUP_DROP, POPUP_SECONDS);
    showComponent();
}

void IntellTutoring::showComponent()
{
    if (m_submitBtn)
        m_submitBtn->setEnabled(true);
    // The old component goes before the test for a record, so the popup cannot show a component
    // left from another question.
    takeComponentDown();
    if (!m_record)
        return;
    // An answer already given is handed to the component, and submit is switched off, so a
    // question cannot be credited a second time.
    const std::optional<HeldAnswer> held = m_run.heldAt(m_run.position);
    m_component = ScreenKit::showComponent(*m_record, m_componentPanel, kComponentMargin, held, false, this);
    if (held && m_submitBtn)
        m_submitBtn->setEnabled(false);
}

void IntellTutoring::takeComponentDown()
{
    ScreenKit::takeDown(m_component);
}

// The popup stays for the next opening, which builds the component anew; an edit still open in
// it goes with the component.
void IntellTutoring::closeAnswerPopup()
{
    takeComponentDown();
    Global::set_blackFilter(this, false);
    if (m_answerPopup && m_answerPopup->parentSprite() == this) {
        // Closing during the drop-in would otherwise leave a tween moving a popup that is no
        // longer shown.
        Tweener::killTweensOf(m_answerPopup);
        removeChild(m_answerPopup);
        // Off the display tree the popup still needs an owner; as a QObject child it is deleted
        // with the screen.
        m_answerPopup->setParent(this);
    }
}

void IntellTutoring::onSubmit()
{
    if (!m_component || !m_record)
        return;
    // An unanswered component stays editable and the popup stays open, so the pupil can go on
    // after the notice.
    if (!m_component->isAnswer()) {
        Global::showNotice(ANSWER_FIRST);
        return;
    }
    // Locked before judging, so the answer recorded below is the one that was judged and a second
    // tap on submit finds the button off.
    m_component->setDisabled(true);
    if (m_submitBtn)
        m_submitBtn->setEnabled(false);
    const bool right = m_component->isRight();
    showFeedback(right);
    const int position = m_run.position;
    const int score = m_record->scoreValue();
    // Must come before closeAnswerPopup, which takes the component down, since the value is read
    // from it here.
    m_run.submit(position, right, m_component->value(), score);
    if (right) {
        const QString total = ScreenKit::creditPoints(m_total, score);
        if (m_totalScoreTxt)
            m_totalScoreTxt->setText(QStringLiteral("总积分：") + total);
    }
    closeAnswerPopup();
    // The last position leads to the statistics even if an earlier step moved the pupil about; any
    // other position leads to onNext. Both wait, which leaves time for the feedback picture and
    // sound.
    if (m_run.isLast(position))
        scheduleStep(STATISTICS_AFTER_LAST, [this] { showStatistics(); });
    else
        scheduleStep(NEXT_AFTER_SUBMIT, [this] { onNext(); });
}

void IntellTutoring::showFeedback(bool right)
{
    if (right)
        MusicBox::getInstance()->playRightSound();
    else
        MusicBox::getInstance()->playWrongSound();
    if (m_feedback)
        m_feedback->dispose();
    Image *picture = Global::COACH_SWF ? Global::COACH_SWF->createImage(right ? QStringLiteral("img_rightbg")
                                                                              : QStringLiteral("img_wrongbg"))
                                       : nullptr;
    if (!picture)
        return;
    picture->setName(right ? QStringLiteral("img_rightbg") : QStringLiteral("img_wrongbg"));
    // With the pivot in the middle, the position below names the picture's centre, and the picture
    // grows from there.
    picture->alignPivotToCenter();
    picture->setPosition(960, 480);
    // Touches pass through the picture to the controls it covers while it is shown.
    picture->setTouchable(false);
    m_skin->addChild(picture);
    m_feedback = picture;
    engine::anim::TweenOptions options;
    options.ease = engine::anim::Ease::BackOut;
    // The picture may be disposed of before the tween ends, by the next feedback or with the skin,
    // so the completion checks it first.
    QPointer<Image> shown = picture;
    options.onComplete = [shown] {
        if (shown)
            shown->dispose();
    };
    Tweener::from(picture, FEEDBACK_SECONDS, {{"scaleX", 0.2}, {"scaleY", 0.2}}, options);
}

// ---- key popup ----------------------------------------------------------------------------

void IntellTutoring::openKeyPopup()
{
    // One key popup at a time. Unlike the answer popup, it is built for each opening and disposed
    // of on closing, since its text belongs to one question.
    if (m_keyPopup || !Global::COACH_SWF)
        return;
    Sprite *popup = Global::COACH_SWF->createSprite(QStringLiteral("spr_canswerpanel"));
    if (!popup)
        return;
    m_keyPopup = popup;
    ScrollContainer *panel = panelAt(popup, QStringLiteral("analysisArea"));
    ScreenKit::onTriggered(popup, QStringLiteral("closeBtn"), this, [this] { closeKeyPopup(); });
    Global::set_blackFilter(this, true, 0.5);
    addChild(popup);
    ScreenKit::centreOnStage(popup, KEY_POPUP_DOWN);
    popup->setScale(m_skin->scaleX());
    ScreenKit::dropIn(popup, POPUP_DROP, POPUP_SECONDS);

    if (TextField *answer = ScreenKit::text(popup, QStringLiteral("answerTxt"))) {
        answer->setHAlign(Qt::AlignLeft);
        answer->setVAlign(Qt::AlignTop);
        answer->setMultiline(true);
        answer->setWordWrap(true);
        // A long answer wraps and makes the field grow downwards.
        answer->setAutoSize(TextAutoSize::Vertical);
        answer->setText(KeyText::tutoringAnswer(*m_record));
    }
    TextField *analysis = ScreenKit::text(popup, QStringLiteral("analysisTxt"));
    if (m_record->hasAnalysis()) {
        // The skin's text is blanked because the explanation comes as a picture in the panel.
        if (analysis)
            analysis->setText(QString());
        // The explanation is read by the picture rule, as every other picture.
        QPointer<ScrollContainer> target = panel;
        m_analysisPicture->load(*m_record->analysis, PICTURE_SCALE, [target](Image *image) {
            if (!target) {
                image->dispose();
                return;
            }
            image->setX(std::max(0.0, (target->viewportSize().width() - image->width()) / 2));
            target->addChildAt(image, 0);
        });
    } else if (analysis) {
        analysis->setText(NO_ANALYSIS);
    }
}

void IntellTutoring::closeKeyPopup()
{
    // Done even without an open popup, and before the popup goes, so the picture is released ahead
    // of the panel that shows it.
    m_analysisPicture->clear();
    if (!m_keyPopup)
        return;
    Global::set_blackFilter(this, false);
    Sprite *popup = m_keyPopup;
    // Cleared before the dispose, so that m_keyPopup does not point at a popup being torn down and
    // the next onKey can build a new one.
    m_keyPopup.clear();
    popup->dispose();
}

// ---- statistics and saving ----------------------------------------------------------------

void IntellTutoring::showStatistics()
{
    // The handlers are set before the notice is shown: sure saves the run.
    NoticeHandlers &handlers = Global::noticeHandlers();
    handlers.sureNoticeHandler = guarded([this](const QVariantList &) { save(); });
    // After a save that failed, the pupil may also leave without saving.
    if (m_saveFailed)
        handlers.closeNoticeHandler = guarded([] { ModeChangeRequest::send(Mode::MENU); });
    Global::showNotice(m_run.summary(qint64(nowMs())), nullptr, true, !m_saveFailed);
}

void IntellTutoring::save()
{
    const QString questions = m_run.record();
    // Without a record of answers, or without a chapter to save them under, there is nothing to
    // send and the menu follows directly.
    if (questions.isEmpty() || !obj) {
        ModeChangeRequest::send(Mode::MENU);
        return;
    }
    // A failed request does not call onSucc, so the flag stays set. The back button then leads
    // through onBackSure to the statistics again, where sure repeats the save and close leaves
    // without it.
    m_saveFailed = true; // until the server confirms it
    RequestCallbacks cb;
    cb.onSucc = guarded([this](const QVariant &answer) {
        // 606 comes without an argument; any other answer saved nothing.
        if (!answer.isValid())
            onSaved();
    });
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    Exercise::send(Exercise::addQuestionsResult(obj->subject, questions, m_run.earned), cb);
}

void IntellTutoring::onSaved()
{
    m_saveFailed = false;
    // The answers are stored, so the count goes back to 0. onBackSure then takes its direct way to
    // the menu and does not show the statistics and save once more.
    m_run.answered = 0;
    Global::noticeHandlers().sureNoticeHandler = guarded([this](const QVariantList &) { onBackSure(); });
    Global::showNotice(SAVED, nullptr, true, true);
}

// ---- steps --------------------------------------------------------------------------------

void IntellTutoring::scheduleStep(double seconds, std::function<void()> step)
{
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    // Once the pupil is leaving, no automatic step may be added, since onBackSure has already
    // dropped the waiting one.
    if (!juggler || m_leaving)
        return;
    // Later taps do not cancel it: a pupil who moved on by hand meanwhile meets "请作答！".
    juggler->delayedCall(&m_steps, seconds, std::move(step));
}

void IntellTutoring::dropAutomaticStep()
{
    // The address of m_steps serves as the owner of these calls, so they can be cancelled without
    // touching those registered under the screen itself.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(&m_steps);
}

// ---- tear-down ----------------------------------------------------------------------------

void IntellTutoring::destroy()
{
    if (m_destroyed)
        return;
    // Set before the teardown, so that guarded callbacks reached from the steps below already do
    // nothing.
    m_destroyed = true;
    // Removes the delayed statistics, which is registered under this and not wrapped in guarded.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    dropAutomaticStep();
    m_questionPicture->clear();
    m_analysisPicture->clear();
    m_run.clear();
    m_record.reset();
    // Taken down while its panel still exists; the popup holding that panel is disposed of further
    // below.
    takeComponentDown();
    closeKeyPopup();
    Global::set_blackFilter(this, false);
    // Handled apart from the skin, because a closed answer popup is no longer on the display tree.
    if (m_answerPopup) {
        Sprite *popup = m_answerPopup;
        m_answerPopup.clear();
        popup->dispose();
    }
    if (m_skin)
        m_skin->dispose();
    // The skin and the panels inside it and the popup are gone, so the plain pointers are reset.
    m_skin = nullptr;
    m_questionPanel = nullptr;
    m_componentPanel = nullptr;
    // The pack is shared through Global and goes after the sprites made from it. Clearing the
    // pointer makes later tests for the pack fail, so it has to be set again before another
    // session can use its popups.
    if (Global::COACH_SWF)
        Global::COACH_SWF->dispose();
    Global::COACH_SWF.clear();
    dispose();
}
