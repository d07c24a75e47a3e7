#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sparkwell::Game {

struct LevelManifestParseResult;

// The catalogue of shipped levels: their order, and for each its stable name and uid, its chapter
// and its mechanic. Level number N is the N-th entry; its document is "GameLevels/Level_{N:D3}".
// Saves key on that order, so shipped entries never move: new levels are only appended.
struct LevelManifest {
    static constexpr const char* kResourceName = "GameLevels/manifest";

    struct Chapter {
        std::string id;
        std::string title;
        std::vector<std::string> mechanics;
    };
    struct Level {
        std::string name;  // stable key: lower-case letters, digits and '-'
        std::string uid;   // must equal the document's uid
        std::string chapter;
        std::string mechanic;
    };

    std::vector<Chapter> chapters;
    std::vector<Level> levels;

    // Reads and checks a manifest: unique names and uids, known chapters, each chapter's levels
    // in one run and in the chapters' order. The reason starts with the key path.
    static LevelManifestParseResult Parse(std::string_view text);
    std::string ToJsonText() const;

    // One-based level number of a name, or 0.
    int NumberOf(std::string_view name) const;
    const Level* At(int levelNumber) const;
    const Chapter* FindChapter(std::string_view id) const;
    static bool IsValidName(std::string_view name);
    // A uid for a new level, from its name alone (so it never depends on the level's place).
    static std::string UidForName(std::string_view name);
};

struct LevelManifestParseResult {
    std::optional<LevelManifest> manifest;
    std::string error;
    explicit operator bool() const { return manifest.has_value(); }
};

}  // namespace Sparkwell::Game
