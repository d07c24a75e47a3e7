#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Data files by resource name without extension: "GameLevels/Level_001" reads
// <root>/GameLevels/Level_001.json (or .txt). A missing resource is an ordinary empty result.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<nlohmann::json> LoadJson(const std::string& name);
    static bool Exists(const std::string& name);
    // The resources root: --resources DIR if given, else next to the binary, else where an install
    // puts it (../share/sparkwell/resources from the binary), else the source tree.
    static const std::string& Root();
    static void SetRoot(const std::string& dir);
    static void SetExecutablePath(const std::string& argv0);
    // Path of a resource file on disk (for tools that write resources), or empty.
    static std::string PathFor(const std::string& name, const std::string& ext = ".json");
};

}  // namespace engine
