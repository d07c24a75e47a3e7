/*
 * Builds the booster list from a JSON document and finds entries in it by type. LoadAsset passes
 * the loaded document to FromJson, which works through the list entry by entry and gathers the
 * problems it meets, logging them together at the end. A fault inside the list costs one entry or
 * one field, and the rest of the configuration is still returned.
 */
#include "game/Data/BoostersConfiguration.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Data/JsonFieldReader.h"

namespace Sparkwell::Data {
using nlohmann::json;

namespace {
// Relies on the enumerators running without gaps from 0 to MetalBoots; a type added after it is
// refused until this bound moves.
bool IsBoosterTypeValue(int v) { return v >= 0 && v <= static_cast<int>(BoosterType::MetalBoots); }
}  // namespace

// The pointer leads into the vector itself, so adding or removing boosters can leave it dangling.
const BoosterConfiguration* BoostersConfiguration::GetSpecificBoosterConfigByType(BoosterType type) const {
    for (const auto& b : boosters)
        if (b.boosterType == type) return &b;
    return nullptr;
}

std::unique_ptr<BoostersConfiguration> BoostersConfiguration::FromJson(const json& doc) {
    if (!doc.is_object()) {
        engine::Log::Error("BoostersConfiguration: the asset is not a JSON object");
        return nullptr;
    }
    auto c = std::make_unique<BoostersConfiguration>();
    std::vector<std::string> problems;
    JsonFieldReader r(doc, "", JsonFieldReader::Mode::Lenient, &problems);
    r.Int("springShoesJumpCount", c->springShoesJumpCount);
    r.Float("magicHatRadius", c->magicHatRadius);
    r.Int("initialBoosterUnlockCharges", c->initialBoosterUnlockCharges);
    if (const json* list = r.Find("boosters")) {
        if (!list->is_array()) {
            problems.push_back("boosters: not a list");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string path = "boosters[" + std::to_string(i) + "]";
                const json& entry = (*list)[i];
                // An entry without a valid type cannot be told apart from another booster's.
                if (!entry.is_object() || !entry.contains("boosterType")) {
                    problems.push_back(path + ": not a booster with a boosterType; left out");
                    continue;
                }
                // A list of its own for each entry lets the check below tell whether this entry's
                // type failed, as no other field has been read by then.
                std::vector<std::string> own;
                JsonFieldReader er(entry, path, JsonFieldReader::Mode::Lenient, &own);
                BoosterConfiguration b;
                er.Enum("boosterType", b.boosterType, IsBoosterTypeValue, "BoosterType");
                if (!own.empty()) {
                    problems.insert(problems.end(), own.begin(), own.end());
                    problems.push_back(path + ": left out");
                    continue;
                }
                // Read after the check, so a fault in these fields is reported without dropping
                // the booster.
                er.Int("BoosterUnlockLevel", b.BoosterUnlockLevel);
                er.String("BoosterName", b.BoosterName);
                er.String("BoosterDescription", b.BoosterDescription);
                problems.insert(problems.end(), own.begin(), own.end());
                c->boosters.push_back(std::move(b));
            }
        }
    }
    for (const auto& p : problems) engine::Log::Error("BoostersConfiguration: " + p);
    return c;
}

std::unique_ptr<BoostersConfiguration> BoostersConfiguration::LoadAsset(const std::string& name) {
    auto doc = engine::Resources::LoadJson(name);
    if (!doc) return nullptr;
    return FromJson(*doc);
}

}  // namespace Sparkwell::Data
