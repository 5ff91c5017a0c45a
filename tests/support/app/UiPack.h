#pragma once

#include <memory>

namespace engine::assets {
class AssetBuilder;
class AssetManager;
} // namespace engine::assets

namespace qxtest {

// The UI pack of the build tree, loaded and installed as `UI_SWF` of `Global` while it lives
// (the question items and other shared pieces build from it).
class UiPack
{
public:
    explicit UiPack(int scale = 2);
    ~UiPack();
    UiPack(const UiPack &) = delete;
    UiPack &operator=(const UiPack &) = delete;

    bool isLoaded() const { return m_builder != nullptr; }
    engine::assets::AssetBuilder *builder() const { return m_builder.get(); }

private:
    std::unique_ptr<engine::assets::AssetManager> m_manager;
    std::unique_ptr<engine::assets::AssetBuilder> m_builder;
};

} // namespace qxtest
