/*
 * Shows sentences four to a page and plays the sound of the row that is clicked. The constructor
 * only finds the panel's parts; rows and button handlers are made when the view first reaches the
 * stage, and setData() then refills the same rows on each page turn. A row's mark carries its
 * sentence number from 1, which playSentence() turns into an index into the sounds.
 */
#include "templates/SJKWLD/LessonBox.h"

#include "templates/SJKWLD/BoxMask.h"
#include "templates/SJKWLD/TxtCase.h"
#include "templates/kit/BitmapDraw.h"

#include "engine/display/MouseEvent.h"
#include "engine/media/SoundSystem.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/MovieSounds.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;

LessonBox::LessonBox(engine::movie::Timeline *view, QList<SentenceSound> sounds, QStringList txts)
    : QObject(view), m_view(view), m_sounds(std::move(sounds)), m_txts(std::move(txts))
{
    // m_page is the index of the last page, not the number of pages: 4 sentences give 0, 5 give 1
    // and 9 give 2.
    m_len = int(m_txts.size());
    // int((len - 1) / 4) towards zero: 0 also for no sentences
    m_page = m_len > 0 ? (m_len - 1) / kRowsPerPage : 0;
    m_wiring = new QObject(this);
    if (!view)
        return;
    // The tiles mask the panel's face as one (one mask to draw, not one per part): the buttons
    // stand on it, or on the panel itself in a skin without a face.
    m_face = qobject_cast<engine::display::Sprite *>(view->getChildByName(QStringLiteral("face")));
    if (!m_face)
        m_face = view;
    m_closeBtn = m_face->getChildByName(QStringLiteral("closeBtn"));
    m_prevBtn = m_face->getChildByName(QStringLiteral("prevBtn"));
    m_nextBtn = m_face->getChildByName(QStringLiteral("nextBtn"));
    if (auto *mask = view->child<engine::movie::Timeline>(QStringLiteral("boxMask")))
        m_boxMask = new BoxMask(mask);
    view->addEventListener(DisplayObject::AddedToStage, m_wiring, [this](Event &) { build(); });
}

LessonBox::~LessonBox() = default;

void LessonBox::build()
{
    if (m_built || !m_view)
        return;
    // The view may leave the stage and come back; without this flag each return would add another
    // set of rows and handlers.
    m_built = true;
    for (DisplayObject *button : {m_prevBtn.data(), m_nextBtn.data()}) {
        if (!button)
            continue;
        button->setHandCursor(true);
        const int step = button == m_nextBtn ? +1 : -1;
        button->addEventListener(MouseEvent::Click, m_wiring, [this, step](Event &) { turn(step); });
    }
    // Page 0 is showing, so there is nothing to go back to, and next is open only when a second
    // page exists.
    setBtnType(m_nextBtn, m_page > 0);
    setBtnType(m_prevBtn, false);
    // The rows lie on the panel's placed children and go under the tiles with the rest of it.
    m_rowBox = new engine::display::Sprite;
    m_rowBox->setName(QStringLiteral("rows"));
    m_face->addChild(m_rowBox);
    if (m_face == m_view && m_boxMask && m_boxMask->view())
        m_rowBox->setMask(m_boxMask->view());
    engine::movie::MovieRuntime *runtime = m_view->runtime();
    for (int i = 0; i < kRowsPerPage; ++i) {
        auto *clip =
            runtime
                ? qobject_cast<engine::movie::Timeline *>(runtime->createByLinkage(QStringLiteral("TxtCase")))
                : nullptr;
        // A skin without this symbol leaves the list of rows short, which is why setData() looks
        // rows up with value() and checks for null.
        if (!clip)
            continue;
        clip->setName(QStringLiteral("row%1").arg(i));
        clip->setPosition(kRowX, i * kRowPitch + kFirstRowY);
        m_rowBox->addChild(clip);
        auto *row = new TxtCase(clip);
        m_rows.append(row);
        // The mark is read at the time of the click, so one handler serves whichever sentence the
        // current page has put in the row.
        clip->addEventListener(MouseEvent::Click, m_wiring,
                               [this, row](Event &) { playSentence(row->mark); });
        clip->addEventListener(MouseEvent::RollOver, m_wiring, [row](Event &) { row->hoverIn(); });
        clip->addEventListener(MouseEvent::RollOut, m_wiring, [row](Event &) { row->hoverOut(); });
    }
    if (m_boxMask)
        m_boxMask->build();
    setData();
}

void LessonBox::setData()
{
    // With 6 sentences, page 1 has first 4 and end 6: rows 0 and 1 get marks 5 and 6, and the loop
    // further down empties rows 3 and 2.
    const int first = m_currentPage * kRowsPerPage;
    const int end = std::min(first + kRowsPerPage, m_len);
    for (int k = first; k < end; ++k) {
        if (TxtCase *row = m_rows.value(k % kRowsPerPage)) {
            row->mark = k + 1;
            row->setTxt(m_txts[k]);
        }
    }
    for (int r = kRowsPerPage - 1; r >= std::max(0, end - first); --r)
        if (TxtCase *row = m_rows.value(r))
            row->setTxt(std::nullopt);
}

void LessonBox::turn(int step)
{
    const int to = m_currentPage + step;
    if (to < 0 || to > m_page)
        return; // a greyed-out button takes no clicks; nothing lies beyond the ends
    m_currentPage = to;
    // A button changes only when an end is left or reached. With two pages, one step forward opens
    // prev here and greys next below.
    if (step > 0 && m_currentPage == 1)
        setBtnType(m_prevBtn, true);
    if (step < 0 && m_currentPage == m_page - 1)
        setBtnType(m_nextBtn, true);
    if (m_currentPage == 0)
        setBtnType(m_prevBtn, false);
    if (m_currentPage == m_page)
        setBtnType(m_nextBtn, false);
    setData();
}

void LessonBox::setBtnType(DisplayObject *button, bool enabled)
{
    if (!button)
        return;
    if (enabled)
        BitmapDraw::clearFilters(button);
    else
        BitmapDraw::desaturate(button);
    // This flag is also the state that isEnabled() reads back.
    button->setMouseEnabled(enabled);
    if (auto *sprite = qobject_cast<engine::display::Sprite *>(button))
        sprite->setMouseChildren(enabled);
}

bool LessonBox::isEnabled(DisplayObject *button) const
{
    return button && button->mouseEnabled();
}

void LessonBox::stopSentence()
{
    if (m_channel) {
        m_channel->stop();
    } else if (m_playing.owner && m_playing.owner->runtime()) {
        // a start still waiting for its sound to be ready
        engine::movie::MovieRuntime *rt = m_playing.owner->runtime();
        const int symbol = rt->document().findLinkage(m_playing.linkage);
        if (symbol >= 0)
            rt->sounds()->stopEvent(symbol);
    }
    m_channel = nullptr;
    m_playing = {};
}

void LessonBox::playSentence(int mark)
{
    // Stopping comes before the range check, so a mark outside the list, such as 0, works as a
    // plain stop.
    stopSentence();
    if (mark < 1 || mark > m_sounds.size())
        return; // a sentence without a sound
    const SentenceSound &s = m_sounds[mark - 1];
    if (!s.owner || !s.owner->runtime())
        return;
    // Remembered before the start, so that stopSentence() can find the sound by its linkage when
    // there is no channel to stop.
    m_playing = s;
    m_channel = s.owner->runtime()->sounds()->play(s.linkage, s.owner);
}
