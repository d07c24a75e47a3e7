#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/LevelCheck.h"
#include "app/ManifestCheck.h"
#include "engine/core/Resources.h"
#include "game/Game/GameLevelData.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool IsLevelFile(const fs::path& p) {
    return (p.extension() == ".json" || p.extension() == ".txt") && p.filename() != ManifestCheck::kFileName;
}

// Every level file under dir, deepest folders included, in a stable order.
std::vector<fs::path> FilesUnder(const fs::path& dir, std::error_code& ec) {
    std::vector<fs::path> out;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsLevelFile(it->path())) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

// One verdict line: a file, or a folder that holds no level file.
struct Entry {
    fs::path path;
    bool emptyFolder = false;
    bool manifest = false;  // a folder's manifest: its problems are failures, its pass adds nothing
};

std::string Verdict(const Entry& e) {
    if (e.emptyFolder) return e.path.string() + ": no level files (.json or .txt) in this folder";
    auto parsed = Sparkwell::Game::GameLevelData::ReadFile(e.path.string());
    if (!parsed) return parsed.error;
    std::string why = LevelCheck::Check(*parsed.data, LevelCheck::NameOf(e.path.string()));
    return why.empty() ? why : e.path.string() + ": " + why;
}

}  // namespace

int RunCheckLevels(const CommandLine& cl) {
    if (!cl.resourcesDir.empty()) engine::Resources::SetRoot(cl.resourcesDir);
    std::vector<std::string> args = cl.paths;
    if (args.empty()) args.push_back((fs::path(engine::Resources::Root()) / "GameLevels").string());

    // Collect everything first, so that a bad argument stops the run before any verdict.
    std::vector<Entry> entries;
    for (const std::string& arg : args) {
        std::error_code ec;
        fs::path p(arg);
        if (fs::is_directory(p, ec)) {
            auto found = FilesUnder(p, ec);
            if (ec) {
                std::fprintf(stderr, "sparkwell: cannot read directory '%s': %s\n", arg.c_str(),
                             ec.message().c_str());
                return 2;
            }
            if (found.empty()) entries.push_back({p, true});
            for (const fs::path& f : found) entries.push_back({f});
            for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
                if (it->path().filename() == ManifestCheck::kFileName)
                    entries.push_back({it->path().parent_path(), false, true});
        } else if (fs::exists(p, ec)) {
            entries.push_back({p});  // a device or a FIFO is refused by the reader, as a bad file
        } else {
            std::fprintf(stderr, "sparkwell: cannot read '%s': no such file or directory\n", arg.c_str());
            return 2;
        }
    }

    int passed = 0, failed = 0;
    for (const Entry& e : entries) {
        if (e.manifest) {
            for (std::string problem : ManifestCheck::Check(e.path)) {
                std::replace(problem.begin(), problem.end(), '\n', ' ');
                std::printf("%s\n", problem.c_str());
                ++failed;
            }
            continue;
        }
        std::string reason = Verdict(e);
        std::replace(reason.begin(), reason.end(), '\n', ' ');  // one line per file
        if (reason.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("%s\n", reason.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed > 0 ? 1 : 0;
}

}  // namespace app
