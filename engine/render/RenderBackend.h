#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws sorted draw lists into a target. One frame: BeginFrame, Draw for each list, EndFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The game screen in pixels: what Screen::width() / height() report while this backend draws.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Clears the game screen to `clear` (and any letterbox bars to black).
    virtual void BeginFrame(Color clear) = 0;
    // `toScreen` maps the list's units to game-screen pixels (origin bottom-left, y up). The list is drawn
    // in the order of its commands: sort it first.
    virtual void Draw(const DrawList& list, const Matrix2D& toScreen) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame (pixel (0, 0) bottom-left), or null when this backend keeps no pixels.
    virtual std::shared_ptr<Texture> ReadPixels() const { return nullptr; }
    virtual const char* name() const = 0;
    // True for a backend that shows nothing: the render system then builds no draw lists at all.
    virtual bool drawsNothing() const { return false; }
};

}  // namespace engine
