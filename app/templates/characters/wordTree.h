#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace engine::anim {
class Juggler;
}
namespace engine::display {
class TextField;
}
namespace engine::movie {
class MovieButton;
class Timeline;
} // namespace engine::movie

// The character picker of the new-characters template: the library symbol "wordTree" taken
// over, six characters a page in the slots word0..word5 with the buttons an0..an5 over them, and
// page_btn turning the page with the clip nextPage (lastPage on the last page), wrapping from the
// last page back to the first. It raises "CLICK_OK" on its view, with btnId the index of the
// character to show: 50 ms after it is made (0), on a slot tap, and at the end of each turn (the
// first character of the page then shown). The controller belongs to its view.
class wordTree : public QObject
{
    Q_OBJECT
public:
    static inline const QString CLICK_OK = QStringLiteral("CLICK_OK");
    static constexpr int FPS = 12;
    static constexpr int kSlots = 6;

    wordTree(engine::movie::Timeline *view, const QStringList &names, engine::anim::Juggler *juggler);

    engine::movie::Timeline *view() const { return m_view; }
    unsigned btnId = 0;

    unsigned wordsNUM() const { return unsigned(m_names.size()); }
    unsigned pageNUM() const { return m_pageNUM; }
    unsigned pageId() const { return m_pageId; }
    bool isFinal() const { return m_isFinal; }
    bool isTurning() const { return m_isTurning; }
    engine::movie::Timeline *activeClip() const;
    // What slot K shows, and whether its button takes taps.
    QString slotText(int k) const;
    bool slotEnabled(int k) const;

    static unsigned pagesFor(unsigned words) { return words / kSlots + (words % kSlots ? 1 : 0); }

private:
    void fill(unsigned page);
    void onSlot(int k);
    void turn();
    void turned();
    void raise();

    QPointer<engine::movie::Timeline> m_view;
    QPointer<engine::anim::Juggler> m_juggler;
    QStringList m_names;
    unsigned m_pageNUM = 0;
    unsigned m_pageId = 1;
    bool m_isFinal = false;
    bool m_isTurning = false;
    QPointer<engine::movie::Timeline> m_nextPage, m_lastPage;
    QList<QPointer<engine::display::TextField>> m_words;
    QList<QPointer<engine::movie::MovieButton>> m_buttons;
};
