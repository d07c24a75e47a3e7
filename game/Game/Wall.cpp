/*
 * Moves a wall between its stored record and its scene object. Loading writes the name, pose, size
 * and flag, then Setup pushes the size into the sprite and the collider; saving reads the same
 * values back from the live object.
 */
#include "game/Game/Wall.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Sparkwell::Game {
using namespace engine;

void Wall::Setup() {
    if (!sr) sr = GetComponent<SpriteRenderer>();
    if (!boxCol) boxCol = GetComponent<BoxCollider2D>();
    if (sr) {
        sr->drawMode = SpriteDrawMode::Tiled;
        sr->size = size;
    }
    if (boxCol) boxCol->SetSize(size);
}

void Wall::Load(const WallData& data) {
    gameObject()->name = data.ObjectName();
    transform()->SetLocalPosition({data.position.x, data.position.y, 0});
    transform()->SetLocalRotation(data.rotation.ZDegrees());
    size = data.size;
    disableOnJump = data.disableOnJump;
    // Has to follow the size assignment, because Setup applies the current size.
    Setup();
}

WallData Wall::GetWallData() const {
    WallData d;
    d.name = gameObject()->name;
    Vector3 p = transform()->localPosition();
    d.position = {p.x, p.y};
    d.rotation = Data::Quaternion::FromZDegrees(transform()->localRotation());
    d.size = size;
    d.disableOnJump = disableOnJump;
    return d;
}

Rect Wall::worldRect() const {
    Vector3 p = transform()->position();
    // Without a sprite the plain size is used: position (2, 3) and size (4, 2) put the corner at
    // (0, 2).
    Vector3 s = sr ? sr->bounds().size() : Vector3(size.x, size.y, 0);
    return Rect(p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y);
}

}  // namespace Sparkwell::Game
