#pragma once
#include <vector>

#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

// A strip of constant or tapering width through a list of points, in world space or the object's
// local space. Corners are mitred (the miter is capped at twice the width). The material's texture is
// stretched once along the line.
class LineRenderer : public Renderer, public ColorTarget {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows or shrinks the list (new points at the origin).
    void SetPositionCount(int n);
    void SetPosition(int index, Vector3 p);  // ignored out of range
    Vector3 GetPosition(int index) const;    // zero out of range
    void SetPositions(std::vector<Vector3> p) { positions_ = std::move(p); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    Bounds bounds() const override;
    void Draw(DrawList& list, const SortKey& key) override;

    Color animatedColor() const override { return startColor; }
    void SetAnimatedColor(Color c) override { startColor = endColor = c; }

private:
    std::vector<Vector3> positions_;
    std::vector<Vertex> verts_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
