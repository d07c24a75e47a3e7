#pragma once
#include <cstddef>
#include <string>

namespace Sparkwell::Game {

struct GameLevelData;

// What one level document may hold. Beyond these a document is refused before anything is built:
// far coordinates lose the float precision the physics needs (and abort its queries), and huge
// counts make loading and tearing down a level take minutes. docs/level-format.md states them.
struct LevelLimits {
    // Room for what the writer makes of the largest document within the other limits (500 blocks of
    // 256 points, texts at their longest: about 23 MiB pretty-printed): a level the game wrote must
    // read back.
    static constexpr std::size_t kMaxFileBytes = 32 * 1024 * 1024;
    // Every float of the document: coordinates, sizes, speeds, forces, fractions.
    static constexpr double kMaxMagnitude = 10000;
    static constexpr std::size_t kMaxBlocks = 500;
    static constexpr std::size_t kMaxWalls = 200;
    static constexpr std::size_t kMaxReviveZones = 50;
    // polygonPoints of a block, positions of a revive zone.
    static constexpr std::size_t kMaxPolygonPoints = 256;
    // explodePoints of a block: each cut point makes one more part.
    static constexpr std::size_t kMaxExplodePoints = 16;
    // Every string: names and tutorial texts.
    static constexpr std::size_t kMaxTextBytes = 1000;
    // Pairs of collision pieces of blocks that overlap where they start, each block taken as the circle
    // round its shape and spikes (widened by the physics' polygon skin, 0.01) or round its force field
    // when that reaches further; an overlapping pair of blocks counts the product of their pieces (shape
    // pieces, spike strips or arc steps, the field's trigger). Every such pair is a contact or a trigger
    // touch worked out and reported every step: a few hundred blocks, or eight spiked circles, piled on
    // one spot cost a tenth of a second a frame.
    static constexpr std::size_t kMaxOverlappingPairs = 5000;

    // The first limit the document breaks, as "key path: reason", or an empty string.
    static std::string Check(const GameLevelData& data);
};

}  // namespace Sparkwell::Game
