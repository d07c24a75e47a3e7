/*
 * Draws small canvases into a DrawList and checks the order, clipping, fading and number of the
 * resulting quads. Two tests call the UI renderer directly, and the last goes through a
 * RenderSystem and whole frames. Canvases belong to the fixture's app, whose scene is cleared
 * after each test.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

using UIRenderer = engine::testing::UiTest;

// The colour of each drawn quad, in the order the list will draw them.
std::vector<Color32> DrawnColors(DrawList& list) {
    // Sorting has to come first, because the commands are read in their final drawing order.
    list.Sort();
    std::vector<Color32> out;
    // A quad takes six indices, so a step of 6 visits each quad once and reads the colour of its
    // first vertex.
    for (const DrawCommand& c : list.commands())
        for (uint32_t i = 0; i < c.indexCount; i += 6)
            out.push_back(list.vertices()[list.indices()[c.firstIndex + i]].color);
    return out;
}

// The upper canvas is made first on purpose, so creation order alone would give the wrong result.
// Expected are green and blue from sort order 0, parent before child, then red from 5.
TEST_F(UIRenderer, DrawsLayersBySortOrderAndTreesParentsFirst) {
    Canvas* top = UiBuilder::CreateCanvas("Top", 5);
    UiBuilder::CreateImage("popup", top->transform(), Color::red());
    Canvas* bottom = UiBuilder::CreateCanvas("Bottom", 0);
    Image* panel = UiBuilder::CreateImage("panel", bottom->transform(), Color::green());
    UiBuilder::CreateImage("icon", panel->transform(), Color::blue());
    Image* hidden = UiBuilder::CreateImage("hidden", bottom->transform(), Color::white());
    hidden->gameObject()->SetActive(false);
    UiBuilder::CreateInputBlocker("blocker", bottom->transform());  // invisible: nothing drawn

    DrawList list;
    UiRenderer::Draw(list);
    std::vector<Color32> want{Color32::From(Color::green()), Color32::From(Color::blue()),
                              Color32::From(Color::red())};
    EXPECT_EQ(DrawnColors(list), want);
}

TEST_F(UIRenderer, MasksClipAndGroupsFade) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    Image* view = UiBuilder::CreateImage("view", canvas->transform(), Color::clear(), {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    UiBuilder::CreateImage("row", view->transform(), Color::white(), {400, 50});
    auto* group = view->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    DrawList list;
    UiRenderer::Draw(list);
    // Only the row is drawn: the clear view image adds no command of its own, though it still
    // carries the mask and the group.
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& cmd = list.commands()[0];
    EXPECT_TRUE(cmd.clipped);
    // The 200 x 200 view is centred on the screen: (1080 - 200) / 2 = 440 and (1920 - 200) / 2 =
    // 860.
    EXPECT_EQ(cmd.clip, (Rect{440, 860, 200, 200}));
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(list.vertices()[list.indices()[cmd.firstIndex]].color.a, 128);

    group->alpha = 0;
    DrawList none;
    UiRenderer::Draw(none);
    EXPECT_TRUE(none.commands().empty());
}

// One canvas exists before the render system and one comes after it. A quad is two triangles, so
// the counts are 2 and then 4; a second hook or a list kept from the last frame would raise them.
TEST_F(UIRenderer, CanvasJoinsTheAppsRenderSystemWhicheverCameFirst) {
    Canvas* early = UiBuilder::CreateCanvas("Early");
    UiBuilder::CreateImage("a", early->transform(), Color::red());
    auto* rs = app.AddSystem(std::make_unique<RenderSystem>());
    rs->buildListsWithoutPixels = true;  // the null backend gets no lists otherwise
    Frame();
    EXPECT_EQ(rs->screenList().triangleCount(), 2u);
    // More canvases draw through the same hook, once.
    Canvas* late = UiBuilder::CreateCanvas("Late", 3);
    UiBuilder::CreateImage("b", late->transform(), Color::blue());
    Frame();
    EXPECT_EQ(rs->screenList().triangleCount(), 4u);
}

}  // namespace
