/*
 * Answers the reduced-motion question from a value shared by all callers and refreshed from the
 * preferences at the first request of each frame. A write goes to the preferences and is saved at
 * once.
 */
#include "game/Game/FX/FeelSettings.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "game/Data/HCPlayerPrefs.h"

namespace Sparkwell::Game {

namespace {
// Read once a frame: many effects ask every frame.
struct ReduceMotionCache {
    uint64_t frame = UINT64_MAX;
    bool value = false;
};
ReduceMotionCache& Cache() {
    static ReduceMotionCache cache;
    return cache;
}
}  // namespace

bool FeelSettings::ReduceMotion() {
    ReduceMotionCache& c = Cache();
    const uint64_t frame = engine::Time::frameCount();
    if (c.frame != frame) {
        c.frame = frame;
        c.value = Data::HCPlayerPrefs::GetBool(kReduceMotionKey, false);
    }
    return c.value;
}

void FeelSettings::SetReduceMotion(bool on) {
    // No real frame matches this number, so a read later in the same frame fetches the new value.
    Cache().frame = UINT64_MAX;
    Data::HCPlayerPrefs::SetBool(kReduceMotionKey, on);
    Data::HCPlayerPrefs::Save();
}

}  // namespace Sparkwell::Game
