/*
 * Loads font files, decodes UTF-8, breaks text into lines and packs glyph bitmaps into atlas
 * pages. Load gets the file's bytes through a per-thread cache and opens one FontFace, which the
 * font's raster sizes share; FaceFor keeps metrics and glyphs per size, and Select must set the
 * size before the shared face is queried for glyphs. Layout and MeasureText both run Arrange,
 * which picks a raster size, fetches glyphs from GlyphFor and places them. GlyphFor fills the
 * atlas only when bitmaps are wanted, so measuring leaves the pages untouched.
 */
#include "engine/render/Font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/FontFace.h"

namespace engine {

// A font file's bytes, mapped rather than read where the system allows: FreeType then brings in only
// the tables and glyphs it uses, a small part of a CJK font.
struct FontBytes {
    // Points into the mapping or into `copy`, whichever holds the bytes. Copying the object is
    // disabled because two owners would unmap the same range twice.
    const char* data = nullptr;
    size_t size = 0;
    void* map = nullptr;
    std::vector<char> copy;
    FontBytes() = default;
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() {
        if (map) munmap(map, size);
    }
};

namespace {
constexpr const char* kKnownCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string& DefaultOverride() {
    static std::string path;
    return path;
}

// Font files are opened once and shared by every size opened from them.
std::shared_ptr<const FontBytes> ReadFile(const std::string& path) {
    auto bytes = std::make_shared<FontBytes>();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        // mmap rejects a length of zero and needs a real file size, so empty files and pipes go on
        // to the stream read below.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* m = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                bytes->map = m;
                bytes->data = static_cast<const char*>(m);
                bytes->size = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
        // The mapping stays valid after its descriptor is closed.
        if (bytes->map) return bytes;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    bytes->copy.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes->copy.empty()) return nullptr;
    bytes->data = bytes->copy.data();
    bytes->size = bytes->copy.size();
    return bytes;
}

std::map<std::string, std::weak_ptr<const FontBytes>>& FileCache() {
    // Per thread, as the fonts made from it (a face is not shared between threads).
    thread_local std::map<std::string, std::weak_ptr<const FontBytes>> cache;
    return cache;
}

std::shared_ptr<const FontBytes> FileData(const std::string& path) {
    auto& cache = FileCache();
    // The cache holds weak references, so the bytes are released with the last font using them. An
    // expired entry fails to lock and the file is read again; a failed read is not remembered.
    if (auto it = cache.find(path); it != cache.end())
        if (auto d = it->second.lock()) return d;
    auto d = ReadFile(path);
    if (d) cache[path] = d;
    return d;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

// A malformed sequence yields one U+FFFD and skips a single byte, so decoding picks up again at
// the next valid lead byte.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length marker from the lead byte: for 0xE4, len is 3 and 0x7F >> 3 =
        // 0x0F leaves 4. Adding six bits each from 0xB8 and 0xAD then gives 0x4E2D.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

Font::Font(std::string path, int faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
    auto data = FileData(path);
    if (!data) {
        Log::Error("Font: cannot read '" + path + "'");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<FontFace> probe = FontFace::Open(data->data, data->size, faceIndex, 16, error);
    if (!probe) {
        Log::Error("Font: '" + path + "' is not a usable font: " + error);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(path, faceIndex));
    // Holding the bytes keeps the memory handed to FontFace::Open in place while the font lives.
    font->data_ = data;
    font->shared_ = probe;
    // The probe was opened at 16 px, so its metrics are stored at once and FaceFor(16), which
    // HasGlyph uses, finds them without resizing.
    Face f;
    f.px = 16;
    f.ascent = probe->ascent();
    f.height = probe->height();
    f.lineSkip = probe->lineSkip();
    font->faces_.emplace(16, std::move(f));
    return font;
}

void Font::SetDefaultPath(const std::string& path) { DefaultOverride() = path; }

std::string Font::FindDefaultPath() {
    // Tested ahead of the static below, so SetDefaultPath still takes effect after a search has
    // been made.
    if (!DefaultOverride().empty()) return DefaultOverride();
    // Looked up once per process: fontconfig's answer does not change while the game runs, and a
    // popen every time text is drawn would cost a frame.
    static const std::string found = [] {
        std::error_code ec;
        if (std::filesystem::exists(kKnownCjkFont, ec)) return std::string(kKnownCjkFont);
        std::string match;
        if (FILE* p = popen("fc-match -f '%{file}' 'sans-serif:lang=zh-cn' 2>/dev/null", "r")) {
            char buf[1024];
            size_t n = fread(buf, 1, sizeof buf - 1, p);
            pclose(p);
            match.assign(buf, n);
        }
        return match;
    }();
    return found;
}

std::shared_ptr<Font> Font::Default() {
    // Each thread keeps its own default font, matching the per-thread file cache. Comparing
    // loadedFrom with the current path reloads after SetDefaultPath, and failedFor stops a bad or
    // absent font from being tried and logged again on every call.
    thread_local std::shared_ptr<Font> font;
    thread_local std::string loadedFrom;
    thread_local std::string failedFor;
    std::string path = FindDefaultPath();
    if (font && loadedFrom == path) return font;
    if (path.empty()) {
        if (failedFor != "<none>")
            Log::Error("Font: no CJK font found (install fonts-wqy-microhei or pass --font)");
        failedFor = "<none>";
        return nullptr;
    }
    if (failedFor == path) return nullptr;
    auto loaded = Load(path);
    if (!loaded) {
        failedFor = path;
        return nullptr;
    }
    font = loaded;
    loadedFrom = path;
    return font;
}

int Font::RasterSize(float size, float pixelsPerUnit) {
    float px = size * pixelsPerUnit;
    // NaN and infinity have no integer to round to.
    if (!std::isfinite(px)) return 1;
    int n = Mathf::Clamp(Mathf::RoundToInt(px), 1, kMaxRasterSize);
    // Larger sizes snap to a coarser grid (at most ~4% off), so text that scales in an animation
    // rasterises a handful of sizes rather than one per frame.
    int step = n <= 20 ? 1 : n <= 48 ? 2 : n <= 96 ? 4 : 8;
    // Rounds to the nearest multiple of step: n = 33 has step 2 and gives 34, n = 50 has step 4
    // and gives 52. The second clamp is needed because rounding up can pass kMaxRasterSize.
    return Mathf::Clamp((n + step / 2) / step * step, 1, kMaxRasterSize);
}

// Returns the metrics and glyph cache for one raster size, made on first use. A size the face
// refuses is not stored, so asking again tries and logs again.
Font::Face* Font::FaceFor(int px) const {
    if (auto it = faces_.find(px); it != faces_.end()) return &it->second;
    if (!shared_) return nullptr;
    std::string error;
    if (!shared_->SetSize(px, error)) {
        Log::Error("Font: cannot size '" + path_ + "' at " + std::to_string(px) + " px: " + error);
        return nullptr;
    }
    Face face;
    face.px = px;
    face.ascent = shared_->ascent();
    face.height = shared_->height();
    face.lineSkip = shared_->lineSkip();
    return &faces_.emplace(px, std::move(face)).first->second;
}

FontFace* Font::Select(const Face& face) const {
    // This size was already accepted when the Face was made, so the error text is not looked at.
    std::string error;
    shared_->SetSize(face.px, error);
    return shared_.get();
}

bool Font::HasGlyph(char32_t c) const {
    Face* face = FaceFor(16);
    return face && Select(*face)->HasGlyph(c);
}

// Packs glyphs left to right on shelves, each as tall as its tallest cell. The spare pixel after a
// glyph on both axes keeps bilinear filtering from mixing in its neighbour. Returns false when the
// glyph would not fit even on an empty page.
bool Font::Place(int w, int h, int& page, int& x, int& y) const {
    constexpr int pad = 1;
    if (w + pad > kPageSize || h + pad > kPageSize) return false;
    if (pages_.empty() || shelfX_ + w + pad > kPageSize) {
        // Next shelf.
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    // Only the newest page is filled; when the height left is too small, a fresh page starts and
    // the shelves begin again at its corner.
    if (pages_.empty() || shelfY_ + h + pad > kPageSize) {
        // Transparent white, not black, so filtered glyph edges keep the text colour instead of
        // darkening.
        auto tex = Texture::Create(kPageSize, kPageSize, {255, 255, 255, 0});
        tex->name = "glyphs:" + path_ + "#" + std::to_string(pages_.size());
        tex->filterMode = FilterMode::Bilinear;
        pages_.push_back(std::move(tex));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + pad;
    shelfH_ = std::max(shelfH_, h + pad);
    return true;
}

const Font::Glyph& Font::GlyphFor(Face& face, char32_t c, bool bitmap) const {
    auto it = face.glyphs.find(c);
    // A glyph first seen while measuring has its advance but no bitmap. It is returned as it is
    // for more measuring and completed below the first time Layout asks for it.
    if (it != face.glyphs.end() && (it->second.placed || !bitmap)) return it->second;
    if (it == face.glyphs.end()) it = face.glyphs.emplace(c, Glyph{}).first;
    Glyph& g = it->second;
    FontFace* font = Select(face);
    // A character the font lacks is drawn as '?' but cached under its own code, so the lookup
    // above finds it next time.
    char32_t shown = font->HasGlyph(c) ? c : U'?';
    g.advance = font->Advance(shown);
    // Headless layout only measures: no bitmap, no atlas page.
    if (!bitmap) return g;
    // Set before rendering, so spaces and glyphs that fail to render or fit are not tried again on
    // later layouts.
    g.placed = true;
    FontFace::Bitmap bmp;
    if (!IsSpace(c) && font->Render(shown, bmp)) {
        auto alpha = [&](int x, int y) { return bmp.alpha[static_cast<size_t>(y) * bmp.w + x]; };
        // Trims the bitmap to its non-transparent pixels to save atlas room. The bounds start
        // inverted, so a blank bitmap leaves x1 below x0 and takes no cell.
        int x0 = bmp.w, x1 = -1, y0 = bmp.h, y1 = -1;
        for (int y = 0; y < bmp.h; ++y)
            for (int x = 0; x < bmp.w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        int page = 0, px = 0, py = 0;
        if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, page, px, py)) {
            g.w = x1 - x0 + 1;
            g.h = y1 - y0 + 1;
            g.page = page;
            g.x = px;
            g.y = py;
            // The trimmed margins go into the offsets so the glyph does not shift: left = 2 with
            // x0 = 1 gives 3, and top = 12 with y0 = 2 gives 10.
            g.offsetX = bmp.left + x0;
            g.top = bmp.top - y0;
            std::vector<Color32> block(static_cast<size_t>(g.w) * g.h);
            for (int row = 0; row < g.h; ++row)
                for (int col = 0; col < g.w; ++col)
                    // Bottom row first, as textures store it.
                    block[static_cast<size_t>(row) * g.w + col] = {255, 255, 255, alpha(x0 + col, y1 - row)};
            pages_[page]->SetPixels(px, py, g.w, g.h, block.data());
        }
    }
    return g;
}

void Font::Layout(float size, std::string_view utf8, TextAnchor anchor, float maxWidth, float pixelsPerUnit,
                  TextLayout& out) const {
    Arrange(size, utf8, anchor, maxWidth, pixelsPerUnit, true, out);
}

void Font::Arrange(float size, std::string_view utf8, TextAnchor anchor, float maxWidth, float pixelsPerUnit,
                   bool bitmaps, TextLayout& out) const {
    out.glyphs.clear();
    out.size = {};
    out.lines = 0;
    // Written as negated comparisons so that NaN is rejected too.
    if (!(size > 0) || !(pixelsPerUnit > 0)) return;
    int px = RasterSize(size, pixelsPerUnit);
    Face* face = FaceFor(px);
    if (!face) return;
    // Layout runs in raster pixels; `scale` turns them into the caller's units.
    const float scale = size / static_cast<float>(px);
    // Size 10 at 2 pixels per unit gives px = 20 and scale = 0.5, so a maxWidth of 50 becomes 100
    // raster pixels. Zero means no wrapping.
    const float maxPx = maxWidth > 0 ? maxWidth / scale : 0;
    std::u32string text = DecodeUtf8(utf8);

    struct Item {
        char32_t c;
        float pen;
        // Points into the face's glyph map while later characters may still insert there, so that
        // container must keep element addresses stable.
        const Glyph* g;
    };
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Item> items;
    std::vector<Line> lines;
    items.reserve(text.size());
    size_t lineBegin = 0;
    float pen = 0;
    char32_t prev = 0;
    auto lineWidth = [&](size_t b, size_t e) {
        // Trailing spaces take no room.
        while (e > b && IsSpace(items[e - 1].c)) --e;
        return e > b ? items[e - 1].pen + items[e - 1].g->advance : 0.0f;
    };
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.push_back({lineBegin, items.size(), lineWidth(lineBegin, items.size())});
            lineBegin = items.size();
            pen = 0;
            prev = 0;
            continue;
        }
        const Glyph& g = GlyphFor(*face, c, bitmaps);
        if (prev) pen += static_cast<float>(Select(*face)->Kerning(prev, c));
        // A space may run past the limit, since trailing spaces do not count. Requiring an item on
        // the line lets a glyph wider than maxPx stand there alone without an empty line before
        // it.
        if (maxPx > 0 && !IsSpace(c) && pen + g.advance > maxPx && items.size() > lineBegin) {
            // Break after the last space of the line when there is one, else before this glyph.
            size_t brk = items.size();
            for (size_t k = items.size(); k > lineBegin; --k)
                if (IsSpace(items[k - 1].c)) {
                    brk = k;
                    break;
                }
            lines.push_back({lineBegin, brk, lineWidth(lineBegin, brk)});
            lineBegin = brk;
            // Items after the break move to the new line and start at 0: if the first has pen 80
            // and the running pen is 110, both drop by 80 and writing goes on at 30. With nothing
            // to carry over, pen itself becomes 0.
            float shift = brk < items.size() ? items[brk].pen : pen;
            for (size_t k = brk; k < items.size(); ++k) items[k].pen -= shift;
            pen -= shift;
        }
        items.push_back({c, pen, &g});
        pen += g.advance;
        prev = c;
    }
    // Closes the last line even when it has no items, so empty text measures one line high and a
    // trailing newline adds a line.
    lines.push_back({lineBegin, items.size(), lineWidth(lineBegin, items.size())});

    float blockW = 0;
    for (auto& l : lines) blockW = std::max(blockW, l.width);
    const float skip = static_cast<float>(face->lineSkip);
    const float blockH = skip * static_cast<float>(lines.size());
    const int h = HorizontalIndex(anchor), v = VerticalIndex(anchor);
    // The anchor is at y = 0 with y up. Two lines of 20 make blockH 40; a middle anchor puts the
    // top at 20 and the bottom at -20.
    const float top = v == 0 ? 0 : v == 1 ? blockH * 0.5f : blockH;
    const float pageSize = static_cast<float>(kPageSize);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x0 = h == 0 ? 0 : h == 1 ? -l.width * 0.5f : -l.width;
        float baseline = top - static_cast<float>(face->ascent) - skip * static_cast<float>(li);
        for (size_t k = l.begin; bitmaps && k < l.end; ++k) {
            const Glyph& g = *items[k].g;
            // No atlas cell, so no quad; the advance was already counted in the pen positions.
            if (g.page < 0) continue;
            float left = x0 + items[k].pen + g.offsetX;
            // baseline + top is the glyph's upper edge, and taking off its height gives the lower
            // edge the rect starts from.
            float bottom = baseline + g.top - g.h;
            PlacedGlyph pg;
            pg.rect = {left * scale, bottom * scale, g.w * scale, g.h * scale};
            pg.uv = {g.x / pageSize, g.y / pageSize, g.w / pageSize, g.h / pageSize};
            pg.page = g.page;
            out.glyphs.push_back(pg);
        }
    }
    out.size = {blockW * scale, blockH * scale};
    out.lines = static_cast<int>(lines.size());
}

Vector2 Font::MeasureText(float size, std::string_view utf8, float maxWidth, float pixelsPerUnit) const {
    TextLayout layout;
    // Shares the line breaking with Layout, so measured and drawn sizes agree for the same
    // arguments. The anchor moves glyphs without changing the size, so its choice here does not
    // matter.
    Arrange(size, utf8, TextAnchor::UpperLeft, maxWidth, pixelsPerUnit, false, layout);
    return layout.size;
}

float Font::LineHeight(float size, float pixelsPerUnit) const {
    if (!(size > 0) || !(pixelsPerUnit > 0)) return 0;
    int px = RasterSize(size, pixelsPerUnit);
    Face* face = FaceFor(px);
    // Converts the line skip from raster pixels to the caller's units: 24 at 20 px for size 10
    // gives 12.
    return face ? static_cast<float>(face->lineSkip) * size / static_cast<float>(px) : 0;
}

}  // namespace engine
