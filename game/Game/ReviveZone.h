#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Game/ReviveZoneData.h"
#include "game/Game/ReviveZoneMode.h"

namespace engine {
class PolygonCollider2D;
class Transform;
class GameObject;
}  // namespace engine

namespace Sparkwell::Game {

// A polygon area that forbids a revive or sends a revived player to a safe spot.
class ReviveZone : public engine::Behaviour {
public:
    using Mode = ReviveZoneMode;

    engine::Ref<engine::PolygonCollider2D> collider;
    Mode mode = Mode::SafeZone;
    engine::Ref<engine::Transform> safeSpot;
    engine::Ref<engine::GameObject> safeBox;
    bool safeSpotFollowsCollider = false;

    void Setup();
    void Load(const ReviveZoneData& data);
    ReviveZoneData GetData() const;
    // Whether a world point lies in the zone's polygon.
    bool Contains(engine::Vector2 worldPoint) const;

    void Awake() override { Setup(); }
};

// Marker on the safe box object.
class ReviveBox : public engine::Behaviour {};

}  // namespace Sparkwell::Game
