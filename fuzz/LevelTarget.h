#pragma once
// The body shared by the level fuzzers: read the document as the game does and, when it reads, start
// it through the game manager as the game does and play a few taps.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevelData.h"
#include "game/UI/CanvasController.h"

namespace fuzz {

inline void QuietStart() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetStderr(false);
}

// A second of play with three taps, then back to the menu with no level: what one input leaves cannot
// steer the next, and the level's memory is freed within the input (libFuzzer counts what is not as
// a leak).
inline void PlayAndLeave(app::LevelSession& session, bool loaded) {
    if (loaded) {
        session.AddTap('R', 0.1);
        session.AddTap('L', 0.4);
        session.AddTap('R', 0.7);
        session.Step(75);
    }
    if (auto* gm = Sparkwell::Data::GameManager::Existing()) {
        gm->CleanupScene();
        gm->ForgetFileLevel();
    }
    Sparkwell::UI::CanvasController::Open(Sparkwell::UI::CanvasController::Panels::Menu);
    session.Step(1);
}

// One game for the whole run, as a player's session holds one: building the game scene and painting
// its art for every input cost more than playing the input, and counted as the input's coverage. A
// shipped level is played first, so what the first level made and cached is not charged to an input.
inline app::LevelSession& Game() {
    static app::LevelSession* session = [] {
        app::LevelSession::Options options;
        options.gameFlow = true;
        auto* s = new app::LevelSession(options);
        std::string error;
        PlayAndLeave(*s, s->LoadLevel(1, error));
        return s;
    }();
    return *session;
}

inline int RunLevel(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Sparkwell::Game::GameLevelParseResult parsed = Sparkwell::Game::GameLevelData::TryParse(text);
    if (!parsed) return 0;
    // What the reader accepts it must write back readably.
    if (!Sparkwell::Game::GameLevelData::TryParse(parsed.data->ToJsonText())) __builtin_trap();
    app::LevelSession& session = Game();
    std::string error;
    PlayAndLeave(session, session.LoadData(*parsed.data, "fuzz", error));
    return 0;
}

}  // namespace fuzz
