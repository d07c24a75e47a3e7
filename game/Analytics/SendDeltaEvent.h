/*
 * Declares the sender of gameplay analytics: static functions with no state of their own, plus the
 * event names and parameter keys they use. Each event function fills a ZarvoMap and sends it
 * before returning. The parameter groups are public too and write into whatever map the caller
 * supplies.
 */
#pragma once
#include <string>

#include "game/Zarvo/ZarvoMap.h"

namespace Sparkwell::Game {
// Only a pointer to it appears here, so a forward declaration is enough and this header does not
// pull in the block code.
class BlockController;
}

namespace Sparkwell::Analytics {

// The game's analytics events: each collects its parameters from the current game state and
// hands them to LogDNA.Send. Nothing is queued: while the SDK is not ready the event is dropped.
class SendDeltaEvent {
public:
    using ZarvoMap = Veltrane::Plugins::Zarvo::ZarvoMap;

    struct EventNames {
        static constexpr const char* missionStarted = "missionStarted";
        static constexpr const char* missionCompleted = "missionCompleted";
        static constexpr const char* missionFailed = "missionFailed";
        static constexpr const char* missionAbandoned = "missionAbandoned";
        static constexpr const char* endOfContent = "endOfContent";
        static constexpr const char* uiInteraction = "uiInteraction";
        static constexpr const char* achievement = "achievement";
        static constexpr const char* removeUsers = "removeUsers";
    };
    // Keys are written through these constants, so a misspelt one fails to compile instead of
    // quietly adding a new key. endOfContent is an event name as well, which the two separate
    // structs keep apart.
    struct EventParams {
        static constexpr const char* userLevel = "userLevel";
        static constexpr const char* userXP = "userXP";
        static constexpr const char* missionID = "missionID";
        static constexpr const char* missionName = "missionName";
        static constexpr const char* jumpButtonsShown = "jumpButtonsShown";
        static constexpr const char* litPercent = "litPercent";
        static constexpr const char* skinName = "skinName";
        static constexpr const char* isTutorial = "isTutorial";
        static constexpr const char* boosterA_Metal = "boosterA_Metal";
        static constexpr const char* boosterB_Shoes = "boosterB_Shoes";
        static constexpr const char* boosterC_Aura = "boosterC_Aura";
        static constexpr const char* missionStartedType = "missionStartedType";
        static constexpr const char* starsCollected = "starsCollected";
        static constexpr const char* offlineSession = "offlineSession";
        static constexpr const char* failType = "failType";
        static constexpr const char* lastBlockBeforeFail = "lastBlockBeforeFail";
        static constexpr const char* endOfContent = "endOfContent";
        static constexpr const char* UIAction = "UIAction";
        static constexpr const char* UIType = "UIType";
        static constexpr const char* UILocation = "UILocation";
        static constexpr const char* UIName = "UIName";
        static constexpr const char* notification = "notification";
        static constexpr const char* rewardUnlocked = "rewardUnlocked";
        static constexpr const char* excludeUser = "excludeUser";
    };

    static void MissionStarted();
    static void MissionCompleted();
    // lastBlock may be null; it is read during the call and not kept.
    static void MissionFailed(const std::string& failType, const Game::BlockController* lastBlock);
    static void MissionAbandoned();
    static void EndOfContent();
    // A negative notification leaves the key out.
    static void uiInteraction(const std::string& action, const std::string& type, const std::string& location,
                              const std::string& name, int notification);
    static void UnlockConditionUpdated(const std::string& skinId);

    // Parameter groups, in the order the events add them.
    static void AddUserInfo(ZarvoMap& m);
    static void AddMissionInfo(ZarvoMap& m);
    // Already includes the mission and user groups.
    static void AddMissionBase(ZarvoMap& m);
    static void AddStartType(ZarvoMap& m);
    // Adds the mission keys along with the star count, so it also works without AddMissionBase.
    static void AddStars(ZarvoMap& m);
    // The start event asks the booster service, while the end events read the list held by the
    // level's player.
    static void AddBoostersAtStart(ZarvoMap& m);
    static void AddBoostersAtEnd(ZarvoMap& m);
    static void AddOffline(ZarvoMap& m);
    // "{x},{y}" with the shortest text that reads back as the same number.
    static std::string FormatBlockPosition(float x, float y);

private:
    // The common map of the completed, failed and abandoned events; MissionFailed adds its two
    // keys on top.
    static ZarvoMap EndOfMission();
    // build is called before this returns, so a lambda may capture the caller's arguments by
    // reference, as MissionFailed does.
    static void SendGuarded(const char* event, const std::function<ZarvoMap()>& build);
};

}  // namespace Sparkwell::Analytics
