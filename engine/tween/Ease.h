#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; Back and Elastic
// overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce
};

float EvaluateEase(Ease ease, float t);

}  // namespace engine
