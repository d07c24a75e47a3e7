#pragma once
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/Singletons/TypeName.h"

namespace Sparkwell::Singletons {

// The plain singleton: the first component of type T in the scene, else a new scene object
// "<class name> (Singleton)" carrying one. It lives and dies with its scene.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!_instance) {
            engine::Scene* scene = engine::Scene::current();
            if (!scene) return nullptr;
            T* found = scene->FindObjectOfType<T>();
            if (!found) {
                const std::string name = ShortTypeName<T>() + " (Singleton)";
                found = engine::GameObject::Create(name)->AddComponent<T>();
            }
            _instance = found;
        }
        return _instance.get();
    }

protected:
    static inline engine::AppLocal<engine::Ref<T>> _instance;
};

}  // namespace Sparkwell::Singletons
