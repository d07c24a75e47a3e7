#pragma once
#include <string>
#include <vector>

namespace Sparkwell::Data {

// Text ids shared by code; allIds are the choices offered for a displayer's localizerId.
struct TextIds {
    static inline const std::string Game_Progress = "Game_Progress";
    static inline const std::string Game_CurrenLevel = "Game_CurrenLevel";
    static inline const std::vector<std::string> allIds = {"", Game_Progress, Game_CurrenLevel};
};

}  // namespace Sparkwell::Data
