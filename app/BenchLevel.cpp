/*
 * Repeats a level's blocks and walls on a near-square grid until the wanted number of blocks is
 * reached. The two forms, JSON text and level data, follow the same steps: measure the blocks'
 * extent, work out the copies and columns, then shift and rename each item. A change to the layout
 * in one has to be made in the other, because the bench parses the text as the anchor for building
 * the data.
 */
#include "app/BenchLevel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace app {

std::string BenchLevel::Tiled(const std::string& base, int blocks) {
    // Without exceptions, a syntax error yields a discarded value, which the object test below
    // turns into an empty result.
    auto doc = nlohmann::json::parse(base, nullptr, false);
    if (!doc.is_object() || !doc.contains("blockData") || !doc["blockData"].is_array() ||
        doc["blockData"].empty() || blocks < 1)
        return {};
    const nlohmann::json source = doc["blockData"];
    const nlohmann::json walls = doc.value("wallData", nlohmann::json::array());
    // One copy's extent, with room for movers and the player between copies.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& b : source) {
        float x = b["position"].value("x", 0.0f), y = b["position"].value("y", 0.0f);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // The extent starts from 0, so it includes the origin even when all blocks lie to one side of
    // it. Blocks at x from -3 to 5 give a step of 22.
    const float stepX = maxX - minX + 14, stepY = maxY - minY + 14;
    // Rounded up: 100 blocks from a base of 30 need 4 copies in 2 columns, and 1,000 need 34
    // copies in 6 columns.
    const int copies = (blocks + static_cast<int>(source.size()) - 1) / static_cast<int>(source.size());
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies)))));
    nlohmann::json outBlocks = nlohmann::json::array(), outWalls = nlohmann::json::array();
    for (int copy = 0; copy < copies; ++copy) {
        const float dx = (copy % columns) * stepX, dy = (copy / columns) * stepY;
        auto shift = [&](nlohmann::json item) {
            item["position"]["x"] = item["position"].value("x", 0.0f) + dx;
            item["position"]["y"] = item["position"].value("y", 0.0f) + dy;
            return item;
        };
        for (const auto& b : source) {
            // Cuts the last copy short at the exact count; its walls are still added in full.
            if (static_cast<int>(outBlocks.size()) == blocks) break;
            nlohmann::json block = shift(b);
            // Numbered across all copies, so no two blocks share a name.
            block["name"] = "Block_" + std::to_string(outBlocks.size());
            outBlocks.push_back(std::move(block));
        }
        for (const auto& w : walls) {
            nlohmann::json wall = shift(w);
            wall["name"] = "Wall_" + std::to_string(outWalls.size());
            outWalls.push_back(std::move(wall));
        }
    }
    doc["blockData"] = std::move(outBlocks);
    doc["wallData"] = std::move(outWalls);
    return doc.dump();
}

Sparkwell::Game::GameLevelData BenchLevel::Tiled(const Sparkwell::Game::GameLevelData& base, int blocks) {
    // Starting from a copy keeps the level's other fields. An empty base or a count below 1 gives
    // a level with neither blocks nor walls.
    Sparkwell::Game::GameLevelData out = base;
    out.blockData.clear();
    out.wallData.clear();
    if (base.blockData.empty() || blocks < 1) return out;
    // The layout of the document form above, so both describe the same level.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& b : base.blockData) {
        minX = std::min(minX, b.position.x), maxX = std::max(maxX, b.position.x);
        minY = std::min(minY, b.position.y), maxY = std::max(maxY, b.position.y);
    }
    const float stepX = maxX - minX + 14, stepY = maxY - minY + 14;
    const int per = static_cast<int>(base.blockData.size());
    const int copies = (blocks + per - 1) / per;
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies)))));
    for (int copy = 0; copy < copies; ++copy) {
        const engine::Vector2 d{(copy % columns) * stepX, (copy / columns) * stepY};
        for (auto b : base.blockData) {
            if (static_cast<int>(out.blockData.size()) == blocks) break;
            b.position = b.position + d;
            b.name = "Block_" + std::to_string(out.blockData.size());
            out.blockData.push_back(std::move(b));
        }
        for (auto w : base.wallData) {
            w.position = w.position + d;
            w.name = "Wall_" + std::to_string(out.wallData.size());
            out.wallData.push_back(std::move(w));
        }
    }
    return out;
}

}  // namespace app
