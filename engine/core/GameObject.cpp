/*
 * Creates game objects through the current scene, attaches components, and forwards activation and
 * destruction to the scene that holds them. An object's own active flag is stored here, while its
 * effective state is worked out by walking up the Transform parents. The free functions at the end
 * find the owning scene first and do nothing when there is none or the pointer is null.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateWithTransform(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(const std::string& name, Transform* parent,
                                            std::unique_ptr<Transform> t) {
    Scene* s = Scene::current();
    if (!s) throw std::logic_error("GameObject created with no scene");
    return s->CreateObject(name, parent, std::move(t));
}

GameObject::~GameObject() {
    // Reverse order: the Transform goes last, after everything that may look at it.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // The flag is already set here, so activeInHierarchy gives the new answer during the refresh.
    if (scene_) scene_->RefreshActivation(this);
}

bool GameObject::persistent() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->dontDestroyOnLoad_;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->objectSerial_ = serial_;
    raw->componentSerial_ = ++componentCount_;
    components_.push_back(std::move(c));
    // Told last, once the component has its owner and serials and is in the list, so GetComponent
    // can already find it.
    if (scene_) scene_->OnComponentAdded(raw);
    return raw;
}

namespace {
// The scene an object lives in (not necessarily the current one while an old app shuts down).
Scene* OwningScene(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return go->scene();
    // A component not attached to an object has no scene, so destroying it does nothing.
    if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject() ? c->gameObject()->scene() : nullptr;
    return Scene::current();
}
}  // namespace

void Destroy(Object* obj) {
    if (Scene* s = obj ? OwningScene(obj) : nullptr) s->Destroy(obj);
}
void Destroy(Object* obj, float delay) {
    if (Scene* s = obj ? OwningScene(obj) : nullptr) s->Destroy(obj, delay);
}
void DestroyImmediate(Object* obj) {
    if (Scene* s = obj ? OwningScene(obj) : nullptr) s->DestroyImmediate(obj);
}
void DontDestroyOnLoad(GameObject* go) {
    if (go && go->scene()) go->scene()->DontDestroyOnLoad(go);
}

}  // namespace engine
