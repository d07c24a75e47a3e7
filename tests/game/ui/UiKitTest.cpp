/*
 * Exercises the icons, sprites and widgets that the game's screens are built from, through what a
 * player would see or touch. The widget tests hang their pieces under one canvas made anew for
 * each test, change something (screen size, text, pointer, a flag), let a frame run and then read
 * the result, since the pieces react during the frame and not at the assignment. The icon and
 * sprite tests need no canvas and look straight at texture pixels. Screen size and time scale are
 * global, so a test that changes them reaches beyond its own objects. The last test draws a
 * picture on request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/PopupAnimation.h"
#include "game/UI/Kit/UiIcons.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiSprites.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Sparkwell::UI;
using engine::Animator;
using engine::AnimatorUpdateMode;
using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Component;
using engine::Image;
using engine::Rect;
using engine::RectTransform;
using engine::RenderSystem;
using engine::SdlRenderBackend;
using engine::Text;
using engine::Texture;
using engine::Time;
using engine::UiBuilder;
using engine::Vector2;

namespace {
// Gives each test a canvas and its root rectangle, to which the tests parent what they build.
class UiKitTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas", 0, 0.5f);
        root = canvas->rectTransform();
    }
    // The middle of a component on screen, in the coordinates that Press, Release and Tap are
    // given here. The cast is unchecked, so the component must sit on an object with a
    // RectTransform.
    Vector2 Centre(Component* c) {
        Rect r = static_cast<RectTransform*>(c->transform())->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

// Kept by hand: an icon that is not listed here is neither checked below nor drawn on the gallery
// sheet.
const UiIcon kAllIcons[] = {UiIcon::Pause,     UiIcon::Play,         UiIcon::Retry,   UiIcon::Home,
                            UiIcon::Next,      UiIcon::Lock,         UiIcon::Star,    UiIcon::Gear,
                            UiIcon::Sound,     UiIcon::SoundOff,     UiIcon::Music,   UiIcon::MusicOff,
                            UiIcon::Vibration, UiIcon::VibrationOff, UiIcon::Back,    UiIcon::Close,
                            UiIcon::Levels,    UiIcon::Skins,        UiIcon::Video,   UiIcon::Check,
                            UiIcon::Hand,      UiIcon::Motion,       UiIcon::Language};
}  // namespace

// Every icon draws something, keeps clear of its texture's edge (nothing cut off when shown at
// any size) and differs from every other icon.
TEST(UiIcons, EveryIconIsDrawnWhole) {
    std::set<std::string> seen;
    for (UiIcon icon : kAllIcons) {
        auto sprite = UiIcons::Get(icon);
        ASSERT_TRUE(sprite) << UiIcons::Name(icon);
        const Texture& t = *sprite->texture();
        int covered = 0, edge = 0;
        std::string bits;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                // Coverage counts only texels that are more than half opaque, while the edge check
                // counts even the faintest one, because a trace of antialiasing on the border
                // already means the shape touches it.
                int a = t.GetPixel(x, y).a;
                covered += a > 127;
                if ((x == 0 || y == 0 || x == t.width() - 1 || y == t.height() - 1) && a > 0) ++edge;
                // A coarse fingerprint of one character for every eighth texel each way, so a 64
                // by 64 texture would give 64 characters. Icons that differ only between those
                // sample points count as alike.
                if (x % 8 == 0 && y % 8 == 0) bits += a > 127 ? '1' : '0';
            }
        int total = t.width() * t.height();
        // Between a twentieth and three quarters of the texture must be filled, which rules out
        // both an empty icon and a solid block. For 128 by 128 texels that is more than 819 and
        // fewer than 12288.
        EXPECT_GT(covered, total / 20) << UiIcons::Name(icon);
        EXPECT_LT(covered, total * 3 / 4) << UiIcons::Name(icon);
        EXPECT_EQ(edge, 0) << UiIcons::Name(icon);
        EXPECT_TRUE(seen.insert(bits).second) << UiIcons::Name(icon) << " looks like another icon";
        // Compares the sprite handles and not the pictures: a second request has to return the
        // very same sprite.
        EXPECT_EQ(UiIcons::Get(icon), sprite) << "icons are drawn once";
    }
}

TEST(UiSprites, RoundedRectsAreSlicedByTheirRadius) {
    auto s = UiSprites::RoundedRect(40);
    ASSERT_TRUE(s);
    // The border must take in the whole rounding, or slicing would stretch part of the curve along
    // with the middle.
    EXPECT_GE(s->border().x, 40);
    const Texture& t = *s->texture();
    // A corner texel is outside the rounding, the middle is solid.
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);
    EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 255);
    // One sprite is shared per radius: asking for 40 again returns the same one, and 20 must not
    // be mistaken for it.
    EXPECT_EQ(UiSprites::RoundedRect(40), s);
    EXPECT_NE(UiSprites::RoundedRect(20), s);
}

// A caption too long for its box shrinks until it fits, with room for whole CJK glyphs, at every
// screen size; a short one keeps its size.
TEST_F(UiKitTest, LabelsFitTheirBoxAtEverySize) {
    // The shapes matter as much as the sizes: two are 9:16, one is much taller and one is a wide
    // 3:4.
    for (Vector2 screen :
         {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{1440, 3120}, Vector2{1200, 1600}}) {
        engine::Screen::Set(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Comes before the labels are made, so that they are built on a canvas already brought up
        // to date with the new screen.
        canvas->Refresh();
        Text* longText = UiKit::Label("Long", root, "关卡 267 完成 — 恭喜你点亮了所有的方块", 64, {420, 90});
        Text* shortText = UiKit::Label("Short", root, "下一关", 64, {420, 90});
        Frame();
        EXPECT_LE(longText->preferredSize().x, 420) << screen.x;
        EXPECT_LT(longText->fontSize, 64);
        EXPECT_LE(longText->fontSize * 1.25f, 90);
        EXPECT_EQ(shortText->fontSize, 64);
        // Changing the text refits it.
        shortText->text = "这是一个很长很长很长很长的按钮标题";
        // The refit happens during the frame, so the new width can't be read right after the
        // assignment.
        Frame();
        EXPECT_LE(shortText->preferredSize().x, 420);
        engine::Destroy(longText->gameObject());
        engine::Destroy(shortText->gameObject());
        Frame();
    }
}

TEST_F(UiKitTest, ButtonsSinkWhilePressedAndFadeWhenDisabled) {
    Button* b = UiKit::LabelButton("Next", root, "下一关", {560, 140}, UiButtonStyle::Primary, UiIcon::Next);
    int clicks = 0;
    b->onClick.Subscribe([&] { ++clicks; });
    Frame();
    auto* face = static_cast<RectTransform*>(b->transform()->Find("Face"));
    ASSERT_TRUE(face);
    // The resting height and the pointer position are both taken before the press, because
    // pressing scales the button and moves its face. Press and release then use the same point.
    float restY = face->worldRect().y;
    Vector2 at = Centre(b);
    Press(at);
    Frame();
    EXPECT_LT(b->transform()->localScale().x, 1);
    // World y grows upwards, so a smaller value means that the face has sunk.
    EXPECT_LT(face->worldRect().y, restY);
    Release(at);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->transform()->localScale().x, 1);

    b->interactable = false;
    Frame();
    auto* group = b->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    // The group sits on the button but the alpha is read at its child, which shows that the fade
    // reaches what is drawn below it.
    EXPECT_LT(CanvasGroup::GroupAlpha(face), 0.5f);
    // The count stays at 1 from the earlier press: a disabled button must swallow the tap as well
    // as look faded.
    Tap(at);
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    Frame();
    EXPECT_EQ(CanvasGroup::GroupAlpha(face), 1);
}

TEST_F(UiKitTest, ToggleRowFlipsItsSwitchAndIcon) {
    engine::Toggle* t = UiKit::Toggle("Sound", root, "音效", UiIcon::Sound, UiIcon::SoundOff, true);
    // Starts as true, the same as the switch, so that it can only turn false if the callback
    // really ran.
    bool last = true;
    t->onValueChanged.Subscribe([&](bool v) { last = v; });
    Frame();
    // The kit's child names are part of what this test relies on: renaming Switch, Knob or Icon
    // breaks the lookups.
    auto* knob = static_cast<RectTransform*>(t->transform()->Find("Switch/Knob"));
    auto* icon = t->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(knob && icon);
    float onX = knob->anchoredPosition().x;
    EXPECT_EQ(icon->sprite, UiIcons::Get(UiIcon::Sound));
    Tap(Centre(t));
    Frame();
    EXPECT_FALSE(last);
    EXPECT_LT(knob->anchoredPosition().x, onX);
    EXPECT_EQ(icon->sprite, UiIcons::Get(UiIcon::SoundOff));
}

// The popup frame fades in as its window rises into place, on real time, and ends in place.
TEST_F(UiKitTest, PopupFrameSlidesAndFadesInOnRealTime) {
    UiPopupParts p = UiKit::PopupFrame("Probe", root, {800, 900}, "暂停");
    int opened = 0;
    auto* anim = p.root->gameObject()->GetComponent<Animator>();
    // Needed together with the time scale of 0 below: an animator on scaled time would stand
    // still, as popups must open while the game is paused.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->AddEvent("OpenAnimationComplete", [&] { ++opened; });
    RenderSystem::Ensure();
    Time::SetTimeScale(0);
    anim->Play("PopupSlideOpen");
    auto* group = p.root->gameObject()->GetComponent<CanvasGroup>();
    // Three frames have to land inside the animation, so an opening as short as three frames would
    // fail the checks for a half-faded group.
    Frames(3);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    EXPECT_LT(p.frame->localPosition().y, 0);
    // Converts the length to frames at 60 a second, with two to spare for rounding. A length of
    // 0.25 seconds would give 15 + 2 = 17 frames on top of the three already run. The event must
    // still have fired only once.
    Frames(static_cast<int>(Sparkwell::Content::PopupAnimation::kOpenSeconds * 60) + 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(p.frame->localPosition().y, 0);
    EXPECT_EQ(p.frame->localScale().x, 1);
    // The time scale outlives the test, so it is put back. The checks above are EXPECTs, which
    // don't return early, so a failed one still gets here.
    Time::SetTimeScale(1);
}

// Not a check: with SPARKWELL_KIT_SHOT=FILE.png, draws a sheet of the kit for people to look at.
TEST_F(UiKitTest, GallerySheet) {
    const char* out = std::getenv("SPARKWELL_KIT_SHOT");
    if (!out) GTEST_SKIP() << "set SPARKWELL_KIT_SHOT to draw the sheet";
    Image* bg = UiKit::Overlay("Bg", root, UiStyle::Night);
    (void)bg;
    int i = 0;
    for (UiIcon icon : kAllIcons) {
        auto* b = UiKit::IconButton(std::string(UiIcons::Name(icon)), root, icon, 130,
                                    i % 3 == 0 ? UiButtonStyle::Primary : UiButtonStyle::Secondary);
        // Six to a row, 165 apart, going down from the top left corner. For i = 7 the column is 1
        // and the row is 1, which gives (225, -225).
        UiKit::Place(b->rectTransform(), {0, 1}, {60 + (i % 6) * 165.0f, -60 - (i / 6) * 165.0f});
        ++i;
    }
    Image* panel = UiKit::Panel("Panel", root, {900, 760});
    UiKit::Place(panel->rectTransform(), {0.5f, 0}, {0, 80});
    auto* title = UiKit::Label("Title", panel->transform(), "关卡 12 完成", UiStyle::TitleSize, {800, 120});
    UiKit::Place(title->rectTransform(), {0.5f, 1}, {0, -40});
    auto* b1 = UiKit::LabelButton("B1", panel->transform(), "下一关", {560, 140}, UiButtonStyle::Primary,
                                  UiIcon::Next);
    UiKit::Place(b1->rectTransform(), {0.5f, 1}, {0, -200});
    auto* b2 =
        UiKit::LabelButton("B2", panel->transform(), "复活", {560, 140}, UiButtonStyle::Video, UiIcon::Video);
    UiKit::Place(b2->rectTransform(), {0.5f, 1}, {0, -370});
    auto* b3 = UiKit::LabelButton("B3", panel->transform(), "重试", {260, 120}, UiButtonStyle::Secondary);
    // Disabled on purpose, so that the sheet shows the faded look too. The second toggle below
    // starts off for the same reason.
    b3->interactable = false;
    UiKit::Place(b3->rectTransform(), {0.5f, 1}, {-160, -540});
    auto* t = UiKit::Toggle("T", root, "音乐", UiIcon::Music, UiIcon::MusicOff, true);
    UiKit::Place(t->rectTransform(), {0.5f, 0}, {0, 900});
    auto* t2 = UiKit::Toggle("T2", root, "震动", UiIcon::Vibration, UiIcon::VibrationOff, false);
    UiKit::Place(t2->rectTransform(), {0.5f, 0}, {0, 1050});
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(540, 960, &error);
    ASSERT_TRUE(backend) << error;
    RenderSystem* rs = RenderSystem::Ensure();
    rs->SetBackend(std::move(backend));
    // The canvas is refreshed once the offscreen backend is in place, and frames run after that,
    // so the saved picture holds the finished layout.
    canvas->Refresh();
    Frames(2);
    EXPECT_TRUE(rs->SaveScreenshot(out));
}
