/*
 * Runs a question box as a chain of asynchronous steps: a show event resets the state and drops
 * the box in, the end of the drop asks for a batch of ids, and the ids are fetched and shown one
 * by one. The sure button judges an answer, and the end of its feedback tween picks between the
 * next question and the save. Exercise requests all go through send(), which ties each answer to
 * m_showing, so raising that counter cuts off whatever is still under way. m_topicIndex is shared
 * by the fetch, the number on display and the slot where an answer is held.
 */
#include "game/farm/UI/QuestionBoxUI.h"

#include "Global.h"
#include "comm/Comm.h"
#include "comm/Exercise.h"
#include "comm/QuestionPicture.h"
#include "display/topic/Component.h"
#include "display/topic/ComponentFactory.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmTap.h"
#include "game/farm/events/UIEvent.h"
#include "tool/AdaptiveImg.h"
#include "tool/MusicBox.h"

#include "engine/anim/Tween.h"
#include "engine/display/Button.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/media/PictureLoader.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::Image;
using engine::display::ScrollContainer;
using engine::display::Sprite;

namespace {

// Used both to add and to remove the topic's listener, so the two must stay the same text.
const QString kUpdate = QStringLiteral("update");

// A scrolling panel of the size given, laid over the named area of the skin.
ScrollContainer *panelOver(Sprite *skin, const QString &area, double width, double height)
{
    auto *panel = new ScrollContainer(width, height);
    // Centres the panel on the area: an area at x 100 and 1100 wide puts a 1051 wide panel at 100
    // + 49 / 2 = 124.5. Without the named area the panel keeps its default position.
    if (DisplayObject *bg = skin->getChildByName(area)) {
        panel->setPosition(bg->x() + (bg->width() - width) / 2, bg->y() + (bg->height() - height) / 2);
    }
    skin->addChild(panel);
    return panel;
}

} // namespace

QuestionBoxUI::QuestionBoxUI(Sprite *parent, Random random)
    : QObject(parent), m_random(std::move(random)), m_parent(parent)
{
    // generateDouble() lies in [0, 1), so doubling it gives the [0, 2) that subjectOf expects. A
    // caller's own source makes the subjects predictable.
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble() * 2; };
    m_skin = FarmPopup::skin(QStringLiteral("spr_topic"));
    m_skin->setName(QStringLiteral("QuestionBoxUI"));
    m_sureBtn = m_skin->getChildByName(QStringLiteral("sureBtn"));
    m_closeBtn = m_skin->getChildByName(QStringLiteral("closeBtn"));
    m_tipTxt = FarmPopup::text(m_skin, QStringLiteral("tipTxt"));
    m_numTxt = FarmPopup::text(m_skin, QStringLiteral("numTxt"));
    m_picturePanel = panelOver(m_skin, QStringLiteral("picArea"), 1051, 360);
    m_picturePanel->setName(QStringLiteral("picturePanel"));
    m_questionPanel = panelOver(m_skin, QStringLiteral("topicArea"), 1051, 186);
    m_questionPanel->setName(QStringLiteral("questionPanel"));
    // The buttons stay above the panels.
    for (DisplayObject *button : {m_sureBtn.data(), m_closeBtn.data()})
        if (button)
            m_skin->addChild(button);
    FarmTap::onTap(m_sureBtn, this, [this] { sureHandle(); });
    FarmTap::onTap(m_closeBtn, this, [this] { closeHandle(); });
    if (parent)
        parent->addChild(m_skin);
    AdaptiveImg::FULL_IMG(m_skin, true, false);
    m_skin->setScale(FarmGlobal::scale);
    // Read only after the box is fitted and scaled; dropIn and stopDrop are both given this y as
    // the resting place.
    m_restY = m_skin->y();
    m_skin->setVisible(false);

    m_loader = new engine::media::PictureLoader(Global::pictureFetch(), this);
    connect(m_loader, &engine::media::PictureLoader::complete, this, &QuestionBoxUI::showPicture);
    connect(m_loader, &engine::media::PictureLoader::error, this, [this] {
        if (isShown())
            Global::showNotice(QStringLiteral("图片加载失败！"));
    });
    Global::addEventListener(UIEvent::SHOW_QUESTION, this, [this](const ObjEvent &e) { showQuestion(e); });
}

QuestionBoxUI::~QuestionBoxUI() = default;

// Rounding makes the draw uneven: below 0.5 gives 0, from 0.5 up to 1.5 gives 1, and the rest
// gives 2. So 数学 takes half of the range and the other two a quarter each; 0.4 is 语文, 1.2 is 数学,
// 1.5 is 英语.
QString QuestionBoxUI::subjectOf(double random)
{
    switch (int(std::round(random))) {
    case 0:
        return QStringLiteral("语文");
    case 1:
        return QStringLiteral("数学");
    default:
        return QStringLiteral("英语");
    }
}

bool QuestionBoxUI::isShown() const
{
    return m_open && m_skin && m_skin->visible();
}

bool QuestionBoxUI::isSaving() const
{
    // Asks Comm instead of testing the id for zero, because no failure path here resets the id.
    return Comm::isPending(m_saveRequest);
}

void QuestionBoxUI::setTip(int count)
{
    if (m_tipTxt)
        m_tipTxt->setText(QStringLiteral("提示：答对%1道题目才能%2成功哦！").arg(count).arg(m_queType));
}

void QuestionBoxUI::send(const QJsonObject &record, std::function<void(const QVariant &)> onAnswer)
{
    RequestCallbacks cb;
    QPointer<QuestionBoxUI> guard(this);
    // Copied at the time of sending. If it is 4 here and the box closes (5) and opens again (6),
    // the late answer still compares 4 with 6 and is dropped, although the box is visible.
    const quint64 showing = m_showing;
    cb.onSucc = [guard, showing, onAnswer = std::move(onAnswer)](const QVariant &answer) {
        // An answer for a showing that is over (closed, or shown anew) changes nothing.
        if (guard && guard->m_showing == showing && guard->isShown())
            onAnswer(answer);
    };
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    Exercise::send(record, cb, false);
}

void QuestionBoxUI::showQuestion(const ObjEvent &e)
{
    if (!m_skin)
        return;
    // A payload of another type reads as an empty object, which gives num 0 and an empty name.
    const QJsonObject payload =
        e.obj.typeId() == QMetaType::QJsonObject ? e.obj.toJsonObject() : QJsonObject();
    // Raised before the reset, since the event may come while the box is open with requests of the
    // last showing still unanswered.
    ++m_showing;
    m_succNum = payload.value(QStringLiteral("num")).toInt();
    m_queType = payload.value(QStringLiteral("name")).toString();
    m_rightNum = 0;
    // Nothing of an earlier showing is kept or saved again.
    m_answerArr.clear();
    m_topicArr.clear();
    m_topicIndex = 0;
    m_topicObj = QuestionRecord();
    m_emptyBatches = 0;
    m_saveRequest = 0;
    stopFeedback();
    removeTopic();
    clearPicture();
    if (m_numTxt)
        m_numTxt->setText(QString());
    setTip(m_succNum);
    // Set only on the change from closed to open, so that it pairs with the single removal in
    // hideTopic().
    if (!m_open)
        FarmGlobal::set_blackFilter(m_parent);
    m_open = true;
    FarmPopup::bringToTop(m_skin);
    m_skin->setVisible(true);
    // Stays off until showTopic() has a question to answer.
    if (auto *sure = qobject_cast<engine::display::Button *>(m_sureBtn.data()))
        sure->setEnabled(false);
    FarmPopup::dropIn(m_skin, m_restY, 75, [this] { onCompleteHandler(); });
}

void QuestionBoxUI::onCompleteHandler()
{
    if (!isShown())
        return;
    // Drawn anew for each batch and then kept, because the fetches and the save of that batch must
    // name the same subject.
    m_currSubject = subjectOf(m_random());
    m_shownInBatch = false;
    send(Exercise::selQ(m_currSubject), [this](const QVariant &answer) { onTopicIDSucc(answer); });
}

void QuestionBoxUI::onTopicIDSucc(const QVariant &answer)
{
    QStringList ids;
    if (answer.typeId() == QMetaType::QJsonObject) {
        const QJsonValue queId = answer.toJsonObject().value(QStringLiteral("QueId"));
        // The ids come as one text parted by bars, and empty pieces are skipped: "12||15|" gives
        // 12 and 15. Any other answer leaves the list empty and counts as an empty batch.
        if (queId.isString())
            ids = queId.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    if (ids.isEmpty()) {
        emptyBatch();
        return;
    }
    // Ids, index and kept answers change together, because answers are held by their index in this
    // list. m_rightNum is left alone: right answers add up across batches, while only the current
    // batch's answers can be saved.
    m_topicArr = ids;
    m_topicIndex = 0;
    m_answerArr.clear();
    askCurrent();
}

void QuestionBoxUI::askCurrent()
{
    send(Exercise::getQuestions(m_topicArr.value(m_topicIndex), m_currSubject),
         [this](const QVariant &answer) { onTopicDataSucc(answer); });
}

void QuestionBoxUI::emptyBatch()
{
    // Counts first, then compares: the first and second empty batch in a row ask again with a
    // newly drawn subject, the third one stops.
    if (++m_emptyBatches >= EMPTY_BATCHES) {
        // Nothing to ask: the pupil is told once and the gate waits to be closed.
        Global::showNotice(QStringLiteral("查找无此题"));
        return;
    }
    onCompleteHandler();
}

// Reached after a judged answer and after an id without a question. With three ids the index goes
// 0, 1, 2; from 2 a new batch is asked for, and the old one counts as empty only if none of its
// questions was shown.
void QuestionBoxUI::nextId()
{
    if (m_topicIndex + 1 < m_topicArr.size()) {
        ++m_topicIndex;
        askCurrent();
    } else if (!m_shownInBatch) {
        emptyBatch();
    } else {
        onCompleteHandler();
    }
}

void QuestionBoxUI::onTopicDataSucc(const QVariant &answer)
{
    const QuestionRecord record = QuestionRecord::read(answer);
    if (!record.hasQuestion()) {
        // "405" (or nothing usable): no question for this id, and no answer kept for it.
        nextId();
        return;
    }
    m_topicObj = record;
    m_shownInBatch = true;
    m_emptyBatches = 0;
    clearPicture();
    // The number is the place in the batch, not a count of questions shown: if the second id is
    // unknown, the pupil sees 1 and then 3.
    if (m_numTxt)
        m_numTxt->setText(QString::number(m_topicIndex + 1));
    showTopic();
    // The question is already on show and can be answered while its picture loads; showPicture()
    // adds the picture when it arrives.
    QuestionPicture::load(*m_loader, m_topicObj.Question);
}

void QuestionBoxUI::showPicture(const QImage &picture)
{
    if (!isShown() || !m_picturePanel || picture.isNull())
        return;
    clearPicture();
    auto *image = new Image(engine::display::Texture::fromImage(picture));
    // The texture is made for this image alone, so the image is given ownership of it.
    image->setOwnsTexture(true);
    image->setSmoothing(true);
    image->setScale(PICTURE_SCALE);
    image->setName(QStringLiteral("picture"));
    m_picturePanel->addChildAt(image, 0);
    // Otherwise the new picture would open at the place the last one was scrolled to.
    m_picturePanel->scrollTo(0, 0);
    m_picture = image;
}

void QuestionBoxUI::clearPicture()
{
    if (m_picture)
        m_picture->removeFromParent(true);
    m_picture.clear();
}

void QuestionBoxUI::removeTopic()
{
    if (!m_topic)
        return;
    // Listeners go first, so that an update raised while the topic is torn down does not reach
    // onUpdateHandler().
    m_topic->removeEventListeners(kUpdate);
    m_topic->destroy();
    m_topic->removeFromParent(true);
    m_topic.clear();
}

void QuestionBoxUI::showTopic()
{
    removeTopic();
    // Switched on even if no component follows; sureHandle() then returns at its check of m_topic.
    if (auto *sure = qobject_cast<engine::display::Button *>(m_sureBtn.data()))
        sure->setEnabled(true);
    topic::Component *component =
        topic::ComponentFactory::create(m_topicObj.type, m_topicObj.count, m_topicObj.key);
    if (!component)
        return; // a type without a component: nothing to answer, only close
    const bool tall = m_topicObj.type == topic::ComponentFactory::FILL ||
                      m_topicObj.type == topic::ComponentFactory::LIGATURE;
    component->setPosition(8, tall ? 4 : 8);
    component->setName(QStringLiteral("topic"));
    m_questionPanel->addChildAt(component, 0);
    m_questionPanel->scrollTo(0, 0);
    component->addEventListener(kUpdate, this, [this](Event &) { onUpdateHandler(); });
    m_topic = component;
}

void QuestionBoxUI::onUpdateHandler()
{
    // Taken out and added again: the panel measures its new height.
    if (!m_topic || !m_questionPanel)
        return;
    // Removed without the disposing flag that removeTopic() passes, since the same component goes
    // straight back in.
    m_questionPanel->removeChild(m_topic);
    m_questionPanel->addChildAt(m_topic, 0);
}

void QuestionBoxUI::sureHandle()
{
    // A set m_feedback means an answer is still being shown, and a second tap must not count it
    // twice.
    if (!isShown() || !m_topic || m_feedback)
        return;
    if (!m_topic->isAnswer()) {
        Global::showNotice(QStringLiteral("请作答！"));
        return;
    }
    if (auto *sure = qobject_cast<engine::display::Button *>(m_sureBtn.data()))
        sure->setEnabled(false);
    // Locked before judging, so that the value judged and the value held are the same.
    m_topic->setDisabled(true);
    const bool right = m_topic->isRight();
    m_answerArr.hold(m_topicIndex, right, m_topic->value());
    showAnimation(right);
}

void QuestionBoxUI::showAnimation(bool isRight)
{
    if (isRight) {
        MusicBox::getInstance()->playRightSound();
        ++m_rightNum;
        // Shows how many are still to be got right: 3 needed and 1 right leaves 2. It is kept from
        // going below zero.
        setTip(std::max(0, m_succNum - m_rightNum));
    } else {
        MusicBox::getInstance()->playWrongSound();
    }
    const QString name = isRight ? QStringLiteral("img_rightbg") : QStringLiteral("img_wrongbg");
    DisplayObject *picture = Global::FARM_SWF ? Global::FARM_SWF->createImage(name) : nullptr;
    // Something must carry the tween even without an image, because its end calls onRemoveAni(),
    // which moves the gate on.
    if (!picture)
        picture = new Sprite; // the pause stays without its picture
    picture->setName(QStringLiteral("feedback"));
    picture->setTouchable(false);
    // The pivot goes to the middle of the picture's own bounds, (100, 50) for one of 200 by 100
    // starting at 0, so it grows from its centre and setPosition places that centre.
    const QRectF own = picture->bounds(picture);
    picture->setPivotX(own.center().x());
    picture->setPivotY(own.center().y());
    const QRectF box = m_skin->getChildByName(QStringLiteral("bg"))
                           ? m_skin->getChildByName(QStringLiteral("bg"))->bounds(m_skin)
                           : m_skin->bounds(m_skin);
    picture->setPosition(box.center().x(), box.center().y());
    m_skin->addChild(picture);
    m_feedback = picture;
    engine::anim::TweenOptions opts;
    QPointer<QuestionBoxUI> guard(this);
    opts.onComplete = [guard] {
        if (guard)
            guard->onRemoveAni();
    };
    // Grows from a fifth of its size to the scale it has now.
    engine::anim::Tweener::from(picture, FEEDBACK_SECONDS, {{"scaleX", 0.2}, {"scaleY", 0.2}}, opts);
}

void QuestionBoxUI::stopFeedback()
{
    if (!m_feedback)
        return;
    // The tween goes first: its onComplete would otherwise still run and ask the next question
    // after a close.
    engine::anim::Tweener::killTweensOf(m_feedback);
    m_feedback->removeFromParent(true);
    m_feedback.clear();
}

void QuestionBoxUI::onRemoveAni()
{
    // Must clear m_feedback before the next question, or sureHandle() would refuse every further
    // answer.
    stopFeedback();
    if (!isShown())
        return;
    if (m_rightNum >= m_succNum)
        saveStatistical();
    else
        nextId(); // after the batch's last id a new batch: its ids drop the kept answers unsaved
}

void QuestionBoxUI::saveStatistical()
{
    if (isSaving())
        return; // one save at a time
    const QString questions = m_answerArr.record(m_topicArr);
    if (questions.isEmpty()) {
        hideTopic();
        return;
    }
    send(Exercise::addQuestionsResult(m_currSubject, questions, 0),
         [this](const QVariant &) { onSavePracticeSucc(); });
    // Read directly after the send, with no other request in between, so that isSaving() follows
    // this save.
    m_saveRequest = Comm::currentRequest();
}

void QuestionBoxUI::onSavePracticeSucc()
{
    m_saveRequest = 0;
    // Checked again because closing early saves too: with 1 right of 3 the answers are stored, but
    // no event goes out and the plot action does not run.
    const bool passed = m_rightNum >= m_succNum;
    // What the plots do runs before the box closes.
    if (passed)
        Global::dispatchEvent(UIEvent::QUESTION_ANSWERED, QStringLiteral("true"));
    hideTopic();
}

void QuestionBoxUI::closeHandle()
{
    if (!isShown())
        return;
    // The pause after an answer ends here: nothing is asked after it.
    stopFeedback();
    // With answers kept, the box stays on show until the save succeeds; further taps on close
    // meanwhile end at the isSaving() check.
    if (m_answerArr.isEmpty()) {
        hideTopic();
        return;
    }
    saveStatistical();
}

void QuestionBoxUI::hideTopic()
{
    ++m_showing; // nothing asked before reaches the hidden box
    m_saveRequest = 0;
    stopFeedback();
    removeTopic();
    m_loader->unload();
    clearPicture();
    // The clearing above may run on a closed box, but what follows undoes an opening and must
    // happen once for each.
    if (!m_open)
        return;
    m_open = false;
    FarmPopup::stopDrop(m_skin, m_restY);
    m_skin->setVisible(false);
    FarmGlobal::set_blackFilter(m_parent, false);
}

void QuestionBoxUI::destroy()
{
    Global::removeEventListener(UIEvent::SHOW_QUESTION, this);
    // Answers still on their way now fail the comparison in send().
    ++m_showing;
    stopFeedback();
    removeTopic();
    if (m_loader)
        m_loader->unload();
    FarmTap::off(m_sureBtn);
    FarmTap::off(m_closeBtn);
    m_answerArr.clear();
    m_topicArr.clear();
    // Once the skin is gone, isShown() is false and showQuestion() returns at once.
    if (m_skin) {
        engine::anim::Tweener::killTweensOf(m_skin);
        m_skin->removeFromParent(true);
    }
}
