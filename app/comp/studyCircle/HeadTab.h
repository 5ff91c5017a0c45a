#pragma once

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

// One chat's tab in the chat screen's strip: the contact's name and avatar, a selection frame, an
// unread mark and a close button. The tab's skin ("spr_headbtn" of the friend pack) is named with
// the contact's record as JSON text, which changes with the contact's online state.
class HeadTab : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 HIGHLIGHT = 0x9D6A36;
    static constexpr quint32 PLAIN = 0x6EC2A3;
    static constexpr double FONT_SIZE = 22;

    HeadTab(engine::display::Sprite *skin, const QJsonObject &record, QObject *parent = nullptr);

    engine::display::Sprite *skin() const { return m_skin; }
    QJsonObject record() const { return m_record; }
    void setRecord(const QJsonObject &record);
    QString cardNo() const;

    bool isSelected() const;
    // Highlight colour, selection frame shown, unread mark hidden.
    void select();
    // Plain colour, selection frame hidden; an unread mark stays.
    void deselect();
    // The unread mark, in the highlight colour.
    void showTip();
    bool isTipShown() const;
    void setHighlight(bool on);
    // The avatar greyed while the contact is offline.
    void setGrey(bool grey);
    bool isGrey() const { return m_grey; }

    engine::display::TextField *txt() const { return m_txt; }
    engine::display::MovieClip *photoMc() const { return m_photo; }
    engine::display::DisplayObject *selectFrame() const { return m_select; }
    engine::display::DisplayObject *tip() const { return m_tip; }
    engine::display::Button *closeBtn() const { return m_close; }

private:
    QPointer<engine::display::Sprite> m_skin;
    QJsonObject m_record;
    QPointer<engine::display::TextField> m_txt;
    QPointer<engine::display::MovieClip> m_photo;
    QPointer<engine::display::DisplayObject> m_select, m_tip;
    QPointer<engine::display::Button> m_close;
    bool m_grey = false;
};
