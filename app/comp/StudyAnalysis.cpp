/*
 * Shows the wrong questions and the weak spots of one subject as two switchable lists, with a
 * popup for the detail of a single question. The constructor builds the backdrop and both panels,
 * start() wires the buttons once the screen is on the stage, and loadSubject() empties the lists
 * and sends the request that fits m_view. A row's index links it to its entry in m_questionList,
 * so rows must be added in list order. Late answers for a popup are recognised by
 * m_detailGeneration, and m_detailY is the height at which the popup's next line or picture goes.
 */
#include "comp/StudyAnalysis.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/Exercise.h"
#include "comm/ServerDictonary.h"
#include "comp/KeyText.h"
#include "comp/PictureSlot.h"
#include "comp/ScreenKit.h"
#include "tool/JsonText.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/display/Button.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

using namespace engine::display;

namespace {

// The detail's lines: titles, and the answers under them.
constexpr double kLineWidth = 1040;
constexpr double kLineGap = 12;
const QColor kInk(0x4a, 0x32, 0x22);
const QColor kTitle(0xc6, 0x5a, 0x12);

// The colour of a weak spot's label: green for what is mastered, orange and red for what needs work.
QColor labelColor(const QString &label)
{
    if (label == QStringLiteral("已掌握"))
        return QColor(0x3f, 0x9a, 0x32);
    if (label == QStringLiteral("薄弱点"))
        return QColor(0xc6, 0x5a, 0x12);
    if (label == QStringLiteral("需辅导") || label == QStringLiteral("需重点辅导"))
        return QColor(0xe0, 0x48, 0x38);
    // Reached by a label outside the four above, the empty one included.
    return QColor(0x8a, 0x6a, 0x50);
}

// Takes its rectangle from the skin's "listArea" child, or 800 by 500 at the origin when there is
// none. Without a view the panel is still made, only with no parent, so loadSubject() can use both
// panels without a null check.
ScrollContainer *listPanel(Sprite *view)
{
    DisplayObject *area = view ? view->getChildByName(QStringLiteral("listArea")) : nullptr;
    const QRectF r =
        area ? QRectF(area->x(), area->y(), area->width(), area->height()) : QRectF(0, 0, 800, 500);
    auto *panel = new ScrollContainer(r.width(), r.height());
    panel->setName(QStringLiteral("listPanel"));
    panel->setPosition(r.x(), r.y());
    panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    if (view)
        view->addChild(panel);
    return panel;
}

} // namespace

// The backdrop is added before the skin so that it lies beneath it. A null skin is replaced by an
// empty sprite, but the two views looked up in it may still be null and are tested wherever they
// are used.
StudyAnalysis::StudyAnalysis(Sprite *skin, QObject *parent) : Screen(parent), m_skin(skin)
{
    setName(QStringLiteral("studyAnalysis"));
    if (!m_skin)
        m_skin = new Sprite;
    buildBackdrop();
    addChild(m_skin);
    m_wrongBook = m_skin->child<Sprite>(WRONG_BOOK);
    m_weakSpot = m_skin->child<Sprite>(WEAK_SPOT);
    m_wrongPanel = listPanel(m_wrongBook);
    m_weakPanel = listPanel(m_weakSpot);
    m_wrongPanel->addEventListener(TouchEvent::Touch, this, [this](Event &e) { onWrongPanelTouch(e); });
    if (m_weakSpot)
        m_weakSpot->setVisible(false);
    ScreenKit::text(m_skin, QStringLiteral("searchTxt"));

    // As high as the stage, its proportions kept, centred across it and a little down.
    const QSizeF stage = Global::stage ? Global::stage->gpuSize() : QSizeF(1920, 960);
    // An unscaled skin 1200 high on a stage 960 high gets the scale 0.8. A skin of height zero
    // keeps its scale, which avoids a division by zero.
    if (m_skin->height() > 0)
        m_skin->setScale(stage.height() / m_skin->height());
    m_skin->setPosition((stage.width() - m_skin->width()) / 2, SKIN_DOWN);

    m_questionPicture = new PictureSlot(this);
    m_analysisPicture = new PictureSlot(this);
    ScreenKit::whenOnStage(this, [this] { start(); });
}

StudyAnalysis::~StudyAnalysis() = default;

// The menu as it was shown, darkened; a plain canvas when there is no picture of it.
void StudyAnalysis::buildBackdrop()
{
    m_backdrop = new Sprite;
    m_backdrop->setName(QStringLiteral("backdrop"));
    addChild(m_backdrop);
    const QSizeF stage = Global::stage ? Global::stage->gpuSize() : QSizeF(1920, 960);
    if (Global::renderTexture && !Global::renderTexture->isDisposed()) {
        m_backdropImage = new Image(Global::renderTexture);
        m_backdropImage->setName(QStringLiteral("menuSnapshot"));
        m_backdrop->addChild(m_backdropImage);
        // The offset is negative when the picture is larger than the stage: 2000 wide on 1920
        // gives -40, so both sides are cropped equally.
        m_backdrop->setPosition((stage.width() - m_backdropImage->width()) / 2,
                                (stage.height() - m_backdropImage->height()) / 2);
    } else {
        m_backdrop->addChild(new Quad(stage.width(), stage.height(), QColor(0xff, 0xef, 0xd6)));
    }
    Global::set_blackFilter(m_backdrop, true, 0.5);
}

void StudyAnalysis::start()
{
    // The screen may have been destroyed before it reached the stage, and then there is no skin
    // left to wire.
    if (m_destroyed)
        return;
    ScreenKit::onTriggered(m_skin, QStringLiteral("closeBtn"), this,
                           [] { ModeChangeRequest::send(Mode::MENU); });
    ScreenKit::onTriggered(m_wrongBook, QStringLiteral("switchBtn"), this, [this] { switchView(WEAK_SPOT); });
    ScreenKit::onTriggered(m_weakSpot, QStringLiteral("switchBtn"), this, [this] { switchView(WRONG_BOOK); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("chineseBtn"), this,
                           [this] { loadSubject(QStringLiteral("语文")); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("mathBtn"), this,
                           [this] { loadSubject(QStringLiteral("数学")); });
    ScreenKit::onTriggered(m_skin, QStringLiteral("englishBtn"), this,
                           [this] { loadSubject(QStringLiteral("英语")); });
    // "searchBtn" has nothing to search yet.
    ScreenKit::dropIn(m_skin, DROP, Global::TS_GAP,
                      ScreenKit::guard(this, [this] { loadSubject(QStringLiteral("语文")); }));
}

// m_view has to be set before loadSubject(), which reads it to choose the request. The subject is
// kept, and the list is fetched again on each switch because loadSubject() empties both panels.
void StudyAnalysis::switchView(const QString &view)
{
    m_view = view;
    if (m_wrongBook)
        m_wrongBook->setVisible(view == WRONG_BOOK);
    if (m_weakSpot)
        m_weakSpot->setVisible(view == WEAK_SPOT);
    loadSubject(m_subject);
}

void StudyAnalysis::loadSubject(const QString &subject)
{
    // Both panels are emptied, not just the visible one, together with the data behind them, so
    // that no row is left whose index refers to an earlier list.
    m_wrongPanel->removeChildren(true);
    m_weakPanel->removeChildren(true);
    m_wrongPanel->scrollTo(0, 0);
    m_weakPanel->scrollTo(0, 0);
    m_questionList = {};
    m_weakSpots.clear();
    // Stored for later: switchView() reloads this subject and requestDetail() sends it with the
    // question's id.
    m_subject = subject;
    // The button names are ASCII but the subjects are UTF-8 bytes, hence the two conversions. Read
    // as Latin-1, a subject would not match the chosen one and its tab would stay unlit.
    for (const auto &[name, which] :
         {std::pair{"chineseBtn", "语文"}, {"mathBtn", "数学"}, {"englishBtn", "英语"}}) {
        Button *tab = ScreenKit::button(m_skin, QLatin1String(name));
        if (DisplayObject *on =
                tab && tab->contents() ? tab->contents()->getChildByName(QStringLiteral("on")) : nullptr)
            on->setVisible(subject == QString::fromUtf8(which));
    }
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    if (m_view == WRONG_BOOK) {
        cb.onSucc = ScreenKit::guard(this, [this](const QVariant &answer) { onWrongBook(answer); });
        Exercise::send(Exercise::getQuestionExam(subject), cb);
    } else {
        cb.onSucc = ScreenKit::guard(this, [this](const QVariant &answer) { onWeakSpots(answer); });
        Exercise::send(Exercise::weak(subject), cb);
    }
}

// ---- the wrong book -----------------------------------------------------------------------

void StudyAnalysis::onWrongBook(const QVariant &answer)
{
    // A missing "questionList", or one that is no array, reads as an empty array and leaves the
    // panel empty.
    m_questionList = answer.toJsonObject().value(QStringLiteral("questionList")).toArray();
    double y = 0;
    for (int i = 0; i < m_questionList.size(); ++i) {
        Sprite *row = Global::STUDYANALYSIS_SWF
                          ? Global::STUDYANALYSIS_SWF->createSprite(QStringLiteral("spr_wrongItem"))
                          : nullptr;
        // Stopping, rather than skipping the entry, keeps each row's child index equal to its
        // index in m_questionList, on which openDetail() relies.
        if (!row)
            return;
        const QJsonObject entry = m_questionList.at(i).toObject();
        row->setName(QString::number(i));
        row->setMouseChildren(false);
        row->setY(y);
        if (DisplayObject *remove = row->getChildByName(QStringLiteral("deleteBtn")))
            remove->setVisible(false);
        if (TextField *txt = ScreenKit::text(row, QStringLiteral("txt"))) {
            txt->setFontSize(22);
            txt->setAutoScale(true);
            // The number is the index counted from 0, so the first row of a topic "分数" reads
            // "分数-0".
            txt->setText(JsonText::of(entry.value(QStringLiteral("knowledgeName"))) + QLatin1Char('-') +
                         QString::number(i));
        }
        m_wrongPanel->addChild(row);
        y += row->height() + ROW_GAP;
    }
}

// A tap opens the row it hit: the touch ends at exactly the x where it began, and not above it.
void StudyAnalysis::onWrongPanelTouch(Event &event)
{
    const auto *touch = dynamic_cast<const TouchEvent *>(&event);
    if (!touch)
        return;
    // Both values are reset first, so a touch that begins on the empty part of the panel leaves
    // the row at -1 and opens nothing when it ends.
    if (touch->phase() == TouchPhase::Began) {
        m_touchRow = -1;
        m_touchAt = QPointF(-1, -1);
        // Climbs from the object that was hit to the ancestor lying directly in the panel, which
        // is the row. If the panel itself was hit, the loop does not run.
        for (DisplayObject *o = event.target(); o && o != m_wrongPanel; o = o->parentSprite())
            if (o->parentSprite() == m_wrongPanel)
                m_touchRow = m_wrongPanel->getChildIndex(o);
        m_touchAt = touch->stagePos();
        return;
    }
    if (touch->phase() != TouchPhase::Ended)
        return;
    if (m_touchRow >= 0 && ScreenKit::isListTap(m_touchAt, touch->stagePos()))
        openDetail(m_touchRow);
    // Forgotten after each end, so an end without a new beginning cannot open the same row again.
    m_touchRow = -1;
}

// ---- the detail popup ---------------------------------------------------------------------

void StudyAnalysis::openDetail(int row)
{
    // One popup at a time: while one is open, further taps are ignored.
    if (m_detail || row < 0 || row >= m_questionList.size() || !Global::STUDYANALYSIS_SWF)
        return;
    Sprite *popup = Global::STUDYANALYSIS_SWF->createSprite(QStringLiteral("spr_topicDetail"));
    if (!popup)
        return;
    m_detail = popup;
    // Both opening and closing raise the number. If this popup gets 5, closing it gives 6 and the
    // next popup gets 7, so an answer that still carries 5 is dropped even though a popup is open
    // again.
    const int generation = ++m_detailGeneration;
    Global::set_blurFilter(m_skin, true);
    addChild(popup);
    DisplayObject *area = popup->getChildByName(QStringLiteral("detailArea"));
    const QRectF r =
        area ? QRectF(area->x(), area->y(), area->width(), area->height()) : QRectF(40, 120, 1080, 600);
    m_detailPanel = new ScrollContainer(r.width(), r.height());
    m_detailPanel->setName(QStringLiteral("detailPanel"));
    m_detailPanel->setPosition(r.x(), r.y());
    m_detailPanel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    popup->addChild(m_detailPanel);
    // The height is shared by all popups, so it starts again at the top for each.
    m_detailY = 0;
    ScreenKit::onTriggered(popup, QStringLiteral("closeBtn"), this, [this] { closeDetail(); });
    ScreenKit::centreOnStage(popup);
    // Gives the popup the scale the constructor worked out for the skin, so both are drawn at the
    // same ratio.
    popup->setScale(m_skin->scaleX());
    ScreenKit::dropIn(popup, DROP, Global::TS_GAP,
                      ScreenKit::guard(this, [this, row, generation] { requestDetail(row, generation); }));
}

void StudyAnalysis::requestDetail(int row, int generation)
{
    // The request is sent from the callback of the drop-in, and by then the popup may have been
    // closed or replaced.
    if (!m_detail || generation != m_detailGeneration)
        return;
    const QString id = JsonText::of(m_questionList.at(row).toObject().value(QStringLiteral("pk_question")));
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    cb.onSucc = ScreenKit::guard(this, [this, row, generation](const QVariant &answer) {
        // A record for a popup that has closed meanwhile is dropped.
        if (m_detail && generation == m_detailGeneration)
            onDetailRecord(row, answer);
    });
    Exercise::send(Exercise::getQuestions(id, m_subject), cb);
}

void StudyAnalysis::onDetailRecord(int row, const QVariant &answer)
{
    const QuestionRecord record = QuestionRecord::read(answer);
    addLine(QStringLiteral("题目："), true);
    if (!record.hasQuestion()) {
        // The server has no such question any more: what the pupil answered still shows.
        addLine(ServerDictonary::TOPIC_NULL, false);
        addLine(QStringLiteral("我的答案：") +
                    KeyText::pupilAnswer(
                        JsonText::of(m_questionList.at(row).toObject().value(QStringLiteral("answer")))),
                false);
        return;
    }
    // Kept in a member because showAnswers() runs only after the picture has loaded or failed.
    m_detailRecord = record;
    const int generation = m_detailGeneration;
    // The one continuation for both outcomes of the picture, so the answers appear even when the
    // picture cannot be loaded.
    const auto next = ScreenKit::guard(this, [this, row, generation] {
        if (m_detail && generation == m_detailGeneration)
            showAnswers(row);
    });
    // Connected before load(), so a failure raised inside that call is not missed. The panel is
    // the context, which ties the connection to this popup and not to the picture slot that
    // outlives it.
    connect(m_questionPicture, &PictureSlot::failed, m_detailPanel, next, Qt::SingleShotConnection);
    // The picture is added before the answers because both are placed at m_detailY; the other way
    // round, the answers would stand above the question.
    m_questionPicture->load(record.Question, PICTURE_SCALE, [this, next](Image *image) {
        addPicture(image);
        next();
    });
}

// Once the question picture is in: the pupil's answer, the right answer, and the explanation.
void StudyAnalysis::showAnswers(int row)
{
    if (!m_detailRecord)
        return;
    // The pupil's answer comes from the list entry, while the right answer comes from the fetched
    // record.
    const QString stored = JsonText::of(m_questionList.at(row).toObject().value(QStringLiteral("answer")));
    addLine(QStringLiteral("我的答案：") + KeyText::pupilAnswer(stored), false);
    addLine(QStringLiteral("正确答案：") + KeyText::rightAnswer(*m_detailRecord), false);
    // Without an explanation the popup ends here, with no heading left over nothing.
    if (!m_detailRecord->hasAnalysis())
        return;
    addLine(QStringLiteral("解析："), true);
    m_analysisPicture->load(*m_detailRecord->analysis, PICTURE_SCALE,
                            [this](Image *image) { addPicture(image); });
}

TextField *StudyAnalysis::addLine(const QString &text, bool title)
{
    if (!m_detailPanel)
        return nullptr;
    auto *line = new TextField(kLineWidth, 48, text);
    line->setFontName(Global::fontName);
    line->setFontSize(title ? 36 : 30);
    line->setBold(title);
    line->setColor(title ? kTitle : kInk);
    line->setHAlign(Qt::AlignLeft);
    line->setVAlign(Qt::AlignTop);
    line->setMultiline(true);
    line->setWordWrap(true);
    // The height of 48 is only a start: wrapped text makes the line taller. The height is
    // therefore read after the text, font and wrapping are set.
    line->setAutoSize(TextAutoSize::Vertical);
    line->setPosition(0, m_detailY);
    m_detailPanel->addChild(line);
    m_detailY += line->height() + kLineGap;
    return line;
}

void StudyAnalysis::addPicture(Image *image)
{
    // The popup has closed, so there is no parent to take the image, and it is disposed here.
    if (!m_detailPanel) {
        image->dispose();
        return;
    }
    image->setPosition(0, m_detailY);
    m_detailPanel->addChild(image);
    m_detailY += image->height() + kLineGap;
}

// Before its record or its picture has come too: only what exists is released.
void StudyAnalysis::closeDetail()
{
    // Raised first, so that answers still under way no longer match by the time the parts are
    // released.
    ++m_detailGeneration;
    m_questionPicture->clear();
    m_analysisPicture->clear();
    m_detailRecord.reset();
    // Only forgotten, not disposed: the panel is a child of the popup and goes with it below.
    m_detailPanel = nullptr;
    if (!m_destroyed)
        Global::set_blurFilter(m_skin, false);
    if (m_detail) {
        // The member is cleared before the popup is disposed, so code reached from dispose()
        // already finds no popup open.
        Sprite *popup = m_detail;
        m_detail.clear();
        popup->dispose();
    }
}

// ---- weak spots ---------------------------------------------------------------------------

void StudyAnalysis::onWeakSpots(const QVariant &answer)
{
    // The server's entries are grouped into spots first, so a row stands for a group and not for
    // an entry of "List".
    m_weakSpots = WeakSpot::group(answer.toJsonObject().value(QStringLiteral("List")).toArray());
    double y = 0;
    for (int i = 0; i < m_weakSpots.size(); ++i) {
        Sprite *row = Global::STUDYANALYSIS_SWF
                          ? Global::STUDYANALYSIS_SWF->createSprite(QStringLiteral("spr_weakItem"))
                          : nullptr;
        if (!row)
            return;
        const WeakSpot &spot = m_weakSpots.at(i);
        row->setName(QString::number(i));
        row->setY(y);
        if (TextField *t = ScreenKit::text(row, QStringLiteral("spotTxt"))) {
            t->setAutoScale(true);
            t->setText(spot.name);
        }
        // The texts are prepared once per row, a percent of 75 as "75%"; a field that the row's
        // skin lacks is skipped in the loop below.
        const std::pair<const char *, QString> numbers[] = {
            {"totalTxt", QString::number(spot.total)},
            {"rightTxt", QString::number(spot.right)},
            {"perTxt", QString::number(spot.percent()) + '%'}};
        for (const auto &[name, value] : numbers) {
            if (TextField *t = ScreenKit::text(row, QLatin1String(name))) {
                t->setFontSize(26);
                t->setText(value);
            }
        }
        if (TextField *t = ScreenKit::text(row, QStringLiteral("noteTxt"))) {
            t->setText(spot.label());
            t->setColor(labelColor(spot.label()));
        }
        m_weakPanel->addChild(row);
        y += row->height() + ROW_GAP;
    }
}

// ---- tear-down ----------------------------------------------------------------------------

void StudyAnalysis::destroy()
{
    // A second call must stop here, since the pointers used below are null after the first.
    if (m_destroyed)
        return;
    // Set before anything is released: closeDetail() then leaves the skin's blur alone, and a
    // start() that comes late does nothing.
    m_destroyed = true;
    // Cancels what the clock still holds for this screen before the parts it might use are gone.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    closeDetail();
    m_questionPicture->clear();
    m_analysisPicture->clear();
    m_questionList = {};
    m_weakSpots.clear();
    if (m_wrongPanel)
        m_wrongPanel->removeChildren(true);
    if (m_weakPanel)
        m_weakPanel->removeChildren(true);
    // The menu's picture goes with the screen that showed it.
    if (m_backdropImage)
        m_backdropImage->setOwnsTexture(true);
    // Cleared after the image has been made the texture's owner, so that no later screen builds
    // its backdrop from a picture that goes with this one.
    Global::renderTexture.reset();
    Global::set_blackFilter(m_backdrop, false);
    if (m_backdrop)
        m_backdrop->dispose();
    m_backdrop = nullptr;
    if (m_skin)
        m_skin->dispose();
    m_skin = nullptr;
    // The two views are children of the skin disposed above, so their pointers are only cleared.
    m_wrongBook = m_weakSpot = nullptr;
    m_wrongPanel = m_weakPanel = nullptr;
    if (Global::STUDYANALYSIS_SWF)
        Global::STUDYANALYSIS_SWF->dispose();
    // openDetail() and the list builders test this for null before they create sprites from it.
    Global::STUDYANALYSIS_SWF.clear();
    // Comes last, after the steps above have finished with the screen's members.
    dispose();
}
