#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace engine::display {
class DisplayObject;
class MouseEvent;
} // namespace engine::display

// Turns a display object into a button with hover and switched-off looks. A four-state movie
// button keeps its own over state; any other target shows the hand cursor, takes the pointer
// for its whole subtree, and brightens under the pointer unless rollOverFun / rollOutFun take
// the hover over. The wrapper belongs to the target (callers keep no reference to it).
class CButton : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(engine::display::MouseEvent &)>;
    struct Options
    {
        Handler clickFun, mouseDownFun, mouseUpFun;
        Handler rollOverFun, rollOutFun;
        std::function<void()> addOverFun, addOutFun;
    };

    CButton(engine::display::DisplayObject *target, Options options);
    static CButton *wrap(engine::display::DisplayObject *target, Options options)
    {
        return new CButton(target, std::move(options));
    }

    engine::display::DisplayObject *target() const { return m_target; }
    // Off: grey and no pointer input; on: the colours come back and the pointer with them.
    bool mouseEnabled() const;
    void setMouseEnabled(bool enabled);

    static bool isFourStateButton(const engine::display::DisplayObject *object);

private:
    void overLook();
    void outLook();

    QPointer<engine::display::DisplayObject> m_target;
    Options m_options;
};
