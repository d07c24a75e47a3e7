#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace Sparkwell::Game {

// A developer label with the current level's uid, shown only while its debug switch is on.
class LevelIdDisplay : public engine::Behaviour {
public:
    static inline const std::string kDebugKey = "debug_display_uid";
    void OnEnable() override;
};

}  // namespace Sparkwell::Game
