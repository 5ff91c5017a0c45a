/*
 * Declares a QObject with writable double, float and int properties, plus a text property and a
 * read-only one that the tests use as properties a tween has to refuse.
 */
#pragma once

#include <QObject>
#include <QString>

// A small tween target: numeric properties of the kinds display objects and timelines declare.
class TweenTarget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x MEMBER m_x)
    Q_PROPERTY(double y MEMBER m_y)
    Q_PROPERTY(double alpha MEMBER m_alpha)
    Q_PROPERTY(float weight MEMBER m_weight)
    Q_PROPERTY(int currentFrame MEMBER m_currentFrame)
    Q_PROPERTY(QString label MEMBER m_label)
    Q_PROPERTY(double area READ area)
public:
    using QObject::QObject;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double alpha() const { return m_alpha; }
    // Declared without WRITE or MEMBER, so setting it through the property system fails.
    double area() const { return m_x * m_y; }

    double m_x = 0;
    double m_y = 0;
    double m_alpha = 1;
    float m_weight = 0;
    int m_currentFrame = 1;
    QString m_label;
};
