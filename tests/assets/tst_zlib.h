/*
 * Declares two table-driven Qt tests for deflating and inflating zlib streams.
 */
#pragma once

#include <QObject>

class TestZlib : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void badStreamsFail_data();
    void badStreamsFail();
};
