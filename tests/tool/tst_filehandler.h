/*
 * Declares a Qt Test class: the runner finds the private slots by name, calls init() before and
 * cleanup() after each test function and data row, and fills a test's table from its _data() slot
 * first.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// The key-value store: file names, byte-exact contents, damaged files, secrets.
class TestFileHandler : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fileNames_data();
    void fileNames();
    void bytesOnDisk_data();
    void bytesOnDisk();
    void neverSavedKeyLoadsEmptyAndCreatesNothing();
    void keysAreCaseSensitive();
    void secondSaveReplacesTheFirst();
    void slashInBase64IsNoFolder();
    void longValueIsCutAtACharacterBoundary();
    void damagedFilesLoadEmpty_data();
    void damagedFilesLoadEmpty();
    void trailingBytesAreIgnored();
    void secretsNeverReachTheFolder_data();
    void secretsNeverReachTheFolder();
    void serviceSecretsKeepThePassword();
    void secretLoadNeverWaits();
    void saveDuringTheReadWins();
    void secretsWithoutProtectedStorageAreNotKept();

private:
    // A pointer, so the folder can be replaced; deleting it removes the files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QHash<QString, QString> m_secrets;
};
