#pragma once

#include "support/app/RecordingOverlay.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// The app's hub on fake services and a manual clock, with a recording overlay and a screen that
// hears the chat connection's bus events ("getFriends", "showMsgTip").
struct ChatFixture
{
    ChatFixture();
    ~ChatFixture();

    struct Heard
    {
        QString name;
        QVariant obj;
    };
    QList<QVariant> heard(const QString &name) const;
    QStringList heardNames() const;

    QTemporaryDir dir;
    engine::anim::Clock clock{engine::anim::Clock::Mode::Manual};
    engine::anim::Juggler juggler{&clock};
    qxtest::RecordingOverlay overlay;
    QObject screen;
    QList<Heard> events;
};
