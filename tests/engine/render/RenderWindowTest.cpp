#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/Camera.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

using namespace engine;

// Runs on SDL's dummy video driver (the test environment names it), which has a real window surface.
TEST(RenderWindow, WideWindowsAreLetterboxedToThePhoneAspectAndInputFollows) {
    std::string error;
    auto window = GameWindow::Open("test", 1600, 900, false, &error);
    if (!window) GTEST_SKIP() << "no video driver: " << error;
    {
        App app;
        EXPECT_TRUE(window->backend()->rasterizedWindow()) << "no GPU here: the engine's rasterizer draws";
        auto* rs = app.AddSystem(std::make_unique<RenderSystem>(window->TakeBackend()));
        GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color(1, 0, 0, 1);
        app.Step(1.0 / 60.0);
        // Drawn into the window's own pixels: black bars, the game screen between them.
        SDL_Surface* shown = SDL_GetWindowSurface(window->window());
        ASSERT_NE(shown, nullptr);
        auto pixel = [shown](int px, int py) {
            return static_cast<const uint32_t*>(
                       shown->pixels)[static_cast<size_t>(py) * shown->pitch / 4 + px] &
                   0xFFFFFFu;
        };
        EXPECT_EQ(pixel(10, 450), 0x000000u);
        EXPECT_EQ(pixel(800, 450), 0xFF0000u);
        EXPECT_EQ(pixel(1590, 10), 0x000000u);
        EXPECT_EQ(Screen::width(), 506);  // 900 * 9 / 16
        EXPECT_EQ(Screen::height(), 900);
        int x, y, w, h;
        window->backend()->WindowViewport(x, y, w, h);
        EXPECT_EQ(x, (1600 - 506) / 2);
        EXPECT_EQ(w, 506);

        SdlInputSource input;
        window->UpdateInputViewport(input);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x + w / 4;  // a quarter across, at the bottom edge of the window
        e.button.y = 899;
        SDL_PushEvent(&e);
        InputFrame frame;
        input.Poll(frame, 0);
        EXPECT_TRUE(frame.pointerDown);
        EXPECT_NEAR(frame.pointerPosition.x, 506 / 4.0f, 1);
        EXPECT_NEAR(frame.pointerPosition.y, 1, 1);

        // Narrower than the phone: the whole window is the screen.
        SDL_SetWindowSize(window->window(), 400, 900);
        input.Poll(frame, 0);  // the resize arrives as an event
        EXPECT_TRUE(input.resized);
        app.Step(1.0 / 60.0);
        EXPECT_EQ(Screen::width(), 400);
        EXPECT_EQ(rs->backend().screenHeight(), 900);
        window->ToggleFullscreen();
        app.Step(1.0 / 60.0);
    }
}
