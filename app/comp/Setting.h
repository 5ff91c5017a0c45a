#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <optional>

#include "display/DropList.h"

#include "engine/display/Sprite.h"

namespace engine::display {
class Button;
class MovieClip;
class TextField;
} // namespace engine::display

// The settings popup of the main menu ("spr_setting" of the set pack), a child of the menu.
//
// The info tab shows the pupil's profile on two pages, filled from the record and the grade and
// edition lists of the server, edited with the pick list and the app's text-input field, and saved
// with "accessUserinfo" Fun "add"; its avatar picker chooses the picture. The system tab holds the
// volume sliders, the exit button (not on iOS) and the switch of account.
//
// It raises on itself "close", "存储成功" (the profile was saved) and "exitLogin" with 0 (exit)
// or 1 (switch account); the menu acts on them.
class Setting : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString NO_EDITION = QStringLiteral("当前年级无此科目版本");
    static inline const QString NO_ID = QStringLiteral("00000000-0000-0000-0000-000000000000");
    static inline const QString NO_RECORD = QStringLiteral("请设置基本信息！");
    static inline const QString BAD_AGE = QStringLiteral("年龄输入不正确，不能有中文或字母");
    static inline const QString PARENT_GENDER = QStringLiteral("ParentGender");
    static inline const QString MALE = QStringLiteral("男");
    static inline const QString FEMALE = QStringLiteral("女");
    static constexpr int MAX_CHARS = 11;
    static constexpr double DROP = 125;
    static constexpr double IOS_SWITCH_X = 520.7;
    static constexpr double KNOB_HALF = 50;
    static constexpr double KNOB_MAX = 805;

    // `assets` is the skin "spr_setting"; the popup takes it.
    explicit Setting(engine::display::Sprite *assets);
    ~Setting() override;

    void destroy();

    // The list lookups: an entry's id by its shown name, and a name by its id.
    static QString returnID(const std::optional<QJsonArray> &list, const QString &name);
    static QString returnName(const std::optional<QJsonArray> &list, const QString &id);

    // What the buttons do.
    void showInfoTab();
    void showSystemTab();
    void showPage(int page);
    void onSaveHandle();
    void onClose();
    void openPhotoPanel();
    void closePhotoPanel();

    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::TextField *field(const QString &name) const { return m_fields.value(name); }
    DropList *dropList() const { return m_dropList; }
    engine::display::Sprite *photoPanel() const { return m_photoPanel; }
    int photoIndex() const { return m_photoIndex; }
    const std::optional<QJsonArray> &gradeList() const { return m_gradeList; }
    const std::optional<QJsonArray> &editionList(const QString &subject) const;

private:
    struct FieldSpec
    {
        const char *name;
        int page;
        const QString *prompt; // null for the read-only fields
        bool picked;           // chosen in the pick list, not typed
    };
    static const QList<FieldSpec> &fieldSpecs();
    static const FieldSpec *specOf(const QString &name);

    void onStage();
    void listen();
    void placeSliders();
    void moveKnob(engine::display::Sprite *slider, double x, bool background);
    void startLoading();
    void requestRecord();
    void requestGrades();
    void requestEditions(const QString &gradeId);
    void getGradeList(const QJsonObject &answer);
    void getEditionList(const QJsonObject &answer);
    void initTxt();
    void setField(const QString &name, const QString &text, double size = -1);
    void onFieldTouched(engine::display::TextField *field);
    void onFocusOut(const QString &text);
    void onPicked(const QString &text);
    void showPhoto(int index);
    void raise(const QString &type, const QVariant &data = {});

    engine::display::Sprite *m_skin = nullptr;
    engine::display::Button *m_infoBtn = nullptr;
    engine::display::Button *m_systemBtn = nullptr;
    engine::display::DisplayObject *m_infoBg = nullptr;
    engine::display::DisplayObject *m_systemBg = nullptr;
    engine::display::Sprite *m_infoPanel1 = nullptr;
    engine::display::Sprite *m_infoPanel2 = nullptr;
    engine::display::Button *m_leftBtn = nullptr;
    engine::display::Button *m_rightBtn = nullptr;
    engine::display::Button *m_saveBtn = nullptr;
    engine::display::Button *m_closeBtn = nullptr;
    engine::display::Sprite *m_bgMusic = nullptr;
    engine::display::Sprite *m_effMusic = nullptr;
    engine::display::Button *m_exitBtn = nullptr;
    engine::display::Button *m_switchBtn = nullptr;
    engine::display::MovieClip *m_photoMc1 = nullptr;
    engine::display::Button *m_changeBtn = nullptr;
    QHash<QString, engine::display::TextField *> m_fields;

    std::optional<QJsonArray> m_gradeList, m_chineseList, m_mathList, m_englishList;
    int m_photoIndex = 0;
    QPointer<engine::display::TextField> m_changeTextField;
    bool m_filled = false;
    QPointer<DropList> m_dropList;
    QPointer<engine::display::Sprite> m_photoPanel;
    bool m_destroyed = false;
};
