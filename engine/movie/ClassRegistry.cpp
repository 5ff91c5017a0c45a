/*
 * Maps class names to factories in one process-wide table, built on the first call to instance(),
 * so a registration during static initialisation finds it ready.
 */
#include "engine/movie/ClassRegistry.h"

namespace engine::movie {

ClassRegistry &ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const QString &className, Factory factory)
{
    m_factories.insert(className, std::move(factory));
}

void ClassRegistry::remove(const QString &className)
{
    m_factories.remove(className);
}

Timeline *ClassRegistry::create(const QString &className) const
{
    auto it = m_factories.find(className);
    return it == m_factories.end() ? nullptr : (*it)();
}

} // namespace engine::movie
