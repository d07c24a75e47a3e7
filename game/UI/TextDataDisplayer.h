#pragma once
#include <string>
#include <vector>

#include "game/UI/TextDataDisplayerBase.h"

namespace Sparkwell::UI {

// TextDataDisplayer::Values (declared ahead so the base can take it).
enum class TextDataDisplayerValues : int {
    Game_BlocksLitUp = 0,
    Game_BlocksTotal = 1,
    Game_CurrentLevel = 2,
    Game_HighestHighscore = 3,
    Ingame_Points = 100,
    Application_VersionNumber = 800,
};

// The game's text displayer: level progress, level number, scores and the version.
//
// Screens: put it on the object of the label it fills, e.g. "3/12" lit blocks:
//   auto* d = TextDataDisplayer::AddTo(label, {TextDataDisplayer::Values::Game_BlocksLitUp,
//                                              TextDataDisplayer::Values::Game_BlocksTotal}, "{0}/{1}");
// or with the format from the localisation table: AddTo(label, {Values::Game_CurrentLevel}, "",
// "Game_CurrenLevel").
class TextDataDisplayer : public TextDataDisplayerBase<TextDataDisplayerValues> {
public:
    using Values = TextDataDisplayerValues;
    static std::string ValueName(Values v);

    // Adds a displayer to the label's object with its fields set before it is shown.
    static TextDataDisplayer* AddTo(engine::Text* label, std::vector<Values> values, std::string format = {},
                                    std::string localizerId = {});

    std::string GetValue(Values value) override;
};

}  // namespace Sparkwell::UI
