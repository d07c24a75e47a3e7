/*
 * Answers glyph questions from a font held in memory through stb_truetype, which reports in the
 * font's own units; one scale factor turns these into whole pixels. Opening parses the font and
 * sets the first size. SetSize then updates the scale and the three line metrics together, and
 * advances, kerning and bitmaps read whatever scale was set last.
 */
#include <cmath>

#include "engine/render/FontFace.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine {

struct FontFace::Impl {
    // Points into the caller's bytes rather than copying them.
    stbtt_fontinfo info{};
    float scale = 1;
};

std::unique_ptr<FontFace> FontFace::Open(const char* data, size_t size, int faceIndex, int px,
                                         std::string& error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const int offset = stbtt_GetFontOffsetForIndex(bytes, faceIndex);
    auto impl = std::make_unique<Impl>();
    if (size < 12 || offset < 0 || !stbtt_InitFont(&impl->info, bytes, offset)) {
        error = "not a TrueType font or collection";
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->impl_ = std::move(impl);
    // A new face has size_ 0, so a non-zero px gets past the early return and fills in scale and
    // metrics.
    face->SetSize(px, error);
    return face;
}

FontFace::~FontFace() = default;

bool FontFace::SetSize(int px, std::string&) {
    if (px == size_) return true;
    // The pixel size is the em height, as FreeType's character size is.
    impl_->scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(px));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // Ascent and descent round up separately, the line skip to nearest. With scale 1/64, ascent
    // 1000, descent -250 and gap 100 this gives ascent 16, height 16 + 4 = 20 and line skip 21.
    ascent_ = static_cast<int>(std::ceil(ascent * impl_->scale));
    height_ = ascent_ + static_cast<int>(std::ceil(-descent * impl_->scale));
    lineSkip_ = static_cast<int>(std::lround((ascent - descent + gap) * impl_->scale));
    size_ = px;
    return true;
}

bool FontFace::HasGlyph(char32_t c) const {
    // Index 0 is the font's missing-glyph entry, so it counts as not covered.
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0;
}

int FontFace::Advance(char32_t c) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &advance, &bearing);
    return static_cast<int>(std::lround(advance * impl_->scale));
}

bool FontFace::Render(char32_t c, Bitmap& out) const {
    out = {};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(c), impl_->scale, impl_->scale, &x0, &y0, &x1,
                                &y1);
    // A space has an empty box; out stays cleared.
    if (x1 <= x0 || y1 <= y0) return false;
    out.w = x1 - x0;
    out.h = y1 - y0;
    out.left = x0;
    out.top = -y0;  // y0 is measured down from the baseline
    out.alpha.assign(static_cast<size_t>(out.w) * out.h, 0);
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeCodepointBitmap(&impl_->info, out.alpha.data(), out.w, out.h, out.w, impl_->scale, impl_->scale,
                              static_cast<int>(c));
    return true;
}

int FontFace::Kerning(char32_t previous, char32_t c) const {
    const int k =
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(previous), static_cast<int>(c));
    return static_cast<int>(std::lround(k * impl_->scale));
}

}  // namespace engine
