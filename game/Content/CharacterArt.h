#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Sparkwell::Content {

// The character: a stick figure of jointed parts, so its animator can pose it. It faces left (−x)
// at scale 1 and stands on the bottom of the player's unit circle. Every part draws with one shared
// material, so a single colour tints the whole figure.
//
//   Character
//     Spin                    flips (rotation about the figure's centre)
//       Squash                squash and stretch about the feet
//         Hips                hip height
//           Torso/Head, Torso/ArmF/ForearmF, Torso/ArmB/ForearmB
//           LegF/ShinF, LegB/ShinB   each shin: MetalBoots, SpringShoes, SpringBoots (off)
class CharacterArt {
public:
    // Part paths below the character object, as the animator's clips name them.
    static constexpr const char* kSpin = "Spin";
    static constexpr const char* kSquash = "Spin/Squash";
    static constexpr const char* kHips = "Spin/Squash/Hips";
    static constexpr const char* kTorso = "Spin/Squash/Hips/Torso";
    static constexpr const char* kHead = "Spin/Squash/Hips/Torso/Head";
    static constexpr const char* kArmF = "Spin/Squash/Hips/Torso/ArmF";
    static constexpr const char* kForearmF = "Spin/Squash/Hips/Torso/ArmF/ForearmF";
    static constexpr const char* kArmB = "Spin/Squash/Hips/Torso/ArmB";
    static constexpr const char* kForearmB = "Spin/Squash/Hips/Torso/ArmB/ForearmB";
    static constexpr const char* kLegF = "Spin/Squash/Hips/LegF";
    static constexpr const char* kShinF = "Spin/Squash/Hips/LegF/ShinF";
    static constexpr const char* kLegB = "Spin/Squash/Hips/LegB";
    static constexpr const char* kShinB = "Spin/Squash/Hips/LegB/ShinB";

    // Proportions in world units.
    static constexpr float kThigh = 0.21f, kShin = 0.21f;
    static constexpr float kTorsoLength = 0.27f;
    static constexpr float kUpperArm = 0.17f, kForearm = 0.17f;
    static constexpr float kShoulder = 0.23f;  // up the torso
    static constexpr float kHeadRadius = 0.15f, kNeck = 0.17f;
    static constexpr float kLine = 0.09f;
    static constexpr float kFeetY = -0.5f;  // the feet, relative to the player's centre
    static constexpr float kStandingHips = kThigh + kShin;

    // Builds the figure under `parent` as an object named "Character" with an Animator running the
    // character's controller. `material` is shared by all parts (a new white one when null).
    static engine::GameObject* Build(engine::Transform* parent, std::shared_ptr<engine::Material> material);

    // A round-capped stroke of the given length, white with a dark rim, hanging down from its pivot
    // (or standing up on it), at the figure's line width.
    static std::shared_ptr<engine::Sprite> Limb(float length, bool up);
    // The head: a dark-rimmed disc with two eyes looking left.
    static std::shared_ptr<engine::Sprite> Head();
};

}  // namespace Sparkwell::Content
