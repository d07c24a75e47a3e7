#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/play/PlayTestLevels.h"

// Small level documents for the flow and camera tests.
namespace flowtest {

// The play tests' block, so that both can be named in one unity batch without ambiguity.
using playtest::Box;
inline nlohmann::json Box(float x, float y) { return playtest::Box(x, y, 3, 1); }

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
