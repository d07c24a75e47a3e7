/*
 * Plays one level in a headless App that is stepped by hand. A load takes one of two routes:
 * through the game manager when gameFlow is set (then Adopt), or by building the clean level
 * template itself (Start). Both routes record the level object and the time it was created,
 * startRealtime_. Taps, step limits and reported seconds count from that time, so load a level
 * before queuing timed taps or running. Methods that reach engine state directly enter App::Scope
 * first, which makes this session's App the current one.
 */
#include "app/LevelSession.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/Content/ContentLibrary.h"
#include "game/Content/GameScene.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelManager.h"
#include "game/Game/PlayerController.h"
#include "game/Game/WinConditionChecker.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoStartup.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace app {
using namespace Sparkwell;

LevelSession::LevelSession() : LevelSession(Options{}) {}

// The new App is current from here on (see App::current), so the set-up below reaches its state.
LevelSession::LevelSession(const Options& options) : app_(std::make_unique<engine::App>()) {
    options_ = options;
    engine::Screen::Set(options.screenWidth, options.screenHeight);
    Content::ContentLibrary::RegisterAll();
    // The App keeps a pointer to input_, which is declared after app_ and would be destroyed
    // before it. The destructor therefore resets app_ by hand while input_ is still alive.
    app_->SetInputSource(&input_);
    if (options_.sound) app_->AddSystem(std::make_unique<engine::AudioSystem>(false));
    // The game manager opens its own first screen here, whatever an earlier host asked for.
    Data::GameManager::bootLevel = nullptr;
    if (options_.services) {
        engine::DesktopServices::Install(options_.servicesOptions);
        HyperCasual::ZarvoSupport::ZarvoStartup::Start(
            HyperCasual::ZarvoSupport::ZarvoStartup::Consent::None);
    }
    // Built last, so the scene comes up with the content registered and any services already
    // bound.
    if (options_.gameFlow) Content::GameScene::Build();
}

// Both callers hold the App::Scope this needs. The limit is in the App's own time: with a
// readyDelay of 0 it allows 2 s, about 120 frames. Running out of time is no error, and the load
// simply goes on.
void LevelSession::WaitForServices() {
    if (!options_.services) return;
    double limit = engine::Time::realtimeAsDouble() + options_.servicesOptions.readyDelay + 2;
    while (!HyperCasual::ZarvoSupport::ZarvoWrapper::IsZarvoReady() &&
           engine::Time::realtimeAsDouble() < limit)
        app_->Step(1.0 / 60);
}

// The App takes the session's engine and game state with it.
LevelSession::~LevelSession() { app_.reset(); }

Game::GameLevel* LevelSession::level() const { return level_.get(); }

// Level numbers are one-based here, while the level texts and StartLevel count from zero: level 1
// is index 0. The text is validated before anything starts, so a missing or malformed level leaves
// the session as it was.
bool LevelSession::LoadLevel(int level, std::string& error) {
    engine::App::Scope in(*app_);
    auto text = Game::GameLevelManager::Instance()->GetLevelTextAsset(level - 1);
    if (!text) {
        error = "level " + std::to_string(level) + " does not exist";
        return false;
    }
    std::string problem = Game::GameLevelData::Validate(*text);
    if (!problem.empty()) {
        error = "level " + std::to_string(level) + " is malformed: " + problem;
        return false;
    }
    levelNumber_ = level;
    // The waiting frames pass before the level object exists, so they do not count in the level's
    // seconds.
    WaitForServices();
    if (options_.gameFlow) {
        if (auto* gm = Data::GameManager::Instance()) gm->StartLevel(level - 1, false);
        return Adopt(error);
    }
    if (!Start(error)) return false;
    level_->Load(level);
    level_->ConfirmGameLoadFinalized();
    return true;
}

bool LevelSession::LoadFile(const std::string& path, std::string& error) {
    engine::App::Scope in(*app_);
    auto parsed = Game::GameLevelData::ReadFile(path);
    if (!parsed) {
        error = parsed.error;
        return false;
    }
    std::string name = path;
    // The folders go first, so that a dot in a folder name is not taken for the extension:
    // "v1.2/first" gives "first", and "levels/a.b.json" gives "a.b".
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    return LoadData(*parsed.data, name, error);
}

// Runs no Validate of its own, unlike LoadLevel, and leaves levelNumber_ alone, so a session that
// has loaded only documents reports no level number.
bool LevelSession::LoadData(const Game::GameLevelData& data, const std::string& name, std::string& error) {
    engine::App::Scope in(*app_);
    WaitForServices();
    if (options_.gameFlow) {
        if (auto* gm = Data::GameManager::Instance()) gm->StartLevel(data, name);
        return Adopt(error);
    }
    if (!Start(error)) return false;
    level_->LoadFromData(data, name, 0);
    level_->ConfirmGameLoadFinalized();
    return true;
}

bool LevelSession::Start(std::string& error) {
    auto* assets = Data::TemplateAssets::Instance();
    if (!assets) {
        error = "the game's templates are missing";
        return false;
    }
    engine::GameObject* go = engine::Instantiate(assets->gameLevelClean);
    // A template without a GameLevel component ends in the same error as one that gives no object.
    level_ = go ? go->GetComponent<Game::GameLevel>() : nullptr;
    if (!level_) {
        error = "the level template cannot be built";
        return false;
    }
    startRealtime_ = level_->createdAtRealtime;
    return true;
}

// The call that started the level gives no result here, so finding a current level in the manager
// is the test of success.
bool LevelSession::Adopt(std::string& error) {
    auto* gm = Data::GameManager::Existing();
    level_ = gm ? gm->currentLevel.get() : nullptr;
    if (!level_) {
        error = "the level could not be started";
        return false;
    }
    startRealtime_ = level_->createdAtRealtime;
    return true;
}

// Replaces the whole active list, and must come before the load it is meant for. An empty list
// changes nothing; it does not clear boosters already active.
void LevelSession::SetBoosters(const std::vector<Data::BoosterType>& boosters) {
    engine::App::Scope in(*app_);
    if (boosters.empty()) return;
    if (auto* service = Data::BoosterService::Instance()) service->currentActiveBoosters = boosters;
}

// The whole script is parsed before the first tap is queued, so a malformed one queues none.
bool LevelSession::SetTaps(const std::string& taps, std::string& error) {
    std::vector<std::pair<char, double>> list;
    error = engine::ScriptedInput::ParseTaps(taps, list);
    if (!error.empty()) return false;
    for (auto& [side, t] : list) AddTap(side, t);
    return true;
}

// On a 540 by 960 screen 'R' taps at (405, 480), and any other side at (135, 480). For a level
// created at 0.2 s, a tap at 1.5 is queued for 1.7 s.
void LevelSession::AddTap(char side, double seconds) {
    engine::App::Scope in(*app_);
    float x = side == 'R' ? engine::Screen::width() * 0.75f : engine::Screen::width() * 0.25f;
    input_.Tap(startRealtime_ + seconds, {x, engine::Screen::height() * 0.5f});
}

void LevelSession::TapNow(engine::Vector2 screenPoint) {
    engine::App::Scope in(*app_);
    input_.Tap(engine::Time::realtimeAsDouble(), screenPoint);
}

void LevelSession::KeyNow(engine::KeyCode key) {
    engine::App::Scope in(*app_);
    input_.Key(engine::Time::realtimeAsDouble(), key);
}

void LevelSession::Step(int frames) { app_->RunFrames(frames); }

// The 1e-9 absorbs rounding in the summed 1/60 s steps; without it, a sum just short of the target
// would cost one extra frame. A time already passed runs no frame.
void LevelSession::StepUntil(double seconds) {
    engine::App::Scope in(*app_);
    while (engine::Time::realtimeAsDouble() - startRealtime_ + 1e-9 < seconds) app_->Step(1.0 / 60);
}

// The limit counts from the level's creation, not from this call, so a second call with the same
// limit returns at once.
LevelSession::Outcome LevelSession::Run(double seconds) {
    engine::App::Scope in(*app_);
    const double dt = 1.0 / 60;
    while (engine::Time::realtimeAsDouble() - startRealtime_ + 1e-9 < seconds) {
        app_->Step(dt);
        Outcome o = Snapshot();
        if (o.won || o.failed) break;
    }
    // Taken afresh because the loop may not have run a single frame.
    return Snapshot();
}

LevelSession::Outcome LevelSession::Snapshot() const {
    engine::App::Scope in(*app_);
    Outcome o;
    o.level = levelNumber_;
    auto& pd = Data::GameDataBase::PlayerData();
    o.points = pd.ingamePoints();
    o.jumps = pd.jumpCount();
    o.stars = pd.starsCollectedInLevel;
    o.seconds = engine::Time::realtimeAsDouble() - startRealtime_;
    o.frames = engine::Time::frameCount();
    // Without a level or a player, the fields below keep their defaults, such as zero blocks and
    // the state "Normal".
    if (Game::GameLevel* l = level_.get()) {
        o.blocks = static_cast<int>(l->blocks.size());
        o.lit = l->LitBlockCount();
        if (Game::PlayerController* p = l->player.get()) {
            using S = Game::PlayerController::State;
            o.state = p->state == S::Normal ? "Normal" : (p->state == S::Fail ? "Fail" : "Win");
            o.failed = p->state == S::Fail;
            // The player's last fail type is passed on only while the state is Fail.
            o.failType = o.failed ? p->lastFailType : "";
            engine::Vector3 pos = p->transform()->position();
            o.playerX = pos.x;
            o.playerY = pos.y;
        }
    }
    // Comes from the win checker and not from the player's state, so `won` and `state` have
    // separate sources.
    o.won = Game::WinConditionChecker::GameOver();
    return o;
}

// The ordered type keeps the keys in the order they are set, and dump() without an indent gives a
// single line.
std::string LevelSession::Outcome::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    j["won"] = won;
    j["failed"] = failed;
    j["failType"] = failType.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(failType);
    j["state"] = state;
    j["lit"] = lit;
    j["blocks"] = blocks;
    j["points"] = points;
    j["jumps"] = jumps;
    j["stars"] = stars;
    // Rounds to thousandths: 1.23456 becomes 1.235.
    auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
    j["player"] = {{"x", round3(playerX)}, {"y", round3(playerY)}};
    j["seconds"] = round3(seconds);
    j["frames"] = frames;
    return j.dump();
}

}  // namespace app
