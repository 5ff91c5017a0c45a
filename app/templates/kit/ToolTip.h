#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

namespace engine::display {
class DisplayObject;
class Event;
class Sprite;
class TextField;
} // namespace engine::display

// One tooltip per stage, bound to display objects: it shows a binding's text while the pointer
// is over the object, next to the pointer and opening towards the middle of the stage. All of it
// is class-wide. Each template carries its own copy: version 1 (ToolTip) and version 2
// (ToolTip2), which also hides the tip on a release over a bound object.
class ToolTipState
{
public:
    explicit ToolTipState(bool hideOnRelease) : m_hideOnRelease(hideOnRelease) {}

    void setStage(engine::display::Sprite *stage);
    engine::display::Sprite *stage() const { return m_stage; }
    void setScale(double scale);
    void BindDO(engine::display::DisplayObject *obj, const QString &info);
    void setDOInfo(engine::display::DisplayObject *obj, const QString &info);
    void LooseDO(engine::display::DisplayObject *obj);
    int TestDOBinding(const engine::display::DisplayObject *obj) const;
    void setTipProperty(const QColor &textColor = QColor(0, 0, 0), double textSize = 18,
                        double maxTextWidth = 400, const QColor &borderColor = QColor(0, 0, 0),
                        const QColor &bgColor = QColor(0xFF, 0xFF, 0xCC));
    void showToolTip();
    void hideToolTip();
    void removeToolTip();

    // For looking: the tip (null when there is none), its text, the bindings' texts in order.
    engine::display::Sprite *tip() const;
    engine::display::TextField *tipText() const;
    QStringList infos() const;
    double textSize() const { return m_textSize; }
    double maxTextWidth() const { return m_maxWidth; }

private:
    struct Binding
    {
        QPointer<engine::display::DisplayObject> object;
        QString info;
        QList<QPair<QString, quint64>> listeners;
    };
    void ensureTip();
    void listenTo(Binding &binding);
    static void unlisten(const Binding &binding);
    void show(engine::display::Event &event);
    void place(QPointF stagePos);
    void redraw();

    bool m_hideOnRelease;
    QPointer<engine::display::Sprite> m_stage;
    QPointer<engine::display::Sprite> m_tip;
    QPointer<engine::display::TextField> m_text;
    QList<Binding> m_bindings;
    QColor m_textColor = QColor(0, 0, 0);
    double m_textSize = 12;
    QColor m_borderColor = QColor(0, 0, 0);
    QColor m_bgColor = QColor(0xFF, 0xFF, 0xCC);
    double m_maxWidth = 350;
};

template <int Version> struct ToolTipOf
{
    static ToolTipState &state()
    {
        static ToolTipState s(Version >= 2);
        return s;
    }
    static void setStage(engine::display::Sprite *stage) { state().setStage(stage); }
    static void setScale(double scale) { state().setScale(scale); }
    static void BindDO(engine::display::DisplayObject *obj, const QString &info)
    {
        state().BindDO(obj, info);
    }
    static void setDOInfo(engine::display::DisplayObject *obj, const QString &info)
    {
        state().setDOInfo(obj, info);
    }
    static void LooseDO(engine::display::DisplayObject *obj) { state().LooseDO(obj); }
    static int TestDOBinding(const engine::display::DisplayObject *obj) { return state().TestDOBinding(obj); }
    static void setTipProperty() { state().setTipProperty(); }
    static void setTipProperty(const QColor &text, double size, double maxWidth, const QColor &border,
                               const QColor &bg)
    {
        state().setTipProperty(text, size, maxWidth, border, bg);
    }
    static void showToolTip() { state().showToolTip(); }
    static void hideToolTip() { state().hideToolTip(); }
    static void removeToolTip() { state().removeToolTip(); }
};

using ToolTip = ToolTipOf<1>;
using ToolTip2 = ToolTipOf<2>;
