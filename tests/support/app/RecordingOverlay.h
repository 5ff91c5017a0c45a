#pragma once

#include "Global.h"
#include "OverlayBackend.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace qxtest {

// Stands in for the notice box, the loading overlay and the media classroom's log: records
// what the hub asks of them, and presses the notice's buttons the way the box does (the box's own
// rules decide what shows and what runs).
class RecordingOverlay : public OverlayBackend
{
public:
    struct Notice
    {
        QString text;
        QPointer<QObject> blurTarget;
        bool isGpuLayer = true;
        bool isHideClose = false;
        bool closeButtonShown = false; // as the box's rule decides
        bool hasSureHandler = false;
        bool hasCloseHandler = false;
        QVariantList sureParams;
    };

    // Installs itself in the hub; uninstalls when destroyed.
    RecordingOverlay();
    ~RecordingOverlay() override;

    void showNotice(const QString &value, QObject *blurTarget, bool isGpuLayer, bool isHideClose) override;
    bool hideNotice(const QString &value) override;
    void showLoading(const QString &type, bool isProg) override;
    void setLoadingValue(double value) override;
    void mediaClassLog(const QString &line) override;

    // The buttons of the notice box: the hub hears the close, then the handlers run and are cleared.
    void pressSure();
    void pressClose();

    QStringList noticeTexts() const;
    void clear();

    QList<Notice> notices;
    bool noticeUp = false;
    bool loadingUp = false;
    bool loadingIsProg = false;
    int loadingShows = 0;
    int loadingHides = 0;
    QList<double> loadingValues;
    QStringList log;
};

} // namespace qxtest
