#pragma once
#include <memory>

#include "engine/render/AnimatorController.h"

namespace Sparkwell::Content {

// The character's animator: poses of the stick figure (CharacterArt) as states, switched by the
// parameters the animation controller feeds it every frame.
//
//   Fall <-> Jump (by "Blend"), either -> Brace when "Brace" (distance to the ground ahead) is short,
//   any -> DoubleJump on "DoubleJump" (a forward flip, then Fall),
//   air -> Land, or LandHard when "LandForce" is below kHardLandingForce, once "Land" is set
//   (WallLand while "Standing on wall"), then Idle (WallIdle); ground -> Jump once "Land" is cleared.
class CharacterAnimations {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWallIdle = "WallIdle";
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kFall = "Fall";
    static constexpr const char* kBrace = "Brace";
    static constexpr const char* kDoubleJump = "DoubleJump";
    static constexpr const char* kLand = "Land";
    static constexpr const char* kLandHard = "LandHard";
    static constexpr const char* kWallLand = "WallLand";

    // A jump between blocks of one height lands at about −18 units/s.
    static constexpr float kHardLandingForce = -24;
    static constexpr float kBraceDistance = 1.4f;
    static constexpr float kBraceReleaseDistance = 2.0f;

    // Built once, shared by every character.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace Sparkwell::Content
