#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace engine::display {
class Button;
class DisplayObject;
class MovieClip;
class Quad;
class Sprite;
class TextField;
} // namespace engine::display

// The panel at the top of the main menu: it wraps the menu skin's child "userInfo", loads the
// signed-in pupil's record into `userinfo` of Global, shows nickname, level, experience, gold and
// avatar, congratulates on gains since the record before, starts the chat connection
// ("initSocket") and carries the study-circle button with its unread mark.
//
// It reports to the menu with its signals, named as its events: openSetting (the head touched, or
// an account without a profile), studyCircle and getUserinfoCom (a record stored and shown).
class UserInfo : public QObject
{
    Q_OBJECT
public:
    // `assets` is the menu skin's child "userInfo"; the menu keeps owning it.
    explicit UserInfo(engine::display::Sprite *assets, QObject *parent = nullptr);
    ~UserInfo() override;

    // Asks for the pupil's record ("accessUserinfo", Fun "sel").
    void getUserinfo();
    void destroy();

    // What a record answer does (the request's onSucc).
    void onRecord(const QVariant &answer);
    // The congratulation for the gains from `previous` to `next` (empty: none).
    static QString gainMessage(const QJsonObject &previous, const QJsonObject &next);
    // Where the fill of the experience bar stands for `experience` at `level`: -width (empty) to 0
    // (full), past 0 when the experience exceeds the threshold.
    static double fillX(double width, qint64 level, qint64 experience);

    engine::display::Sprite *sprite() const { return m_assets; }
    engine::display::TextField *nameTxt() const { return m_nameTxt; }
    engine::display::TextField *levelTxt() const { return m_levelTxt; }
    engine::display::TextField *expTxt() const { return m_expTxt; }
    engine::display::TextField *goldTxt() const { return m_goldTxt; }
    engine::display::MovieClip *photoMc() const { return m_photoMc; }
    engine::display::DisplayObject *expFill() const { return m_fill; }
    engine::display::DisplayObject *tip() const { return m_tip; }
    engine::display::Button *studyBtn() const { return m_studyBtn; }
    engine::display::Sprite *head() const { return m_head; }

signals:
    void openSetting();
    void studyCircle();
    void getUserinfoCom();

private:
    void showExperience(qint64 level, qint64 experience);

    QPointer<engine::display::Sprite> m_assets;
    engine::display::Sprite *m_head = nullptr;
    engine::display::MovieClip *m_photoMc = nullptr;
    engine::display::TextField *m_nameTxt = nullptr;
    engine::display::Sprite *m_exp = nullptr;
    engine::display::Sprite *m_expBar = nullptr;
    engine::display::DisplayObject *m_fill = nullptr;
    engine::display::TextField *m_levelTxt = nullptr;
    engine::display::TextField *m_expTxt = nullptr;
    engine::display::TextField *m_goldTxt = nullptr;
    engine::display::Button *m_studyBtn = nullptr;
    engine::display::DisplayObject *m_tip = nullptr;
    engine::display::Button *m_petBtn = nullptr;
    engine::display::Button *m_signBtn = nullptr;
    QPointer<engine::display::Quad> m_mask;
    bool m_destroyed = false;
};
