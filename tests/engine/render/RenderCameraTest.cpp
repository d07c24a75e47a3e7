/*
 * Checks camera coordinate conversions on a 540 by 960 screen and how the main camera is chosen.
 * Each test creates its App before any game object. In the first, the size, position and turn
 * given to one camera carry over to the checks that follow them.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

TEST(RenderCamera, ConvertsBetweenWorldScreenAndViewport) {
    App app;
    Screen::Set(540, 960);
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition({3, -2, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 8;
    // orthographicSize is half the visible height: 960 pixels / (2 * 8) units = 60 pixels per
    // unit. The aspect is 540 / 960.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 60);

    // z counts from the camera, so -10 + 10 gives world z 0.
    Vector3 centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
    EXPECT_FLOAT_EQ(centre.x, 3);
    EXPECT_FLOAT_EQ(centre.y, -2);
    EXPECT_FLOAT_EQ(centre.z, 0);
    Vector3 topRight = cam->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(topRight.x, 3 + 8 * 0.5625f, 1e-4f);
    EXPECT_NEAR(topRight.y, -2 + 8, 1e-4f);
    // One unit right of and above the camera is 60 pixels from the screen centre (270, 480).
    Vector3 s = cam->WorldToScreenPoint({4, -1, 0});
    EXPECT_NEAR(s.x, 270 + 60, 1e-3f);
    EXPECT_NEAR(s.y, 480 + 60, 1e-3f);
    EXPECT_FLOAT_EQ(s.z, 10);

    // A turned camera: screen "up" is world -x after a 90 degree turn.
    go->transform()->SetRotation(90);
    Vector3 up = cam->ScreenToWorldPoint({270, 480 + 60, 0});
    EXPECT_NEAR(up.x, 3 - 1, 1e-4f);
    EXPECT_NEAR(up.y, -2, 1e-4f);
    Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({17, 901, 0}));
    EXPECT_NEAR(back.x, 17, 1e-3f);
    EXPECT_NEAR(back.y, 901, 1e-3f);

    cam->orthographicSize = 0;  // degenerate, but never a division by zero
    EXPECT_TRUE(std::isfinite(cam->ScreenToWorldPoint({1, 1, 0}).x));
}

TEST(RenderCamera, MainPrefersTheTaggedEnabledCamera) {
    App app;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b) << "untagged: lowest depth";
    a->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // With a disabled and b inactive, no camera qualifies.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
