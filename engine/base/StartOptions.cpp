/*
 * Parses the argument list once into a name-to-value table; a repeated name keeps its last value.
 */
#include "engine/base/StartOptions.h"

namespace engine::base {

StartOptions::StartOptions(const QStringList &arguments)
{
    // Starts at 1 because the first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (!arg.startsWith(QLatin1String("--")) || arg.size() < 3)
            continue;
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        if (eq > 2) {
            m_values.insert(arg.mid(2, eq - 2), arg.mid(eq + 1));
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
            // The next argument is used up as the value, hence the extra step; a value that itself
            // starts with "--" needs the "=" form.
            m_values.insert(arg.mid(2), arguments.at(i + 1));
            ++i;
        } else {
            m_values.insert(arg.mid(2), QString());
        }
    }
}

} // namespace engine::base
