/*
 * Turns local position, rotation and scale into world values and back for a tree of transforms.
 * Setters store local values and end in MarkDirty, which flags the whole subtree; world matrices
 * are rebuilt only when localToWorldMatrix is next read, pulling stale ancestors up to date on the
 * way. World-space setters convert through the parent and then store local values, so local data
 * stays the single source. Rotation, scale and z are not cached: they are recomputed by walking up
 * the parents.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Scale applies first, then rotation, then translation. With t (5, 0), 90 degrees and s (2, 1),
// the point (1, 0) scales to (2, 0), turns to (0, 2) and lands on (5, 2).
Matrix2D Matrix2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Matrix2D Matrix2D::Inverse() const {
    float det = a * d - b * c;
    // A near-zero determinant, as from a zero scale, yields the identity, so callers get their
    // input back unchanged instead of infinities.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Matrix2D m{d * id, -b * id, -c * id, a * id, 0, 0};
    // The inverse translation is the old one negated and passed through the inverted linear part,
    // so m.a to m.d must be set first. For scale 2 and translation (10, 4) it is (-5, -2).
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

Transform::~Transform() = default;

// Recurses even when already dirty, because each descendant's version must rise on every change.
// The hook runs before the children are flagged, so their cached matrices may still be old at that
// point.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    OnTransformChanged();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix2D& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix2D local = Matrix2D::TRS(localPosition_, localRotation_, {localScale_.x, localScale_.y});
        // The parent goes on the left so that the local transform is applied first.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

uint64_t Transform::version() const { return version_; }

float Transform::worldZ() const {
    // A parent at z 3 with z scale 2 puts a child of local z 1 at 5.
    return parent_ ? parent_->worldZ() + localPosition_.z * parent_->lossyScale().z : localPosition_.z;
}

Vector3 Transform::position() const {
    const Matrix2D& m = localToWorldMatrix();
    return {m.tx, m.ty, worldZ()};
}

void Transform::SetPosition(Vector3 p) {
    if (parent_) {
        Vector2 l = parent_->localToWorldMatrix().Inverse().MultiplyPoint({p.x, p.y});
        float pz = parent_->worldZ();
        float sz = parent_->lossyScale().z;
        // Undoes worldZ(); a zero parent scale would divide by zero, so local z becomes 0.
        localPosition_ = {l.x, l.y, sz != 0 ? (p.z - pz) / sz : 0};
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

// Angles add up without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, float degrees) {
    SetRotation(degrees);
    SetPosition(p);
}

// Multiplies axis by axis and ignores rotation, so a child turned 90 degrees under a parent scaled
// (2, 1) reports x scale 2 although its x axis is stretched by 1.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vector2 Transform::right() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}
Vector2 Transform::up() const {
    float r = rotation() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before relinking, since these getters go through parent_.
    Vector3 wp = position();
    float wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent of scale 2 becomes local 3; an axis the parent flattens to
        // 0 gets 0.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0};
        localRotation_ = p ? wr - p->rotation() : wr;
        dirty_ = true;
        SetPosition(wp);
    } else {
        MarkDirty();
    }
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->RefreshActivation(gameObject_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // The index counts the siblings left after removal: moving A to 1 in A, B, C gives B, A, C.
    i = std::clamp(i, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last valid slot once this child is removed; the clamp brings it
    // back to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// The walk starts at this, so a transform counts as a child of itself; a null p gives false.
bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const { return FindPath(path); }

// Views of the path, not copies: animators look their bindings up every frame.
Transform* Transform::FindPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (std::string_view(c->gameObject()->name) != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed match falls through to the next sibling of the same name, so "a/b" is found
        // even if only the second "a" holds a "b".
        if (Transform* r = c->FindPath(path.substr(slash + 1))) return r;
    }
    return nullptr;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector2 w = localToWorldMatrix().MultiplyPoint({p.x, p.y});
    // z is a plain offset from worldZ(), not scaled; InverseTransformPoint subtracts the same
    // amount.
    return {w.x, w.y, worldZ() + p.z};
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector2 l = localToWorldMatrix().Inverse().MultiplyPoint({p.x, p.y});
    return {l.x, l.y, p.z - worldZ()};
}
Vector2 Transform::TransformDirection(Vector2 d) const {
    return Matrix2D::TRS({}, rotation(), {1, 1}).MultiplyVector(d);
}
Vector2 Transform::InverseTransformDirection(Vector2 d) const {
    return Matrix2D::TRS({}, -rotation(), {1, 1}).MultiplyVector(d);
}
Vector2 Transform::TransformVector(Vector2 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector2 Transform::InverseTransformVector(Vector2 v) const {
    return localToWorldMatrix().Inverse().MultiplyVector(v);
}

}  // namespace engine
