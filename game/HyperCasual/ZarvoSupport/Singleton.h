#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/Singletons/TypeName.h"

namespace HyperCasual::ZarvoSupport {

// The services-support singleton: found in the scene, else cloned from `pathToResource` when a
// subclass sets it, else created; survives scene loads. Once an instance has been destroyed the
// application counts as quitting and nothing is re-created. Subclasses that override Awake or
// OnDestroy call these first.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // Template to clone the instance from; empty means none.
    static inline engine::AppLocal<std::string> pathToResource{{}, engine::AppLocalStart::Carried};

    static T* Instance() {
        if (applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            engine::Scene* scene = engine::Scene::current();
            if (!scene) return nullptr;
            std::vector<T*> found = scene->FindObjectsOfType<T>();
            if (!found.empty()) _instance = found[0];
            if (found.size() > 1) {
                engine::Log::Error(
                    "[ZarvoSingleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopenning the scene might fix it.");
                return _instance.get();
            }
            if (!_instance) {
                if (!pathToResource.empty()) return CreateFromResources();
                engine::GameObject* go =
                    engine::GameObject::Create(Sparkwell::Singletons::ShortTypeName<T>());
                _instance = go->AddComponent<T>();
                engine::DontDestroyOnLoad(go);
            }
        }
        return _instance.get();
    }

    static bool IsLoaded() { return static_cast<bool>(_instance); }

    static T* CreateFromResources() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        const engine::Prefab* prefab = engine::PrefabRegistry::Find(pathToResource);
        engine::GameObject* go = prefab ? engine::Instantiate(*prefab) : nullptr;
        T* t = go ? go->GetComponent<T>() : nullptr;
        if (!t) {
            engine::Log::Error("Could not find singleton prefab " + pathToResource.value());
            if (go) engine::Destroy(go);
            return nullptr;
        }
        engine::DontDestroyOnLoad(go);
        _instance = t;
        return t;
    }

    // A process that starts a new run after an earlier one shut down (tests, tools) clears the
    // quitting mark that shutdown left.
    static void ResetForNewRun() { applicationIsQuitting = false; }

    void Awake() override {
        if (_instance && _instance.get() != this) {
            // Destroying an object inside its own Awake must wait for the end of the frame; the
            // duplicate's destruction is no sign of quitting.
            _isDuplicate = true;
            engine::Destroy(gameObject());
            applicationIsQuitting = false;
            return;
        }
        engine::DontDestroyOnLoad(gameObject());
        _instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (!_isDuplicate) applicationIsQuitting = true;
    }

protected:
    static inline engine::AppLocal<engine::Ref<T>> _instance;
    static inline std::recursive_mutex _lock;
    static inline engine::AppLocal<bool> applicationIsQuitting{false};

private:
    bool _isDuplicate = false;
};

}  // namespace HyperCasual::ZarvoSupport
