#include "comp/studyCircle/HeadTab.h"

#include "Global.h"
#include "comp/studyCircle/OnlineUserRecord.h"

using engine::display::Sprite;

HeadTab::HeadTab(Sprite *skin, const QJsonObject &record, QObject *parent) : QObject(parent), m_skin(skin)
{
    if (!skin)
        return;
    m_txt = skin->child<engine::display::TextField>(QStringLiteral("txt"));
    m_photo = skin->child<engine::display::MovieClip>(QStringLiteral("photoMc"));
    m_select = skin->getChildByName(QStringLiteral("select"));
    m_tip = skin->getChildByName(QStringLiteral("tip"));
    m_close = skin->child<engine::display::Button>(QStringLiteral("closeBtn"));
    if (m_txt) {
        m_txt->setFontName(Global::fontName);
        m_txt->setFontSize(FONT_SIZE);
    }
    if (m_photo)
        m_photo->stop();
    setRecord(record);
    setHighlight(true);
    if (m_select)
        m_select->setVisible(false);
    if (m_tip)
        m_tip->setVisible(false);
}

void HeadTab::setRecord(const QJsonObject &record)
{
    m_record = record;
    if (!m_skin)
        return;
    m_skin->setName(OnlineUserRecord::text(record));
    if (m_txt)
        m_txt->setText(OnlineUserRecord::field(record, QStringLiteral("name")));
    if (m_photo)
        m_photo->setCurrentFrame(
            std::min(OnlineUserRecord::avatarFrame(record.value(QStringLiteral("avatarid"))),
                     m_photo->numFrames() - 1));
}

QString HeadTab::cardNo() const
{
    return OnlineUserRecord::cardNoOf(m_record);
}

bool HeadTab::isSelected() const
{
    return m_select && m_select->visible();
}

void HeadTab::select()
{
    setHighlight(true);
    if (m_select)
        m_select->setVisible(true);
    if (m_tip)
        m_tip->setVisible(false);
}

void HeadTab::deselect()
{
    setHighlight(false);
    if (m_select)
        m_select->setVisible(false);
}

void HeadTab::showTip()
{
    if (m_tip)
        m_tip->setVisible(true);
    setHighlight(true);
}

bool HeadTab::isTipShown() const
{
    return m_tip && m_tip->visible();
}

void HeadTab::setHighlight(bool on)
{
    if (m_txt)
        m_txt->setColor(QColor::fromRgb(on ? HIGHLIGHT : PLAIN));
}

void HeadTab::setGrey(bool grey)
{
    m_grey = grey;
    Global::set_grayFilter(m_photo, grey);
}
