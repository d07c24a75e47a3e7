// contactsheet: tiles level screenshots into sheets, each tile labelled with its level number.
//   contactsheet --out PREFIX [--columns N] [--rows N] [--tile WxH] NUMBER=SHOT.png ...
// Writes PREFIX-1.png, PREFIX-2.png, ... (columns x rows tiles each) and prints their names.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using engine::Color32;
using engine::Texture;

// Returns 2 for main to pass on, which keeps a bad command line apart from the 1 of an unreadable
// shot or a failed save.
int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "contactsheet: %s\nusage: contactsheet --out PREFIX [--columns N] [--rows N] [--tile WxH] "
                 "NUMBER=SHOT.png ...\n",
                 problem.c_str());
    return 2;
}

// Digits 3 wide and 5 high, one row per 3 bits, top row first.
const int kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                            {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                            {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// (x0, y0) is the bottom-left corner. Pixels outside the texture are skipped, so a label wider
// than its tile can't write past the sheet's edge.
void Fill(Texture& t, int x0, int y0, int w, int h, Color32 c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < t.width() && y < t.height()) t.SetPixel(x, y, c);
}

// A number written from the top-left corner (x, top) downwards; pixel (0, 0) is bottom-left.
void Label(Texture& t, int x, int top, int number, int scale) {
    std::string s = std::to_string(number);
    // Sizes are in cells of scale pixels: 3 for a digit and 1 for the gap after it, plus 1 on the
    // left; 5 rows plus 1 above and below. At scale 3, "12" gets a box 27 wide and 21 high.
    int w = static_cast<int>(s.size()) * 4 * scale + scale, h = 7 * scale;
    Fill(t, x, top - h, w, h, {0, 0, 0, 200});
    for (size_t i = 0; i < s.size(); ++i) {
        const int* d = kDigits[s[i] - '0'];
        // Bit 4 is the left column, so a row of 6 lights the left and middle cells. Rows go down
        // while y goes up: with top 100 and scale 3, row 0 starts at y 94 and row 4 at 82.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (d[row] & (4 >> col))
                    Fill(t, x + scale + static_cast<int>(i) * 4 * scale + col * scale,
                         top - scale - (row + 1) * scale, scale, scale, {255, 255, 255, 255});
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string prefix;
    int columns = 8, rows = 4, tileW = 180, tileH = 320;
    std::vector<std::pair<int, std::string>> shots;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, matches none of these branches and ends as an
        // unknown argument.
        if (a == "--out" && i + 1 < argc) {
            prefix = argv[++i];
        } else if ((a == "--columns" || a == "--rows") && i + 1 < argc) {
            // Text that isn't a number reads as 0, which the range check turns away.
            int n = std::atoi(argv[++i]);
            if (n < 1 || n > 40) return Usage(a + " needs 1 to 40");
            (a == "--columns" ? columns : rows) = n;
        } else if (a == "--tile" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &tileW, &tileH) != 2 || tileW < 16 || tileH < 16 ||
                tileW > 1024 || tileH > 1024)
                return Usage("--tile needs WxH from 16 to 1024");
        } else if (a.find('=') != std::string::npos && a[0] != '-') {
            // atoi stops at the first '=', and the path is all that follows it, so a path may
            // itself contain '='.
            shots.push_back({std::atoi(a.c_str()), a.substr(a.find('=') + 1)});
        } else {
            return Usage("unknown argument " + a);
        }
    }
    if (prefix.empty() || shots.empty()) return Usage("needs --out and at least one NUMBER=SHOT.png");
    const int perSheet = columns * rows, gap = 4;
    int status = 0;
    for (size_t first = 0, sheet = 1; first < shots.size(); first += perSheet, ++sheet) {
        size_t count = std::min(shots.size() - first, static_cast<size_t>(perSheet));
        // Rounded up, so the last sheet is only as tall as its shots need: 10 shots in 8 columns
        // take 2 rows.
        int usedRows = static_cast<int>((count + columns - 1) / columns);
        auto out =
            Texture::Create(columns * (tileW + gap) + gap, usedRows * (tileH + gap) + gap, {24, 24, 30, 255});
        for (size_t k = 0; k < count; ++k) {
            const auto& [number, path] = shots[first + k];
            int col = static_cast<int>(k) % columns, row = static_cast<int>(k) / columns;
            // Rows are counted from the top edge, as y grows upwards. With 2 rows of 320 the sheet
            // is 652 high, and the second row has top 324 and fills y 4 to 323.
            int x0 = gap + col * (tileW + gap), top = out->height() - gap - row * (tileH + gap);
            auto shot = Texture::LoadPNG(path);
            // An unreadable shot leaves a red tile, still labelled, and the remaining shots are
            // drawn; only the exit status tells of it.
            if (!shot) {
                std::fprintf(stderr, "contactsheet: cannot read %s\n", path.c_str());
                Fill(*out, x0, top - tileH, tileW, tileH, {120, 0, 0, 255});
                status = 1;
            } else {
                // Nearest sample: the shots are already small, and the edges stay crisp.
                for (int y = 0; y < tileH; ++y)
                    for (int x = 0; x < tileW; ++x)
                        out->SetPixel(x0 + x, top - tileH + y,
                                      shot->GetPixel(x * shot->width() / tileW, y * shot->height() / tileH));
            }
            // Drawn after the shot, which would otherwise paint over it.
            Label(*out, x0 + 2, top - 2, number, 3);
        }
        std::string file = prefix + "-" + std::to_string(sheet) + ".png";
        // A failed save stops the run, but sheets already written stay, and only their names have
        // been printed.
        if (!out->SavePNG(file)) return 1;
        std::printf("%s\n", file.c_str());
    }
    return status;
}
