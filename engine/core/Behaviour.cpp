/*
 * Keeps a behaviour's own enabled flag and hands enable changes and routine requests to its
 * object's scene, whose scheduler runs the routines under this behaviour as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored when the scene is told; with no object or scene, only the flag
    // changes.
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return on_; }

RoutineHandle Behaviour::StartCoroutine(Routine r) {
    // enabled_ is not tested, so a disabled behaviour on an active object can still start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !gameObject_->scene()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive!");
        return {};
    }
    return gameObject_->scene()->routines().Start(std::move(r), this);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->routines().StopOwnedBy(this);
}

}  // namespace engine
