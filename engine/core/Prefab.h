#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Transform;

// An object template: a builder that makes a fresh tree with the template's values.
struct Prefab {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Templates by name (also by resource path such as "Singletons/ObjectPool").
class PrefabRegistry {
public:
    static void Register(const std::string& name, std::function<GameObject*(Transform*)> build);
    static const Prefab* Find(const std::string& name);
    static void Clear();
};

// Builds the template under parent; Awake and OnEnable of its active components run once the
// whole tree is built (so builders can set fields first), before this returns.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& prefabName, Transform* parent = nullptr);

}  // namespace engine
