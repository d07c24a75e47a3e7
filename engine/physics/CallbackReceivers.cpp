/*
 * Lists the behaviours on an object that should hear physics callbacks, and rebuilds the list only
 * when the object, its component count or an emptied Ref shows a change.
 */
#include "engine/physics/CallbackReceivers.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

const std::vector<Ref<Behaviour>>& CallbackReceivers::Of(const GameObject* go) {
    const auto& comps = go->components();
    bool valid = go == object_ && comps.size() == componentCount_;
    // The count alone would miss one component freed and another added between two calls, so the
    // stored Refs are checked as well.
    for (size_t i = 0; valid && i < list_.size(); ++i) valid = static_cast<bool>(list_[i]);
    if (valid) return list_;
    // A component added or freed since the last look: take the list again.
    object_ = go;
    componentCount_ = comps.size();
    list_.clear();
    for (auto& c : comps) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || dynamic_cast<Collider2D*>(b) || dynamic_cast<Rigidbody2D*>(b) ||
            dynamic_cast<Joint2D*>(b) || dynamic_cast<PointEffector2D*>(b))
            continue;
        list_.push_back(b);
    }
    return list_;
}

}  // namespace engine
