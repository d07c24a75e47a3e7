/*
 * Builds the popup animator controller on the first request and hands that same immutable instance
 * to later callers. Each slide clip turns cubic eases into linear keys, sets its length and
 * finishes with an event. The controller has no parameters or transitions, so nothing in it leaves
 * the idle state by itself.
 */
#include "game/Content/PopupAnimation.h"

#include <cmath>

#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// Keys of an ease-out (or ease-in) move from a to b over `seconds`, as linear pieces.
LinearCurve Eased(float a, float b, float seconds, bool out) {
    // Six pieces make seven keys, the last exactly at `seconds` with value b. Halfway through, an
    // ease-out has covered 0.875 of the move and an ease-in only 0.125.
    LinearCurve c;
    const int steps = 6;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float k = out ? 1 - (1 - t) * (1 - t) * (1 - t) : t * t * t;
        c.AddKey(t * seconds, a + (b - a) * k);
    }
    return c;
}
}  // namespace

std::shared_ptr<const AnimatorController> PopupAnimation::Controller() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Popup";
        c->AddState("Idle", nullptr);
        // The whole popup fades (its canvas group); its window frame rises into place and settles.
        auto open = std::make_shared<AnimationClip>("PopupSlideOpen");
        // The fade ends at 0.2 s of the 0.25 s clip, so the popup is fully opaque while the frame
        // is still settling.
        open->SetCurve("", AnimatedProperty::ColorA, Eased(0, 1, kOpenSeconds * 0.8f, true));
        open->SetCurve(kSlidePath, AnimatedProperty::PositionY,
                       Eased(-kSlideDistance, 0, kOpenSeconds, true));
        open->SetCurve(kSlidePath, AnimatedProperty::ScaleX, Eased(0.94f, 1, kOpenSeconds, true));
        open->SetCurve(kSlidePath, AnimatedProperty::ScaleY, Eased(0.94f, 1, kOpenSeconds, true));
        open->SetLength(kOpenSeconds);
        open->AddEndEvent("OpenAnimationComplete");
        c->AddState("PopupSlideOpen", open);
        auto close = std::make_shared<AnimationClip>("PopupSlideClosed");
        close->SetCurve("", AnimatedProperty::ColorA, Eased(1, 0, kCloseSeconds, false));
        // The frame sinks 112 units, less than the 160 it rises. The open clip's first keys put it
        // back to -160 and 0.94 while alpha is 0, so that jump is not seen.
        close->SetCurve(kSlidePath, AnimatedProperty::PositionY,
                        Eased(0, -kSlideDistance * 0.7f, kCloseSeconds, false));
        close->SetCurve(kSlidePath, AnimatedProperty::ScaleX, Eased(1, 0.96f, kCloseSeconds, false));
        close->SetCurve(kSlidePath, AnimatedProperty::ScaleY, Eased(1, 0.96f, kCloseSeconds, false));
        close->SetLength(kCloseSeconds);
        close->AddEndEvent("CloseAnimationComplete");
        c->AddState("PopupSlideClosed", close);
        c->SetDefaultState("Idle");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

}  // namespace Sparkwell::Content
