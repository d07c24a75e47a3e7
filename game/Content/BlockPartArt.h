#pragma once
#include <memory>

#include "engine/render/Sprite.h"

namespace Sparkwell::Content {

// Pictures of block parts and light effects, drawn in code. Glyphs are white so renderers tint them.
class BlockPartArt {
public:
    // An arrow pointing down (-y); blocks turn it to their direction of travel.
    static std::shared_ptr<engine::Sprite> MoveArrow();
    // Three quarters of a ring with a head, turning clockwise; mirrored it turns the other way.
    static std::shared_ptr<engine::Sprite> RotateArrow();
    // Four chevrons around the centre pointing in (attract) or out (repel).
    static std::shared_ptr<engine::Sprite> FieldArrows(bool inwards);
    // The disc of a force field: a faint fill with a brighter rim, one unit across.
    static std::shared_ptr<engine::Sprite> FieldDisc();
    // A thin ring one unit across (field particles, lit waves).
    static std::shared_ptr<engine::Sprite> ThinRing();
    // A soft glowing dot one unit across.
    static std::shared_ptr<engine::Sprite> Glow();
    // A four-pointed sparkle one unit across.
    static std::shared_ptr<engine::Sprite> Sparkle();
    // The marker of an orbit's pivot.
    static std::shared_ptr<engine::Sprite> PivotMarker();
    // Flat fills for polygon blocks (the block sprite of the polygon shape).
    static std::shared_ptr<engine::Sprite> PolygonFill(bool lit);
    // The aura booster's halo and its orbs.
    static std::shared_ptr<engine::Sprite> Aura();
    static std::shared_ptr<engine::Sprite> AuraOrb();
};

}  // namespace Sparkwell::Content
