#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/HyperCasual/ConditionData.h"
#include "game/Singletons/SingletonAsset.h"

namespace HyperCasual {

// Evaluates the unlock conditions over the statistics and remembers each one's best progress and
// completion. Loaded from "Data/ConditionsManager"; its list names conditions of "Data/Conditions".
class ConditionsManager : public Sparkwell::Singletons::SingletonAsset<ConditionsManager> {
public:
    std::vector<ConditionData> conditionsList;
    std::string conditionsResourcePath = "Data/Conditions";

    static std::unique_ptr<ConditionsManager> LoadAsset(const std::string& name);

    // Refills the list with every condition of `conditionsResourcePath`; false when it is unusable.
    bool LoadConditionsFromResources();
    // The conditions whose progress or completion moved in this call, in list order.
    std::vector<const ConditionData*> UpdateConditions();
    bool CheckCondition(const ConditionData& condition, int& progress) const;
    // (progress, target): the target twice once complete, else the best progress so far.
    engine::Vector2 GetConditionProgress(const ConditionData& condition) const;
    engine::Vector2 CalculateConditionProgress(const ConditionData& condition) const;
    // False, with the logged error "Can't find condition with id: ", for an unknown id.
    bool IsComplete(const std::string& conditionId) const;
    const ConditionData* Find(const std::string& conditionId) const;
};

}  // namespace HyperCasual
