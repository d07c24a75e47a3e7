#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/Game/BlockData.h"
#include "game/Game/ReviveZoneData.h"
#include "game/Game/WallData.h"

namespace Sparkwell::Game {

struct GameLevelParseResult;

// One level document: the whole JSON text of a level file is this record.
struct GameLevelData {
    static constexpr int kMaxStars = 3;

    std::optional<std::string> uid;
    int version = 0;
    engine::Vector2 player{};
    int jumps1Star = 5;
    int jumps2Star = 3;
    std::vector<BlockData> blockData;
    std::vector<WallData> wallData;
    std::vector<engine::Vector2> starData;
    std::vector<ReviveZoneData> noReviveZonesData;

    // Reads a document, refusing one beyond LevelLimits; the reason starts with the key path.
    static GameLevelParseResult TryParse(std::string_view text);
    // Reads a level file named by the user: only a regular file of at most
    // LevelLimits::kMaxFileBytes; the reason starts with the path ("x.json: not a regular file").
    static GameLevelParseResult ReadFile(const std::string& path);
    // The reason a document is malformed, or an empty string when it is sound.
    static std::string Validate(std::string_view text);
    // Reads a document; a malformed one is logged with its source name and the reason, and
    // gives nothing.
    static std::optional<GameLevelData> Parse(std::string_view text, const std::string& source);

    nlohmann::ordered_json ToJson() const;
    // The document as the authoring tool writes it (indented).
    std::string ToJsonText() const;
    // True when both records write the same document.
    bool IsEqual(const GameLevelData& other) const;

    // A fresh identifier from the local clock; marks the record as revision 1.
    void GenerateUID();
    // The identifier for a local time in 100 ns ticks since 0001-01-01: the two 32-bit halves
    // folded by xor, in lowercase hexadecimal.
    static std::string UidFromTicks(int64_t ticks);
    static std::string Base64Encode(std::string_view text);
};

// Outcome of reading a level document: the record, or why the document is malformed (the
// reason begins with the key path, e.g. "blockData[2].topSpikes: required key missing").
struct GameLevelParseResult {
    std::optional<GameLevelData> data;
    std::string error;
    explicit operator bool() const { return data.has_value(); }
};

}  // namespace Sparkwell::Game
