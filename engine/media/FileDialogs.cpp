/*
 * Lets the user choose a file in a Qt dialog and turns the choice into one outcome on a
 * PickRequest. pick() and browse() create the request, hand it to pickWithDialog() and return it
 * while the dialog is still open, which gives the caller time to connect. The chosen file is read
 * off the calling thread, and a watcher brings the bytes back to the request.
 */
#include "engine/media/FileDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace engine::media {

namespace {

// The file's bytes, nothing when it cannot be read or is over `maxBytes`.
std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    // The size is checked before reading, so a file already known to be too large costs no memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    // One byte more than allowed is asked for, because the file may have grown since the size
    // check: with a limit of 100, getting 101 bytes shows that it is over.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Opens a file dialog for `request` and reports its outcome on it.
void pickWithDialog(PickRequest *request, const QString &title, const QString &filter, qint64 maxBytes,
                    QStandardPaths::StandardLocation start)
{
    auto *dialog =
        new QFileDialog(QApplication::activeWindow(), title, QStandardPaths::writableLocation(start), filter);
    // No pointer to the dialog is kept, so it has to delete itself once closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    QPointer<PickRequest> guard(request);
    QObject::connect(dialog, &QFileDialog::fileSelected, request, [guard, maxBytes](const QString &path) {
        if (!guard)
            return;
        guard->reportLoading();
        // As a child of the request the watcher goes away with it, and a read that ends later then
        // reports to nobody.
        auto *watcher = new QFutureWatcher<std::optional<QByteArray>>(guard);
        QObject::connect(watcher, &QFutureWatcherBase::finished, guard, [guard, watcher, path] {
            const std::optional<QByteArray> bytes = watcher->result();
            if (bytes)
                guard->reportPicked(*bytes, QFileInfo(path).fileName());
            else
                guard->reportFailed();
        });
        // Set after finished() is connected, so even a very quick read is heard.
        watcher->setFuture(QtConcurrent::run(readFile, path, maxBytes));
    });
    QObject::connect(dialog, &QFileDialog::rejected, request, [guard] {
        if (guard)
            guard->reportCancelled();
    });
    dialog->open();
}

} // namespace

// "Pictures" with *.jpg and *.png gives "Pictures (*.jpg *.png)".
QString QtFilePicker::dialogFilter(const QString &description, const QStringList &patterns)
{
    // The dialog reads the last bracket as its patterns, separated by spaces, and hides it.
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
}

PickRequest *QtFilePicker::pick(const QString &description, const QStringList &patterns, qint64 maxBytes)
{
    auto *request = new PickRequest(this);
    pickWithDialog(request, description, dialogFilter(description, patterns), maxBytes,
                   QStandardPaths::PicturesLocation);
    return request;
}

void QtPhotoLibrary::requestPermission()
{
    // Going through the event loop keeps the promise that the answer comes after this call has
    // returned.
    QTimer::singleShot(0, this, [this] { emit permissionChanged(permission()); });
}

PickRequest *QtPhotoLibrary::browse(qint64 maxBytes)
{
    auto *request = new PickRequest(this);
    const QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                  QStringLiteral("*.gif"), QStringLiteral("*.bmp")};
    pickWithDialog(request, QStringLiteral("相册"),
                   QtFilePicker::dialogFilter(QStringLiteral("照片"), patterns), maxBytes,
                   QStandardPaths::PicturesLocation);
    return request;
}

} // namespace engine::media
