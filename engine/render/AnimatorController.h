#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or trigger; the others compare a float or int with the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// A switch to `destination` once every condition holds and, with hasExitTime, the source state has
// played to exitTime (normalised: 1 = one pass of its clip). A transition needs at least one of the
// two. Switches are immediate (no cross-fade). Triggers used by a transition are consumed when it
// is taken.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // Any-state transitions only: may re-enter the state that is already playing.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be null: the state holds the pose
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A state machine built in code and shared by any number of animators. The first state added is the
// default one.
class AnimatorController {
public:
    std::string name;

    // A state of an existing name is replaced.
    AnimatorState& AddState(const std::string& state, std::shared_ptr<AnimationClip> clip);
    void SetDefaultState(const std::string& state) { defaultState_ = state; }
    const std::string& defaultState() const { return defaultState_; }
    // From a state (which must exist) or from any state.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);
    AnimatorParameter& AddParameter(const std::string& parameter, AnimatorControllerParameterType type);

    const AnimatorState* FindState(const std::string& state) const;
    const AnimatorParameter* FindParameter(const std::string& parameter) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<AnimatorParameter> parameters_;
    std::string defaultState_;
};

}  // namespace engine
