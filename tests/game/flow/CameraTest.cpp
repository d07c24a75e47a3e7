/*
 * Plays small levels frame by frame and checks what the camera shows: the opening view, the zoom
 * after the first tap and after death, temporary targets and the chain of focused blocks. Further
 * tests call the rectangle maths directly, drive VirtualCameraController through its
 * announcements, and fit the background to the view. The played levels count on a 540 x 960
 * screen, so tests that change the screen size set it back at their end. Times are in seconds, at
 * 60 frames each.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/Content/ProceduralArt.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BGScaler.h"
#include "game/Game/BlockController.h"
#include "game/Game/MirrorBG.h"
#include "game/Game/VirtualCameraController.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell::Game;
using engine::Rect;
using engine::Vector3;

namespace {
class CameraFocusPlay : public GameFlowFixture {
protected:
    engine::Camera* cam() { return engine::Camera::main(); }
    // Runs frame by frame to `until`, returning the first time (since the level was created) at which
    // fullZoom reached `value`, or -1.
    double TimeFullZoomReaches(float value, double until) {
        // Real time goes on at time scale 0, so this also works while the game is stopped. A frame
        // is run before the first check, and the result is accurate to one frame.
        while (engine::Time::realtimeAsDouble() - level()->createdAtRealtime < until) {
            session->Step(1);
            // Exact comparison suits the two ends, 0 and 1, where the zoom comes to rest. A value
            // in between could be stepped over from one frame to the next.
            if (focus()->fullZoom == value)
                return engine::Time::realtimeAsDouble() - level()->createdAtRealtime;
        }
        return -1;
    }
};
class CameraRig : public GameFlowFixture {};
}  // namespace

TEST_F(CameraFocusPlay, TheLevelOpensSnappedToTheWholeLevel) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    ASSERT_TRUE(focus());
    ASSERT_TRUE(cam());
    // Blocks 3 x 1 at x = 0, 7, 14 with the block margin; the player at (0, 2) with its radius 0.5 and
    // a margin of 1.
    const float b = Sparkwell::Data::GameSettings::CameraFocus().blockZoomBorder;
    // The player with its margin covers x from -1.5 to 1.5 and y up to 2 + 0.5 + 1 = 3.5; the
    // blocks run from -1.5 - b to 15.5 + b across. The min and max keep whichever reaches further
    // out.
    const Rect whole =
        Rect::MinMaxRect(std::min(-1.5f, -1.5f - b), -0.5f - b, 15.5f + b, std::max(3.5f, 0.5f + b));
    // The level-name banner is up: the framing keeps its share of the screen free at the top.
    const float inset = focus()->topInset;
    EXPECT_GT(inset, 0.1f);
    EXPECT_LT(inset, 0.45f);
    // Extra height is added at the top alone. With an inset of 0.2, a height of 8 becomes 10, and
    // the added 2 are the 20% kept free.
    const Rect framed =
        Rect::MinMaxRect(whole.x, whole.y, whole.xMax(), whole.y + whole.height / (1 - inset));
    EXPECT_TRUE(focus()->zoomOut);
    // Already at the end of the blend, with no frames spent getting there.
    EXPECT_EQ(focus()->fullZoom, 1.0f);
    EXPECT_NEAR(cam()->transform()->position().x, framed.center().x, 1e-4f);
    EXPECT_NEAR(cam()->transform()->position().y, framed.center().y, 1e-4f);
    EXPECT_EQ(cam()->transform()->position().z, Sparkwell::Data::GameSettings::CameraFocus().zPosition);
    // orthographicSize is half the view's height. The level is much wider than high, so the width
    // decides: a width of 18 needs 18 * 1.778 / 2 = 16.
    EXPECT_NEAR(cam()->orthographicSize, 960.0f / 540.0f * whole.width * 0.5f, 1e-3f);

    session->Step(20);  // waiting for the first tap, nothing moves
    EXPECT_NEAR(cam()->orthographicSize, 960.0f / 540.0f * whole.width * 0.5f, 1e-3f);
}

TEST_F(CameraFocusPlay, TheFirstTapZoomsInOverALittleMoreThanASecondAlsoWhileTimeIsStopped) {
    for (bool frozen : {false, true}) {
        // Each pass needs a new game, or the second would begin zoomed in where the first one
        // ended.
        session.reset();
        StartGame();
        Play(flowtest::ThreeBlocks());
        session->AddTap('R', 0.5);
        // Stops just after the tap at 0.5, while the view is still close to its full size.
        RunTo(0.55);
        ASSERT_FALSE(focus()->zoomOut);
        float sizeAtTap = cam()->orthographicSize;
        // Stopped after the tap, so the zoom must finish on real time alone.
        if (frozen) engine::Time::SetTimeScale(0);
        double reached = TimeFullZoomReaches(0, 3);
        // Measured from the tap: reaching 0 at 1.6 gives 1.1. If the zoom never arrives, -1 gives
        // -1.5 and fails here.
        EXPECT_GT(reached - 0.5, 1.0) << frozen;
        EXPECT_LT(reached - 0.5, 1.25) << frozen;
        EXPECT_LT(cam()->orthographicSize, sizeAtTap - 1) << frozen;
    }
}

TEST_F(CameraFocusPlay, DeathZoomsBackOutOnRealTime) {
    StartGame();
    // Nothing to land on: the player falls out and dies, which stops game time.
    Play(flowtest::Level(0, 2, {flowtest::Box(20, -30)}));
    session->AddTap('R', 0.5);
    auto o = session->Run(10);
    ASSERT_TRUE(o.failed);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(focus()->zoomOut);
    // Game time stands still from here on, so progress towards 1 can come from real time alone.
    // The search ends 2 seconds after death and then yields -1, which fails the check below.
    double reached = TimeFullZoomReaches(1, o.seconds + 2);
    EXPECT_GT(reached, o.seconds);
}

TEST_F(CameraFocusPlay, TemporaryTargetsLiveTheirTimeAndFadeOverTheLastHalfSecond) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    session->Step(1);
    // Far above the level, so it widens the framing on its own.
    engine::GameObject* far = engine::GameObject::Create("Far");
    far->transform()->SetPosition({0, 40, 0});
    auto* col = far->AddComponent<engine::BoxCollider2D>();
    col->SetSize({1, 1});
    const float border = Sparkwell::Data::GameSettings::CameraFocus().blockExplodePartsBorder;
    // A life of 3 seconds is 180 frames: in full up to frame 150, fading until 180, then removed.
    focus()->AddTempTarget(col, 3);

    // Measures the top of the blended rectangle with or without the temporary target. The list is
    // emptied for the call and then put back, so measuring does not disturb the run.
    auto blendedTop = [&](bool withTemp) {
        auto saved = focus()->tempTargets;
        if (!withTemp) focus()->tempTargets.clear();
        float top = focus()->GetBlendedRect().yMax();
        focus()->tempTargets = saved;
        return top;
    };
    session->Step(150);  // 2.5 s: still in full
    ASSERT_EQ(focus()->tempTargets.size(), 1u);
    // The collider is centred at 40 and is 1 high, so its top is at 40.5, and the border comes on
    // top of that.
    EXPECT_NEAR(blendedTop(true), 40.5f + border, 1e-3f);

    session->Step(15);  // 0.25 s into the fade: half-way by the ease-in-out curve
    float top = blendedTop(true), base = blendedTop(false);
    // Half of the way from the view without the target to the view with it. With a base of 4 and a
    // border of 0.5 that is 4 + (41 - 4) * 0.5 = 22.5.
    EXPECT_NEAR(top, base + (40.5f + border - base) * 0.5f, 0.05f);

    // Frame 179 is just inside the 3 seconds, and the two after it pass them.
    session->Step(14);
    EXPECT_EQ(focus()->tempTargets.size(), 1u);
    session->Step(2);
    EXPECT_TRUE(focus()->tempTargets.empty());

    // A collider destroyed early is dropped at once.
    focus()->AddTempTarget(col, 3);
    engine::Destroy(far);
    session->Step(2);
    EXPECT_TRUE(focus()->tempTargets.empty());
}

TEST_F(CameraFocusPlay, TheFocusChainAppendsALinkOnlyWhenTheNearestUnlitBlockChanges) {
    StartGame();
    // The player starts at the origin: the first block is 10 away and the second 12, so the chain
    // begins with the first.
    Play(flowtest::Level(0, 0, {flowtest::Box(10, 0), flowtest::Box(-12, 0)}));
    session->Step(1);
    ASSERT_EQ(focus()->targets.size(), 1u);
    BlockController* a = level()->blocks[0].get();
    BlockController* b = level()->blocks[1].get();
    EXPECT_EQ(focus()->targets[0].target.get(), a);

    // At -11 the distances are 21 to a and 1 to b; at 9 they are 1 and 21. The frame after each
    // move lets the camera notice the change.
    player()->transform()->SetPosition({-11, 0, 0});  // nearer to b, then back: A, B, A
    session->Step(1);
    player()->transform()->SetPosition({9, 0, 0});
    session->Step(1);
    ASSERT_EQ(focus()->targets.size(), 3u);
    EXPECT_EQ(focus()->targets[1].target.get(), b);
    EXPECT_EQ(focus()->targets[2].target.get(), a);
    // A frame without a change of nearest block adds no link.
    session->Step(1);
    EXPECT_EQ(focus()->targets.size(), 3u);

    // The chain drains from the front once a later link has blended in.
    session->Step(static_cast<int>(Sparkwell::Data::GameSettings::CameraFocus().blendTime * 60) + 2);
    EXPECT_EQ(focus()->targets.size(), 1u);
    EXPECT_EQ(focus()->targets[0].target.get(), a);
}

TEST_F(CameraFocusPlay, WithoutACurrentLevelTheCameraHoldsTheStartView) {
    StartGame();
    // Taken before a level exists: this is the view that must come back.
    Vector3 start = cam()->transform()->position();
    float size = cam()->orthographicSize;
    Play(flowtest::ThreeBlocks());
    // The level did change the view, so the equality at the end is not met by a camera that never
    // moved.
    EXPECT_NE(cam()->orthographicSize, size);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<CameraFocus> f = focus();
    manager()->CleanupScene();
    session->Step(1);
    EXPECT_FALSE(f);  // went with the level
    EXPECT_EQ(cam()->transform()->position().x, start.x);
    EXPECT_EQ(cam()->transform()->position().y, start.y);
    EXPECT_EQ(cam()->orthographicSize, size);
}

TEST(CameraFocusMath, OrthoSizeShowsTheWholeRectangleButNeverBelowTheMinimum) {
    engine::App app;
    struct Case {
        int w, h;
        Rect r;
        float size;
    };
    // The size is the largest of half the height, half the width times screen height over width,
    // and the minimum of 10. A 4 x 30 rectangle gives 15 against 3.56, while a 2 x 2 one gives 1
    // and 1.78 and is raised to 10.
    const Case cases[] = {
        {1080, 1920, {0, 0, 20, 10}, 1920.0f / 1080.0f * 10},  // ≈ 17.78
        {1080, 1920, {-1, -1, 2, 2}, 10},                      // minOrthoSize
        {1080, 1920, {0, 0, 4, 30}, 15},                       // the height decides
        {1920, 1080, {0, 0, 40, 10}, 1080.0f / 1920.0f * 20},
    };
    for (const Case& c : cases) {
        engine::Screen::Set(c.w, c.h);
        EXPECT_NEAR(CameraFocus::GetOrthoFromRect(c.r), c.size, 1e-4f) << c.r.width << "x" << c.r.height;
    }
    // Same proportions as 1080 x 1920, so the same 17.78: the ratio counts, not the number of
    // pixels. It is also the size the played levels expect.
    engine::Screen::Set(540, 960);
    EXPECT_NEAR(CameraFocus::GetOrthoFromRect({0, 0, 20, 10}), 17.7778f, 1e-3f);
}

TEST(CameraFocusMath, RectangleOperations) {
    // Rect takes x, y, width and height, while MinMaxRect takes edges: b covers x 5 to 6 and y -1
    // to 0.
    Rect a(0, 0, 2, 2), b(5, -1, 1, 1);
    EXPECT_EQ(CameraFocus::IncludeRect(a, b), Rect::MinMaxRect(0, -1, 6, 2));
    EXPECT_EQ(CameraFocus::ExpandRect(a, 1), Rect::MinMaxRect(-1, -1, 3, 3));
    EXPECT_EQ(CameraFocus::ExpandRect(a, engine::Vector2{2, 0}), Rect::MinMaxRect(-2, 0, 4, 2));
    // Each edge moves half-way: left 0 to 5 gives 2.5, bottom 0 to -1 gives -0.5, right 2 to 6
    // gives 4, top 2 to 0 gives 1.
    EXPECT_EQ(CameraFocus::LerpRect(a, b, 0.5f), Rect::MinMaxRect(2.5f, -0.5f, 4, 1));
    EXPECT_EQ(CameraFocus::LerpRect(a, b, 7), b);  // t is clamped
}

TEST_F(CameraRig, OffItChangesNothing) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    auto* rig = VirtualCameraController::Instance();
    // The virtual camera is added as in the next test, which leaves ISENABLED as the reason that
    // nothing happens.
    rig->gameObject()->AddComponent<engine::VirtualCamera>();
    rig->InitController(level());
    rig->AnnounceGameState(GameState::WaitingInput);
    rig->AnnounceBlockLit(level()->blocks[0].get());
    EXPECT_FALSE(rig->isInit);
    EXPECT_TRUE(rig->validTargets.empty());
    EXPECT_EQ(rig->GetOrthoSize(), 0.0f);
}

TEST_F(CameraRig, NearestBlockHysteresisAndTheEndLevelRadius) {
    StartGame();
    // The player waits at the origin; a at distance 5 above it, b far to the right and c far below.
    Play(flowtest::Level(0, 0, {flowtest::Box(0, 5), flowtest::Box(30, 0), flowtest::Box(0, -45)}));
    session->Step(1);
    auto* rig = VirtualCameraController::Instance();
    // Must be set before InitController, which otherwise leaves isInit false.
    rig->ISENABLED = true;
    rig->gameObject()->AddComponent<engine::VirtualCamera>();
    rig->InitController(level());
    ASSERT_TRUE(rig->isInit);
    BlockController* a = level()->blocks[0].get();
    BlockController* b = level()->blocks[1].get();
    rig->AnnounceGameState(GameState::FollowingPlayer);
    ASSERT_EQ(rig->currentNearestTarget.target.get(), a->transform());
    EXPECT_FLOAT_EQ(rig->currentNearestObjectDistance, 100);  // nothing was tracked before

    struct Step {
        float bx;
        BlockController* tracked;
    };
    // Another block takes over when it is nearer by more than 1. The tracked block is 5 away, so
    // the limit is 4: 4.5 changes nothing, 3.9 does.
    for (Step s : {Step{4.5f, a}, Step{3.9f, b}}) {
        b->transform()->SetPosition({s.bx, 0, 0});
        session->Step(2);
        EXPECT_EQ(rig->currentNearestTarget.target.get(), s.tracked->transform()) << s.bx;
    }
    // The tracked block lights: any unlit block nearer than 100 - 1 takes over.
    b->Collide(false);
    session->Step(2);
    EXPECT_EQ(rig->currentNearestTarget.target.get(), a->transform());
    // The block was tracked, dropped and tracked again, yet it may stand in the group just once.
    EXPECT_EQ(std::count_if(rig->targetGroup->targets.begin(), rig->targetGroup->targets.end(),
                            [&](auto& t) { return t.target.get() == a->transform(); }),
              1);

    rig->AnnounceGameState(GameState::EndLevel);
    auto& group = rig->targetGroup->targets;
    // Group members are compared by transform, as the group holds transforms and not blocks.
    auto inGroup = [&](BlockController* blk) {
        return std::any_of(group.begin(), group.end(),
                           [&](auto& t) { return t.target.get() == blk->transform(); });
    };
    // At the end of the level nearness decides: b is lit but 3.9 away, so it belongs to the group.
    EXPECT_TRUE(inGroup(b));
    EXPECT_FALSE(inGroup(level()->blocks[2].get()));  // 45 away
    EXPECT_GT(rig->GetOrthoSize(), 0.0f);
}

TEST(CameraBackground, FillsTheViewAndPlacesTheWallsJustOutside) {
    engine::App app;
    engine::Screen::Set(1080, 1920);
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->AddComponent<engine::Camera>()->orthographicSize = 10;
    auto* bg = engine::GameObject::Create("Background", camGo->transform());
    // A starting scale other than 1, to show that the mirror's world scale still comes out as 1
    // below.
    bg->transform()->SetLocalScale({2, 2, 1});
    auto* sr = bg->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(Sparkwell::Content::ProceduralArt::Background());
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    auto* scaler = bg->AddComponent<BGScaler>();
    engine::BoxCollider2D* walls[4];
    // The reference to the pointer stores each new collider in the array. All four sit on one
    // object, so their offsets alone set them apart.
    for (auto*& w : walls) w = bg->AddComponent<engine::BoxCollider2D>();
    scaler->lCollider = walls[0], scaler->rCollider = walls[1], scaler->tCollider = walls[2],
    scaler->bCollider = walls[3];
    auto* mirror = engine::GameObject::Create("Mirror", bg->transform());
    mirror->AddComponent<engine::SpriteRenderer>();
    auto* m = mirror->AddComponent<MirrorBG>();
    m->target = sr;
    scaler->mirrorBG = m;

    scaler->Fit();
    // A size of 10 makes the view 20 high and 20 * 1080 / 1920 = 11.25 wide.
    EXPECT_FLOAT_EQ(sr->size.x, 11.25f);
    EXPECT_FLOAT_EQ(sr->size.y, 20);
    // Half the view plus 0.5: 5.625 + 0.5 across and 10 + 0.5 upwards. A wall 1 thick then has its
    // inner face on the edge of the view. lCollider stands on the positive x side.
    EXPECT_FLOAT_EQ(walls[0]->offset().x, 6.125f);
    EXPECT_FLOAT_EQ(walls[1]->offset().x, -6.125f);
    EXPECT_FLOAT_EQ(walls[2]->offset().y, 10.5f);
    EXPECT_FLOAT_EQ(walls[3]->offset().y, -10.5f);
    EXPECT_FLOAT_EQ(walls[2]->size().x, 11.25f);
    EXPECT_FLOAT_EQ(mirror->GetComponent<engine::SpriteRenderer>()->size.x, 11.25f);
    EXPECT_NEAR(mirror->transform()->lossyScale().x, 1, 1e-5f);
    EXPECT_EQ(mirror->transform()->position().z, -5);

    camGo->GetComponent<engine::Camera>()->orthographicSize = 0;  // no usable view
    scaler->Fit();
    // A size of 0 would give a background of no width; it falls back to 10 instead.
    EXPECT_FLOAT_EQ(sr->size.x, 10);
    engine::Screen::Set(540, 960);
}
