/*
 * Keeps one test's progress in the preference store under keys built from test_key. The struct
 * caches none of it, so a getter returns what was last stored, also in a later run.
 */
#include "game/HyperCasual/ABTestData.h"

#include <algorithm>

#include "engine/platform/PreferenceStore.h"

namespace HyperCasual {
using engine::PreferenceStore;

// With test_key "gld" the entry is "gld_group"; the result is empty when nothing was saved.
std::string ABTestData::Group() const { return PreferenceStore::GetString(test_key + "_group", ""); }
void ABTestData::Group(const std::string& v) {
    PreferenceStore::SetString(test_key + "_group", v);
    PreferenceStore::Save();
}
std::string ABTestData::State() const { return PreferenceStore::GetString(test_key + "_state", ""); }
void ABTestData::State(const std::string& v) {
    PreferenceStore::SetString(test_key + "_state", v);
    PreferenceStore::Save();
}
bool ABTestData::DidSendRemoveUsers() const {
    return PreferenceStore::GetInt(test_key + "_remove_users", 0) == 1;
}
void ABTestData::DidSendRemoveUsers(bool v) {
    PreferenceStore::SetInt(test_key + "_remove_users", v ? 1 : 0);
    PreferenceStore::Save();
}
bool ABTestData::IsValidGroup(const std::string& group) const {
    // The match is exact, including case, and an empty list accepts no group.
    return std::find(validResponses.begin(), validResponses.end(), group) != validResponses.end();
}

}  // namespace HyperCasual
