#include "tools/levelgen/LevelCatalog.h"

namespace levelgen {

using Sparkwell::Game::ReviveZoneMode;
using Sparkwell::Game::TutorialEffect;
using Sparkwell::Game::TutorialImages;

namespace {

// Jump arcs with the default tuning: one jump rises 4.4 and covers 7 across at equal height;
// a second tap at the top doubles the height. Blocks are spaced to fit those arcs.

LevelBuilder FirstJump(int n) {
    LevelBuilder l(n);
    l.Player(-5, 5);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 0), "点击右侧跳跃", TutorialImages::RightTap);
    l.Box(1.5f, 2, 4, 1, 1);
    l.Box(8, 4, 4, 1, 3);
    return l;
}

LevelBuilder JumpLeft(int n) {
    LevelBuilder l(n);
    l.Player(5, 5);
    Set::Tutorial(l.Box(5, 0, 4, 1, 1), "点击左侧跳跃", TutorialImages::LeftTap);
    l.Box(-1.5f, 2, 4, 1, 3);
    l.Box(-8, 4, 4, 1, 0);
    return l;
}

LevelBuilder ZigZag(int n) {
    LevelBuilder l(n);
    l.Player(-3, 3.5f);
    Set::Tutorial(l.Box(-3, 0, 4, 1, 2), "点亮所有方块！");
    // Each step is one plain jump up and across; the rising arcs pass clear of the blocks above,
    // so the double jump (taught next) is never needed.
    l.Box(2.5f, 3, 3, 1, 0);
    l.Box(-3, 6, 3, 1, 1);
    l.Box(2.5f, 9, 3, 1, 3);
    l.Box(-3, 12, 3, 1, 4);
    return l;
}

LevelBuilder DoubleJump(int n) {
    LevelBuilder l(n);
    l.Player(-4, 5);
    auto& start = l.Box(-4, 0, 4, 1, 0);
    Set::Tutorial(start, "高处要跳两次", TutorialImages::RightTap);
    start.tutorialEffect = TutorialEffect::DoubleJump;
    l.Box(4, 7.5f, 4, 1, 3);
    l.Box(-2.5f, 10, 3, 1, 1);
    return l;
}

LevelBuilder DoubleJumpSteps(int n) {
    LevelBuilder l(n);
    l.Player(-4, 4);
    l.Box(-4, 0, 4, 1, 1);
    l.Box(4, 6, 3, 1, 2);
    l.Box(-2, 9.5f, 3, 1, 0);
    l.Box(-7.5f, 15, 3, 1, 3);
    l.Box(1, 18, 3, 1, 4);
    l.Star(0.88f, 11.23f);
    l.Star(1.63f, 16.99f);
    l.Star(-4, 9.23f);
    return l;
}

LevelBuilder WallCling(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 0), "跳到墙上，再向另一边跳", TutorialImages::RightTap, {0, 2.2f}, 4);
    // Too high for a double jump from the start: only the wall gets the player up there.
    l.Wall(0, 8, 1, 14);
    l.Box(-5.5f, 11, 3, 1, 1);
    l.Box(5, 8.5f, 3, 1, 3);
    l.Wall(8.5f, 14, 1, 10);
    l.Box(3.5f, 19.5f, 3, 1, 2);
    l.Star(-5.04f, 9.99f);
    l.Star(4.9f, 16.93f);
    l.Star(1.01f, 14.13f);
    return l;
}

LevelBuilder Chimney(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    l.Box(0, 0, 4, 1, 2);
    // The way out is over the top of the right wall with a timed double jump onto the ledge, and
    // back left from there: tapping at random only climbs, then leaves wrong.
    l.Wall(-3, 7, 1, 12);
    l.Wall(3, 8, 1, 14);
    l.Box(1.5f, 9, 2, 1, 0);
    l.Box(7.5f, 16, 3, 1, 4);
    l.Box(3, 20, 3, 1, 1);
    // A hop left from the top block and back, for the star the way out does not pass.
    l.Box(-5.9f, 18.46f, 2.6f, 1, 3).mustBeListToWin = false;
    l.Star(-1, 3.2f);
    l.Star(4.74f, 23.4f);
    l.Star(-2.46f, 23.6f);
    return l;
}

LevelBuilder TouchingBlocks(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 0), "相连的方块会一起亮起");
    l.Box(2, 2, 3, 1, 1);
    l.Box(2, 3, 1, 1, 1);
    l.Box(3.5f, 2, 1, 3, 1);
    l.Box(-4, 7, 3, 1, 3);
    l.Box(-6, 7.5f, 1, 2, 3);
    l.Box(-4, 8, 1, 1, 3);
    l.Box(3, 11, 4, 1, 4);
    l.Box(3, 12, 1, 1, 4);
    l.Box(-5, 15, 3, 1, 2);
    l.Star(-1.11f, 5.57f);
    l.Star(-1.56f, 8.55f);
    l.Star(-0.08f, 19.42f);
    return l;
}

LevelBuilder OptionalBlocks(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    Set::Tutorial(l.Box(0, 0, 4, 1, 3), "有的方块不必点亮");
    l.Box(6.5f, 5, 2, 1, 0).mustBeListToWin = false;
    l.Box(1, 12, 3, 1, 1);
    l.Box(-6.5f, 6, 2, 1, 0).mustBeListToWin = false;
    l.Box(-6, 17, 3, 1, 2);
    l.Box(6.5f, 16, 2, 1, 0).mustBeListToWin = false;
    l.Box(3, 22, 3, 1, 4);
    l.Star(-2.6f, 15.22f);
    l.Star(2.79f, 24.18f);
    l.Star(5.16f, 12.78f);
    return l;
}

LevelBuilder FloatingBlocks(int n) {
    LevelBuilder l(n);
    l.Player(-7, 4);
    Set::Tutorial(l.Box(-7, 0, 3.6f, 1, 1), "漂浮的方块被踩会动");
    // Each floating pad hangs a short gap over a narrower block: a landing presses it down onto
    // that block, which lights it, and the pad comes to rest there whatever the timing.
    l.Box(-0.8f, 1.5f, 3.4f, 1, 0).isKinematic = false;
    l.Box(-0.8f, 0.1f, 2.4f, 1, 2);
    l.Box(5.4f, 2.6f, 3.4f, 1, 3).isKinematic = false;
    l.Box(5.4f, 1.2f, 2.4f, 1, 4);
    l.Box(-3.3f, 8.5f, 3.4f, 1, 1);
    l.Star(-3.54f, 5.23f);
    l.Star(1, 5.3f);
    l.Star(-0.77f, 11.72f);
    return l;
}

LevelBuilder Elevator(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 0), "踩上去，方块就会移动");
    Set::Move(l.Box(1, 1, 3, 1, 1), {0, 2.5f});
    l.Box(-5, 13, 3, 1, 3);
    Set::Move(l.Box(-0.5f, 15, 3, 1, 4), {2, 0});
    l.Box(6, 21, 3, 1, 2);
    l.Star(-2.84f, 8.85f);
    l.Star(-0.31f, 9.1f);
    l.Star(4.45f, 22.53f);
    return l;
}

LevelBuilder Ferry(int n) {
    LevelBuilder l(n);
    l.Player(-7, 4);
    l.Box(-7, 0, 3, 1, 2);
    Set::Move(l.Box(-1, 1, 3, 1, 0), {2, 0});
    l.Box(7, 9, 3, 1, 3);
    Set::Move(l.Box(3, 13, 3, 1, 1), {-2.2f, 0});
    l.Box(-6, 17, 3, 1, 4);
    Set::Move(l.Box(0, 20, 2, 1, 0), {0, 1.5f});
    l.Star(4.99f, 9.18f);
    l.Star(3.47f, 11.99f);
    l.Star(2.09f, 16.22f);
    return l;
}

LevelBuilder Spinner(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 3), "旋转的方块，看准时机再跳", {}, {0, 2.2f}, 4);
    Set::Spin(l.Box(2, 4, 6, 1, 0), 40);
    l.Box(-4, 10, 3, 1, 1);
    Set::Spin(l.Box(3, 15, 5, 1, 2), -50);
    Set::Spin(l.Box(-5, 19, 3, 3, 4), 90);
    l.Star(0.11f, 15.85f);
    l.Star(-2.99f, 20.09f);
    l.Star(0.27f, 24.34f);
    return l;
}

LevelBuilder Shapes(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Circle(-5, 0, 1.5f, 0), "圆形和多边形也能站", {}, {0, 2.5f});
    l.Polygon(2, 3, {{-1.5f, -1}, {1.5f, -1}, {0, 1.5f}}, 1);
    l.Circle(-3, 9, 1.2f, 3);
    l.Polygon(4, 12, {{-1.5f, -0.8f}, {1.5f, -0.8f}, {1.8f, 0.6f}, {0, 1.3f}, {-1.8f, 0.6f}}, 2);
    l.Circle(-3, 17, 1, 4);
    l.Polygon(5, 20, {{-1, -1}, {1, -1}, {1, 1}, {0, 0.3f}, {-1, 1}}, 0);
    l.Star(-1.66f, 16.34f);
    l.Star(1.8f, 20.56f);
    l.Star(-2.52f, 24.52f);
    return l;
}

LevelBuilder VanishingWalls(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    Set::Tutorial(l.Box(0, 0, 4, 1, 1), "有的墙跳开后会消失");
    l.Wall(3, 5, 1, 5).disableOnJump = true;
    l.Wall(-3, 9, 1, 5).disableOnJump = true;
    l.Wall(3, 13, 1, 5).disableOnJump = true;
    l.Box(-4, 18, 3, 1, 0);
    l.Wall(-8, 22, 1, 6).disableOnJump = true;
    l.Box(3, 24, 3, 1, 3);
    l.Star(1.99f, 12.03f);
    l.Star(-2.27f, 17.05f);
    l.Star(-5.72f, 21.27f);
    return l;
}

LevelBuilder SafeLanding(int n) {
    LevelBuilder l(n);
    l.Player(-6, 4);
    Set::Tutorial(l.Box(-6, 0, 3, 1, 0), "在下半区失败，会回到这里复活", {}, {1, 2.2f}, 4);
    Set::Move(l.Box(0, 3, 3, 1, 1), {0, 2});
    l.Box(6, 6, 3, 1, 2);
    l.Wall(8.5f, 14, 1, 8);
    l.Box(1, 14, 2, 1, 3);
    l.Box(-6, 17, 3, 1, 4);
    l.Zone({{-9, -3}, {9, -3}, {9, 10}, {-9, 10}}, ReviveZoneMode::SafeZone, {-6, 0.5f});
    l.Star(3, 9);
    l.Star(6, 18);
    l.Star(-2, 20);
    return l;
}

LevelBuilder Gauntlet(int n) {
    LevelBuilder l(n);
    l.Player(-6, 4);
    l.Box(-6, 0, 3, 1, 0);
    Set::Spin(l.Box(0, 2, 5, 1, 1), 60);
    Set::Move(l.Box(6, 4, 2, 1, 2), {0, 2});
    l.Wall(8.5f, 15, 1, 8);
    Set::Move(l.Box(1, 14, 3, 1, 3), {-1.5f, 0});
    l.Box(-6, 19, 3, 1, 4);
    Set::Spin(l.Box(1, 25, 4, 1, 0), -45);
    l.Star(5.15f, 7.01f);
    l.Star(-3.19f, 19.23f);
    l.Star(3.72f, 19.23f);
    return l;
}

LevelBuilder WallsAndLifts(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    l.Box(0, 0, 4, 1, 2);
    Set::Move(l.Box(-2, 4, 2, 1, 0), {-1.5f, 0});
    l.Wall(-8, 10, 1, 8).disableOnJump = true;
    l.Box(-3, 15, 3, 1, 1);
    Set::Move(l.Box(2, 16, 2, 1, 3), {1.5f, 0});
    l.Wall(8, 21, 1, 8).disableOnJump = true;
    // Out of a double jump's reach from the ferry: the right wall is the way up.
    l.Box(1, 27.5f, 3, 1, 4);
    l.Box(2.5f, 28, 1, 2, 4);
    l.Star(-6, 12);
    l.Star(6, 19);
    l.Star(5.5f, 25);
    return l;
}

LevelBuilder Orbit(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 2), "有的方块绕着轴心转");
    Set::Orbit(l.Box(1.5f, 1, 3, 1, 0), {0, 3}, 60);
    l.Box(-5, 9, 3, 1, 3);
    Set::Orbit(l.Box(3, 11, 3, 1, 1), {0, 3}, -50);
    l.Box(-3, 18, 3, 1, 4);
    l.Star(-3.55f, 12.69f);
    l.Star(4.89f, 10.22f);
    l.Star(3.02f, 18.22f);
    return l;
}

LevelBuilder SideSpikes(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 0), "小心尖刺！");
    // One plain jump per step, each landing well clear of the spikes: the first spike level asks
    // for the right side, not for precise timing.
    auto& b = l.Box(0.5f, 3, 4, 1, 1);
    Set::Spikes(b.botSpikes);
    Set::Spikes(b.rightSpikes);
    Set::Spikes(b.topSpikes, 0.8f, 1);
    auto& c = l.Box(-5, 6, 4, 1, 3);
    Set::Spikes(c.botSpikes);
    Set::Spikes(c.leftSpikes);
    // A side trip for the low star, there and back from the start.
    l.Box(-11.5f, 0, 4, 1, 2).mustBeListToWin = false;
    auto& d = l.Box(1, 9, 4, 1, 2);
    Set::Spikes(d.leftSpikes);
    Set::Spikes(d.botSpikes);
    Set::Spikes(d.topSpikes, 0.85f, 1);
    auto& e = l.Box(-5.5f, 12, 4, 1, 4);
    Set::Spikes(e.rightSpikes);
    Set::Spikes(e.botSpikes);
    l.Star(-3.13f, 8.23f);
    l.Star(-1.54f, 11.23f);
    l.Star(-8.46f, 5.23f);
    return l;
}

LevelBuilder SpikedArcs(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 1), "避开圆上的尖刺");
    // An arc's range runs clockwise from the top. Plain jumps land on the clear tops; an extra tap
    // carries the player past them into the spikes.
    Set::Spikes(l.Circle(0.5f, 2.5f, 1.2f, 0).topSpikes, 0.1f, 0.75f);
    Set::Spikes(l.Circle(-5.5f, 6.5f, 1.2f, 3).topSpikes, 0.25f, 0.9f);
    Set::Spikes(l.Circle(0.5f, 9.5f, 1.2f, 2).topSpikes, 0.1f, 0.75f);
    l.Box(-6, 12.5f, 4, 1, 4);
    // A side trip for the low star, there and back from the start.
    l.Box(-11.5f, 0, 4, 1, 1).mustBeListToWin = false;
    l.Star(-1.54f, 5.23f);
    l.Star(-3.25f, 8.4f);
    l.Star(-8.46f, 5.23f);
    return l;
}

LevelBuilder SpikesAndMovers(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    l.Box(-5, 0, 3, 1, 2);
    Set::Move(l.Box(1, 1, 3, 1, 0), {0, 2.2f});
    Set::Spikes(l.Box(1, 12, 3, 1, 4).botSpikes);
    l.Box(-5, 8, 3, 1, 1);
    auto& bar = l.Box(5, 15, 5, 1, 3);
    Set::Spikes(bar.topSpikes, 0.55f, 1);
    Set::Spikes(bar.botSpikes);
    Set::Spin(bar, 40);
    Set::Move(l.Box(-4, 18, 3, 1, 1), {1.6f, 0});
    l.Box(0, 24, 3, 1, 2);
    l.Star(1.47f, 5.31f);
    l.Star(-2.42f, 10.65f);
    l.Star(1.76f, 17.34f);
    return l;
}

LevelBuilder Attract(int n) {
    LevelBuilder l(n);
    l.Player(-6, 4);
    Set::Tutorial(l.Box(-6, 0, 4, 1, 1), "力场会拉住你，要跳两次", {}, {0, 2.2f}, 4.5f);
    // The player lands near the field's rim: a plain jump on is pulled down onto the low block
    // (without the field it would sail over it), a jump back is pulled in again, and a double
    // jump escapes to the top.
    Set::Field(l.Box(-1.35f, 2, 4, 1, 4), 2.6f, -12);
    l.Box(3.3f, 0, 3.4f, 1, 0);
    l.Box(7.4f, 6.5f, 2.6f, 1, 3);
    l.Star(-4.27f, 4.18f);
    l.Star(-0.9f, 4.95f);
    l.Star(4.9f, 8.3f);
    return l;
}

LevelBuilder Repel(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    auto& a = l.Box(-5, 0, 4, 1, 1);
    Set::Tutorial(a, "斥力场会把你推开");
    Set::Field(l.Box(1, 3, 3, 1, 2), 3, 25);
    l.Box(6, 8, 3, 1, 0);
    Set::Field(l.Box(-1, 10, 3, 1, 2), 3.5f, 30);
    Set::Field(l.Circle(-6, 13, 1.2f, 2), 3, 20);
    l.Box(1, 18, 3, 1, 3);
    l.Star(-4.25f, 16.92f);
    l.Star(-3.5f, 12.7f);
    l.Star(3.43f, 16.97f);
    return l;
}

LevelBuilder Bombs(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 0), "炸弹亮起后会爆开，快跳走！", {}, {0, 2.2f}, 4);
    Set::Explode(l.Box(1.5f, 2, 3, 2, 2), {{0, 0.5f}, {0.8f, -0.4f}, {-0.8f, -0.4f}});
    l.Box(1.5f, -1.5f, 4, 1, 1);
    l.Box(5.5f, 2, 1, 3, 3);
    l.Box(-3, 8, 3, 1, 4);
    Set::Explode(l.Box(3, 12, 2, 2, 2), {{0, 0.6f}, {0.6f, -0.5f}, {-0.6f, -0.5f}});
    l.Box(3, 15.5f, 3, 1, 0);
    l.Box(6, 12, 1, 2, 1);
    l.Star(1.49f, 11.12f);
    l.Star(2.29f, 14.49f);
    l.Star(-4.42f, 9.34f);
    return l;
}

LevelBuilder BombChain(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    l.Box(0, 0, 4, 1, 3);
    // The lower bomb is out of reach under the upper one: only the upper one's blast lights it.
    Set::Explode(l.Box(-6.5f, 0, 3, 1, 2), {{0, 0.25f}, {0.9f, -0.25f}, {-0.9f, -0.25f}});
    Set::Explode(l.Box(-6.5f, -2.2f, 3, 1, 2), {{0, 0.25f}, {0.9f, -0.25f}, {-0.9f, -0.25f}});
    l.Box(1.5f, 7, 3, 1, 1);
    l.Box(8, 7, 3, 1, 0);
    l.Box(-0.5f, 13, 3, 1, 4);
    l.Box(-7.5f, 13, 3, 1, 1);
    // A hop to the right and back before the climb.
    l.Box(7, 0, 2.6f, 1, 0).mustBeListToWin = false;
    l.Star(-3.1f, 5.15f);
    l.Star(3.91f, 14.84f);
    l.Star(3.45f, 5.2f);
    return l;
}

LevelBuilder OrbitSpikes(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    l.Box(0, 0, 4, 1, 0);
    auto& spinner = l.Box(0, 7, 4, 1, 2);
    Set::Spikes(spinner.leftSpikes);
    Set::Spikes(spinner.rightSpikes);
    Set::Orbit(l.Box(5, 4, 3, 1, 1), {-5, 3}, 45);
    Set::Orbit(l.Box(-5, 10, 3, 1, 3), {5, 0}, -40);
    auto& top = l.Box(0, 15, 4, 1, 4);
    Set::Spikes(top.botSpikes);
    l.Box(6, 19, 3, 1, 1);
    l.Star(4.74f, 7.24f);
    l.Star(1.28f, 11.53f);
    l.Star(-5.26f, 13.58f);
    return l;
}

LevelBuilder FieldsAndShapes(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    l.Circle(-5, 0, 1.5f, 0);
    Set::Field(l.Polygon(2, 3, {{-1.5f, -1}, {1.5f, -1}, {0, 1.5f}}, 4), 3, -10);
    auto& wheel = l.Circle(-3, 9, 1.5f, 2);
    Set::Spikes(wheel.topSpikes, 0.4f, 0.6f);
    Set::Field(wheel, 3.5f, 20);
    Set::Spin(l.Polygon(4, 13, {{-2, -0.5f}, {2, -0.5f}, {1.5f, 0.5f}, {-1.5f, 0.5f}}, 1), 45);
    l.Circle(-3, 18, 1.2f, 3);
    l.Star(1.22f, 5.44f);
    l.Star(2.53f, 11.99f);
    l.Star(4, 14.18f);
    return l;
}

LevelBuilder BombsAndSpikes(int n) {
    LevelBuilder l(n);
    l.Player(-6, 4);
    l.Box(-6, 0, 3, 1, 1);
    Set::Explode(l.Box(0, 2, 2, 2, 2), {{0, 0.5f}, {0.6f, -0.5f}, {-0.6f, -0.5f}});
    auto& guard = l.Box(0, -1.5f, 4, 1, 0);
    Set::Spikes(guard.topSpikes);
    // A fall onto the spikes under the bomb ends the attempt: no revive there.
    l.Zone({{-3, -3}, {3, -3}, {3, 0.5f}, {-3, 0.5f}}, ReviveZoneMode::NoRevive);
    Set::Move(l.Box(5, 4, 2, 1, 3), {0, 2});
    auto& shelf = l.Box(-1, 10, 4, 1, 4);
    Set::Spikes(shelf.botSpikes);
    Set::Spikes(shelf.rightSpikes);
    Set::Explode(l.Box(-6, 13, 2, 2, 2), {{0, 0.5f}, {0.6f, -0.5f}, {-0.6f, -0.5f}});
    l.Box(-6, 16.5f, 3, 1, 1);
    Set::Spin(l.Box(2, 19, 4, 1, 3), -60);
    l.Star(3, 7);
    l.Star(-3, 14);
    l.Star(5, 22);
    return l;
}

LevelBuilder Finale(int n) {
    LevelBuilder l(n);
    l.Player(0.96f, 3.5f);
    Set::Tutorial(l.Box(0.96f, -0.5f, 4.14f, 1, 3), "最后一关，点亮一切！");
    // Two blocks that spin while they orbit carry the player up; each ride ends on a still pad, so
    // the timing of one ride never carries into the next.
    auto& first = l.Box(-5.29f, 0.92f, 3.27f, 1, 4);
    Set::Orbit(first, {-3.24f, 2.62f}, 23.83f);
    Set::Spin(first, 15.37f);
    l.Box(-0.14f, 5.8f, 3.98f, 1, 2);
    auto& second = l.Box(5.99f, 7.52f, 3.37f, 1, 3);
    Set::Orbit(second, {0.95f, 5.07f}, -27.7f);
    Set::Spin(second, -12.25f);
    auto& shelf = l.Box(-5.24f, 15.87f, 3.35f, 1, 4);
    Set::Spikes(shelf.botSpikes);
    Set::Spikes(shelf.leftSpikes);
    // Then a spiked bomb to leave in time, and a double jump home.
    auto& bomb = l.Box(3.6f, 22.4f, 3, 1, 2);
    Set::Explode(bomb, {{0, 0.25f}, {0.9f, -0.25f}, {-0.9f, -0.25f}});
    Set::Spikes(bomb.botSpikes);
    l.Box(-6.8f, 26.9f, 3, 1, 0);
    l.Box(-7.8f, 27.9f, 1, 2, 0);
    l.Box(7.86f, -0.5f, 2.6f, 1, 3).mustBeListToWin = false;
    l.Star(-5.25f, 2.86f);
    l.Star(4.67f, 9.23f);
    l.Star(4.41f, 4.7f);
    return l;
}

}  // namespace

const std::vector<LevelCatalog::Entry>& LevelCatalog::All() {
    // Made by hand. Their order of play is the manifest's; names are stable keys, never reused.
    static const std::vector<Entry> kLevels = {
        {"first-jump", FirstJump},
        {"jump-left", JumpLeft},
        {"zig-zag", ZigZag},
        {"double-jump", DoubleJump},
        {"double-jump-steps", DoubleJumpSteps},
        {"wall-cling", WallCling},
        {"chimney", Chimney},
        {"touching-blocks", TouchingBlocks},
        {"optional-blocks", OptionalBlocks},
        {"floating-blocks", FloatingBlocks},
        {"elevator", Elevator},
        {"ferry", Ferry},
        {"spinner", Spinner},
        {"orbit", Orbit},
        {"shapes", Shapes},
        {"side-spikes", SideSpikes},
        {"spiked-arcs", SpikedArcs},
        {"spikes-and-movers", SpikesAndMovers},
        {"attract", Attract},
        {"repel", Repel},
        {"bombs", Bombs},
        {"vanishing-walls", VanishingWalls},
        {"safe-landing", SafeLanding},
        {"bomb-chain", BombChain},
        {"gauntlet", Gauntlet},
        {"orbit-spikes", OrbitSpikes},
        {"fields-and-shapes", FieldsAndShapes},
        {"walls-and-lifts", WallsAndLifts},
        {"bombs-and-spikes", BombsAndSpikes},
        {"finale", Finale},
    };
    return kLevels;
}

const LevelCatalog::Entry* LevelCatalog::Find(std::string_view name) {
    for (const Entry& e : All())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace levelgen
