/*
 * Builds analytics events as key/value maps and passes them to LogDNA::Send. The mission events
 * are assembled from shared Add... groups that write into one map, reading the live game state at
 * that moment, so an event has to be sent while the level it describes is still current. A later
 * group overwrites keys set by an earlier one, which makes the order of calls matter. Mission and
 * end-of-content events are built and sent inside SendGuarded; the UI and unlock events go to
 * LogDNA::Send directly.
 */
#include "game/Analytics/SendDeltaEvent.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/PlayerData.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/HyperCasual/ZarvoSupport/LogDNA.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace Sparkwell::Analytics {
using Data::GameDataBase;
using Data::GameManager;
using P = SendDeltaEvent::EventParams;
using N = SendDeltaEvent::EventNames;
using HyperCasual::ZarvoSupport::LogDNA;
using HyperCasual::ZarvoSupport::ZarvoWrapper;

namespace {
// Null when there is no manager or no level. The manager's smart pointer keeps ownership, so use
// the result within the call and do not store it.
Game::GameLevel* CurrentLevel() {
    GameManager* gm = GameManager::Existing();
    return gm ? gm->currentLevel.get() : nullptr;
}
bool UsedRevive() {
    Game::GameLevel* level = CurrentLevel();
    return level && level->player && level->player->hasUsedRevive;
}
void SetBoosterKeys(SendDeltaEvent::ZarvoMap& m, bool metal, bool shoes, bool aura) {
    m[P::boosterA_Metal] = metal ? "1" : "0";
    m[P::boosterB_Shoes] = shoes ? "1" : "0";
    m[P::boosterC_Aura] = aura ? "1" : "0";
}
// Searches the list once per type, so order and duplicates do not matter and an empty list gives
// three "0" values.
void SetBoosterKeys(SendDeltaEvent::ZarvoMap& m, const std::vector<Sparkwell::Data::BoosterType>& list) {
    auto has = [&list](Sparkwell::Data::BoosterType t) {
        return std::find(list.begin(), list.end(), t) != list.end();
    };
    using B = Sparkwell::Data::BoosterType;
    // The enum and the keys use different words: SpringShoes goes out as boosterB_Shoes and
    // MagicHat as boosterC_Aura. Only the argument order ties them together.
    SetBoosterKeys(m, has(B::MetalBoots), has(B::SpringShoes), has(B::MagicHat));
}
std::string ShortestNumber(float v) { return engine::FloatText::Shortest(v); }
}  // namespace

void SendDeltaEvent::AddUserInfo(ZarvoMap& m) {
    auto& pd = GameDataBase::PlayerData();
    m[P::userLevel] = static_cast<int32_t>(pd.unlockedLevelIdx() + 1);
    m[P::userXP] = static_cast<int32_t>(pd.TotalStarsAllLevels());
}

void SendDeltaEvent::AddMissionInfo(ZarvoMap& m) {
    auto& pd = GameDataBase::PlayerData();
    std::string mission = std::to_string(GameManager::currentLevelIndex + 1);
    m[P::missionID] = mission;
    m[P::missionName] = mission;
    m[P::jumpButtonsShown] = pd.showControlsTutorial();
    int lit = 0, all = 0;
    if (Game::GameLevel* level = CurrentLevel()) {
        all = static_cast<int>(level->blocks.size());
        lit = level->LitBlockCount();
    }
    // The cast drops the fraction: 2 lit of 3 blocks gives 66.67 and is sent as 66. With no level
    // or no blocks, all is 0 and the test avoids dividing by it.
    m[P::litPercent] = static_cast<int32_t>(all > 0 ? static_cast<double>(lit) * 100.0 / all : 0.0);
    m[P::skinName] = engine::PreferenceStore::GetString("current_skin_id", "");
}

void SendDeltaEvent::AddMissionBase(ZarvoMap& m) {
    m[P::isTutorial] = false;
    // Defaults only: AddBoostersAtStart or AddBoostersAtEnd must run after this, or these zeros
    // would replace the real flags.
    SetBoosterKeys(m, false, false, false);
    AddMissionInfo(m);
    AddUserInfo(m);
}

void SendDeltaEvent::AddStartType(ZarvoMap& m) {
    GameManager* gm = GameManager::Existing();
    // A revive outranks a replay, so a replayed level continued after a revive is sent as
    // "revive".
    m[P::missionStartedType] = UsedRevive() ? "revive" : (gm && gm->isReplay ? "replay" : "new");
}

void SendDeltaEvent::AddStars(ZarvoMap& m) {
    m[P::starsCollected] = static_cast<int32_t>(GameDataBase::PlayerData().starsCollectedInLevel);
    AddMissionInfo(m);
}

// A missing list (no booster service, no player) reports "0".
void SendDeltaEvent::AddBoostersAtStart(ZarvoMap& m) {
    auto* service = Sparkwell::Data::BoosterService::Existing();
    SetBoosterKeys(
        m, service ? service->GetCurrentActiveBoosters() : std::vector<Sparkwell::Data::BoosterType>{});
}
void SendDeltaEvent::AddBoostersAtEnd(ZarvoMap& m) {
    GameManager* gm = GameManager::Existing();
    Sparkwell::Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    SetBoosterKeys(m, level && level->player ? level->player->currentActiveBoosters
                                             : std::vector<Sparkwell::Data::BoosterType>{});
}

void SendDeltaEvent::AddOffline(ZarvoMap& m) {
    // A wrapper that is not loaded counts as offline, and Instance is asked for only once IsLoaded
    // has said yes.
    ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
    m[P::offlineSession] = w && w->HasInternetConnection() ? "" : "offline";
}

std::string SendDeltaEvent::FormatBlockPosition(float x, float y) {
    return ShortestNumber(x) + "," + ShortestNumber(y);
}

SendDeltaEvent::ZarvoMap SendDeltaEvent::EndOfMission() {
    ZarvoMap m = ZarvoMap::object();
    AddMissionBase(m);
    AddStartType(m);
    AddStars(m);
    AddBoostersAtEnd(m);
    AddOffline(m);
    return m;
}

// build runs inside the try, so a std::exception thrown while collecting the state, not just while
// sending, costs one logged event instead of reaching the gameplay code that reported it.
void SendDeltaEvent::SendGuarded(const char* event, const std::function<ZarvoMap()>& build) {
    try {
        LogDNA::Send(event, build());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SendDeltaEvent: ") + event + " dropped: " + e.what());
    }
}

void SendDeltaEvent::MissionStarted() {
    SendGuarded(N::missionStarted, [] {
        // After a revive the stored time is left alone, so the continued run keeps its earlier
        // start.
        if (!UsedRevive()) engine::PreferenceStore::SetFloat("missionStartTime", engine::Time::time());
        ZarvoMap m = ZarvoMap::object();
        AddMissionBase(m);
        AddStartType(m);
        AddStars(m);
        AddBoostersAtStart(m);
        AddOffline(m);
        return m;
    });
}

void SendDeltaEvent::MissionCompleted() {
    SendGuarded(N::missionCompleted, [] { return EndOfMission(); });
}

void SendDeltaEvent::MissionFailed(const std::string& failType, const Game::BlockController* lastBlock) {
    SendGuarded(N::missionFailed, [&] {
        ZarvoMap m = EndOfMission();
        m[P::failType] = failType;
        // Without a last block the default vector is reported, so the key is still present.
        engine::Vector3 p = lastBlock ? lastBlock->transform()->position() : engine::Vector3{};
        m[P::lastBlockBeforeFail] = FormatBlockPosition(p.x, p.y);
        return m;
    });
}

void SendDeltaEvent::MissionAbandoned() {
    SendGuarded(N::missionAbandoned, [] { return EndOfMission(); });
}

void SendDeltaEvent::EndOfContent() {
    SendGuarded(N::endOfContent, [] {
        ZarvoMap m = ZarvoMap::object();
        m[P::endOfContent] = "1";
        m[P::missionID] = std::to_string(GameManager::currentLevelIndex + 1);
        return m;
    });
}

void SendDeltaEvent::uiInteraction(const std::string& action, const std::string& type,
                                   const std::string& location, const std::string& name, int notification) {
    ZarvoMap m = ZarvoMap::object();
    AddUserInfo(m);
    m[P::UIAction] = action;
    m[P::UIType] = type;
    m[P::UILocation] = location;
    m[P::UIName] = name;
    if (notification >= 0) m[P::notification] = static_cast<int32_t>(notification);
    LogDNA::Send(N::uiInteraction, m);
}

void SendDeltaEvent::UnlockConditionUpdated(const std::string& skinId) {
    ZarvoMap m = ZarvoMap::object();
    m[P::rewardUnlocked] = skinId;
    LogDNA::Send(N::achievement, m);
}

}  // namespace Sparkwell::Analytics
