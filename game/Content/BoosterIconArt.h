#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "game/Data/BoosterType.h"

namespace Sparkwell::Data {
class SpriteAssets;
}

namespace Sparkwell::Content {

// The boosters' pictures for the screens (the hat with its aura, the spring shoes, the metal
// boots), the badges and frames of the booster buttons: drawn in code in the figure's inked style.
class BoosterIconArt {
public:
    enum class Badge { Check, Lock, AddMore };

    // A square picture `texels` wide.
    static std::shared_ptr<engine::Sprite> Icon(Data::BoosterType type, int texels);
    static std::shared_ptr<engine::Sprite> StatusBadge(Badge badge);
    static std::shared_ptr<engine::Sprite> Frame(bool selected);
    // Fills the registry's booster entries.
    static void Fill(Data::SpriteAssets& assets);
};

}  // namespace Sparkwell::Content
