/*
 * Serves one shared settings object to the static accessors and moves its groups to and from JSON
 * by two routes. The asset route builds a fresh object leniently, keeping every good value. The
 * export route is strict: it writes four groups to filePath and reads them back into an existing
 * object, all or nothing. Both read through JsonFieldReader and differ in the mode they give it.
 */
#include "game/Data/GameSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Data/JsonFieldReader.h"

namespace Sparkwell::Data {

using engine::Log;
using nlohmann::json;

// The first failed Instance() sets _usingDefaults, so later calls go straight to the same static
// defaults without trying the asset again until Unload clears the flag. The defaults object itself
// outlives Unload, so changes made through an accessor stay in it.
GameSettings& GameSettings::Current() {
    static GameSettings defaults;
    if (_usingDefaults) return defaults;
    if (GameSettings* s = Instance()) return *s;
    _usingDefaults = true;
    return defaults;
}

void GameSettings::Unload() {
    SingletonAsset<GameSettings>::Unload();
    _usingDefaults = false;
}

std::string GameSettings::SaveJson() const {
    nlohmann::ordered_json doc;
    doc["block"] = block.ToJson();
    doc["ingame"] = ingame.ToJson();
    doc["player"] = player.ToJson();
    doc["cameraFocus"] = cameraFocus.ToJson();
    doc["levelSettings"] = nullptr;
    return doc.dump(4);
}

namespace {
// A null value counts as missing here, because Has is false for it. Reading into a fresh Group
// means values already in out cannot leak into fields the document leaves out.
template <class Group>
void ReadGroup(JsonFieldReader& r, const char* key, bool required, Group& out) {
    if (!r.Has(key)) {
        if (required) r.Fail(r.PathOf(key), "required key missing");
        return;
    }
    if (auto sub = r.Object(key)) {
        Group g;  // values the document lacks take the group's defaults
        g.Read(*sub);
        out = std::move(g);
    }
}
}  // namespace

bool GameSettings::LoadJson(const std::string& text) {
    std::string error;
    // With exceptions switched off, a syntax error comes back as a discarded value and is handled
    // by the check below.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
    } else {
        try {
            // In Strict mode the first bad field throws, so the members are assigned only after
            // all four local groups have been read.
            JsonFieldReader r(doc, "", JsonFieldReader::Mode::Strict);
            BlockSettings b;
            InGameSettings i;
            PlayerSettings p;
            CameraFocusSettings c;
            ReadGroup(r, "block", true, b);
            ReadGroup(r, "ingame", true, i);
            ReadGroup(r, "player", true, p);
            ReadGroup(r, "cameraFocus", true, c);
            block = b;
            ingame = i;
            player = p;
            cameraFocus = c;
            return true;
        } catch (const JsonFieldError& e) {
            error = e.what();
        }
    }
    Log::Error("GameSettings: the settings document is rejected: " + error);
    return false;
}

bool GameSettings::Save() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(filePath);
    // The error code is not examined; if the directory could not be made, the stream fails to open
    // and the check after close reports it.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << SaveJson();
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // stream state tested next.
    out.close();
    if (!out) {
        Log::Error("GameSettings: cannot write " + filePath);
        return false;
    }
    return true;
}

bool GameSettings::Load() {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("GameSettings: cannot read " + filePath);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadJson(ss.str());
}

std::unique_ptr<GameSettings> GameSettings::FromAssetJson(const json& doc) {
    auto s = std::make_unique<GameSettings>();
    if (!doc.is_object()) {
        Log::Error("GameSettings: the settings asset is not a JSON object");
        return nullptr;
    }
    std::vector<std::string> problems;
    // Lenient readers append to problems and carry on, so one bad field costs only itself. Nested
    // readers share the same list.
    JsonFieldReader r(doc, "", JsonFieldReader::Mode::Lenient, &problems);
    if (auto g = r.Object("block")) s->block.Read(*g);
    if (auto g = r.Object("ingame")) s->ingame.Read(*g);
    if (auto g = r.Object("player")) s->player.Read(*g);
    if (auto g = r.Object("cameraFocus")) s->cameraFocus.Read(*g);
    if (auto g = r.Object("level")) s->level.Read(*g);
    for (const auto& p : problems) Log::Error("GameSettings: " + p + "; the default is used");
    return s;
}

std::unique_ptr<GameSettings> GameSettings::LoadAsset(const std::string& name) {
    auto doc = engine::Resources::LoadJson(name);
    if (!doc) return nullptr;
    return FromAssetJson(*doc);
}

}  // namespace Sparkwell::Data
