/*
 * Picks the scene's main camera and converts points between world, screen pixels and the 0 to 1
 * viewport. The conversions build on worldToScreenMatrix, which is computed anew from the
 * transform and screen size on each call, so results follow camera moves at once.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

Camera* Camera::main() {
    Scene* scene = Scene::current();
    if (!scene) return nullptr;
    // Asked several times a frame: the tagged camera is kept until a camera comes or goes or anything
    // turns on or off; its tag is checked on every use. The depth fallback is not kept.
    struct Cached {
        const Scene* scene = nullptr;
        uint64_t cameras = 0, epoch = 0;
        Ref<Camera> camera;
    };
    thread_local Cached cache;
    const uint64_t cameras = scene->TypeVersion<Camera>(), epoch = scene->activationEpoch();
    if (cache.scene == scene && cache.cameras == cameras && cache.epoch == epoch)
        if (Camera* c = cache.camera.get(); c && c->CompareTag("MainCamera")) return c;
    Camera* best = nullptr;
    Camera* tagged = nullptr;
    scene->ForEachOfType<Camera>(false, [&](Camera* c) {
        if (!c->enabled()) return true;
        if (c->CompareTag("MainCamera")) {
            tagged = c;
            return false;
        }
        // Without a tagged camera the lowest depth wins; on a tie the one met first stays.
        if (!best || c->depth < best->depth) best = c;
        return true;
    });
    if (tagged) {
        // The version is read after the walk: the first walk creates the camera list.
        cache = {scene, scene->TypeVersion<Camera>(), epoch, Ref<Camera>(tagged)};
        return tagged;
    }
    // Emptying the cached camera forces a new walk on the next call, so a camera tagged in the
    // meantime is found.
    cache.camera = nullptr;
    return best;
}

int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
// With 1080 pixels and a halfHeight() of 5, a world unit covers 1080 / 10 = 108 pixels.
float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * halfHeight()); }

Matrix2D Camera::worldToScreenMatrix() const {
    Transform* t = transform();
    // The scale is fixed at 1, so scaling the camera's object doesn't zoom. At 108 pixels per unit
    // on a 1920x1080 screen, an unrotated camera at (3, 0) puts world (4, 0) at (960 + 108, 540).
    Matrix2D cameraToWorld = Matrix2D::TRS(t->position(), t->rotation(), {1, 1});
    float ppu = pixelsPerUnit();
    Matrix2D toScreen;
    toScreen.a = ppu;
    toScreen.d = ppu;
    toScreen.tx = pixelWidth() * 0.5f;
    toScreen.ty = pixelHeight() * 0.5f;
    return toScreen * cameraToWorld.Inverse();
}

Matrix2D Camera::renderMatrix() const {
    Matrix2D m = worldToScreenMatrix();
    // renderOffset is in world units and is turned and scaled as a direction, without translation.
    // It shifts this matrix alone; WorldToScreenPoint ignores it.
    Vector2 shift = m.MultiplyVector(renderOffset);
    m.tx += shift.x;
    m.ty += shift.y;
    return m;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 p = worldToScreenMatrix().MultiplyPoint(world);
    // z is the depth relative to the camera, which ScreenToWorldPoint adds back: with the camera
    // at z -10, world z 0 becomes 10 and returns as 0.
    return {p.x, p.y, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 p = screenToWorldMatrix().MultiplyPoint(screen);
    return {p.x, p.y, transform()->position().z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Rect Camera::worldViewRect() const {
    Matrix2D m = screenToWorldMatrix();
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // All four corners are needed because a rotated camera sees a tilted rectangle; the result is
    // its enclosing box, which is then larger than the view.
    Vector2 c[4] = {m.MultiplyPoint({0, 0}), m.MultiplyPoint({w, 0}), m.MultiplyPoint({w, h}),
                    m.MultiplyPoint({0, h})};
    Vector2 mn = c[0], mx = c[0];
    for (auto& p : c) {
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

}  // namespace engine
