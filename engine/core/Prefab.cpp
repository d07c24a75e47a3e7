/*
 * Keeps named builders in a registry and runs them to create object trees. Instantiate by name
 * looks the template up and passes it to the other overload, which needs a current scene. An
 * unknown name, an empty builder or a missing scene is logged and gives null.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ThreadSeeded.h"

namespace engine {
namespace {
ThreadSeeded<std::map<std::string, Prefab>>& Registry() {
    static ThreadSeeded<std::map<std::string, Prefab>> r;
    return r;
}
}  // namespace

void PrefabRegistry::Register(const std::string& name, std::function<GameObject*(Transform*)> build) {
    Registry().Write([&](auto& r) { r[name] = Prefab{name, std::move(build)}; });
}

const Prefab* PrefabRegistry::Find(const std::string& name) {
    auto& r = Registry().Read();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

void PrefabRegistry::Clear() {
    Registry().Write([](auto& r) { r.clear(); });
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Scene* s = Scene::current();
    if (!prefab || !s) {
        Log::Error("Instantiate: the template '" + prefab.name + "' cannot be built");
        return nullptr;
    }
    // Without the hold, each added behaviour would run Awake and OnEnable at once, before the
    // builder had set its fields. Holds nest, so a builder may itself call Instantiate.
    s->HoldActivation();
    GameObject* go = prefab.build(parent);
    s->ReleaseActivation();
    return go;
}

GameObject* Instantiate(const std::string& prefabName, Transform* parent) {
    const Prefab* p = PrefabRegistry::Find(prefabName);
    if (!p) {
        Log::Error("No template named " + prefabName);
        return nullptr;
    }
    return Instantiate(*p, parent);
}

}  // namespace engine
