#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine matrix: [a c tx; b d ty].
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 MultiplyPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix2D Inverse() const;
    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s);
};

// Position, rotation about z (degrees) and scale, in a parent/child hierarchy.
class Transform : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotation() const;  // world degrees about z
    void SetRotation(float degrees);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, float degrees);

    Vector2 right() const;
    Vector2 up() const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept.
    virtual void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* p) const;
    // Finds a descendant by name; "a/b" walks a path of children.
    Transform* Find(const std::string& path) const;

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector2 TransformDirection(Vector2 d) const;  // rotation only
    Vector2 InverseTransformDirection(Vector2 d) const;
    Vector2 TransformVector(Vector2 v) const;  // rotation and scale
    Vector2 InverseTransformVector(Vector2 v) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    const Matrix2D& localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    float worldZ() const;
    // Bumped on every change of this transform or an ancestor; lets systems notice moves.
    uint64_t version() const;

protected:
    virtual void OnTransformChanged() {}
    void MarkDirty();

private:
    Transform* FindPath(std::string_view path) const;
    friend class GameObject;
    friend class Scene;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix2D world_;
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
};

}  // namespace engine
