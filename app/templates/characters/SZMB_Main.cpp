/*
 * Shows one written character at a time, with a movie and a text file loaded for each pick. The
 * lesson JSON fills m_words, the wordTree picker returns an index into it, and onPick() clears the
 * old movie and starts both loads. The buttons then play clips inside the loaded movie and write
 * the matching text, taken from the record or from the loaded JSON. A per-frame watch returns
 * finished clips to frame 1. The background music runs separately and is switched by its own
 * button.
 */
#include "templates/characters/SZMB_Main.h"

#include "templates/LessonAddress.h"
#include "templates/LessonLoads.h"
#include "templates/characters/wordTree.h"

#include "engine/device/Device.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/MovieSounds.h"
#include "engine/movie/Timeline.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonDocument>

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::MouseEvent;
using engine::movie::Timeline;

namespace {

const QString kMusic = QStringLiteral("backSound");
constexpr int kMusicLoops = 100;
// the symbol whose linkage is tuichuanniu_3
const QString kQuitClip = QStringLiteral("quitClip");
constexpr int kQuitFrame = 29;
// Each name is used three times: for the button on the stage, for the clip in the loaded movie,
// and to choose the text in onInfo().
const QStringList kInfoButtons = {QStringLiteral("pinyin"), QStringLiteral("bushou"),
                                  QStringLiteral("jiegou"), QStringLiteral("zuci"), QStringLiteral("ziyi")};

// The order of the names is the priority: the first one that exists as a Timeline is taken.
Timeline *firstOf(Timeline *movie, const QStringList &names)
{
    if (!movie)
        return nullptr;
    for (const QString &n : names)
        if (auto *t = movie->child<Timeline>(n))
            return t;
    return nullptr;
}

QString textOf(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // Accepts a number or a string, so 7 and "7" both give "7". Numbers keep six significant
    // digits, the default of QString::number. A missing key gives an empty string.
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

} // namespace

// Drops the mark 、 where it follows four or five copied characters; other marks stay.
// "ABCD、EFGH、IJKL" becomes "ABCDEFGHIJKL", while "AB、CD、EF、GH" becomes "AB、CDEF、GH": the mark at
// index 5 goes, and the last five characters are copied as they are.
QString SZMB_Main::zcTextFormat(const QString &zcStr)
{
    const QChar mark(0x3001); // 、
    QString out;
    qsizetype i = 0;
    // At least six characters must remain, which keeps the look at i + 5 inside the string.
    while (zcStr.size() - i >= 6) {
        if (zcStr.at(i + 4) == mark) {
            out += zcStr.mid(i, 4);
            i += 5;
        } else if (zcStr.at(i + 5) == mark) {
            out += zcStr.mid(i, 5);
            i += 6;
        } else {
            out += zcStr.mid(i, 6);
            i += 6;
        }
    }
    return out + zcStr.mid(i);
}

SZMB_Main::WordRecord SZMB_Main::recordOf(const QJsonObject &e)
{
    // Filled by position, so the order here must follow the order of the fields in WordRecord.
    return {textOf(e, "Name"),      textOf(e, "SpellPhoneticize"), textOf(e, "Radical"),
            textOf(e, "Structure"), textOf(e, "FilePath"),         textOf(e, "NumberStroke")};
}

Timeline *SZMB_Main::strokeClip(Timeline *movie)
{
    return firstOf(
        movie, {QStringLiteral("word"), QStringLiteral("zi"), QStringLiteral("xf"), QStringLiteral("m1")});
}

// Looks for the same names as strokeClip() but tries xf first. In a movie with both xf and word,
// xf is the one moved to the origin and word the one played.
Timeline *SZMB_Main::placedStrokeClip(Timeline *movie)
{
    return firstOf(
        movie, {QStringLiteral("xf"), QStringLiteral("word"), QStringLiteral("zi"), QStringLiteral("m1")});
}

// Keeps the order of m_words, because the picker's btnId is used as an index into that list.
QStringList SZMB_Main::wordsArr() const
{
    QStringList names;
    for (const WordRecord &r : m_words)
        names << r.name;
    return names;
}

QString SZMB_Main::text() const
{
    return m_txt ? m_txt->text() : QString();
}

void SZMB_Main::onBuilt()
{
    m_word = child<engine::display::Sprite>(QStringLiteral("word"));
    m_txt = child<engine::display::TextField>(QStringLiteral("txt"));
    if (m_txt) {
        m_txt->setFontName(QStringLiteral("方正粗圆简体"));
        m_txt->setFontSize(15);
        m_txt->setHAlign(Qt::AlignHCenter);
        m_txt->setWordWrap(true);
        m_txt->setMultiline(true);
        m_txt->setAutoSize(engine::display::TextAutoSize::Vertical);
    }
    m_movieLoad = newMovieLoad();
    m_textLoad = newTextLoad();
    // Only created here; onInitFlash() starts it and onDisMe() stops it.
    m_watch = new FrameHandler(this, juggler(), [this] { watch(); });
    // The quit clip of the library asks the device to quit on its frame 29. Nothing of the
    // template plays it: leaving the lesson is the classroom's.
    if (runtime())
        runtime()->addFrameHook(kQuitClip, [](Timeline *, int frame) {
            if (frame == kQuitFrame)
                engine::services::Services::device().quit();
        });
}

void SZMB_Main::onInitFlash(const QString &data)
{
    const QJsonArray list = parseData(data).value(QStringLiteral("list")).toArray();
    m_words.clear();
    for (const QJsonValue &e : list)
        m_words << recordOf(e.toObject());
    if (DisplayObject *loading = getChildByName(QStringLiteral("loading")))
        loading->setVisible(false);

    auto *view = runtime() ? qobject_cast<Timeline *>(runtime()->createByLinkage(QStringLiteral("wordTree")))
                           : nullptr;
    if (view) {
        view->setName(QStringLiteral("wordTree"));
        view->setX(165);
        view->setY(197);
        addChild(view);
        // Takes the names at this moment, so m_words has to be filled before.
        m_picker = new wordTree(view, wordsArr(), juggler());
        view->addEventListener(wordTree::CLICK_OK, this, [this](Event &) { onPick(); });
    }

    m_wiring = new QObject(this);
    if (DisplayObject *b = getChildByName(QStringLiteral("stroke")))
        b->addEventListener(MouseEvent::Click, m_wiring, [this](Event &) { onStroke(); });
    for (const QString &name : kInfoButtons)
        if (DisplayObject *b = getChildByName(name))
            b->addEventListener(MouseEvent::Click, m_wiring, [this, name](Event &) { onInfo(name); });
    if (DisplayObject *b = getChildByName(QStringLiteral("sound_btn")))
        b->addEventListener(MouseEvent::Click, m_wiring, [this](Event &) { onSoundButton(); });
    m_watch->start();
    playMusic();
}

void SZMB_Main::onPick()
{
    if (!m_picker)
        return;
    m_swfId = m_picker->btnId;
    if (m_mark) {
        // Puts the outgoing movie to rest before it leaves: stroke clip on frame 1, movie off the
        // display list, info clip stopped.
        if (Timeline *stroke = strokeClip(m_movie))
            stroke->gotoAndStop(1);
        if (m_movie)
            m_movie->removeFromParent(false);
        if (m_isTab && m_btnSound)
            m_btnSound->stop();
    }
    // what the last movie had is gone with it: nothing of it may play once another is asked for
    m_watchedStroke = m_watchedInfo = nullptr;
    m_movie = nullptr;
    setText(QString());
    // With five characters the valid ids are 0 to 4. An id of 5 or more ends here with the old
    // movie already gone and the text empty.
    if (m_swfId >= unsigned(m_words.size()))
        return; // no character there: nothing to ask for
    const WordRecord &r = m_words.at(qsizetype(m_swfId));
    m_movieLoad->cancel();
    m_movieLoad->start(
        LessonAddress::encode(r.swf), [this](engine::movie::MovieLoader *loader) { movieArrived(loader); },
        [] {});
    // The text's address is derived from the movie's. The two loads run independently and either
    // may finish first, so onInfo() tests m_json before reading it.
    m_textLoad->start(
        LessonAddress::encode(LessonAddress::replaceFirstSwf(r.swf, QStringLiteral(".txt"))),
        [this](const QString &text) { textArrived(text); }, [] {});
}

void SZMB_Main::movieArrived(engine::movie::MovieLoader *loader)
{
    Timeline *movie = loader->content();
    // Without content or a holder nothing changes, and m_movie stays null from onPick().
    if (!movie || !m_word)
        return;
    m_mark = true;
    m_movie = movie;
    if (Timeline *stroke = placedStrokeClip(movie)) {
        stroke->setX(0);
        stroke->setY(0);
    }
    m_word->addChild(movie);
    // Holds the movie still after it is added; its clips move only when a button plays them.
    movie->stopAll();
}

void SZMB_Main::textArrived(const QString &text)
{
    if (text.isEmpty())
        return;
    // a text that is no JSON object leaves the texts parsed before
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (doc.isObject())
        m_json = doc.object();
}

void SZMB_Main::setText(const QString &text)
{
    if (m_txt)
        m_txt->setText(text);
}

void SZMB_Main::onStroke()
{
    // The stroke count followed by 笔, so a count of 5 reads "5笔". An id outside the list leaves
    // the text as it was.
    if (m_swfId < unsigned(m_words.size()))
        setText(m_words.at(qsizetype(m_swfId)).bihua + QStringLiteral("笔"));
    if (m_isTab && m_btnSound)
        m_btnSound->stop();
    if (Timeline *stroke = strokeClip(m_movie)) {
        // Frame 1 is the resting picture, so playing starts at 2. Registering the clip lets
        // watch() bring it back at the end.
        stroke->gotoAndPlay(2);
        m_watchedStroke = stroke;
    }
}

void SZMB_Main::onInfo(const QString &button)
{
    // Cleared first, so zuci and ziyi show nothing while no text has been loaded.
    setText(QString());
    if (m_isTab) {
        if (m_btnSound)
            m_btnSound->stop();
        m_watchedInfo = nullptr;
    }
    // Null when no movie is there or it lacks this clip; the text below is still set.
    m_btnSound = m_movie ? m_movie->child<Timeline>(button) : nullptr;
    m_isTab = true;
    m_watchedInfo = m_btnSound;
    // The stroke clip is reset and no longer watched, so it does not run on beside the info clip.
    if (Timeline *stroke = strokeClip(m_movie))
        stroke->gotoAndStop(1);
    m_watchedStroke = nullptr;
    if (m_btnSound)
        m_btnSound->gotoAndPlay(2);

    // With no valid character picked, an empty record stands in and the three record texts come
    // out empty.
    const WordRecord r = m_swfId < unsigned(m_words.size()) ? m_words.at(qsizetype(m_swfId)) : WordRecord{};
    if (button == QLatin1String("pinyin"))
        setText(r.pinyin);
    else if (button == QLatin1String("bushou"))
        setText(r.bushou);
    else if (button == QLatin1String("jiegou"))
        setText(r.jiegou);
    else if (m_json && button == QLatin1String("zuci"))
        setText(zcTextFormat(m_json->value(QStringLiteral("zcStr")).toString()));
    else if (m_json && button == QLatin1String("ziyi"))
        setText(m_json->value(QStringLiteral("zyStr")).toString());
}

void SZMB_Main::watch()
{
    // Iterates over the addresses of both members, so a finished clip can be cleared in place. A
    // clip on its last frame goes back to frame 1 and is forgotten, so each press plays it once.
    for (QPointer<Timeline> *clip : {&m_watchedStroke, &m_watchedInfo}) {
        Timeline *t = *clip;
        if (t && t->currentFrame() == t->totalFrames()) {
            t->gotoAndStop(1);
            *clip = nullptr;
        }
    }
}

void SZMB_Main::onSoundButton()
{
    ++m_soundClickId;
    auto *bird = child<Timeline>(QStringLiteral("bird"));
    // Music is already on after onInitFlash(), so odd clicks turn it off and even clicks on: click
    // 1 stops it with the bird on frame 2, click 2 restarts it with the bird on frame 1.
    if (m_soundClickId % 2 == 1) {
        if (bird)
            bird->gotoAndStop(2);
        stopMusic();
    } else {
        if (bird)
            bird->gotoAndStop(1);
        playMusic();
    }
}

bool SZMB_Main::musicPlaying() const
{
    return runtime() && runtime()->sounds()->isPlaying(kMusic);
}

void SZMB_Main::playMusic()
{
    // Stopping first keeps a repeated call from layering a second copy over the first.
    stopMusic();
    if (runtime())
        runtime()->sounds()->play(kMusic, this, 0, kMusicLoops);
}

void SZMB_Main::stopMusic()
{
    if (!runtime())
        return;
    // Playing takes the linkage name, but stopping takes the symbol number, so it is looked up
    // here. A negative number means no such symbol, and nothing is stopped.
    const int symbol = runtime()->document().findLinkage(kMusic);
    if (symbol >= 0)
        runtime()->sounds()->stopEvent(symbol);
}

void SZMB_Main::onDisMe()
{
    // the loads are abandoned and the movie unloaded by the base; the music ends with the unload
    delete m_wiring.data();
    // The watch is stopped and the clip pointers are dropped together, so no later frame touches a
    // clip of the unloaded movie.
    if (m_watch)
        m_watch->stop();
    m_watchedStroke = m_watchedInfo = nullptr;
    m_btnSound = nullptr;
    m_movie = nullptr;
}
