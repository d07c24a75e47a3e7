#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"
#include "game/HyperCasual/StatState.h"
#include "game/Singletons/Singleton.h"

namespace HyperCasual {

// Counts what the player does, per run (one attempt at a level), per row and in total. Totals and
// bests reach the preference store at the end of a run, or at once for counts outside a run.
class StatisticsService : public Sparkwell::Singletons::Singleton<StatisticsService> {
public:
    // Creation order; a deque so that the dictionary's pointers stay valid as stats are added.
    std::deque<StatState> stats;
    std::map<std::string, StatState*> statsDict;
    bool isInitialized = false;

    static inline engine::AppLocal<bool> isInRun{false};
    static inline engine::AppLocal<engine::Event<const std::string&>> StatUpdated;

    static constexpr const char* kTotalKey = "Stat_Total_";
    static constexpr const char* kMaxInRunKey = "Stat_MaxInRun_";
    static constexpr const char* kMaxInRowKey = "Stat_MaxInRow_";

    // Each looks the statistic up, creating it with its stored values on first use. Without a scene
    // to hold the service they do nothing (and read 0).
    static StatState* GetStat(const std::string& statId);
    static void CountStat(const std::string& statId, int value);
    static void SetStat(const std::string& statId, int value);
    static void ResetStatInRow(const std::string& statId, int value);
    static void StopEventInRow(const std::string& statId, int value);
    static int GetStatValueInRun(const std::string& statId);
    static int GetStatValueInRow(const std::string& statId);
    static int GetStatValueTotal(const std::string& statId);
    static int GetStatMaxInRun(const std::string& statId);
    static int GetStatMaxInRow(const std::string& statId);
    static void StartRun();
    static void EndRun();
    static void DebugResetGame();

    void Initialize();

private:
    StatState& Get(const std::string& statId);
};

}  // namespace HyperCasual
