#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's local space (size 1 x 1 until set).
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                     std::string& problem) const override;
    Rect ComputeBounds(const Matrix2D& toWorld) const override;

private:
    void Corners(const Matrix2D& m, Vector2 out[4]) const;
    Vector2 size_{1, 1};
};

}  // namespace engine
