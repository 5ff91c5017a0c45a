#pragma once

#include "overlay/topic/Choice.h"

namespace overlay::topic {

// The exercise panel's choice: one row of lettered option texts ("A、text", in LABEL_COLOR), two
// to a line, judged by the letter of the picked option against `answer`. `type` is the number
// of options; the key is the option texts joined by "|qxanswer|", then the host sets `answer`.
class EChoice : public Choice
{
    Q_OBJECT
public:
    static inline const QColor LABEL_COLOR = QColor(0xCC, 0x66, 0x00);
    static constexpr double COLUMN_STEP = 352;

    explicit EChoice(QObject *parent = nullptr);
    ~EChoice() override;

    // The letter of the right option.
    QString answer;
    TextFormat tm;

    void setKey(const QString &key) override;
    // The picked option's label as plain text (letter, "、" and text), or the empty text.
    QString value() const override;
    bool isRight() const override;
    // Takes the choice off its parent and lets it go (disposed).
    void destroy() override;
};

} // namespace overlay::topic
