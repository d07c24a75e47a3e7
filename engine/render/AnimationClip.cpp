/*
 * Stores keyed curves by object path and property, along with timed events, and applies them to a
 * hierarchy. The Add methods and SetCurve go through CurveFor, which finds or creates the matching
 * binding. Sample first evaluates the curves into one pose per path, then writes each pose to its
 * object, leaving channels without keys as they are. Sample does not fire events; events() hands
 * them out with their times resolved.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorTarget.h"

namespace engine {

// Finds the curve by a linear search and adds an empty one if there is none, so keys for the same
// path and property gather in one curve. The reference points into bindings_ and may dangle once
// another binding is added, so use it at once.
LinearCurve& AnimationClip::CurveFor(const std::string& path, AnimatedProperty property) {
    for (Binding& b : bindings_)
        if (b.path == path && b.property == property) return b.curve;
    bindings_.push_back({path, property, {}});
    return bindings_.back().curve;
}

// Replaces the keys already stored for this path and property rather than merging with them.
void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property, LinearCurve curve) {
    CurveFor(path, property) = std::move(curve);
}

void AnimationClip::AddPositionKey(const std::string& path, float time, Vector3 p) {
    CurveFor(path, AnimatedProperty::PositionX).AddKey(time, p.x);
    CurveFor(path, AnimatedProperty::PositionY).AddKey(time, p.y);
    CurveFor(path, AnimatedProperty::PositionZ).AddKey(time, p.z);
}

void AnimationClip::AddScaleKey(const std::string& path, float time, Vector3 s) {
    CurveFor(path, AnimatedProperty::ScaleX).AddKey(time, s.x);
    CurveFor(path, AnimatedProperty::ScaleY).AddKey(time, s.y);
    CurveFor(path, AnimatedProperty::ScaleZ).AddKey(time, s.z);
}

void AnimationClip::AddRotationKey(const std::string& path, float time, float degrees) {
    CurveFor(path, AnimatedProperty::Rotation).AddKey(time, degrees);
}

void AnimationClip::AddColorKey(const std::string& path, float time, Color c) {
    CurveFor(path, AnimatedProperty::ColorR).AddKey(time, c.r);
    CurveFor(path, AnimatedProperty::ColorG).AddKey(time, c.g);
    CurveFor(path, AnimatedProperty::ColorB).AddKey(time, c.b);
    CurveFor(path, AnimatedProperty::ColorA).AddKey(time, c.a);
}

// Keys alpha alone, so Sample keeps the target's current red, green and blue unless those are
// keyed too.
void AnimationClip::AddAlphaKey(const std::string& path, float time, float alpha) {
    CurveFor(path, AnimatedProperty::ColorA).AddKey(time, alpha);
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    // Negative times are raised to 0 because a negative time marks an end event.
    events_.push_back({std::max(0.0f, time), std::move(functionName)});
}

void AnimationClip::AddEndEvent(std::string functionName) {
    // The -1 stands for the end of the clip and is resolved in events(), so curves added later
    // still move the event.
    events_.push_back({-1, std::move(functionName)});
}

float AnimationClip::length() const {
    // An explicit positive length wins. Otherwise the latest key or event decides: curves ending
    // at 0.8 and an event at 1.2 give 1.2. End events, at -1, cannot raise it.
    if (length_ > 0) return length_;
    float l = 0;
    for (const Binding& b : bindings_) l = std::max(l, b.curve.lastTime());
    for (const AnimationEvent& e : events_) l = std::max(l, e.time);
    return l;
}

// Returns a copy and leaves the markers in events_ alone. In a clip 1.2 long an end event gets
// time 1.2.
std::vector<AnimationEvent> AnimationClip::events() const {
    std::vector<AnimationEvent> out = events_;
    float len = length();
    for (AnimationEvent& e : out)
        if (e.time < 0) e.time = len;
    // Stable, so events at the same time keep the order in which they were added.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

void AnimationClip::Sample(Transform* root, float time) const {
    if (!root) return;
    // Values gathered for one object before anything is written. The flags tell a keyed value from
    // a default; path points into bindings_, which Sample does not change.
    struct Pose {
        const std::string* path;
        Transform* target;
        Vector3 position, scale;
        float rotation = 0;
        Color color;
        float active = 1;
        bool hasPos[3] = {}, hasScale[3] = {}, hasRot = false, hasColor[4] = {}, hasActive = false;
    };
    // Sampled every frame by every animator: the buffers are reused (a pool, as applying a pose can
    // enable objects whose animators sample in turn).
    thread_local std::vector<std::vector<Pose>> pool;
    // The buffer is taken out of the pool while in use, so a nested Sample on this thread gets
    // another one instead of overwriting these poses.
    std::vector<Pose> poses;
    if (!pool.empty()) {
        poses.swap(pool.back());
        pool.pop_back();
    }
    poses.clear();
    // Returns the buffer to the pool on scope exit, even if applying a pose throws.
    struct GiveBack {
        std::vector<Pose>& v;
        ~GiveBack() { pool.push_back(std::move(v)); }
    } giveBack{poses};
    for (const Binding& b : bindings_) {
        // An empty curve has no value to give, so its property stays unkeyed.
        if (b.curve.empty()) continue;
        Pose* pose = nullptr;
        // A path's curves are mostly added together: its pose is usually the last one.
        if (!poses.empty() && *poses.back().path == b.path)
            pose = &poses.back();
        else
            for (Pose& p : poses)
                if (*p.path == b.path) pose = &p;
        // The path is looked up once per call. A path that is not found still gets a pose, with a
        // null target, so its other curves do not repeat the search.
        if (!pose) {
            Transform* t = b.path.empty() ? root : root->Find(b.path);
            poses.push_back({&b.path, t, {}, {}, 0, {}, 1});
            // Taken after the push, as growth may move the poses.
            pose = &poses.back();
        }
        if (!pose->target) continue;
        float v = b.curve.Evaluate(time);
        switch (b.property) {
            case AnimatedProperty::PositionX:
                pose->position.x = v, pose->hasPos[0] = true;
                break;
            case AnimatedProperty::PositionY:
                pose->position.y = v, pose->hasPos[1] = true;
                break;
            case AnimatedProperty::PositionZ:
                pose->position.z = v, pose->hasPos[2] = true;
                break;
            case AnimatedProperty::ScaleX:
                pose->scale.x = v, pose->hasScale[0] = true;
                break;
            case AnimatedProperty::ScaleY:
                pose->scale.y = v, pose->hasScale[1] = true;
                break;
            case AnimatedProperty::ScaleZ:
                pose->scale.z = v, pose->hasScale[2] = true;
                break;
            case AnimatedProperty::Rotation:
                pose->rotation = v, pose->hasRot = true;
                break;
            case AnimatedProperty::ColorR:
                pose->color.r = v, pose->hasColor[0] = true;
                break;
            case AnimatedProperty::ColorG:
                pose->color.g = v, pose->hasColor[1] = true;
                break;
            case AnimatedProperty::ColorB:
                pose->color.b = v, pose->hasColor[2] = true;
                break;
            case AnimatedProperty::ColorA:
                pose->color.a = v, pose->hasColor[3] = true;
                break;
            case AnimatedProperty::Active:
                pose->active = v, pose->hasActive = true;
                break;
        }
    }
    // Writing starts only after the curves have been evaluated, so keys for x, y and z become a
    // single write.
    for (const Pose& p : poses) {
        Transform* t = p.target;
        if (!t) continue;
        if (p.hasPos[0] || p.hasPos[1] || p.hasPos[2]) {
            // Unchanged values are not written: a write counts as a move (bodies get teleported).
            Vector3 cur = t->localPosition();
            // With only x keyed to 5, an object at (1, 2, 0) moves to (5, 2, 0).
            Vector3 next{p.hasPos[0] ? p.position.x : cur.x, p.hasPos[1] ? p.position.y : cur.y,
                         p.hasPos[2] ? p.position.z : cur.z};
            if (next != cur) t->SetLocalPosition(next);
        }
        if (p.hasScale[0] || p.hasScale[1] || p.hasScale[2]) {
            Vector3 cur = t->localScale();
            Vector3 next{p.hasScale[0] ? p.scale.x : cur.x, p.hasScale[1] ? p.scale.y : cur.y,
                         p.hasScale[2] ? p.scale.z : cur.z};
            if (next != cur) t->SetLocalScale(next);
        }
        if (p.hasRot && t->localRotation() != p.rotation) t->SetLocalRotation(p.rotation);
        if (p.hasColor[0] || p.hasColor[1] || p.hasColor[2] || p.hasColor[3]) {
            for (auto& c : t->gameObject()->components()) {
                // A component already due for destruction is passed over.
                if (c->destroyRequested()) continue;
                auto* target = c->As<ColorTarget>(Component::Kind::ColorTarget);
                if (!target) continue;
                // The current colour fills in the channels without keys; each ColorTarget on the
                // object is read and written separately, so they may differ there.
                Color cur = target->animatedColor();
                target->SetAnimatedColor(
                    {p.hasColor[0] ? p.color.r : cur.r, p.hasColor[1] ? p.color.g : cur.g,
                     p.hasColor[2] ? p.color.b : cur.b, p.hasColor[3] ? p.color.a : cur.a});
            }
        }
        // The root's own active flag is not keyed: switching it off would stop the animator itself.
        if (p.hasActive && t != root) {
            // The curve is linear and can pass through fractions: between a key of 0 at time 0 and
            // 1 at time 1, the object turns on just after 0.5. It comes last for its object, so
            // activation finds the pose already applied.
            bool on = p.active > 0.5f;
            if (t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
        }
    }
}

}  // namespace engine
