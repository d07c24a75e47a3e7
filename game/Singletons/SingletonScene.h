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

// A component placed in a scene and reached as a singleton; it lives and dies with its scene
// and is never created on demand. Subclasses that override Awake call this Awake first.
template <class T>
class SingletonScene : public engine::Behaviour {
public:
    static inline const std::string errorMessage = "More than 1 singleton exists: ";
    static constexpr bool Verbose = kDevelopmentBuild;

    static T* Instance() {
        if (instance) return instance.get();
        engine::Scene* scene = engine::Scene::current();
        std::vector<T*> found;
        if (scene) found = scene->FindObjectsOfType<T>();
        if (found.size() == 1) {
            if (Verbose) engine::Log::Info("SingletonScene: Found " + FullTypeName<T>() + " in the scene");
            instance = found[0];
        } else if (found.empty()) {
            engine::Log::Error("Could not find singleton of type: " + FullTypeName<T>());
        } else {
            instance = KeepFirst(found, errorMessage + FullTypeName<T>());
        }
        return instance.get();
    }

    void Awake() override {
        RegisterAtCreation(instance.value(), static_cast<T*>(this), errorMessage + FullTypeName<T>());
    }

protected:
    static inline engine::AppLocal<engine::Ref<T>> instance;
};

}  // namespace Sparkwell::Singletons
