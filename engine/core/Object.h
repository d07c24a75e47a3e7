#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Base of every scene thing that can be destroyed. Each object owns a slot in a
// generation-checked table so that weak Ref<T> handles can tell when it is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint32_t GetInstanceID() const { return id_; }
    uint32_t handleIndex() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }
    // True once Destroy was requested; the object is freed at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    static bool IsAlive(uint32_t index, uint32_t generation);

protected:
    friend class Scene;
    bool destroyRequested_ = false;

private:
    uint32_t id_;
    uint32_t slot_;
    uint32_t generation_;
};

}  // namespace engine
