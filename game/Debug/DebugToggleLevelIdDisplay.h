#pragma once
#include "game/Debug/DebugToggle.h"
#include "game/Game/LevelIdDisplay.h"

namespace Sparkwell::Debug {

// "Display Uid": the level's uid under the level number.
class DebugToggleLevelIdDisplay : public DebugStoredToggle {
protected:
    const char* Key() const override { return Game::LevelIdDisplay::kDebugKey.c_str(); }
    std::string Label() const override { return "Display Uid: " + Bool(IsOn()); }
};

}  // namespace Sparkwell::Debug
