#pragma once

#include <QObject>

// Which template module opens a resource, as one table.
class TestTemp : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void plainPathGetsOneOffAddress();
};
