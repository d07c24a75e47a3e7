/*
 * Builds the two animator state machines behind the in-game panel. Pose makes a clip that holds
 * one alpha and scale, and Move makes one that travels between two such settings after an optional
 * delay. Hand wires these clips to triggers and flags, so its callers set parameters. Element has
 * states but no parameters or transitions, so its states have to be played by name. Both
 * controllers are built on the first call, then shared as const, so playback state has to live
 * outside them.
 */
#include "game/Content/HudAnimations.h"

#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// A hand's picture shows and its ring rests, whatever a pressed flash left behind.
void RestParts(AnimationClip& c) {
    // These keys are needed because the Pressed clip sets Hand to alpha 0; without them a later In
    // would fade in an object whose picture is still invisible.
    c.AddAlphaKey("Hand", 0, 1);
    c.AddAlphaKey("Ripple", 0, 0);
}

// All keys sit at time 0, so the clip has nothing to play and simply holds its values. The empty
// path means the animated object itself, while "Hand" and "Ripple" name its children.
std::shared_ptr<AnimationClip> Pose(const char* name, float alpha, float scale) {
    auto c = std::make_shared<AnimationClip>(name);
    RestParts(*c);
    c->AddAlphaKey("", 0, alpha);
    c->AddScaleKey("", 0, {scale, scale, 1});
    return c;
}

// Goes from a0/s0 to a1/s1 in `seconds`, after holding the start for `delay`. InDelayed, for
// example, has start keys at 0 and 0.25 s, the overshoot to 1.06 at 0.46 s and the end at 0.55 s.
// Moves that shrink or keep the scale get no overshoot.
std::shared_ptr<AnimationClip> Move(const char* name, float delay, float a0, float a1, float s0, float s1,
                                    float seconds) {
    auto c = std::make_shared<AnimationClip>(name);
    RestParts(*c);
    c->AddAlphaKey("", 0, a0);
    c->AddScaleKey("", 0, {s0, s0, 1});
    // Repeats the start values at the end of the wait. Without these keys the change would already
    // begin at 0 and stretch over the delay.
    if (delay > 0) {
        c->AddAlphaKey("", delay, a0);
        c->AddScaleKey("", delay, {s0, s0, 1});
    }
    // An overshoot on the way in reads as a pop.
    if (s1 > s0) c->AddScaleKey("", delay + seconds * 0.7f, {s1 * 1.06f, s1 * 1.06f, 1});
    c->AddAlphaKey("", delay + seconds, a1);
    c->AddScaleKey("", delay + seconds, {s1, s1, 1});
    return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> HudAnimations::Hand() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "TapHand";
        c->AddState("Hidden", Pose("Hidden", 0, 0.7f));
        c->AddState("In", Move("In", 0, 0, 1, 0.6f, 1, kInSeconds));
        c->AddState("InDelayed", Move("InDelayed", 0.25f, 0, 1, 0.6f, 1, kInSeconds));
        c->AddState("Shown", Pose("Shown", 1, 1));
        // The tap hint: the hand presses down and a ring spreads from the fingertip.
        auto tap = std::make_shared<AnimationClip>("Tapping", true);
        tap->AddAlphaKey("", 0, 1);
        tap->AddAlphaKey("Hand", 0, 1);
        tap->AddScaleKey("", 0, {1, 1, 1});
        // The press is deepest at 0.35 s, the moment the ring is brightest. The ring then grows
        // and fades until 0.9 s, and the keys at 1.2 s add a pause before the loop repeats.
        tap->AddScaleKey("", 0.35f, {0.86f, 0.86f, 1});
        tap->AddScaleKey("", 0.5f, {1, 1, 1});
        tap->AddScaleKey("", 1.2f, {1, 1, 1});
        tap->AddAlphaKey("Ripple", 0, 0);
        tap->AddAlphaKey("Ripple", 0.35f, 0.9f);
        tap->AddAlphaKey("Ripple", 0.9f, 0);
        tap->AddScaleKey("Ripple", 0, {0.4f, 0.4f, 1});
        tap->AddScaleKey("Ripple", 0.35f, {0.5f, 0.5f, 1});
        tap->AddScaleKey("Ripple", 0.9f, {1.3f, 1.3f, 1});
        tap->AddScaleKey("Ripple", 1.2f, {1.3f, 1.3f, 1});
        c->AddState("Tapping", tap);
        c->AddState("Out", Move("Out", 0, 1, 0, 1, 0.8f, kOutSeconds));
        c->AddState("Gone", Pose("Gone", 0, 1));
        // A jump tap: the ring flashes once on that side.
        auto pressed = std::make_shared<AnimationClip>("Pressed");
        // The object's own alpha goes to 1 so the ring shows even when the hand was Hidden or
        // Gone; the picture is switched off through the child instead.
        pressed->AddAlphaKey("", 0, 1);
        pressed->AddScaleKey("", 0, {1, 1, 1});
        pressed->AddAlphaKey("Hand", 0, 0);
        pressed->AddAlphaKey("Ripple", 0, 0.5f);
        pressed->AddAlphaKey("Ripple", 0.3f, 0);
        pressed->AddScaleKey("Ripple", 0, {0.5f, 0.5f, 1});
        pressed->AddScaleKey("Ripple", 0.3f, {1.2f, 1.2f, 1});
        c->AddState("Pressed", pressed);
        c->SetDefaultState("Hidden");

        for (const char* p :
             {"AnimateIn", "AnimateInDelayed", "GameStart", "Preload", "HideEverything", "Pressed"})
            c->AddParameter(p, Type::Trigger);
        c->AddParameter("ShowGameTutorial", Type::Bool);
        c->AddParameter("Tutorial", Type::Bool);

        // Allowing the transition to itself restarts the clip when the trigger comes again while
        // it is still playing. Pressed needs this for quick repeated jumps.
        c->AddAnyStateTransition("In").When(Mode::If, "AnimateIn").canTransitionToSelf = true;
        c->AddAnyStateTransition("InDelayed").When(Mode::If, "AnimateInDelayed").canTransitionToSelf = true;
        c->AddAnyStateTransition("Out").When(Mode::If, "GameStart");
        c->AddAnyStateTransition("Gone").When(Mode::If, "HideEverything");
        c->AddAnyStateTransition("Hidden").When(Mode::If, "Preload");
        c->AddAnyStateTransition("Pressed").When(Mode::If, "Pressed").canTransitionToSelf = true;
        // Two separate transitions make an "or": either flag leads to Tapping once the entrance
        // has finished. The unconditional move to Shown is added last, behind the flagged ones;
        // keep that order.
        for (const char* from : {"In", "InDelayed"}) {
            c->AddTransition(from, "Tapping").When(Mode::If, "ShowGameTutorial").ExitTime(1);
            c->AddTransition(from, "Tapping").When(Mode::If, "Tutorial").ExitTime(1);
            c->AddTransition(from, "Shown").ExitTime(1);
        }
        // A hand already at rest reacts to "Tutorial" but not to "ShowGameTutorial". Tapping has
        // no exit of its own, so clearing a flag does not stop it; one of the any-state triggers
        // must.
        c->AddTransition("Shown", "Tapping").When(Mode::If, "Tutorial");
        c->AddTransition("Out", "Gone").ExitTime(1);
        c->AddTransition("Pressed", "Gone").ExitTime(1);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

std::shared_ptr<const AnimatorController> HudAnimations::Element() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "HudElement";
        c->AddState("Shown", Pose("Shown", 1, 1));
        c->AddState("ScaleIn", Move("ScaleIn", 0, 0, 1, 0.5f, 1, kInSeconds));
        c->AddState("ScaleOut", Move("ScaleOut", 0, 1, 0, 1, 0.5f, kOutSeconds));
        // Start and end scale are equal, so the fades change alpha alone and skip the overshoot.
        c->AddState("FadeIn", Move("FadeIn", 0, 0, 1, 1, 1, kInSeconds));
        c->AddState("FadeOut", Move("FadeOut", 0, 1, 0, 1, 1, kOutSeconds));
        c->SetDefaultState("Shown");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

}  // namespace Sparkwell::Content
