/*
 * Keeps named counters per run, per row and in total, and moves them between memory and the
 * preference store. The static calls reach an entry through GetStat, which loads it on first use.
 * Between StartRun and EndRun a count changes memory alone and EndRun writes the results; outside
 * a run a count is saved at once. Listeners of StatUpdated are called after the value is in place,
 * so they read the new number.
 */
#include "game/HyperCasual/StatisticsService.h"

#include "engine/platform/PreferenceStore.h"

namespace HyperCasual {

using engine::PreferenceStore;

void StatisticsService::Initialize() {
    if (isInitialized) return;
    statsDict.clear();
    // Indexes entries that were in the deque before first use; where two share an id, the later
    // one wins.
    for (auto& s : stats) statsDict[s.id] = &s;
    isInitialized = true;
}

StatState& StatisticsService::Get(const std::string& statId) {
    Initialize();
    if (auto it = statsDict.find(statId); it != statsDict.end()) return *it->second;
    StatState s;
    s.id = statId;
    s.valueTotal = PreferenceStore::GetInt(kTotalKey + statId, 0);
    s.maxInRun = PreferenceStore::GetInt(kMaxInRunKey + statId, 0);
    s.maxInRow = PreferenceStore::GetInt(kMaxInRowKey + statId, 0);
    stats.push_back(std::move(s));
    // Must point at the stored element: the local one has been moved from and ends with this call.
    statsDict[statId] = &stats.back();
    return stats.back();
}

StatState* StatisticsService::GetStat(const std::string& statId) {
    auto* service = Instance();
    return service ? &service->Get(statId) : nullptr;
}

void StatisticsService::CountStat(const std::string& statId, int value) {
    StatState* s = GetStat(statId);
    if (!s) return;
    if (isInRun) {
        s->valueInRow += value;
        s->valueInRun += value;
    }
    // The total grows during a run too, ahead of the store: with 10 stored, counting 3 gives 13 in
    // memory while the store keeps 10 until EndRun.
    s->valueTotal += value;
    if (!isInRun) {
        PreferenceStore::SetInt(kTotalKey + statId, s->valueTotal);
        PreferenceStore::Save();
    }
    StatUpdated.Invoke(statId);
}

void StatisticsService::SetStat(const std::string& statId, int value) {
    StatState* s = GetStat(statId);
    if (!s) return;
    s->valueTotal = value;
    PreferenceStore::SetInt(kTotalKey + statId, value);
    PreferenceStore::Save();
    StatUpdated.Invoke(statId);
}

void StatisticsService::ResetStatInRow(const std::string& statId, int value) {
    StatState* s = GetStat(statId);
    if (!s) return;
    s->valueInRow = value;
    StatUpdated.Invoke(statId);
}

void StatisticsService::StopEventInRow(const std::string& statId, int value) {
    ResetStatInRow(statId, value);
}

int StatisticsService::GetStatValueInRun(const std::string& statId) {
    StatState* s = GetStat(statId);
    return s ? s->valueInRun : 0;
}
int StatisticsService::GetStatValueInRow(const std::string& statId) {
    StatState* s = GetStat(statId);
    return s ? s->valueInRow : 0;
}
int StatisticsService::GetStatValueTotal(const std::string& statId) {
    StatState* s = GetStat(statId);
    return s ? s->valueTotal : 0;
}
int StatisticsService::GetStatMaxInRun(const std::string& statId) {
    StatState* s = GetStat(statId);
    return s ? s->MaxInRun() : 0;
}
int StatisticsService::GetStatMaxInRow(const std::string& statId) {
    StatState* s = GetStat(statId);
    return s ? s->MaxInRow() : 0;
}

// The flag is raised even when there is no service. Entries created later in the run start with
// zero run and row values by default.
void StatisticsService::StartRun() {
    isInRun = true;
    auto* service = Instance();
    if (!service) return;
    for (auto& s : service->stats) s.valueInRun = s.valueInRow = 0;
}

void StatisticsService::EndRun() {
    auto* service = Instance();
    if (service) {
        for (auto& s : service->stats) {
            if (s.valueInRun > 0) PreferenceStore::SetInt(kTotalKey + s.id, s.valueTotal);
            // Compares the raw field, since MaxInRun() already includes the current run and would
            // hide a new best. With a best of 12, a run of 15 stores 15 and a run of 9 writes
            // nothing.
            if (s.maxInRun < s.valueInRun) {
                s.maxInRun = s.valueInRun;
                PreferenceStore::SetInt(kMaxInRunKey + s.id, s.maxInRun);
            }
            if (s.maxInRow < s.valueInRow) {
                s.maxInRow = s.valueInRow;
                PreferenceStore::SetInt(kMaxInRowKey + s.id, s.maxInRow);
            }
        }
        PreferenceStore::Save();
    }
    // Cleared with or without a service, so later counts are saved at once again.
    isInRun = false;
}

void StatisticsService::DebugResetGame() {
    auto* service = Instance();
    if (!service) return;
    for (auto& s : service->stats) s.valueInRun = s.valueInRow = s.valueTotal = s.maxInRun = s.maxInRow = 0;
}

}  // namespace HyperCasual
