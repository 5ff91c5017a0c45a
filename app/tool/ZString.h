#pragma once

#include <QString>

// Time and text formatting shared by many screens.
struct ZString
{
    // hh:mm:ss of a number of seconds; a fraction is cut off, hours do not wrap.
    static QString switchDate(double second);
    // The decimal text of n with at least two digits.
    static QString fillZero(quint64 n);
    // `value` with every match of the regular expression `str` replaced by `key`.
    static QString replaceStr(const QString &value, const QString &str, const QString &key);
    // `value` without ASCII whitespace (space, tab, line feed, carriage return, form feed).
    static QString removeAllBlack(const QString &value);
};
