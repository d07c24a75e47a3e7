#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// A Transform laid out as a rectangle inside its parent's rectangle. The anchors are fractions
// of the parent rectangle; with equal anchors the rectangle keeps its size (sizeDelta) and sits
// at anchoredPosition from the anchor point, with unequal anchors it stretches with the parent.
// Layout is eager: changing a rectangle re-places its children at once.
//
// Under a screen-space canvas, world space is screen pixels (origin bottom-left), so world
// corners and screenRect() can be compared with Input::mousePosition().
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Pivot in fractions of the own rectangle: the point anchoredPosition places, and the
    // centre of rotation and scale. Changing it keeps anchoredPosition (the rectangle moves).
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // Position of the pivot relative to the anchor reference point.
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    // Size minus the anchored span of the parent (the plain size when the anchors coincide).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors (0,0)-(1,1) with the given insets: the rectangle follows the parent's.
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const { return size_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> worldCorners() const;
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    Rect screenRect() const { return worldRect(); }
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;

    void SetParent(Transform* p, bool worldPositionStays = true) override;

protected:
    void OnTransformChanged() override;

private:
    RectTransform* parentRect() const;
    Vector2 AnchorReference() const;
    Vector2 ComputeSize() const;
    // Recomputes the size and the local position from the anchored values, then re-places
    // the children whose layout depends on this rectangle.
    void Relayout();
    void ApplyLocalPosition();
    void DeriveAnchoredPosition();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 size_{100, 100};
    Vector3 lastLocal_{};  // the local position the anchored values were last reconciled with
};

}  // namespace engine
