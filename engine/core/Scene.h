#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Every live object of the running game: the loaded scene's objects plus the persistent
// ones marked to survive scene loads. Drives the lifecycle of components.
class Scene {
public:
    Scene();
    ~Scene();
    static Scene* current();

    GameObject* CreateObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> t);
    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* go);

    // Called after activation-relevant changes: runs Awake / OnEnable / OnDisable as needed.
    void RefreshActivation(GameObject* go);
    void OnBehaviourEnabledChanged(Behaviour* b);
    void OnComponentAdded(Component* c);

    // While held (a template being built), activation callbacks wait; Release runs them.
    void HoldActivation() { ++hold_; }
    void ReleaseActivation();

    // Frame phases, driven by App.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyed();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destroys every object not marked to survive scene loads.
    void UnloadSceneObjects();
    void Clear();

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go || go->destroyRequested()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto& c : go->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go || go->destroyRequested()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto& c : go->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        }
        return nullptr;
    }
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const;

    RoutineScheduler& routines() { return routines_; }
    // True while a physics step or callback dispatch runs (world changes must be queued).
    bool inPhysics = false;

private:
    void Free(GameObject* go);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void RunDisable(Behaviour* b);
    void Compact();
    void ActivateComponents(GameObject* go);
    void DestroyNow(Object* obj);
    std::vector<GameObject*> held_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Object*> pendingDestroy_;
    struct Delayed {
        double at;
        uint32_t index, generation;
        Object* obj;
    };
    std::vector<Delayed> delayedDestroy_;
    RoutineScheduler routines_;
    int hold_ = 0;
    int iterating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
