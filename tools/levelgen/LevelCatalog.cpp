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
    l.Player(-5, 3.5f);
    Set::Tutorial(l.Box(-4, 0, 4, 1, 2), "点亮所有方块！");
    l.Box(3, 3, 3, 1, 0);
    l.Box(-3, 6, 3, 1, 1);
    l.Box(3.5f, 9, 3, 1, 3);
    l.Box(-2.5f, 12, 3, 1, 4);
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
    l.Star(0.5f, 9);
    return l;
}

LevelBuilder WallCling(int n) {
    LevelBuilder l(n);
    l.Player(-6, 4);
    Set::Tutorial(l.Box(-6, 0, 4, 1, 0), "跳到墙上，再向另一边跳", TutorialImages::RightTap, {0, 2.2f}, 4);
    l.Wall(0, 7, 1, 12);
    l.Box(-6.5f, 9, 3, 1, 1);
    l.Box(5, 6, 3, 1, 3);
    l.Wall(9, 12, 1, 10);
    l.Box(3, 16, 3, 1, 2);
    l.Star(-3, 7);
    return l;
}

LevelBuilder Chimney(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    l.Box(0, 0, 4, 1, 2);
    l.Wall(-3, 9, 1, 16);
    l.Wall(3, 9, 1, 16);
    l.Box(1.5f, 9, 2, 1, 0);
    l.Box(0, 19, 6, 1, 4);
    l.Star(0, 6);
    l.Star(-1, 14);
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
    l.Star(-1, 6);
    l.Star(0, 14);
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
    l.Star(6.5f, 9);
    l.Star(-2, 20);
    return l;
}

LevelBuilder FloatingBlocks(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    Set::Tutorial(l.Box(-5, 0, 4, 1, 1), "漂浮的方块被踩会动");
    l.Box(1.5f, 3.5f, 2, 1, 0).isKinematic = false;
    l.Box(1.5f, 1, 4, 1, 2);
    l.Box(-2.5f, 8, 1, 2, 3).isKinematic = false;
    l.Box(-5.5f, 8, 2, 2, 3);
    l.Box(4, 12, 3, 1, 0).isKinematic = false;
    l.Box(4, 9.5f, 3, 1, 4);
    l.Box(-3, 16, 3, 1, 1);
    l.Star(-1, 5);
    l.Star(1, 12);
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
    l.Star(5, 8);
    l.Star(2, 21);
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
    l.Star(0, 5);
    l.Star(7, 14);
    l.Star(-7, 23);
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
    l.Star(2, 9);
    l.Star(-1, 19);
    return l;
}

LevelBuilder Shapes(int n) {
    LevelBuilder l(n);
    l.Player(-5, 4);
    l.Circle(-5, 0, 1.5f, 0);
    l.Polygon(2, 3, {{-1.5f, -1}, {1.5f, -1}, {0, 1.5f}}, 1);
    l.Circle(-3, 9, 1.2f, 3);
    l.Polygon(4, 12, {{-1.5f, -0.8f}, {1.5f, -0.8f}, {1.8f, 0.6f}, {0, 1.3f}, {-1.8f, 0.6f}}, 2);
    l.Circle(-3, 17, 1, 4);
    l.Polygon(5, 20, {{-1, -1}, {1, -1}, {1, 1}, {0, 0.3f}, {-1, 1}}, 0);
    l.Star(-1, 5);
    l.Star(1, 15);
    l.Star(8, 17);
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
    l.Star(0, 11);
    l.Star(-5, 23);
    return l;
}

LevelBuilder SafeLanding(int n) {
    LevelBuilder l(n);
    l.Player(-6, 4);
    l.Box(-6, 0, 3, 1, 0);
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
    l.Star(3, 6);
    l.Star(-3, 17);
    l.Star(-8, 26);
    return l;
}

LevelBuilder WallsAndLifts(int n) {
    LevelBuilder l(n);
    l.Player(0, 4);
    l.Box(0, 0, 4, 1, 2);
    l.Wall(-4, 6, 1, 6).disableOnJump = true;
    Set::Move(l.Box(4, 4, 2, 1, 0), {0, 1.8f});
    l.Box(-7, 12, 2, 1, 1);
    l.Box(-7, 13, 1, 1, 1);
    l.Wall(7.5f, 17, 1, 6).disableOnJump = true;
    Set::Move(l.Box(0, 15, 2, 1, 3), {1.5f, 0});
    l.Box(-4, 22, 3, 1, 4);
    l.Box(-2.5f, 22, 1, 2, 4);
    l.Star(-4, 9);
    l.Star(6, 12);
    l.Star(3, 24);
    return l;
}

}  // namespace

std::vector<LevelBuilder> LevelCatalog::All() {
    using Make = LevelBuilder (*)(int);
    // Numbered by position: the first entry is level 1.
    static const Make kLevels[] = {
        FirstJump, JumpLeft,       ZigZag,         DoubleJump,     DoubleJumpSteps, WallCling,
        Chimney,   TouchingBlocks, OptionalBlocks, FloatingBlocks, Elevator,        Ferry,
        Spinner,   Shapes,         VanishingWalls, SafeLanding,    Gauntlet,        WallsAndLifts,
    };
    std::vector<LevelBuilder> out;
    int n = 0;
    for (Make make : kLevels) out.push_back(make(++n));
    return out;
}

}  // namespace levelgen
