/*
 * Builds level documents as JSON for the gameplay tests. Box, WallAt and Spikes make the parts,
 * and Level joins them and returns the text that the fixture parses and loads.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Small level documents for gameplay tests, built in code so each test shows its layout.
namespace playtest {

inline nlohmann::json Spikes(bool on = false) {
    return {{"useSpikes", on}, {"minRange", 0}, {"maxRange", 1}};
}

// Position is the centre: a box at y 0 with height 1 has its top at 0.5, where a player of radius
// 0.5 rests at y 1.
inline nlohmann::json Box(float x, float y, float w, float h,
                          nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json b = {{"position", {{"x", x}, {"y", y}}},
                        {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                        {"isKinematic", true},
                        {"shape", 0},
                        {"boxSize", {{"x", w}, {"y", h}}},
                        {"topSpikes", Spikes()},
                        {"botSpikes", Spikes()},
                        {"leftSpikes", Spikes()},
                        {"rightSpikes", Spikes()}};
    // An extra key replaces the default as a whole, nested objects included, so a changed side
    // needs a complete Spikes object.
    for (auto& [k, v] : extra.items()) b[k] = v;
    return b;
}

inline nlohmann::json WallAt(float x, float y, float w, float h, bool disableOnJump = false) {
    return {{"position", {{"x", x}, {"y", y}}},
            {"rotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
            {"size", {{"x", w}, {"y", h}}},
            {"disableOnJump", disableOnJump}};
}

inline std::string Level(float px, float py, std::vector<nlohmann::json> blocks,
                         std::vector<nlohmann::json> walls = {},
                         nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json doc = {{"uid", "test"},
                          {"version", 1},
                          {"player", {{"x", px}, {"y", py}}},
                          {"blockData", blocks},
                          {"wallData", walls}};
    // Applied last, so extra can add a section such as starData or override any field set above.
    for (auto& [k, v] : extra.items()) doc[k] = v;
    return doc.dump();
}

}  // namespace playtest
