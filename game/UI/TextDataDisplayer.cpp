/*
 * Supplies the text of each displayed value and attaches configured displayers to labels. AddTo
 * fills the fields while scene activation is held; after the release the base class reads them
 * when shown, subscribes to player-data changes and calls GetValue for what it displays. The
 * values come from the current level, the player data or the application and are read afresh on
 * each call.
 */
#include "game/UI/TextDataDisplayer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/Game/GameLevel.h"

namespace Sparkwell::UI {

std::string TextDataDisplayer::ValueName(Values v) {
    switch (v) {
        case Values::Game_BlocksLitUp:
            return "Game_BlocksLitUp";
        case Values::Game_BlocksTotal:
            return "Game_BlocksTotal";
        case Values::Game_CurrentLevel:
            return "Game_CurrentLevel";
        case Values::Game_HighestHighscore:
            return "Game_HighestHighscore";
        case Values::Ingame_Points:
            return "Ingame_Points";
        case Values::Application_VersionNumber:
            return "Application_VersionNumber";
    }
    // A number outside the enumeration becomes its digits, e.g. 7 gives "7", so the error in
    // GetValue can still name it.
    return std::to_string(static_cast<int>(v));
}

TextDataDisplayer* TextDataDisplayer::AddTo(engine::Text* label, std::vector<Values> values,
                                            std::string format, std::string localizerId) {
    if (!label) return nullptr;
    engine::GameObject* go = label->gameObject();
    // Held so that the first show sees the fields.
    engine::Scene* scene = go->scene();
    // If OnEnable ran with values still empty, it would switch off updateOnPlayerDataChanges and
    // the label would not follow later changes.
    if (scene) scene->HoldActivation();
    auto* d = go->AddComponent<TextDataDisplayer>();
    d->values = std::move(values);
    d->formattingText = std::move(format);
    d->localizerId = std::move(localizerId);
    d->_textComponent = label;
    if (scene) scene->ReleaseActivation();
    return d;
}

std::string TextDataDisplayer::GetValue(Values value) {
    auto& pd = Data::GameDataBase::PlayerData();
    Game::GameLevel* level = Game::GameLevel::Current();
    switch (value) {
        case Values::Game_BlocksLitUp:
            // With no current level, both block counts read 0.
            return std::to_string(level ? level->LitBlockCount() : 0);
        case Values::Game_BlocksTotal:
            return std::to_string(level ? static_cast<int>(level->blocks.size()) : 0);
        case Values::Game_CurrentLevel:
            // The stored index is zero-based: index 0 is shown as level 1.
            return std::to_string(pd.selectedLevelIdx() + 1);
        case Values::Game_HighestHighscore:
            return std::to_string(pd.GetHighestHighscore());
        case Values::Ingame_Points:
            return std::to_string(pd.ingamePoints());
        case Values::Application_VersionNumber:
            return engine::Application::version();
    }
    engine::Log::Error("No value with type: " + ValueName(value) + " (" + gameObject()->name + ")");
    return {};
}

}  // namespace Sparkwell::UI
