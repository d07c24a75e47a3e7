#include "game/Content/CharacterArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/Content/BoosterDecorationArt.h"
#include "game/Content/CharacterAnimations.h"

namespace Sparkwell::Content {
using namespace engine;
using Mathf::Clamp01;

namespace {
constexpr float kPixelsPerUnit = 192;
constexpr int kPad = 2;  // texels of clear margin, so bilinear filtering fades the edge out
const Color32 kClear{255, 255, 255, 0};
const Color kBackShade(0.68f, 0.68f, 0.72f, 1);
// Every part carries a dark rim so the figure stays readable on a block of its own colour. Tints
// multiply, so the rim stays dark under any of them.
const Color32 kInk{18, 18, 30, 255};
constexpr float kInkWidth = 0.028f;  // world units beyond the line

// Line or disc (cover) with a rim (rimCover) around it, both coverages in 0..1.
Color32 Inked(float cover, float rimCover) {
    float a = std::max(cover, rimCover);
    if (a <= 0) return kClear;
    float k = cover / a;
    auto mix = [k](uint8_t ink) { return static_cast<uint8_t>(ink + (255 - ink) * k); };
    return {mix(kInk.r), mix(kInk.g), mix(kInk.b), static_cast<uint8_t>(a * 255)};
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? Clamp01(((px - ax) * dx + (py - ay) * dy) / len2) : 0;
    float qx = ax + dx * t - px, qy = ay + dy * t - py;
    return std::sqrt(qx * qx + qy * qy);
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

    const float r = kLine * 0.5f * kPixelsPerUnit, ink = kInkWidth * kPixelsPerUnit;
    const float l = length * kPixelsPerUnit;
    const int w = static_cast<int>(std::ceil(2 * (r + ink))) + 2 * kPad;
    const int h = static_cast<int>(std::ceil(l + 2 * (r + ink))) + 2 * kPad;
    auto t = Texture::Create(w, h, kClear);
    const float cx = w * 0.5f, y0 = kPad + ink + r, y1 = y0 + l;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = SegmentDistance(px, py, cx, y0, cx, y1) - r;
            // No rim round the joint's cap: the part it hangs from covers that, and a rim there would
            // draw a dark seam across the joint.
            float pastJoint = up ? y0 - py : py - y1;
            float rim = std::min(Clamp01(0.5f - (d - ink)), Clamp01(0.5f - pastJoint));
            t->SetPixel(x, y, Inked(Clamp01(0.5f - d), rim));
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
    const float r = kHeadRadius * kPixelsPerUnit, ink = kInkWidth * kPixelsPerUnit;
    const int n = static_cast<int>(std::ceil(2 * (r + ink))) + 2 * kPad;
    const float c = n * 0.5f;
    auto t = Texture::Create(n, n, kClear);
    // Eyes looking left (the figure's forward), a little above the middle.
    const float eyeR = 0.026f * kPixelsPerUnit, eyeY = c + 0.018f * kPixelsPerUnit;
    const float eyeX[] = {c - 0.072f * kPixelsPerUnit, c - 0.012f * kPixelsPerUnit};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float head = std::hypot(px - c, py - c) - r;
            Color32 base = Inked(Clamp01(0.5f - head), Clamp01(0.5f - (head - ink)));
            if (!base.a) continue;
            float eye = 1e9f;
            for (float ex : eyeX) eye = std::min(eye, std::hypot(px - ex, py - eyeY) - eyeR);
            // Dark pupils stay dark under any tint.
            float pupil = Clamp01(0.5f - eye);
            auto dim = [pupil](uint8_t v, uint8_t to) { return static_cast<uint8_t>(v - pupil * (v - to)); };
            t->SetPixel(x, y, {dim(base.r, 34), dim(base.g, 34), dim(base.b, 52), base.a});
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

    BoosterDecorationArt::Attach(root);
    root->AddComponent<Animator>()->SetController(CharacterAnimations::Controller());
    return root;
}

}  // namespace Sparkwell::Content
