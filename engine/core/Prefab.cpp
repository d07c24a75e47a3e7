#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> r;
    return r;
}
}  // namespace

void PrefabRegistry::Register(const std::string& name, std::function<GameObject*(Transform*)> build) {
    Registry()[name] = Prefab{name, std::move(build)};
}

const Prefab* PrefabRegistry::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

void PrefabRegistry::Clear() { Registry().clear(); }

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    Scene* s = Scene::current();
    if (!prefab || !s) {
        Log::Error("Instantiate: the template '" + prefab.name + "' cannot be built");
        return nullptr;
    }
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
