#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle (radius 0.5 until set); under a non-uniform scale the larger axis scales the radius.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Matrix2D& toBody, std::vector<ColliderShape>& out,
                     std::string& problem) const override;
    Rect ComputeBounds(const Matrix2D& toWorld) const override;

private:
    float ScaledRadius(const Matrix2D& m) const;
    float radius_ = 0.5f;
};

}  // namespace engine
