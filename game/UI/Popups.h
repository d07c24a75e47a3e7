#pragma once
#include <string_view>

namespace Sparkwell::UI {

// The windows that slide in over a panel; at most one is shown at a time.
enum class Popups : int {
    Settings = 0,
    ReviveOffer = 1,
    GameEnded = 2,
    Level10Info = 3,
    Quit = 4,
    RateUs = 5,
    Pause = 6,
    PreLevelPopup = 7,
    BoosterUnlocked = 8,
    BoosterShop = 9,
};

// A popup's name, which is also the name of its screen object.
constexpr std::string_view ScreenName(Popups p) {
    switch (p) {
        case Popups::Settings:
            return "Settings";
        case Popups::ReviveOffer:
            return "ReviveOffer";
        case Popups::GameEnded:
            return "GameEnded";
        case Popups::Level10Info:
            return "Level10Info";
        case Popups::Quit:
            return "Quit";
        case Popups::RateUs:
            return "RateUs";
        case Popups::Pause:
            return "Pause";
        case Popups::PreLevelPopup:
            return "PreLevelPopup";
        case Popups::BoosterUnlocked:
            return "BoosterUnlocked";
        case Popups::BoosterShop:
            return "BoosterShop";
    }
    return "Unknown";
}

}  // namespace Sparkwell::UI
