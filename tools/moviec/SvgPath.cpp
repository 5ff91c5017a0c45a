/*
 * Path data becomes a QPainterPath in two steps: the string is cut into letters and numbers, then
 * a loop runs one command per turn and takes its numbers from that list. The current point,
 * subpath start, last control point and previous command carry over between turns, because
 * relative and smooth commands depend on them. The error text is written only on failure, together
 * with an empty path, so callers should pass it in empty.
 */
#include "SvgPath.h"

#include <QRegularExpression>

namespace moviec {

QPainterPath parseSvgPath(const QString &d, QString *error)
{
    // Characters that match neither form are skipped as separators. A sign or a second dot starts
    // a new number: "10-5.5.5" gives 10, -5.5 and .5.
    static const QRegularExpression token(
        QStringLiteral(R"([A-Za-z]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)"));
    QStringList tokens;
    for (auto it = token.globalMatch(d); it.hasNext();)
        tokens << it.next().captured();
    QPainterPath path;
    QPointF cur, start, lastCtrl;
    QChar cmd, prev;
    int i = 0;
    // On a missing number i stays put and 0 is returned; the check after the switch then discards
    // the path.
    auto num = [&](bool &ok) {
        if (i >= tokens.size() || tokens[i][0].isLetter()) {
            ok = false;
            return 0.0;
        }
        return tokens[i++].toDouble();
    };
    while (i < tokens.size()) {
        if (tokens[i][0].isLetter())
            cmd = tokens[i++][0];
        else if (cmd.isNull()) {
            *error = QStringLiteral("path must start with a command");
            return {};
        }
        const bool rel = cmd.isLower();
        // Taken before cur moves, so all points of one relative curve are offset from its start.
        const QPointF o = rel ? cur : QPointF();
        bool ok = true;
        switch (cmd.toUpper().unicode()) {
        case 'M': {
            const double x = num(ok), y = num(ok);
            cur = o + QPointF(x, y);
            start = cur;
            path.moveTo(cur);
            cmd = rel ? 'l' : 'L'; // further pairs are line-tos
            break;
        }
        case 'L': {
            const double x = num(ok), y = num(ok);
            cur = o + QPointF(x, y);
            path.lineTo(cur);
            break;
        }
        case 'H':
            cur.setX((rel ? cur.x() : 0) + num(ok));
            path.lineTo(cur);
            break;
        case 'V':
            cur.setY((rel ? cur.y() : 0) + num(ok));
            path.lineTo(cur);
            break;
        case 'C': {
            const double a = num(ok), b = num(ok), c = num(ok), e = num(ok), x = num(ok), y = num(ok);
            lastCtrl = o + QPointF(c, e);
            cur = o + QPointF(x, y);
            path.cubicTo(o + QPointF(a, b), lastCtrl, cur);
            break;
        }
        case 'S': {
            // Mirrors the last control point through cur, so it must run before either changes:
            // cur (10,0) and lastCtrl (8,3) give (12,-3).
            const QPointF c1 = (prev.toUpper() == 'C' || prev.toUpper() == 'S') ? 2 * cur - lastCtrl : cur;
            const double c = num(ok), e = num(ok), x = num(ok), y = num(ok);
            lastCtrl = o + QPointF(c, e);
            cur = o + QPointF(x, y);
            path.cubicTo(c1, lastCtrl, cur);
            break;
        }
        case 'Q': {
            const double a = num(ok), b = num(ok), x = num(ok), y = num(ok);
            lastCtrl = o + QPointF(a, b);
            cur = o + QPointF(x, y);
            path.quadTo(lastCtrl, cur);
            break;
        }
        case 'T': {
            lastCtrl = (prev.toUpper() == 'Q' || prev.toUpper() == 'T') ? 2 * cur - lastCtrl : cur;
            const double x = num(ok), y = num(ok);
            cur = o + QPointF(x, y);
            path.quadTo(lastCtrl, cur);
            break;
        }
        case 'Z':
            path.closeSubpath();
            cur = start;
            break;
        default:
            *error = QStringLiteral("unsupported command '%1'").arg(cmd);
            return {};
        }
        if (!ok) {
            *error = QStringLiteral("command '%1' lacks numbers").arg(cmd);
            return {};
        }
        prev = cmd;
        // Z consumes no numbers, so without this check a number here would repeat Z forever.
        if (cmd.toUpper() == 'Z' && i < tokens.size() && !tokens[i][0].isLetter()) {
            *error = QStringLiteral("numbers after Z");
            return {};
        }
    }
    return path;
}

} // namespace moviec
