/*
 * Refits the background to the camera's view at Awake and again in each LateUpdate, so a change of
 * window size or zoom is picked up.
 */
#include "game/Game/BGScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/MirrorBG.h"

namespace Sparkwell::Game {
using namespace engine;

void BGScaler::Awake() {
    if (!sr) sr = GetComponent<SpriteRenderer>();
    Fit();
}

void BGScaler::Fit() {
    Camera* cam = Camera::main();
    float size = cam ? cam->orthographicSize : 0;
    // Without a usable camera or screen the sprite gets a fixed size and the walls stay as they
    // are; a zero height must not reach the division below.
    if (!cam || !(size > 0) || std::isnan(size) || Screen::width() <= 0 || Screen::height() <= 0) {
        if (sr) sr->size = {10, 10};
        return;
    }
    const float h = 2 * size;
    const float w = h * (static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()));
    if (sr) sr->size = {w, h};
    if (mirrorBG) mirrorBG->UpdateBG();
    // Without lCollider none of the four walls is placed.
    if (!lCollider) return;
    auto place = [](BoxCollider2D* c, Vector2 size, Vector2 offset) {
        if (!c) return;
        c->SetSize(size);
        c->SetOffset(offset);
    };
    // The extra 0.5 is half the wall's thickness: with w at 18 the offset is 9.5 and the inner
    // face lies at 9.
    place(lCollider.get(), {1, h}, {w / 2 + 0.5f, 0});
    place(rCollider.get(), {1, h}, {-(w / 2 + 0.5f), 0});
    place(tCollider.get(), {w, 1}, {0, h / 2 + 0.5f});
    place(bCollider.get(), {w, 1}, {0, -(h / 2 + 0.5f)});
}

}  // namespace Sparkwell::Game
