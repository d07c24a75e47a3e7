#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a GameObject. Lifecycle hooks are called by the Scene.
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;

private:
    // Scene order: the object's creation, then the component's place on it.
    uint64_t objectSerial_ = 0;
    uint64_t componentSerial_ = 0;
};

}  // namespace engine
