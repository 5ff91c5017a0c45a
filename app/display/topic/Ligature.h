#pragma once

#include "display/topic/Component.h"

#include <QList>

namespace topic {

class LigatureItem;

// Matching questions: the key alternates item and partner; one lettered row per pair, in which the
// pupil writes the partner. Only the partners are shown or judged.
class Ligature : public Component
{
    Q_OBJECT
public:
    explicit Ligature(QObject *parent = nullptr);
    ~Ligature() override;

    void setKey(const QString &key) override;
    bool isRight() const override;
    QString value() const override;
    void setValue(const QString &value) override;
    void setDisabled(bool disabled) override;
    bool disabled() const override;
    // Answered when every row holds a partner.
    bool isAnswer() const override;
    void destroy() override;

    const QList<LigatureItem *> &itemArr() const { return m_itemArr; }

private:
    QList<LigatureItem *> m_itemArr;
};

} // namespace topic
