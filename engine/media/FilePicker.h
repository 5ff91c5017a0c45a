#pragma once

#include "engine/media/PickRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace engine::media {

// The device's file browser: the user picks one file of the kinds a filter names, which the request
// brings as its bytes and name.
class FilePicker : public QObject
{
    Q_OBJECT
public:
    explicit FilePicker(QObject *parent = nullptr) : QObject(parent) {}

    // `description` is shown to the user ("Images(*.jpg, *.png)"), `patterns` are the file names
    // that may be picked ("*.jpg"). A file over `maxBytes` fails.
    virtual PickRequest *pick(const QString &description, const QStringList &patterns, qint64 maxBytes) = 0;
};

} // namespace engine::media
