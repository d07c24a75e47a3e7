#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene: a Transform and components.
//
// Ownership: the scene owns every GameObject, the GameObject owns its Transform and components.
// Every pointer returned here (Create, transform(), AddComponent, GetComponent...) is borrowed:
// never delete it; it stays valid until the end of the frame its object or component is destroyed
// in (Destroy) or the scene is cleared. Keep a Ref<T> (engine/core/Ref.h), not the raw pointer,
// across frames: it reads null once the object is gone. GetComponent* skip components whose
// destruction is pending and return null (or an empty vector) when there is none.
//
// Threading: the thread of its App only.
class GameObject : public Object {
public:
    // Creates an object in the current scene, optionally under a parent (local pose zero).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Same, with a Transform subclass (the UI's RectTransform).
    template <class TransformT>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
        return CreateWithTransform(name, parent, std::make_unique<TransformT>());
    }
    static GameObject* CreateWithTransform(const std::string& name, Transform* parent,
                                           std::unique_ptr<Transform> t);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    std::string tag = "Untagged";
    int layer = 0;
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent.
    bool activeInHierarchy() const;
    // Deactivating runs OnDisable, stops the object's routines (for good), takes its bodies out of
    // the simulation and its colliders out of queries, for it and its children; activating runs
    // Awake (the first time) and OnEnable. Both happen before SetActive returns.
    void SetActive(bool on);

    // Awake and OnEnable of the new behaviour run before it returns when the object is active
    // (unless inside Instantiate, which runs them once the whole tree is built).
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene* scene() const { return scene_; }
    bool persistent() const;  // lives under the persistent root (survives scene loads)

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit GameObject(Scene* s) : scene_(s) {}
    Component* Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    size_t sceneIndex_ = 0;
    uint64_t serial_ = 0;
    uint64_t componentCount_ = 0;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

// Marks an object (GameObject or Component) for destruction at the end of the frame.
void Destroy(Object* obj);
// Destroys after a delay in scaled seconds.
void Destroy(Object* obj, float delay);
// Destroys at once; never call it on an object whose callback is running.
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
