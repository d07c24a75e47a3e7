#pragma once
#include <string_view>

namespace Sparkwell::UI {

// The full-screen views; exactly one is shown at a time.
enum class Panels : int { Menu = 0, Game = 1, Skins = 2, Levels = 3 };

// A panel's name, which is also the name of its screen object.
constexpr std::string_view ScreenName(Panels p) {
    switch (p) {
        case Panels::Menu:
            return "Menu";
        case Panels::Game:
            return "Game";
        case Panels::Skins:
            return "Skins";
        case Panels::Levels:
            return "Levels";
    }
    return "Unknown";
}

}  // namespace Sparkwell::UI
