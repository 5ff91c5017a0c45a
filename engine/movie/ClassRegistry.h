#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace engine::movie {

class Timeline;

// The built-in C++ classes that a movie's root may name. Movies carry no code: a root class
// name only picks one of these, and only for a movie read from the app's own swf/temp/ folder
// (MovieLoader decides; a downloaded movie never instantiates a class, whatever it names).
class ClassRegistry
{
public:
    using Factory = std::function<Timeline *()>;

    static ClassRegistry &instance();

    void add(const QString &className, Factory factory);
    void remove(const QString &className);
    bool contains(const QString &className) const { return m_factories.contains(className); }
    // A new root of the class, or null when none is registered under that name.
    Timeline *create(const QString &className) const;

private:
    QHash<QString, Factory> m_factories;
};

// Registers T under `name`. The app calls this for each of its classes from one function that
// start-up runs: a registration object alone in a file of a static library (a namespace-scope
// static) is dropped by the linker when nothing else of that file is used, and the class would
// then silently never be made. Registering a name again replaces the factory.
template <typename T> void registerMovieClass(const QString &name)
{
    ClassRegistry::instance().add(name, [] { return new T; });
}

// The same as an object, for a function-local static: static RegisterMovieClass<T> reg("T").
template <typename T> struct RegisterMovieClass
{
    explicit RegisterMovieClass(const QString &name) { registerMovieClass<T>(name); }
};

// What the media classroom may call on a template root (see MovieLoader::templateRoot()).
class TemplateRoot
{
public:
    virtual ~TemplateRoot() = default;
    // Called once per loaded instance, after the root has been placed.
    virtual void initFlash(const QString &data) = 0;
    // Templates that have disMe() override both.
    virtual bool hasDisMe() const { return false; }
    virtual void disMe() {}
};

} // namespace engine::movie
