/*
 * Loads the UI pack through an asset manager, blocking in a local event loop, and publishes a
 * builder for it in Global. The builder exists only after a successful load, which is what
 * isLoaded() tests.
 */
#include "UiPack.h"

#include "Global.h"

#include "support/TestEnv.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"

#include <QEventLoop>
#include <QTimer>

namespace qxtest {

UiPack::UiPack(int scale) : m_manager(std::make_unique<engine::assets::AssetManager>(scale))
{
    QEventLoop loop;
    QObject::connect(m_manager.get(), &engine::assets::AssetManager::completed, &loop, &QEventLoop::quit);
    // Ends the wait after 30 seconds if completion never comes.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    m_manager->enqueue(m_manager->packFolder(appDir(), QStringLiteral("UI")));
    m_manager->loadQueue();
    // A load already finished has sent its signal, and the loop would only run into the timeout.
    if (m_manager->isLoading())
        loop.exec();
    if (!m_manager->hasData(QStringLiteral("UI"))) {
        qWarning("the UI pack of the build tree did not load");
        return;
    }
    m_builder = std::make_unique<engine::assets::AssetBuilder>(m_manager->data(QStringLiteral("UI")),
                                                               m_manager.get());
    Global::UI_SWF = m_builder.get();
}

UiPack::~UiPack()
{
    // A builder installed by someone else since then stays.
    if (Global::UI_SWF == m_builder.get())
        Global::UI_SWF.clear();
}

} // namespace qxtest
