/*
 * Draws booster footwear as stacks of distance shapes and hangs it, hidden, on a character's
 * shins. Each style is a list of layers with the front one first; Paint turns such a list into a
 * sprite, and Sprite keeps one result for each style and shade. Attach creates one inactive object
 * per style under each shin, and Find later returns those objects so that a caller can switch
 * them. Find depends on the parent paths and the names from Name that Attach used, so Attach has
 * to come first.
 */
#include "game/Content/BoosterDecorationArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/Content/CharacterArt.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// With the 0.31 by 0.33 drawing area used below, this gives a texture of 60 by 64 texels after
// rounding up.
constexpr float kDecoPixelsPerUnit = 192;
const Color kDecoInk(18 / 255.0f, 18 / 255.0f, 30 / 255.0f, 1);
constexpr float kDecoInkWidth = 0.024f;
constexpr float kDecoBackShade = 0.72f;

float Clamp01f(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance to a box with rounded corners (centre, half size, corner radius).
float RoundBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // Shrinks the box by r and then grows the result by r, so the rounded box still reaches
    // exactly hx and hy from its centre.
    float qx = std::fabs(px - cx) - hx + r, qy = std::fabs(py - cy) - hy + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A segment of zero length falls back to the distance to its start, which avoids dividing by zero.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? Clamp01f(((px - ax) * dx + (py - ay) * dy) / len2) : 0;
    return std::hypot(ax + dx * t - px, ay + dy * t - py);
}

using DecoLayer = BoosterDecorationArt::PaintLayer;

// Steel: light at the top, darker towards the sole, with a cold sheen.
Color Steel(float y, float top, float bottom) {
    // t is 0 at the bottom and 1 at the top. The lower limit on the divisor guards against equal
    // heights.
    float t = Clamp01f((y - bottom) / std::max(0.001f, top - bottom));
    return Color::Lerp(Color(0.42f, 0.46f, 0.55f, 1), Color(0.86f, 0.9f, 0.96f, 1), t);
}

// `lift` raises the whole boot, which makes room for a spring below. The layers are pushed from
// front to back: rivets, cuff, sole, then the body they lie on.
std::vector<DecoLayer> Boot(float lift) {
    // Shaft round the lower shin, a foot reaching forward (−x), a dark sole, two rivets, a cuff.
    std::vector<DecoLayer> l;
    auto shaft = [lift](float x, float y) {
        return RoundBox(x, y, 0, 0.055f + lift, 0.062f, 0.075f, 0.025f);
    };
    auto foot = [lift](float x, float y) {
        return RoundBox(x, y, -0.045f, -0.032f + lift, 0.105f, 0.042f, 0.03f);
    };
    // Two circles of radius 0.012 share one layer, joined by taking the smaller distance.
    l.push_back({[=](float x, float y) {
                     float d = 1e9f;
                     for (float rx : {-0.03f, 0.022f})
                         d = std::min(d, std::hypot(x - rx, y - (0.06f + lift)) - 0.012f);
                     return d;
                 },
                 [](float, float) { return Color(0.3f, 0.33f, 0.4f, 1); }});
    l.push_back({[=](float x, float y) { return RoundBox(x, y, 0, 0.118f + lift, 0.068f, 0.016f, 0.012f); },
                 [](float, float) { return Color(0.95f, 0.97f, 1, 1); }});
    l.push_back(
        {[=](float x, float y) { return RoundBox(x, y, -0.045f, -0.064f + lift, 0.108f, 0.012f, 0.01f); },
         [](float, float) { return Color(0.25f, 0.27f, 0.33f, 1); }});
    // Shaft and foot form a single layer on purpose: Paint draws a dark line where one layer
    // overlaps another, and as two layers they would show a seam at the ankle.
    l.push_back({[=](float x, float y) { return std::min(shaft(x, y), foot(x, y)); },
                 [lift](float, float y) { return Steel(y, 0.13f + lift, -0.075f + lift); }});
    return l;
}

std::vector<DecoLayer> Sneaker(float lift) {
    // A red sneaker with a white toe cap and a white sole stripe.
    std::vector<DecoLayer> l;
    l.push_back(
        {[=](float x, float y) { return RoundBox(x, y, -0.045f, -0.05f + lift, 0.1f, 0.012f, 0.01f); },
         [](float, float) { return Color(0.97f, 0.97f, 0.95f, 1); }});
    // The toe cap comes before the red upper in the list, so it is painted over it.
    l.push_back({[=](float x, float y) { return std::hypot(x + 0.115f, y - (-0.022f + lift)) - 0.03f; },
                 [](float, float) { return Color(0.97f, 0.97f, 0.95f, 1); }});
    l.push_back({[=](float x, float y) {
                     return std::min(RoundBox(x, y, -0.045f, -0.025f + lift, 0.1f, 0.038f, 0.03f),
                                     RoundBox(x, y, 0.005f, 0.03f + lift, 0.055f, 0.045f, 0.022f));
                 },
                 [lift](float, float y) {
                     // Runs from dark red at -0.06 to bright red at 0.08, moved along with the
                     // lift.
                     float t = Clamp01f((y - (-0.06f + lift)) / 0.14f);
                     return Color::Lerp(Color(0.72f, 0.12f, 0.12f, 1), Color(1, 0.36f, 0.28f, 1), t);
                 }});
    return l;
}

// A coil between the shoe and a base plate, from `top` down to `bottom`.
std::vector<DecoLayer> Spring(float top, float bottom) {
    std::vector<DecoLayer> l;
    // The plate reaches from just under `bottom` to 0.017 above it, and covers the end of the coil
    // because it comes first.
    l.push_back(
        {[=](float x, float y) { return RoundBox(x, y, -0.04f, bottom + 0.008f, 0.07f, 0.009f, 0.008f); },
         [](float, float) { return Color(0.3f, 0.32f, 0.38f, 1); }});
    l.push_back({[=](float x, float y) {
                     const int turns = 3;
                     // Six strokes share the height left above the plate. From 0 down to -0.085
                     // each one drops 0.0115, so the coil ends at -0.069, just inside the plate.
                     float d = 1e9f, h = (top - bottom - 0.016f) / (2 * turns);
                     float y0 = top;
                     for (int i = 0; i < 2 * turns; ++i) {
                         // Even strokes run left to right and odd ones back again, so each begins
                         // where the last one ended.
                         float xa = (i % 2 == 0) ? -0.1f : 0.02f, xb = (i % 2 == 0) ? 0.02f : -0.1f;
                         d = std::min(d, Segment(x, y, xa, y0, xb, y0 - h));
                         y0 -= h;
                     }
                     return d - 0.011f;
                 },
                 [](float, float y) { return Color(0.78f + 0.2f * std::sin(y * 120), 0.82f, 0.86f, 1); }});
    return l;
}

// Styles with a spring lift the shoe by 0.05 and list it before the coil, so the shoe hides the
// coil's upper end. A value outside the enum yields an empty list, which Paint renders as a fully
// transparent picture.
std::vector<DecoLayer> StyleLayers(BoosterDecorationArt::Style style) {
    using S = BoosterDecorationArt::Style;
    std::vector<DecoLayer> out;
    auto add = [&out](std::vector<DecoLayer> more) { out.insert(out.end(), more.begin(), more.end()); };
    switch (style) {
        case S::MetalBoots:
            add(Boot(0));
            break;
        case S::SpringShoes:
            add(Sneaker(0.05f));
            add(Spring(0.0f, -0.085f));
            break;
        case S::Both:
            add(Boot(0.05f));
            add(Spring(0.0f, -0.085f));
            break;
    }
    return out;
}
}  // namespace

// These strings are also the object names that Attach gives and Find searches for, so both must go
// on using this function.
const char* BoosterDecorationArt::Name(Style style) {
    switch (style) {
        case Style::MetalBoots:
            return "MetalBoots";
        case Style::SpringShoes:
            return "SpringShoes";
        case Style::Both:
            return "SpringBoots";
    }
    return "";
}

// Returns a new list on each call, so a caller may change it without affecting the cached sprites.
std::vector<BoosterDecorationArt::PaintLayer> BoosterDecorationArt::Layers(Style style) {
    return StyleLayers(style);
}

// Paints the layers over `area`, given in world units, at `ppu` texels per unit. An `ink` of 0
// leaves out the outline and the lines between parts; `shade` darkens the colour but not the
// alpha. The paint callback keeps its own copy of the layers, since it may run after the caller's
// list is gone.
std::shared_ptr<Sprite> BoosterDecorationArt::Paint(const std::vector<PaintLayer>& layers, Rect area,
                                                    float ppu, float ink, float shade) {
    const float x0 = area.x, y0 = area.y, x1 = area.x + area.width, y1 = area.y + area.height;
    const int w = static_cast<int>(std::ceil((x1 - x0) * ppu)),
              h = static_cast<int>(std::ceil((y1 - y0) * ppu));
    // Painted when first shown: headless runs never pay for the art.
    auto t = Texture::Painted(w, h, {255, 255, 255, 0}, [layers, x0, y0, ppu, ink, shade, w, h](Texture& t) {
        const float px1 = 1 / ppu;  // one texel in world units
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at the centre of the texel, converted to world units.
                const float wx = x0 + (x + 0.5f) / ppu, wy = y0 + (y + 0.5f) / ppu;
                float all = 1e9f;
                int top = -1;
                float topD = 0;
                for (size_t i = 0; i < layers.size(); ++i) {
                    float d = layers[i].sdf(wx, wy);
                    all = std::min(all, d);
                    // The first layer that touches the texel wins, which is why lists run from
                    // front to back. `all` still takes in every layer, as the outer outline
                    // follows the joined shape.
                    if (top < 0 && d < 0.5f * px1) {
                        top = static_cast<int>(i);
                        topD = d;
                    }
                }
                // `cover` is how much of the texel the shapes fill, and `rim` is the same for the
                // shapes grown by the ink width. Each edge fades over one texel.
                float cover = Clamp01f(0.5f - all / px1),
                      rim = ink > 0 ? Clamp01f(0.5f - (all - ink) / px1) : 0;
                float a = std::max(cover, rim);
                // Skipping empty texels also keeps `cover / a` below from dividing by zero.
                if (a <= 0) continue;
                Color fill = top >= 0 ? layers[top].fill(wx, wy) : kDecoInk;
                // A thin dark line where a part lies over another, so the parts read apart.
                bool overOther = false;
                // Only layers behind the visible one count, so the line is drawn on the upper
                // part's side of the overlap.
                if (top >= 0 && ink > 0)
                    for (size_t i = top + 1; i < layers.size() && !overOther; ++i)
                        overOther = layers[i].sdf(wx, wy) < 0;
                // Pure ink at the upper part's edge, fading to its own colour at a depth of 0.6
                // times the ink width, which is 0.0144 units for an ink of 0.024.
                if (overOther) fill = Color::Lerp(kDecoInk, fill, Clamp01f(-topD / (0.6f * ink)));
                // Outside the shapes cover is 0 and the texel is ink; well inside it is 1 and the
                // fill shows alone.
                Color c = Color::Lerp(kDecoInk, fill, cover / a);
                t.SetPixel(x, y, Color32::From(Color(c.r * shade, c.g * shade, c.b * shade, a * fill.a)));
            }
    });
    // Puts the pivot at the world origin of the drawing. For the area used by Sprite it is about
    // (0.645, 0.394), so the picture hangs from the point its shapes are measured from.
    Vector2 pivot{-x0 / (x1 - x0), -y0 / (y1 - y0)};
    return engine::Sprite::Create(t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
}

std::shared_ptr<Sprite> BoosterDecorationArt::Sprite(Style style, bool back) {
    // The shade is painted into the pixels, so front and back need separate entries. Later calls
    // return the same sprite, shared by all characters.
    static std::map<std::pair<int, bool>, std::shared_ptr<engine::Sprite>> cache;
    auto key = std::make_pair(static_cast<int>(style), back);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // The drawing area about the foot end of the shin, in world units.
    auto s = Paint(StyleLayers(style), Rect(-0.2f, -0.13f, 0.31f, 0.33f), kDecoPixelsPerUnit, kDecoInkWidth,
                   back ? kDecoBackShade : 1);
    s->name = Name(style);
    s->texture()->name = Name(style);
    cache[key] = s;
    return s;
}

// Call it once per character, as each call adds a further set of objects. A null character is
// ignored.
void BoosterDecorationArt::Attach(GameObject* character) {
    if (!character) return;
    struct ShinSpot {
        const char* path;
        bool back;
        int order;
    };
    // Just above each shin: the back foot's stays behind the front leg.
    const ShinSpot shins[] = {{CharacterArt::kShinF, false, 5}, {CharacterArt::kShinB, true, 3}};
    for (const ShinSpot& shin : shins) {
        Transform* parent = character->transform()->Find(shin.path);
        // A character lacking one shin still gets the decorations on the other.
        if (!parent) continue;
        for (Style style : {Style::MetalBoots, Style::SpringShoes, Style::Both}) {
            auto* go = GameObject::Create(Name(style), parent);
            // The shapes are drawn about the foot end of the shin, so the object moves down by the
            // shin's length from the joint.
            go->transform()->SetLocalPosition({0, -CharacterArt::kShin, 0});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite(Sprite(style, shin.back));
            sr->SetSortingLayerName("Player");
            sr->sortingOrder = shin.order;
            // Every style starts hidden; the objects exist in advance, so showing one takes only a
            // switch.
            go->SetActive(false);
        }
    }
}

// Returns up to two objects, the front shin's first. The list is empty for a null character or
// when nothing was attached, so callers must not count on two entries.
std::vector<GameObject*> BoosterDecorationArt::Find(GameObject* character, Style style) {
    std::vector<GameObject*> out;
    if (!character) return out;
    for (const char* shin : {CharacterArt::kShinF, CharacterArt::kShinB})
        if (Transform* t = character->transform()->Find(std::string(shin) + "/" + Name(style)))
            out.push_back(t->gameObject());
    return out;
}

}  // namespace Sparkwell::Content
