/*
 * Evaluates a condition, stores its progress and parses it from JSON. FromJson reads the fields
 * through two local helpers, stops at the first bad one with a reason, and settles the id last
 * because it can be built from other fields. That id then forms the preference keys, so it must
 * not be empty, and changing it loses sight of the saved progress.
 */
#include "game/HyperCasual/ConditionData.h"

#include "engine/platform/PreferenceStore.h"

namespace HyperCasual {

using engine::PreferenceStore;

// The statistic is the left operand: LT with value 10 holds for 9 but not for 10.
bool ConditionData::IsComplete(int checkValue) const {
    switch (op) {
        case Operator::EQ:
            return checkValue == value;
        case Operator::NE:
            return checkValue != value;
        case Operator::LT:
            return checkValue < value;
        case Operator::LTE:
            return checkValue <= value;
        case Operator::GT:
            return checkValue > value;
        case Operator::GTE:
            return checkValue >= value;
    }
    // Reached only when op holds a number outside the enum, which FromJson does not let through.
    return false;
}

bool ConditionData::DidComplete() const { return PreferenceStore::GetInt(kCompletedKey + id, 0) > 0; }
void ConditionData::SetDidComplete(bool done) const {
    PreferenceStore::SetInt(kCompletedKey + id, done ? 1 : 0);
}
int ConditionData::MaxProgress() const { return PreferenceStore::GetInt(kProgressKey + id, 0); }
void ConditionData::SetMaxProgress(int progress) const {
    PreferenceStore::SetInt(kProgressKey + id, progress);
}

std::optional<ConditionData> ConditionData::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a condition must be an object";
        return std::nullopt;
    }
    ConditionData c;
    // Returns true when the field was read, or when it is absent and optional; in the latter case
    // `out` keeps its default.
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) error = std::string("missing \"") + key + "\"";
            return !required;
        }
        if (!it->is_string()) {
            error = std::string("\"") + key + "\" must be text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    auto integer = [&](const char* key, int& out, int lo, int hi) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        // The range is tested on the 64-bit value before narrowing, so 3000000000 gives an error
        // and not a wrapped number. A float such as 10.0 is refused too.
        if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
            error = std::string("\"") + key + "\" must be an integer from " + std::to_string(lo) + " to " +
                    std::to_string(hi);
            return false;
        }
        out = it->get<int>();
        return true;
    };
    // Seeded with the defaults, so a missing "op" stays GTE and a missing "type" stays Total.
    int op = static_cast<int>(c.op), type = static_cast<int>(c.type);
    if (!text("statId", c.statId, true) || !text("description", c.description, false) ||
        !integer("op", op, 0, 5) || !integer("type", type, 0, 2) ||
        !integer("value", c.value, -1000000000, 1000000000))
        return std::nullopt;
    if (auto it = j.find("autoGenrateId"); it != j.end() && it->is_boolean())
        c.autoGenrateId = it->get<bool>();
    c.op = static_cast<Operator>(op);
    c.type = static_cast<Type>(type);
    // Needs statId and value already parsed: "jumps" and 10 give "jumps_10", and a written "id" is
    // ignored.
    if (c.autoGenrateId) {
        c.id = c.GeneratedId();
    } else if (!text("id", c.id, true)) {
        return std::nullopt;
    }
    if (c.id.empty()) {
        error = "empty \"id\"";
        return std::nullopt;
    }
    return c;
}

}  // namespace HyperCasual
