#pragma once

#include "display/topic/Component.h"

#include <QList>

namespace topic {

class TFNGItem;

// True/false questions: one numbered toggle per key part ("1" true, "0" false), two to a row.
class TFNG : public Component
{
    Q_OBJECT
public:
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
    bool isAnswer() const override;
    void destroy() override;

    // "2" unanswered, "0" false, "1" true, joined by ",".
    QString codeText() const;
    const QList<TFNGItem *> &itemArr() const { return m_itemArr; }

private:
    QList<TFNGItem *> m_itemArr;
};

} // namespace topic
