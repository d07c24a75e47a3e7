/*
 * Keeps the app's tweens in creation order and steps them once per frame. Callbacks can add, kill
 * or complete tweens at any point, so kills only mark a core and Purge removes the marked ones
 * when no frame loop is running. Get creates the system for new tweens, while Find only looks it
 * up.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenSystem* TweenSystem::Find() {
    App* app = App::current();
    return app ? app->GetSystem<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Get() {
    App* app = App::current();
    if (!app) {
        Log::Error("Tween: no running app, the tween does nothing");
        return nullptr;
    }
    if (auto* s = app->GetSystem<TweenSystem>()) return s;
    return app->AddSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::Add(std::shared_ptr<TweenCore> t) {
    // FrameUpdate compares this stamp with the current frame to leave new tweens for the next one.
    t->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(t));
}

bool TweenSystem::Matches(const TweenCore& t, const Object* target) {
    // The liveness test comes before the pointer comparison because a new object may reuse a
    // destroyed one's address.
    return target && t.hasTarget && t.targetAlive() && (t.target == target || t.owner == target);
}

template <class Pick>
int TweenSystem::KillWhere(Pick pick, bool complete) {
    int n = 0;
    // Completion callbacks may start new tweens; those are not part of this kill.
    std::vector<std::shared_ptr<TweenCore>> now = tweens_;
    for (auto& t : now) {
        // Tested on each turn, as a completion callback earlier in the loop may have ended this
        // tween already.
        if (!t->active() || !pick(*t)) continue;
        ++n;
        if (complete)
            t->Finish();
        else
            t->killed = true;
    }
    Purge();
    return n;
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    return KillWhere([target](const TweenCore& t) { return Matches(t, target); }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& t) { return t->active() && Matches(*t, target); });
}

int TweenSystem::activeCount() const {
    // Paused tweens count; those whose target is gone do not, even before they are purged.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return t->active() && t->targetAlive(); }));
}

void TweenSystem::Purge() {
    // Erasing during FrameUpdate would shift the list under its index and skip tweens; it purges
    // after its loop instead.
    if (depth_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return !t->active(); });
}

void TweenSystem::FrameUpdate(float deltaTime, float unscaledDeltaTime) {
    uint64_t frame = Time::frameCount();
    ++depth_;
    // Callbacks may add tweens (appended, and skipped this frame) or kill any of them.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the core alive and reachable if a callback's Add reallocates the list.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->createdFrame == frame) continue;
        t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime);
    }
    --depth_;
    Purge();
}

}  // namespace engine
