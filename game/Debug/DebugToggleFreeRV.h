#pragma once
#include "engine/platform/PreferenceStore.h"
#include "game/Debug/DebugToggle.h"
#include "game/Debug/HideDebugOnProd.h"

namespace Sparkwell::Debug {

// "Free RV": revives are granted without a rewarded video (development builds only).
class DebugToggleFreeRV : public DebugStoredToggle {
public:
    static constexpr const char* kKey = "debug_free_rv";
    // What the revive offer asks: on only in a development build with the switch set.
    static bool FreeVideos() {
        return HideDebugOnProd::developmentBuild && engine::PreferenceStore::GetInt(kKey, 0) == 1;
    }

protected:
    const char* Key() const override { return kKey; }
    std::string Label() const override { return "Free RV: " + Bool(IsOn()); }
};

}  // namespace Sparkwell::Debug
