/*
 * On a click, adds ten regular charges to each of three booster types, or does nothing when no
 * booster service exists.
 */
#include "game/Debug/DebugAddBoosters.h"

#include "game/Data/BoosterService.h"

namespace Sparkwell::Debug {

void DebugAddBoosters::Click() {
    auto* boosters = Data::BoosterService::Instance();
    if (!boosters) return;
    for (auto type :
         {Data::BoosterType::MagicHat, Data::BoosterType::MetalBoots, Data::BoosterType::SpringShoes})
        boosters->AddRegularBoosterCharges(type, 10);
}

}  // namespace Sparkwell::Debug
