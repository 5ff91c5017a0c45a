#pragma once

#include "display/topic/Component.h"

#include <QList>

namespace topic {

class CompletionItem;

// Fill-in questions: one numbered blank per key part, stacked. A part lists the accepted answers
// separated by "|", "︱" or "│"; the full-width and ASCII forms of <, > and = count as the same.
// When an edit ends the blanks are stacked anew and, one frame later, the component raises
// "update" so that its host measures it again.
class Completion : public Component
{
    Q_OBJECT
public:
    explicit Completion(QObject *parent = nullptr);
    ~Completion() override;

    void setKey(const QString &key) override;
    bool isRight() const override;
    QString value() const override;
    // Entry i into blank i; a comma inside an entry therefore moves the rest into the next blank.
    void setValue(const QString &value) override;
    void setDisabled(bool disabled) override;
    // False while any blank is empty.
    bool isAnswer() const override;
    void destroy() override;

    const QList<CompletionItem *> &itemArr() const { return m_itemArr; }

private:
    void restack();

    QList<CompletionItem *> m_itemArr;
};

} // namespace topic
