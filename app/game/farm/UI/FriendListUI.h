#pragma once

#include "engine/display/ScrollContainer.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>

class FriendLabelUI;
class ObjEvent;

namespace engine::display {
class MovieClip;
class Sprite;
class TextField;
} // namespace engine::display

// The farm's friend list: a drawer at the right edge with a row per friend (a tap shows that
// friend's farm), the walk through waiting friend requests after each reload (one notice at a
// time, the next a second later), and a search panel that lists recent chat partners and online
// pupils, finds accounts and sends requests.
class FriendListUI : public QObject
{
    Q_OBJECT
public:
    static inline const QString TEACHERS = QStringLiteral("yuwen|shuxue|yingyu|lizong");
    static inline const QString PROMPT = QStringLiteral("请输入卡号或名字");
    static constexpr double WALK_STEP = 1.0;

    explicit FriendListUI(engine::display::Sprite *parent);

    void getFriendInfo();
    void getAskedMsg();
    void destroy();

    // The opening list of the search: the online pupils (the own entry taken out of `online`) and
    // then the recent partners not online, without teacher accounts. `recent` holds search entries.
    static QJsonArray openingList(QJsonArray &online, const QJsonArray &recent, const QString &ownCardNo);
    // A search entry of a recent partner from the "CardInfo" answer.
    static QJsonObject recentEntry(const QJsonObject &partner);

    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::Sprite *searchPanel() const { return m_search; }
    QList<FriendLabelUI *> listArr() const;
    QList<engine::display::Sprite *> itemArr() const;
    const QJsonArray &askArr() const { return m_askArr; }
    const QJsonArray &onlineArr() const { return m_onlineArr; }
    const QJsonArray &recentArr() const { return m_recentArr; }
    bool isOpen() const { return m_drawerOpen; }
    double closedX() const { return m_closedX; }
    double openX() const { return m_openX; }

private:
    void toggleDrawer();
    void onList(const QJsonObject &answer);
    void checkAskedMsg();
    void acceptFirst();
    void onAddAnswer(const QJsonObject &answer);
    void dropFirst();
    void openSearch();
    void onRecent(const QJsonObject &answer);
    void showOpeningList();
    void showSearchList(const QJsonArray &entries);
    void search();
    void onFound(const QJsonObject &answer);
    void editSearchText();
    void onFocusOut(const ObjEvent &e);
    void closeSearch();
    void clearRows();
    void clearSearchRows();
    // A friend-service request through the one channel; the answer counts while this list lives.
    void send(const QString &type, const QJsonObject &record,
              std::function<void(const QJsonObject &)> onAnswer, bool hourglass = true);

    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::MovieClip> m_showListBtn;
    QPointer<engine::display::ScrollContainer> m_rows;
    QList<QPointer<FriendLabelUI>> m_listArr;
    QJsonArray m_askArr;
    QJsonArray m_onlineArr;
    QJsonArray m_recentArr;
    QPointer<engine::display::Sprite> m_search;
    QPointer<engine::display::TextField> m_inputTxt, m_resultTxt;
    QPointer<engine::display::ScrollContainer> m_searchRows;
    QList<QPointer<engine::display::Sprite>> m_itemArr;
    QString m_notice; // the text of the last notice this list put up, closed with it
    double m_closedX = 0, m_openX = 0;
    bool m_drawerOpen = false;
};
