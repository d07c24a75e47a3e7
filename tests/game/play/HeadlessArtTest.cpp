/*
 * Runs a numbered level with game flow, a booster and one tap in a headless session, then checks
 * that no art was painted, no glyph rasterised and no mixer or network library loaded. Fetching a
 * sprite, icon or texture must leave it unpainted; reading its pixels is what paints it. The paint
 * count and the loaded flags are static, so the body runs in a fresh process, where other tests
 * cannot have changed them.
 */
#include <gtest/gtest.h>

#include "app/LevelSession.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/Content/BoosterDecorationArt.h"
#include "game/Content/BoosterIconArt.h"
#include "game/Content/FeelArt.h"
#include "game/UI/Kit/UiIcons.h"
#include "tests/FreshProcess.h"

namespace Sparkwell::Content {
namespace {

// The art drawn in code is painted when first shown; a headless run shows nothing.
void HeadlessLevelPaintsNothing() {
    ASSERT_EQ(engine::Texture::PaintCount(), 0u) << "the fresh process painted art before the level";
    app::LevelSession::Options options;
    options.gameFlow = true;
    app::LevelSession session(options);
    session.SetBoosters({Data::BoosterType::MetalBoots});
    std::string error;
    ASSERT_TRUE(session.LoadLevel(19, error)) << error;
    session.AddTap('R', 0.3);
    session.Step(120);

    // Read before any art is fetched below, so a nonzero count here comes from the level run
    // itself.
    EXPECT_EQ(engine::Texture::PaintCount(), 0u);
    using Style = BoosterDecorationArt::Style;
    for (Style style : {Style::MetalBoots, Style::SpringShoes, Style::Both})
        for (bool back : {false, true})
            EXPECT_FALSE(BoosterDecorationArt::Sprite(style, back)->texture()->painted())
                << BoosterDecorationArt::Name(style);
    EXPECT_FALSE(BoosterIconArt::Icon(Data::BoosterType::MagicHat, 256)->texture()->painted());
    EXPECT_FALSE(UI::UiIcons::Get(UI::UiIcon::Pause)->texture()->painted());
    EXPECT_FALSE(FeelArt::BombBadge()->texture()->painted());
    EXPECT_FALSE(FeelArt::StarDot()->painted());
    auto font = engine::Font::Default();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pageCount(), 0) << "glyphs were rasterised";
    EXPECT_FALSE(engine::MixerLibrary::Loaded()) << "a silent run opened the mixer";
    EXPECT_FALSE(engine::CurlLibrary::Loaded()) << "a run without services opened the network library";

    // Shown, the art is there.
    const auto& boots = BoosterDecorationArt::Sprite(Style::MetalBoots, false)->texture();
    // Reading the pixels paints the boots, so this has to follow all the unpainted checks.
    // Counting pixels with alpha 255 shows that a real picture came out.
    int opaque = 0;
    for (const engine::Color32& c : boots->pixels()) opaque += c.a == 255;
    EXPECT_GT(opaque, 100);
    // Exactly one: the other art fetched above stays unpainted.
    EXPECT_EQ(engine::Texture::PaintCount(), 1u);
}

TEST(HeadlessArt, AHeadlessLevelWithItsScreensPaintsNoArtAndLoadsNoSoundOrNetworkLibrary) {
    Tests::InFreshProcess(HeadlessLevelPaintsNothing);
}

}  // namespace
}  // namespace Sparkwell::Content
