/*
 * Shows one question at a time from a JSON list and keeps the submitted answers by question index.
 * setData() opens the first question; setId() replaces the picture and the answer component and
 * then chooses between a fresh, an answered and a view-only state. submitHandler() judges the
 * component, stores its answer and locks it, and setId() restores that answer when the question is
 * opened again. The submit button and the host's answer button, reached through m_setBtn, are
 * switched in opposite directions. Pictures come either from data inside the question or through
 * the loader, whose pending work is cancelled on each change of question.
 */
#include "templates/quiz/Topics.h"

#include "templates/LessonLoads.h"
#include "templates/quiz/QuizComponent.h"
#include "templates/quiz/QuizLook.h"
#include "templates/quiz/Right25.h"

#include "comm/COMM_URL.h"

#include "engine/display/Image.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

namespace {

const QString kPartSeparator = QStringLiteral("|qxanswer|");

// Marks a part with its number only when there are several: part 0 of 2 with text 5 becomes ①5,
// and a lone part stays bare. The circled numbers end at 20, so index 20 is written as (21).
QString numbered(int i, int count, const QString &text)
{
    if (count <= 1)
        return text;
    static const QString circled = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");
    const QString mark = i < circled.size() ? circled.mid(i, 1) : QStringLiteral("(%1)").arg(i + 1);
    return mark + text;
}

// Splits at the first of the three bar characters found in the part, tried in this order; the
// other two are then left in the text. A part without a bar comes back as a list of one.
QStringList alternatives(const QString &part)
{
    for (const QString &sep : {QStringLiteral("|"), QStringLiteral("︱"), QStringLiteral("│")})
        if (part.contains(sep))
            return part.split(sep);
    return {part};
}

// Replaces a part only when it is exactly one of these signs; any other text is returned
// unchanged.
QString fullWidthSign(const QString &part)
{
    static const QHash<QString, QString> signs{{">", "＞"}, {"<", "＜"}, {"=", "＝"},
                                               {"+", "＋"}, {"-", "－"}, {"*", "×"}};
    return signs.value(part, part);
}

} // namespace

// Text without ".png" is taken as Base64 image data, with the data prefix cut out if present. If
// decoding fails, bytes is set but empty, so setId() still treats it as inline data, finds no
// picture in it and does not turn to the loader.
Topics::PictureSource Topics::pictureSource(const QString &question, const QString &serverBase)
{
    PictureSource source;
    if (!question.contains(QLatin1String(".png"))) {
        QString text = question;
        const qsizetype at = text.indexOf(DATA_PREFIX);
        if (at >= 0)
            text.remove(at, DATA_PREFIX.size());
        const auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        source.bytes = decoded ? *decoded : QByteArray();
        return source;
    }
    // a path on the server: its first two characters ("~/") go, whatever they are
    source.url = (serverBase.isEmpty() ? COMM_URL::SERVER_URL() : serverBase) + question.mid(2);
    return source;
}

QString Topics::readableKey(const QString &type, const QString &key)
{
    QStringList parts = key.contains(kPartSeparator)      ? key.split(kPartSeparator)
                        : type == QLatin1String("choose") ? key.split(QLatin1Char(','))
                                                          : QStringList{key};
    const int n = int(parts.size());
    if (type == QLatin1String("fill") && n == 2) {
        // two blanks that take their answers in pairs: each pair on its own
        const QStringList a = alternatives(parts[0]), b = alternatives(parts[1]);
        // Recognises swapped answers, where the first blank's first choice is the second blank's
        // last. The key 3|4|qxanswer|4|3 gives the lists 3, 4 and 4, 3 and is shown as ①3 ②4，或 ①4
        // ②3, which keeps the values that belong together side by side.
        if (parts[0].size() == parts[1].size() && a.size() > 1 && a.size() == b.size() &&
            a.first() == b.last()) {
            QStringList pairs;
            for (int i = 0; i < a.size(); ++i)
                pairs << numbered(0, 2, a[i]) + QLatin1Char(' ') + numbered(1, 2, b[i]);
            return pairs.join(QStringLiteral("，或 "));
        }
    }
    QStringList shown;
    for (int i = 0; i < n; ++i) {
        QString text = parts[i].trimmed();
        if (type == QLatin1String("tfng"))
            text = text == QLatin1String("1")   ? QStringLiteral("对")
                   : text == QLatin1String("0") ? QStringLiteral("错")
                                                : text;
        else if (type == QLatin1String("choose"))
            text = fullWidthSign(text);
        else
            text = alternatives(text).join(QStringLiteral(" 或 "));
        shown << numbered(i, n, text);
    }
    return shown.join(QStringLiteral("　"));
}

Topics::Topics(engine::movie::Timeline *panel, engine::movie::MovieRuntime *library, PictureLoad *loader,
               std::function<void(bool)> setBtn)
    : QObject(panel), m_panel(panel), m_library(library), m_loader(loader), m_setBtn(std::move(setBtn))
{
    m_wiring = new QObject(this);
    m_titleTxt = panel->child<engine::display::TextField>(QStringLiteral("titleTxt"));
    m_topicMask = panel->getChildByName(QStringLiteral("topicMask"));
    m_submitBtn = panel->getChildByName(QStringLiteral("submitBtn"));
    m_answer = panel->getChildByName(QStringLiteral("answer"));
    m_answerTxt = panel->child<engine::display::TextField>(QStringLiteral("answer.txt"));
    m_errorImg = panel->getChildByName(QStringLiteral("errorImg"));
    m_menuTopic = panel->getChildByName(QStringLiteral("menu_topic"));
    if (DisplayObject *r = panel->getChildByName(QStringLiteral("right")))
        m_right = new Right25(r);
    if (DisplayObject *w = panel->getChildByName(QStringLiteral("wrong")))
        m_wrong = new Right25(w);
    if (m_titleTxt)
        m_titleTxt->setMouseEnabled(false);

    m_holder = new engine::display::Sprite;
    m_holder->setName(QStringLiteral("panel"));
    if (m_topicMask) {
        m_holder->setPosition(m_topicMask->x(), m_topicMask->y());
        // The holder sits just above the mask shape, leaving the panel's higher children over the
        // picture, and is clipped to that shape.
        panel->addChildAt(m_holder, panel->getChildIndex(m_topicMask) + 1);
        m_holder->setMask(m_topicMask);
    } else {
        panel->addChild(m_holder);
    }
    m_holder->addEventListener(MouseEvent::MouseDown, m_wiring, [this](Event &) { onHolderDown(); });
    m_holder->addEventListener(MouseEvent::MouseUp, m_wiring, [this](Event &) { onHolderUp(); });
    // Leaving the holder ends the drag too, since a release outside it would not reach the
    // holder's own MouseUp listener.
    m_holder->addEventListener(MouseEvent::RollOut, m_wiring, [this](Event &) { onHolderUp(); });
    if (m_submitBtn)
        m_submitBtn->addEventListener(MouseEvent::Click, m_wiring, [this](Event &) { submitHandler(); });
}

// Gives no value both for a question beyond the stored list and for a gap left by questions not
// yet submitted.
std::optional<QStringList> Topics::record(int n) const
{
    return n >= 0 && n < m_records.size() ? m_records.at(n) : std::nullopt;
}

void Topics::setData(const QJsonArray &list)
{
    m_list = list;
    if (!list.isEmpty())
        setId(0);
    else if (m_errorImg)
        m_errorImg->setVisible(true);
}

// Rebuilds the panel for question n, counted from 0. Without a list, or with n out of range, it
// returns before touching anything, so the question on show stays.
void Topics::setId(int n)
{
    if (!m_list || n < 0 || n >= m_list->size() || !m_panel)
        return;
    const QJsonObject q = m_list->at(n).toObject();
    QuizComponent::release(m_ctTopic);
    m_ctTopic = nullptr;
    m_ctId = n;

    const QString type = q.value(QStringLiteral("type")).toString();
    DisplayObject *component = QuizComponent::create(type);
    if (component) {
        component->setScale(kComponentScale);
        component->setPosition(kComponentX, kComponentY);
    }

    if (m_loader)
        m_loader->cancel(); // a picture still on its way belongs to the question before
    // Clears the old picture at once, so it is not left standing under the new question while the
    // next one loads.
    if (m_holder)
        m_holder->removeChildren(true);
    const QString question = q.value(QStringLiteral("Question")).toString();
    if (!question.isEmpty()) {
        const PictureSource source = pictureSource(question);
        // Inline data is shown right away, while a URL is answered later through the callback; a
        // picture that cannot be decoded or loaded leaves the holder empty.
        if (source.bytes) {
            const QImage picture = PictureLoad::decode(*source.bytes);
            if (!picture.isNull())
                showPicture(picture);
        } else if (m_loader) {
            m_loader->start(
                source.url, [this](const QImage &picture) { showPicture(picture); }, [] {});
        }
    }

    if (m_titleTxt)
        m_titleTxt->setText(QString::number(n + 1) + TITLE);
    if (component && type == QLatin1String("choose"))
        QuizComponent::setType(component, q.value(QStringLiteral("count")).toString());
    if (component)
        QuizComponent::setKey(component, q.value(QStringLiteral("key")).toString());

    // An answer that joins to an empty string counts as not given, so such a question opens ready
    // for submitting again.
    const std::optional<QStringList> kept = record(n);
    if (!component) {
        // a question this panel has no answer component for: it can be read and its answer
        // looked at, not answered
        setSubmitOn(false);
        if (m_setBtn)
            m_setBtn(true);
    } else if (kept && !kept->join(QLatin1Char(',')).isEmpty()) {
        if (m_setBtn)
            m_setBtn(true);
        setSubmitOn(false);
        QuizComponent::restore(component, *kept);
        QuizComponent::setDisabled(component, true);
    } else {
        setSubmitOn(true);
        if (m_setBtn)
            m_setBtn(false);
    }

    if (m_answerTxt)
        m_answerTxt->setText(readableKey(type, q.value(QStringLiteral("key")).toString()));
    if (component) {
        m_panel->addChild(component);
        m_ctTopic = component;
    }
    if (m_answer)
        m_answer->setVisible(false);
    if (m_right)
        m_right->setVis(false);
    if (m_wrong)
        m_wrong->setVis(false);
}

// Also runs late, from the loader's callback, so it checks again that the holder and the mask
// still exist.
void Topics::showPicture(const QImage &picture)
{
    if (!m_holder || !m_topicMask)
        return;
    auto *image = new engine::display::Image;
    image->setTexture(
        engine::display::Texture::fromImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    image->setOwnsTexture(true);
    image->setSmoothing(true);
    image->setPosition(kPictureX, kPictureY);
    m_holder->addChild(image);
    // The picture before may have been dragged away from the corner; the new one starts at the
    // window's top left.
    m_holder->setPosition(m_topicMask->x(), m_topicMask->y());
}

void Topics::onHolderDown()
{
    if (!m_holder || !m_topicMask)
        return;
    // a picture larger than the window has negative extents: it is pulled up and left to show
    // its far parts
    m_holder->startDrag(QRectF(m_topicMask->x(), m_topicMask->y(), m_topicMask->width() - m_holder->width(),
                               m_topicMask->height() - m_holder->height()));
    // Lets onHolderUp() ignore releases and roll-outs that do not end a drag, such as a roll-out
    // after the button is already up.
    m_dragging = true;
}

void Topics::onHolderUp()
{
    if (!m_dragging || !m_holder)
        return;
    m_dragging = false;
    m_holder->stopDrag();
}

void Topics::setSubmitOn(bool on)
{
    QuizLook::setOn(m_submitBtn, on);
}

void Topics::seeQuestion()
{
    if (!m_answer || !m_panel)
        return;
    // setId() adds the answer component on top of the panel, so the answer box has to be raised
    // above it before it is shown.
    m_panel->setChildIndex(m_answer, m_panel->numChildren() - 1);
    m_answer->setVisible(!m_answer->visible());
}

// Judges and stores the current answer, then leaves the buttons as setId() does for an answered
// question: submit off, answer on, component locked.
void Topics::submitHandler()
{
    if (!m_ctTopic)
        return; // no question shown (an empty list)
    const bool r = QuizComponent::isRight(m_ctTopic);
    if (m_right)
        m_right->setVis(r);
    if (m_wrong)
        m_wrong->setVis(!r);
    // Questions may be answered in any order, so the list is filled up with empty entries first.
    // Submitting index 2 first leaves entries 0 and 1 empty and puts the answer in entry 2.
    while (m_records.size() <= m_ctId)
        m_records.append(std::nullopt);
    m_records[m_ctId] = QuizComponent::answer(m_ctTopic);
    setSubmitOn(false);
    QuizComponent::setDisabled(m_ctTopic, true);
    if (m_setBtn)
        m_setBtn(true);
}

// Resetting the list also closes setId(), which returns at once without one. Listeners are deleted
// and a running drag is stopped before the holder goes.
void Topics::destroy()
{
    m_list.reset();
    m_records.clear();
    if (m_loader) {
        m_loader->cancel();
        delete m_loader.data();
    }
    delete m_wiring.data(); // the holder's and the submit button's listeners
    if (m_dragging && m_holder)
        m_holder->stopDrag();
    m_dragging = false;
    if (m_holder)
        m_holder->removeFromParent(true);
    m_holder = nullptr;
    // The answer component is a child of the panel, not of the holder, so removing the holder does
    // not take it along.
    QuizComponent::release(m_ctTopic);
    m_ctTopic = nullptr;
}
