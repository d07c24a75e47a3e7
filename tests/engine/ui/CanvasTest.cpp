/*
 * Checks how a canvas turns the screen size into its scale factor and how the safe area reads as
 * anchors. The scaling tests set Screen first and then refresh the canvas, by a direct call or by
 * running a frame, before they read any scale or rectangle. Expected scales come from comparing
 * the screen with a reference of 1080 x 1920 canvas units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

using UICanvas = engine::testing::UiTest;

TEST_F(UICanvas, ScalerMatchesWidthOrHeightOfThePortraitReference) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // Match 0 takes the width ratio alone and 1 the height ratio alone, so 1080 x 2340 gives 1 or
    // 1.21875. The last row tells a geometric blend from an average: sqrt(4/3) is 1.1547, while
    // the mean would be 1.1667.
    const Case cases[] = {
        {1080, 1920, 0, 1},
        {540, 960, 0, 0.5f},
        {540, 960, 1, 0.5f},
        {1080, 2340, 0, 1},
        {1080, 2340, 1, 2340.0f / 1920},
        {1440, 1920, 0.5f, std::sqrt(1440.0f / 1080)},  // geometric blend of 4/3 and 1
    };
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::Set(c.w, c.h);
        scaler->matchWidthOrHeight = c.match;
        canvas->Refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
        // The canvas rectangle covers the screen exactly.
        Rect r = canvas->rectTransform()->screenRect();
        EXPECT_NEAR(r.xMin(), 0, 1e-2);
        EXPECT_NEAR(r.yMin(), 0, 1e-2);
        EXPECT_NEAR(r.xMax(), c.w, 1e-2);
        EXPECT_NEAR(r.yMax(), c.h, 1e-2);
    }
}

TEST_F(UICanvas, AFittedCanvasKeepsTheWholeReferenceOnScreen) {
    struct Case {
        int w, h;
        float scale;
    };
    // The smaller of the two ratios wins: 1280 x 720 gives min(1.185, 0.375) = 0.375.
    const Case cases[] = {
        {540, 960, 0.5f}, {1280, 720, 720.0f / 1920}, {1080, 2400, 1}, {1200, 1600, 1600.0f / 1920}};
    Canvas* canvas = UiBuilder::CreateFittedCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Screen::Set(c.w, c.h);
        canvas->Refresh();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
        Vector2 units = canvas->rectTransform()->rect().size();
        // Only the axis that set the scale is tight; at 1280 x 720 the canvas is about 3413 x 1920
        // units.
        EXPECT_GE(units.x, 1080 - 0.01f);
        EXPECT_GE(units.y, 1920 - 0.01f);
    }
}

TEST_F(UICanvas, FollowsAScreenResizeOnTheNextFrame) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    RectTransform* full = UiBuilder::CreateRect("full", canvas->transform());
    full->Stretch();
    Screen::Set(720, 1280);
    // No explicit refresh here: the frame itself has to pick up the new size.
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1080, 1e-5);
    EXPECT_NEAR(full->screenRect().xMax(), 720, 1e-2);
    EXPECT_NEAR(full->screenRect().yMax(), 1280, 1e-2);
}

TEST_F(UICanvas, SafeAreaReadsAsFullScreenAnchors) {
    Vector2 lo, hi;
    Canvas::SafeAreaAnchors(lo, hi);
    EXPECT_EQ(lo, (Vector2{0, 0}));
    EXPECT_EQ(hi, (Vector2{1, 1}));
    Screen::Set(1080, 2340);
    Screen::SetSafeArea({0, 80, 1080, 2180});
    Canvas::SafeAreaAnchors(lo, hi);
    // The rectangle is x, y, width, height, so the anchors are 80 / 2340 and (80 + 2180) / 2340.
    EXPECT_NEAR(lo.y, 0.0342f, 1e-4);
    EXPECT_NEAR(hi.y, 0.9658f, 1e-4);
    EXPECT_EQ(Canvas::safeArea(), (Rect{0, 80, 1080, 2180}));
}

}  // namespace
