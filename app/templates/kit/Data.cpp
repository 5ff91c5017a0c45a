/*
 * Small stateless helpers for picking parts out of text, formatting a text field and writing
 * numbers in Chinese. The regular expressions are function statics, compiled at the first call and
 * reused.
 */
#include "templates/kit/Data.h"

#include <QRegularExpression>

namespace {

// Kept without square brackets so that patterns can use it both as a class and negated.
const QString kCjk = QStringLiteral("\\x{4e00}-\\x{9fa5}");

} // namespace

QString Data::regExpFun(const QString &text, const QString &kind)
{
    static const QRegularExpression py(QStringLiteral("\\^*[a-zA-Z]+"));
    static const QRegularExpression bh(QStringLiteral("[0-9]+"));
    // The character must stand alone: "好 hao" gives 好, but "你好 hao" gives nothing, as each of the
    // two has a CJK neighbour. The two alternatives let either the start or the end of the text
    // replace one neighbour, not both.
    static const QRegularExpression cs(
        QStringLiteral("(?<=[^%1])[%1](?=[^%1]|$)|(?<=^|[^%1])[%1](?=[^%1])").arg(kCjk));
    static const QRegularExpression jg(QStringLiteral("[%1]+结构").arg(kCjk));
    const QRegularExpression *pattern = kind == QLatin1String("PY")   ? &py
                                        : kind == QLatin1String("BH") ? &bh
                                        : kind == QLatin1String("CS") ? &cs
                                        : kind == QLatin1String("JG") ? &jg
                                                                      : nullptr;
    if (!pattern)
        return {};
    const QRegularExpressionMatch m = pattern->match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

void Data::setFont(engine::display::TextField *field, engine::display::TextAutoSize autoSize,
                   const TextFormat &format)
{
    if (!field)
        return;
    field->setAutoSize(autoSize);
    if (!format.font.isEmpty())
        field->setFontName(format.font);
    // Size and bold are applied even when the caller left their defaults, giving 12 and not bold;
    // font, colour and alignment change only when given.
    field->setFontSize(format.size);
    if (format.color)
        field->setColor(*format.color);
    field->setBold(format.bold);
    if (format.align)
        field->setHAlign(*format.align);
    // Copied out first, because clearing the field would lose the text.
    const QString text = field->text();
    field->setText({});
    field->setText(text);
}

QString Data::chNum(int n)
{
    if (n < 0 || n > 99999)
        return QString::number(n);
    // Handled apart, since the loop below writes nothing for a lone 0.
    if (n == 0)
        return QStringLiteral("零");
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    static const QString places[] = {QString(), QStringLiteral("十"), QStringLiteral("百"),
                                     QStringLiteral("千"), QStringLiteral("万")};
    const QString decimal = QString::number(n);
    QString out;
    // A zero is only remembered and gets written before the next non-zero digit. 10203 becomes
    // 一万零二百零三, while in 1200 the closing zeros find no such digit and vanish. The upper limit
    // keeps `place` at 4 or less, the last entry of `places`.
    bool zeroPending = false;
    for (int i = 0; i < decimal.size(); ++i) {
        const int d = decimal[i].digitValue();
        const int place = int(decimal.size()) - 1 - i;
        if (d == 0) {
            zeroPending = true;
            continue;
        }
        if (zeroPending)
            out += digits[0];
        zeroPending = false;
        out += digits[d] + places[place];
    }
    return out;
}

// No value stays no value, distinct from an empty text. Only blanks at the ends go.
std::optional<QString> Data::removeBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return text->trimmed();
}

QString Data::removeNum(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QString out = text;
    // Digits go first: in "2 cats" the blank reaches the start only once the 2 is out, and
    // trimming then removes it.
    out.remove(digits);
    return out.trimmed();
}
