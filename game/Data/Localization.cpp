/*
 * Builds a table of texts and alerts from JSON and answers lookups by id. FromJsonText() reads the
 * base language first and lays the chosen language over it, so an entry absent from the second
 * table keeps its base text. LoadAsset() gives a table even after an error, and the static lookups
 * go through Instance() and give back their input when it is null. Lookups scan from the front,
 * which is enough because loading keeps one entry per name.
 */
#include "game/Data/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Sparkwell::Data {

namespace {
constexpr const char* kBaseLanguage = "zh";

// Entries of one language table; later entries replace earlier ones of the same name.
void ReadLocalizationTable(const nlohmann::json& table, Localization& into, std::string& error) {
    if (!table.is_object()) {
        error = "a language table is not an object";
        return;
    }
    // A missing or non-string field reads as an empty string. An entry without a name is skipped
    // below, while one with a name but no text is kept with an empty text.
    auto text = [](const nlohmann::json& o, const char* key) {
        auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (auto it = table.find("textData"); it != table.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (!e.is_object() || text(e, "name").empty()) continue;
            LocalizedData d{text(e, "name"), text(e, "text")};
            // A repeated name overwrites the entry where it stands: text A from the base table and
            // B from the chosen one leave a single entry holding B.
            auto same = std::find_if(into.textData.begin(), into.textData.end(),
                                     [&](const LocalizedData& x) { return x.name == d.name; });
            if (same != into.textData.end())
                *same = d;
            else
                into.textData.push_back(d);
        }
    }
    if (auto it = table.find("alertData"); it != table.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (!e.is_object() || text(e, "name").empty()) continue;
            // Alerts are replaced as a whole, so one in the chosen language without a body or
            // buttons does not take them from the base alert.
            LocalizedAlert a{text(e, "name"), text(e, "header"), text(e, "body"), {}};
            if (auto b = e.find("buttons"); b != e.end() && b->is_array())
                for (const auto& caption : *b)
                    if (caption.is_string()) a.buttons.push_back(caption.get<std::string>());
            auto same = std::find_if(into.alertData.begin(), into.alertData.end(),
                                     [&](const LocalizedAlert& x) { return x.name == a.name; });
            if (same != into.alertData.end())
                *same = a;
            else
                into.alertData.push_back(a);
        }
    }
}
}  // namespace

std::string Localization::GetString(const std::string& id) const {
    for (const LocalizedData& d : textData) {
        if (d.name != id) continue;
        if (d.text.empty()) break;
        return d.text;
    }
    engine::Log::Warning("No text for id: " + id);
    return id;
}

std::string Localization::GetStringFormatted(const std::string& id,
                                             const std::vector<std::string>& strParams) const {
    return Format(GetString(id), strParams);
}

std::string Localization::Text(const std::string& id) {
    const Localization* loc = Instance();
    return loc ? loc->GetString(id) : id;
}

std::string Localization::Text(const std::string& id, const std::vector<std::string>& strParams) {
    return Format(Text(id), strParams);
}

// The whole text is the key: "Jump" is looked up as "Content_Jump", so new wording in the content
// needs the same change in the entry's name.
std::string Localization::ContentText(const std::string& text) {
    const Localization* loc = text.empty() ? nullptr : Instance();
    if (!loc) return text;
    const std::string id = "Content_" + text;
    for (const LocalizedData& d : loc->textData)
        if (d.name == id && !d.text.empty()) return d.text;
    return text;
}

// The pointer leads into alertData and is valid only while the table lives and that vector is not
// changed.
const LocalizedAlert* Localization::GetAlert(AlertTypes id) const {
    const std::string name = AlertTypeName(id);
    for (const LocalizedAlert& a : alertData)
        if (a.name == name) return &a;
    engine::Log::Warning("No alert for id: " + name);
    return nullptr;
}

// With "7" as the one parameter, "{{0}} = {0:D2}" gives "{0} = 7". Inserted parameters are not
// scanned again, so braces inside them come out as they are.
std::string Localization::Format(const std::string& format, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before the placeholder branch, which would otherwise take the
        // first of "{{" as the start of a placeholder.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = format.find('}', i);
            size_t j = i + 1;
            size_t index = 0;
            bool digits = false;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
                index = index * 10 + static_cast<size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            // j cannot pass close, since a brace is no digit, so format[j] is in range once close
            // is known to exist.
            bool tailOk = close != std::string::npos && (j == close || format[j] == ',' || format[j] == ':');
            if (digits && tailOk && index < params.size()) {
                out += params[index];
                i = close;
            } else {
                engine::Log::Warning("Bad or unfilled placeholder in text: " + format);
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::unique_ptr<Localization> Localization::FromJsonText(const std::string& text, const std::string& lang,
                                                         std::string& error) {
    auto loc = std::make_unique<Localization>();
    // The false turns exceptions off, so a syntax error arrives as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return loc;
    }
    auto base = doc.find(kBaseLanguage);
    if (base == doc.end()) {
        error = std::string("no \"") + kBaseLanguage + "\" table";
        return loc;
    }
    ReadLocalizationTable(*base, *loc, error);
    // A missing chosen table sets error but leaves the base texts loaded and usable.
    if (lang != kBaseLanguage) {
        auto other = doc.find(lang);
        if (other == doc.end())
            error = "no \"" + lang + "\" table";
        else
            ReadLocalizationTable(*other, *loc, error);
    }
    return loc;
}

std::unique_ptr<Localization> Localization::LoadAsset(const std::string& name) {
    auto text = engine::Resources::LoadText(name);
    if (!text) {
        // Screens still work: every lookup gives its id.
        engine::Log::Error("Localization: resource " + name + " is missing; texts show their ids");
        return std::make_unique<Localization>();
    }
    std::string error;
    auto loc = FromJsonText(*text, language, error);
    if (!error.empty()) engine::Log::Error("Localization: " + name + ": " + error);
    return loc;
}

}  // namespace Sparkwell::Data
