#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Whether a level folder's manifest and its level files agree: every entry N has its file
// Level_NNN with the entry's uid, and no level file lies past the manifest's end.
class ManifestCheck {
public:
    static constexpr const char* kFileName = "manifest.json";
    // One line per problem ("PATH: reason"); empty when they agree. `dir` holds the manifest.
    static std::vector<std::string> Check(const std::filesystem::path& dir);
};

}  // namespace app
