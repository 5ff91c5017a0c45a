/*
 * Runs a lesson's exercises: the constructor wires the skin, initData() starts loading the
 * question text, and setData() parses it and shows page 0. From there control runs down a chain,
 * since showPage() picks the page's question array and ends in showQuestion(), which builds the
 * matching answer component. judge() stores the answer and the verdict by page and question
 * number, and showQuestion() reads the stored answer back to lock a question that is shown again.
 * The enabled state of the sure button doubles as the "not yet judged" flag. destroy() has to run
 * for the loader, the popup and pending calls to be released.
 */
#include "overlay/Expertise.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "display/topic/AnswerKey.h"
#include "overlay/AnswerPanel.h"
#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"
#include "overlay/topic/Components.h"
#include "templates/LessonAddress.h"
#include "templates/LessonLoads.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"

#include <QJsonDocument>

#include <cmath>

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;
using engine::display::Sprite;
using engine::display::TextAutoSize;
using engine::display::TextField;
using engine::movie::Timeline;
using namespace overlay::topic;

namespace {

// Each name here gets a Button in the constructor. button() finds nothing for a name outside this
// list, and its callers here use the result unchecked, so a new button must be added here first.
const QStringList kButtons = {
    QStringLiteral("fl_closeBtn"),  QStringLiteral("fl_leftBtn"),   QStringLiteral("fl_rightBtn"),
    QStringLiteral("fl_tleftBtn"),  QStringLiteral("fl_trightBtn"), QStringLiteral("fl_sureBtn"),
    QStringLiteral("fl_answerBtn"),
};
// judge() treats a component value equal to this text like an empty one, so it is never stored as
// an answer.
const QString kUnanswered = QStringLiteral("该题没有作答");

// Callers test the result for null before they schedule or cancel anything.
engine::anim::Juggler *juggler()
{
    return engine::anim::Juggler::main();
}

// Never returns null: a missing child is replaced by an empty sprite of the same name, so later
// lookups by that name find it too.
Sprite *spriteIn(Timeline *skin, const QString &name)
{
    if (auto *s = skin->child<Sprite>(name))
        return s;
    auto *s = new Sprite; // a damaged library: the panel still builds
    s->setName(name);
    skin->addChild(s);
    return s;
}

} // namespace

Expertise::Expertise(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("expertise"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("Expertise"));
    m_skin->setName(QStringLiteral("skin"));
    m_skin->stop();
    addChild(m_skin);
    for (const QString &name : kButtons)
        m_buttons.insert(name, new Button(spriteIn(m_skin, name), this));
    m_contentBox = spriteIn(m_skin, QStringLiteral("fl_contentBox"));
    m_mask = m_skin->getChildByName(QStringLiteral("fl_mask"));
    if (!m_mask)
        m_mask = spriteIn(m_skin, QStringLiteral("fl_mask"));
    m_topicBox = spriteIn(m_skin, QStringLiteral("fl_topicBox"));
    m_rightMc = m_skin->child<Timeline>(QStringLiteral("fl_rightMc"));
    m_wrongMc = m_skin->child<Timeline>(QStringLiteral("fl_wrongMc"));
    for (Timeline *clip : {m_rightMc, m_wrongMc}) {
        if (clip) {
            clip->gotoAndStop(1);
            clip->setVisible(false);
        }
    }
    // The 10 by 20 box is only a starting size, as the horizontal auto size lets the text set the
    // width.
    m_title = new TextField(10, 20);
    m_title->setName(QStringLiteral("title"));
    m_title->setFontName(Global::fontName);
    m_title->setFontSize(TITLE_SIZE);
    m_title->setColor(QColor(0x4A, 0x32, 0x22)); // the ink of the app's texts
    m_title->setHAlign(Qt::AlignLeft);
    m_title->setVAlign(Qt::AlignTop);
    m_title->setAutoSize(TextAutoSize::Horizontal);
    m_title->setTouchable(false);
    m_topicBox->addChild(m_title);
    // A mask draws nothing by itself, so its size is taken before it becomes one.
    m_window = QRectF(m_mask->x(), m_mask->y(), m_mask->width(), m_mask->height());
    m_contentBox->setMask(m_mask);
    // With its children out of mouse handling, a press on the page movie counts as a press on the
    // box itself, where the drag listener sits.
    m_contentBox->setMouseChildren(false);
    // Page and question numbers start at the first ones, so there is nothing to step back to yet.
    // showPage() and showQuestion() set these states from then on.
    button(QStringLiteral("fl_leftBtn"))->setEnabled(false);
    button(QStringLiteral("fl_tleftBtn"))->setEnabled(false);

    connect(button(QStringLiteral("fl_closeBtn")), &Button::triggered, this,
            [this] { dispatchEventWith(Mode::CLOSE); });
    connect(button(QStringLiteral("fl_leftBtn")), &Button::triggered, this, [this] {
        if (m_hasData && m_page > 0)
            showPage(m_page - 1);
    });
    connect(button(QStringLiteral("fl_rightBtn")), &Button::triggered, this, [this] {
        if (m_hasData && m_page < m_lastPage)
            showPage(m_page + 1);
    });
    // Element 0 of the question array is never shown, so an array of size 1 holds no question and
    // 1 is the lowest number to step back to.
    connect(button(QStringLiteral("fl_tleftBtn")), &Button::triggered, this, [this] {
        if (m_questions.size() > 1 && m_question > 1)
            showQuestion(m_question - 1);
    });
    connect(button(QStringLiteral("fl_trightBtn")), &Button::triggered, this, [this] {
        if (m_questions.size() > 1 && m_question < lastQuestion())
            showQuestion(m_question + 1);
    });
    connect(button(QStringLiteral("fl_sureBtn")), &Button::triggered, this, &Expertise::judge);
    // An enabled sure button means the shown question has no verdict yet, so the key stays hidden
    // behind a notice until judge() has disabled that button.
    connect(button(QStringLiteral("fl_answerBtn")), &Button::triggered, this, [this] {
        if (button(QStringLiteral("fl_sureBtn"))->enabled())
            Global::showNotice(QStringLiteral("请作答！"), this, false);
        else
            openAnswer();
    });
    m_contentBox->addEventListener(MouseEvent::MouseDown, this, [this](Event &) { beginDrag(); });
    // Release and roll-out are heard on the whole panel, not just the content box, so a drag also
    // ends when the pointer has left the page. endDrag() ignores calls made while nothing is
    // dragged.
    addEventListener(MouseEvent::MouseUp, this, [this](Event &) { endDrag(); });
    addEventListener(MouseEvent::RollOut, this, [this](Event &) { endDrag(); });
    addEventListener(AddedToStage, this, [this](Event &) {
        // Dropping the listener first makes the drop-in play only once, even if the panel is added
        // to a stage again.
        removeEventListeners(AddedToStage);
        engine::anim::TweenOptions ease;
        ease.ease = engine::anim::Ease::ElasticOut;
        engine::anim::Tweener::from(this, DROP_IN_SECONDS, {{"y", "-175"}}, ease);
    });
}

// Does no teardown of its own; that work is in destroy().
Expertise::~Expertise() = default;

Button *Expertise::button(const QString &name) const
{
    // An unknown name gives a null pointer, the hash's default value.
    return m_buttons.value(name);
}

DisplayObject *Expertise::part(const QString &name) const
{
    return m_skin->getChildByName(name);
}

std::optional<QString> Expertise::heldAnswer(int page, int question) const
{
    // constFind() looks without inserting, so asking about a page never creates an entry for it.
    // An empty optional means "not judged", which differs from an answer that is held.
    const auto p = m_held.constFind(page);
    if (p == m_held.constEnd() || !p->contains(question))
        return std::nullopt;
    return p->value(question);
}

std::optional<QString> Expertise::dataAddress(const QString &lessonAddress)
{
    return LessonAddress::rewriteFirstSwf(lessonAddress, QStringLiteral(".txt"));
}

// The number is put in front only when the title does not seem to carry one. With number 4, "Pick
// one" becomes "4、Pick one", while "2. Pick one" stays as it is. A title of up to three
// characters, such as "3", is taken as the number itself and gives "3、". A true/false question
// ignores the number and joins its title and content.
QString Expertise::titleText(const QJsonObject &question, int number)
{
    const QString type = question.value(QStringLiteral("type")).toString();
    const QString title = question.value(QStringLiteral("title")).toString();
    if (type == TRUE_FALSE)
        return title + QStringLiteral("、") + question.value(QStringLiteral("content")).toString();
    if (title.size() <= 3)
        return title + QStringLiteral("、");
    // A longer title that starts with its own number (1 to 9) stands alone.
    const QChar first = title.at(0);
    if (first >= QLatin1Char('1') && first <= QLatin1Char('9'))
        return title;
    return QString::number(number) + QStringLiteral("、") + title;
}

// The explanation heading is added only when the text lacks it, so it does not appear twice. Key
// "B" with the explanation "x" gives "答案：B 解析：x". An empty explanation still gets its heading.
QString Expertise::answerText(const QJsonObject &question)
{
    QString key = question.value(QStringLiteral("key")).toString();
    key.replace(::topic::AnswerKey::PART_SEPARATOR, QStringLiteral(","));
    const QString parsing = question.value(QStringLiteral("parsing")).toString();
    const QString explanation = parsing.contains(QStringLiteral("解析："))
                                    ? QStringLiteral(" ") + parsing
                                    : QStringLiteral(" 解析：") + parsing;
    return QStringLiteral("答案：") + key + explanation;
}

void Expertise::initData(engine::movie::MovieLoader *loader)
{
    m_loader = loader;
    // Paging forward stays off until showPage() knows how many pages there are.
    button(QStringLiteral("fl_rightBtn"))->setEnabled(false);
    const std::optional<QString> address = loader ? dataAddress(loader->name()) : std::nullopt;
    if (!address)
        return; // no data file to find: the panel shows no page
    // A second call replaces the earlier load, and deleting a null pointer on the first call does
    // nothing.
    delete m_dataLoad;
    m_dataLoad = new TextLoad(this);
    m_dataLoad->start(
        *address, [this](const QString &text) { setData(text); }, [] {});
}

void Expertise::setData(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject())
        return; // not a data file: nothing to show
    m_data = doc.object();
    m_hasData = true;
    // Every top-level member of the object counts as one page: four members give last page 3. An
    // empty object gives -1, which leaves the right button disabled.
    m_lastPage = int(m_data.size()) - 1;
    showPage(0);
}

void Expertise::showPage(int page)
{
    m_page = page;
    button(QStringLiteral("fl_leftBtn"))->setEnabled(page != 0);
    button(QStringLiteral("fl_rightBtn"))->setEnabled(page < m_lastPage);
    // A drag still running would go on moving the box after it is put back at the window's corner
    // below.
    endDrag();
    // Taken from the loader's content once. The addChild() below moves the movie into the content
    // box, so later pages must reuse the pointer instead of looking in the loader again.
    if (!m_pageMovie && m_loader && m_loader->content())
        m_pageMovie = qobject_cast<Timeline *>(m_loader->content()->getChildAt(0));
    // The loop walks a copy of the child list, because removeChild() changes the list itself.
    for (DisplayObject *child : QList<DisplayObject *>(m_contentBox->children()))
        if (child != m_pageMovie)
            m_contentBox->removeChild(child, true);
    if (m_pageMovie) {
        m_pageMovie->gotoAndStop(page + 1);
        // The scale goes back to 1 before measuring; otherwise the width would include the scale
        // of the previous page.
        m_pageMovie->setScale(1);
        const double w = m_pageMovie->width();
        // Fits the page 100 wider than the window, which leaves that much to drag sideways. With a
        // window of 600 and a movie of 1400 the scale is 700 / 1400 = 0.5. The check on w avoids
        // dividing by zero.
        if (w > 0)
            m_pageMovie->setScale((m_window.width() + 100) / w);
        m_pageMovie->setPosition(0, 0);
        m_contentBox->addChild(m_pageMovie);
    }
    m_contentBox->setPosition(m_window.x(), m_window.y());
    m_held[page]; // the page's held answers exist from its first showing
    // Page 0 reads "topicDatas0". A missing or non-array entry leaves the page with no questions,
    // and showQuestion(1) then shows just an empty title.
    const QJsonValue questions = m_data.value(QStringLiteral("topicDatas") + QString::number(page));
    m_questions = questions.isArray() ? questions.toArray() : QJsonArray();
    showQuestion(1);
}

void Expertise::showQuestion(int number)
{
    m_question = number;
    // Enabled by default for every question and switched off again at the end if an answer is
    // already held.
    button(QStringLiteral("fl_sureBtn"))->setEnabled(true);
    button(QStringLiteral("fl_tleftBtn"))->setEnabled(number > 1);
    button(QStringLiteral("fl_trightBtn"))->setEnabled(number < lastQuestion());
    if (m_component && m_component->parentSprite() == m_topicBox)
        m_component->destroy();
    m_component.clear();
    // The title field is reused for every question, so it is taken out undisposed before the rest
    // of the box is emptied and disposed.
    m_topicBox->removeChild(m_title, false);
    m_topicBox->removeChildren(true);
    m_topicBox->addChild(m_title);
    m_title->setText(QString());
    if (number < 1 || number >= m_questions.size() || !m_questions.at(number).isObject())
        return; // no such question: only the empty title
    const QJsonObject q = m_questions.at(number).toObject();
    const QString type = q.value(QStringLiteral("type")).toString();
    const QString key = q.value(QStringLiteral("key")).toString();
    Component *c = nullptr;
    if (type == CHOICE) {
        const QJsonObject content = q.value(QStringLiteral("content")).toObject();
        QStringList options;
        // Options are read by letter, 65 being 'A': three members give A, B and C, whatever the
        // object's own order. A letter that is missing yields an empty option, and members beyond
        // MAX_OPTIONS are left out.
        for (int i = 0; i < std::min<int>(int(content.size()), ::topic::AnswerKey::MAX_OPTIONS); ++i)
            options << content.value(QString(QChar(65 + i))).toString();
        auto *choice = new EChoice;
        choice->type = QString::number(options.size());
        // For a choice the component's key carries the option texts and the right answer goes into
        // its answer field, whereas the other two types take the right answer as their key.
        choice->setKey(options.join(::topic::AnswerKey::PART_SEPARATOR));
        choice->answer = key;
        c = choice;
    } else if (type == FILL) {
        c = new ECompletion;
        c->setKey(key);
    } else if (type == TRUE_FALSE) {
        c = new ETfng;
        c->setKey(key);
    } else {
        // An unknown type leaves no component, so judge() returns at once for it.
        return;
    }
    // The title sizes itself from the left and wraps when it grows too wide.
    m_title->setWordWrap(false);
    m_title->setAutoSize(TextAutoSize::Horizontal);
    m_title->setHtmlText(titleText(q, number));
    // The width is measured unwrapped first. Only a title wider than TITLE_WRAP is fixed to that
    // width and left to grow downwards instead.
    if (m_title->width() > TITLE_WRAP) {
        m_title->setWordWrap(true);
        m_title->setMultiline(true);
        m_title->setSize(TITLE_WRAP, m_title->boxHeight());
        m_title->setAutoSize(TextAutoSize::Vertical);
    }
    c->setScale(COMPONENT_SCALE);
    // Placed after the title has its final size, since a wrapped title pushes the component
    // further down.
    c->setPosition(m_title->x() + 5, m_title->y() + m_title->height() + 5);
    m_topicBox->addChild(c);
    m_component = c;
    // Reverses the storage form from judge(): "A|C" goes back to the component as "A,C". Locking
    // both the component and the sure button keeps the first verdict and lets the answer button
    // open the popup.
    if (const std::optional<QString> held = heldAnswer(m_page, number)) {
        QString restored = *held;
        c->setValue(restored.replace(QLatin1Char('|'), QLatin1Char(',')));
        c->setDisabled(true);
        button(QStringLiteral("fl_sureBtn"))->setEnabled(false);
    }
}

void Expertise::judge()
{
    // A question already judged is left alone, so its stored verdict can't be overwritten.
    if (!m_component || heldAnswer(m_page, m_question))
        return;
    const QString value = m_component->value();
    if (value.isEmpty() || value == kUnanswered) {
        Global::showNotice(QStringLiteral("请作答！"), this, false);
        return;
    }
    m_component->setDisabled(true);
    QString held = value;
    // replace() edits in place, so it works on a copy: "A,C" is held as "A|C".
    m_held[m_page].insert(m_question, held.replace(QLatin1Char(','), QLatin1Char('|')));
    const bool right = m_component->isRight();
    m_judgedRight[m_page].insert(m_question, right);
    button(QStringLiteral("fl_sureBtn"))->setEnabled(false);
    if (Timeline *clip = right ? m_rightMc : m_wrongMc) {
        clip->setVisible(true);
        clip->gotoAndPlay(1);
    }
    // The step belongs to the question it began for, whatever the pupil shows meanwhile.
    const int page = m_page, question = m_question;
    // The call is registered under this panel, which lets destroy() cancel it before it can run on
    // a panel that is gone.
    if (juggler())
        juggler()->delayedCall(this, FEEDBACK_SECONDS,
                               [this, page, question] { afterFeedback(page, question); });
}

void Expertise::afterFeedback(int page, int question)
{
    for (Timeline *clip : {m_rightMc, m_wrongMc})
        if (clip)
            clip->setVisible(false);
    // Read from the data by page number and not from m_questions, which may belong to another page
    // by the time this runs.
    const QJsonArray questions = m_data.value(QStringLiteral("topicDatas") + QString::number(page)).toArray();
    // Element 0 is not a question, so five elements make four questions. The notice appears only
    // after the judgement of the last one, whether or not the earlier ones were answered.
    const int count = int(questions.size()) - 1;
    if (count <= 0 || question != count)
        return;
    // Every right judgement the page holds counts, those of earlier showings too: judged
    // questions stay locked, so they could not be answered again.
    int right = 0;
    for (bool r : m_judgedRight.value(page))
        right += r ? 1 : 0;
    // Questions without an answer lower the result, as the division is by all of the page's
    // questions: 3 right of 4 gives 75, and 2 of 3 rounds to 67.
    const int percent = int(std::lround(100.0 * right / count));
    Global::showNotice(QStringLiteral("恭喜你！题目练习已完成，本次练习正确率为：") +
                           QString::number(percent) + QLatin1Char('%'),
                       this, false);
}

void Expertise::openAnswer()
{
    if (m_question < 1 || m_question >= m_questions.size())
        return;
    // Closing first keeps at most one popup open.
    closeAnswer();
    Sprite *host = parentSprite();
    if (!host)
        return;
    m_answerPanel = new AnswerPanel;
    m_answerPanel->setText(answerText(m_questions.at(m_question).toObject()));
    m_answerPanel->setPosition((960 - m_answerPanel->width()) / 2, (480 - m_answerPanel->height()) / 2);
    // The popup goes into the panel's parent, directly above the panel, so the blur set on the
    // panel does not cover it.
    host->addChildAt(m_answerPanel, host->getChildIndex(this) + 1);
    Global::set_blurFilter1(this);
    m_answerPanel->addEventListener(Mode::CLOSE, this, [this](Event &) { closeAnswer(); });
}

void Expertise::closeAnswer()
{
    if (!m_answerPanel)
        return;
    Global::set_blurFilter1(this, false);
    // With the listener gone first, a close event raised during destroy() can't lead back into
    // this method.
    m_answerPanel->removeEventListeners(Mode::CLOSE);
    m_answerPanel->destroy();
    m_answerPanel.clear();
}

// The rectangle limits the box's position, not its area. With a window at (20, 30) of 600 by 400
// and a page of 700 by 900, x runs from -80 to 20 and y from -470 to 30. A page smaller than the
// window has no overhang and stays put.
void Expertise::beginDrag()
{
    // The page moves within its overhang beyond the window, never away from the window's corner.
    const double overW = std::max(0.0, m_contentBox->width() - m_window.width());
    const double overH = std::max(0.0, m_contentBox->height() - m_window.height());
    m_contentBox->startDrag(QRectF(m_window.x() - overW, m_window.y() - overH, overW, overH));
    m_dragging = true;
}

void Expertise::endDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_contentBox->stopDrag();
}

void Expertise::destroy()
{
    // Further calls do nothing, so the teardown below runs only once.
    if (m_destroyed)
        return;
    m_destroyed = true;
    // Pending feedback and the drop-in tween both act on this panel, so they are stopped before
    // its parts are taken down.
    if (juggler())
        juggler()->cancelAll(this);
    engine::anim::Tweener::killTweensOf(this);
    endDrag();
    removeEventListeners();
    m_contentBox->removeEventListeners();
    if (m_dataLoad)
        m_dataLoad->cancel();
    closeAnswer();
    for (Button *b : std::as_const(m_buttons)) {
        // Disconnected first, so nothing a button emits while it is destroyed reaches the panel.
        disconnect(b, nullptr, this, nullptr);
        b->destroy();
    }
    if (m_component && m_component->parentSprite() == m_topicBox)
        m_component->destroy();
    // The page movie is the loader's: it goes back before the loader stops and drops it.
    if (m_pageMovie)
        m_contentBox->removeChild(m_pageMovie, true);
    if (m_loader)
        m_loader->unloadAndStop();
    m_loader.clear();
    // Detached without disposal, because dispose() follows as its own last step.
    removeFromParent(false);
    dispose();
}
