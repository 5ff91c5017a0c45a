#pragma once

#include "overlay/topic/Component.h"

#include <QList>

namespace overlay::topic {

class TFNGItem;

// True/false questions on the overlay: one numbered toggle per key part ("1" true, "0" false),
// two to a row. Locked, the whole component is painted in LOCKED_COLOR.
class TFNG : public Component
{
    Q_OBJECT
public:
    static inline const QColor LOCKED_COLOR = QColor(0xCE, 0xCE, 0xCE);

    explicit TFNG(QObject *parent = nullptr);
    ~TFNG() override;

    void setKey(const QString &key) override;
    // "1.对    2.错    ".
    QString key() const override;
    bool isRight() const override;
    QString value() const override;
    // Entries in order: "该题没有作答" stops the restoring there, an empty entry leaves its statement
    // as it is, "对" answers true and any other entry false.
    void setValue(const QString &value) override;
    void setDisabled(bool disabled) override;

    const QList<TFNGItem *> &toggles() const { return m_toggles; }

protected:
    // A toggle with the id `id` at place i of the two-column layout.
    TFNGItem *addToggle(int i, const QString &id);
    void itemsRemoved() override;

    QList<TFNGItem *> m_toggles;
};

} // namespace overlay::topic
