/*
 * Ties each integer key to its text name and converts both ways. ToString indexes the name table
 * by enumerator value, and the parser returns the position where it finds a name, so the two agree
 * only while table order follows the enumerator values.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Sparkwell::Data {

// The integer values of the player data, stored by name.
enum class PlayerDataIntValues : int {
    SoundEnabled = 0,
    MusicEnabled = 1,
    VibrateEnabled = 2,
    Game_OrhtographicMax = 3,
    Game_OrhtographicMin = 4,
    Ingame_Points = 5,
    Ingame_JumpCount = 6,
    UnlockedLevelIdx = 7,
    SelectedLevelIdx = 8,
    ShowControlsTutorial = 9,
    ShowLevel10Popup = 10,
};

// Entry i names the enumerator with value i, so a new enumerator needs its name at the same
// position.
inline constexpr const char* kPlayerDataIntValueNames[] = {
    "SoundEnabled",         "MusicEnabled",         "VibrateEnabled",   "Game_OrhtographicMax",
    "Game_OrhtographicMin", "Ingame_Points",        "Ingame_JumpCount", "UnlockedLevelIdx",
    "SelectedLevelIdx",     "ShowControlsTutorial", "ShowLevel10Popup"};

inline std::string ToString(PlayerDataIntValues v) {
    auto i = static_cast<int>(v);
    if (i >= 0 && i < static_cast<int>(std::size(kPlayerDataIntValueNames)))
        return kPlayerDataIntValueNames[i];
    // A value outside the table becomes its digits: 11 gives "11", which the parser below does not
    // accept.
    return std::to_string(i);
}

inline std::optional<PlayerDataIntValues> ParsePlayerDataIntValues(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kPlayerDataIntValueNames)); ++i)
        if (name == kPlayerDataIntValueNames[i]) return static_cast<PlayerDataIntValues>(i);
    return std::nullopt;
}

}  // namespace Sparkwell::Data
