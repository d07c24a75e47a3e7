// levelgen: writes the level documents of resources/GameLevels from their definitions, in the
// order of the manifest (resources/GameLevels/manifest.json).
//   levelgen [--out DIR] [--manifest FILE] [--only NAME|N] [--check]
//   levelgen --candidates FAMILY --seeds FIRST-LAST --out DIR   (proposals, named FAMILY-SEED.json)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/Game/GameLevelManager.h"
#include "game/Game/LevelManifest.h"
#include "tools/levelgen/Definitions.h"
#include "tools/levelgen/Families.h"

namespace fs = std::filesystem;

namespace {

// Returns 2 so that callers can write return Usage(...). Unreadable manifests and unwritable
// candidates end here too, while 1 is kept for stale levels and failures during the main run.
int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "levelgen: %s\nusage: levelgen [--out DIR] [--manifest FILE] [--only NAME|N] [--check]\n",
                 problem.c_str());
    return 2;
}

// Binary mode keeps the bytes as they are on disk, which the exact comparison of --check relies
// on.
std::string ReadText(const fs::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Reading through rdbuf leaves the state of the file stream alone, so ok tells whether the
    // file opened. An empty file gives ok with empty text.
    ok = static_cast<bool>(in) || in.eof();
    return ss.str();
}

// Every seed of the range that makes a level, written under its name with the uid of that name;
// the names go to stdout, one a line, with the family's chapter and mechanic and the level's two
// planned routes (fastest, through every star).
int WriteCandidates(const std::string& family, uint64_t first, uint64_t last, const fs::path& out) {
    const levelgen::Families::Family* f = levelgen::Families::Find(family);
    if (!f) return Usage("no family " + family);
    std::error_code ec;
    fs::create_directories(out, ec);
    int written = 0;
    for (uint64_t seed = first; seed <= last; ++seed) {
        std::string name = levelgen::Families::NameOf(*f, seed);
        // The name carries the family and seed, and Build works from that name alone; number 0 is
        // passed because a proposal has no place in the manifest yet.
        auto made = levelgen::Families::Build(name, 0);
        if (!made) continue;
        // The uid has to be set before the document is turned into text below.
        made->level.Uid(Sparkwell::Game::LevelManifest::UidForName(name));
        std::ofstream file(out / (name + ".json"), std::ios::binary | std::ios::trunc);
        file << made->level.data().ToJsonText() << "\n";
        if (!file) return Usage("cannot write " + (out / name).string());
        std::printf("%s %s %s %s %s\n", name.c_str(), f->chapter, f->mechanic, made->route.c_str(),
                    made->starsRoute.c_str());
        ++written;
    }
    // The summary goes to stderr so that stdout holds nothing but the list of levels.
    std::fprintf(stderr, "levelgen: %d of %lu seeds of %s make a level\n", written,
                 static_cast<unsigned long>(last - first + 1), family.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out = fs::path(SPARKWELL_SOURCE_DIR) / "resources" / "GameLevels";
    fs::path manifestFile;
    std::string only, family;
    // This default range is empty: --candidates without --seeds tries nothing and reports 0 of 0.
    uint64_t firstSeed = 1, lastSeed = 0;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value fails this test and ends up as an unknown
        // argument.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--manifest" && i + 1 < argc) {
            manifestFile = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--candidates" && i + 1 < argc) {
            family = argv[++i];
        } else if (a == "--seeds" && i + 1 < argc) {
            // Both numbers are needed and in order: "5" and "9-3" are refused, while "7-7" is a
            // single seed.
            if (std::sscanf(argv[++i], "%lu-%lu", &firstSeed, &lastSeed) != 2 || lastSeed < firstSeed)
                return Usage("--seeds needs FIRST-LAST");
        } else if (a == "--check") {
            check = true;
        } else {
            return Usage("unknown argument " + a);
        }
    }
    // Proposals are written before the manifest is looked at, so they work without one; --only and
    // --check have no effect on them.
    if (!family.empty()) return WriteCandidates(family, firstSeed, lastSeed, out);
    if (manifestFile.empty())
        manifestFile = fs::path(SPARKWELL_SOURCE_DIR) / "resources" / "GameLevels" / "manifest.json";
    bool read = false;
    std::string text = ReadText(manifestFile, read);
    if (!read || text.empty()) return Usage("cannot read " + manifestFile.string());
    auto parsed = Sparkwell::Game::LevelManifest::Parse(text);
    if (!parsed) return Usage(manifestFile.string() + ": " + parsed.error);
    const Sparkwell::Game::LevelManifest& manifest = *parsed.manifest;

    std::error_code ec;
    if (!check) fs::create_directories(out, ec);
    int written = 0, stale = 0;
    for (size_t i = 0; i < manifest.levels.size(); ++i) {
        const auto& entry = manifest.levels[i];
        // The number is the place in the manifest, counted from 1, and names the file. The uid
        // comes from the entry, so moving a level changes its file but not its uid.
        int number = static_cast<int>(i) + 1;
        if (!only.empty() && only != entry.name && only != std::to_string(number)) continue;
        std::optional<levelgen::LevelBuilder> level = levelgen::Definitions::Build(entry.name, number);
        if (!level) {
            std::fprintf(stderr, "levelgen: no definition for level %d \"%s\"\n", number, entry.name.c_str());
            return 1;
        }
        level->Uid(entry.uid);
        std::string doc = level->data().ToJsonText() + "\n";
        // The directory is given by out, so the first 11 characters of the resource name are cut
        // off. A shorter name would make substr throw.
        fs::path file =
            out / (Sparkwell::Game::GameLevelManager::LevelResourceName(number).substr(11) + ".json");
        if (check) {
            bool ok = false;
            // A missing file reads as empty text, which never equals a document ending in a
            // newline, so it counts as stale without a look at ok.
            if (ReadText(file, ok) != doc) {
                std::printf("%s: not what levelgen writes for \"%s\"\n", file.c_str(), entry.name.c_str());
                ++stale;
            }
            continue;
        }
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << doc;
        if (!f) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", file.c_str());
            return 1;
        }
        ++written;
    }
    // Files past the end of the manifest would be played as levels that are not in it.
    for (int n = static_cast<int>(manifest.levels.size()) + 1;; ++n) {
        fs::path file = out / (Sparkwell::Game::GameLevelManager::LevelResourceName(n).substr(11) + ".json");
        if (!fs::exists(file, ec)) break;
        if (check) {
            std::printf("%s: not in the manifest\n", file.c_str());
            ++stale;
        } else {
            fs::remove(file, ec);
        }
    }
    if (check) {
        std::printf("%s\n", stale ? "levels out of date: run levelgen" : "levels up to date");
        // Exit code 1 lets a build script notice stale or surplus files.
        return stale ? 1 : 0;
    }
    std::fprintf(stderr, "levelgen: wrote %d level(s) to %s\n", written, out.c_str());
    // Writing nothing is a failure, as when --only matches no entry.
    return written > 0 ? 0 : 1;
}
