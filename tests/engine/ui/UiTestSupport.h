#pragma once
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Input.h"

namespace engine::testing {

// An app on a portrait 1080 x 1920 screen (restored afterwards), with a hand on the pointer.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Screen::s();
        Screen::Set(1080, 1920);
        Screen::SetSafeArea({});
    }
    void TearDown() override {
        // Objects go while the fixture's members still exist: disabling may raise events.
        app.scene().Clear();
        Screen::s() = saved_;
    }

    void Frame() { app.Step(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Press(Vector2 p) {
        InputFrame& f = Input::f();
        f.pointerDown = f.pointerHeld = true;
        f.pointerUp = false;
        f.pointerPosition = p;
        Frame();
        f.pointerDown = false;
    }
    void MoveTo(Vector2 p) {
        Input::f().pointerPosition = p;
        Frame();
    }
    void Release(Vector2 p) {
        InputFrame& f = Input::f();
        f.pointerUp = true;
        f.pointerHeld = false;
        f.pointerPosition = p;
        Frame();
        f.pointerUp = false;
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Drags from a to b in `steps` frames, holding at b for `hold` frames before releasing.
    void Drag(Vector2 a, Vector2 b, int steps, int hold = 0) {
        Press(a);
        for (int i = 1; i <= steps; ++i) MoveTo(a + (b - a) * (static_cast<float>(i) / steps));
        for (int i = 0; i < hold; ++i) Frame();
        Release(b);
    }

    App app;

private:
    Screen::State saved_;
};

}  // namespace engine::testing
