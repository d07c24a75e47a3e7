#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/core/Resources.h"
#include "game/Game/GameLevelData.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool IsLevelFile(const fs::path& p) { return p.extension() == ".json" || p.extension() == ".txt"; }

// Every level file under dir, deepest folders included, in a stable order.
std::vector<fs::path> FilesUnder(const fs::path& dir, std::error_code& ec) {
    std::vector<fs::path> out;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsLevelFile(it->path())) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

int RunCheckLevels(const CommandLine& cl) {
    if (!cl.resourcesDir.empty()) engine::Resources::SetRoot(cl.resourcesDir);
    std::vector<std::string> args = cl.paths;
    if (args.empty()) args.push_back((fs::path(engine::Resources::Root()) / "GameLevels").string());

    // Collect everything first, so that a bad argument stops the run before any verdict.
    std::vector<fs::path> files;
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
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "sparkwell: cannot read '%s': no such file or directory\n", arg.c_str());
            return 2;
        }
    }

    int passed = 0, failed = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string reason;
        if (!in) {
            reason = "cannot be read";
        } else {
            std::stringstream ss;
            ss << in.rdbuf();
            reason = Sparkwell::Game::GameLevelData::Validate(ss.str());
        }
        std::replace(reason.begin(), reason.end(), '\n', ' ');  // one line per file
        if (reason.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("%s: %s\n", file.string().c_str(), reason.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed > 0 ? 1 : 0;
}

}  // namespace app
