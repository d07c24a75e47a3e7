/*
 * Checks how anchors, pivot, anchored position and size delta combine into a rectangle on screen,
 * and how that layout reacts to resizing, direct moves, reparenting and scaling. Every test starts
 * from the same panel centred on a canvas and compares edges in screen pixels, with y growing
 * upwards. Most tests run at a canvas scale of 1, where canvas units and pixels match; the last
 * one halves the scale. Layout is read straight after each change, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class UIRectTransform : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        parent = UiBuilder::CreateRect("Panel", canvas->transform(), {400, 300});
    }
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
};

// Compares the four edges in the order left, bottom, right, top.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 1e-3);
    EXPECT_NEAR(r.yMin(), y0, 1e-3);
    EXPECT_NEAR(r.xMax(), x1, 1e-3);
    EXPECT_NEAR(r.yMax(), y1, 1e-3);
}

TEST_F(UIRectTransform, AnchorsPlaceChildrenInTheParentRectangle) {
    // The panel is 400 x 300 in the middle of the 1080 x 1920 screen: x 340..740, y 810..1110.
    ExpectRect(parent->screenRect(), 340, 810, 740, 1110);
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // screen pixels
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor point plus
    // anchoredPosition. For the inset case that is 400 - 40 by 300 - 60, so 360 x 240, with its
    // centre at (540 - 10, 960 + 10). This gives x 350..710 and y 850..1090. Where both anchors
    // coincide the span is zero and sizeDelta is the size itself.
    const Case cases[] = {
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 60},
         Rect::MinMaxRect(685, 1045, 735, 1105)},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         Rect::MinMaxRect(340, 810, 440, 910)},
        {"centre, offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {20, -10},
         {40, 40},
         Rect::MinMaxRect(540, 930, 580, 970)},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}, Rect::MinMaxRect(340, 1060, 740, 1110)},
        {"stretched, inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, 10},
         {-40, -60},
         Rect::MinMaxRect(350, 850, 710, 1090)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Children of earlier cases stay under the panel; siblings do not influence each other's
        // layout.
        RectTransform* child = UiBuilder::CreateRect(c.name, parent);
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(child->screenRect(), c.expected.xMin(), c.expected.yMin(), c.expected.xMax(),
                   c.expected.yMax());
        Vector3 corners[4];
        child->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.expected.xMin(), 1e-3);  // bottom-left
        EXPECT_NEAR(corners[2].y, c.expected.yMax(), 1e-3);  // top-right
    }
}

TEST_F(UIRectTransform, StretchedChildFollowsItsParentAndACornerChildKeepsItsSize) {
    RectTransform* fill = UiBuilder::CreateRect("fill", parent);
    // The arguments are the offsets of the lower-left and upper-right corners from the parent's:
    // 340 + 10, 810 + 20, 740 - 30 and 1110 - 40.
    fill->Stretch({10, 20}, {-30, -40});
    EXPECT_NEAR(fill->offsetMin().x, 10, 1e-4);
    EXPECT_NEAR(fill->offsetMin().y, 20, 1e-4);
    EXPECT_NEAR(fill->offsetMax().x, -30, 1e-4);
    EXPECT_NEAR(fill->offsetMax().y, -40, 1e-4);
    ExpectRect(fill->screenRect(), 350, 830, 710, 1070);

    RectTransform* corner = UiBuilder::CreateRect("corner", parent, {50, 50});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({0, 0});
    // Stretched inside a stretched child, to show that a resize reaches two levels down.
    RectTransform* grandchild = UiBuilder::CreateRect("inner", fill);
    grandchild->Stretch();

    // The panel grows on both sides because its own pivot and anchors are centred.
    parent->SetSizeDelta({600, 500});  // x 240..840, y 710..1210
    ExpectRect(fill->screenRect(), 250, 730, 810, 1170);
    ExpectRect(grandchild->screenRect(), 250, 730, 810, 1170);
    // Still 50 x 50, now hanging from the new top-right corner at (840, 1210).
    ExpectRect(corner->screenRect(), 790, 1160, 840, 1210);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{0, 0}));

    // Offsets set one at a time keep the other edge.
    fill->SetOffsetMax({0, 0});
    ExpectRect(fill->screenRect(), 250, 730, 840, 1210);
    fill->SetOffsetMin({0, 0});
    ExpectRect(fill->screenRect(), 240, 710, 840, 1210);
}

TEST_F(UIRectTransform, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    RectTransform* content = UiBuilder::CreateRect("content", parent, {0, 1000});
    // Anchored to the panel's top edge with the pivot on top, so anchored position 0 puts both top
    // edges together and a positive y moves the content above the panel's top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    Vector3 lp = content->localPosition();
    // Bypasses SetAnchoredPosition on purpose: the anchored position has to follow a change of the
    // local one.
    content->SetLocalPosition({lp.x, lp.y + 250, lp.z});
    EXPECT_NEAR(content->anchoredPosition().y, 250, 1e-4);
    // A parent resize keeps that anchored position.
    parent->SetSizeDelta({400, 500});
    // The panel's top edge rises from 1110 to 1210 and the content goes with it, keeping its 250
    // offset.
    EXPECT_NEAR(content->anchoredPosition().y, 250, 1e-4);
    EXPECT_NEAR(content->screenRect().yMax(), 710 + 500 + 250, 1e-3);
}

TEST_F(UIRectTransform, ReparentingWithoutKeepingWorldPoseKeepsTheLayout) {
    RectTransform* other = UiBuilder::CreateRect("other", canvas->transform(), {200, 200});
    other->SetAnchoredPosition({-300, 0});
    RectTransform* child = UiBuilder::CreateRect("child", parent, {20, 20});
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({10, 10});
    // With false the anchored values are kept and the child moves on screen: its centre lands at
    // (140 + 10, 860 + 10) in the new parent.
    child->SetParent(other, false);
    EXPECT_EQ(child->anchoredPosition(), (Vector2{10, 10}));
    ExpectRect(child->screenRect(), 140, 860, 160, 880);  // other spans x 140..340, y 860..1060
    // Keeping the world pose re-derives the anchored position in the new parent.
    child->SetParent(parent, true);
    ExpectRect(child->screenRect(), 140, 860, 160, 880);
    EXPECT_NEAR(child->anchoredPosition().x, -190, 1e-3);  // centre 150 from the anchor at 340
    // The centre at y 870 lies 60 above the panel's bottom edge at 810.
    EXPECT_NEAR(child->anchoredPosition().y, 60, 1e-3);
}

TEST_F(UIRectTransform, ScaledCanvasMapsCanvasUnitsToScreenPixels) {
    Screen::Set(540, 960);
    // Applies the new screen size at once; the panel's pixel rectangle depends on the updated
    // scale.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // Still 400 x 300 canvas units, now 200 x 150 pixels around the screen centre.
    ExpectRect(parent->screenRect(), 170, 405, 370, 555);
    // The left edge is at x 170, so these two points lie one pixel on either side of it.
    EXPECT_TRUE(parent->ContainsScreenPoint({171, 406}));
    EXPECT_FALSE(parent->ContainsScreenPoint({169, 406}));
    // A scale tween or pop on the panel scales about its pivot.
    parent->SetLocalScale({2, 2, 1});
    // Doubling 200 x 150 pixels about the centre (270, 480) gives 400 x 300, so x 70..470 and y
    // 330..630.
    ExpectRect(parent->screenRect(), 70, 330, 470, 630);
}

}  // namespace
