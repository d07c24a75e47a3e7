#pragma once
#include "engine/core/Behaviour.h"
#include "game/Data/BoosterType.h"

namespace Sparkwell::UI {

// A shop entry's watch button: a rewarded video earns one regular charge of its booster.
class UI_BoosterTryButton : public engine::Behaviour {
public:
    Data::BoosterType boosterType = Data::BoosterType::MagicHat;

    void OnRvAttempted();
};

}  // namespace Sparkwell::UI
