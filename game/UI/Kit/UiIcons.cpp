/*
 * Draws each icon from signed distances and hands it out as a cached sprite. Get looks in the
 * cache first. On a miss it has UiRaster evaluate Shape over a square texture, then names the
 * texture and wraps it in a sprite. Shape combines primitives with Union and Cut in a space
 * centred on the origin with y pointing up, where negative values lie inside the shape. A new icon
 * needs a case in both Shape and Name.
 */
#include "game/UI/Kit/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/UI/Kit/UiRaster.h"

namespace Sparkwell::UI {
using engine::Vector2;
using namespace UiSdf;

namespace {
// Stroke half-width shared by every line icon: the family's one weight.
constexpr float kW = 0.085f;
constexpr float kPi = 3.14159265f;

// Two diagonal strokes through the origin. s is the reach of their end points on each axis, and
// the round caps add kW beyond that.
float Cross(Vector2 p, float s) {
    return Union(Capsule(p, {-s, -s}, {s, s}, kW), Capsule(p, {-s, s}, {s, -s}, kW));
}

float Speaker(Vector2 p) {
    float body = Box(p, {-0.5f, 0}, {0.14f, 0.2f}, 0.05f);
    float cone = Polygon(p, {{-0.46f, 0.2f}, {-0.1f, 0.52f}, {-0.1f, -0.52f}, {-0.46f, -0.2f}});
    // Subtracting from a distance moves the outline outwards, here by 0.03, which also rounds the
    // polygon's corners. The other polygons with a trailing subtraction use the same trick.
    return Union(body, cone - 0.03f);
}

float Note(Vector2 p) {
    float h1 = Box(p, {-0.34f, -0.44f}, {0.2f, 0.15f}, 0.14f);
    float h2 = Box(p, {0.42f, -0.3f}, {0.2f, 0.15f}, 0.14f);
    float s1 = Capsule(p, {-0.16f, -0.42f}, {-0.16f, 0.46f}, kW * 0.8f);
    float s2 = Capsule(p, {0.6f, -0.28f}, {0.6f, 0.6f}, kW * 0.8f);
    float beam = Polygon(p, {{-0.22f, 0.56f}, {0.66f, 0.72f}, {0.66f, 0.5f}, {-0.22f, 0.34f}});
    return Union(Union(h1, h2), Union(Union(s1, s2), beam));
}

float Phone(Vector2 p) {
    float outer = Box(p, {0, 0}, {0.3f, 0.55f}, 0.12f);
    // Turns the solid box into a hollow frame: the result is negative only where outer lies
    // between -kW and 0. The stroke therefore grows inwards and the phone keeps its outer size.
    float frame = std::fabs(outer + kW * 0.5f) - kW * 0.5f;
    float button = Capsule(p, {-0.07f, -0.4f}, {0.07f, -0.4f}, 0.035f);
    return Union(frame, button);
}

// A vertical zigzag of four strokes beside the phone. side must be 1 or -1 and mirrors it: x runs
// between 0.52 and 0.64 on the right, or between -0.52 and -0.64 on the left.
float Buzz(Vector2 p, float side) {
    float x = side * 0.52f;
    float a = Capsule(p, {x, 0.34f}, {x + side * 0.12f, 0.17f}, kW * 0.7f);
    float b = Capsule(p, {x + side * 0.12f, 0.17f}, {x, 0}, kW * 0.7f);
    float c = Capsule(p, {x, 0}, {x + side * 0.12f, -0.17f}, kW * 0.7f);
    float d = Capsule(p, {x + side * 0.12f, -0.17f}, {x, -0.34f}, kW * 0.7f);
    return Union(Union(a, b), Union(c, d));
}

// A ring along an ellipse with half-axes a, b (distance approximated by the smaller axis).
float EllipseRing(Vector2 p, float a, float b) {
    // len is 1 on the ellipse, below 1 inside and above 1 outside. Both half-axes must be
    // non-zero. Scaling by the smaller one makes the stroke thicker across the longer axis: for
    // 0.26 by 0.58 the half-width is 0.068 at the sides but about 0.15 at the top and bottom.
    float len = std::sqrt((p.x / a) * (p.x / a) + (p.y / b) * (p.y / b));
    return std::fabs(len - 1) * std::min(a, b) - kW * 0.8f;
}

float Slash(Vector2 p) { return Capsule(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, kW); }

// Returns the signed distance from p to the icon's outline. There is no default case, so compilers
// that check enum switches can report an icon that was forgotten here.
float Shape(UiIcon icon, Vector2 p) {
    switch (icon) {
        case UiIcon::Pause:
            return Union(Box(p, {-0.26f, 0}, {0.13f, 0.52f}, 0.07f),
                         Box(p, {0.26f, 0}, {0.13f, 0.52f}, 0.07f));
        case UiIcon::Play:
            return Polygon(p, {{-0.3f, 0.5f}, {-0.3f, -0.5f}, {0.52f, 0}}) - 0.08f;
        case UiIcon::Next:
            return Union(Polygon(p, {{-0.46f, 0.44f}, {-0.46f, -0.44f}, {0.22f, 0}}) - 0.07f,
                         Box(p, {0.44f, 0}, {0.1f, 0.5f}, 0.06f));
        case UiIcon::Retry: {
            float arc = Arc(p, {0, -0.02f}, 0.5f, kW, 0.0f, 1.5f * kPi + 0.2f);
            // Arrowhead at the arc's start (on the right), pointing back up towards the top.
            float head = Polygon(p, {{0.3f, 0.08f}, {0.7f, 0.08f}, {0.5f, -0.22f}}) - 0.04f;
            // The box clears the start of the arc before the head is added. Cutting after the
            // union would bite into the arrowhead as well.
            return Union(Cut(arc, Box(p, {0.5f, 0.0f}, {0.2f, 0.08f})), head);
        }
        case UiIcon::Home: {
            float roof = Polygon(p, {{-0.66f, 0.02f}, {0, 0.62f}, {0.66f, 0.02f}}) - 0.05f;
            float body = Box(p, {0, -0.3f}, {0.44f, 0.36f}, 0.06f);
            // The door reaches down to y -0.68, just past the body's bottom edge at -0.66, so the
            // cut leaves an open doorway and not a closed window.
            float door = Box(p, {0, -0.42f}, {0.13f, 0.26f}, 0.06f);
            return Cut(Union(roof, body), door);
        }
        case UiIcon::Lock: {
            float body = Box(p, {0, -0.24f}, {0.46f, 0.36f}, 0.1f);
            float shackle = Arc(p, {0, 0.12f}, 0.28f, kW, 0, kPi);
            // The legs stand at x -0.28 and 0.28, matching the shackle's radius, and run down past
            // the body's top edge at 0.12, so no gap shows at the joint.
            float legs = Union(Capsule(p, {-0.28f, 0.12f}, {-0.28f, -0.05f}, kW),
                               Capsule(p, {0.28f, 0.12f}, {0.28f, -0.05f}, kW));
            float hole = Union(Circle(p, {0, -0.18f}, 0.09f), Box(p, {0, -0.32f}, {0.04f, 0.12f}));
            // The keyhole is cut last so that it goes through the finished union.
            return Cut(Union(Union(body, shackle), legs), hole);
        }
        case UiIcon::Star:
            return Star(p, {0, -0.03f}, 0.7f, 0.32f) - 0.05f;
        case UiIcon::Gear: {
            float d = Circle(p, {0, 0}, 0.44f);
            float a = std::atan2(p.y, p.x);
            float r = std::sqrt(p.x * p.x + p.y * p.y);
            // Eight teeth: a box in the angle of the nearest tooth.
            float sector = kPi / 4;
            // Rotates the point into the frame of its nearest tooth, so one box serves for all
            // eight. A point at 50 degrees is nearest the tooth at 45, so it is tested at 5
            // degrees.
            float near = std::round(a / sector) * sector;
            Vector2 q{r * std::cos(a - near), r * std::sin(a - near)};
            // The tooth covers x from 0.38 to 0.66 and so overlaps the disc of radius 0.44, which
            // keeps the two joined.
            float tooth = Box(q, {0.52f, 0}, {0.14f, 0.11f}, 0.04f);
            return Cut(Union(d, tooth), Circle(p, {0, 0}, 0.18f));
        }
        case UiIcon::Sound: {
            float w1 = Arc(p, {-0.1f, 0}, 0.3f, kW * 0.8f, -0.8f, 0.8f);
            float w2 = Arc(p, {-0.1f, 0}, 0.56f, kW * 0.8f, -0.85f, 0.85f);
            return Union(Speaker(p), Union(w1, w2));
        }
        case UiIcon::SoundOff:
            // Subtracting 0.36 from p.x moves the cross right by 0.36, clear of the speaker's
            // cone.
            return Union(Speaker(p), Cross({p.x - 0.36f, p.y}, 0.2f));
        case UiIcon::Music:
            return Note(p);
        case UiIcon::MusicOff:
            // A channel 2.2 times the slash's width is cut along the same line before the slash is
            // drawn. That leaves a clear band of 1.2 * kW, about 0.1, on each side, so the slash
            // stays readable against a shape of the same colour. VibrationOff does the same.
            return Union(Cut(Note(p), Capsule(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, kW * 2.2f)), Slash(p));
        case UiIcon::Vibration:
            return Union(Phone(p), Union(Buzz(p, 1), Buzz(p, -1)));
        case UiIcon::VibrationOff:
            return Union(Cut(Phone(p), Capsule(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, kW * 2.2f)), Slash(p));
        case UiIcon::Back:
            return Union(
                Capsule(p, {-0.5f, 0}, {0.52f, 0}, kW),
                Union(Capsule(p, {-0.5f, 0}, {-0.1f, 0.4f}, kW), Capsule(p, {-0.5f, 0}, {-0.1f, -0.4f}, kW)));
        case UiIcon::Close:
            return Cross(p, 0.4f);
        case UiIcon::Levels: {
            // Starts as far outside as possible, so the first Union simply yields the first box.
            // The four boxes are 0.42 wide with centres 0.54 apart, which leaves gaps of 0.12.
            float d = 1e9f;
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    d = Union(d, Box(p, {-0.27f + 0.54f * i, -0.27f + 0.54f * j}, {0.21f, 0.21f}, 0.08f));
            return d;
        }
        case UiIcon::Skins: {
            float shirt = Polygon(p, {{-0.22f, 0.56f},
                                      {-0.66f, 0.34f},
                                      {-0.5f, 0.02f},
                                      {-0.34f, 0.1f},
                                      {-0.34f, -0.56f},
                                      {0.34f, -0.56f},
                                      {0.34f, 0.1f},
                                      {0.5f, 0.02f},
                                      {0.66f, 0.34f},
                                      {0.22f, 0.56f}}) -
                          0.04f;
            // The circle dips to y 0.42 while the shirt's top edge is at 0.56 plus rounding, so
            // the cut leaves a curved neckline.
            float collar = Circle(p, {0, 0.62f}, 0.2f);
            return Cut(shirt, collar);
        }
        case UiIcon::Video: {
            float screen = Box(p, {-0.1f, 0}, {0.46f, 0.36f}, 0.1f);
            float lens =
                Polygon(p, {{0.38f, 0.06f}, {0.68f, 0.28f}, {0.68f, -0.28f}, {0.38f, -0.06f}}) - 0.03f;
            float play = Polygon(p, {{-0.24f, 0.17f}, {-0.24f, -0.17f}, {0.06f, 0}}) - 0.02f;
            // The triangle is cut out of the screen, so whatever is behind the icon shows through
            // it.
            return Cut(Union(screen, lens), play);
        }
        case UiIcon::Check:
            return Union(Capsule(p, {-0.46f, 0.02f}, {-0.14f, -0.32f}, kW * 1.2f),
                         Capsule(p, {-0.14f, -0.32f}, {0.5f, 0.36f}, kW * 1.2f));
        case UiIcon::Hand: {
            // A hand pointing up, the fingertip at the top centre: it shows where to tap.
            float finger = Capsule(p, {0.0f, 0.1f}, {0.0f, 0.72f}, 0.14f);
            float palm = Box(p, {0.12f, -0.3f}, {0.34f, 0.34f}, 0.2f);
            float knuckles = Union(Capsule(p, {0.24f, 0.0f}, {0.24f, 0.18f}, 0.12f),
                                   Capsule(p, {0.44f, -0.06f}, {0.44f, 0.08f}, 0.11f));
            float thumb = Capsule(p, {-0.2f, -0.2f}, {-0.44f, 0.06f}, 0.12f);
            float cuff = Box(p, {0.12f, -0.78f}, {0.26f, 0.1f}, 0.04f);
            return Union(Union(Union(finger, palm), Union(knuckles, thumb)), cuff);
        }
        case UiIcon::Motion: {
            // A ball and the streaks it leaves: movement on screen.
            float ball = Circle(p, {0.3f, 0}, 0.3f);
            // The streaks' round ends stop at about x -0.03, just short of the ball's left edge at
            // 0.
            float s1 = Capsule(p, {-0.62f, 0.22f}, {-0.1f, 0.22f}, kW * 0.8f);
            float s2 = Capsule(p, {-0.5f, 0}, {-0.1f, 0}, kW * 0.8f);
            float s3 = Capsule(p, {-0.62f, -0.22f}, {-0.1f, -0.22f}, kW * 0.8f);
            return Union(ball, Union(s1, Union(s2, s3)));
        }
        case UiIcon::Language: {
            // A globe: the outline, a meridian and three parallels.
            float outline = std::fabs(Circle(p, {0, 0}, 0.58f)) - kW * 0.9f;
            float meridian = EllipseRing(p, 0.26f, 0.58f);
            float equator = Capsule(p, {-0.58f, 0}, {0.58f, 0}, kW * 0.8f);
            // At this height the globe's outline is about 0.5 from the centre line. The stroke
            // ends at 0.44 plus its round cap, so it meets the outline without poking through.
            float north = Capsule(p, {-0.44f, 0.3f}, {0.44f, 0.3f}, kW * 0.7f);
            float south = Capsule(p, {-0.44f, -0.3f}, {0.44f, -0.3f}, kW * 0.7f);
            return Union(Union(outline, meridian), Union(equator, Union(north, south)));
        }
    }
    // Reached only by a value outside the enumeration. Every point then counts as far outside, so
    // nothing is drawn.
    return 1e9f;
}
}  // namespace

std::shared_ptr<engine::Sprite> UiIcons::Get(UiIcon icon) {
    // Each icon is drawn once and the same sprite is shared by all callers, so changing a returned
    // sprite changes it everywhere. The cache holds its sprites until the program ends, and it has
    // no lock of its own.
    static std::map<UiIcon, std::shared_ptr<engine::Sprite>> cache;
    // The lookup inserts an empty pointer for a new icon. The reference stays valid because map
    // entries do not move, so the return below fills that entry.
    auto& s = cache[icon];
    if (s) return s;
    auto tex = UiRaster::Draw(kTexels, kTexels, [icon](Vector2 p) { return Shape(icon, p); });
    tex->name = "UiIcon" + std::string(Name(icon));
    return s = engine::Sprite::Create(tex, 100);
}

// The names match the enumerators and also become part of the texture names in Get.
std::string_view UiIcons::Name(UiIcon icon) {
    switch (icon) {
        case UiIcon::Pause:
            return "Pause";
        case UiIcon::Play:
            return "Play";
        case UiIcon::Retry:
            return "Retry";
        case UiIcon::Home:
            return "Home";
        case UiIcon::Next:
            return "Next";
        case UiIcon::Lock:
            return "Lock";
        case UiIcon::Star:
            return "Star";
        case UiIcon::Gear:
            return "Gear";
        case UiIcon::Sound:
            return "Sound";
        case UiIcon::SoundOff:
            return "SoundOff";
        case UiIcon::Music:
            return "Music";
        case UiIcon::MusicOff:
            return "MusicOff";
        case UiIcon::Vibration:
            return "Vibration";
        case UiIcon::VibrationOff:
            return "VibrationOff";
        case UiIcon::Back:
            return "Back";
        case UiIcon::Close:
            return "Close";
        case UiIcon::Levels:
            return "Levels";
        case UiIcon::Skins:
            return "Skins";
        case UiIcon::Video:
            return "Video";
        case UiIcon::Check:
            return "Check";
        case UiIcon::Hand:
            return "Hand";
        case UiIcon::Motion:
            return "Motion";
        case UiIcon::Language:
            return "Language";
    }
    return "Unknown";
}

}  // namespace Sparkwell::UI
