#include "game/Game/FX/FeelSettings.h"

#include "game/Data/HCPlayerPrefs.h"

namespace Sparkwell::Game {

bool FeelSettings::ReduceMotion() { return Data::HCPlayerPrefs::GetBool(kReduceMotionKey, false); }

void FeelSettings::SetReduceMotion(bool on) {
    Data::HCPlayerPrefs::SetBool(kReduceMotionKey, on);
    Data::HCPlayerPrefs::Save();
}

}  // namespace Sparkwell::Game
