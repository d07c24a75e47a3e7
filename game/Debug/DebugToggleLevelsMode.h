#pragma once
#include "engine/core/AppLocal.h"
#include "game/Debug/DebugToggle.h"

namespace Sparkwell::Debug {

enum class LevelsMode : int { Levels_Default = 0, Levels_New = 1 };

// "Levels": which level set the game plays, for this run only. The game ships one set, so both
// modes read the same level files; the switch and the rebuild are there for a second set.
class DebugToggleLevelsMode : public DebugToggle {
public:
    static inline engine::AppLocal<bool> shouldOverrideLevelsMode{false};
    static inline engine::AppLocal<LevelsMode> overrideLevelsMode{LevelsMode::Levels_Default};

protected:
    void Click() override;
    std::string Label() const override {
        return std::string("Levels: ") +
               (overrideLevelsMode == LevelsMode::Levels_New ? "Levels_New" : "Levels_Default");
    }
};

}  // namespace Sparkwell::Debug
