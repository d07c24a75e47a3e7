/*
 * Turns resource names into files below one root folder and reads them as text or JSON. The root
 * is worked out on first use and then cached, so SetExecutablePath must run before the first
 * lookup to influence it. Bad names, missing files and broken JSON give empty results.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string g_root;
std::string g_exeDir;

bool SafeName(const std::string& name) {
    // Resource names are relative and never climb out of the root.
    if (name.empty() || name.front() == '/') return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" is accepted.
    for (auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    // On Linux this link names the running binary even when argv0 is a bare command found through
    // PATH; argv0 serves where the link cannot be read.
    fs::path p = fs::canonical("/proc/self/exe", ec);
    if (ec) p = fs::absolute(argv0, ec);
    g_exeDir = p.parent_path().string();
}

void Resources::SetRoot(const std::string& dir) { g_root = dir; }

const std::string& Resources::Root() {
    if (!g_root.empty()) return g_root;
    std::error_code ec;
    // Next to the binary (a build folder), then where an install puts it (bin/ and share/sparkwell/).
    const fs::path installed = fs::path(g_exeDir) / ".." / "share" / "sparkwell" / "resources";
    if (!g_exeDir.empty() && fs::is_directory(fs::path(g_exeDir) / "resources", ec)) {
        g_root = (fs::path(g_exeDir) / "resources").string();
    } else if (!g_exeDir.empty() && fs::is_directory(installed, ec)) {
        // Folds the "..", so /usr/bin/../share becomes /usr/share.
        g_root = installed.lexically_normal().string();
    } else {
        g_root = (fs::path(SPARKWELL_SOURCE_DIR) / "resources").string();
    }
    return g_root;
}

std::string Resources::PathFor(const std::string& name, const std::string& ext) {
    if (!SafeName(name)) return {};
    return (fs::path(Root()) / (name + ext)).string();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!SafeName(name)) return std::nullopt;
    // The order decides between files of the same name: .json wins over .txt. The empty extension
    // comes last and lets a name carry its own.
    for (const char* ext : {".json", ".txt", ""}) {
        fs::path p = fs::path(Root()) / (name + ext);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        if (!in) continue;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name) {
    auto text = LoadText(name);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        Log::Error("Resource " + name + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

// Reads the whole file to answer, so when the text is needed anyway, call LoadText once and test
// its result.
bool Resources::Exists(const std::string& name) { return LoadText(name).has_value(); }

}  // namespace engine
