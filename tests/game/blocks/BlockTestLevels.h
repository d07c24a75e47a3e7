/*
 * Builds JSON records for round, polygonal, spiked and exploding blocks, and turns lists of them
 * into a loaded level. The record helpers extend playtest::Box, and their results go through Build
 * or One, which load a level and hand back its controllers.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "game/Game/BlockController.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

// Block records beyond the plain box, and a session fixture that builds a level of them.
namespace blocktest {

// The box size of 0 is a filler and is erased again. The extra fields are written last, so they
// win over the ones set here.
inline nlohmann::json Circle(float x, float y, float r, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json b = playtest::Box(x, y, 0, 0, {{"shape", 1}, {"circleRadius", r}});
    b.erase("boxSize");
    for (auto& [k, v] : extra.items()) b[k] = v;
    return b;
}

// Corners are relative to the block at (x, y) and keep the order given.
inline nlohmann::json Polygon(float x, float y, std::vector<std::pair<float, float>> corners,
                              nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json pts = nlohmann::json::array();
    for (auto [px, py] : corners) pts.push_back({{"x", px}, {"y", py}});
    nlohmann::json b = playtest::Box(x, y, 0, 0, {{"shape", 2}, {"polygonPoints", pts}});
    b.erase("boxSize");
    for (auto& [k, v] : extra.items()) b[k] = v;
    return b;
}

inline nlohmann::json Side(float minRange, float maxRange) {
    return {{"useSpikes", true}, {"minRange", minRange}, {"maxRange", maxRange}};
}

// Starting from an explicit array makes an empty list come out as [] and not as null.
inline nlohmann::json Points(std::vector<std::pair<float, float>> pts) {
    nlohmann::json a = nlohmann::json::array();
    for (auto [x, y] : pts) a.push_back({{"x", x}, {"y", y}});
    return a;
}

}  // namespace blocktest

// A level of the given blocks, with the player parked far above them until a tap brings it in.
class BlockSession : public PlaySession {
protected:
    // Returns the blocks in the level's order, or an empty list if no level was loaded. The
    // pointers don't own the blocks; the level does, so don't use them after loading another.
    std::vector<Sparkwell::Game::BlockController*> Build(std::vector<nlohmann::json> blocks) {
        Load(playtest::Level(0, 40, std::move(blocks)));
        std::vector<Sparkwell::Game::BlockController*> out;
        if (level())
            for (auto& b : level()->blocks) out.push_back(b.get());
        return out;
    }
    // Gives null when nothing was built, so callers check the result before using it.
    Sparkwell::Game::BlockController* One(nlohmann::json block) {
        auto all = Build({std::move(block)});
        return all.empty() ? nullptr : all.front();
    }
};
