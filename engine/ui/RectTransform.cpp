#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Vector2 RectTransform::ComputeSize() const {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size_ : Vector2{};
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The point in the parent's local space that anchoredPosition is measured from.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Rect RectTransform::rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

void RectTransform::ApplyLocalPosition() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    Vector3 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    lastLocal_ = want;
    if (want == lp) return;
    SetLocalPosition(want);
}

void RectTransform::Relayout() {
    size_ = ComputeSize();
    ApplyLocalPosition();
    // Children hang off this rectangle's size and pivot; re-place all of them (cheap, and a
    // pivot change moves them even when the size stays).
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Relayout();
}

void RectTransform::DeriveAnchoredPosition() {
    Vector2 ref = AnchorReference();
    Vector3 lp = localPosition();
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    lastLocal_ = lp;
}

void RectTransform::OnTransformChanged() {
    // Code that moves the transform directly (SetLocalPosition, tweens) moves the anchored
    // position with it. This hook also fires when only an ancestor changed, possibly in the
    // middle of its relayout, when our anchor reference is not final yet: act only on our own
    // local moves. Layout writes record lastLocal_ first, so they keep the stored value exact.
    if (localPosition() == lastLocal_) return;
    DeriveAnchoredPosition();
}

void RectTransform::SetParent(Transform* p, bool worldPositionStays) {
    Vector2 keep = anchoredPosition_;
    Transform::SetParent(p, worldPositionStays);
    if (!worldPositionStays) anchoredPosition_ = keep;
    size_ = ComputeSize();
    if (!worldPositionStays) {
        ApplyLocalPosition();
    } else {
        DeriveAnchoredPosition();
    }
    for (Transform* c : children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Relayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Relayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Relayout();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Relayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    ApplyLocalPosition();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Relayout();
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
    Relayout();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* p = parentRect();
    Vector2 ps = p ? p->size_ : Vector2{};
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    Relayout();
}

void RectTransform::Stretch(Vector2 offMin, Vector2 offMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // With full-span anchors: size = parent + sizeDelta, and the pivot sits between the offsets.
    sizeDelta_ = offMax - offMin;
    anchoredPosition_ = {offMin.x + sizeDelta_.x * pivot_.x, offMin.y + sizeDelta_.y * pivot_.y};
    Relayout();
}

std::array<Vector2, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Matrix2D& m = localToWorldMatrix();
    return {m.MultiplyPoint({r.xMin(), r.yMin()}), m.MultiplyPoint({r.xMin(), r.yMax()}),
            m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.xMax(), r.yMin()})};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    auto c = worldCorners();
    float z = worldZ();
    for (int i = 0; i < 4; ++i) out[i] = {c[i].x, c[i].y, z};
}

Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    Vector2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screenPoint) const {
    return worldToLocalMatrix().MultiplyPoint(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // A rectangle scaled to nothing has no inverse; it covers no point.
    const Matrix2D& m = localToWorldMatrix();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    Vector2 l = ScreenPointToLocal(screenPoint);
    Rect r = rect();
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

}  // namespace engine
