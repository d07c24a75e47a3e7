#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Small level documents for the flow and camera tests.
namespace flowtest {

inline nlohmann::json Box(float x, float y, float w = 3, float h = 1) {
    nlohmann::json off = {{"useSpikes", false}};
    return {{"position", {{"x", x}, {"y", y}}},
            {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
            {"isKinematic", true},
            {"shape", 0},
            {"boxSize", {{"x", w}, {"y", h}}},
            {"topSpikes", off},
            {"botSpikes", off},
            {"leftSpikes", off},
            {"rightSpikes", off}};
}

inline std::string Level(float px, float py, const std::vector<nlohmann::json>& blocks) {
    return nlohmann::json{{"uid", "flow"},
                          {"version", 1},
                          {"player", {{"x", px}, {"y", py}}},
                          {"blockData", blocks},
                          {"wallData", nlohmann::json::array()}}
        .dump();
}

// Three blocks in a row, 7 apart; taps R@0.5, R@2, R@3.5 win it.
inline std::string ThreeBlocks() { return Level(0, 2, {Box(0, 0), Box(7, 0), Box(14, 0)}); }

}  // namespace flowtest
