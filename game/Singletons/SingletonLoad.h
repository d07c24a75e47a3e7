#pragma once
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/Singletons/DevelopmentBuild.h"
#include "game/Singletons/SingletonRules.h"
#include "game/Singletons/TypeName.h"

namespace Sparkwell::Singletons {

// A service component cloned on first use from the template "Singletons/<class name>", so that
// it comes with the references set on its template. Survives scene loads. Subclasses that
// override Awake call this Awake first.
template <class T>
class SingletonLoad : public engine::Behaviour {
public:
    static inline const std::string errorMessage = "More than 1 singleton exists: ";
    static constexpr bool Verbose = kDevelopmentBuild;
    static std::string classnameWithoutNamespace() { return ShortTypeName<T>(); }

    static T* Instance() {
        if (instance) return instance.get();
        engine::Scene* scene = engine::Scene::current();
        if (!scene) return nullptr;
        std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (found.size() >= 2) {
            instance = KeepFirst(found, errorMessage + classnameWithoutNamespace());
        } else if (found.size() == 1) {
            instance = found[0];
        } else {
            const std::string path = "Singletons/" + classnameWithoutNamespace();
            if (Verbose) engine::Log::Info("SingletonLoad: Load " + path);
            if (const engine::Prefab* prefab = engine::PrefabRegistry::Find(path)) {
                if (engine::GameObject* go = engine::Instantiate(*prefab)) {
                    if (T* t = go->GetComponent<T>()) {
                        instance = t;
                        go->name = classnameWithoutNamespace();
                    } else {
                        engine::Destroy(go);  // a template without the service is of no use
                    }
                }
            }
            if (!instance) engine::Log::Error("Could not find singleton prefab " + path);
        }
        return instance.get();
    }

    void Awake() override {
        if (RegisterAtCreation(instance.value(), static_cast<T*>(this), errorMessage + FullTypeName<T>()))
            engine::DontDestroyOnLoad(gameObject());
    }

protected:
    static inline engine::AppLocal<engine::Ref<T>> instance;
};

}  // namespace Sparkwell::Singletons
