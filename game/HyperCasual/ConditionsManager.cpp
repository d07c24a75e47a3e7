/*
 * Loads the authored conditions and checks them against the statistics. An asset can name the
 * resource to read, and its id list, if present, narrows and reorders the result. UpdateConditions
 * then compares each open condition with its statistic and stores best progress and completion in
 * preferences, which GetConditionProgress and IsComplete read back. Returned condition pointers
 * lead into conditionsList, so they must not be kept across a reload.
 */
#include "game/HyperCasual/ConditionsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/HyperCasual/StatisticsService.h"

namespace HyperCasual {

namespace {
// A bad entry is logged with its index and left out while the rest are kept. `ok` is false only
// when the value is not a list, so an empty list counts as success.
std::vector<ConditionData> ReadConditions(const nlohmann::json& list, const std::string& where, bool& ok) {
    std::vector<ConditionData> out;
    ok = list.is_array();
    if (!ok) {
        engine::Log::Error(where + ": the conditions must be a list");
        return out;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::string error;
        auto c = ConditionData::FromJson(list[i], error);
        if (!c) {
            engine::Log::Error(where + "[" + std::to_string(i) + "]: " + error);
            continue;
        }
        out.push_back(std::move(*c));
    }
    return out;
}
}  // namespace

bool ConditionsManager::LoadConditionsFromResources() {
    auto doc = engine::Resources::LoadJson(conditionsResourcePath);
    if (!doc) {
        engine::Log::Error("No conditions at " + conditionsResourcePath);
        return false;
    }
    bool ok = false;
    // The document may be an object with a "conditions" entry or the bare list itself.
    auto list = ReadConditions(doc->is_object() && doc->contains("conditions") ? (*doc)["conditions"] : *doc,
                               conditionsResourcePath, ok);
    // Leaves before the assignment, so a failed load keeps the earlier conditions.
    if (!ok) return false;
    conditionsList = std::move(list);
    return true;
}

std::unique_ptr<ConditionsManager> ConditionsManager::LoadAsset(const std::string& name) {
    auto manager = std::make_unique<ConditionsManager>();
    auto doc = engine::Resources::LoadJson("Data/" + name);
    if (!doc || !doc->is_object()) {
        engine::Log::Error("Data/" + name + " is missing or not an object");
        return nullptr;
    }
    if (auto it = doc->find("conditionsResourcePath"); it != doc->end() && it->is_string())
        manager->conditionsResourcePath = it->get<std::string>();
    if (!manager->LoadConditionsFromResources()) return nullptr;
    // The asset lists which of the authored conditions are in play, by id, in its own order.
    if (auto it = doc->find("conditionsList"); it != doc->end() && it->is_array()) {
        // Collected apart, because Find must go on searching the full list until all ids are
        // looked up. An empty id list leaves no conditions, while a missing one keeps them all.
        std::vector<ConditionData> chosen;
        for (const auto& id : *it) {
            const ConditionData* c = id.is_string() ? manager->Find(id.get<std::string>()) : nullptr;
            if (!c) {
                engine::Log::Error("Data/" + name + ": no condition " + id.dump());
                continue;
            }
            // Copied, because c points into the list that is replaced after the loop. An id listed
            // twice is added twice.
            chosen.push_back(*c);
        }
        manager->conditionsList = std::move(chosen);
    }
    return manager;
}

// The first match wins if two conditions share an id.
const ConditionData* ConditionsManager::Find(const std::string& conditionId) const {
    for (const auto& c : conditionsList)
        if (c.id == conditionId) return &c;
    return nullptr;
}

bool ConditionsManager::CheckCondition(const ConditionData& condition, int& progress) const {
    const StatState* s = StatisticsService::GetStat(condition.statId);
    // A statistic that does not exist counts as 0, so a condition such as LT 5 is already met.
    progress = 0;
    if (s) {
        switch (condition.type) {
            case ConditionData::Type::InRun:
                progress = s->valueInRun;
                break;
            case ConditionData::Type::InRow:
                progress = s->valueInRow;
                break;
            case ConditionData::Type::Total:
                progress = s->valueTotal;
                break;
        }
    }
    return condition.IsComplete(progress);
}

std::vector<const ConditionData*> ConditionsManager::UpdateConditions() {
    std::vector<const ConditionData*> changed;
    for (const auto& c : conditionsList) {
        // Completion is final: the condition stays complete even if its statistic drops later.
        if (c.DidComplete()) continue;
        int progress = 0;
        const bool done = CheckCondition(c, progress);
        // Only a new high is stored and reported. With 4 stored, a progress of 7 is saved, and a
        // later 3 changes nothing.
        if (c.MaxProgress() < progress) {
            changed.push_back(&c);
            c.SetMaxProgress(progress);
        }
        if (done) {
            // LT 5 at progress 0 completes without a new high, so it is not in the list yet; the
            // search keeps other conditions from being added twice.
            if (std::find(changed.begin(), changed.end(), &c) == changed.end()) changed.push_back(&c);
            // Sets the stored progress to the target: reaching 12 for a value of 10 saves 12 above
            // and then 10 here.
            c.SetMaxProgress(c.value);
            c.SetDidComplete(true);
        }
    }
    return changed;
}

// Returns stored progress in x and the target in y, so a completed condition with value 10 gives
// (10, 10).
engine::Vector2 ConditionsManager::GetConditionProgress(const ConditionData& condition) const {
    const float target = static_cast<float>(condition.value);
    if (condition.DidComplete()) return {target, target};
    return {static_cast<float>(condition.MaxProgress()), target};
}

// Uses the live statistic, so unlike GetConditionProgress the result can fall again or pass the
// target. CheckCondition is called only for the progress it writes.
engine::Vector2 ConditionsManager::CalculateConditionProgress(const ConditionData& condition) const {
    switch (condition.op) {
        case ConditionData::Operator::LT:
        case ConditionData::Operator::LTE:
        case ConditionData::Operator::GT:
        case ConditionData::Operator::GTE: {
            int progress = 0;
            CheckCondition(condition, progress);
            return {static_cast<float>(progress), static_cast<float>(condition.value)};
        }
        // EQ and NE have no direction to progress in, so they give (0, 0).
        default:
            return {0, 0};
    }
}

bool ConditionsManager::IsComplete(const std::string& conditionId) const {
    // Reads the saved mark only, so a goal just reached counts after the next UpdateConditions.
    if (const ConditionData* c = Find(conditionId)) return c->DidComplete();
    engine::Log::Error("Can't find condition with id: " + conditionId);
    return false;
}

}  // namespace HyperCasual
