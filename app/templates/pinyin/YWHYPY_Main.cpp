/*
 * Takes a lesson movie apart and shows its clips in the template a few at a time. onInitFlash
 * loads the movie, lessonArrived keeps it, and setUp takes out the named clips and wires the
 * buttons of frame 1. A taken clip then moves between the template, where it shows, and m_shelf,
 * where it waits. onSpell turns to frame 2, where a sector tap chooses the board's frame, and
 * onBack runs setUp again. Listeners are grouped by the context object they are added with, so
 * that a whole group can be ended before it is wired anew.
 */
#include "templates/pinyin/YWHYPY_Main.h"

#include "templates/LessonAddress.h"
#include "templates/LessonLoads.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;
using engine::movie::Timeline;

namespace {

const QString kXi = QStringLiteral("习");
// Sector names are this prefix and a number from 1; onSector cuts the prefix off again to get the
// number.
const QString kSector = QStringLiteral("T_table");

// Taps on a clip reach the clip itself, shown with the hand.
void makeTappable(Timeline *clip)
{
    clip->setMouseChildren(false);
    clip->setHandCursor(true);
}

} // namespace

QString YWHYPY_Main::boardTitle(const QString &title)
{
    const qsizetype first = title.indexOf(kXi);
    if (first < 0)
        return {};
    // For "学习a o e(1)习b" first is 1 and rest starts as "a o e(1)习b"; the next "习" cuts it to "a o
    // e(1)", and the bracket at 5 leaves "a o e". A bracket behind the second "习" is gone before
    // the bracket search.
    QString rest = title.mid(first + kXi.size());
    if (const qsizetype next = rest.indexOf(kXi); next >= 0)
        rest.truncate(next);
    if (const qsizetype bracket = rest.indexOf(QLatin1Char('(')); bracket >= 0)
        rest.truncate(bracket);
    return rest;
}

void YWHYPY_Main::onBuilt()
{
    gotoAndStop(1);
    m_shelf = new engine::display::Sprite(this);
    m_watch = new FrameHandler(this, juggler(), [this] { watch(); });
}

bool YWHYPY_Main::inputBlocked() const
{
    // There is no separate flag: onInitFlash turns mouseChildren off and lessonArrived turns it
    // on, so that switch is the state itself.
    return !mouseChildren();
}

QList<Timeline *> YWHYPY_Main::tapClips() const
{
    QList<Timeline *> out;
    // An entry turns null when its clip is deleted, so the result can be shorter than m_taps.
    for (const auto &t : m_taps)
        if (t)
            out << t;
    return out;
}

bool YWHYPY_Main::shows(const DisplayObject *clip) const
{
    // The parent is the only record of what shows; a hidden clip has m_shelf as its parent.
    return clip && clip->parentSprite() == this;
}

void YWHYPY_Main::onInitFlash(const QString &data)
{
    // Cancelled before m_load is pointed at the new load, since the handle on the old one is lost
    // then.
    if (m_load)
        m_load->cancel();
    const QJsonObject lesson = parseData(data);
    m_title = boardTitle(lesson.value(QStringLiteral("title")).toString());
    m_load = newMovieLoad();
    // nothing answers a tap until the lesson's clips are in place
    setMouseChildren(false);
    m_load->start(
        LessonAddress::iosRewrite(lesson.value(QStringLiteral("url")).toString()),
        [this](engine::movie::MovieLoader *loader) { lessonArrived(loader); }, [] {});
}

void YWHYPY_Main::lessonArrived(engine::movie::MovieLoader *loader)
{
    m_lesson = loader->content();
    // Without content nothing is set up and input stays off.
    if (!m_lesson)
        return;
    setUp();
    setMouseChildren(true);
}

Timeline *YWHYPY_Main::take(const QString &name, Timeline *from) const
{
    // Callers that search inside another clip check it for null first, or the search would fall
    // back to the lesson. A clip already moved to the template or the shelf is no longer found in
    // the lesson, which is the case retake allows for.
    if (!from)
        from = m_lesson;
    return from ? from->child<Timeline>(name) : nullptr;
}

namespace {

// A lesson clip taken afresh: a clip of the same part taken before (from a lesson frame gone by)
// goes; when the lesson offers none now, the earlier one stays in its part.
void retake(QPointer<Timeline> &part, Timeline *fresh)
{
    if (!fresh)
        return;
    // The same clip found again must stay, so only a different one is removed.
    if (part && part != fresh)
        part->removeFromParent(true);
    part = fresh;
}

} // namespace

void YWHYPY_Main::setUp()
{
    if (!m_lesson)
        return;
    // setUp runs again on each return from the board. Buttons that are still there would answer
    // one tap twice if the earlier listeners were kept.
    delete m_wiring.data();
    m_wiring = new QObject(this);
    gotoAndStop(1);
    // The lesson is put on frame 1 before anything is taken, because take finds the clips of the
    // frame it stands on.
    m_lesson->gotoAndStop(1);
    m_lesson->stopAll();

    retake(m_finals, take(QStringLiteral("Finals_mc")));
    if (m_finals) {
        m_finals->gotoAndStop(1);
        show(m_finals);
    }
    retake(m_strokes, take(QStringLiteral("Strokes_mc")));
    if (m_strokes) {
        hide(m_strokes);
        m_strokes->gotoAndStop(1);
    } else if (DisplayObject *b = getChildByName(QStringLiteral("Strokes_bt"))) {
        // Without a writing clip its button goes too, and wire below then skips the name.
        b->removeFromParent(true);
    }
    retake(m_picture, take(QStringLiteral("Icon_mc")));
    if (m_picture) {
        hide(m_picture);
        m_picture->gotoAndStop(3);
        // Looked up only after the picture stands on frame 3, as the voice is a child inside it.
        m_voice = take(QStringLiteral("voice_mc"), m_picture);
    }
    retake(m_tone, take(QStringLiteral("Tone_mc")));
    auto prune = [this](const char *name) {
        if (DisplayObject *b = getChildByName(QLatin1String(name)))
            b->removeFromParent(true);
    };
    // With one frame there is no second one to hold a spelling board, so Spell_bt goes and Tone_bt
    // is left for the chart. A longer lesson uses Tone_bt1 instead, and keeps it only if a chart
    // was taken.
    if (m_lesson->totalFrames() == 1) {
        prune("Tone_bt1");
        prune("Spell_bt");
    } else {
        if (!m_tone)
            prune("Tone_bt1");
        prune("Tone_bt");
    }
    if (m_tone) {
        // out of the lesson, which would take it away on its next frame
        hide(m_tone);
        m_tone->gotoAndStop(1);
    }

    // Names pruned above are simply not found by wire. Both tone buttons lead to the same action.
    wire(QStringLiteral("Pronoun_bt"), &YWHYPY_Main::onPronoun);
    wire(QStringLiteral("Strokes_bt"), &YWHYPY_Main::onStrokes);
    wire(QStringLiteral("Icon_bt"), &YWHYPY_Main::onIcon);
    wire(QStringLiteral("Tone_bt"), &YWHYPY_Main::onTone);
    wire(QStringLiteral("Tone_bt1"), &YWHYPY_Main::onTone);
    wire(QStringLiteral("Spell_bt"), &YWHYPY_Main::onSpell);
    m_watch->start();
}

void YWHYPY_Main::wire(const QString &button, void (YWHYPY_Main::*action)())
{
    if (DisplayObject *b = getChildByName(button))
        b->addEventListener(MouseEvent::Click, m_wiring, [this, action](Event &) { (this->*action)(); });
}

void YWHYPY_Main::show(DisplayObject *clip)
{
    if (clip)
        addChild(clip);
}

void YWHYPY_Main::hide(DisplayObject *clip)
{
    if (clip && m_shelf)
        m_shelf->addChild(clip);
}

// The four hide functions do nothing for a clip that is null or not showing, so the button
// handlers call them without asking first. Finals and tone chart return to frame 1, while strokes
// and picture only stop where they are.
void YWHYPY_Main::hideFinals()
{
    if (!shows(m_finals))
        return;
    hide(m_finals);
    m_finals->gotoAndStop(1);
}

void YWHYPY_Main::hideStrokes()
{
    if (!shows(m_strokes))
        return;
    hide(m_strokes);
    m_strokes->stop();
}

void YWHYPY_Main::hidePicture()
{
    if (!shows(m_picture))
        return;
    hide(m_picture);
    m_picture->stop();
}

void YWHYPY_Main::hideTone()
{
    if (!shows(m_tone))
        return;
    hide(m_tone);
    m_tone->gotoAndStop(1);
}

void YWHYPY_Main::tonesToFrame1()
{
    if (!m_tone)
        return;
    for (int i = 1; i <= 4; ++i)
        if (Timeline *t = take(QStringLiteral("Tone_mc%1").arg(i), m_tone))
            t->gotoAndStop(1);
}

// The clips belong to the board and stay on it; they are only rewound and lose their tap
// listeners. The entries may already be null when the board has changed frame.
void YWHYPY_Main::forgetTapClips()
{
    for (const auto &t : std::as_const(m_taps))
        if (t)
            t->gotoAndStop(1);
    m_taps.clear();
    delete m_tapWiring.data();
}

// Unlike hide, this leaves a clip alone that is not in the template.
void YWHYPY_Main::putAway(QPointer<Timeline> &clip)
{
    if (shows(clip))
        hide(clip);
}

void YWHYPY_Main::watch()
{
    auto atEnd = [](Timeline *t) {
        // A clip of 20 frames is at its end on frame 20. A clip of one frame stands on 1 of 1 all
        // the time, so it is left out, or it would be rewound on every call.
        return t && t->totalFrames() > 1 && t->currentFrame() == t->totalFrames();
    };
    auto rewind = [&](Timeline *t) {
        if (atEnd(t))
            t->gotoAndStop(1);
    };
    rewind(m_finals);
    rewind(m_voice);
    if (m_tone)
        for (int i = 1; i <= 4; ++i)
            rewind(take(QStringLiteral("Tone_mc%1").arg(i), m_tone));
    for (const auto &t : std::as_const(m_taps))
        rewind(t);
    // the writing and the picture stay where they ended
    for (Timeline *t : {m_strokes.data(), m_picture.data()})
        if (atEnd(t) && t->isPlaying())
            t->stop();
}

void YWHYPY_Main::onPronoun()
{
    hideStrokes();
    hidePicture();
    hideTone();
    // The other clips are put away even when the lesson has no finals.
    if (!m_finals)
        return;
    show(m_finals);
    m_finals->gotoAndPlay(1);
}

void YWHYPY_Main::onStrokes()
{
    hideFinals();
    hidePicture();
    hideTone();
    if (!m_strokes)
        return;
    show(m_strokes);
    // Frame 1 is where setUp leaves the clip standing, so the writing plays from the frame after
    // it.
    m_strokes->gotoAndPlay(2);
}

void YWHYPY_Main::onIcon()
{
    hideStrokes();
    hideTone();
    // The finals stand still beside the picture here, so hideFinals is not called; only the voice
    // plays.
    if (m_finals) {
        show(m_finals);
        m_finals->gotoAndStop(1);
    }
    if (m_picture) {
        show(m_picture);
        m_picture->stop();
    }
    if (m_voice)
        m_voice->gotoAndPlay(1);
}

void YWHYPY_Main::onTone()
{
    // Checked before anything is hidden, so without a chart the present view stays.
    if (!m_tone)
        return;
    hideFinals();
    hideStrokes();
    hidePicture();
    show(m_tone);
    for (int i = 1; i <= 4; ++i) {
        Timeline *t = take(QStringLiteral("Tone_mc%1").arg(i), m_tone);
        if (!t)
            continue;
        t->gotoAndStop(1);
        // each tone clip is wired once, however often the chart is shown
        if (t->property("qxToneWired").toBool())
            continue;
        // The mark sits on the clip and its listener hangs on the template, not on m_wiring. Both
        // therefore outlast a new setUp; with m_wiring the listener would go while the mark kept
        // it from being added again.
        t->setProperty("qxToneWired", true);
        makeTappable(t);
        QPointer<Timeline> clip(t);
        t->addEventListener(MouseEvent::Click, this, [clip](Event &) {
            if (clip)
                clip->gotoAndPlay(1);
        });
    }
}

void YWHYPY_Main::onSpell()
{
    if (!m_lesson)
        return;
    hideFinals();
    hideStrokes();
    hidePicture();
    gotoAndStop(2);
    // The lesson must be on frame 2 before the board and turntable are taken from it.
    m_lesson->gotoAndStop(2);
    m_lesson->stopAll();
    retake(m_board, take(QStringLiteral("pingdu")));
    retake(m_turntable, take(QStringLiteral("zhuanpan")));
    if (m_board)
        m_board->gotoAndStop(QStringLiteral("Pdu1"));
    show(m_board);
    show(m_turntable);
    if (DisplayObject *house = getChildByName(QStringLiteral("houseBox"))) {
        // Adding the box again lifts it above the board and turntable just added.
        addChild(house);
        if (auto *txt = child<engine::display::TextField>(QStringLiteral("houseBox.txt")))
            txt->setText(m_title);
    }

    // retake may have kept the turntable of an earlier visit, whose sectors would otherwise be
    // wired a second time.
    delete m_boardWiring.data();
    m_boardWiring = new QObject(this);
    m_sectorNames.clear();
    // the turntable's children are its sectors and one more (its disc); names it lacks are skipped
    const int sectors = m_turntable ? m_turntable->numChildren() - 1 : 0;
    // With 6 children, n runs from 1 to 5, so T_table1 to T_table5 are tried; without a turntable
    // the loop does not run.
    for (int n = 1; n <= sectors; ++n) {
        const QString name = kSector + QString::number(n);
        DisplayObject *sector = m_turntable->getChildByName(name);
        if (!sector)
            continue;
        if (auto *clip = qobject_cast<Timeline *>(sector))
            makeTappable(clip);
        sector->setHandCursor(true);
        sector->addEventListener(MouseEvent::Click, m_boardWiring, [this, name](Event &) { onSector(name); });
        m_sectorNames << name;
    }
    // The board opens through the same path as a tap, so the tap clips of its first frame are
    // wired as well.
    onSector(kSector + QLatin1Char('1'));
    if (DisplayObject *back = getChildByName(QStringLiteral("Back_bt")))
        back->addEventListener(MouseEvent::Click, m_boardWiring, [this](Event &) { onBack(); });
}

void YWHYPY_Main::onSector(const QString &sectorName)
{
    // "T_table3" gives "3", and the board goes to the label "Pdu3".
    const QString n = sectorName.mid(kSector.size());
    if (m_board)
        m_board->gotoAndStop(QStringLiteral("Pdu") + n);
    tonesToFrame1();
    forgetTapClips();
    if (!m_board)
        return;
    // A new context for each sector, since forgetTapClips has just deleted the last one.
    m_tapWiring = new QObject(this);
    for (int i = 0; i < 4; ++i) {
        Timeline *t = take(QStringLiteral("m%1").arg(i), m_board);
        if (!t)
            continue;
        m_taps << t;
        t->gotoAndStop(1);
        makeTappable(t);
        QPointer<Timeline> clip(t);
        t->addEventListener(MouseEvent::Click, m_tapWiring, [clip](Event &) {
            // Frame 1 is the resting frame; play starts at 2, and watch brings the clip back to 1
            // after its last frame.
            if (clip)
                clip->gotoAndPlay(2);
        });
    }
}

void YWHYPY_Main::onBack()
{
    forgetTapClips();
    delete m_boardWiring.data();
    // Shelved and not removed: these clips have left the lesson, so a later onSpell may find no
    // others and show these again.
    putAway(m_board);
    putAway(m_turntable);
    m_sectorNames.clear();
    setUp();
}

void YWHYPY_Main::onDisMe()
{
    // The button and sector listeners end first, so no tap starts a clip while the parts are taken
    // down.
    delete m_wiring.data();
    delete m_boardWiring.data();
    if (m_watch)
        m_watch->stop();
    tonesToFrame1();
    forgetTapClips();
    for (QPointer<Timeline> *clip : {&m_finals, &m_strokes, &m_picture, &m_tone, &m_board, &m_turntable}) {
        if (*clip)
            (*clip)->removeFromParent(true);
        *clip = nullptr;
    }
    // The voice is a child of the picture and has gone with it, so only the pointer is cleared.
    m_voice = nullptr;
    m_lesson = nullptr;
    m_sectorNames.clear();
}
