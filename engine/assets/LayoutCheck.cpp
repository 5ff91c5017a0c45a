/*
 * Walks the JSON tree under "symbols" and tests each number against a range chosen by the key it
 * sits under. One Checker serves the whole walk: its error text is both the result and the stop
 * signal, since check returns at once when it is set. Data without a "symbols" object has nothing
 * to walk and passes.
 */
#include "engine/assets/LayoutCheck.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace engine::assets::detail {

namespace {

// Design units: the GPU stage is 1920 x 960, so these leave room for long scrolling rows.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxScale = 1000;
constexpr double kMaxRotation = 36000; // degrees
constexpr double kMaxFontSize = 1000;  // pixels
constexpr int kMaxDepth = 64;

// Both ends are allowed values: a rotation of 36000 passes, 36000.5 does not.
struct Range
{
    double low;
    double high;
};

// The range of a number under `key`; keys the builder does not read only need to be finite.
Range rangeOf(const QString &key)
{
    if (key == u"x" || key == u"y" || key == u"pivotX" || key == u"pivotY")
        return {-kMaxCoordinate, kMaxCoordinate};
    if (key == u"width" || key == u"height" || key == u"grid")
        return {0, kMaxCoordinate};
    if (key == u"scaleX" || key == u"scaleY")
        return {-kMaxScale, kMaxScale};
    if (key == u"rotation")
        return {-kMaxRotation, kMaxRotation};
    if (key == u"size")
        return {0, kMaxFontSize};
    // The widest finite range, so for an unlisted key the isfinite test in check is what decides.
    return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
}

class Checker
{
public:
    QString error;

    // The key travels down with the value because a JSON number does not know its own name; symbol
    // and child serve only the message.
    void check(const QJsonValue &value, const QString &key, const QString &symbol, const QString &child,
               int depth)
    {
        if (!error.isEmpty())
            return;
        // Bounds the recursion and so the stack use. A symbol's own value has depth 0 and each
        // array or object adds one, so depth 64 is still checked and 65 fails.
        if (depth > kMaxDepth) {
            fail(symbol, child, QStringLiteral("nests too deep"));
            return;
        }
        if (value.isDouble()) {
            const double v = value.toDouble();
            const Range r = rangeOf(key);
            if (!std::isfinite(v) || v < r.low || v > r.high)
                fail(symbol, child,
                     QStringLiteral("%1 %2 is out of range").arg(key, QString::number(v, 'g', 12)));
        } else if (value.isArray()) {
            // Items keep the array's key, so in "grid": [10, -1] both are held to the range of
            // "grid" and -1 fails.
            for (const QJsonValue &item : value.toArray())
                check(item, key, symbol, child, depth + 1);
        } else if (value.isObject()) {
            const QJsonObject o = value.toObject();
            // An object's own name replaces the one inherited, so the message points at the
            // nearest named object around the bad number.
            const QString name = o.value(u"name").toString();
            for (auto it = o.begin(); it != o.end(); ++it)
                check(it.value(), it.key(), symbol, name.isEmpty() ? child : name, depth + 1);
        }
    }

private:
    void fail(const QString &symbol, const QString &child, const QString &what)
    {
        error = child.isEmpty() ? QStringLiteral("symbol '%1': %2").arg(symbol, what)
                                : QStringLiteral("symbol '%1', child '%2': %3").arg(symbol, child, what);
    }
};

} // namespace

QString checkLayoutNumbers(const QJsonObject &data)
{
    Checker checker;
    const QJsonObject symbols = data.value(u"symbols").toObject();
    for (auto it = symbols.begin(); it != symbols.end() && checker.error.isEmpty(); ++it)
        checker.check(it.value(), QString(), it.key(), QString(), 0);
    return checker.error;
}

} // namespace engine::assets::detail
