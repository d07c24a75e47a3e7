#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/Edge.h"
#include "game/Game/PolyPoint.h"
#include "game/Game/SpikeSetup.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Sparkwell::Game {

// The outline strip of a block: a quad per edge segment, textured from the plain (v 0..0.5) or the
// spiked (v 0.5..1) half of the outline texture, which repeats along u.
class LineMesher : public engine::Behaviour {
public:
    // The growing vertex, texture coordinate and triangle lists of one outline.
    struct Lists {
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<int> triangles;
    };

    engine::Ref<engine::MeshFilter> mf;
    engine::Ref<engine::MeshRenderer> mr;

    engine::Material& mat();
    void SetColor(engine::Color c);
    // Colour `color` of the block palette.
    void SetColor(int color);
    void SetMesh(Lists lists, int color);

    // A zero-length segment has no direction and is left out (false).
    static bool AddLine(engine::Vector2 p1, engine::Vector2 p2, Lists& lists, bool isSpikes);
    // Texture repeats (the u run) along `length` units: max(1, floor(length x uvScale)); but a spiked
    // run shorter than one repeat takes a whole number of teeth at their own width (at least one),
    // instead of every tooth of a repeat squeezed into it.
    static float Repeats(float length, bool spiked);
    // A null setup counts as one without spikes.
    static void AddLineSpiked(engine::Vector2 p1, engine::Vector2 p2, Lists& lists, const SpikeSetup* setup);
    static void AddLineSpiked(engine::Vector2 p1, engine::Vector2 p2, Lists& lists, float spikeMin,
                              float spikeMax);
    static void MakeQuadLine(engine::Vector2 a, engine::Vector2 b, Lists& lists, const SpikeSetup& setup);
    static SpikeSetup FlipSpikes(const SpikeSetup& ss);

    // Whole outlines in the block's frame. Spike setups in the order top, bottom, left, right.
    static Lists QuadOutline(engine::Vector2 size, const std::array<SpikeSetup, 4>& spikes);
    static Lists PolygonOutline(const std::vector<PolyPoint>& points);
    static Lists CircleOutline(float radius, float min, float max);
    static Lists ExplodingOutline(engine::Vector2 size, const std::vector<Edge>& edges);

    void MakeQuad(engine::Vector2 size, const std::array<SpikeSetup, 4>& spikes, int color);
    void MakePolygon(const std::vector<PolyPoint>& points, int color);
    void MakeCircle(float radius, float min, float max, int color);
    void MakeExploding(engine::Vector2 size, const std::vector<Edge>& edges, int color);

private:
    engine::MeshRenderer* renderer();
};

}  // namespace Sparkwell::Game
