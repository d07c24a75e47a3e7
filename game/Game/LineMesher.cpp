/*
 * Builds the outline meshes of blocks. The Outline functions work out vertex, texture and triangle
 * lists, and the Make functions pass them to SetMesh, which sets the colour and puts a new mesh on
 * the filter. Straight outlines all come down to AddLine, which appends one quad to the shared
 * lists, while the circle builds its own ring. Thickness, texture scale and margins are read from
 * the block settings during each build, so a change there shows only after the next one.
 */
#include "game/Game/LineMesher.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/Data/GameSettings.h"
#include "game/Data/SpriteAssets.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
// Shorter segments are dropped, since AddLine divides by the length to get a direction. The tests
// are written as !(len > kMinSegment) so that a NaN length is dropped too.
constexpr float kMinSegment = 1e-5f;

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
}  // namespace

MeshRenderer* LineMesher::renderer() {
    if (!mr) mr = GetComponent<MeshRenderer>();
    return mr.get();
}

// Without a renderer the caller still gets a valid reference, but to one material shared by all
// such meshers, and nothing here draws it.
Material& LineMesher::mat() {
    if (MeshRenderer* r = renderer()) return r->material();
    static Material fallback("Outline");
    return fallback;
}

void LineMesher::SetColor(Color c) { mat().color = c; }

void LineMesher::SetColor(int color) {
    if (auto* sa = Data::SpriteAssets::Instance()) SetColor(sa->GetColorFromScheme(0, color));
}

// Without a MeshFilter the colour is still set and the new mesh is simply dropped.
void LineMesher::SetMesh(Lists lists, int color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Outline";
    SetColor(color);
    mesh->SetVertices(std::move(lists.vertices));
    mesh->SetUVs(std::move(lists.uvs));
    mesh->SetTriangles(std::move(lists.triangles));
    if (!mf) mf = GetComponent<MeshFilter>();
    if (mf) mf->SetMesh(std::move(mesh));
}

float LineMesher::Repeats(float length, bool spiked) {
    const float r = length * Data::GameSettings::Block().uvScale;
    const auto* sa = Data::SpriteAssets::Instance();
    const int teeth = sa ? sa->outlineTeeth : 0;
    // With uvScale 0.5 and 4 teeth, a spiked length of 1.2 gives r = 0.6, or 2.4 teeth, rounded to
    // 2, so u runs to 0.5. A plain line of that length gets 1, and a length of 5 gets 2. Without a
    // tooth count the plain rule applies, which also avoids dividing by zero.
    if (spiked && teeth > 0 && r < 1) return std::max(1.0f, std::round(r * teeth)) / teeth;
    return std::max(1.0f, std::floor(r));
}

bool LineMesher::AddLine(Vector2 p1, Vector2 p2, Lists& lists, bool isSpikes) {
    const auto& bs = Data::GameSettings::Block();
    Vector2 d = p2 - p1;
    float len = d.magnitude();
    if (!(len > kMinSegment)) return false;
    float repeats = Repeats(len, isSpikes);
    // The normal points to the left of the direction of travel. Sides walked clockwise therefore
    // have their first offset, with the higher v, on the outside.
    Vector2 n(-d.y / len, d.x / len);
    Vector2 offset = n * (bs.lineThickness / 2);
    // Index of the first of the four new vertices, so it must be read before they are inserted.
    int q = static_cast<int>(lists.vertices.size());
    lists.vertices.insert(lists.vertices.end(), {p1 + offset, p1 - offset, p2 + offset, p2 - offset});
    float h = isSpikes ? 0.5f : 0.0f;
    lists.uvs.insert(lists.uvs.end(), {{0, h + 0.5f}, {0, h}, {repeats, h + 0.5f}, {repeats, h}});
    lists.triangles.insert(lists.triangles.end(), {q, q + 2, q + 1, q + 1, q + 2, q + 3});
    return true;
}

void LineMesher::AddLineSpiked(Vector2 p1, Vector2 p2, Lists& lists, float spikeMin, float spikeMax) {
    Vector2 s = Lerp(p1, p2, spikeMin), e = Lerp(p1, p2, spikeMax);
    if (spikeMin > 0) AddLine(p1, s, lists, false);
    // An empty range (min == max) leaves no spiked part to draw.
    AddLine(s, e, lists, true);
    if (spikeMax < 1) AddLine(e, p2, lists, false);
}

void LineMesher::AddLineSpiked(Vector2 p1, Vector2 p2, Lists& lists, const SpikeSetup* setup) {
    if (setup && setup->useSpikes) {
        // The block clamps its ranges after drawing on its first rebuild; draw clamped from the start.
        SpikeSetup s = setup->Clamped();
        AddLineSpiked(p1, p2, lists, s.minRange, s.maxRange);
    } else {
        AddLine(p1, p2, lists, false);
    }
}

void LineMesher::MakeQuadLine(Vector2 a, Vector2 b, Lists& lists, const SpikeSetup& setup) {
    const float g = Data::GameSettings::Block().polySpikesGraceArea;
    float len = (b - a).magnitude();
    if (!(len > kMinSegment)) {
        Log::Warning("LineMesher: zero-length side left out of the outline");
        return;
    }
    if (len <= 2 * g) {
        // Too short for the grace margins: the whole side is one plain segment.
        if (setup.useSpikes) Log::Warning("LineMesher: side too short for spikes, drawn plain");
        AddLine(a, b, lists, false);
        return;
    }
    // The spike range applies to what lies between the margins: with a length of 10 and a margin
    // of 1, a full range covers the middle 8 units. The length test above keeps the two margins
    // from meeting or crossing.
    Vector2 ga = Lerp(a, b, g / len), gb = Lerp(a, b, 1 - g / len);
    AddLine(a, ga, lists, false);
    AddLineSpiked(ga, gb, lists, &setup);
    AddLine(gb, b, lists, false);
}

// Mirrors the range for a side walked the other way: 0.2 to 0.5 becomes 0.5 to 0.8.
SpikeSetup LineMesher::FlipSpikes(const SpikeSetup& ss) {
    SpikeSetup f;
    f.useSpikes = ss.useSpikes;
    f.minRange = 1 - ss.maxRange;
    f.maxRange = 1 - ss.minRange;
    return f;
}

LineMesher::Lists LineMesher::QuadOutline(Vector2 size, const std::array<SpikeSetup, 4>& spikes) {
    Lists l;
    float hx = size.x / 2, hy = size.y / 2;
    Vector2 tl(-hx, hy), tr(hx, hy), br(hx, -hy), bl(-hx, -hy);
    // The sides are walked clockwise to keep the texture's outer edge outside. Bottom and right
    // then run backwards, so their ranges are flipped; all ranges thus count from left to right or
    // from bottom to top.
    MakeQuadLine(tl, tr, l, spikes[0]);
    MakeQuadLine(br, bl, l, FlipSpikes(spikes[1]));
    MakeQuadLine(bl, tl, l, spikes[2]);
    MakeQuadLine(tr, br, l, FlipSpikes(spikes[3]));
    return l;
}

// Entries without a point are skipped and their neighbours joined directly. An edge gets spikes
// only when both its ends ask for them and it is longer than the two margins.
LineMesher::Lists LineMesher::PolygonOutline(const std::vector<PolyPoint>& points) {
    const float g = Data::GameSettings::Block().polySpikesGraceArea;
    std::vector<const PolyPoint*> corners;
    for (const PolyPoint& p : points)
        if (p.point) corners.push_back(&p);
    Lists l;
    auto edge = [&](const PolyPoint& a, const PolyPoint& b) {
        Vector2 pa = a.point->localPosition(), pb = b.point->localPosition();
        float len = (pb - pa).magnitude();
        if (!(len > kMinSegment)) {
            Log::Warning("LineMesher: zero-length polygon edge left out of the outline");
            return;
        }
        if (a.addSpikes && b.addSpikes && len > 2 * g) {
            AddLineSpiked(pa, pb, l, g / len, 1 - g / len);
        } else {
            AddLine(pa, pb, l, false);
        }
    };
    const size_t n = corners.size();
    for (size_t i = 0; i + 1 < n; ++i) edge(*corners[i], *corners[i + 1]);
    // With two corners the closing edge would only draw the same line again.
    if (n > 2) edge(*corners[n - 1], *corners[0]);
    return l;
}

// min and max are fractions of a full turn, starting at the top and going clockwise. With 8
// partitions, min 0.25 and max 0.75 give c = 2, b = 6 and span = 4: steps 2 to 5 are spiked, and u
// runs from 0 at step 2 to -repeats at step 6, a whole run of teeth.
LineMesher::Lists LineMesher::CircleOutline(float radius, float min, float max) {
    const auto& bs = Data::GameSettings::Block();
    const int parts = std::max(1, bs.circlePartitions);
    const float a = 1.0f / parts;
    int c = 0;
    if (min > 0)
        for (int i = 0; i < parts; ++i)
            if (min <= a * i) {
                c = i;
                break;
            }
    int b = 0;
    for (int i = 0; i < parts; ++i)
        if (max <= a * i) {
            b = i;
            break;
        }
    int span = (b != 0 ? b : parts - 1) - c;
    // An empty or inverted arc would divide by zero or run the texture backwards.
    if (span <= 0) span = parts;
    const bool anySpiked = min < max && min < 1;
    float repeats = Repeats(radius * 6.2831855f * a * span, anySpiked);
    auto dir = [a](int h) {
        float rad = a * h * 360.0f * 0.017453292f;
        return Vector2(std::sin(rad), std::cos(rad));
    };
    auto spiked = [&](int h) { return a * h < max && min <= a * h; };
    float inner = radius - bs.lineThickness / 2, outer = radius + bs.lineThickness / 2;

    Lists l;
    auto pair = [&](int h, float u, float v) {
        Vector2 d = dir(h);
        l.vertices.push_back(d * inner);
        l.vertices.push_back(d * outer);
        l.uvs.push_back({u, v});
        l.uvs.push_back({u, v + 0.5f});
    };
    float vs = 0;
    for (int h = 0; h < parts; ++h) {
        float prev = vs;
        vs = spiked(h) ? 0.5f : 0.0f;
        float t = static_cast<float>(c - h) * repeats / span;
        // Where plain and spiked meet, the same spot gets two vertex pairs: the first ends the
        // previous segment in its half of the texture, the second starts the next one in the other
        // half. A single pair would smear the texture across both halves.
        if (h > 0 && vs != prev) pair(h, t, prev);  // texture seam
        pair(h, t, vs);
        // Indices s and s + 1 belong to the pair added next, by the following step or by the
        // closing call after the loop. Without that call the last two triangles would point past
        // the end of the list.
        int s = static_cast<int>(l.vertices.size());
        l.triangles.insert(l.triangles.end(), {s - 2, s - 1, s, s, s - 1, s + 1});
    }
    // The closing pair continues the u run of the last segment.
    pair(parts, static_cast<float>(c - parts) * repeats / span, vs);
    return l;
}

// Draws the box, each cut, and a loop through the starts of the cuts, all plain: three cuts give 4
// + 3 + 3 segments. A single cut has no other start to join.
LineMesher::Lists LineMesher::ExplodingOutline(Vector2 size, const std::vector<Edge>& edges) {
    Lists l;
    float hx = size.x / 2, hy = size.y / 2;
    Vector2 tl(-hx, hy), tr(hx, hy), br(hx, -hy), bl(-hx, -hy);
    AddLine(tl, tr, l, false);
    AddLine(br, bl, l, false);
    AddLine(bl, tl, l, false);
    AddLine(tr, br, l, false);
    for (const Edge& e : edges) AddLine(e.start, e.end, l, false);
    if (edges.size() >= 2) {
        for (size_t i = 0; i + 1 < edges.size(); ++i) AddLine(edges[i].start, edges[i + 1].start, l, false);
        AddLine(edges.back().start, edges.front().start, l, false);
    }
    return l;
}

void LineMesher::MakeQuad(Vector2 size, const std::array<SpikeSetup, 4>& spikes, int color) {
    SetMesh(QuadOutline(size, spikes), color);
}

void LineMesher::MakePolygon(const std::vector<PolyPoint>& points, int color) {
    SetMesh(PolygonOutline(points), color);
}

void LineMesher::MakeCircle(float radius, float min, float max, int color) {
    SetMesh(CircleOutline(radius, min, max), color);
}

void LineMesher::MakeExploding(Vector2 size, const std::vector<Edge>& edges, int color) {
    SetMesh(ExplodingOutline(size, edges), color);
}

}  // namespace Sparkwell::Game
