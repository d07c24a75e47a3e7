#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/ScriptedInput.h"
#include "engine/platform/DesktopServices.h"
#include "game/Data/BoosterType.h"
#include "game/Game/GameLevelData.h"

namespace Sparkwell::Game {
class GameLevel;
}

namespace app {

// One level played headless from a tap script: what `sparkwell sim` and the tests run.
class LevelSession {
public:
    struct Outcome {
        std::optional<int> level;  // one-based, or none for a file
        bool won = false;
        bool failed = false;
        std::string failType;  // "Spikes", "falling" or empty
        std::string state = "Normal";
        int lit = 0, blocks = 0;
        int points = 0, jumps = 0, stars = 0;
        float playerX = 0, playerY = 0;
        double seconds = 0;
        uint64_t frames = 0;
        std::string ToJson() const;
    };

    struct Options {
        // Build the game scene (camera, background, canvas, game manager) and start levels through
        // GameManager::StartLevel, as the game does.
        bool gameFlow = false;
        int screenWidth = 540, screenHeight = 960;
        // With the desktop stand-ins of the ad and publisher SDKs bound as the game binds them
        // (no consent popup); numbered levels start once the SDK is ready, so the analytics
        // events of the level are sent.
        bool services = false;
        engine::DesktopServices::Options servicesOptions{};
        // Sound through the audio device (the null mixer otherwise, as every headless run).
        bool sound = false;
    };

    // Sets up a headless app (null audio, no window) with the game's content.
    LevelSession();
    explicit LevelSession(const Options& options);
    ~LevelSession();

    // Loads a level by number or a document; false with a message when it cannot be loaded.
    bool LoadLevel(int level, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadData(const Sparkwell::Game::GameLevelData& data, const std::string& name, std::string& error);
    // Boosters active for the next level start, as if bought before it.
    void SetBoosters(const std::vector<Sparkwell::Data::BoosterType>& boosters);
    // "R@1.5,L@2": taps on the right or left half, seconds after the level object was created.
    bool SetTaps(const std::string& taps, std::string& error);
    void AddTap(char side, double seconds);
    // A press and release at a screen point (pixels, origin bottom-left), and a key, from the next frame.
    void TapNow(engine::Vector2 screenPoint);
    void KeyNow(engine::KeyCode key);
    // Runs frames of 1/60 s until the level is won or failed, or `seconds` of unscaled time passed.
    Outcome Run(double seconds);
    // Steps n frames regardless of the outcome (tests drive the level themselves).
    void Step(int frames = 1);
    // Steps frames regardless of the outcome until `seconds` of unscaled time since the level was created.
    void StepUntil(double seconds);
    Outcome Snapshot() const;

    engine::App& app() { return *app_; }
    // The scripted input, for events other than taps (focus, quit); their times are realtime, the
    // level's creation being at startRealtime().
    engine::ScriptedInput& input() { return input_; }
    double startRealtime() const { return startRealtime_; }
    Sparkwell::Game::GameLevel* level() const;

private:
    bool Start(std::string& error);
    // Steps frames (at most a few seconds) until the publisher SDK reports ready.
    void WaitForServices();
    // Game-flow mode: the level the game manager just started.
    bool Adopt(std::string& error);
    Options options_;
    std::unique_ptr<engine::App> app_;
    engine::ScriptedInput input_;
    engine::Ref<Sparkwell::Game::GameLevel> level_;
    std::optional<int> levelNumber_;
    double startRealtime_ = 0;
};

}  // namespace app
