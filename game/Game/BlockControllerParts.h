/*
 * Finds or creates the child parts of a block, so that repeated rebuilds reuse what is there and
 * clone a template only when nothing is.
 */
#pragma once
// The part set-up shared by the files of BlockController (rebuild, spikes): include only there.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"

namespace Sparkwell::Game {

template <class T>
std::vector<T*> BlockController::OwnParts() const {
    std::vector<T*> out;
    // Objects marked for destruction can still be found in the hierarchy and must not be adopted
    // again. For a part inside a fragment the nearest BlockController is the fragment, so the
    // comparison leaves it out.
    for (T* t : gameObject()->GetComponentsInChildren<T>(true))
        if (!t->gameObject()->destroyRequested() &&
            t->gameObject()->template GetComponentInParent<BlockController>() == this)
            out.push_back(t);
    return out;
}

template <class T>
T* BlockController::FindOrClonePart(engine::Ref<T>& slot, engine::Prefab Data::TemplateAssets::*templ) {
    if (!slot) {
        std::vector<T*> own = OwnParts<T>();
        if (!own.empty()) slot = own.front();
    }
    if (slot) return slot.get();
    Data::TemplateAssets* t = Data::TemplateAssets::Instance();
    const engine::Prefab* prefab = t ? &(t->*templ) : nullptr;
    engine::GameObject* go = prefab && *prefab ? engine::Instantiate(*prefab, transform()) : nullptr;
    if (!go) return nullptr;
    go->name = prefab->name;
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalRotation(0);
    // The slot stays null if the clone has no T.
    slot = go->template GetComponent<T>();
    return slot.get();
}

}  // namespace Sparkwell::Game
