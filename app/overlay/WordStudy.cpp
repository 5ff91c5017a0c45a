/*
 * Shows a list of words as cards and runs a dictation over the same list, using one skin for both.
 * Two positions are kept apart, m_index for the cards and m_rIndex for the dictation. showCard and
 * startWord both end in pronounce, which stops the previous sound and loads the next; a failure
 * comes back through onPronunciationFailed, which may move the dictation on. submit judges the
 * typed word and schedules the next one as a delayed step that endDictation or destroy can cancel.
 * m_currMode decides which rules apply, and the callers of switchMode set it themselves.
 */
#include "overlay/WordStudy.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"
#include "overlay/SkinInput.h"

#include "engine/anim/Tween.h"
#include "engine/display/InputText.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/movie/Timeline.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::InputText;
using engine::display::Sprite;
using engine::display::TextField;
using engine::movie::Timeline;
using engine::services::Services;

namespace {

const QStringList kButtons = {
    QStringLiteral("fl_soundBtn"),  QStringLiteral("fl_writeBtn"), QStringLiteral("fl_leftBtn"),
    QStringLiteral("fl_rightBtn"),  QStringLiteral("fl_closeBtn"), QStringLiteral("fl_endBtn"),
    QStringLiteral("fl_submitBtn"),
};
const QColor kTextColor(0x54, 0x4B, 0x4B);

// What each mode shows; everything else of the table is shown in both.
const QStringList kCardsOnly = {
    QStringLiteral("fl_writeBtn"), QStringLiteral("fl_leftBtn"), QStringLiteral("fl_rightBtn"),
    QStringLiteral("fl_lxTxt"),    QStringLiteral("fl_fyTxt"),   QStringLiteral("fl_lxBg"),
    QStringLiteral("fl_xyBg"),
};
const QStringList kDictationOnly = {
    QStringLiteral("fl_endBtn"),   QStringLiteral("fl_submitBtn"), QStringLiteral("fl_wTxt"),
    QStringLiteral("fl_inputTxt"), QStringLiteral("fl_inputBg"),
};

// A pronunciation comes from a web address; anything else (a file, another scheme) is no sound.
bool isWebAddress(const QString &address)
{
    // StrictMode refuses malformed addresses instead of mending them. A file address fails on its
    // scheme, and "http:/a.mp3" fails because it has no host.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

engine::anim::Juggler *juggler()
{
    return engine::anim::Juggler::main();
}

} // namespace

WordStudy::WordStudy(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("wordStudy"));
    m_skin = OverlayLibrary::createSkin(QStringLiteral("WordStudy"));
    m_skin->setName(QStringLiteral("skin"));
    m_skin->stop();
    addChild(m_skin);
    for (const QString &name : kButtons) {
        DisplayObject *art = m_skin->getChildByName(name);
        // An empty sprite stands in, so button(name) is non-null for every name in kButtons and
        // the connections below need no checks.
        if (!art) { // a damaged library: the panel still works
            art = new Sprite;
            art->setName(name);
            m_skin->addChild(art);
        }
        m_buttons.insert(name, new Button(art, this));
    }
    for (const QString &name :
         {QStringLiteral("fl_wordTxt"), QStringLiteral("fl_dyTxt"), QStringLiteral("fl_lxTxt"),
          QStringLiteral("fl_fyTxt"), QStringLiteral("fl_wTxt")}) {
        // The same care for the text fields: switchMode, showCard and startWord use text(name)
        // without a test for null.
        if (!text(name)) {
            auto *field = new TextField(300, 30);
            field->setName(name);
            m_skin->addChild(field);
        }
    }
    m_input = inputInPlaceOf(m_skin, QStringLiteral("fl_inputTxt"));
    // The panel's format; the phonetic line keeps the skin's own.
    for (TextField *field : {text(QStringLiteral("fl_wordTxt")), text(QStringLiteral("fl_lxTxt")),
                             text(QStringLiteral("fl_fyTxt")), text(QStringLiteral("fl_wTxt")),
                             static_cast<TextField *>(m_input)}) {
        field->setFontName(Global::fontName);
        field->setColor(kTextColor);
    }
    m_rightMc = m_skin->child<Timeline>(QStringLiteral("fl_rightMc"));
    m_wrongMc = m_skin->child<Timeline>(QStringLiteral("fl_wrongMc"));
    for (Timeline *mark : {m_rightMc, m_wrongMc}) {
        if (mark)
            mark->gotoAndStop(1);
    }
    hideMarks();

    button(QStringLiteral("fl_leftBtn"))->setEnabled(false);
    m_input->setText(PLACEHOLDER);
    connect(button(QStringLiteral("fl_soundBtn")), &Button::triggered, this, &WordStudy::replay);
    connect(button(QStringLiteral("fl_writeBtn")), &Button::triggered, this, [this] {
        // The mode is set before startWord because onPronunciationFailed reads it to decide
        // whether to skip a word. Each dictation starts again from the first word.
        m_currMode = WRITE;
        m_rIndex = 0;
        switchMode(WRITE);
        startWord();
    });
    connect(button(QStringLiteral("fl_leftBtn")), &Button::triggered, this, [this] {
        m_index = std::max(0, m_index - 1);
        showCard();
    });
    connect(button(QStringLiteral("fl_rightBtn")), &Button::triggered, this, [this] {
        m_index = std::min(int(m_wordArr.size()) - 1, m_index + 1);
        showCard();
    });
    connect(button(QStringLiteral("fl_closeBtn")), &Button::triggered, this,
            [this] { dispatchEventWith(Mode::CLOSE); });
    connect(button(QStringLiteral("fl_endBtn")), &Button::triggered, this, &WordStudy::endDictation);
    connect(button(QStringLiteral("fl_submitBtn")), &Button::triggered, this, &WordStudy::submit);
    m_input->addEventListener(InputText::FocusIn, this, [this](Event &) {
        // The placeholder is ordinary text in the field, so it is cleared on focus, and submit has
        // to treat it as no answer.
        if (m_input->text() == PLACEHOLDER)
            m_input->setText(QString());
    });
    addEventListener(AddedToStage, this, [this](Event &) {
        // Removed at once, so the drop-in plays the first time the panel reaches the stage and not
        // again if it is added anew.
        removeEventListeners(AddedToStage);
        engine::anim::TweenOptions ease;
        ease.ease = engine::anim::Ease::ElasticOut;
        engine::anim::Tweener::from(this, DROP_IN_SECONDS, {{"y", "-75"}}, ease);
    });
    switchMode(STUDY);
}

WordStudy::~WordStudy()
{
    // Covers a panel deleted without destroy(); after destroy() the pointer is already null.
    if (m_request)
        m_request->abandon();
}

Button *WordStudy::button(const QString &name) const
{
    return m_buttons.value(name);
}

TextField *WordStudy::text(const QString &name) const
{
    return m_skin->child<TextField>(name);
}

bool WordStudy::isStepPending() const
{
    return m_step && juggler() && juggler()->isPending(m_step);
}

QString WordStudy::cardLine(const QString &text)
{
    QString out = text;
    return out.replace(QStringLiteral("|qx|"), QStringLiteral("  "));
}

QString WordStudy::withoutRemarks(const QString &explain)
{
    // "[", the shortest run of characters other than line breaks, "]" and one space.
    static const QRegularExpression remark(QStringLiteral("\\[[^\\r\\n]+?\\] "));
    // "[a] x [b] y" becomes "x y"; a remark with no space after it, as in "x [b]", stays.
    QString out = explain;
    return out.remove(remark);
}

QString WordStudy::word(int i, const char *key) const
{
    // A missing record, key or string value comes out as an empty string, so a record without
    // "FilePath" ends up in pronounce as a sound that failed.
    return m_wordArr.at(i).toObject().value(QLatin1String(key)).toString();
}

void WordStudy::initData(const QJsonArray &list)
{
    m_wordArr = list;
    // The call is registered under this panel, so cancelAll(this) in destroy takes it back if the
    // panel goes before the delay is over.
    if (juggler())
        juggler()->delayedCall(this, FIRST_CARD_DELAY, [this] { showCard(); });
}

void WordStudy::switchMode(const QString &mode)
{
    const bool cards = mode == STUDY;
    // Buttons are switched through their Button object and the other parts through the skin; a
    // name found in neither is passed over. m_currMode is not touched here.
    for (const QString &name : kCardsOnly) {
        if (Button *b = button(name))
            b->setVisible(cards);
        else if (DisplayObject *o = m_skin->getChildByName(name))
            o->setVisible(cards);
    }
    for (const QString &name : kDictationOnly) {
        if (Button *b = button(name))
            b->setVisible(!cards);
        else if (DisplayObject *o = m_skin->getChildByName(name))
            o->setVisible(!cards);
    }
    // In dictation the heading replaces the word, which would otherwise give the spelling away.
    // The record and the marks start empty in either mode.
    text(QStringLiteral("fl_wordTxt"))->setText(cards ? QString() : QStringLiteral("单词听写"));
    text(QStringLiteral("fl_wTxt"))->setText(QString());
    hideMarks();
}

void WordStudy::showCard()
{
    if (m_index < 0 || m_index >= m_wordArr.size())
        return;
    button(QStringLiteral("fl_leftBtn"))->setEnabled(m_index != 0);
    button(QStringLiteral("fl_rightBtn"))->setEnabled(m_index != m_wordArr.size() - 1);
    text(QStringLiteral("fl_wordTxt"))->setText(word(m_index, "name"));
    text(QStringLiteral("fl_dyTxt"))->setText(cardLine(word(m_index, "soundmark")));
    text(QStringLiteral("fl_lxTxt"))->setText(cardLine(word(m_index, "type")));
    text(QStringLiteral("fl_fyTxt"))->setText(withoutRemarks(word(m_index, "explain")));
    pronounce(m_index);
}

void WordStudy::startWord()
{
    if (m_rIndex < 0 || m_rIndex >= m_wordArr.size())
        return;
    text(QStringLiteral("fl_dyTxt"))->setText(word(m_rIndex, "soundmark"));
    pronounce(m_rIndex);
}

void WordStudy::pronounce(int i)
{
    if (m_channel)
        m_channel->stop();
    // Only the latest load counts: an earlier one that ends later is dropped with its sound.
    const quint64 generation = ++m_loadGeneration;
    if (m_request)
        m_request->abandon();
    m_request = nullptr;
    // deleteLater and not delete: when Sound::failed makes the dictation skip a word, startWord
    // leads back here while that sound is still emitting its signal.
    if (m_sound)
        m_sound->deleteLater();
    m_sound = nullptr;
    m_channel = nullptr;
    // Each callback compares the number it was made with to the counter: with load 4 under way, a
    // result from load 3 is ignored, and so is any result after destroy.
    auto current = [this, generation] { return generation == m_loadGeneration && !m_destroyed; };
    const QString address = word(i, "FilePath");
    if (!isWebAddress(address)) {
        // Reported from the event loop and not by a direct call, because a failure in dictation
        // leads through startWord back to pronounce; a long run of words without a sound would
        // otherwise nest ever deeper.
        QTimer::singleShot(0, this, [this, current] {
            if (current())
                onPronunciationFailed();
        });
        return;
    }
    m_request = Services::transport().download(engine::net::HttpRequest::get(address));
    connect(m_request, &engine::net::Request::failed, this, [this, current] {
        if (current())
            onPronunciationFailed();
    });
    connect(m_request, &engine::net::Request::bytes, this, [this, current, address](const QByteArray &bytes) {
        if (!current())
            return;
        // The transfer is over, so the next pronounce has nothing to abandon; from here on m_sound
        // stands for the load.
        m_request = nullptr;
        engine::media::Sound *sound = Services::sound().loadBytes(bytes, address, this);
        m_sound = sound;
        connect(sound, &engine::media::Sound::loaded, this, [this, current, sound] {
            if (current() && sound == m_sound)
                m_channel = Services::sound().play(sound);
        });
        connect(sound, &engine::media::Sound::failed, this, [this, current, sound] {
            if (current() && sound == m_sound)
                onPronunciationFailed();
        });
    });
}

void WordStudy::onPronunciationFailed()
{
    const bool dictation = m_currMode == WRITE;
    const bool last = m_rIndex >= m_wordArr.size() - 1;
    // With three words, a dictation failure at m_rIndex 1 shows the notice about the sound and
    // goes on to 2; a failure at 2 is the last and announces the end. Among the cards a failure
    // gives the notice about the sound and moves nothing.
    Global::showNotice(dictation && last ? QStringLiteral("单词听写完成！")
                                         : QStringLiteral("当前声音资源未发布！"),
                       this, false);
    if (!dictation || last)
        return;
    // The word that cannot be heard is skipped, with no entry in the record.
    ++m_rIndex;
    startWord();
}

void WordStudy::replay()
{
    if (!m_sound || !m_sound->isReady())
        return;
    if (m_channel)
        m_channel->stop();
    m_channel = Services::sound().play(m_sound);
}

void WordStudy::submit()
{
    if (m_currMode != WRITE || m_rIndex >= m_wordArr.size())
        return;
    // The word is judged already while the next one is on its way.
    if (isStepPending())
        return;
    const QString typed = m_input->text();
    if (typed.isEmpty() || typed == PLACEHOLDER) {
        Global::showNotice(QStringLiteral("请输入单词拼写！"), this, false);
        return;
    }
    TextField *record = text(QStringLiteral("fl_wTxt"));
    // Judged answers are added whether right or wrong: "cat" and then "dog" leave "cat,dog,".
    record->setText(record->text() + typed + QLatin1Char(','));
    // The match is exact, with no trimming or folding of case: "Cat" for "cat" gets the wrong
    // mark.
    showMark(typed == word(m_rIndex, "name") ? m_rightMc : m_wrongMc);
    if (m_rIndex >= m_wordArr.size() - 1) {
        Global::showNotice(QStringLiteral("单词听写完成！"), this, false);
        return;
    }
    m_input->setText(PLACEHOLDER);
    if (juggler())
        m_step = juggler()->delayedCall(this, NEXT_WORD_DELAY, [this] {
            // Cleared first, so that isStepPending() is false and the next word can be submitted.
            m_step = 0;
            hideMarks();
            ++m_rIndex;
            startWord();
        });
}

void WordStudy::endDictation()
{
    // The next word must not start on the card shown now.
    if (m_step && juggler())
        juggler()->cancel(m_step);
    m_step = 0;
    m_currMode = STUDY;
    switchMode(STUDY);
    // The dictation has not changed m_index, so the card left behind returns. Its pronounce also
    // stops the dictation's sound and drops a load still under way.
    showCard();
}

void WordStudy::showMark(Timeline *mark)
{
    if (!mark)
        return;
    mark->setVisible(true);
    mark->gotoAndPlay(1);
}

void WordStudy::hideMarks()
{
    for (Timeline *mark : {m_rightMc, m_wrongMc}) {
        if (mark) {
            mark->setVisible(false);
            mark->gotoAndStop(1);
        }
    }
}

void WordStudy::destroy()
{
    if (m_destroyed)
        return;
    // Set before the rest so that sound and transfer callbacks fail their current() test. The
    // delayed calls and the drop-in tween act on the panel and have to be cancelled before it is
    // disposed of.
    m_destroyed = true;
    if (juggler())
        juggler()->cancelAll(this);
    m_step = 0;
    engine::anim::Tweener::killTweensOf(this);
    if (m_request)
        m_request->abandon();
    m_request = nullptr;
    if (m_channel)
        m_channel->stop();
    if (m_sound)
        m_sound->deleteLater();
    m_sound = nullptr;
    m_input->removeEventListeners();
    for (Button *b : std::as_const(m_buttons)) {
        disconnect(b, nullptr, this, nullptr);
        b->destroy();
    }
    m_wordArr = QJsonArray();
    removeFromParent(false);
    dispose();
}
