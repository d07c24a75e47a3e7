#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One face of a font file, set to one pixel size at a time: metrics and glyph coverage for Font's
// atlas. The desktop reads faces through SDL2_ttf (FreeType); the browser build, which has no
// SDL2_ttf, through stb_truetype. Both read from bytes the caller keeps alive while the face lives.
class FontFace {
public:
    // A glyph's coverage, rows top first, placed against the pen: its left column `left` pixels
    // right of the pen, its top row `top` pixels above the baseline.
    struct Bitmap {
        int w = 0, h = 0, left = 0, top = 0;
        std::vector<uint8_t> alpha;
    };

    // Null with the reason in `error`.
    static std::unique_ptr<FontFace> Open(const char* data, size_t size, int faceIndex, int pixelSize,
                                          std::string& error);
    ~FontFace();
    // Later questions are about glyphs at `pixelSize`; false (the size kept) when it cannot be set.
    bool SetSize(int pixelSize, std::string& error);
    int size() const { return size_; }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int ascent() const { return ascent_; }
    int height() const { return height_; }
    int lineSkip() const { return lineSkip_; }
    bool HasGlyph(char32_t c) const;
    int Advance(char32_t c) const;
    // False (and an empty bitmap) for a glyph with nothing to draw.
    bool Render(char32_t c, Bitmap& out) const;
    int Kerning(char32_t previous, char32_t c) const;

private:
    struct Impl;
    FontFace() = default;
    std::unique_ptr<Impl> impl_;
    int ascent_ = 0, height_ = 0, lineSkip_ = 0, size_ = 0;
};

}  // namespace engine
