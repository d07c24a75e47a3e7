/*
 * Answers glyph questions through SDL_ttf. Opening starts the library if needed and wraps the
 * caller's bytes in a font handle, which Impl closes on destruction. Line metrics are cached at
 * opening and after each successful resize, and Render uses the cached ascent to place its bitmap,
 * so the handle's size and the cached values have to change together.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <mutex>

#include "engine/render/FontFace.h"

namespace engine {
namespace {
// A face is used by one thread (fonts are per thread); opening and closing share SDL_ttf's
// library, so they take this lock.
std::mutex& TtfLibraryLock() {
    // Created on first use, so it is ready whichever face is opened first.
    static std::mutex lock;
    return lock;
}
}  // namespace

struct FontFace::Impl {
    TTF_Font* font = nullptr;
    // Takes the library lock itself. The mutex is not recursive, so a face must not be destroyed
    // by a thread that already holds it.
    ~Impl() {
        if (!font) return;
        std::lock_guard<std::mutex> guard(TtfLibraryLock());
        TTF_CloseFont(font);
    }
};

std::unique_ptr<FontFace> FontFace::Open(const char* data, size_t size, int faceIndex, int px,
                                         std::string& error) {
    std::lock_guard<std::mutex> guard(TtfLibraryLock());
    // Only the first face starts the library; later ones find it running.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 hands rw to SDL_ttf, which closes it with the font, or at once if opening fails. The
    // memory behind rw is not copied.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, px, faceIndex) : nullptr;
    if (!f) {
        error = TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->impl_ = std::make_unique<Impl>();
    face->impl_->font = f;
    face->ascent_ = TTF_FontAscent(f);
    face->height_ = TTF_FontHeight(f);
    face->lineSkip_ = TTF_FontLineSkip(f);
    face->size_ = px;
    return face;
}

FontFace::~FontFace() = default;

bool FontFace::SetSize(int px, std::string& error) {
    if (px == size_) return true;
    // On failure the cached metrics and size_ are left untouched, so they still describe the old
    // size.
    if (TTF_SetFontSize(impl_->font, px) != 0) {
        error = TTF_GetError();
        return false;
    }
    ascent_ = TTF_FontAscent(impl_->font);
    height_ = TTF_FontHeight(impl_->font);
    lineSkip_ = TTF_FontLineSkip(impl_->font);
    size_ = px;
    return true;
}

bool FontFace::HasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(impl_->font, c); }

int FontFace::Advance(char32_t c) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph whose metrics cannot be read takes no room on the line.
    return TTF_GlyphMetrics32(impl_->font, c, &minx, &maxx, &miny, &maxy, &advance) == 0 ? advance : 0;
}

bool FontFace::Render(char32_t c, Bitmap& out) const {
    out = {};
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(impl_->font, c, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(impl_->font, c, SDL_Color{255, 255, 255, 255});
    // RGBA32 means the byte order R, G, B, A on any machine, which is why the copy below finds
    // alpha at offset 3.
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    out.w = rgba->w;
    out.h = rgba->h;
    // The surface's left edge is at the pen (or at minx when the glyph reaches left of it) and its
    // top row lies `ascent` above the baseline.
    out.left = std::min(0, minx);
    out.top = ascent_;
    out.alpha.resize(static_cast<size_t>(out.w) * out.h);
    // Source rows are pitch bytes apart, which may be more than w * 4, while alpha is packed. With
    // w 5 and pitch 20, pixel (2, 1) is read from byte 20 + 8 + 3 = 31 and stored at index 7.
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.alpha[static_cast<size_t>(y) * out.w + x] =
                static_cast<const uint8_t*>(rgba->pixels)[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3];
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

int FontFace::Kerning(char32_t previous, char32_t c) const {
    return TTF_GetFontKerningSizeGlyphs32(impl_->font, previous, c);
}

}  // namespace engine
