#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A 600 x 800 view (screen x 240..840, y 560..1360) over 20 rows of 100 units: the content can
// move up by 1200.
class UIScrollRect : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        scroll = UiBuilder::CreateScrollView("List", canvas->transform(), {600, 800}, 2000);
        content = scroll->content.get();
        for (int i = 0; i < 20; ++i) {
            Button* row =
                UiBuilder::CreateButton("Row" + std::to_string(i), content, std::to_string(i), {560, 90});
            row->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
            row->rectTransform()->SetAnchoredPosition({0, -50.0f - 100.0f * i});
            row->onClick += [this, i] { clicked.push_back(i); };
        }
    }
    float y() const { return content->anchoredPosition().y; }

    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(UIScrollRect, ElasticEndsStretchLessThanThePointerAndSpringBack) {
    // Pull down at the top: the pointer goes 600 further, the content much less.
    Press({540, 1300});
    for (int i = 1; i <= 6; ++i) MoveTo({540, 1300.0f - 100 * i});
    float pulled = -y();
    EXPECT_GT(pulled, 50);
    EXPECT_LT(pulled, 300);
    EXPECT_GT(scroll->OutOfBounds().y, 0);
    Release({540, 700});
    Frames(60);
    EXPECT_NEAR(y(), 0, 0.5f);
    Frames(30);
    EXPECT_EQ(scroll->OutOfBounds(), (Vector2{}));
    EXPECT_EQ(scroll->velocity(), (Vector2{}));

    // Same at the bottom end.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1200, 1e-2);
    Drag({540, 700}, {540, 1300}, 6);
    EXPECT_GT(y(), 1200);
    Frames(90);
    EXPECT_NEAR(y(), 1200, 0.5f);
}

TEST_F(UIScrollRect, ClampedContentNeverLeavesItsRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Press({540, 1300});
    for (int i = 1; i <= 6; ++i) {
        MoveTo({540, 1300.0f - 100 * i});
        EXPECT_EQ(y(), 0);
    }
    Release({540, 700});
    Drag({540, 600}, {540, 1350}, 5);  // 750 up: inside the range
    float afterDrag = y();
    EXPECT_GT(afterDrag, 500);
    Frames(120);
    EXPECT_GE(y(), afterDrag);  // inertia carries on, then the end stops it
    EXPECT_LE(y(), 1200);
    // The wheel moves by whole notches and is clamped too.
    scroll->SetVerticalNormalizedPosition(1);
    Input::f().pointerPosition = {540, 900};
    Input::f().scrollDelta = -2;  // towards the user: scroll down
    Frame();
    Input::f().scrollDelta = 0;
    EXPECT_NEAR(y(), 2 * scroll->scrollSensitivity, 1e-3);
    Input::f().scrollDelta = 5;
    Frame();
    Input::f().scrollDelta = 0;
    EXPECT_EQ(y(), 0);
}

TEST_F(UIScrollRect, FlingKeepsMovingAfterReleaseAndComesToRest) {
    Press({540, 700});
    for (int i = 1; i <= 4; ++i) MoveTo({540, 700.0f + 60 * i});
    Release({540, 940});
    float atRelease = y();
    EXPECT_GT(scroll->velocity().y, 0);
    Frames(5);
    EXPECT_GT(y(), atRelease);
    Frames(600);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_EQ(scroll->OutOfBounds(), (Vector2{}));
    // A touch stops the motion.
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 800});
    Press({540, 900});
    Frames(3);
    EXPECT_EQ(scroll->velocity().y, 0);
    Release({540, 900});
}

TEST_F(UIScrollRect, NormalizedPositionReadsAndSetsTheContentPosition) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 900, 1e-2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5);
    content->SetAnchoredPosition({0, 300});
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-5);
    std::vector<Vector2> seen;
    scroll->onValueChanged += [&](Vector2 v) { seen.push_back(v); };
    Frame();
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().y, 0, 1e-5);
}

TEST_F(UIScrollRect, RowsClickOnTapNotOnDragAndOnlyWhereVisible) {
    Tap({540, 1310});  // row 0 spans y 1265..1355
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    Drag({540, 710}, {540, 1010}, 5);  // starts on row 6
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    EXPECT_GT(y(), 100);

    // Row 9 lies below the viewport: it takes no tap, and the game gets that tap.
    scroll->SetVerticalNormalizedPosition(1);
    Input::f().pointerPosition = {540, 410};
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Tap({540, 410});
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    // Scrolled into view, it does.
    scroll->SetVerticalNormalizedPosition(0.75f);  // content up by 300: row 9 at y 665..755
    Tap({540, 710});
    EXPECT_EQ(clicked, (std::vector<int>{0, 9}));
}

}  // namespace
