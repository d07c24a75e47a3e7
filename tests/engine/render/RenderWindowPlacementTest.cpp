/*
 * Checks how the game window gets its size and position: first the pure geometry, from tables of
 * usable areas, frames and expected boxes, then a real window. That last test opens a window three
 * times against one preference store in a temporary folder, so the second opening depends on what
 * the first one saved. Boxes describe the window's content; the frame lies outside them.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/PreferenceStore.h"
#include "engine/render/GameWindow.h"
#include "engine/render/WindowPlacement.h"

using engine::WindowPlacement;
using WBox = WindowPlacement::Box;

// The content takes the usable height less the frame, at most 960, and a 9:16 width, unless the
// area is too narrow for that; the framed window is then centred. On the laptop the height is 728
// - 30 - 2 = 696, the width 696 * 9 / 16 = 391 rounded down, and x is (1366 - 395) / 2 + 2 = 487.
TEST(RenderWindowPlacement, TheFirstWindowIsTheLargestPhoneShapeThatFitsWithItsFrame) {
    const WindowPlacement::Frame titleBar{2, 30, 2, 2};
    struct Case {
        const char* name;
        WBox usable;
        WindowPlacement::Frame frame;
        WBox expected;
    };
    const Case cases[] = {
        // A 1366 x 768 laptop with a 40 px panel: 960 tall would lose the title bar and 248 px.
        {"1366x768", {0, 0, 1366, 728}, titleBar, {487, 30, 391, 696}},
        {"1920x1080", {0, 0, 1920, 1040}, titleBar, {690, 54, 540, 960}},
        {"no frame", {0, 0, 1024, 768}, {}, {296, 0, 432, 768}},
        {"second display", {1920, 100, 1280, 1024}, titleBar, {2290, 146, 540, 960}},
        {"narrow", {0, 0, 300, 1200}, {}, {0, 333, 300, 533}},
    };
    for (const Case& c : cases) {
        WBox b = WindowPlacement::FirstWindow(c.usable, c.frame);
        EXPECT_EQ(b, c.expected) << c.name << ": " << b.x << "," << b.y << " " << b.w << "x" << b.h;
        // Frame and all inside the usable area, and the phone's aspect within a pixel.
        EXPECT_GE(b.x - c.frame.left, c.usable.x) << c.name;
        EXPECT_GE(b.y - c.frame.top, c.usable.y) << c.name;
        EXPECT_LE(b.x + b.w + c.frame.right, c.usable.x + c.usable.w) << c.name;
        EXPECT_LE(b.y + b.h + c.frame.bottom, c.usable.y + c.usable.h) << c.name;
        EXPECT_NEAR(b.w * 16.0 / b.h, 9.0, 0.05) << c.name;
    }
}

// A box that still fits stays put. Others are moved inside and cut only when too tall: under a 30
// px title bar, 960 becomes 728 - 30 = 698. A box on no display lands in the first one's far
// corner, at x = 1366 - 400 = 966 and y = 728 - 600 = 128.
TEST(RenderWindowPlacement, ARememberedPlacementIsPutBackOntoAVisibleDisplay) {
    const std::vector<WBox> displays = {{0, 0, 1366, 728}, {1366, 0, 1920, 1040}};
    const WindowPlacement::Frame frame{0, 30, 0, 0};
    struct Case {
        const char* name;
        WBox remembered;
        std::optional<WBox> expected;
    };
    const Case cases[] = {
        {"where it was", {100, 50, 400, 600}, WBox{100, 50, 400, 600}},
        {"on the second display", {2000, 60, 540, 960}, WBox{2000, 60, 540, 960}},
        {"title bar above the screen", {100, -200, 400, 600}, WBox{100, 30, 400, 600}},
        {"display gone", {5000, 3000, 400, 600}, WBox{966, 128, 400, 600}},
        {"past the bottom", {2000, 100, 540, 960}, WBox{2000, 80, 540, 960}},
        {"taller than the screen", {10, 40, 540, 960}, WBox{10, 30, 540, 698}},
        {"unusably small", {10, 40, 20, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = WindowPlacement::Restore(c.remembered, displays, frame);
        // Ends the test on a mismatch, so the comparison below never reads an empty expected box.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got)
            EXPECT_EQ(*got, *c.expected)
                << c.name << ": " << got->x << "," << got->y << " " << got->w << "x" << got->h;
    }
    EXPECT_FALSE(WindowPlacement::Restore({0, 0, 400, 600}, {}, frame));
}

// On SDL's dummy video driver (a 1024 x 768 display): the window opens, is remembered and reopens.
TEST(RenderWindowPlacement, TheGameWindowOpensFromTheStoreAndRemembersItself) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("sparkwell-window-" + std::to_string(::getpid()));
    // Leftovers from an earlier process with the same id could pass for a remembered placement,
    // and the first opening must find none.
    fs::remove_all(dir);
    engine::PreferenceStore::Open(dir.string());
    auto size = [](engine::GameWindow& w) {
        int x = 0, y = 0;
        SDL_GetWindowSize(w.window(), &x, &y);
        return std::pair{x, y};
    };
    {
        std::string error;
        auto window = engine::GameWindow::OpenRemembered("test", 540, 960, false, false, &error);
        if (!window) {
            // GTEST_SKIP returns from the test at once, so the store has to be closed before it.
            engine::PreferenceStore::Close();
            GTEST_SKIP() << "no video driver: " << error;
        }
        SDL_Rect usable{};
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        auto first = WindowPlacement::FirstWindow({usable.x, usable.y, usable.w, usable.h}, {});
        EXPECT_EQ(size(*window), (std::pair{first.w, first.h}));
        // Not a 9:16 shape, so the next opening can only get it from the store, not from
        // FirstWindow.
        SDL_SetWindowSize(window->window(), 300, 520);
        window->RememberPlacement();
        EXPECT_EQ(engine::PreferenceStore::GetInt(engine::GameWindow::kKeyWidth), 300);
        EXPECT_EQ(engine::PreferenceStore::GetInt(engine::GameWindow::kKeyHeight), 520);
    }
    {
        auto window = engine::GameWindow::OpenRemembered("test", 540, 960, false, false);
        ASSERT_TRUE(window);
        EXPECT_EQ(size(*window), (std::pair{300, 520}));
    }
    {
        auto window = engine::GameWindow::OpenRemembered("test", 200, 400, true, false);  // --size wins
        ASSERT_TRUE(window);
        EXPECT_EQ(size(*window), (std::pair{200, 400}));
    }
    engine::PreferenceStore::Close();
    fs::remove_all(dir);
}
