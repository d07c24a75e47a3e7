#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Game/GameLevelData.h"

namespace app {

// Until the level-end screens exist, the desktop build moves on by itself when a level ends: a
// won level leads to the next one (the progress is saved), a lost one starts again.
class DesktopLevelFlow : public engine::Behaviour {
public:
    // A level file given on the command line is replayed instead of advancing.
    std::optional<Sparkwell::Game::GameLevelData> fileLevel;
    std::string fileLevelName;
    float delaySeconds = 2.0f;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine MoveOn(bool won);
    void Next(bool won);
    int _token = 0;
    bool _pending = false;
};

}  // namespace app
