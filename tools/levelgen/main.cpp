// levelgen: writes the level documents of resources/GameLevels from their definitions.
//   levelgen [--out DIR] [--only N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/levelgen/LevelCatalog.h"

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(SPARKWELL_SOURCE_DIR) / "resources" / "GameLevels";
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only = std::atoi(argv[++i]);
            if (only <= 0) {
                std::fprintf(stderr, "levelgen: --only needs a level number\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "levelgen: unknown argument %s\nusage: levelgen [--out DIR] [--only N]\n",
                         a.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    int written = 0;
    for (const levelgen::LevelBuilder& level : levelgen::LevelCatalog::All()) {
        if (only && level.number() != only) continue;
        char name[32];
        std::snprintf(name, sizeof name, "Level_%03d.json", level.number());
        std::ofstream f(out / name, std::ios::binary | std::ios::trunc);
        f << level.data().ToJsonText() << "\n";
        if (!f) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", (out / name).c_str());
            return 1;
        }
        ++written;
    }
    std::fprintf(stderr, "levelgen: wrote %d level(s) to %s\n", written, out.c_str());
    return written > 0 ? 0 : 1;
}
