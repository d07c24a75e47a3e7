#include "game/Content/CharacterArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/Content/CharacterAnimations.h"

namespace Sparkwell::Content {
using namespace engine;
using Mathf::Clamp01;

namespace {
constexpr float kPixelsPerUnit = 192;
constexpr int kPad = 2;  // texels of clear margin, so bilinear filtering fades the edge out
const Color32 kClear{255, 255, 255, 0};
const Color kBackShade(0.68f, 0.68f, 0.72f, 1);

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / len2) : 0;
    float qx = ax + dx * t - px, qy = ay + dy * t - py;
    return std::sqrt(qx * qx + qy * qy);
}

uint8_t Coverage(float signedDistancePx) {
    return static_cast<uint8_t>(Clamp01(0.5f - signedDistancePx) * 255);
}

GameObject* Joint(Transform* parent, const char* name, Vector2 at) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({at.x, at.y, 0});
    return go;
}

GameObject* Part(Transform* parent, const char* name, Vector2 at, std::shared_ptr<Sprite> sprite, int order,
                 const std::shared_ptr<Material>& material, Color shade = Color::white()) {
    auto* go = Joint(parent, name, at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SetSortingLayerName("Player");
    sr->sortingOrder = order;
    sr->SetSharedMaterial(material);
    sr->color = shade;
    return go;
}
}  // namespace

std::shared_ptr<Sprite> CharacterArt::Limb(float length, bool up) {
    static std::map<std::pair<int, bool>, std::shared_ptr<Sprite>> cache;
    auto key = std::make_pair(static_cast<int>(std::lround(length * 1000)), up);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    const float r = kLine * 0.5f * kPixelsPerUnit;
    const float l = length * kPixelsPerUnit;
    const int w = static_cast<int>(std::ceil(2 * r)) + 2 * kPad;
    const int h = static_cast<int>(std::ceil(l + 2 * r)) + 2 * kPad;
    auto t = Texture::Create(w, h, kClear);
    const float cx = w * 0.5f, y0 = kPad + r, y1 = y0 + l;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = SegmentDistance(x + 0.5f, y + 0.5f, cx, y0, cx, y1) - r;
            if (uint8_t a = Coverage(d)) t->SetPixel(x, y, {255, 255, 255, a});
        }
    t->name = "Limb";
    // The pivot is the joint: the top cap of a hanging limb, the bottom cap of a standing one.
    Vector2 pivot{0.5f, (up ? y0 : y1) / static_cast<float>(h)};
    auto s =
        Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, kPixelsPerUnit);
    s->name = "Limb";
    cache[key] = s;
    return s;
}

std::shared_ptr<Sprite> CharacterArt::Head() {
    static std::shared_ptr<Sprite> s;
    if (s) return s;
    const float r = kHeadRadius * kPixelsPerUnit;
    const int n = static_cast<int>(std::ceil(2 * r)) + 2 * kPad;
    const float c = n * 0.5f;
    auto t = Texture::Create(n, n, kClear);
    // Eyes looking left (the figure's forward), a little above the middle.
    const float eyeR = 0.026f * kPixelsPerUnit, eyeY = c + 0.018f * kPixelsPerUnit;
    const float eyeX[] = {c - 0.072f * kPixelsPerUnit, c - 0.012f * kPixelsPerUnit};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float head = std::hypot(px - c, py - c) - r;
            uint8_t a = Coverage(head);
            if (!a) continue;
            float eye = 1e9f;
            for (float ex : eyeX) eye = std::min(eye, std::hypot(px - ex, py - eyeY) - eyeR);
            // Dark pupils stay dark under any tint.
            float ink = Clamp01(0.5f - eye);
            auto v = static_cast<uint8_t>(255 - ink * (255 - 34));
            t->SetPixel(x, y, {v, v, static_cast<uint8_t>(255 - ink * (255 - 52)), a});
        }
    t->name = "Head";
    s = Sprite::Create(t, kPixelsPerUnit);
    s->name = "Head";
    return s;
}

GameObject* CharacterArt::Build(Transform* parent, std::shared_ptr<Material> material) {
    if (!material) material = std::make_shared<Material>("StickMan");
    auto* root = GameObject::Create("Character", parent);
    Transform* spin = Joint(root->transform(), "Spin", {0, 0})->transform();
    Transform* squash = Joint(spin, "Squash", {0, kFeetY})->transform();
    Transform* hips = Joint(squash, "Hips", {0, kStandingHips})->transform();

    // Back limbs are shaded and drawn behind the body, front ones in front of it.
    Transform* torso = Part(hips, "Torso", {0, 0}, Limb(kTorsoLength, true), 3, material)->transform();
    Part(torso, "Head", {0, kTorsoLength + kNeck}, Head(), 5, material);
    Transform* armF = Part(torso, "ArmF", {0, kShoulder}, Limb(kUpperArm, false), 6, material)->transform();
    Part(armF, "ForearmF", {0, -kUpperArm}, Limb(kForearm, false), 6, material);
    Transform* armB =
        Part(torso, "ArmB", {0, kShoulder}, Limb(kUpperArm, false), 1, material, kBackShade)->transform();
    Part(armB, "ForearmB", {0, -kUpperArm}, Limb(kForearm, false), 1, material, kBackShade);
    Transform* legF = Part(hips, "LegF", {0, 0}, Limb(kThigh, false), 4, material)->transform();
    Part(legF, "ShinF", {0, -kThigh}, Limb(kShin, false), 4, material);
    Transform* legB = Part(hips, "LegB", {0, 0}, Limb(kThigh, false), 2, material, kBackShade)->transform();
    Part(legB, "ShinB", {0, -kThigh}, Limb(kShin, false), 2, material, kBackShade);

    root->AddComponent<Animator>()->SetController(CharacterAnimations::Controller());
    return root;
}

}  // namespace Sparkwell::Content
