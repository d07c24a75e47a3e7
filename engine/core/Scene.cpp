/*
 * Owns the game objects and runs the life cycle of their behaviours, from Awake and OnEnable
 * through Start and the update hooks to OnDisable and OnDestroy. behaviours_ and runnable_ are
 * parallel arrays, the second holding bits that tell the update walks which hooks to call.
 * Destruction leaves null slots in the arrays, and Compact closes them later, outside the walks,
 * because each object and behaviour stores its own index. Callbacks may create, disable or destroy
 * things, so flags are set before a callback runs and lists are moved out or copied before they
 * are walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstring>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Scenes made without an App (tests of single components).
thread_local Scene* g_scene = nullptr;
}  // namespace

// The newest scene on the thread becomes the fallback; the destructor clears it only if no later
// scene has replaced it.
Scene::Scene() { g_scene = this; }
Scene::~Scene() {
    Clear();
    if (g_scene == this) g_scene = nullptr;
}
Scene* Scene::current() {
    if (App* app = App::current()) return app->scenePtr();
    return g_scene;
}

// Takes ownership of the transform, which becomes the first component; a null parent leaves the
// object a root.
GameObject* Scene::CreateObject(const std::string& name, Transform* parent, std::unique_ptr<Transform> t) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this));
    GameObject* raw = go.get();
    raw->name = name;
    // The index lets Free empty the slot without a search. Compact renumbers it whenever slots
    // move.
    raw->sceneIndex_ = objects_.size();
    raw->serial_ = ++objectSerial_;
    objects_.push_back(std::move(go));
    t->gameObject_ = raw;
    t->objectSerial_ = raw->serial_;
    t->componentSerial_ = ++raw->componentCount_;
    raw->transform_ = t.get();
    raw->components_.push_back(std::move(t));
    registry_.Add(raw->transform_);
    if (parent) raw->transform_->SetParent(parent, false);
    if (hold_ > 0) held_.push_back(raw);
    return raw;
}

void Scene::OnComponentAdded(Component* c) {
    registry_.Add(c);
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->sceneIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    // Must grow together with behaviours_. Zero keeps the walks away until the behaviour is on and
    // started.
    runnable_.push_back(0);
    if (hold_ > 0) {
        // An object with several behaviours is queued several times; the awoken_ and on_ flags
        // keep the repeats from calling Awake or OnEnable again.
        held_.push_back(c->gameObject());
        return;
    }
    ActivateComponents(c->gameObject());
}

void Scene::OnBehaviourEnabledChanged(Behaviour* b) {
    ++activationEpoch_;
    if (hold_ > 0) return;
    ActivateComponents(b->gameObject());
}

void Scene::ActivateComponents(GameObject* go) {
    bool active = go->activeInHierarchy() && !go->destroyRequested();
    auto& comps = go->components_;
    for (size_t i = 0; i < comps.size(); ++i) {  // callbacks may add components
        auto* b = comps[i]->As<Behaviour>(Component::Kind::Behaviour);
        if (!b || b->destroyed_) continue;
        if (active && !b->awoken_) {
            b->awoken_ = true;
            b->Awake();
            if (!go->activeInHierarchy()) return;  // Awake may deactivate its object
        }
        // Worked out again after Awake, which may have disabled the behaviour or requested its
        // destruction.
        bool shouldBeOn = go->activeInHierarchy() && b->enabled_ && !b->destroyRequested();
        if (shouldBeOn && !b->on_) {
            // Set before OnEnable, so that a callback that leads back here does not enable the
            // behaviour twice. Start is not called here but waits for RunStarts.
            b->on_ = true;
            if (!b->started_) pendingStart_.push_back(b);
            SyncRunnable(b);
            b->OnEnable();
        } else if (!shouldBeOn && b->on_) {
            RunDisable(b);
        }
        // Routines end when the object goes inactive; disabling only the component leaves them
        // running.
        if (!go->activeInHierarchy()) routines_.StopOwnedBy(b);
    }
}

void Scene::RefreshActivation(GameObject* go) {
    ++activationEpoch_;
    if (hold_ > 0) return;
    ActivateComponents(go);
    auto children = go->transform()->children();  // copy: callbacks may re-parent
    for (Transform* c : children) RefreshActivation(c->gameObject());
}

void Scene::ReleaseActivation() {
    // Only the outermost release activates anything, and a release without a hold does nothing.
    if (hold_ == 0 || --hold_ > 0) return;
    ++activationEpoch_;
    // Moved out first, because callbacks may hold again and queue new objects. The Refs skip
    // objects freed in the meantime.
    auto held = std::move(held_);
    held_.clear();
    for (auto& ref : held)
        if (GameObject* g = ref.get()) ActivateComponents(g);
}

uint8_t Scene::RunnableBits(const Behaviour* b) {
    if (!(b->on_ && b->started_)) return 0;
    // idleHooks_ uses the same bit positions as the kRun flags, so inverting it leaves the hooks
    // still worth calling. kStarted stays set even when all three are idle, which keeps the slot
    // nonzero for the pause and focus messages.
    return kStarted | (~b->idleHooks_ & (kRunFixedUpdate | kRunUpdate | kRunLateUpdate));
}

void Scene::SyncRunnable(Behaviour* b) {
    if (b->sceneIndex_ < behaviours_.size() && behaviours_[b->sceneIndex_] == b)
        runnable_[b->sceneIndex_] = RunnableBits(b);
}

void Scene::RunDisable(Behaviour* b) {
    // Cleared before the callback, so a nested pass sees the behaviour as already off and does not
    // call OnDisable again.
    b->on_ = false;
    SyncRunnable(b);
    b->OnDisable();
}

void Scene::RunStarts() {
    // Equal sizes mean that only behaviours found switched off last time are waiting. Enabling one
    // of them pushes a second entry: with two dormant the size becomes 3, and the list is
    // processed.
    if (pendingStart_.size() == dormantStarts_) return;
    while (!pendingStart_.empty()) {
        // Start may add to pendingStart_, so the current batch is walked separately.
        auto list = std::move(pendingStart_);
        pendingStart_.clear();
        std::vector<Ref<Behaviour>> later;
        for (auto& ref : list) {
            Behaviour* b = ref.get();
            if (!b) continue;  // freed, perhaps by an earlier Start
            if (b->started_ || b->destroyed_) continue;
            if (!b->on_) {
                later.push_back(ref);  // starts when it is next enabled
                continue;
            }
            // Set before Start, so a duplicate entry for the same behaviour is skipped by the test
            // above.
            b->started_ = true;
            SyncRunnable(b);
            b->Start();
        }
        if (pendingStart_.empty()) {
            pendingStart_ = std::move(later);
            break;
        }
        pendingStart_.insert(pendingStart_.end(), later.begin(), later.end());
        // Starts that created new behaviours: run those too before the phase goes on.
        bool anyReady = std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Behaviour>& r) {
            Behaviour* b = r.get();
            return b && b->on_ && !b->started_;
        });
        // Entries that are off go back into the list each round, so without this exit the loop
        // would not end.
        if (!anyReady) break;
    }
    dormantStarts_ = pendingStart_.size();
}

// n is fixed at the start, so behaviours added by a callback wait for the next walk. iterating_
// holds off Compact, which would shift the indices, until the outermost walk ends. Destroyed slots
// have zero bits, so their null pointers are not followed.
#define SCENE_FOR_EACH_STARTED(call)                         \
    ++iterating_;                                            \
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) { \
        if (runnable_[i]) behaviours_[i]->call;              \
    }                                                        \
    if (--iterating_ == 0 && needsCompact_) Compact();

// A hook found to be the default is not called again; the other hooks go on. Most slots have no
// hook to run: eight of them are skipped at a time.
#define SCENE_FOR_EACH_HOOK(run, idle, call)                                                    \
    ++iterating_;                                                                               \
    for (size_t i = 0, n = behaviours_.size(); i < n;) {                                        \
        if (i + 8 <= n) {                                                                       \
            uint64_t eight;                                                                     \
            std::memcpy(&eight, runnable_.data() + i, 8);                                       \
            if (!(eight & (0x0101010101010101ull * run))) {                                     \
                i += 8;                                                                         \
                continue;                                                                       \
            }                                                                                   \
        }                                                                                       \
        if (runnable_[i] & run) {                                                               \
            Behaviour* b = behaviours_[i];                                                      \
            b->call;                                                                            \
            if (behaviours_[i] == b && (b->idleHooks_ & Behaviour::idle)) runnable_[i] &= ~run; \
        }                                                                                       \
        ++i;                                                                                    \
    }                                                                                           \
    if (--iterating_ == 0 && needsCompact_) Compact();

// Multiplying by 0x0101... copies the hook's bit into eight bytes: a bit of 2 gives
// 0x0202020202020202. If the masked word is zero, none of the eight slots needs this hook. After a
// call the slot is compared with b before b is read, because the hook may have freed its own
// behaviour.
void Scene::RunFixedUpdate() { SCENE_FOR_EACH_HOOK(kRunFixedUpdate, kIdleFixedUpdate, FixedUpdate()) }
void Scene::RunUpdate() { SCENE_FOR_EACH_HOOK(kRunUpdate, kIdleUpdate, Update()) }
void Scene::RunLateUpdate() { SCENE_FOR_EACH_HOOK(kRunLateUpdate, kIdleLateUpdate, LateUpdate()) }
#undef SCENE_FOR_EACH_HOOK

void Scene::SendApplicationPause(bool paused) { SCENE_FOR_EACH_STARTED(OnApplicationPause(paused)) }
void Scene::SendApplicationFocus(bool focused) { SCENE_FOR_EACH_STARTED(OnApplicationFocus(focused)) }
void Scene::SendApplicationQuit() {
    ++iterating_;
    // Tests on_ instead of the run bits, so behaviours that are enabled but still waiting for
    // Start are told as well.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->on_) b->OnApplicationQuit();
    if (--iterating_ == 0 && needsCompact_) Compact();
}
#undef SCENE_FOR_EACH_STARTED

void Scene::Compact(bool force) {
    // Freed slots are skipped by every walk; closing them up after each destruction would make a
    // teardown of n objects cost n^2.
    if (!force && (freedObjects_ + freedBehaviours_) * 2 < objects_.size() + behaviours_.size()) return;
    needsCompact_ = false;
    freedObjects_ = freedBehaviours_ = 0;
    operations_ += objects_.size() + behaviours_.size();
    std::erase(behaviours_, nullptr);
    runnable_.resize(behaviours_.size());
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        b->sceneIndex_ = i;
        // Rebuilt from the behaviour's own state, because the erase above moved the pointers but
        // not their bits.
        runnable_[i] = RunnableBits(b);
    }
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

void Scene::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyRequested_) return;
    // Each object relies on its transform for as long as it lives, so the two can only go
    // together.
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object instead");
        return;
    }
    if (delay > 0) {
        // The handle is stored beside the pointer because the object may be freed before the delay
        // ends. Until then destroyRequested_ stays false and the object lives on as usual.
        delayedDestroy_.push_back(
            {RoutineScheduler::clock().time + delay, obj->handleIndex(), obj->handleGeneration(), obj});
        return;
    }
    obj->destroyRequested_ = true;
    ++activationEpoch_;
    pendingDestroy_.push_back(obj);
}

void Scene::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the transform component is not allowed; destroy the game object instead");
        return;
    }
    DestroyNow(obj);
    if (iterating_ == 0) Compact();
}

void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parents come before their children, which is also the order of the OnDisable and OnDestroy
    // calls.
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

void Scene::DestroyNow(Object* obj) {
    ++activationEpoch_;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> tree;
        CollectSubtree(go, tree);
        // The whole tree is marked before any callback, so ActivateComponents cannot switch part
        // of it on again.
        for (GameObject* g : tree) g->destroyRequested_ = true;
        // Disabling is a separate pass, so the active behaviours of the tree get OnDisable before
        // the first OnDestroy runs.
        for (GameObject* g : tree)
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get()); b && b->on_) RunDisable(b);
        for (GameObject* g : tree)
            for (size_t i = 0; i < g->components_.size(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get()); b && !b->destroyed_) {
                    b->destroyed_ = true;
                    routines_.StopOwnedBy(b);
                    // OnDestroy pairs with Awake: a behaviour that was never active gets neither.
                    if (b->awoken_) b->OnDestroy();
                }
        // The object may have been re-parented by a callback: detach the root only.
        go->transform()->SetParent(nullptr, false);
        Free(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c || !c->gameObject_) return;
    GameObject* g = c->gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->destroyed_) return;
        if (b->on_) RunDisable(b);
        b->destroyed_ = true;
        routines_.StopOwnedBy(b);
        if (b->awoken_) b->OnDestroy();
        runnable_[b->sceneIndex_] = 0;
        // Nulled instead of erased, so a walk in progress keeps valid indices.
        behaviours_[b->sceneIndex_] = nullptr;
        ++freedBehaviours_;
        needsCompact_ = true;
    }
    for (auto it = g->components_.begin(); it != g->components_.end(); ++it) {
        if (it->get() == c) {
            // Must come before the erase, which frees the component the registry still refers to.
            registry_.Remove(c);
            g->components_.erase(it);  // frees the component
            break;
        }
    }
}

void Scene::Free(GameObject* go, bool root) {
    // Children first, so nothing points at a freed parent.
    auto children = go->transform()->children();
    for (Transform* c : children) Free(c->gameObject(), false);
    for (auto& comp : go->components_) {
        registry_.Remove(comp.get());
        if (auto* b = dynamic_cast<Behaviour*>(comp.get())) {
            if (b->sceneIndex_ < behaviours_.size() && behaviours_[b->sceneIndex_] == b) {
                runnable_[b->sceneIndex_] = 0;
                behaviours_[b->sceneIndex_] = nullptr;
                ++freedBehaviours_;
            }
        }
    }
    // A freed parent drops all its children at once below.
    ++operations_;
    // Only the root of the freed tree searches its parent's list. Doing so for each child would
    // scan the same list again and again.
    if (Transform* p = go->transform()->parent(); p && root) {
        operations_ += p->children_.size();
        std::erase(p->children_, go->transform());
    }
    go->transform()->parent_ = nullptr;
    go->transform()->children_.clear();
    size_t idx = go->sceneIndex_;
    needsCompact_ = true;
    ++freedObjects_;
    // Frees the object with its components, so go must not be used after this. The empty slot
    // keeps the other indices valid until Compact.
    objects_[idx].reset();
}

void Scene::ProcessDestroyed() {
    double now = RoutineScheduler::clock().time;
    for (size_t i = 0; i < delayedDestroy_.size();) {
        // A copy, since the entry is erased before its object is used.
        auto d = delayedDestroy_[i];
        if (!Object::IsAlive(d.index, d.generation)) {
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
        } else if (d.at <= now) {
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
            // Moves the object to pendingDestroy_, which the loop below empties in this same call.
            // With a delay of 2 requested at time 10, it goes in the first call at time 12 or
            // later.
            Destroy(d.obj);
        } else {
            ++i;
        }
    }
    while (!pendingDestroy_.empty()) {
        auto list = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        std::vector<std::pair<uint32_t, uint32_t>> ids;
        // The handles are taken while the whole list is still valid. Destroying a parent may free
        // a child further down the list, and its pointer must then not be touched; a reused slot
        // has a new generation and fails the check too.
        for (Object* o : list) ids.push_back({o->handleIndex(), o->handleGeneration()});
        for (size_t i = 0; i < list.size(); ++i)
            if (Object::IsAlive(ids[i].first, ids[i].second)) DestroyNow(list[i]);
    }
    if (iterating_ == 0 && needsCompact_) Compact();
}

void Scene::DontDestroyOnLoad(GameObject* go) {
    Transform* t = go->transform();
    if (t->parent()) {
        // Only roots can survive a scene load, as in the engines this mirrors.
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    // UnloadSceneObjects skips marked roots and thereby their children; Clear destroys them all
    // the same.
    go->dontDestroyOnLoad_ = true;
}

void Scene::UnloadSceneObjects() {
    for (GameObject* root : RootObjects())
        if (!root->dontDestroyOnLoad_) DestroyNow(root);
    pendingDestroy_.clear();
    if (iterating_ == 0) Compact();
}

void Scene::Clear() {
    for (GameObject* root : RootObjects()) DestroyNow(root);
    pendingDestroy_.clear();
    delayedDestroy_.clear();
    routines_.StopAll();
    Compact(true);
}

GameObject* Scene::Find(const std::string& name) const {
    // Finds the earliest created match, since objects_ keeps creation order. Inactive objects and
    // those awaiting destruction are passed over, and the cost grows with the number of objects.
    for (auto& go : objects_)
        if (go && !go->destroyRequested() && go->activeInHierarchy() && go->name == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (go && !go->transform()->parent()) out.push_back(go.get());
    return out;
}

size_t Scene::objectCount() const {
    // Counted one by one, because objects_.size() includes freed slots until the next Compact.
    return std::count_if(objects_.begin(), objects_.end(), [](auto& g) { return g != nullptr; });
}

}  // namespace engine
