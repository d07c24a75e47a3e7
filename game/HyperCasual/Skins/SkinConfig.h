#pragma once
#include <memory>
#include <string>

#include "game/HyperCasual/ConditionData.h"

namespace engine {
class Sprite;
}

namespace HyperCasual::Skins {

// One skin: a character model by resource path, and the condition that unlocks it (none: free).
struct SkinConfig {
    std::string id;
    std::string description;
    // Owned by the conditions manager's list; null for a free skin.
    const ConditionData* condition = nullptr;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> iconHighlighted;
    std::shared_ptr<engine::Sprite> iconCircle;
    // Relative to "SkinModels/".
    std::string modelResourcePath;

    static constexpr const char* kUnlockedKey = "skin_";

    // Marked unlocked, free, unlocked by the developer switch, or its condition is complete.
    bool Unlocked() const;
    void SetUnlocked(bool unlocked) const;
};

}  // namespace HyperCasual::Skins
