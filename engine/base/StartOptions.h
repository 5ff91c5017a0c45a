#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace engine::base {

// The app's start options: "--name value" or "--name=value"; a bare "--flag" has the value "".
// Unknown names are kept, so each service reads only the options it knows.
class StartOptions
{
public:
    StartOptions() = default;
    explicit StartOptions(const QStringList &arguments);

    bool has(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name, const QString &fallback = {}) const
    {
        return m_values.value(name, fallback);
    }
    void set(const QString &name, const QString &value) { m_values.insert(name, value); }

private:
    QHash<QString, QString> m_values;
};

} // namespace engine::base
