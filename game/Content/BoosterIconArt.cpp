/*
 * Draws the booster pictures, button badges and button frames as stacks of signed-distance shapes
 * in a box from -1 to 1, with earlier shapes lying over later ones, and hands the stacks to
 * BoosterDecorationArt::Paint to be rasterised. Icon, StatusBadge and Frame keep their finished
 * sprites in static caches that are not emptied, so a repeated request returns the same shared
 * sprite. Fill requests the whole set and stores it in the registry. The caches have no lock, so
 * calls belong on one thread.
 */
#include "game/Content/BoosterIconArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "game/Content/BoosterDecorationArt.h"
#include "game/Data/SpriteAssets.h"
#include "game/UI/Kit/UiRaster.h"
#include "game/UI/Kit/UiStyle.h"

namespace Sparkwell::Content {
using namespace engine;
using IconLayer = BoosterDecorationArt::PaintLayer;

namespace {
// Being in box units, the rim grows with the picture: about 5.8 texels in a 256 icon and 2.9 in a
// 128 one.
constexpr float kIconInk = 0.045f;  // in the [-1, 1] box the pictures are laid out in
const Rect kUnitBox(-1, -1, 2, 2);

// Adapts a shape written for a Vector2 to the two-float form of PaintLayer and gives it one flat
// colour. Both arguments are captured by copy, since the layer outlives this call.
IconLayer IconSolid(std::function<float(Vector2)> sdf, Color c) {
    return {[sdf](float x, float y) { return sdf({x, y}); }, [c](float, float) { return c; }};
}

// The foot decorations, scaled up about their middle to fill the box.
std::vector<IconLayer> FootPicture(BoosterDecorationArt::Style style) {
    // The box centre samples the drawing at (cx, cy) and the box edges reach 1 / 6.2, about 0.161,
    // to either side. Dividing the coordinates also shrinks the distances, so the result is
    // multiplied by the scale again; otherwise the rim would come out 6.2 times too thick.
    const float scale = 6.2f, cx = -0.045f, cy = 0.02f;
    std::vector<IconLayer> out;
    // The lambdas copy the layer because the vector returned by Layers is gone once the loop ends.
    for (const IconLayer& l : BoosterDecorationArt::Layers(style))
        out.push_back(
            {[l, scale, cx, cy](float x, float y) { return l.sdf(x / scale + cx, y / scale + cy) * scale; },
             [l, scale, cx, cy](float x, float y) { return l.fill(x / scale + cx, y / scale + cy); }});
    return out;
}

// Parts run from front to back: star, band, cone, brim, then the aura ring, so the hat covers the
// ring where they meet.
std::vector<IconLayer> HatPicture() {
    const Color purple(0.46f, 0.3f, 0.86f, 1), deep(0.3f, 0.18f, 0.62f, 1);
    std::vector<IconLayer> l;
    l.push_back(IconSolid(
        [](Vector2 p) {
            return UI::UiSdf::Star(p, {0.02f, 0.05f}, 0.2f, 0.09f);
        },
        UI::UiStyle::Gold));
    l.push_back(IconSolid(
        [](Vector2 p) {
            return UI::UiSdf::Box(p, {0, -0.36f}, {0.5f, 0.075f}, 0.03f);
        },
        UI::UiStyle::Gold));
    l.push_back({[](float x, float y) {
                     return UI::UiSdf::Polygon(
                         {x, y},
                         {{-0.56f, -0.42f}, {0.56f, -0.42f}, {0.22f, 0.52f}, {0.02f, 0.86f}, {-0.12f, 0.6f}});
                 },
                 [purple, deep](float x, float) {
                     // Full purple up to x = -0.5, an even mix at 0 and full deep from x = 0.5 on;
                     // the clamp keeps the wider brim end of the cone inside the blend.
                     return Color::Lerp(deep, purple, std::clamp(0.5f - x, 0.f, 1.f));
                 }});
    l.push_back(IconSolid(
        [](Vector2 p) {
            return UI::UiSdf::Box(p, {0, -0.5f}, {0.86f, 0.1f}, 0.08f);
        },
        deep));
    // The aura the hat puts round the player.
    l.push_back({[](float x, float y) { return std::fabs(std::hypot(x, y + 0.05f) - 0.9f) - 0.035f; },
                 [](float, float) { return Color(0.55f, 0.95f, 1, 0.85f); }});
    return l;
}
}  // namespace

std::shared_ptr<Sprite> BoosterIconArt::Icon(Data::BoosterType type, int texels) {
    // The size is part of the key because a picture is rasterised separately for each width.
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    auto key = std::make_pair(static_cast<int>(type), texels);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::vector<IconLayer> layers;
    switch (type) {
        case Data::BoosterType::MagicHat:
            layers = HatPicture();
            break;
        case Data::BoosterType::SpringShoes:
            layers = FootPicture(BoosterDecorationArt::Style::SpringShoes);
            break;
        case Data::BoosterType::MetalBoots:
            layers = FootPicture(BoosterDecorationArt::Style::MetalBoots);
            break;
    }
    // The box is 2 units wide, so half the texel count per unit gives the requested width: 256
    // texels means 128 per unit.
    auto s = BoosterDecorationArt::Paint(layers, kUnitBox, texels / 2.0f, kIconInk);
    // The name leaves out the size, so all sizes of one booster share it.
    s->name = "BoosterIcon" + ToString(type);
    cache[key] = s;
    return s;
}

std::shared_ptr<Sprite> BoosterIconArt::StatusBadge(Badge badge) {
    static std::map<int, std::shared_ptr<Sprite>> cache;
    if (auto it = cache.find(static_cast<int>(badge)); it != cache.end()) return it->second;
    const Color white = Color::white();
    std::vector<IconLayer> l;
    // Chosen in the switch but painted by the last layer, so that the white sign lies over the
    // disc.
    Color disc;
    switch (badge) {
        case Badge::Check:
            disc = UI::UiStyle::Success;
            l.push_back(IconSolid(
                [](Vector2 p) {
                    // Taking the smaller distance joins both strokes into one shape; as separate
                    // layers they would get a dark line at the elbow.
                    return std::min(UI::UiSdf::Capsule(p, {-0.42f, 0.02f}, {-0.12f, -0.3f}, 0.12f),
                                    UI::UiSdf::Capsule(p, {-0.12f, -0.3f}, {0.44f, 0.32f}, 0.12f));
                },
                white));
            break;
        case Badge::Lock:
            disc = Color(0.22f, 0.26f, 0.42f, 1);
            l.push_back(IconSolid(
                [](Vector2 p) {
                    return UI::UiSdf::Box(p, {0, -0.2f}, {0.4f, 0.3f}, 0.08f);
                },
                white));
            // Listed after the body, so the body covers the foot of the arc, whose centre lies on
            // the body's top edge at y = 0.1.
            l.push_back(IconSolid(
                [](Vector2 p) {
                    return UI::UiSdf::Arc(p, {0, 0.1f}, 0.25f, 0.08f, 0, 3.14159f);
                },
                white));
            break;
        case Badge::AddMore:
            disc = UI::UiStyle::Video;
            l.push_back(IconSolid(
                [](Vector2 p) {
                    return std::min(UI::UiSdf::Capsule(p, {-0.45f, 0}, {0.45f, 0}, 0.13f),
                                    UI::UiSdf::Capsule(p, {0, -0.45f}, {0, 0.45f}, 0.13f));
                },
                white));
            break;
    }
    l.push_back(IconSolid([](Vector2 p) { return UI::UiSdf::Circle(p, {0, 0}, 0.9f); }, disc));
    auto s = BoosterDecorationArt::Paint(l, kUnitBox, 48, 0.06f);
    cache[static_cast<int>(badge)] = s;
    return s;
}

std::shared_ptr<Sprite> BoosterIconArt::Frame(bool selected) {
    static std::shared_ptr<Sprite> cache[2];
    // The flag serves as the index, 0 for unselected and 1 for selected.
    if (cache[selected]) return cache[selected];
    const Color rim = selected ? UI::UiStyle::Gold : UI::UiStyle::PanelRim;
    const Color fill = selected ? Color(0.32f, 0.36f, 0.62f, 1) : UI::UiStyle::PanelInset;
    std::vector<IconLayer> l;
    l.push_back(IconSolid([](Vector2 p) { return UI::UiSdf::Box(p, {0, 0}, {0.86f, 0.86f}, 0.22f); }, fill));
    // The larger box lies underneath and shows as a border 0.11 units wide. It is the outline
    // itself, so Paint gets an ink width of 0.
    l.push_back(IconSolid([](Vector2 p) { return UI::UiSdf::Box(p, {0, 0}, {0.97f, 0.97f}, 0.3f); }, rim));
    cache[selected] = BoosterDecorationArt::Paint(l, kUnitBox, 96, 0);
    return cache[selected];
}

void BoosterIconArt::Fill(Data::SpriteAssets& a) {
    using B = Data::BoosterType;
    a.boosterIconAura = Icon(B::MagicHat, 256);
    a.boosterIconShoes = Icon(B::SpringShoes, 256);
    a.boosterIconBoots = Icon(B::MetalBoots, 256);
    a.boosterIconSmallAura = Icon(B::MagicHat, 128);
    a.boosterIconSmallShoes = Icon(B::SpringShoes, 128);
    a.boosterIconSmallBoots = Icon(B::MetalBoots, 128);
    a.boosterIconBigAura = Icon(B::MagicHat, 512);
    a.boosterIconBigShoes = Icon(B::SpringShoes, 512);
    a.boosterIconBigBoots = Icon(B::MetalBoots, 512);
    // The default button pictures share the 256 sprites, so these lines must follow the ones that
    // set them.
    a.boosterButtonAuraDefault = a.boosterIconAura;
    a.boosterButtonShoesDefault = a.boosterIconShoes;
    a.boosterButtonBootsDefault = a.boosterIconBoots;
    a.boosterSelectedFrame = Frame(true);
    a.boosterUnselectedFrame = Frame(false);
    a.boosterSelectedCheckmark = StatusBadge(Badge::Check);
    a.boosterLock = StatusBadge(Badge::Lock);
    a.boosterAddMore = StatusBadge(Badge::AddMore);
}

}  // namespace Sparkwell::Content
