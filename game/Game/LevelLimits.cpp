#include "game/Game/LevelLimits.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/Game/GameLevelData.h"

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
    return FirstOutOfRange(data.ToJson(), "");
}

}  // namespace Sparkwell::Game
