/*
 * Flips the shared ReviveConfig::reviveType between its two placement rules and shows the current
 * one in the label.
 */
#pragma once
#include "game/Debug/DebugToggle.h"
#include "game/Game/ReviveConfig.h"

namespace Sparkwell::Debug {

// "Revive": the revive placement rule, for this run only.
class DebugToggleReviveMode : public DebugToggle {
protected:
    void Click() override {
        using Game::ReviveConfig;
        // Anything other than ClosestBlock turns into ClosestBlock, so two clicks from LastBlock
        // end at LastBlock again.
        ReviveConfig::reviveType = ReviveConfig::reviveType == Game::ReviveType::ClosestBlock
                                       ? Game::ReviveType::LastBlock
                                       : Game::ReviveType::ClosestBlock;
    }
    std::string Label() const override {
        // The explicit std::string makes + concatenate, since two char pointers cannot be added.
        return std::string("Revive: ") + (Game::ReviveConfig::reviveType == Game::ReviveType::ClosestBlock
                                              ? "ClosestBlock"
                                              : "LastBlock");
    }
};

}  // namespace Sparkwell::Debug
