#pragma once

#include "ClassroomFixture.h"

#include "DevServer.h"
#include "overlay/MediaClass.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>

class Button;
class Catalog;

namespace engine::display {
class DisplayObject;
}
namespace engine::net {
class QtTransport;
}

// The classroom on a 1280 x 720 screen against the stand-in servers, a demo pupil signed in
// through the request channel.
struct ClassroomRoad
{
    ClassroomRoad();
    ~ClassroomRoad();

    // Sends a request through the channel and waits for its answer.
    QVariant call(const QString &type, const QJsonObject &record);
    // Signs the pupil in and loads the pupil's record into the hub.
    void signIn(const QString &cardNo = QStringLiteral("10001"));
    // Enters the classroom and waits for the home list.
    void enter();

    Catalog *catalog() const;
    // The labels of the catalogue's rows.
    QStringList rows() const;
    // Waits until every request has its answer (the clock runs on for the download's step).
    bool waitForAnswer();
    // An answer arrives, the channel hands it on (closing its overlay), and what it sets off has run.
    bool settle();
    void tapRow(const QString &label);
    bool waitForEvent(const QString &type);
    devserver::LoggedRequest last() const;
    void tapButton(Button *b);
    void tapArt(engine::display::DisplayObject *art);
    // No channel of the fake sound system plays.
    bool nothingPlays() const;

    ClassroomFixture f;
    std::unique_ptr<devserver::DevServer> server;
    engine::net::QtTransport *transport;
    QPointer<MediaClass> player;
    QStringList events;
    int answered = 0;
};
