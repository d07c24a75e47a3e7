#pragma once
// The body shared by the level fuzzers: read the document as the game does and, when it reads, build
// it headless and play a few taps.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "game/Game/GameLevelData.h"

namespace fuzz {

inline void QuietStart() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetStderr(false);
}

inline int RunLevel(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Sparkwell::Game::GameLevelParseResult parsed = Sparkwell::Game::GameLevelData::TryParse(text);
    if (!parsed) return 0;
    // What the reader accepts it must write back readably.
    if (!Sparkwell::Game::GameLevelData::TryParse(parsed.data->ToJsonText())) __builtin_trap();
    app::LevelSession session;
    std::string error;
    if (!session.LoadData(*parsed.data, "fuzz", error)) return 0;
    session.AddTap('R', 0.1);
    session.AddTap('L', 0.4);
    session.AddTap('R', 0.7);
    session.Step(75);
    return 0;
}

}  // namespace fuzz
