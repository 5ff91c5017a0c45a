#pragma once

#include "engine/anim/Juggler.h"

#include <QImage>
#include <QObject>
#include <QPointer>

namespace engine::display {
class Event;
class Image;
class Sprite;
} // namespace engine::display
namespace engine::movie {
class Timeline;
}

// The reading-aloud template's page view: the layout clip `pageBox` with its mask `_mask` and its
// cursor clip `mouse`. It shows one page picture in an inner box that scrolls from the page's top
// until its bottom reaches the view's, over the time the page is read; the pupil may drag the page
// up and down under the cursor clip.
class PageBox : public QObject
{
    Q_OBJECT
public:
    struct Page
    {
        QImage bmpd;
        double time = 0; // seconds the page is read, which is how long it scrolls
    };

    static constexpr double kViewWidth = 582;
    static constexpr double kPageWidth = 482;
    static constexpr double kBottom = 400.5;
    static constexpr double kChangeSeconds = 0.5;

    // Takes over `view` (the layout's pageBox); belongs to it.
    explicit PageBox(engine::movie::Timeline *view);

    // Shows a page: back to the top, the new picture faded in, and its scroll 0.5 s later.
    void setPage(const Page &page);
    // Scrolls the current page on from where it stands over its whole time.
    void playPage();
    // Holds the page still; a change under way still shows its picture at the top, unscrolled.
    void pausePage();
    // Stops the view and lets go of the pointer (the system pointer shows again).
    void destory();

    engine::movie::Timeline *view() const { return m_view; }
    engine::display::Sprite *box() const { return m_box; }
    engine::movie::Timeline *cursor() const { return m_mouse; }
    const Page &page() const { return m_page; }
    bool isScrolling() const;

private:
    void showPicture();
    void startScroll();
    void onPress();
    void onRelease();
    void onEnter();
    void onLeave();
    void follow();
    void takeCursorOff();
    engine::anim::Juggler *juggler() const;

    QPointer<engine::movie::Timeline> m_view;
    QPointer<engine::movie::Timeline> m_mouse;
    QPointer<engine::display::Sprite> m_box;
    QPointer<engine::display::Image> m_picture;
    QPointer<QObject> m_listening; // context of the view's pointer listeners
    QPointer<QObject> m_following; // context of the stage's move listener while hovering
    Page m_page;
    bool m_paused = false;
    bool m_returning = false;
    bool m_hovering = false;
    engine::anim::CallId m_scrollCall = 0;
};
