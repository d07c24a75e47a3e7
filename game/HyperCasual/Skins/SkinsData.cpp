/*
 * Loads the skin list, resolves each skin's condition and keeps the player's choice in the
 * preferences. Instance loads on demand through FromJson, which accepts the document whole or not
 * at all. Queries then walk the list in order and return pointers into it, so Unload, SetInstance
 * or resizing the list leaves those pointers dangling. Asking for the current skin can also write:
 * a missing or unknown choice is replaced by the default and saved.
 */
#include "game/HyperCasual/Skins/SkinsData.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/PreferenceStore.h"
#include "game/HyperCasual/ConditionsManager.h"

namespace HyperCasual::Skins {

using engine::PreferenceStore;

// On failure returns null and puts the reason in the error, with the position of the bad entry,
// such as "list[2]". One bad entry rejects the whole list.
std::unique_ptr<SkinsData> SkinsData::FromJson(const nlohmann::json& doc, std::string& error) {
    auto data = std::make_unique<SkinsData>();
    const nlohmann::json* list = doc.is_object() && doc.contains("list") ? &doc["list"] : nullptr;
    if (!list || !list->is_array()) {
        error = "\"list\" must be a list of skins";
        return nullptr;
    }
    ConditionsManager* conditions = ConditionsManager::Instance();
    std::set<std::string> ids;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& s = (*list)[i];
        const std::string at = "list[" + std::to_string(i) + "]";
        // Gives nothing both for a missing key and for a value that is not a string.
        auto text = [&](const char* key) -> std::optional<std::string> {
            auto it = s.find(key);
            if (it == s.end() || !it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        if (!s.is_object() || !text("id") || text("id")->empty() || !text("modelResourcePath")) {
            error = at + ": a skin needs an \"id\" and a \"modelResourcePath\"";
            return nullptr;
        }
        SkinConfig c;
        c.id = *text("id");
        // The insert fails on a repeated id; ids must be unique because Find and the stored choice
        // go by id alone.
        if (!ids.insert(c.id).second) {
            error = at + ": the id \"" + c.id + "\" is used twice";
            return nullptr;
        }
        c.modelResourcePath = *text("modelResourcePath");
        c.description = text("description").value_or("");
        if (auto cond = text("condition")) {
            // The skin borrows a pointer into the manager's list, so refilling that list means the
            // skins must be loaded again. Without a manager, a skin that names a condition fails
            // the load.
            c.condition = conditions ? conditions->Find(*cond) : nullptr;
            if (!c.condition) {
                error = at + ".condition: no condition \"" + *cond + "\"";
                return nullptr;
            }
        }
        data->list.push_back(std::move(c));
    }
    return data;
}

SkinsData* SkinsData::Instance() {
    // Only a successful load is kept; after a failure the next call tries, and logs, again.
    if (!_instance) {
        auto doc = engine::Resources::LoadJson("Data/SkinsData");
        std::string error = "missing or not JSON";
        if (doc) _instance = FromJson(*doc, error);
        if (!_instance) engine::Log::Error("Data/SkinsData: " + error);
    }
    return _instance.get();
}

void SkinsData::Unload() { _instance.reset(); }
void SkinsData::SetInstance(std::unique_ptr<SkinsData> data) { _instance = std::move(data); }

void SkinsData::EnsureIcons() {
    for (auto& s : list) EnsureIcons(s);
}

void SkinsData::EnsureIcons(const SkinConfig& skin) {
    // Works by address: the skin must be an element of this list, and a copy of one is ignored.
    if (!MakeIcons || &skin < list.data() || &skin >= list.data() + list.size()) return;
    // The position recovered from the address gives the writable entry behind the const reference.
    SkinConfig& s = list[static_cast<size_t>(&skin - list.data())];
    if (!s.icon || !s.iconHighlighted || !s.iconCircle) MakeIcons(s);
}

// Counted afresh on each call, since completed conditions and the developer switch change the
// answer.
int SkinsData::UnlockedCount() const {
    int n = 0;
    for (const auto& s : list) n += s.Unlocked() ? 1 : 0;
    return n;
}

std::string SkinsData::CurrentSkinId() { return PreferenceStore::GetString(kCurrentSkinKey, ""); }

void SkinsData::SetCurrentSkinId(const std::string& id) {
    PreferenceStore::SetString(kCurrentSkinKey, id);
    // Saved at once, so the choice does not wait for some later save.
    PreferenceStore::Save();
}

const SkinConfig* SkinsData::Find(const std::string& id) const {
    for (const auto& s : list)
        if (s.id == id) return &s;
    return nullptr;
}

// The first skin without a condition, else the first in the list; null only when the list is
// empty.
const SkinConfig* SkinsData::DefaultSkin() const {
    for (const auto& s : list)
        if (!s.condition) return &s;
    return list.empty() ? nullptr : &list.front();
}

const SkinConfig* SkinsData::CurrentSkin() {
    const std::string id = CurrentSkinId();
    if (!id.empty()) {
        if (const SkinConfig* s = Find(id)) return s;
        engine::Log::Warning("No skin with id " + id + "; back to the first free skin");
    }
    const SkinConfig* s = DefaultSkin();
    // Storing the fallback replaces an unknown id, so the warning is not repeated on the next
    // call.
    if (s) SetCurrentSkinId(s->id);
    return s;
}

int SkinsData::CurrentSkinIndex() {
    const SkinConfig* s = CurrentSkin();
    // The pointer refers into the list, so the subtraction gives its index; -1 means the list is
    // empty.
    return s ? static_cast<int>(s - list.data()) : -1;
}

// Matches by condition id, not by pointer. The result follows the order of the skin list, and one
// condition may bring several skins.
std::vector<const SkinConfig*> SkinsData::SkinsWithConditions(
    const std::vector<const ConditionData*>& conditions) const {
    std::set<std::string> ids;
    for (const ConditionData* c : conditions) ids.insert(c->id);
    std::vector<const SkinConfig*> out;
    for (const auto& s : list)
        if (s.condition && ids.count(s.condition->id)) out.push_back(&s);
    return out;
}

std::string SkinsData::GetCurrentSkinResourcePath() {
    const SkinConfig* s = CurrentSkin();
    return s ? s->modelResourcePath : "";
}

}  // namespace HyperCasual::Skins
