#include "game/Game/ReviveZone.h"

#include "engine/core/GameObject.h"
#include "engine/geometry/Triangulator.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Sparkwell::Game {
using namespace engine;

void ReviveZone::Setup() {
    if (!collider) collider = GetComponent<PolygonCollider2D>();
    if (safeSpot) {
        safeSpot->gameObject()->SetActive(mode == Mode::SafeZone);
        if (safeSpotFollowsCollider && mode == Mode::SafeZone && collider) {
            Vector2 c = collider->bounds().center();
            safeSpot->SetPosition({c.x, c.y, 0});
            safeSpotFollowsCollider = false;
        }
    }
}

void ReviveZone::Load(const ReviveZoneData& data) {
    gameObject()->name = data.ObjectName();
    if (!data.positions.empty() && collider) collider->SetPoints(data.positions);
    // The record's mode before Setup: the safe-spot marker belongs to safe zones only, whatever the
    // template's own mode.
    mode = data.mode;
    Setup();
    if (safeSpot) safeSpot->SetPosition({data.safeSpotPosition.x, data.safeSpotPosition.y, 0});
}

ReviveZoneData ReviveZone::GetData() const {
    ReviveZoneData d;
    d.name = gameObject()->name;
    if (collider && collider->pathCount() > 0) d.positions = collider->GetPath(0);
    d.mode = mode;
    if (safeSpot) {
        Vector3 p = safeSpot->position();
        d.safeSpotPosition = {p.x, p.y};
    }
    return d;
}

bool ReviveZone::Contains(Vector2 worldPoint) const {
    if (!collider || collider->pathCount() == 0) return false;
    // Tested against the polygon itself, so it answers while the zone is out of the physics world too.
    Vector3 local = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    return PointInPolygon({local.x, local.y}, collider->GetPath(0));
}

}  // namespace Sparkwell::Game
