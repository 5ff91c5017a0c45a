#pragma once

#include "engine/media/FilePicker.h"
#include "engine/media/PhotoLibrary.h"

namespace engine::media {

// The file picker on a Qt file dialog (the system's own where it has one). The picked file is read
// on a worker thread, so the request reports loading() first.
class QtFilePicker : public FilePicker
{
    Q_OBJECT
public:
    using FilePicker::FilePicker;
    PickRequest *pick(const QString &description, const QStringList &patterns, qint64 maxBytes) override;

    // The dialog's filter for a description and its patterns: the patterns in the form the dialog
    // reads, the description as it is shown.
    static QString dialogFilter(const QString &description, const QStringList &patterns);
};

// The photo library of a desktop: the picture-file dialog. Desktop systems do not ask the user, so
// the permission is granted.
class QtPhotoLibrary : public PhotoLibrary
{
    Q_OBJECT
public:
    using PhotoLibrary::PhotoLibrary;
    bool isSupported() const override { return true; }
    Permission permission() const override { return Permission::Granted; }
    void requestPermission() override;
    PickRequest *browse(qint64 maxBytes) override;
};

} // namespace engine::media
