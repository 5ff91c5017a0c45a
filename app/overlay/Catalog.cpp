/*
 * Shows lists of lesson resources that the user walks down by tapping rows and up by the back
 * button, until a resource is opened. A tap sends a request; its answer goes through onList to
 * buildList, which replaces the rows and notes the list kind in m_listType, and that kind decides
 * what the next tap or step back asks for. Ids and names picked on the way stay in members so that
 * a list can be requested again. Opening a resource sets xmlData where a template needs it, then
 * leads to SHOWMOVIE or SHOWWORD; switchMovie steps through the same resource list.
 */
#include "overlay/Catalog.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "overlay/Button.h"
#include "overlay/Item.h"
#include "overlay/MediaClass.h"
#include "overlay/MenuBar.h"
#include "overlay/OverlayLibrary.h"
#include "overlay/Temp.h"
#include "tool/JsonText.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <cmath>

using engine::display::DisplayObject;
using engine::display::TouchEvent;
using engine::display::TouchPhase;
using engine::movie::Timeline;

namespace {

// The first list is requested 0.8 s after the catalogue appears, while the 1.5 s drop is still
// running.
constexpr double kDropSeconds = 1.5;
constexpr double kHomeDelay = 0.8;

// The home row that leads on to units, chapters and sections; other home rows lead straight to
// resources. It is compared with the row's text, so it must match the served name exactly.
const QString kSync = QStringLiteral("同步学习");

// Null when no main juggler is set, as after main clears it at the end of the event loop, so
// callers test the result.
engine::anim::Juggler *juggler()
{
    return engine::anim::Juggler::main();
}

QString text(const QJsonObject &o, const char *key)
{
    return JsonText::of(o.value(QLatin1String(key)));
}

// Rows never shown: the character library and the fun exercises.
bool isDropped(const QJsonValue &entry)
{
    const QString name = entry.toObject().value(QStringLiteral("Name")).toString();
    return name == QStringLiteral("生字库") || name == QStringLiteral("趣味练习");
}

// Models whose questions are fetched one by one before their template is loaded.
bool isQuizModel(const QString &model)
{
    return model == QStringLiteral("分类辅导") || model == QStringLiteral("思维训练");
}

// Which resources open in their template, by subject.
bool opensInTemplate(const QString &subject, const QString &model)
{
    static const QStringList chinese = {QStringLiteral("分类辅导"), QStringLiteral("课文朗读"),
                                        QStringLiteral("课文分析"), QStringLiteral("课文欣赏"),
                                        QStringLiteral("汉语拼音"), QStringLiteral("学生字")};
    if (subject == QLatin1String("chinese"))
        return chinese.contains(model);
    if (subject == QLatin1String("math"))
        return model == QStringLiteral("思维训练");
    if (subject == QLatin1String("english"))
        return model == QStringLiteral("课文朗读");
    return false;
}

void setArrow(Timeline *arrow, bool active)
{
    if (!arrow)
        return;
    // Frame 1 is the active look and frame 2 the spent one; a spent arrow also takes no mouse
    // input, so it cannot step past the end.
    arrow->gotoAndStop(active ? 1 : 2);
    arrow->setMouseEnabled(active);
    arrow->setMouseChildren(false);
}

} // namespace

Catalog::Catalog(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("catalog"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("Catalog"));
    m_skin->setName(QStringLiteral("skin"));
    m_skin->stop();
    addChild(m_skin);
    m_subjectTxt = m_skin->child<engine::display::TextField>(QStringLiteral("fl_subjectTxt"));
    if (m_subjectTxt) {
        m_subjectTxt->setFontName(Global::fontName);
        m_subjectTxt->setText(QStringLiteral("语文"));
    }
    m_leftBtn = m_skin->child<Timeline>(QStringLiteral("fl_leftBtn"));
    m_rightBtn = m_skin->child<Timeline>(QStringLiteral("fl_rightBtn"));
    m_backBg = m_skin->child<Timeline>(QStringLiteral("fl_backBg"));
    // The skin may lack either button: Button accepts null art and then simply never triggers.
    m_backBtn = new Button(m_skin->getChildByName(QStringLiteral("fl_backBtn")), this);
    m_closeBtn = new Button(m_skin->getChildByName(QStringLiteral("fl_closeBtn")), this);
    m_mask = m_skin->getChildByName(QStringLiteral("fl_mask"));
    m_itemBox = m_skin->child<Sprite>(QStringLiteral("fl_itemBox"));
    // Rows need a parent in any case, so the box is created if the skin has none and is used
    // without null checks from here on.
    if (!m_itemBox) {
        m_itemBox = new Sprite;
        m_skin->addChild(m_itemBox);
    }
    if (m_mask)
        m_itemBox->setMask(m_mask);
    // Matches a start at the first subject: nothing to the left, more to the right. setSubject
    // works both arrows out anew on each change.
    setArrow(m_leftBtn, false);
    setArrow(m_rightBtn, true);
    if (m_backBg)
        m_backBg->gotoAndStop(2);

    connect(m_backBtn, &Button::triggered, this, &Catalog::back);
    connect(m_closeBtn, &Button::triggered, this, &Catalog::close);
    if (m_leftBtn)
        m_leftBtn->addEventListener(TouchEvent::Touch, this,
                                    [this](engine::display::Event &e) { onArrowTouch(e, -1); });
    if (m_rightBtn)
        m_rightBtn->addEventListener(TouchEvent::Touch, this,
                                     [this](engine::display::Event &e) { onArrowTouch(e, 1); });
    m_itemBox->addEventListener(TouchEvent::Touch, this,
                                [this](engine::display::Event &e) { onListTouch(e); });
    addEventListener(AddedToStage, this, [this](engine::display::Event &) { onAddedToStage(); });
}

Catalog::~Catalog()
{
    // Covers deletion without destroy, which would have abandoned the request itself.
    if (!m_destroyed)
        Comm::abandon(m_request);
}

QList<Item *> Catalog::items() const
{
    QList<Item *> out;
    // Rows deleted elsewhere are skipped, so an index into the result counts live rows only.
    for (const QPointer<Item> &i : m_items)
        if (i)
            out << i;
    return out;
}

// ---- showing and closing -------------------------------------------------------------------

void Catalog::onAddedToStage()
{
    engine::anim::TweenOptions ease;
    ease.ease = engine::anim::Ease::ElasticOut;
    engine::anim::Tweener::from(this, kDropSeconds, {{"y", "-175"}}, ease);
    // requestHome clears m_isFirst, so putting the catalogue on the stage again later keeps the
    // list it had.
    if (!m_isFirst || !juggler())
        return;
    // Being added twice within the delay leaves one pending call, not two.
    if (m_homeCall)
        juggler()->cancel(m_homeCall);
    m_homeCall = juggler()->delayedCall(this, kHomeDelay, [this] {
        m_homeCall = 0;
        requestHome();
    });
}

void Catalog::close()
{
    // Does nothing unless the direct parent is a MediaClass, so the catalogue must still be on its
    // player when this runs.
    if (auto *player = qobject_cast<MediaClass *>(parentSprite()))
        player->closePanel(this);
}

void Catalog::destroy()
{
    if (m_destroyed)
        return;
    // Set before anything else: a second call returns at once, even one made while close is
    // running below, and answers still to come are ignored by send's callbacks.
    m_destroyed = true;
    clearRows();
    // Includes the delayed first request, which would otherwise run on a catalogue that is going
    // away.
    if (juggler())
        juggler()->cancelAll(this);
    engine::anim::Tweener::killTweensOf(this);
    disconnect(m_backBtn, nullptr, this, nullptr);
    disconnect(m_closeBtn, nullptr, this, nullptr);
    for (DisplayObject *o :
         {static_cast<DisplayObject *>(m_leftBtn.data()), static_cast<DisplayObject *>(m_rightBtn.data()),
          static_cast<DisplayObject *>(m_itemBox.data())})
        if (o)
            o->removeEventListeners();
    removeEventListeners();
    m_backBtn->destroy();
    m_closeBtn->destroy();
    // Must come before removeFromParent, since close finds the player through the parent.
    close();
    // Nothing asked for may arrive after the catalogue: no lesson loads unseen.
    Comm::abandon(m_request);
    m_request = 0;
    removeFromParent(false);
    dispose();
}

// ---- subjects -------------------------------------------------------------------------------

void Catalog::onArrowTouch(engine::display::Event &event, int step)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    auto *arrow = qobject_cast<DisplayObject *>(event.currentTarget());
    if (!touch || !arrow || touch->phase() != TouchPhase::Ended)
        return;
    // As with a usual button, a touch that ends off the arrow does not count. Both rectangle and
    // point are in stage coordinates.
    if (!arrow->bounds(nullptr).contains(touch->stagePos()))
        return;
    if (step > 0)
        nextSubject();
    else
        previousSubject();
}

void Catalog::nextSubject()
{
    if (m_currIndex < m_subjectArr.size() - 1)
        setSubject(m_currIndex + 1);
}

void Catalog::previousSubject()
{
    if (m_currIndex > 0)
        setSubject(m_currIndex - 1);
}

void Catalog::setSubject(int index)
{
    // The index must lie within m_subjectArr; both callers check this. The subject has to be set
    // before requestHome, which sends it and looks up the version by it.
    m_currIndex = index;
    m_currSubject = m_subjectArr[index];
    if (m_subjectTxt)
        m_subjectTxt->setText(Global::getSubjectName(m_currSubject).value_or(QString()));
    requestHome();
    setArrow(m_rightBtn, m_currIndex < m_subjectArr.size() - 1);
    setArrow(m_leftBtn, m_currIndex > 0);
}

// ---- requests -------------------------------------------------------------------------------

QString Catalog::gradeID() const
{
    return Global::userinfo ? text(*Global::userinfo, "Grade") : QString();
}

QString Catalog::versionID() const
{
    return Global::getVersionID(m_currSubject).value_or(QString());
}

void Catalog::send(const QString &type, const QJsonObject &record,
                   const std::function<void(const QVariant &)> &onSucc,
                   std::function<void(const QVariantList &)> retry, const QVariantList &retryParams)
{
    // Sends one request and passes its answer to onSucc. The callers' lambdas hold a bare this, so
    // they may run only behind the check made here: the catalogue still exists and has not been
    // destroyed.
    const QPointer<Catalog> self(this);
    RequestCallbacks cb;
    cb.onSucc = [self, onSucc](const QVariant &v) {
        if (self && !self->m_destroyed)
            onSucc(v);
    };
    cb.onGpuLayer = false;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = parentSprite();
    if (retry) {
        // Closing the error notice repeats the request with the parameters it was first made with.
        // Callers that pass no retry get no such callback.
        cb.onErrorNoticeClose = [self, retry](const QVariantList &params) {
            if (self && !self->m_destroyed)
                retry(params);
        };
        cb.onErrorNoticeParams = retryParams;
    }
    Comm::server_comm(type, cb, {record});
    // Kept so that destroy or the destructor can abandon the request; it names the latest one
    // sent.
    m_request = Comm::currentRequest();
}

void Catalog::requestHome()
{
    // The rows go at once here, whereas the deeper requests leave the old list standing until
    // their answer arrives.
    clearRows();
    m_isFirst = false;
    send(
        COMM_URL::MEDIACLASS_ACCESS,
        {{"type", "RsClass"},
         {"subjectID", m_currSubject},
         {"gradeID", gradeID()},
         {"versionID", versionID()}},
        [this](const QVariant &v) { onList(v); }, [this](const QVariantList &) { requestHome(); }, {});
}

void Catalog::requestUnits()
{
    send(
        COMM_URL::MEDIACLASS_ACCESS,
        {{"type", "RsUnit"},
         {"subjectID", m_currSubject},
         {"gradeID", gradeID()},
         {"versionID", versionID()}},
        [this](const QVariant &v) { onList(v); }, [this](const QVariantList &) { requestUnits(); }, {});
}

void Catalog::requestChapters(const QString &unitId)
{
    // The unit id travels in the retry parameters, so a retry asks for the unit first tapped even
    // if m_unitID has changed since.
    send(
        COMM_URL::MEDIACLASS_ACCESS, {{"type", "RsChapter"}, {"UnitID", unitId}},
        [this](const QVariant &v) { onList(v); },
        [this](const QVariantList &p) { requestChapters(p.value(0).toString()); }, {unitId});
}

void Catalog::requestSections(const QString &subjectVersion)
{
    // Sections are asked for by subject version alone; the chosen chapter comes in only with
    // requestSectionResources.
    send(
        COMM_URL::MEDIACLASS_ACCESS, {{"type", "RsQuarter"}, {"SubjectVersion", subjectVersion}},
        [this](const QVariant &v) { onList(v); },
        [this](const QVariantList &p) { requestSections(p.value(0).toString()); }, {subjectVersion});
}

void Catalog::requestClassResources(const QString &className)
{
    send(
        COMM_URL::MEDIACLASS_ACCESS,
        {{"type", "TlRsources"}, {"resourceName", className}, {"gradeID", gradeID()}},
        [this](const QVariant &v) { onList(v); },
        [this](const QVariantList &p) { requestClassResources(p.value(0).toString()); }, {className});
}

void Catalog::requestSectionResources(const QString &chapterId, const QString &sectionName)
{
    // m_chapterName is read when the request is sent, also on a retry, while the other two values
    // come from the parameters.
    send(
        COMM_URL::MEDIACLASS_ACCESS,
        {{"type", "Rsources"},
         {"quarterClassName", sectionName},
         {"quarterClassId", chapterId},
         {"chapterName", m_chapterName}},
        [this](const QVariant &v) { onList(v); },
        [this](const QVariantList &p) {
            requestSectionResources(p.value(0).toString(), p.value(1).toString());
        },
        {chapterId, sectionName});
}

void Catalog::loadMovie(const QString &path)
{
    // The answer is passed on unread as the data of SHOWMOVIE. Callers set xmlData first, so it is
    // in place by the time the event is raised.
    send(
        COMM_URL::GET_MOVIE, {{"type", "GetMovie"}, {"path", path}},
        [this](const QVariant &v) { dispatchEventWith(SHOWMOVIE, v); },
        [this](const QVariantList &p) { loadMovie(p.value(0).toString()); }, {path});
}

// ---- lists ----------------------------------------------------------------------------------

void Catalog::onList(const QVariant &answer)
{
    // Only an answer that names a list kind with its entries changes the list.
    const QJsonObject a = answer.toJsonObject();
    // The first kind found wins. An empty array still counts and gives an empty list; an answer
    // with none of these kinds leaves the rows as they are.
    for (const QString &kind : {ResClassList, ResUnitList, ResChapterList, ResQuarterList, RsourcesList}) {
        const QJsonValue v = a.value(kind);
        if (v.isArray()) {
            buildList(kind, v.toArray());
            return;
        }
    }
}

void Catalog::clearRows()
{
    for (const QPointer<Item> &i : std::as_const(m_items))
        if (i)
            i->destroy();
    m_items.clear();
}

void Catalog::buildList(const QString &kind, QJsonArray entries)
{
    m_listType = kind;
    clearRows();
    // Runs from the end so that a removal does not shift entries still to be checked. It must
    // precede the storing of m_pathArr, because a tapped row's number is used as an index into
    // that array.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (!entries.at(i).isObject() || isDropped(entries.at(i)))
            entries.removeAt(i);
    if (kind == RsourcesList) {
        m_pathArr = entries;
        // -1 means nothing from this list has been opened yet.
        m_pathIndex = -1;
        // Subject and model are fixed together with the list: the user may move on to another
        // subject while the player still steps through these resources.
        m_pathSubject = m_currSubject;
        m_pathModel = m_modelName;
    }
    const QRectF mask = m_mask ? m_mask->bounds(m_skin) : QRectF(0, 0, 400, 300);
    // Puts the box back at the top of its window, undoing any scrolling of the previous list.
    m_itemBox->setPosition(mask.x(), mask.y());
    const bool home = kind == ResClassList;
    // The home list has nothing above it, so back is switched off there.
    m_backBtn->setEnabled(!home);
    if (m_backBg)
        m_backBg->gotoAndStop(home ? 2 : 1);

    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject e = entries.at(i).toObject();
        auto *row = new Item;
        const double natural = row->width();
        // Fits the row to the window less 10. With a window 400 wide, a row of 200 is scaled by
        // 390 / 200 = 1.95. A row without width keeps its scale, which avoids dividing by zero.
        if (natural > 0)
            row->setScale((mask.width() - 10) / natural);
        row->setName(QString::number(i));
        row->setIsHome(home);
        row->setText(e.contains(QStringLiteral("Name")) ? text(e, "Name") : text(e, "name"));
        // Rows with an ID lead to a further list; those without one carry a path instead.
        if (e.contains(QStringLiteral("ID")))
            row->id = text(e, "ID");
        else
            row->path = text(e, "Path");
        if (e.contains(QStringLiteral("SubjectVersion")))
            row->subjectVersion = text(e, "SubjectVersion");
        // Placed after scaling, since the height is read here. Rows 40 high stand at y 4, 44, 84
        // and so on.
        row->setPosition(5, double(i) * row->height() + 4);
        m_itemBox->addChild(row);
        m_items << row;
    }
}

// ---- drag and tap ---------------------------------------------------------------------------

void Catalog::stopDrag()
{
    m_pressed = false;
    m_dragging = false;
}

void Catalog::onListTouch(engine::display::Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch)
        return;
    const QPointF p = touch->location(this);
    // Taken in the catalogue's own coordinates, like the touch point it is compared with.
    const QRectF mask = m_mask ? m_mask->bounds(this) : m_itemBox->bounds(this);
    switch (touch->phase()) {
    case TouchPhase::Began:
        m_pressed = true;
        m_pressY = p.y();
        m_boxStartY = m_itemBox->y();
        // Only a list longer than its window moves.
        m_dragging = m_itemBox->bounds(m_skin).height() > mask.height();
        return;
    case TouchPhase::Moved: {
        if (!m_pressed)
            return;
        // Ending the press here also means that lifting the finger later is not taken for a tap.
        if (!bounds(this).contains(p)) { // the pointer left the catalogue
            stopDrag();
            return;
        }
        if (!m_dragging)
            return;
        const QRectF maskInSkin = m_mask ? m_mask->bounds(m_skin) : mask;
        const double top = maskInSkin.y();
        // The position at which the list's end meets the window's end. For a window at 50 that is
        // 300 high and a list of 500, the box moves between 50 + 300 - 500 = -150 and 50. Dragging
        // is allowed only for a longer list, which keeps the lower bound below the upper one as
        // std::clamp requires.
        const double lowest = top + maskInSkin.height() - m_itemBox->bounds(m_skin).height();
        m_itemBox->setY(std::clamp(m_boxStartY + (p.y() - m_pressY), lowest, top));
        return;
    }
    case TouchPhase::Ended: {
        // Read before stopDrag clears it.
        const bool wasPressed = m_pressed;
        stopDrag();
        // A tap must end within the slop of where it began, measured vertically, and inside the
        // window: rows scrolled out of sight still have bounds and would otherwise be hit.
        if (!wasPressed || std::abs(p.y() - m_pressY) > kTapSlop || !mask.contains(p))
            return;
        const QList<Item *> rows = items();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i]->bounds(this).contains(p)) {
                tapRow(i);
                return;
            }
        }
        return;
    }
    case TouchPhase::Cancelled:
        stopDrag();
        return;
    }
}

void Catalog::tapRow(int index)
{
    const QList<Item *> rows = items();
    if (index < 0 || index >= rows.size())
        return;
    Item *row = rows[index];
    if (m_listType == ResClassList) {
        if (row->text() == kSync) {
            requestUnits();
        } else {
            // Remembered before the request, because buildList copies it to m_pathModel when the
            // resources arrive. m_resType tells back which way this list was reached.
            m_modelName = row->text();
            m_resType = QStringLiteral("TlRsources");
            requestClassResources(m_modelName);
        }
    } else if (m_listType == ResUnitList) {
        // A row without a version leaves the earlier one in force.
        if (!row->subjectVersion.isEmpty())
            m_subjectVersion = row->subjectVersion;
        m_unitID = row->id;
        requestChapters(m_unitID);
    } else if (m_listType == ResChapterList) {
        m_chapterID = row->id;
        m_chapterName = row->text();
        requestSections(m_subjectVersion);
    } else if (m_listType == ResQuarterList) {
        m_modelName = row->text();
        m_resType = QStringLiteral("Rsources");
        requestSectionResources(m_chapterID, m_modelName);
    } else if (m_listType == RsourcesList) {
        open(index, false);
    }
}

void Catalog::back()
{
    // Goes up one level by asking for that list again from the remembered ids. Resources have two
    // possible parents: the home list when reached directly from a class, otherwise the sections.
    if (m_listType == ResUnitList)
        requestHome();
    else if (m_listType == ResChapterList)
        requestUnits();
    else if (m_listType == ResQuarterList)
        requestChapters(m_unitID);
    else if (m_listType == RsourcesList && m_resType == QLatin1String("TlRsources"))
        requestHome();
    else if (m_listType == RsourcesList)
        requestSections(m_subjectVersion);
}

// ---- opening --------------------------------------------------------------------------------

QString Catalog::templateKey() const
{
    const QString edition = Global::getVersionName(m_pathSubject).value_or(QString());
    const QString grade = Global::userinfo ? text(*Global::userinfo, "GradeName") : QString();
    // Four parts in fixed order, with unknown ones left empty rather than skipped. For math and
    // 思维训练 without edition or grade the key is ",,math,思维训练".
    return QStringList{edition, grade, m_pathSubject, m_pathModel}.join(QLatin1Char(','));
}

QString Catalog::resourceAddress(const QJsonObject &entry) const
{
    return COMM_URL::MEDIACLASS_REQ({{"path", text(entry, "Path")}, {"type", "GetMovie"}}).address();
}

void Catalog::open(int index, bool stepping)
{
    if (index < 0 || index >= m_pathArr.size())
        return;
    // A tap clears the player and closes the catalogue first; a step from the player's menu has no
    // panel to close.
    if (!stepping) {
        dispatchEventWith(CLEARMOVIE);
        close();
    }
    m_pathIndex = index;
    const QJsonObject entry = m_pathArr.at(index).toObject();
    const QString &subject = m_pathSubject;
    const QString &model = m_pathModel;
    if (opensInTemplate(subject, model)) {
        openInTemplate(entry);
    } else if (subject == QLatin1String("english") && model == QStringLiteral("单词游戏")) {
        // Here Path holds the game's own data, not an address: it goes into xmlData, and the movie
        // to load comes from the template key.
        xmlData = text(entry, "Path").replace(QStringLiteral("&quot"), QStringLiteral("\""));
        loadMovie(Temp::getTemplate(templateKey()));
    } else if (subject == QLatin1String("english") && model == QStringLiteral("单词学习")) {
        // The word player gets the whole list, whichever row was tapped, and no movie is
        // requested.
        dispatchEventWith(SHOWWORD, QVariant(m_pathArr));
    } else {
        loadMovie(text(entry, "Path"));
    }
    // Stepping clears the old lesson while the new one is on its way.
    if (stepping)
        dispatchEventWith(CLEARMOVIE);
}

void Catalog::openInTemplate(const QJsonObject &entry)
{
    const QString module = Temp::getTemplate(templateKey());
    if (isQuizModel(m_pathModel)) {
        QStringList ids;
        // Empty parts are dropped: "12|15|" gives the two ids 12 and 15.
        for (const QString &id : text(entry, "data").split(QLatin1Char('|')))
            if (!id.isEmpty())
                ids << id;
        fetchNextQuestion(entry, ids, 0, {});
        return;
    }
    // This model's template gets the entire list; the others get the title and address of the one
    // entry.
    if (m_pathModel == QStringLiteral("学生字"))
        xmlData = COMM_URL::jsonText({{"list", m_pathArr}});
    else
        xmlData = COMM_URL::jsonText({{"title", text(entry, "Name")}, {"url", resourceAddress(entry)}});
    loadMovie(module);
}

void Catalog::fetchNextQuestion(const QJsonObject &entry, const QStringList &ids, int index,
                                QJsonArray topics)
{
    // Also reached at once when there are no ids, so the template is then loaded with an empty
    // topicArr.
    if (index >= ids.size()) {
        xmlData = COMM_URL::jsonText(
            {{"title", text(entry, "Name")}, {"url", resourceAddress(entry)}, {"topicArr", topics}});
        loadMovie(Temp::getTemplate(templateKey()));
        return;
    }
    const QJsonObject record{{"type", "GetQuestions"},
                             {"questionsID", ids[index]},
                             {"subjectID", m_pathSubject},
                             {"versionID", Global::getVersionID(m_pathSubject).value_or(QString())}};
    // One after another, each when the one before has answered; a question that is not there
    // (405, or no record at all) is left out.
    send(COMM_URL::PRACTICE_ACCESS, record,
         [this, entry, ids, index, topics](const QVariant &v) mutable {
             // The lambda is mutable because it appends to its own copy of topics before handing
             // it on. An answer that contains SID is left out as well: if that happens to the
             // second of three ids, topicArr holds the first and third in their order.
             const QJsonObject q = v.toJsonObject();
             if (v.typeId() == QMetaType::QJsonObject && !q.contains(QStringLiteral("SID")))
                 topics.append(q);
             fetchNextQuestion(entry, ids, index + 1, topics);
         },
         nullptr, {});
}

void Catalog::switchMovie(const QString &type)
{
    // With fewer than two resources there is nothing to step to.
    if (m_pathArr.size() < 2)
        return;
    // Any type other than NEXTMOVIE counts as a step back, and neither direction wraps round. On a
    // fresh list the index is -1, so a step forward opens entry 0 and a step back does nothing.
    int next = m_pathIndex;
    if (type == MenuBar::NEXTMOVIE) {
        if (m_pathIndex >= m_pathArr.size() - 1)
            return;
        ++next;
    } else {
        if (m_pathIndex <= 0)
            return;
        --next;
    }
    // As a tap opens it, under the subject and model its list came under.
    open(next, true);
}
