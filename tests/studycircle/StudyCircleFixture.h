#pragma once

#include "comp/studyCircle/StudyCircle.h"

#include "support/FakeTransport.h"
#include "support/StageFixture.h"
#include "support/app/RecordingOverlay.h"

#include "engine/assets/AssetManager.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

// The study circle on a 1920 x 960 stage with a manual clock, fake services and a recording
// overlay, the friend pack of the build tree as FRIEND_SWF and pupil 10001 signed in. Requests go to
// the fake transport, which answers the farm server's pages from `history`, `teachers`, `friends`,
// `waiting` and `asks` unless a test scripts them otherwise.
struct StudyCircleFixture
{
    StudyCircleFixture();
    ~StudyCircleFixture();

    // The screen, built as the mode switch builds it (on the GPU layer's root, mode "studyCircle").
    StudyCircle *open();
    // Lets answers of the fake transport and worker threads arrive (no clock moves).
    void pump();
    // Runs `seconds` of the clock, letting answers arrive along the way.
    void advance(double seconds);
    // The records (the JSON of `value`) of the requests sent to a page, with that `Fun` when given.
    QList<QJsonObject> sent(const QString &page, const QString &fun = {}) const;
    qxtest::FakeTransport &transport() const;

    // A contact record's JSON text.
    static QString contact(const QString &cardNo, const QString &name,
                           const QString &dk = QStringLiteral("null"),
                           const QString &avatarid = QStringLiteral("2"));
    // A history record.
    static QJsonObject message(const QString &from, const QString &to, const QString &msg,
                               const QString &time = QStringLiteral("2024/5/6 7:08:09"));

    QTemporaryDir dir;
    const engine::services::Services::Scope services;
    qxtest::StageFixture stage{QSize(1920, 960)};
    qxtest::RecordingOverlay overlay;
    std::unique_ptr<engine::assets::AssetManager> manager;
    QPointer<StudyCircle> screen;

    QJsonArray history;  // "List", newest first
    QJsonArray teachers; // {CardNo, Name, avatarid}
    QJsonArray friends;  // {CardNo, name, avatarid}
    QJsonArray waiting;  // "Offlien"
    QJsonArray asks;     // "SelTF"
};
