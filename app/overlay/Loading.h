#pragma once

#include "engine/display/Sprite.h"
#include "engine/movie/Timeline.h"

#include <QPointer>

// The app's one loading overlay: an hourglass over a dimming mask, or an hourglass with a progress
// bar. The hub makes it at its first showLoading("showLoading") and keeps it (Global::loading).
//
// Parts of the art (the overlay library's symbol "Loading"): mc (the hourglass), fl_prog with the
// bar fl_proBar, fl_bg (the bar's groove) and fl_mask (the dimming mask).
class Loading : public engine::display::Sprite
{
    Q_OBJECT
public:
    // The bar's x when full; empty it stands its width further left.
    static constexpr double BAR_FULL_X = 17.8;
    // The art's size in the overlay's design space.
    static constexpr double DESIGN_WIDTH = 960;
    static constexpr double DESIGN_HEIGHT = 480;

    explicit Loading(QObject *parent = nullptr);
    ~Loading() override;

    bool isValid() const { return m_bar != nullptr; }

    // Progress form when true, dimming form when false; set before every showing.
    bool isProg = false;

    // The progress from 0 to 1: the bar slides right by value × its width.
    void setValue(double value);
    double value() const { return m_value; }

    // Puts the overlay on top of `stageRoot` (the overlay's root) and runs the showing steps: as
    // high as the stage, centred, in the chosen form, with an empty bar.
    void showOn(engine::display::Sprite *stageRoot);
    // As high as its stage, centred across it (the stage changed size).
    void layout();
    // Takes it off the stage (the hourglass stops while nobody sees it).
    void hide();
    bool isUp() const { return parentSprite() != nullptr; }

    engine::display::DisplayObject *art() const { return m_art; }
    engine::movie::Timeline *mc() const { return m_mc; }
    engine::display::DisplayObject *prog() const { return m_prog; }
    engine::display::DisplayObject *proBar() const { return m_bar; }
    engine::display::DisplayObject *bg() const { return m_bg; }
    engine::display::DisplayObject *dimMask() const { return m_dim; }
    // The bar's width W.
    double barWidth() const;

private:
    QPointer<QObject> m_keeper;
    QPointer<engine::display::DisplayObject> m_art;
    QPointer<engine::movie::Timeline> m_mc;
    QPointer<engine::display::DisplayObject> m_prog, m_bar, m_bg, m_dim;
    double m_value = 0;
};
