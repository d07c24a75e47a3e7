#pragma once
#include <cstdint>
#include <type_traits>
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

    // The types per-frame walks ask about. A component's type never changes, so the answer is kept:
    // a failed dynamic_cast compares type names as strings, once per class on the way up.
    enum class Kind : uint8_t { Canvas, CanvasGroup, RectMask2D, Graphic, ColorTarget, Behaviour };
    template <class T>
    T* As(Kind kind) {
        const uint16_t asked = uint16_t(1u << (2 * static_cast<int>(kind))), yes = uint16_t(asked << 1);
        if (!(kinds_ & asked)) kinds_ |= asked | (dynamic_cast<T*>(this) ? yes : 0);
        if (!(kinds_ & yes)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(this);
        else
            return dynamic_cast<T*>(this);
    }

protected:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;

private:
    // Scene order: the object's creation, then the component's place on it.
    uint64_t objectSerial_ = 0;
    uint64_t componentSerial_ = 0;
    uint16_t kinds_ = 0;  // two bits per Kind: asked, and the answer
};

}  // namespace engine
