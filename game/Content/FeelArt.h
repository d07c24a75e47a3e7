#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Sparkwell::Content {

// Pictures of the play effects: star tiles for the parallax layers, the bomb badge, the cracks of
// a vanishing wall and the portal's glow.
class FeelArt {
public:
    // A soft round dot with a bright core: one distant star.
    static std::shared_ptr<engine::Texture> StarDot();
    // A round bomb with a fuse and a spark, one unit across; colours of its own with a dark rim, so
    // it reads on every block colour.
    static std::shared_ptr<engine::Sprite> BombBadge();
    // Jagged light cracks, tiled one per two units.
    static std::shared_ptr<engine::Sprite> Cracks();
    // One dash of a dashed line, 0.5 units long, tiled along u: the frame of a block that need not be lit.
    static std::shared_ptr<engine::Sprite> Dash();
    // A ring of `count` dashes, one unit across.
    static std::shared_ptr<engine::Sprite> DashRing(int count);
    // A soft ring with a bright rim: the waiting portal's halo.
    static std::shared_ptr<engine::Sprite> PortalHalo();
    // Four short bright dashes round a circle: the portal's turning outer ring.
    static std::shared_ptr<engine::Sprite> PortalDashes();
};

}  // namespace Sparkwell::Content
