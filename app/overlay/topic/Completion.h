#pragma once

#include "overlay/topic/Component.h"

#include <QList>

namespace overlay::topic {

class CompletionItem;

// Fill-in questions on the overlay: one numbered blank per key part, two to a row, each its own
// input field. A blank is right when its text is exactly one of its part's alternatives (nothing
// trimmed, no sign converted); two blanks whose answers may come in either order are judged as
// an ordered pair (AnswerKey::orderedPair).
class Completion : public Component
{
    Q_OBJECT
public:
    explicit Completion(QObject *parent = nullptr);
    ~Completion() override;

    void setKey(const QString &key) override;
    bool isRight() const override;
    QString value() const override;
    void setValue(const QString &value) override;
    void setDisabled(bool disabled) override;

    const QList<CompletionItem *> &blanks() const { return m_blanks; }

protected:
    void itemsRemoved() override;

    QList<CompletionItem *> m_blanks;
};

} // namespace overlay::topic
