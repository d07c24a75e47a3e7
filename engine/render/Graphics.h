#pragma once
// Immediate-mode drawing: what the UI toolkit and custom drawing code build on.
//
//   Texture   RGBA pixels made in code (Texture::Create / FromPixels, SetPixel) or read from a PNG
//             (Texture::LoadPNG). Pixel (0, 0) and uv (0, 0) are the bottom-left corner. wrapModeU /
//             wrapModeV: Clamp or Repeat (uv outside 0..1 tiles; outline strips rely on it in u).
//   Sprite    a texture rectangle with a pivot, pixelsPerUnit and an optional 9-slice border.
//   Font      a TrueType face (SDL2_ttf); Font::Default() is the CJK font (WenQuanYi Micro Hei, found
//             at its known path or through fontconfig; Font::SetDefaultPath for --font). Glyphs are
//             cached in atlas pages per raster size. MeasureText / LineHeight for layout.
//   DrawList  triangles with position / uv / colour, an optional texture and a SortKey; DrawQuad,
//             DrawSprite (stretched or 9-sliced), DrawText (anchor alignment, wrapping at maxWidth),
//             clip rectangles (PushClipRect / PopClipRect).
//
// Coordinate spaces (DrawSpace): World lists are in world units and drawn through Camera::main;
// Screen lists are in game-screen pixels, origin bottom-left, y up (the same space as
// Input::mousePosition), and drawn after the world, on top of it.
//
// Drawing each frame: RenderSystem::AddOverlay(fn) registers a callback that receives the frame's
// screen-space DrawList after the world renderers have been collected; whatever it submits is sorted
// by SortKey (layer, order, depth, then submission order) and drawn on top of the world. Texture
// lifetimes are handled by shared_ptr: a list keeps the textures it uses alive until it is cleared.
#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"
