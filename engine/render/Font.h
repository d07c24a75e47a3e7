#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"

namespace engine {

struct FontBytes;
class FontFace;

// One glyph of laid-out text: its quad in the caller's units (y up, relative to the anchor point), the
// part of the atlas page it shows, and that page.
struct PlacedGlyph {
    Rect rect;
    Rect uv;
    int page = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vector2 size;  // the block's width and height
    int lines = 0;
};

// A TrueType / OpenType font (read through FontFace). Glyphs are rasterised on demand at the pixel size the
// text will cover on screen and kept in white-on-transparent atlas pages, so drawing text is drawing textured
// quads tinted by the vertex colour.
//
// A size is the font size (the point size, roughly the em height) in the caller's units; lines
// are LineHeight() apart (about 1.2 sizes). `pixelsPerUnit` tells how many target pixels one unit
// covers (1 for screen pixels, the camera's scale for world text) and so picks the raster size. Lines break
// at '\n' and, with a positive maxWidth, at the last space that fits, or anywhere for text without spaces
// (Chinese).
class Font {
public:
    static constexpr int kMaxRasterSize = 256;
    static constexpr int kPageSize = 1024;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // nullptr with a logged error when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // The default (CJK-capable) font, loaded once; nullptr with one logged error when none is found.
    static std::shared_ptr<Font> Default();
    // Overrides the default font file (the --font option); takes effect for later Default() calls.
    static void SetDefaultPath(const std::string& path);
    // The override, else the known WenQuanYi Micro Hei path, else fontconfig's match for Chinese.
    static std::string FindDefaultPath();

    const std::string& path() const { return path_; }
    bool HasGlyph(char32_t c) const;

    void Layout(float size, std::string_view utf8, TextAnchor anchor, float maxWidth, float pixelsPerUnit,
                TextLayout& out) const;
    Vector2 MeasureText(float size, std::string_view utf8, float maxWidth = 0, float pixelsPerUnit = 1) const;
    // Distance between baselines.
    float LineHeight(float size, float pixelsPerUnit = 1) const;

    const std::shared_ptr<Texture>& page(int i) const { return pages_.at(i); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Glyph {
        int page = -1;                   // -1: nothing to draw (space)
        int x = 0, y = 0, w = 0, h = 0;  // texels in the page, y from the bottom
        int offsetX = 0;                 // from the pen to the bitmap's left edge
        int top = 0;                     // from the baseline up to the bitmap's top edge
        int advance = 0;
        bool placed = false;  // bitmap made (measuring needs the advance only)
    };
    struct Face {
        int px = 0;  // the shared font's size for this face
        int ascent = 0, height = 0, lineSkip = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    explicit Font(std::string path, int faceIndex);
    Face* FaceFor(int pixelSize) const;
    // Sets the shared font to the face's size before FreeType is asked about it.
    FontFace* Select(const Face& face) const;
    // `bitmap`: rasterise the glyph into a page too; measuring needs only its advance.
    const Glyph& GlyphFor(Face& face, char32_t c, bool bitmap) const;
    void Arrange(float size, std::string_view utf8, TextAnchor anchor, float maxWidth, float pixelsPerUnit,
                 bool bitmaps, TextLayout& out) const;
    bool Place(int w, int h, int& page, int& x, int& y) const;
    static int RasterSize(float size, float pixelsPerUnit);

    std::string path_;
    int faceIndex_;
    // The file's bytes; the face reads from them.
    std::shared_ptr<const FontBytes> data_;
    mutable std::map<int, Face> faces_;
    // One FreeType face resized between sizes: a face per size held ~0.2-0.8 MiB of tables each.
    std::shared_ptr<FontFace> shared_;
    mutable std::vector<std::shared_ptr<Texture>> pages_;
    // Shelf packing in the last page.
    mutable int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace engine
