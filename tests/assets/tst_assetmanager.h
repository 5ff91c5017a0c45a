/*
 * The private slots are the test cases that Qt Test calls in this order, with loadsDemoPack and
 * damagedFolderIsAnError run once per row of their _data tables.
 */
#pragma once

#include <QObject>

class TestAssetManager : public QObject
{
    Q_OBJECT
private slots:
    void loadsDemoPack_data();
    void loadsDemoPack();
    void progressRisesToOneExactlyOnce();
    void emptyQueueCompletes();
    void keepsTexturesApartPerPack();
    void damagedFolderIsAnError_data();
    void damagedFolderIsAnError();
    void usableAfterAnError();
    void disposeReleasesTextures();
    void disposeWhileLoadingDropsTheLoad();
    void disposeFromAnErrorReportEndsTheLoad();
    void deletedWhilePagesDecode();
};
