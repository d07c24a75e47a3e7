#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace HyperCasual {

// A stored rule over one statistic: "light_red_blocks InRun >= 10". Its completion and best progress
// persist in the preference store under the condition's id.
struct ConditionData {
    enum class Operator { EQ = 0, NE = 1, LT = 2, LTE = 3, GT = 4, GTE = 5 };
    enum class Type { InRun = 0, InRow = 1, Total = 2 };

    std::string id;
    std::string statId;
    Operator op = Operator::GTE;
    Type type = Type::Total;
    int value = 0;
    std::string description;
    bool autoGenrateId = false;

    static constexpr const char* kCompletedKey = "completed_condition_";
    static constexpr const char* kProgressKey = "progress_condition_";

    bool IsComplete(int checkValue) const;
    bool DidComplete() const;
    void SetDidComplete(bool done) const;
    int MaxProgress() const;
    void SetMaxProgress(int progress) const;

    // The id an authored condition gets when `autoGenrateId` is set.
    std::string GeneratedId() const { return statId + "_" + std::to_string(value); }

    // A condition record ("id", "statId", "op", "type", "value", "description"); nullopt with the
    // reason in `error` when a field is missing or of the wrong kind.
    static std::optional<ConditionData> FromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace HyperCasual
