#pragma once

#include "display/topic/AnswerKey.h"
#include "display/topic/Component.h"

#include <QList>

namespace engine::display {
class TextField;
}

namespace topic {

class ChoiceItem;

// Choice questions: one numbered row per key part, each a line of options of which the pupil picks
// one. `type` names the option set: "符号" the comparison signs, "算式" the four operators, any other
// text the number of lettered options of each row, separated by "," (a row without its own number
// takes the first; "0" or no number gives a row without options).
class Choice : public Component
{
    Q_OBJECT
public:
    static inline const QString FH = QStringLiteral("符号");
    static inline const QString SS = QStringLiteral("算式");
    // Option labels of the two sign sets, left to right.
    static QStringList itemValue(const QString &type);
    // Letters go to "Z": a larger count from the server is cut there.
    static constexpr int MAX_OPTIONS = AnswerKey::MAX_OPTIONS;

    explicit Choice(QObject *parent = nullptr);
    ~Choice() override;

    // A key or kept answer text as row parts, ASCII signs made full-width.
    static QStringList replace(const QString &text);

    void setKey(const QString &key) override;
    bool isRight() const override;
    QString value() const override;
    void setValue(const QString &value) override;
    void setDisabled(bool disabled) override;
    // Answered exactly when every row that offers options has a pick.
    bool isAnswer() const override;
    void destroy() override;

    const QList<QList<ChoiceItem *>> &radioArr() const { return m_radioArr; }
    // The row and column of an option, from its id.
    static bool rowAndColumn(const QString &id, int *row, int *column);

private:
    void updateItem(ChoiceItem *item);
    int optionCount(int row) const;

    QList<QList<ChoiceItem *>> m_radioArr;
    QList<engine::display::TextField *> m_rowLabels;
};

} // namespace topic
