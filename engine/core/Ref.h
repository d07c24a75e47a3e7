#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak, generation-checked handle to a scene object: reads null once the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}    // NOLINT
    Ref(T* p) { Assign(p); }  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {  // NOLINT
        Assign(o.get());
    }

    T* get() const { return ptr_ && Object::IsAlive(index_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    bool operator==(const Ref& o) const { return get() == o.get(); }
    // Takes T* as it is: a const T* parameter would tie with the built-in comparison through
    // operator T*() (clang reports the tie as ambiguous).
    bool operator==(T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { ptr_ = nullptr; }

private:
    void Assign(T* p) {
        ptr_ = p;
        if (p) {
            const Object* o = p;
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        }
    }
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
