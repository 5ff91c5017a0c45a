#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace engine::media {

// One pick of a file by the user (a picture of the photo library, a file of the file picker). The
// back end reports its outcome once, and the request then deletes itself: so a caller connects to
// the request it was given and never hears another pick's outcome.
//
// loading() may come first, when the file is read in the background; the outcome is one of
// picked() (the file's bytes and name), failed() (it could not be read), cancelled() or error()
// (the library itself failed).
class PickRequest : public QObject
{
    Q_OBJECT
public:
    explicit PickRequest(QObject *parent = nullptr) : QObject(parent) {}

    bool isDone() const { return m_done; }

    // Called by the back ends.
    void reportLoading();
    void reportPicked(const QByteArray &bytes, const QString &fileName);
    void reportFailed();
    void reportCancelled();
    void reportError(const QString &reason);

signals:
    void loading();
    void picked(const QByteArray &bytes, const QString &fileName);
    void failed();
    void cancelled();
    void error(const QString &reason);

private:
    // True when the outcome may still be reported.
    bool finish();
    bool m_done = false;
};

} // namespace engine::media
