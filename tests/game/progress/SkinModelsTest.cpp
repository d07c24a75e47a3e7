/*
 * Builds the model of each skin in the shipped list and draws its icons, to prove that no skin is
 * broken or a copy of another. Content is registered first, because the prefab lookup and the icon
 * drawing both work from a skin's model path. The two helpers reduce a sprite to a pixel count and
 * a byte string, which the test uses to spot empty and duplicate icons.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Content/ContentLibrary.h"
#include "game/Content/SkinIcons.h"
#include "game/Content/SkinModels.h"
#include "game/Game/PlayerController.h"
#include "game/HyperCasual/Skins/SkinsData.h"

using namespace Sparkwell::Content;

namespace {
// Only pixels with alpha above 200 count, so faint edges and shadows cannot make an empty icon
// look filled.
size_t Opaque(const engine::Sprite& s) {
    size_t n = 0;
    for (const auto& p : s.texture()->pixels()) n += p.a > 200 ? 1 : 0;
    return n;
}
// The raw pixel memory becomes a string so that a std::set can compare whole images by value.
std::string Bytes(const engine::Sprite& s) {
    const auto& px = s.texture()->pixels();
    return std::string(reinterpret_cast<const char*>(px.data()), px.size() * sizeof(px[0]));
}
}  // namespace

// Every shipped skin has a model that plays (a player with a controller), dressed in its own
// accessories, and an icon drawn from it that differs from every other skin's.
TEST(SkinModels, EveryShippedSkinHasADistinctModelAndIcon) {
    engine::App app;
    ContentLibrary::RegisterAll();
    HyperCasual::Skins::SkinsData::Unload();
    auto* skins = HyperCasual::Skins::SkinsData::Instance();
    ASSERT_TRUE(skins);
    std::set<std::string> icons;
    std::set<size_t> accessorySets;
    for (const auto& skin : skins->list) {
        const engine::Prefab* model = engine::PrefabRegistry::Find("SkinModels/" + skin.modelResourcePath);
        ASSERT_TRUE(model) << skin.id;
        engine::GameObject* player = engine::Instantiate(*model, nullptr);
        ASSERT_TRUE(player);
        EXPECT_TRUE(player->GetComponent<Sparkwell::Game::PlayerController>()) << skin.id;
        size_t accessories = 0;
        for (auto* sr : player->GetComponentsInChildren<engine::SpriteRenderer>(true))
            accessories += sr->gameObject()->name == "Accessory" ? 1 : 0;
        // "Classic" is the one model that must carry no accessory; for the rest at least one is
        // required.
        EXPECT_EQ(accessories > 0, skin.modelResourcePath != "Classic") << skin.id;
        engine::DestroyImmediate(player);

        for (auto style :
             {SkinIcons::Style::Plain, SkinIcons::Style::Highlighted, SkinIcons::Style::Circle}) {
            auto icon = SkinIcons::Render(skin.modelResourcePath, style, 96);
            ASSERT_TRUE(icon) << skin.id;
            // 96 * 96 / 20 is 460 in integer arithmetic, so an icon needs at least 461 opaque
            // pixels.
            EXPECT_GT(Opaque(*icon), 96u * 96u / 20) << skin.id << " icon is nearly empty";
            if (style == SkinIcons::Style::Plain)
                EXPECT_TRUE(icons.insert(Bytes(*icon)).second) << skin.id << " looks like another skin";
        }
    }
    EXPECT_FALSE(SkinIcons::Render("NoSuchSkin", SkinIcons::Style::Plain));
    HyperCasual::Skins::SkinsData::Unload();
}
