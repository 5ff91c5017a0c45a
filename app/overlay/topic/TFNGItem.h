#pragma once

#include "engine/display/Sprite.h"

namespace engine::display {
class TextField;
}
namespace engine::movie {
class Timeline;
}

namespace overlay::topic {

// One true/false statement of the overlay, from the library symbol "TFNGItem": its number
// `idTxt` and the marks `right` (true) and `wrong` (false). The whole toggle is one target: each
// click flips the statement, the first to true.
class TFNGItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString TRUE_TEXT = QStringLiteral("对");
    static inline const QString FALSE_TEXT = QStringLiteral("错");
    static inline const QString UNANSWERED = QStringLiteral("该题没有作答");
    static constexpr double SHOW_SECONDS = 0.8;
    static constexpr double HIDE_SECONDS = 0.4;
    static constexpr double MARK_SCALE = 1.4;

    explicit TFNGItem(QObject *parent = nullptr);
    ~TFNGItem() override;

    // "对" or "错" once answered, "该题没有作答" before.
    QString value() const;
    bool isAnswered() const { return !m_answer.isEmpty(); }
    bool TOF() const { return _bool; }
    // Answers the statement; its mark springs in and the other fades out.
    void setTOF(bool value);
    // Shown followed by "."; an empty id shows nothing.
    void setId(const QString &id);
    void setDisabled(bool disabled);
    bool disabled() const { return _disabled; }
    // Stops listening for clicks and removes the toggle from its parent (disposed).
    void destory();

    engine::display::TextField *idTxt() const { return m_idTxt; }
    engine::display::DisplayObject *right() const { return m_right; }
    engine::display::DisplayObject *wrong() const { return m_wrong; }

private:
    void showMark(engine::display::DisplayObject *mark);
    void hideMark(engine::display::DisplayObject *mark);

    engine::movie::Timeline *m_skin = nullptr;
    engine::display::TextField *m_idTxt = nullptr;
    engine::display::DisplayObject *m_right = nullptr;
    engine::display::DisplayObject *m_wrong = nullptr;
    bool _bool = false;
    QString m_answer;
    bool _disabled = false;
};

} // namespace overlay::topic
