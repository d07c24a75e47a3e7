#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Sparkwell::Singletons {

// Several live instances: the first wins, the others' objects are destroyed and `error` logged.
template <class T>
T* KeepFirst(const std::vector<T*>& found, const std::string& error) {
    for (size_t i = 1; i < found.size(); ++i) engine::Destroy(found[i]->gameObject());
    engine::Log::Error(error);
    return found[0];
}

// At creation: a second instance logs `error` and destroys its own object (false); otherwise
// it becomes the instance.
template <class T>
bool RegisterAtCreation(engine::Ref<T>& instance, T* self, const std::string& error) {
    if (instance && instance.get() != self) {
        engine::Log::Error(error);
        engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

}  // namespace Sparkwell::Singletons
