#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace engine::anim {

enum class Ease
{
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    QuintOut, // "strong"
    ElasticOut,
    BackOut,
    BounceOut,
};

// A tween value: a number is absolute; a text ("0.1", "-75", "+75") is an offset from the
// property's current value.
class TweenValue
{
public:
    TweenValue(double value) : m_value(value) {}
    TweenValue(int value) : m_value(value) {}
    TweenValue(const QString &offset);
    TweenValue(const char *offset) : TweenValue(QString::fromUtf8(offset)) {}

    bool isRelative() const { return m_relative; }
    double number() const { return m_value; }
    double resolve(double current) const { return m_relative ? current + m_value : m_value; }

private:
    double m_value = 0;
    bool m_relative = false;
};

struct TweenProp
{
    QByteArray name;
    TweenValue value;
};
using TweenProps = QList<TweenProp>;

struct TweenOptions
{
    Ease ease = Ease::Linear;
    double delay = 0;
    std::function<void()> onComplete; // runs after the final values are set
};

// Tweens on the main juggler. Properties are read and written through Qt's property system:
// a numeric Q_PROPERTY (double, float, int, ...) or an existing dynamic property. Integer
// properties are rounded. A tween starting on a property that another tween of the same target
// is animating takes the property over; the other tween keeps its remaining properties.
// Destroying the target kills its tweens.
class Tweener
{
public:
    // From the current values to `props`.
    static void to(QObject *target, double seconds, const TweenProps &props, TweenOptions opts = {});
    // From `props` (set at once) back to the current values.
    static void from(QObject *target, double seconds, const TweenProps &props, TweenOptions opts = {});
    // Stop the tweens where they stand, without completing them.
    static void killTweensOf(QObject *target);
    static void killAll();
    static bool isTweening(QObject *target);
};

} // namespace engine::anim
