/*
 * Builds the state, transition and parameter lists that animators read, found by name with linear
 * searches. A source state has to exist before a transition leaves it, but a destination is stored
 * as a name and looked up when the transition is taken, so it may be added later.
 */
#include "engine/render/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorState& AnimatorController::AddState(const std::string& state, std::shared_ptr<AnimationClip> clip) {
    for (AnimatorState& s : states_)
        if (s.name == state) {
            // Just the clip changes; speed and transitions set earlier stay.
            s.clip = std::move(clip);
            return s;
        }
    if (states_.empty()) defaultState_ = state;
    states_.push_back({state, std::move(clip), 1, {}});
    // The reference points into states_ and may dangle once another state is added, so configure
    // it straight away. Likewise, add no states while an Animator plays: it keeps a pointer from
    // FindState.
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    for (AnimatorState& s : states_)
        if (s.name == from) {
            s.transitions.push_back({});
            s.transitions.back().destination = to;
            return s.transitions.back();
        }
    Log::Error("AnimatorController '" + name + "': no state '" + from + "' for a transition to '" + to + "'");
    // The caller may still configure it; it belongs to no state and is never taken.
    static AnimatorTransition discarded;
    // Wiped so that settings from an earlier failed call don't pile up.
    discarded = {};
    return discarded;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    anyState_.push_back({});
    anyState_.back().destination = to;
    return anyState_.back();
}

AnimatorParameter& AnimatorController::AddParameter(const std::string& parameter,
                                                    AnimatorControllerParameterType type) {
    for (AnimatorParameter& p : parameters_)
        if (p.name == parameter) {
            p.type = type;
            return p;
        }
    parameters_.push_back({parameter, type});
    return parameters_.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& state) const {
    for (const AnimatorState& s : states_)
        if (s.name == state) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& parameter) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == parameter) return &p;
    return nullptr;
}

}  // namespace engine
