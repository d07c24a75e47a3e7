/*
 * Shows draw lists through SDL along one of four paths, fixed when the backend is created. The
 * engine's rasterizer writes into the window's own surface (direct_), into an offscreen surface
 * (surface_ without renderer_) or into framePixels_, which a streaming texture carries to the
 * window (streamed_); otherwise SDL draws batches of triangles from cached textures. BeginFrame,
 * Draw and EndFrame each branch on the same members, so a new path has to be handled in all three.
 * UpdateViewport places the game screen inside the output, and the other methods work from that
 * rectangle.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/RepeatWrap.h"

namespace engine {
namespace {

// An "accelerated" renderer whose OpenGL driver is a software one (Mesa's llvmpipe or softpipe,
// SwiftShader): what virtual machines and remote desktops without a GPU offer.
bool DrawsOnTheCpu(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // Six characters are compared, so SDL's "opengles" and "opengles2" drivers match as well as
    // "opengl". Other drivers answer false.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, which needs a current GL context: the renderer passed in has to exist
    // already and be the one just created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

namespace {
// SDL's software triangles work in ints: edge functions of half-pixel coordinates, and texel
// coordinates times twice the area. A triangle far bigger than the target (a zoom from close up)
// overflows them and samples outside its texture: a crash when that memory is not mapped. Such
// triangles are drawn in pieces small enough for both; pieces off the target are left out.
constexpr double kSoftwareTriangleLimit = 1 << 29;

// Appends the vertex halfway between two others and returns its index. The ends are copied first
// because push_back may move the array.
int MidVertex(std::vector<SDL_Vertex>& vs, int a, int b) {
    const SDL_Vertex p = vs[a], q = vs[b];
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    vs.push_back(
        SDL_Vertex{{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
                   {mid(p.color.r, q.color.r), mid(p.color.g, q.color.g), mid(p.color.b, q.color.b),
                    mid(p.color.a, q.color.a)},
                   {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}});
    return static_cast<int>(vs.size()) - 1;
}

// Adds triangle a, b, c to the index list, or splits it into four at its edge midpoints and tries
// again with each. `texels` is the texture's larger side; width and height are the output size.
void AddSoftwareTriangle(std::vector<SDL_Vertex>& vs, std::vector<int>& is, int a, int b, int c,
                         double texels, int width, int height, int depth = 0) {
    const SDL_FPoint pa = vs[a].position, pb = vs[b].position, pc = vs[c].position;
    const double twiceArea =
        std::fabs(double(pb.x - pa.x) * (pc.y - pa.y) - double(pb.y - pa.y) * (pc.x - pa.x));
    // In half pixels SDL's area is four times this one; its edge functions, over the triangle's
    // bounds, stay within a few times the square of its extent.
    const double span = std::max({std::fabs(double(pb.x) - pa.x), std::fabs(double(pb.y) - pa.y),
                                  std::fabs(double(pc.x) - pa.x), std::fabs(double(pc.y) - pa.y)});
    // A right triangle with legs of 1000 pixels and 257 texels gives 1000000 * 4 * 257 = 1.03e9,
    // above the limit of 5.37e8; each of its quarters gives 2.57e8 and is kept. By extent alone
    // the limit is reached at about 5793 pixels. The depth bound ends the recursion whatever the
    // coordinates are.
    if (!(twiceArea * 4 * texels >= kSoftwareTriangleLimit || span * span * 16 >= kSoftwareTriangleLimit) ||
        depth >= 24) {
        is.insert(is.end(), {a, b, c});
        return;
    }
    // Dropping pieces that lie wholly beyond one side keeps the splitting cheap, since a huge
    // triangle has most of its area off the target. Triangles small enough to be kept above do not
    // come this far.
    if (std::max({pa.x, pb.x, pc.x}) < 0 || std::max({pa.y, pb.y, pc.y}) < 0 ||
        std::min({pa.x, pb.x, pc.x}) > width || std::min({pa.y, pb.y, pc.y}) > height)
        return;
    // Three corner triangles and the middle one, each with the winding of the original.
    const int ab = MidVertex(vs, a, b), bc = MidVertex(vs, b, c), ca = MidVertex(vs, c, a);
    for (const auto& t :
         {std::array{a, ab, ca}, std::array{ab, b, bc}, std::array{ca, bc, c}, std::array{ab, bc, ca}})
        AddSoftwareTriangle(vs, is, t[0], t[1], t[2], texels, width, height, depth + 1);
}
}  // namespace

// Makes a backend that draws into memory, for ReadPixels. On failure it returns null and, when
// `error` is given, stores the reason there.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, std::string* error,
                                                                    OffscreenRenderer renderer) {
    if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
        if (error) *error = "invalid offscreen size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    // One 32-bit word per pixel, alpha in the top byte, then red, green and blue: the layout the
    // rasterizer's clear colour and ReadPixels use.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    // Stays null for the engine's own rasterizer; a null renderer_ is what sends the later calls
    // down that path.
    SDL_Renderer* r = nullptr;
    if (renderer == OffscreenRenderer::SdlSoftware) {
        r = SDL_CreateSoftwareRenderer(surface);
        if (!r) {
            if (error) *error = std::string("cannot create a software renderer: ") + SDL_GetError();
            // No backend owns the surface yet, so it has to be freed by hand here.
            SDL_FreeSurface(surface);
            return nullptr;
        }
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->surface_ = surface;
    b->renderer_ = r;
    b->software_ = true;
    // Needs surface_ to be set, as the size is read from it.
    b->UpdateViewport();
    return b;
}

// Picks the drawing path for a window: SDL's accelerated renderer when there is a real GPU, else
// the engine's rasterizer, else SDL's software renderer. With sdlRenderer set an SDL renderer is
// kept in every case, and the rasterizer's picture then reaches the window through a streaming
// texture.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, std::string* error,
                                                                    bool sdlRenderer) {
    if (!window) {
        if (error) *error = "no window";
        return nullptr;
    }
    bool software = false;
    // A window surface (ours without a GPU, or SDL's software renderer's) would otherwise be backed
    // by a texture of a GL renderer (a software one then) that waits for the display's refresh; the
    // system's own image transfer does not. SDL decides this once, at the first surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SPARKWELL_WINDOW_RASTERIZER=0 keeps SDL's own renderers (to compare the two).
    const char* choice = SDL_getenv("SPARKWELL_WINDOW_RASTERIZER");
    // An unset variable, or a value other than "0", leaves the rasterizer enabled.
    const bool ours = !(choice && std::strcmp(choice, "0") == 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The renderer has to be created before it can be judged, because the test asks its live GL
    // context.
    if (r && ours && !sdlRenderer && DrawsOnTheCpu(r)) {
        // A GL driver that rasterizes on the processor (a machine without a GPU) is slower than ours.
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!r) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asks the renderer that was really obtained; its own flags may mark it as software.
    if (SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) software = true;
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = window;
    b->software_ = software;
    // From here `software` says there is no GPU, and `rasterize` that the engine fills the pixels
    // itself.
    const bool rasterize = software && ours;
    if (rasterize && !sdlRenderer) {
        // Without a GPU the rasterizer draws straight into the window's own pixels: no texture
        // upload, no copy, and none of the vsync SDL simulates for a software renderer by sleeping.
        SDL_DestroyRenderer(r);
        r = nullptr;
        // SDL does not allow a window's surface and a renderer on the same window, so the renderer
        // had to go first.
        SDL_Surface* ws = SDL_GetWindowSurface(window);
        // The rasterizer writes words with red in bits 16 to 23, green in 8 to 15 and blue in 0 to
        // 7. A surface laid out otherwise cannot take them directly; then a software renderer is
        // made again and the streaming path converts.
        if (ws && ws->format->BytesPerPixel == 4 && ws->format->Rmask == 0x00FF0000u &&
            ws->format->Gmask == 0x0000FF00u && ws->format->Bmask == 0x000000FFu) {
            b->direct_ = true;
        } else if (!(r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))) {
            if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return nullptr;
        }
    }
    b->renderer_ = r;
    // The rasterizer without direct access means streaming. If both flags are false, SDL draws the
    // geometry.
    b->streamed_ = rasterize && !b->direct_;
    b->UpdateViewport();
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    // Order matters: textures belong to the renderer and go before it, and a software renderer
    // draws into surface_, which goes last. The window is not destroyed here; it stays with the
    // caller.
    for (auto& [id, c] : textures_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (stream_) SDL_DestroyTexture(stream_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Measures the output and places the game screen in it: the override if one is set, else a centred
// column when the output is wider than kPhoneAspect, else the whole output. Offscreen surfaces are
// always used whole.
void SdlRenderBackend::UpdateViewport() {
    int w = 0, h = 0;
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else if (direct_) {
        // A resized window gets a new surface.
        if (SDL_Surface* ws = SDL_GetWindowSurface(window_)) w = ws->w, h = ws->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    // At least 1, since a window may report 0 and these sizes are divisors here and in
    // WindowViewport.
    outW_ = std::max(1, w);
    outH_ = std::max(1, h);
    viewX_ = viewY_ = 0;
    viewW_ = outW_;
    viewH_ = outH_;
    // A width of 0 or less switches the override off. The clamps keep at least one pixel inside
    // the output: x = 900 in an output 800 wide becomes 799 with a width of 1.
    if (!surface_ && overW_ > 0) {
        viewX_ = std::clamp(overX_, 0, outW_ - 1);
        viewY_ = std::clamp(overY_, 0, outH_ - 1);
        viewW_ = std::clamp(overW_, 1, outW_ - viewX_);
        viewH_ = std::clamp(overH_, 1, outH_ - viewY_);
    } else if (!surface_ && static_cast<float>(outW_) / outH_ > kPhoneAspect) {
        // If kPhoneAspect were 0.5, an output of 1000x800 would get a view 400 wide starting at x
        // = 300.
        viewW_ = std::max(1, static_cast<int>(std::lround(outH_ * kPhoneAspect)));
        viewX_ = (outW_ - viewW_) / 2;
    }
}

void SdlRenderBackend::SetViewportOverride(int x, int y, int w, int h) {
    overX_ = x;
    overY_ = y;
    overW_ = w;
    overH_ = h;
    UpdateViewport();
}

// Converts the view from output pixels to window units, which differ on high-density displays:
// with an output 2000 wide and a window 1000 wide, x = 500 becomes 250. Without a window the
// values come back unchanged.
void SdlRenderBackend::WindowViewport(int& x, int& y, int& w, int& h) const {
    int ww = outW_, wh = outH_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    double sx = static_cast<double>(ww) / outW_, sy = static_cast<double>(wh) / outH_;
    x = static_cast<int>(std::lround(viewX_ * sx));
    y = static_cast<int>(std::lround(viewY_ * sy));
    w = static_cast<int>(std::lround(viewW_ * sx));
    h = static_cast<int>(std::lround(viewH_ * sy));
}

void SdlRenderBackend::BeginFrame(Color clear) {
    // The clock by which EndFrame ages the cached textures.
    ++frame_;
    // Before anything is drawn, so that a resize between frames is picked up by all paths below.
    UpdateViewport();
    if (direct_) {
        SDL_Surface* ws = SDL_GetWindowSurface(window_);
        if (!ws) return;
        // The rasterizer clears just the view, so the area around it is painted here, and only
        // when there is any.
        if (viewW_ != ws->w || viewH_ != ws->h) SDL_FillRect(ws, nullptr, 0xFF000000u);  // the bars
        Color32 c = Color32::From(clear);
        // The pitch counts bytes, so the row offset is added to a byte pointer; viewX_ is added
        // after the cast and counts pixels.
        auto* origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ws->pixels) +
                                                   static_cast<size_t>(viewY_) * ws->pitch) +
                       viewX_;
        // The stride is the surface's pitch in pixels, which may exceed the view's width. The
        // clear colour is made opaque: red 255, green 128, blue 0 gives 0xFFFF8000.
        rasterizer_.Begin(origin, viewW_, viewH_, ws->pitch / 4,
                          0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        return;
    }
    if (!renderer_) {
        Color32 c = Color32::From(clear);
        rasterizer_.Begin(static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                          surface_->pitch / 4,
                          0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        return;
    }
    if (streamed_) {
        // The game screen only; the bars are the window's clear colour at present time.
        if (!stream_ || streamW_ != viewW_ || streamH_ != viewH_) {
            if (stream_) SDL_DestroyTexture(stream_);
            // Sized to the view, so it is remade when that changes.
            stream_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        viewW_, viewH_);
            // The finished frame replaces what is below it; blending would let its alpha values
            // show.
            if (stream_) SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
            // Recorded even when the creation failed; the null stream_ alone makes the next frame
            // try again.
            streamW_ = viewW_;
            streamH_ = viewH_;
        }
        // Rows are packed without padding, so the stride passed below is viewW_ and EndFrame
        // uploads with viewW_ * 4 bytes per row.
        framePixels_.resize(static_cast<size_t>(viewW_) * viewH_);
        Color32 c = Color32::From(clear);
        rasterizer_.Begin(framePixels_.data(), viewW_, viewH_, viewW_,
                          0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        return;
    }
    // The clip of the last frame would also cut the fill below. Resetting clipOn_ with it keeps
    // Draw's record equal to SDL's state.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Color32 c = Color32::From(clear);
    // SDL_RenderClear covers the whole output, so with bars it paints them black and the view is
    // filled separately.
    if (viewW_ != outW_ || viewH_ != outH_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect vp{viewX_, viewY_, viewW_, viewH_};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &vp);
    } else {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    // Geometry without a texture is blended with the renderer's draw mode, so it has to be back on
    // before Draw.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Returns the SDL copy of a texture, made or refreshed when its version has changed. Null means
// drawing without a texture: either none was given or SDL could not create one, which is logged.
SDL_Texture* SdlRenderBackend::Upload(const std::shared_ptr<const Texture>& tex) {
    if (!tex) return nullptr;
    Cached& c = textures_[tex->id()];
    // Set on cache hits too, or a texture in steady use would age out in EndFrame.
    c.lastUsed = frame_;
    if (c.texture && c.version == tex->version()) return c.texture;
    // SDL's software triangles sample texel floor(u * (width - 1)): one extra, repeated column and row
    // make that floor(u * w), the texel the coordinate lies in.
    const int pad = software_ ? 1 : 0;
    // For a width of 4 the copy is 5 wide: u = 0.3 samples floor(0.3 * 4) = 1, the texel it lies
    // in. Unpadded, floor(0.3 * 3) would pick texel 0.
    const int tw = tex->width() + pad, th = tex->height() + pad;
    // An SDL texture cannot change size, so one that no longer fits is replaced; otherwise only
    // its pixels are renewed.
    if (c.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
        if (w != tw || h != th) {
            SDL_DestroyTexture(c.texture);
            c.texture = nullptr;
        }
    }
    if (!c.texture) {
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!c.texture) {
            Log::Error("Render: cannot create a texture for '" + tex->name + "': " + SDL_GetError());
            // Removes the entry made above, so the cache keeps none without a texture. `c` must
            // not be used after this.
            textures_.erase(tex->id());
            return nullptr;
        }
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    // Applied together with the pixels, not on a cache hit.
    SDL_SetTextureScaleMode(
        c.texture, tex->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Rows go up as they are (bottom row first), so SDL's v equals ours.
    const auto& px = tex->pixels();
    const int w = tex->width(), h = tex->height();
    uploadBuffer_.resize(static_cast<size_t>(tw) * th);
    for (int y = 0; y < th; ++y) {
        // The min repeats the last row, and below the last column, into the padding: with h = 4, y
        // = 4 reads row 3.
        const Color32* row = px.data() + static_cast<size_t>(std::min(y, h - 1)) * w;
        uint32_t* out = uploadBuffer_.data() + static_cast<size_t>(y) * tw;
        for (int x = 0; x < tw; ++x) {
            const Color32& p = row[std::min(x, w - 1)];
            out[x] = (uint32_t{p.a} << 24) | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
        }
    }
    SDL_UpdateTexture(c.texture, nullptr, uploadBuffer_.data(), tw * 4);
    // The cache does not keep the texture alive; EndFrame looks at this owner to see whether it is
    // gone.
    c.owner = tex;
    c.version = tex->version();
    return c.texture;
}

// Hands the gathered triangles to SDL with the current batch texture and the clip SDL has at that
// moment. It therefore has to run before either of them changes.
void SdlRenderBackend::Flush() {
    if (!batchIndices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
}

// Draws one list in the order of its commands. The rasterizer paths pass it on whole; the SDL path
// merges neighbouring commands with equal texture and clip into one SDL_RenderGeometry call.
void SdlRenderBackend::Draw(const DrawList& list, const Matrix2D& toScreen) {
    // Game screen (y up) to output pixels (y down) inside the viewport.
    const float sx = static_cast<float>(viewW_) / screenWidth(),
                sy = static_cast<float>(viewH_) / screenHeight();
    Matrix2D toTarget;
    toTarget.a = sx;
    toTarget.d = -sy;
    // A rasterized window frame starts at the game screen's corner, with no viewport offset.
    const bool fromCorner = streamed_ || direct_;
    toTarget.tx = fromCorner ? 0.0f : static_cast<float>(viewX_);
    // With d negative, y = 0 lands on the view's bottom edge and y = screenHeight() on its top
    // edge.
    toTarget.ty = static_cast<float>((fromCorner ? 0 : viewY_) + viewH_);
    // Applied right to left: first the list's units to the game screen, then to the target.
    const Matrix2D m = toTarget * toScreen;
    if (!renderer_ || streamed_) {
        rasterizer_.SubmitList(list, m);
        return;
    }

    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    // `texels`: the larger side of the SDL texture (1 without one).
    auto append = [&](std::span<const Vertex> vs, std::span<const uint32_t> is, uint32_t first,
                      double texels) {
        // Turns an index of the source into one of the batch: with 100 vertices gathered and first
        // = 40, index 42 becomes 102.
        const int base = static_cast<int>(batchVertices_.size()) - static_cast<int>(first);
        for (const Vertex& v : vs) {
            Vector2 p = m.MultiplyPoint(v.position);
            batchVertices_.push_back(
                SDL_Vertex{{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
        }
        // Splitting is needed for SDL's software triangles alone; a GPU takes the indices as they
        // are.
        if (!software_) {
            for (uint32_t i : is) batchIndices_.push_back(static_cast<int>(i) + base);
            return;
        }
        for (size_t k = 0; k + 2 < is.size(); k += 3)
            AddSoftwareTriangle(batchVertices_, batchIndices_, static_cast<int>(is[k]) + base,
                                static_cast<int>(is[k + 1]) + base, static_cast<int>(is[k + 2]) + base,
                                texels, outW_, outH_);
    };

    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        // Clip rectangle in output pixels.
        bool clip = cmd.clipped;
        int cx = 0, cy = 0, cw = 0, ch = 0;
        if (clip) {
            // The y flip swaps which corner is lower, hence min and max. Rounding outwards keeps
            // partly covered pixels: 10.4 to 20.2 gives start 10 and width 11.
            Vector2 a = m.MultiplyPoint(cmd.clip.min()), b = m.MultiplyPoint(cmd.clip.max());
            cx = static_cast<int>(std::floor(std::min(a.x, b.x)));
            cy = static_cast<int>(std::floor(std::min(a.y, b.y)));
            cw = static_cast<int>(std::ceil(std::max(a.x, b.x))) - cx;
            ch = static_cast<int>(std::ceil(std::max(a.y, b.y))) - cy;
            // An empty clip hides the whole command, so nothing is uploaded for it either.
            if (cw <= 0 || ch <= 0) continue;
        }
        SDL_Texture* tex = Upload(cmd.texture);
        // The rectangles are compared only when this command is clipped; between two unclipped
        // commands old values do not matter.
        bool clipChanged =
            clip != clipOn_ || (clip && (cx != clipX_ || cy != clipY_ || cw != clipW_ || ch != clipH_));
        // What has been gathered belongs to the old texture and clip, so it is drawn before they
        // change.
        if (tex != batchTexture_ || clipChanged) {
            Flush();
            batchTexture_ = tex;
        }
        if (clipChanged) {
            if (clip) {
                SDL_Rect r{cx, cy, cw, ch};
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            clipOn_ = clip;
            clipX_ = cx, clipY_ = cy, clipW_ = cw, clipH_ = ch;
        }

        std::span<const uint32_t> is(idx.data() + cmd.firstIndex, cmd.indexCount);
        // Counts the padding column, as SDL's texel arithmetic works on the padded texture.
        const double texels =
            tex ? std::max(cmd.texture->width(), cmd.texture->height()) + (software_ ? 1.0 : 0.0) : 1.0;
        bool repeatU = tex && cmd.texture->wrapModeU == TextureWrapMode::Repeat;
        bool repeatV = tex && cmd.texture->wrapModeV == TextureWrapMode::Repeat;
        if (RepeatWrap::Needed(verts, is, repeatU, repeatV)) {
            splitVertices_.clear();
            splitIndices_.clear();
            // The pieces form their own vertex array with indices from 0, hence first = 0 in the
            // next call.
            RepeatWrap::Expand(verts, is, repeatU, repeatV, splitVertices_, splitIndices_);
            append(splitVertices_, splitIndices_, 0, texels);
            continue;
        }
        // A command's vertices are one contiguous block of the list.
        auto [lo, hi] = std::minmax_element(is.begin(), is.end());
        // Copies just the vertices from the lowest to the highest index used. The command has at
        // least one index, checked above, so both iterators can be read.
        append(std::span<const Vertex>(verts.data() + *lo, *hi - *lo + 1), is, *lo, texels);
    }
    // The next list, or whatever is drawn before presenting, has to come on top of this one.
    Flush();
}

// Completes the frame on the path it was begun on and shows it. Only the path where SDL draws the
// geometry reaches the texture clean-up at the end, as the others do not fill that cache.
void SdlRenderBackend::EndFrame() {
    if (!renderer_) {
        // The rasterizer has to be done before its pixels are handed to the window.
        rasterizer_.Finish();
        if (direct_) SDL_UpdateWindowSurface(window_);
        return;
    }
    if (streamed_) {
        rasterizer_.Finish();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Clears the whole window, which gives the black bars; the frame is then copied into the
        // view.
        SDL_RenderClear(renderer_);
        if (stream_) {
            SDL_UpdateTexture(stream_, nullptr, framePixels_.data(), viewW_ * 4);
            SDL_Rect vp{viewX_, viewY_, viewW_, viewH_};
            SDL_RenderCopy(renderer_, stream_, nullptr, &vp);
        }
        // Runs after the game and before it is shown, so what it draws lands on top. Offscreen and
        // direct frames do not call it.
        if (beforePresent) beforePresent();
        SDL_RenderPresent(renderer_);
        return;
    }
    Flush();
    if (surface_) {
        // There is no window to present to; this carries out the queued commands so that the
        // surface holds the picture.
        SDL_RenderFlush(renderer_);
    } else {
        // The last command's clip would also limit the cover strips and whatever beforePresent
        // draws.
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (overW_ > 0) {
            // Geometry is not clipped to a tool's canvas; what strayed outside it is covered.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            // Strips above, below, left and right of the view. Those without width or height are
            // skipped.
            const SDL_Rect out[4] = {{0, 0, outW_, viewY_},
                                     {0, viewY_ + viewH_, outW_, outH_ - viewY_ - viewH_},
                                     {0, viewY_, viewX_, viewH_},
                                     {viewX_ + viewW_, viewY_, outW_ - viewX_ - viewW_, viewH_}};
            for (const SDL_Rect& r : out)
                if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
        }
        if (beforePresent) beforePresent();
        SDL_RenderPresent(renderer_);
    }
    // Forget textures that are gone or have not been drawn for a while.
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An entry goes when its owner has been freed or when more than 600 frames have passed
        // since its last use. If it is needed again, Upload makes it anew.
        if (it->second.owner.expired() || frame_ - it->second.lastUsed > 600) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the offscreen surface into a new texture; a window backend returns null.
std::shared_ptr<Texture> SdlRenderBackend::ReadPixels() const {
    if (!surface_) return nullptr;
    if (renderer_) SDL_RenderFlush(renderer_);
    const int w = surface_->w, h = surface_->h;
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    SDL_LockSurface(surface_);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) +
                                                            static_cast<size_t>(y) * surface_->pitch);
        // The surface starts with the top row and the texture with the bottom one, so row 0 goes
        // to h - 1.
        Color32* out = px.data() + static_cast<size_t>(h - 1 - y) * w;
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            // Alpha is set to opaque rather than read: blending may leave other values in the
            // surface, though the picture has no see-through parts.
            out[x] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                      255};
        }
    }
    SDL_UnlockSurface(surface_);
    return Texture::FromPixels(w, h, std::move(px));
}

}  // namespace engine
