#pragma once
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/Data/PooledObject.h"

// The generic pool lives in its own namespace so that the pool service, `Data::ObjectPool`,
// can keep its name beside it.
namespace Sparkwell::Data::Generic {

// A pool of clones of one template. Idle entries wait inactive under `pivot`; handed-out
// entries are active at the scene root. The pool never destroys or drops entries; it grows by
// one whenever no idle entry is left, and hands idle entries out in the order they came back.
template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<PooledObject, T>, "pooled types derive from PooledObject");

public:
    engine::Prefab template_;  // cloned for new entries; carries a T on its root
    engine::Ref<engine::Transform> pivot;
    std::vector<engine::Ref<T>> unusedObjects;
    std::vector<engine::Ref<T>> usedObjects;

    ObjectPool(engine::Prefab templateObj, int startCount, engine::Transform* pivotTransform)
        : template_(std::move(templateObj)), pivot(pivotTransform) {
        for (int i = 0; i < startCount; ++i)
            if (T* obj = CreateObj()) unusedObjects.push_back(obj);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ObjectPool(ObjectPool&&) = default;
    ObjectPool& operator=(ObjectPool&&) = default;

    // A new idle entry, or null (logged) when the template cannot make one.
    T* CreateObj() {
        engine::GameObject* go = engine::Instantiate(template_, pivot.get());
        if (!go) return nullptr;
        T* obj = go->GetComponent<T>();
        if (!obj) {
            engine::Log::Error("Pool template " + template_.name + " has no pooled component");
            engine::Destroy(go);
            return nullptr;
        }
        obj->OnReturnedPoolObj();
        return obj;
    }

    T* GetObject() {
        Purge();
        T* obj = nullptr;
        if (unusedObjects.empty()) {
            obj = CreateObj();
            if (!obj) return nullptr;
        } else {
            obj = unusedObjects.front().get();
            unusedObjects.erase(unusedObjects.begin());
        }
        usedObjects.push_back(obj);
        obj->transform()->SetParent(nullptr);
        obj->OnInitPoolObj();
        return obj;
    }

    void ReturnObject(T* obj) {
        if (!obj) {
            engine::Log::Error("Returned object is null");
            return;
        }
        Purge();
        const bool inUnused = Contains(unusedObjects, obj);
        if (!Contains(usedObjects, obj)) {
            // Misuse is reported and the lists stay consistent: an entry is idle exactly once.
            if (inUnused) {
                engine::Log::Error("Returned object already in unused? " + obj->gameObject()->name);
            } else {
                engine::Log::Error("Returned object does not belong to this pool? " +
                                   obj->gameObject()->name);
                usedObjects.push_back(obj);
            }
        }
        obj->transform()->SetParent(pivot.get());
        obj->OnReturnedPoolObj();
        std::erase_if(usedObjects, [obj](const engine::Ref<T>& r) { return r.get() == obj; });
        if (!inUnused) unusedObjects.push_back(obj);
    }

private:
    static bool Contains(const std::vector<engine::Ref<T>>& list, const T* obj) {
        return std::any_of(list.begin(), list.end(),
                           [obj](const engine::Ref<T>& r) { return r.get() == obj; });
    }
    // Entries handed out can be destroyed by a scene load; forget those.
    void Purge() {
        std::erase_if(unusedObjects, [](const engine::Ref<T>& r) { return !r; });
        std::erase_if(usedObjects, [](const engine::Ref<T>& r) { return !r; });
    }
};

}  // namespace Sparkwell::Data::Generic
