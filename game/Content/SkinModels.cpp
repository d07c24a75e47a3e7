/*
 * Builds the character figures of the skins by hanging painted accessories on the head and torso
 * joints of the player figure. Register binds one prefab builder to each entry of the look table;
 * running a builder makes the player template, takes the character from its PlayerController and
 * passes it to Dress, which creates one sprite object per accessory. The look table and the
 * painted sprites live in function-local statics shared by all models, while each Dress call makes
 * its own material and hands it to the figure's AnimationController. Register has to run before
 * these models can be found by prefab name.
 */
#include "game/Content/SkinModels.h"

#include <functional>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Content/AccessoryPainter.h"
#include "game/Content/CharacterArt.h"
#include "game/Content/LevelTemplates.h"
#include "game/Game/AnimationController.h"
#include "game/Game/PlayerController.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {

// Joints accessories hang on.
enum class At { Head, Torso };

struct Accessory {
    At at;
    Vector2 offset;  // from the joint
    int order;       // the figure draws at 1..6 (back limbs 1-2, torso 3, front leg 4, head 5, front arm 6)
    // Kept as a function so that filling the table paints nothing; PaintedOnce calls it when a
    // model first needs the sprite.
    std::function<std::shared_ptr<Sprite>()> paint;
};

struct SkinLook {
    std::string path;
    std::vector<Accessory> accessories;
};

Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

std::shared_ptr<Sprite> Flame() {
    return AccessoryPainter()
        .Circle({0, 0.07f}, 0.075f, Rgb(255, 122, 40))
        .Polygon({{-0.07f, 0.09f}, {0.075f, 0.09f}, {0.03f, 0.27f}}, Rgb(255, 122, 40), 0.01f)
        .Details()
        .Circle({0, 0.06f}, 0.038f, Rgb(255, 226, 90))
        .Polygon({{-0.03f, 0.07f}, {0.035f, 0.07f}, {0.015f, 0.17f}}, Rgb(255, 226, 90))
        .Glow(Color(1, 0.55f, 0.15f, 0.5f), 0.07f)
        .Paint("Flame");
}

std::shared_ptr<Sprite> Cap() {
    std::vector<Vector2> dome;
    for (int i = 0; i <= 16; ++i) {
        // Seventeen points run along a half ellipse, both ends included: i = 0 gives the right end
        // (0.165, 0.02), i = 8 the top (0, 0.17) and i = 16 the left end (-0.165, 0.02). The
        // polygon's closing edge forms the flat rim, and the pale button below is centred on the
        // top point.
        float a = Mathf::PI * i / 16;
        dome.push_back({0.165f * std::cos(a), 0.02f + 0.15f * std::sin(a)});
    }
    return AccessoryPainter()
        .Polygon(dome, Rgb(52, 120, 235))
        .Capsule({-0.30f, 0.03f}, {-0.05f, 0.03f}, 0.026f, Rgb(36, 88, 190))
        .Details()
        .Circle({0, 0.17f}, 0.022f, Rgb(240, 244, 255))
        .Capsule({-0.1f, 0.09f}, {0.09f, 0.09f}, 0.012f, Rgb(240, 244, 255))
        .Paint("Cap");
}

std::shared_ptr<Sprite> Scarf() {
    const Color red = Rgb(226, 58, 74), stripe = Rgb(255, 232, 236);
    return AccessoryPainter()
        .Box({0, 0}, {0.085f, 0.038f}, 0.03f, red)
        .Polygon({{0.04f, 0.015f}, {0.27f, -0.03f}, {0.31f, -0.11f}, {0.05f, -0.035f}}, red, 0.012f)
        .Details()
        .Capsule({0.13f, -0.012f}, {0.15f, -0.06f}, 0.011f, stripe)
        .Capsule({0.21f, -0.03f}, {0.23f, -0.08f}, 0.011f, stripe)
        .Paint("Scarf");
}

std::shared_ptr<Sprite> Antennae() {
    // Each bulb is centred on the far end of its stalk, so the two points have to be moved
    // together.
    const Color stalk = Rgb(60, 160, 90), bulb = Rgb(170, 255, 120);
    return AccessoryPainter()
        .Capsule({-0.05f, 0.11f}, {-0.12f, 0.30f}, 0.016f, stalk)
        .Capsule({0.04f, 0.12f}, {0.08f, 0.31f}, 0.016f, stalk)
        .Circle({-0.12f, 0.30f}, 0.042f, bulb)
        .Circle({0.08f, 0.31f}, 0.042f, bulb)
        .Glow(Color(0.7f, 1, 0.5f, 0.45f), 0.05f)
        .Paint("Antennae");
}

std::shared_ptr<Sprite> Cape() {
    return AccessoryPainter()
        .Polygon({{-0.03f, 0.03f}, {0.07f, 0.04f}, {0.33f, -0.30f}, {0.27f, -0.36f}, {0.10f, -0.36f}},
                 Rgb(200, 40, 60), 0.02f)
        .Details()
        .Polygon({{0.05f, 0.0f}, {0.09f, 0.0f}, {0.26f, -0.31f}, {0.2f, -0.33f}}, Rgb(150, 24, 44))
        .Paint("Cape");
}

std::shared_ptr<Sprite> Headband() {
    // Both loose tails start at (0.15, 0.05), the right end of the band, and spread from there,
    // one down and one up.
    const Color band = Rgb(255, 96, 170);
    return AccessoryPainter()
        .Box({0, 0.05f}, {0.158f, 0.032f}, 0.012f, band)
        .Capsule({0.15f, 0.05f}, {0.31f, -0.02f}, 0.02f, band)
        .Capsule({0.15f, 0.05f}, {0.30f, 0.11f}, 0.02f, band)
        .Details()
        .Capsule({-0.14f, 0.05f}, {0.14f, 0.05f}, 0.008f, Rgb(255, 220, 240))
        .Paint("Headband");
}

std::shared_ptr<Sprite> Core() {
    return AccessoryPainter()
        .Circle({0, 0}, 0.07f, Rgb(60, 220, 255))
        .Details()
        .Circle({-0.012f, 0.012f}, 0.028f, Rgb(235, 255, 255))
        .Glow(Color(0.3f, 0.9f, 1, 0.6f), 0.1f)
        .Paint("Core");
}

std::shared_ptr<Sprite> RobotHead() {
    return AccessoryPainter()
        .Capsule({0, 0.15f}, {0, 0.24f}, 0.014f, Rgb(150, 160, 180))
        .Circle({0, 0.25f}, 0.034f, Rgb(255, 70, 70))
        .Box({0, 0}, {0.175f, 0.165f}, 0.05f, Rgb(178, 188, 206))
        .Details()
        .Box({-0.045f, 0.02f}, {0.11f, 0.045f}, 0.03f, Rgb(30, 60, 90))
        .Box({-0.075f, 0.025f}, {0.03f, 0.02f}, 0.015f, Rgb(110, 240, 255))
        .Box({-0.0f, -0.09f}, {0.08f, 0.012f}, 0.006f, Rgb(110, 120, 140))
        .Paint("RobotHead");
}

std::shared_ptr<Sprite> Goggles() {
    // The two glints sit at the same offset from their lens centres, (-0.013, 0.015), so the light
    // seems to come from one side.
    const Color lens = Rgb(255, 196, 60);
    return AccessoryPainter()
        .Box({0, 0.05f}, {0.158f, 0.026f}, 0.01f, Rgb(120, 76, 44))
        .Circle({-0.095f, 0.055f}, 0.05f, Rgb(90, 92, 104))
        .Circle({0.005f, 0.055f}, 0.05f, Rgb(90, 92, 104))
        .Details()
        .Circle({-0.095f, 0.055f}, 0.034f, lens)
        .Circle({0.005f, 0.055f}, 0.034f, lens)
        .Circle({-0.108f, 0.07f}, 0.011f, Rgb(255, 250, 230))
        .Circle({-0.008f, 0.07f}, 0.011f, Rgb(255, 250, 230))
        .Paint("Goggles");
}

std::shared_ptr<Sprite> Crown() {
    return AccessoryPainter()
        .Polygon({{-0.13f, 0},
                  {0.13f, 0},
                  {0.16f, 0.15f},
                  {0.075f, 0.07f},
                  {0, 0.17f},
                  {-0.075f, 0.07f},
                  {-0.16f, 0.15f}},
                 Rgb(255, 205, 60), 0.008f)
        .Details()
        .Circle({0, 0.045f}, 0.026f, Rgb(230, 50, 90))
        .Circle({-0.08f, 0.035f}, 0.018f, Rgb(80, 200, 255))
        .Circle({0.08f, 0.035f}, 0.018f, Rgb(80, 200, 255))
        .Glow(Color(1, 0.85f, 0.3f, 0.35f), 0.05f)
        .Paint("Crown");
}

std::shared_ptr<Sprite> WizardHat() {
    const Color purple = Rgb(120, 72, 220);
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, alternate between radius 0.042 and 0.018, which makes a
        // five-pointed star around (0.005, 0.12). The first point is at 90 degrees, (0.005,
        // 0.162), so one tip stands upright.
        float a = Mathf::PI / 2 + i * Mathf::PI / 5, r = i % 2 ? 0.018f : 0.042f;
        star.push_back({0.005f + r * std::cos(a), 0.12f + r * std::sin(a)});
    }
    return AccessoryPainter()
        .Polygon({{-0.15f, 0.01f}, {0.15f, 0.01f}, {0.08f, 0.24f}, {0.2f, 0.33f}, {0.03f, 0.3f}}, purple,
                 0.01f)
        .Capsule({-0.24f, 0.0f}, {0.22f, 0.0f}, 0.032f, Rgb(88, 50, 176))
        .Details()
        .Polygon(star, Rgb(255, 228, 90))
        .Paint("WizardHat");
}

std::shared_ptr<Sprite> Backpack() {
    return AccessoryPainter()
        .Box({0, 0}, {0.1f, 0.125f}, 0.045f, Rgb(176, 112, 60))
        .Details()
        .Box({0, 0.055f}, {0.085f, 0.04f}, 0.03f, Rgb(132, 80, 40))
        .Circle({0, 0.02f}, 0.016f, Rgb(255, 214, 110))
        .Paint("Backpack");
}

const std::vector<SkinLook>& Looks() {
    // Drawing order decides what an accessory covers: 7 lies over the whole figure, whose topmost
    // part is 6; 4 puts the antennae behind the head at 5; 0 puts the cape and the backpack behind
    // the back limbs at 1. The path is both the lookup key and the tail of the prefab name, so it
    // has to stay unique.
    static const std::vector<SkinLook> looks = {
        {"Classic", {}},
        {"Ember", {{At::Head, {0, 0.12f}, 7, Flame}}},
        {"Cap", {{At::Head, {0, 0.02f}, 7, Cap}}},
        {"Scarf", {{At::Torso, {0, 0.255f}, 7, Scarf}}},
        {"Antennae", {{At::Head, {0, 0}, 4, Antennae}}},
        {"Cape", {{At::Torso, {0, 0.24f}, 0, Cape}}},
        {"Sprinter", {{At::Head, {0, 0}, 7, Headband}}},
        {"Core", {{At::Torso, {-0.01f, 0.145f}, 7, Core}}},
        {"Robot", {{At::Head, {0, 0}, 7, RobotHead}}},
        {"Bomber", {{At::Head, {0, 0}, 7, Goggles}}},
        {"Crown", {{At::Head, {0, 0.11f}, 7, Crown}}},
        {"Wizard", {{At::Head, {0, 0.1f}, 7, WizardHat}}},
        {"Collector", {{At::Torso, {0.125f, 0.13f}, 0, Backpack}}},
    };
    return looks;
}

// The match is exact, letter case included. The pointer leads into the static table, which is
// const and never resized, so it stays valid for callers to keep.
const SkinLook* FindLook(const std::string& path) {
    for (const auto& l : Looks())
        if (l.path == path) return &l;
    return nullptr;
}

// Painted once per process: the sprites are shared by every model built from a look.
std::shared_ptr<Sprite> PaintedOnce(const std::string& key,
                                    const std::function<std::shared_ptr<Sprite>()>& paint) {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    // A new key gets a null entry here, which is what sends the first request on to paint(). A
    // painter that returned null would therefore be asked again next time. Keys join the look's
    // path and the accessory's number, as in "Ember/0".
    auto& s = cache[key];
    if (!s) s = paint();
    return s;
}

}  // namespace

std::vector<std::string> SkinModels::Paths() {
    std::vector<std::string> out;
    for (const auto& l : Looks()) out.push_back(l.path);
    return out;
}

// Only adds objects: nothing already hanging on the joints is removed, so a second call puts a
// second set on the figure.
bool SkinModels::Dress(GameObject* character, const std::string& path) {
    const SkinLook* look = FindLook(path);
    if (!character || !look) return false;
    // Indexed by the value of At, so the entries have to keep the enum's order: Head is 0, Torso
    // is 1.
    Transform* joints[] = {character->transform()->Find(CharacterArt::kHead),
                           character->transform()->Find(CharacterArt::kTorso)};
    // Accessories keep their colours; they share only the figure's alpha (blinking, fading).
    auto material = std::make_shared<Material>("Accessory");
    int index = 0;
    for (const auto& a : look->accessories) {
        Transform* joint = joints[static_cast<int>(a.at)];
        // A missing joint costs just the accessories meant for it; the others are still hung and
        // the result remains true.
        if (!joint) continue;
        auto* go = GameObject::Create("Accessory", joint);
        go->transform()->SetLocalPosition({a.offset.x, a.offset.y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(PaintedOnce(look->path + "/" + std::to_string(index++), a.paint));
        sr->SetSortingLayerName("Player");
        sr->sortingOrder = a.order;
        // One material serves all accessories of this figure, so a single alpha change reaches
        // them together without touching other figures.
        sr->SetSharedMaterial(material);
    }
    // Handing over the material is what lets the controller reach the accessories' alpha. A figure
    // without a controller is still dressed.
    if (auto* animC = character->GetComponent<Game::AnimationController>())
        animC->accessoryMaterials.push_back(material);
    return true;
}

void SkinModels::Register() {
    // The plain figure uses the template's own builder, with no dressing step.
    PrefabRegistry::Register("SkinModels/Default", LevelTemplates::Player().build);
    for (const auto& look : Looks()) {
        const std::string path = look.path;
        // The path is captured by value because the builder runs long after this loop has ended.
        PrefabRegistry::Register("SkinModels/" + path, [path](Transform* parent) {
            GameObject* player = LevelTemplates::Player().build(parent);
            auto* pc = player ? player->GetComponent<Game::PlayerController>() : nullptr;
            GameObject* character = pc ? pc->character.get() : nullptr;
            // A null at any step of the chain, from player to controller to character, ends here
            // as well as a failed Dress. The error is logged and the player is still returned,
            // undressed, or null if the template built nothing.
            if (!character || !Dress(character, path))
                Log::Error("The skin model " + path + " could not be dressed");
            return player;
        });
    }
}

}  // namespace Sparkwell::Content
