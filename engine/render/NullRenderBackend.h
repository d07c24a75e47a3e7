#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing (sim, tests); counts what it was given. With no size given it reports the current
// Screen size, so whoever sets Screen keeps control of it.
class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(int width = 0, int height = 0);
    int screenWidth() const override;
    int screenHeight() const override;
    void BeginFrame(Color) override { ++frames_; }
    void Draw(const DrawList& list, const Matrix2D&) override { triangles_ += list.triangleCount(); }
    void EndFrame() override {}
    const char* name() const override { return "null"; }
    bool drawsNothing() const override { return true; }

    long frames() const { return frames_; }
    size_t triangles() const { return triangles_; }

private:
    int width_, height_;
    long frames_ = 0;
    size_t triangles_ = 0;
};

}  // namespace engine
