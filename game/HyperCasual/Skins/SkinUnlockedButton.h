#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace HyperCasual::Skins {

struct SkinConfig;

// The level-end announcement of a newly unlocked skin.
class SkinUnlockedButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;

    void Show(const SkinConfig& config);
    void Hide();
};

}  // namespace HyperCasual::Skins
