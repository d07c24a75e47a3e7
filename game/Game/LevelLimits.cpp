#include "game/Game/LevelLimits.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/geometry/ConvexDecomposer.h"
#include "game/Data/GameSettings.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/SpikeRoundController.h"

namespace Sparkwell::Game {

namespace {

std::string CountProblem(const std::string& path, std::size_t count, std::size_t limit, const char* what) {
    if (count <= limit) return {};
    return path + ": " + std::to_string(count) + " " + what + ", at most " + std::to_string(limit);
}

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// The record as written holds every stored field under its own key, so one walk over it checks
// every number and string with the key path a reader would report.
std::string FirstOutOfRange(const nlohmann::ordered_json& v, const std::string& path) {
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            std::string p = FirstOutOfRange(it.value(), Join(path, it.key()));
            if (!p.empty()) return p;
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string p = FirstOutOfRange(v[i], path + "[" + std::to_string(i) + "]");
            if (!p.empty()) return p;
        }
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        if (!(std::fabs(d) <= LevelLimits::kMaxMagnitude)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", d);
            return path + ": " + buf + " is out of range (at most " +
                   std::to_string(static_cast<int>(LevelLimits::kMaxMagnitude)) + " in magnitude)";
        }
    } else if (v.is_string()) {
        std::size_t n = v.get_ref<const std::string&>().size();
        if (n > LevelLimits::kMaxTextBytes)
            return path + ": a text of " + std::to_string(n) + " bytes, at most " +
                   std::to_string(LevelLimits::kMaxTextBytes);
    }
    return {};
}

struct Reach {
    double x, y, r;
    std::size_t pieces;
};

// The most collision pieces a block starts with: its shape's convex pieces (a polygon of n points
// makes at most n - 2), a spike strip per spiked side of a box, a piece per step of a circle's arc of
// spikes, and its force field's trigger. A document's side setups give a polygon no spikes.
std::size_t PiecesOf(const BlockData& b) {
    const int sides = int(b.topSpikes.useSpikes) + int(b.botSpikes.useSpikes) + int(b.leftSpikes.useSpikes) +
                      int(b.rightSpikes.useSpikes);
    std::size_t n = 1;
    switch (b.shape) {
        case ShapeType::Circle:
            if (b.topSpikes.useSpikes)
                n += SpikeRoundController::ArcPath(b.circleRadius, b.topSpikes).size() / 2;
            break;
        case ShapeType::Polygon:
            n = std::max<std::size_t>(1, b.polygonPoints.size() > 2 ? b.polygonPoints.size() - 2 : 1);
            break;
        default:
            n += static_cast<std::size_t>(sides);
            break;
    }
    return n + (b.useEffector ? 1 : 0);
}

Reach ReachOf(const BlockData& b) {
    double r = 0;
    switch (b.shape) {
        // Below 0.1 (a circle) or a diagonal of sqrt(0.1) (a box) a block keeps its collider's own size,
        // radius 0.5 or 1 x 1, as BlockController builds it: specks are not specks in the physics.
        case ShapeType::Circle:
            r = b.circleRadius < 0.1f ? 0.5 : double(b.circleRadius);
            break;
        case ShapeType::Polygon:
            for (const engine::Vector2& p : b.polygonPoints)
                r = std::max(r, std::hypot(double(p.x), double(p.y)));
            break;
        default:
            r = b.boxSize.sqrMagnitude() < 0.1f ? 0.5 * std::sqrt(2.0)
                                                : 0.5 * std::hypot(double(b.boxSize.x), double(b.boxSize.y));
            break;
    }
    const bool spiked = b.shape == ShapeType::Circle ? b.topSpikes.useSpikes
                        : b.shape == ShapeType::Box  ? b.topSpikes.useSpikes || b.botSpikes.useSpikes ||
                                                          b.leftSpikes.useSpikes || b.rightSpikes.useSpikes
                                                    : false;
    if (spiked) r += std::fabs(double(Data::GameSettings::Block().spikeThickness));
    if (b.useEffector) r = std::max(r, std::fabs(double(b.effectorRadius)));
    // Box2D gives every polygon a skin of twice the slop: blocks smaller than that touch from further.
    return {b.position.x, b.position.y, r + 2.0 * double(engine::kBox2DLinearSlop), PiecesOf(b)};
}

// Pairs of pieces of overlapping blocks (touching counts, and so do blocks of no size at one spot),
// stopping once past `limit`: a sweep along x keeps it short for levels whose blocks are spread out.
// Box2D pairs every piece with every piece of an overlapping body and, for each pair, walks the
// body's list of contacts: a handful of spiked circles on one spot cost a tenth of a second a frame.
std::size_t OverlappingPairs(const std::vector<BlockData>& blocks, std::size_t limit) {
    std::vector<Reach> reach;
    reach.reserve(blocks.size());
    for (const BlockData& b : blocks) {
        const Reach r = ReachOf(b);
        // The range check has refused what is not finite; this keeps the sort well defined anyway.
        if (std::isfinite(r.x - r.r) && std::isfinite(r.x + r.r) && std::isfinite(r.y)) reach.push_back(r);
    }
    std::sort(reach.begin(), reach.end(),
              [](const Reach& a, const Reach& b) { return a.x - a.r < b.x - b.r; });
    std::size_t pairs = 0;
    for (std::size_t i = 0; i < reach.size(); ++i)
        for (std::size_t j = i + 1; j < reach.size() && reach[j].x - reach[j].r <= reach[i].x + reach[i].r;
             ++j) {
            const double dx = reach[i].x - reach[j].x, dy = reach[i].y - reach[j].y,
                         r = reach[i].r + reach[j].r;
            if (dx * dx + dy * dy <= r * r && (pairs += reach[i].pieces * reach[j].pieces) > limit)
                return pairs;
        }
    return pairs;
}

}  // namespace

std::string LevelLimits::Check(const GameLevelData& data) {
    std::string p;
    if (!(p = CountProblem("blockData", data.blockData.size(), kMaxBlocks, "blocks")).empty()) return p;
    if (!(p = CountProblem("wallData", data.wallData.size(), kMaxWalls, "walls")).empty()) return p;
    if (!(p = CountProblem("noReviveZonesData", data.noReviveZonesData.size(), kMaxReviveZones, "zones"))
             .empty())
        return p;
    for (std::size_t i = 0; i < data.blockData.size(); ++i) {
        const BlockData& b = data.blockData[i];
        const std::string at = "blockData[" + std::to_string(i) + "]";
        if (!(p = CountProblem(at + ".polygonPoints", b.polygonPoints.size(), kMaxPolygonPoints, "points"))
                 .empty())
            return p;
        if (!(p = CountProblem(at + ".explodePoints", b.explodePoints.size(), kMaxExplodePoints, "points"))
                 .empty())
            return p;
    }
    for (std::size_t i = 0; i < data.noReviveZonesData.size(); ++i) {
        const std::string at = "noReviveZonesData[" + std::to_string(i) + "].positions";
        if (!(p = CountProblem(at, data.noReviveZonesData[i].positions.size(), kMaxPolygonPoints, "points"))
                 .empty())
            return p;
    }
    // Sizes and places are finite and in range from here on.
    if (!(p = FirstOutOfRange(data.ToJson(), "")).empty()) return p;
    if (OverlappingPairs(data.blockData, kMaxOverlappingPairs) > kMaxOverlappingPairs)
        return "blockData: more than " + std::to_string(kMaxOverlappingPairs) +
               " pairs of collision pieces of blocks overlap where they start (by the circle round each "
               "block's "
               "shape, spikes or force field)";
    return {};
}

}  // namespace Sparkwell::Game
