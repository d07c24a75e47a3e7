/*
 * Keeps the rules for changing the player's record and turns it into JSON text and back. Level
 * indices are clamped on the way in and out, while best results are raised and never lowered by
 * their setters. SetHighscore() and SetCompletionPercentage() stop at QueueSaveData(); booster
 * changes, RefreshUnlockedLevel() and UnlockAllLevels() go on to SaveQueued(). ToJsonText() and
 * FromJsonText() have to agree on the keys, and Load() adds the rescue of text that did not read
 * whole.
 */
#include "game/Data/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"
#include "game/Game/GameLevelManager.h"

namespace Sparkwell::Data {

using Game::GameLevelManager;
using nlohmann::json;
using nlohmann::ordered_json;
namespace W = JsonFieldWriter;

namespace {
// The whole key has to be a number: "12" passes, while "", "12a", " 12" and a value too large for
// int fail. After a failure out may already hold a partial result, such as 12 for "12a", so
// callers look at the return value first.
bool ParseIntKey(const std::string& key, int& out) {
    auto r = std::from_chars(key.data(), key.data() + key.size(), out);
    return r.ec == std::errc() && r.ptr == key.data() + key.size();
}
}  // namespace

int PlayerData::selectedLevelIdx() {
    return std::clamp(GetValue(PlayerDataIntValues::SelectedLevelIdx, 0), 0,
                      GameLevelManager::LastLevelIndex());
}

int PlayerData::unlockedLevelIdx() {
    return std::clamp(GetValue(PlayerDataIntValues::UnlockedLevelIdx, selectedLevelIdx()), 0,
                      GameLevelManager::LastLevelIndex());
}

void PlayerData::selectedLevelIdx(int v) {
    v = std::clamp(v, 0, GameLevelManager::LastLevelIndex());
    SetValue(PlayerDataIntValues::SelectedLevelIdx, v);
    // The selected index is stored first because unlockedLevelIdx() falls back on it: with no
    // unlocked value yet it returns v, and >= rather than > then stores one.
    if (v >= unlockedLevelIdx()) unlockedLevelIdx(v);
}

// Assigns rather than raises, so a smaller v moves the unlocked index back. With a single level
// nothing is stored.
void PlayerData::unlockedLevelIdx(int v) {
    if (GameLevelManager::LevelCnt > 1)
        SetValue(PlayerDataIntValues::UnlockedLevelIdx, std::clamp(v, 0, GameLevelManager::LastLevelIndex()));
}

std::optional<HighscoreData> PlayerData::GetLevelHighscore(int level) const {
    auto it = levelHighscores.find(level);
    if (it == levelHighscores.end()) return std::nullopt;
    return it->second;
}

// Score and stars are compared separately, so an entry may join two runs: {100, 2} stored and 80
// points with 3 stars give {100, 3}, newScore false and newStars true. A first result counts as
// new in both, even at zero.
void PlayerData::SetHighscore(int level, int score, int stars, bool& newScore, bool& newStars) {
    newScore = newStars = false;
    auto it = levelHighscores.find(level);
    if (it == levelHighscores.end()) {
        levelHighscores[level] = {score, stars};
        newScore = newStars = true;
    } else {
        if (score > it->second.score) {
            it->second.score = score;
            newScore = true;
        }
        if (stars > it->second.stars) {
            it->second.stars = stars;
            newStars = true;
        }
    }
    QueueSaveData();
}

int PlayerData::GetHighestLevelIndexWithHighscore() const {
    int last = -1;
    // The first gap ends the run: highscores at 0, 1 and 3 give 1.
    for (int i = 0; i < GameLevelManager::LevelCount() && levelHighscores.count(i); ++i) last = i;
    return last;
}

// With highscores at 0 to 2 and ten levels, both indices become 3; with all ten filled, min()
// holds them at 9. Without a highscore at index 0 both stay as they are. The result may lie below
// the former indices, since a gap in the highscores ends the run.
void PlayerData::RefreshUnlockedLevel() {
    int h = GetHighestLevelIndexWithHighscore();
    if (h != -1) {
        int next = std::min(h + 1, GameLevelManager::LastLevelIndex());
        unlockedLevelIdx(next);
        selectedLevelIdx(next);
    }
    SaveQueued();
}

int PlayerData::TotalStarsAllLevels() const {
    int total = 0;
    for (const auto& [level, h] : levelHighscores) total += h.stars;
    return total;
}

int PlayerData::GetHighestHighscore() const {
    int best = 0;
    for (const auto& [level, h] : levelHighscores) best = std::max(best, h.score);
    return best;
}

int PlayerData::GetCompletionPercentage(int level) const {
    auto it = completionPercentages.find(level);
    return it == completionPercentages.end() ? 0 : it->second;
}

// The percentage comes first and the level second, and both are int, so a swapped call still
// compiles. The larger value is kept: 40 followed by 25 stays 40.
void PlayerData::SetCompletionPercentage(int percentage, int level) {
    auto [it, inserted] = completionPercentages.try_emplace(level, percentage);
    if (!inserted) it->second = std::max(it->second, percentage);
    QueueSaveData();
}

void PlayerData::UnlockAllLevels() {
    // Levels already played keep their real results.
    const int last = GameLevelManager::LastLevelIndex();
    // Filling the gaps also lets a later RefreshUnlockedLevel() reach the last level instead of
    // stopping before one that was not played.
    for (int i = 0; i < GameLevelManager::LevelCount(); ++i)
        levelHighscores.try_emplace(i, HighscoreData{10, 1});
    unlockedLevelIdx(last);
    selectedLevelIdx(last);
    SaveQueued();
}

bool PlayerData::IsBoosterUnlocked(BoosterType type) const {
    auto it = boosterScores.find(type);
    return it != boosterScores.end() && it->second.isUnlocked;
}

bool PlayerData::IsBoosterAllowed(BoosterType type) const { return boosterScores.count(type) > 0; }

// The change is queued before SaveQueued() so that this same call has it to write.
void PlayerData::BoosterChanged() {
    QueueSaveData();
    SaveQueued();
}

// operator[] creates a missing entry, so even a value of false makes IsBoosterAllowed() true for
// the type from then on.
void PlayerData::SetBoosterUnlock(BoosterType type, bool value) {
    boosterScores[type].isUnlocked = value;
    BoosterChanged();
}

// Creates a missing entry as well, unlike the two methods for regular charges below, which ignore
// a type without one.
void PlayerData::AddMandatoryBoosterCharges(BoosterType type, int n) {
    boosterScores[type].mandatoryCharges += n;
    BoosterChanged();
}

void PlayerData::AddRegularBoosterCharges(BoosterType type, int n) {
    auto it = boosterScores.find(type);
    if (it == boosterScores.end()) return;
    it->second.regularCharges += n;
    BoosterChanged();
}

void PlayerData::SetBoosterCharges(BoosterType type, int n) {
    auto it = boosterScores.find(type);
    if (it == boosterScores.end()) return;
    it->second.regularCharges = n;
    BoosterChanged();
}

int PlayerData::GetMandatoryBoosterAmmount(BoosterType type) const {
    auto it = boosterScores.find(type);
    return it == boosterScores.end() ? 0 : it->second.mandatoryCharges;
}

int PlayerData::GetRegularBoosterAmmount(BoosterType type) const {
    auto it = boosterScores.find(type);
    return it == boosterScores.end() ? 0 : it->second.regularCharges;
}

int PlayerData::GetTotalBoosterAmmount(BoosterType type) const {
    return GetMandatoryBoosterAmmount(type) + GetRegularBoosterAmmount(type);
}

// With 2 mandatory and 3 regular charges, an amount of 4 leaves 0 and 1; an amount of 6 gives
// false, and nothing is changed or saved. An amount of 0 succeeds when the type has an entry.
bool PlayerData::ConsumeBooster(BoosterType type, int amount) {
    auto it = boosterScores.find(type);
    // Negative amounts have to be turned away before std::clamp below, whose upper bound may not
    // lie under its lower one.
    if (it == boosterScores.end() || amount < 0) return false;
    BoosterInfo& b = it->second;
    if (b.mandatoryCharges + b.regularCharges < amount) return false;
    // Mandatory charges go first; what they cannot cover comes from the regular ones, so no
    // count ever drops below zero.
    int fromMandatory = std::clamp(b.mandatoryCharges, 0, amount);
    b.mandatoryCharges -= fromMandatory;
    b.regularCharges -= amount - fromMandatory;
    BoosterChanged();
    return true;
}

namespace {
// ordered_json's operator[] searches the keys it holds one by one, so filling a map of n entries
// through it costs n^2; the keys written here come from maps and are unique already.
template <class V>
void AppendField(ordered_json& obj, std::string key, V&& value) {
    // get_ref throws unless obj already is an object, so callers start from ordered_json::object()
    // and not from a default null value.
    obj.get_ref<ordered_json::object_t&>().emplace_back(std::move(key), std::forward<V>(value));
}
}  // namespace

std::string PlayerData::ToJsonText() const {
    ordered_json j;
    ordered_json v = ordered_json::object();
    for (const auto& [type, value] : values) AppendField(v, ToString(type), value);
    j["values"] = std::move(v);
    ordered_json hs = ordered_json::object();
    for (const auto& [level, h] : levelHighscores)
        AppendField(hs, std::to_string(level), ordered_json{{"score", h.score}, {"stars", h.stars}});
    j["levelHighscores"] = std::move(hs);
    ordered_json cp = ordered_json::object();
    for (const auto& [level, p] : completionPercentages) AppendField(cp, std::to_string(level), p);
    j["completionPercentages"] = std::move(cp);
    ordered_json bs = ordered_json::object();
    for (const auto& [type, b] : boosterScores)
        AppendField(bs, ToString(type),
                    ordered_json{{"mandatoryCharges", b.mandatoryCharges},
                                 {"regularCharges", b.regularCharges},
                                 {"isUnlocked", b.isUnlocked}});
    j["boosterScores"] = std::move(bs);
    // Null marks skins as unset, which differs from the {} of an empty map.
    if (skins) {
        ordered_json s = ordered_json::object();
        for (const auto& [id, on] : *skins) AppendField(s, id, on);
        j["skins"] = std::move(s);
    } else {
        j["skins"] = nullptr;
    }
    j["game_OrthographicMax"] = W::Float(game_OrthographicMax);
    j["game_OrthographicMin"] = W::Float(game_OrthographicMin);
    j["game_OrthographicZoomSpeed"] = W::Float(game_OrthographicZoomSpeed);
    j["game_OrthographicZoomChangeDirectionSpeed"] = W::Float(game_OrthographicZoomChangeDirectionSpeed);
    j["game_DampeningX"] = W::Float(game_DampeningX);
    j["game_DampeningY"] = W::Float(game_DampeningY);
    j["autoZoomToShow"] = autoZoomToShow;
    j["wonLastGame"] = wonLastGame;
    j["useStraightJumping"] = useStraightJumping;
    j["usePlayerCenterJumping"] = usePlayerCenterJumping;
    j["useJumpThroughWalls"] = useJumpThroughWalls;
    return j.dump(4);
}

namespace {
// Walks an object-valued map field, handing each entry to `entry`; a non-object is a problem.
template <class Fn>
void ReadMap(JsonFieldReader& r, const char* key, Fn&& entry) {
    const json* v = r.Find(key);
    // A missing or null field adds no entries and counts as no problem, so a document without it
    // still loads quietly.
    if (!v || v->is_null()) return;
    if (!v->is_object()) return r.Fail(r.PathOf(key), "expected an object");
    for (const auto& [k, value] : v->items()) entry(k, value, r.PathOf(key) + "." + k);
}
}  // namespace

std::optional<PlayerData> PlayerData::FromJsonText(const std::string& text,
                                                   std::vector<std::string>& problems) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        problems.push_back(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back("the document is not a JSON object");
        return std::nullopt;
    }
    // From here on a bad value costs only itself: it is listed in problems, and the record keeps
    // its default or goes without that map entry.
    PlayerData d;
    JsonFieldReader r(doc, "", JsonFieldReader::Mode::Lenient, &problems);
    ReadMap(r, "values", [&](const std::string& k, const json& v, const std::string& path) {
        auto type = ParsePlayerDataIntValues(k);
        // Such an entry is dropped without a problem, so text written from this record later no
        // longer holds it.
        if (!type) return;  // a value this build does not know
        int i = 0;
        std::string why;
        if (JsonFieldReader::ToInt(v, i, why))
            d.values[*type] = i;
        else
            r.Fail(path, why);
    });
    ReadMap(r, "levelHighscores", [&](const std::string& k, const json& v, const std::string& path) {
        int level = 0;
        if (!ParseIntKey(k, level)) return r.Fail(path, "not a level index");
        auto sub = r.ObjectAt(v, path);
        if (!sub) return;
        HighscoreData h;
        sub->Int("score", h.score);
        sub->Int("stars", h.stars);
        d.levelHighscores[level] = h;
    });
    ReadMap(r, "completionPercentages", [&](const std::string& k, const json& v, const std::string& path) {
        int level = 0, p = 0;
        std::string why;
        if (!ParseIntKey(k, level)) return r.Fail(path, "not a level number");
        if (JsonFieldReader::ToInt(v, p, why))
            d.completionPercentages[level] = p;
        else
            r.Fail(path, why);
    });
    ReadMap(r, "boosterScores", [&](const std::string& k, const json& v, const std::string& path) {
        auto type = ParseBoosterType(k);
        if (!type) return;
        auto sub = r.ObjectAt(v, path);
        if (!sub) return;
        BoosterInfo b;
        sub->Int("mandatoryCharges", b.mandatoryCharges);
        sub->Int("regularCharges", b.regularCharges);
        sub->Bool("isUnlocked", b.isUnlocked);
        d.boosterScores[*type] = b;
    });
    if (r.Has("skins")) {
        // The map has to exist before ReadMap() runs, because the callback dereferences skins for
        // each entry.
        d.skins.emplace();
        ReadMap(r, "skins", [&](const std::string& k, const json& v, const std::string& path) {
            if (v.is_boolean())
                (*d.skins)[k] = v.get<bool>();
            else
                r.Fail(path, "expected true or false");
        });
    }
    r.Float("game_OrthographicMax", d.game_OrthographicMax);
    r.Float("game_OrthographicMin", d.game_OrthographicMin);
    r.Float("game_OrthographicZoomSpeed", d.game_OrthographicZoomSpeed);
    r.Float("game_OrthographicZoomChangeDirectionSpeed", d.game_OrthographicZoomChangeDirectionSpeed);
    r.Float("game_DampeningX", d.game_DampeningX);
    r.Float("game_DampeningY", d.game_DampeningY);
    r.Bool("autoZoomToShow", d.autoZoomToShow);
    r.Bool("wonLastGame", d.wonLastGame);
    r.Bool("useStraightJumping", d.useStraightJumping);
    r.Bool("usePlayerCenterJumping", d.usePlayerCenterJumping);
    r.Bool("useJumpThroughWalls", d.useJumpThroughWalls);
    return d;
}

namespace {
// Stores the unreadable text under a key of its own, never replacing an earlier, different copy.
std::string KeepCopy(const std::string& key, const std::string& text) {
    using engine::PreferenceStore;
    std::string copyKey = key + ".corrupt";
    // Tries the endings .corrupt, .corrupt.2, .corrupt.3 and so on until a key is free or already
    // holds this same text. Loading the same damaged text again thus reuses its copy instead of
    // adding one.
    for (int n = 2; PreferenceStore::HasKey(copyKey) && PreferenceStore::GetString(copyKey) != text; ++n)
        copyKey = key + ".corrupt." + std::to_string(n);
    PreferenceStore::SetString(copyKey, text);
    // Saved at once, so that the copy does not wait for some later save of the record.
    PreferenceStore::Save();
    return copyKey;
}
}  // namespace

PlayerData PlayerData::Load() {
    const std::string text = engine::PreferenceStore::GetString(filePath, "");
    // Empty text counts as no stored record, so it gives defaults without an error or a copy.
    if (text.empty()) return GetDefault();
    std::vector<std::string> problems;
    std::optional<PlayerData> d = FromJsonText(text, problems);
    // problems can be filled while d holds a record, so the copy depends on problems and not on d;
    // the skipped values are not in the record and remain only in that copy.
    if (!problems.empty()) {
        std::string copyKey = KeepCopy(filePath, text);
        std::string list;
        for (const auto& p : problems) list += (list.empty() ? "" : "; ") + p;
        engine::Log::Error("Player data " + filePath + " is corrupt (" + list +
                           "); the stored text is kept as " + copyKey +
                           (d ? " and the readable values are used" : " and defaults are used"));
    }
    return d ? std::move(*d) : GetDefault();
}

}  // namespace Sparkwell::Data
