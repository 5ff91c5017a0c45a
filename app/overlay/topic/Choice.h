#pragma once

#include "overlay/topic/Component.h"

#include "engine/display/ColorMatrixFilter.h"

#include <QList>

namespace engine::display {
class TextField;
}

namespace overlay::topic {

class ChoiceItem;

// Choice questions on the overlay: one numbered row per key part, each a line of options of
// which the pupil picks one. `type` names the option set as on the GPU layer ("符号", "算式", or
// the numbers of lettered options per row, "4,3,..."); here a row whose number is missing, 0 or
// no number takes the first. An unpicked row answers " ".
class Choice : public Component
{
    Q_OBJECT
public:
    static inline const QString FH = QStringLiteral("符号");
    static inline const QString SS = QStringLiteral("算式");
    static inline const QString UNPICKED = QStringLiteral(" ");
    static constexpr double ROW_STEP = 36;
    static constexpr double OPTIONS_X = 25;

    explicit Choice(QObject *parent = nullptr);
    ~Choice() override;

    // The luminance matrix of a locked option.
    const engine::display::ColorMatrix matrix;
    // The row labels' format: size 24 in the default font.
    TextFormat tm;

    // A key or kept answer text as row parts, ASCII signs made full-width.
    static QStringList replace(const QString &text);

    void setKey(const QString &key) override;
    bool isRight() const override;
    QString value() const override;
    void setValue(const QString &value) override;
    void setDisabled(bool disabled) override;

    const QList<QList<ChoiceItem *>> &radioArr() const { return m_radioArr; }
    const QList<engine::display::TextField *> &rowLabels() const { return m_rowLabels; }

protected:
    // Keeps one pick per row.
    void updateItem(ChoiceItem *item);
    void listenTo(ChoiceItem *item);
    void itemsRemoved() override;
    int optionCount(int row) const;

    QList<QList<ChoiceItem *>> m_radioArr;
    QList<engine::display::TextField *> m_rowLabels;
};

} // namespace overlay::topic
