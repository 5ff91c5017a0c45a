#pragma once

#include "engine/display/TextField.h"

#include <QColor>
#include <QFont>
#include <QJsonValue>
#include <QString>

#include <optional>

// Text and number routines the templates share, and the names of font libraries that no template
// loads (their slots stay empty).
struct Data
{
    static inline const QString FONT_GBC_URL = QStringLiteral("GBC_FONT.swf");
    static inline const QString FONT_GBC_NAME = QStringLiteral("FONT_GBC");
    static inline const QString FONT_HWKT_URL = QStringLiteral("assets/font/HWKT_FONT.swf");
    static inline const QString FONT_HWKT_NAME = QStringLiteral("FONT_HWKT");
    static inline const QString FONT_WRYH_URL = QStringLiteral("WRYH_FONT.swf");
    static inline const QString FONT_WRYH_NAME = QStringLiteral("FONT_WRYH");
    static inline std::optional<QFont> FONT_GBC, FONT_HWKT, FONT_WRYH;

    // The first match in `text` of the pattern of `kind`, or "": "PY" a pinyin syllable (carets,
    // then Latin letters), "BH" digits, "CS" one CJK character with a non-CJK neighbour (a lone
    // character gives ""), "JG" CJK characters ending in 结构.
    static QString regExpFun(const QString &text, const QString &kind);

    struct TextFormat
    {
        QString font;
        double size = 12;
        std::optional<QColor> color;
        bool bold = false;
        // drawn by the text field: font, size, colour, bold and alignment; the rest is kept by
        // callers' data only (the app's text field has no italic, underline, links or margins)
        bool italic = false, underline = false;
        QString url, target;
        std::optional<Qt::Alignment> align;
        double leftMargin = 0, rightMargin = 0, indent = 0, leading = 0;
    };
    // Formats the field with `format` as its default and applies it to the text it has.
    static void setFont(engine::display::TextField *field, engine::display::TextAutoSize autoSize,
                        const TextFormat &format);
    static void setFont(engine::display::TextField *field,
                        engine::display::TextAutoSize autoSize = engine::display::TextAutoSize::None)
    {
        setFont(field, autoSize, TextFormat());
    }

    // n in Chinese numerals, for 0 to 99999: 12 一十二, 345 三百四十五, 105 一百零五, 1010 一千零一十
    // (a run of zeros inside is one 零, zeros at the end are not written), 0 零. Other numbers are
    // written in digits.
    static QString chNum(int n);
    static std::optional<QString> removeBlank(const std::optional<QString> &text);
    static QString removeBlank(const QString &text) { return text.trimmed(); }
    // Without digits, then without blanks at its ends: "2 cats" gives "cats".
    static QString removeNum(const QString &text);
    // A deep copy of plain data (JSON values are copied by value).
    static QJsonValue copyObject(const QJsonValue &value)
    {
        return QJsonValue::fromVariant(value.toVariant());
    }
};
