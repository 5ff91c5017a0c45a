#pragma once

#include "engine/display/Button.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>

// The study circle's user search, over the blurred chat screen: first the pupils who are online, then
// the accounts that a search by name or card number finds; each row asks that pupil to be friends,
// and a tap on a row opens a chat with them. It raises "close" and "openChat" (a contact's record as
// JSON text) on itself; the contact list handles both.
//
// Skin "spr_searchpanel" of the friend pack (inputTxt, resultTxt, closeBtn, searchBtn); rows
// "spr_frienditem" (txt, photoMc, addBtn) in a scroll panel.
class SearchPanel : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double ONLINE_DELAY = 1;
    static constexpr double DROP_FROM = 75;
    static constexpr double DROP_SECONDS = 0.5;
    static constexpr int MAX_CHARS = 22;
    static inline const QString PROMPT = QStringLiteral("请输入姓名或卡号");
    static inline const QString EMPTY_SEARCH = QStringLiteral("请输入卡号或名字！");
    // The teachers' card numbers, which the lists never show.
    static inline const QString TEACHER_IDS = QStringLiteral("yuwen|shuxue|yingyu|lizong|reporterror|");

    explicit SearchPanel(QObject *parent = nullptr);
    ~SearchPanel() override;

    bool isValid() const { return m_skin != nullptr; }
    // The hidden ids, the pupil's own card number last (once on the stage).
    QString teacherNum;

    // The pupils online, without the hidden ids.
    void showOnline();
    // The search button.
    void search();
    // A row's add button.
    void ask(const QString &rowName);
    // The field is given back by the text input.
    void onFocusOut(const QString &text);

    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::TextField *inputTxt() const { return m_input; }
    engine::display::TextField *resultTxt() const { return m_result; }
    engine::display::ScrollContainer *panel() const { return m_panel; }
    QList<engine::display::Sprite *> rows() const;
    engine::display::Button *button(const QString &name) const;

private:
    void start();
    void clearRows();
    void addRows(const QJsonArray &entries);
    bool isHidden(const QString &cardNo) const;
    void onInputTouch(engine::display::Event &event);
    void onPanelTouch(engine::display::Event &event);

    QPointer<engine::display::Sprite> m_skin;
    QPointer<engine::display::TextField> m_input, m_result;
    QPointer<engine::display::ScrollContainer> m_panel;
    bool m_started = false;
    bool m_destroyed = false;
    double m_rowTouchStartY = 0;
    QPointer<engine::display::DisplayObject> m_rowTouched;
};
