#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class Button;

// The app's one modal message box on the overlay: a text that is clipped by a mask (and can be
// dragged when it is longer than the mask), a sure button and a close button. The hub makes it at
// its first showNotice and keeps it (Global::notice).
//
// Its handlers are the hub's (Global::noticeHandlers()): callers set them right before showNotice,
// and they serve one showing. The close button shows only while a sure handler is set and the
// caller does not hide it.
//
// Parts of the art (the overlay library's symbol "Notice"): fl_txtMask, fl_txt, fl_sureBtn and
// fl_closeBtn (two-frame clips, each wrapped in a Button).
class Notice : public engine::display::Sprite
{
    Q_OBJECT
public:
    // Raised on the box when a button closes it (the hub lifts the blur it put on).
    static inline const QString CLOSE_NOTICE = QStringLiteral("closeNotice");
    // The box drops in from this far above its place.
    static constexpr double DROP_FROM = 125;
    static constexpr double DROP_SECONDS = 1.0;
    // The overlay's design height: the box is scaled by stage height / this.
    static constexpr double DESIGN_HEIGHT = 480;

    explicit Notice(QObject *parent = nullptr);
    ~Notice() override;

    // Whether the art was found (a build without the overlay library shows nothing).
    bool isValid() const { return m_txt && m_mask; }

    // Keeps the close button hidden whatever the handlers; set before every showing.
    bool isHideClose = false;

    void setFontName(const QString &fontName);
    void setText(const QString &text);
    QString text() const;

    // Puts the box on top of `stageRoot` (the overlay's root) and runs the showing steps: scaled to
    // the stage's height, centred, dropped in, listening to its buttons, close button as the rule says.
    void showOn(engine::display::Sprite *stageRoot);
    // Scaled to its stage's height and centred on it (the stage changed size).
    void layout();
    bool isUp() const { return m_listening; }
    // Takes the box off the stage as a button would, without running the handlers.
    void dismiss();

    // The close button rule, from the hub's handlers now set.
    static bool closeButtonShows(bool isHideClose);
    // What a close by the sure (or the close) button runs: the sure handler with its parameters, or
    // the close handler; then every handler is cleared, so that they serve one showing.
    static void runHandlers(bool sure);

    engine::display::DisplayObject *art() const { return m_art; }
    engine::display::DisplayObject *txtMask() const { return m_mask; }
    engine::display::TextField *txt() const { return m_txt; }
    engine::display::Sprite *holder() const { return m_holder; }
    Button *sureBtn() const { return m_sure; }
    Button *closeBtn() const { return m_close; }
    // The box in its own space, without the part of a long text that the mask hides.
    QRectF boxRect() const;
    // Whether the text is longer than the mask, so that it can be dragged.
    bool isDraggable() const;

private:
    void placeText();
    void listen();
    void stopListening();
    void close(bool sure);
    void onHolderTouch(engine::display::Event &event);
    void onBoxTouch(engine::display::Event &event);

    QPointer<QObject> m_keeper; // owns the box while it is off the stage
    QPointer<engine::display::DisplayObject> m_art;
    QPointer<engine::display::DisplayObject> m_mask;
    QPointer<engine::display::TextField> m_txt;
    engine::display::Sprite *m_holder = nullptr;
    Button *m_sure = nullptr;
    Button *m_close = nullptr;
    QList<QMetaObject::Connection> m_buttonConnections;
    engine::display::ListenerId m_holderListener = 0, m_boxListener = 0;
    bool m_listening = false;
    bool m_dragging = false;
    double m_dragStartY = 0, m_dragStartHolderY = 0;
};
