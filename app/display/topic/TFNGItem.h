#pragma once

#include "engine/display/Sprite.h"

namespace engine::display {
class TextField;
}

namespace topic {

// One numbered true/false statement, from the UI pack's "spr_TFNGItem". The whole toggle is one
// touch target: each touch that ends on it flips the statement, the first to true (对).
class TFNGItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString TRUE_TEXT = QStringLiteral("对");
    static inline const QString FALSE_TEXT = QStringLiteral("错");
    static inline const QString UNANSWERED = QStringLiteral("该题没有作答");

    explicit TFNGItem(QObject *parent = nullptr);
    ~TFNGItem() override;

    // "对" or "错" once answered, "该题没有作答" before.
    QString value() const;
    bool isAnswered() const { return !m_answer.isEmpty(); }
    bool TOF() const { return m_bool; }
    // Answers the statement and shows its mark.
    void setTOF(bool value);
    void setId(const QString &text);
    void setDisabled(bool disabled);
    bool disabled() const { return m_disabled; }
    // Stops listening, releases the skin and removes the toggle from its parent.
    void destroy();

    engine::display::DisplayObject *right() const { return m_right; }
    engine::display::DisplayObject *wrong() const { return m_wrong; }
    engine::display::TextField *idTxt() const { return m_idTxt; }

private:
    engine::display::Sprite *m_spr = nullptr;
    engine::display::DisplayObject *m_right = nullptr;
    engine::display::DisplayObject *m_wrong = nullptr;
    engine::display::TextField *m_idTxt = nullptr;
    bool m_bool = false;
    QString m_answer;
    bool m_disabled = false;
};

} // namespace topic
