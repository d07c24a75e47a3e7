#pragma once

namespace Sparkwell::Game {

// Switches for the picture-only effects of play (pops, squash, shake, parallax). None of them
// touches a collider, a body or the game's time, so play is the same with them on or off.
class FeelSettings {
public:
    // All effects; off only in tests that compare play with and without them.
    static inline bool effectsOn = true;
    // The player's "reduce motion" setting (stored in the preferences): no camera shake, no
    // parallax drift, calmer pulses.
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    // Shake and drift are wanted: effects on and motion not reduced.
    static bool MotionAllowed() { return effectsOn && !ReduceMotion(); }

    static constexpr const char* kReduceMotionKey = "reduce_motion";
};

}  // namespace Sparkwell::Game
