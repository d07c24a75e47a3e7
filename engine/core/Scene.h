#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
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

    // Walks the scene's list of T (see ComponentRegistry), not every object.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachOfType<T>(includeInactive, [&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachOfType<T>(includeInactive, [&](T* t) {
            found = t;
            return false;
        });
        return found;
    }
    // Calls fn(T*) for each live component of type T in scene order while it returns true.
    template <class T, class F>
    void ForEachOfType(bool includeInactive, F&& fn) const {
        const auto& list = registry_.Of<T>(objects_);
        for (size_t i = 0; i < list.size(); ++i) {  // fn may add components: index, not iterator
            const ComponentRegistry::Entry e = list[i];
            if (!e.alive()) continue;
            Component* c = e.component;
            GameObject* go = c->gameObject();
            if (c->destroyRequested() || go->destroyRequested()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            T* t;
            if constexpr (std::is_base_of_v<Component, T>)
                t = static_cast<T*>(c);
            else
                t = dynamic_cast<T*>(c);
            if (!fn(t)) return;
        }
    }
    // Changes whenever a T is added to or removed from the scene.
    template <class T>
    uint64_t TypeVersion() const {
        return registry_.Version<T>();
    }
    const ComponentRegistry& registry() const { return registry_; }
    // Work done freeing objects and closing up the lists (objects freed, list entries moved or searched):
    // proportional to the objects freed when teardown is linear.
    uint64_t teardownOperations() const { return operations_; }
    // Changes whenever an object or behaviour may have turned on or off or been given to Destroy.
    uint64_t activationEpoch() const { return activationEpoch_; }
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const;

    RoutineScheduler& routines() { return routines_; }
    // True while a physics step or callback dispatch runs (world changes must be queued).
    bool inPhysics = false;

private:
    // `root`: the top of the freed tree, the only one whose parent (if any) outlives it.
    void Free(GameObject* go, bool root = true);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void RunDisable(Behaviour* b);
    // Closes up the freed slots once they are a good part of the lists (always when `force`).
    void Compact(bool force = false);
    void ActivateComponents(GameObject* go);
    void DestroyNow(Object* obj);
    // Handles, not pointers: what is freed meanwhile reads null, with no search to forget it.
    std::vector<Ref<GameObject>> held_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable ComponentRegistry registry_;
    uint64_t objectSerial_ = 0;
    uint64_t activationEpoch_ = 1;
    uint64_t operations_ = 0;
    std::vector<Behaviour*> behaviours_;
    // Per slot of behaviours_: on and started, so the per-frame walks read bytes instead of
    // visiting every behaviour (most are on screens that are not shown).
    // Which of the per-frame hooks to call: kStarted for the other walks (pause, focus), and one
    // bit per hook until the behaviour's hook turns out to be the default.
    enum : uint8_t { kRunFixedUpdate = 1, kRunUpdate = 2, kRunLateUpdate = 4, kStarted = 8 };
    std::vector<uint8_t> runnable_;
    static uint8_t RunnableBits(const Behaviour* b);
    void SyncRunnable(Behaviour* b);
    std::vector<Ref<Behaviour>> pendingStart_;
    // How many of pendingStart_ were all switched off at the end of the last RunStarts: until
    // something is pushed (the only way one comes on) there is nothing to start, however many there are.
    size_t dormantStarts_ = 0;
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
    size_t freedObjects_ = 0, freedBehaviours_ = 0;
};

}  // namespace engine
