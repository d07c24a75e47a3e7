#pragma once

namespace Sparkwell::Game {

// Kind of a revive zone: a place to revive at, or an area where no revive may happen. Stored as
// its integer value.
enum class ReviveZoneMode : int { SafeZone = 0, NoRevive = 1 };

inline bool IsValidReviveZoneMode(int v) { return v >= 0 && v <= static_cast<int>(ReviveZoneMode::NoRevive); }

}  // namespace Sparkwell::Game
