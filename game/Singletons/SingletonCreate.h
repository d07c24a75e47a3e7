/*
 * Gives each service class T one shared component, found or made on demand. Instance returns the
 * registered component, else searches the scene and only then creates an object. Awake registers
 * components that come to life by any route, so whichever is first wins and later ones are
 * destroyed with their objects.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/Singletons/DevelopmentBuild.h"
#include "game/Singletons/SingletonRules.h"
#include "game/Singletons/TypeName.h"

namespace Sparkwell::Singletons {

// A service component that is created on first use as a new scene object named after its
// class, and survives scene loads. Subclasses that override Awake call this Awake first.
template <class T>
class SingletonCreate : public engine::Behaviour {
public:
    static inline const std::string errorMessage = "More than 1 singleton exists: ";
    static constexpr bool Verbose = kDevelopmentBuild;
    static std::string classnameWithoutNamespace() { return ShortTypeName<T>(); }

    static T* Instance() {
        if (instance) return instance.get();
        engine::Scene* scene = engine::Scene::current();
        if (!scene) return nullptr;
        // Searching first adopts a component already in the scene, where creating at once would
        // produce a duplicate.
        std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (found.size() == 1) {
            instance = found[0];
        } else if (found.empty()) {
            if (Verbose) engine::Log::Info("SingletonCreate: Create " + classnameWithoutNamespace());
            engine::GameObject* go = engine::GameObject::Create(classnameWithoutNamespace());
            instance = go->AddComponent<T>();
        } else {
            instance = KeepFirst(found, errorMessage + FullTypeName<T>());
        }
        return instance.get();
    }

    void Awake() override {
        // Only the registered component is made to survive scene loads; for a duplicate,
        // RegisterAtCreation has already destroyed the object and returned false.
        if (RegisterAtCreation(instance.value(), static_cast<T*>(this), errorMessage + FullTypeName<T>()))
            engine::DontDestroyOnLoad(gameObject());
    }

protected:
    static inline engine::AppLocal<engine::Ref<T>> instance;
};

}  // namespace Sparkwell::Singletons
