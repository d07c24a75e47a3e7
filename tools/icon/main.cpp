// icon: draws the application icon with the game's own renderer and art, offscreen.
//
//   icon --out DIR [--sizes 16,32,...]
//
// Writes DIR/sparkwell-N.png for each size N (default 16, 24, 32, 48, 64, 128, 256, 512): the
// classic figure standing on a lit block, on the night-sky tile of the menus. The build runs it
// for the desktop package's icon theme and the web page's icons.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/Content/ContentLibrary.h"
#include "game/Content/SkinIcons.h"
#include "game/UI/Kit/UiStyle.h"

namespace {
using namespace engine;

Color32 Bytes(const Color& c) { return Color32::From(c); }

// A rounded rectangle as a triangle fan, in target pixels (y down).
void RoundedRect(SoftwareRasterizer& r, float x, float y, float w, float h, float radius, Color32 top,
                 Color32 bottom) {
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    auto colourAt = [&](float py) {
        float t = std::clamp((py - y) / h, 0.0f, 1.0f);
        auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        return Color32{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
    };
    const Vector2 centre{x + w / 2, y + h / 2};
    v.push_back({centre, colourAt(centre.y), {0.5f, 0.5f}});
    const int perCorner = 12;
    const Vector2 corners[4] = {{x + w - radius, y + h - radius},
                                {x + radius, y + h - radius},
                                {x + radius, y + radius},
                                {x + w - radius, y + radius}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= perCorner; ++i) {
            float a = Mathf::PI / 2 * (c + static_cast<float>(i) / perCorner);
            Vector2 p{corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)};
            v.push_back({p, colourAt(p.y), {0.5f, 0.5f}});
        }
    const uint32_t n = static_cast<uint32_t>(v.size());
    for (uint32_t i = 1; i < n; ++i) idx.insert(idx.end(), {0u, i, i + 1 < n ? i + 1 : 1u});
    r.Submit(v.data(), v.size(), idx.data(), idx.size(), Texture::White());
}

// One frame of the icon at `size` pixels; drawn on an opaque `clear`.
std::vector<uint32_t> Draw(int size, uint32_t clear, const Sprite& figure) {
    const float s = static_cast<float>(size);
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    SoftwareRasterizer raster(1);
    raster.Begin(pixels.data(), size, size, size, clear);
    using namespace Sparkwell::UI;
    // The tile: the menus' night sky.
    RoundedRect(raster, 0.03f * s, 0.03f * s, 0.94f * s, 0.94f * s, 0.2f * s, {38, 48, 104, 255},
                {14, 18, 44, 255});
    // A lit block: the outline strip around the bright fill.
    const Color32 lit = Bytes(UiStyle::Primary);
    const Color32 rim{196, 140, 30, 255};
    RoundedRect(raster, 0.16f * s, 0.66f * s, 0.68f * s, 0.17f * s, 0.05f * s, rim, rim);
    RoundedRect(raster, 0.19f * s, 0.685f * s, 0.62f * s, 0.12f * s, 0.035f * s, {255, 236, 150, 255}, lit);
    // The figure standing on it.
    const float fig = 0.56f * s;
    const float left = (s - fig) / 2, top = 0.675f * s - fig * 0.9f;
    const Rect uv = figure.uvRect();
    Vertex q[4] = {{{left, top}, {255, 255, 255, 255}, {uv.x, uv.y + uv.height}},
                   {{left + fig, top}, {255, 255, 255, 255}, {uv.x + uv.width, uv.y + uv.height}},
                   {{left + fig, top + fig}, {255, 255, 255, 255}, {uv.x + uv.width, uv.y}},
                   {{left, top + fig}, {255, 255, 255, 255}, {uv.x, uv.y}}};
    const uint32_t quad[] = {0, 1, 2, 0, 2, 3};
    raster.Submit(q, 4, quad, 6, figure.texture());
    raster.Finish();
    return pixels;
}

// Drawn `ss` times larger on black and on white; the difference gives each pixel's coverage, and
// the box filter down to `size` smooths the edges at the small sizes.
std::shared_ptr<Texture> Render(int size, int ss, const Sprite& figure) {
    const int big = size * ss;
    const std::vector<uint32_t> onBlack = Draw(big, 0xFF000000u, figure),
                                onWhite = Draw(big, 0xFFFFFFFFu, figure);
    std::vector<Color32> out(static_cast<size_t>(size) * size);
    auto ch = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            long sum[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < ss; ++dy)
                for (int dx = 0; dx < ss; ++dx) {
                    const size_t at = static_cast<size_t>(y * ss + dy) * big + (x * ss + dx);
                    const int a = std::clamp(255 - (ch(onWhite[at], 8) - ch(onBlack[at], 8)), 0, 255);
                    alpha += a;
                    for (int c = 0; c < 3; ++c) sum[c] += ch(onBlack[at], 16 - 8 * c);  // premultiplied
                }
            auto colour = [&](int c) {
                return static_cast<uint8_t>(alpha ? std::min<long>(255, sum[c] * 255 / alpha) : 0);
            };
            // Bottom row first, as textures store it.
            out[static_cast<size_t>(size - 1 - y) * size + x] = {colour(0), colour(1), colour(2),
                                                                 static_cast<uint8_t>(alpha / (ss * ss))};
        }
    return Texture::FromPixels(size, size, std::move(out));
}

bool ParseSizes(const std::string& list, std::vector<int>& out) {
    out.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        long v = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end || v < 16 || v > 1024) return false;
        out.push_back(static_cast<int>(v));
    }
    return !out.empty();
}
}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (a == "--sizes" && i + 1 < argc) {
            if (!ParseSizes(argv[++i], sizes)) {
                std::fprintf(stderr, "icon: --sizes takes sizes from 16 to 1024, comma-separated\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: icon --out DIR [--sizes 16,32,...]\n");
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: icon --out DIR [--sizes 16,32,...]\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    engine::Log::SetStderr(false);
    engine::App app;
    Sparkwell::Content::ContentLibrary::RegisterAll();
    for (int size : sizes) {
        const int ss = std::max(1, std::min(4, 2048 / size));
        // The figure at the pixels it covers in the supersampled frame.
        const int figurePixels = std::clamp(static_cast<int>(0.56f * size * ss), 16, 1024);
        auto figure = Sparkwell::Content::SkinIcons::Render(
            "Classic", Sparkwell::Content::SkinIcons::Style::Plain, figurePixels);
        if (!figure) {
            std::fprintf(stderr, "icon: cannot draw the figure\n");
            return 1;
        }
        auto icon = Render(size, ss, *figure);
        const std::string path =
            (std::filesystem::path(outDir) / ("sparkwell-" + std::to_string(size) + ".png")).string();
        if (!icon || !icon->SavePNG(path)) {
            std::fprintf(stderr, "icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
