#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The one movie loader of the request channel, as the channel uses it: what `onSucc` of a
// "getMovie" request receives. The engine's movie loader sits behind it.
class MovieLoaderPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Stops and unloads the movie it holds, if any.
    virtual void unloadAndStop() = 0;
    // The address the movie came from.
    virtual void setLoaderName(const QString &name) = 0;
    virtual QString loaderName() const = 0;
    // Loads a movie from bytes (checked as untrusted input); later emits loaded() or loadFailed().
    virtual void loadBytes(const QByteArray &bytes) = 0;

signals:
    void loaded();
    void loadFailed();
};
