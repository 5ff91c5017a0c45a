#pragma once

#include "game/farm/UI/LandManageUI.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

#include <QJsonObject>
#include <QPointer>

class ObjEvent;

// The farmyard: the background fitted to cover the stage, its five buildings dressed in the
// decorations the owner uses, the plot group on it, and the two buildings that are doors.
class SceneBoxUI : public engine::display::Sprite
{
    Q_OBJECT
public:
    // Builds the scene into `parent` (the layer BGBox) and sets FarmGlobal::scale.
    explicit SceneBoxUI(engine::display::Sprite *parent);

    void destroy();

    engine::display::Sprite *background() const { return m_background; }
    LandManageUI *lanManage() const { return m_lanManage; }
    engine::display::MovieClip *building(const QString &name) const;
    QString currentUser() const { return m_currentUser; }

    static inline const QStringList kBuildings = {QStringLiteral("fence"), QStringLiteral("parterre"),
                                                  QStringLiteral("Warehouse"), QStringLiteral("home"),
                                                  QStringLiteral("shop")};

private:
    void onSceneUserChange(const ObjEvent &e);
    void loadDecorations();
    void onDecorations(const QJsonObject &answer);
    void onTouch(engine::display::Event &e);

    QPointer<engine::display::Sprite> m_background;
    QList<QPointer<engine::display::MovieClip>> m_buildings; // in the order of kBuildings
    QPointer<LandManageUI> m_lanManage;
    QString m_currentUser;
    quint64 m_delayed = 0;
    bool m_destroyed = false;
};
