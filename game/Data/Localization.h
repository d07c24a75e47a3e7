#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "game/Data/AlertTypes.h"
#include "game/Data/LocalizedAlert.h"
#include "game/Data/LocalizedData.h"
#include "game/Singletons/SingletonAsset.h"

namespace Sparkwell::Data {

// The texts and alerts that screens show by id, from the resource "Localization"
// (resources/Localization.json: one table per language, "zh" first; an id missing from the
// chosen table falls back to its Chinese text).
//
// Screens: take every caption from here so `--lang en` works, e.g.
//   label->text = Localization::Text("GameEnded_Next");
//   title->text = Localization::Text("GameEnded_WinTitle", {std::to_string(n)});
// and add the ids a new screen needs to both tables of Localization.json. For labels that show
// player data, use UI::TextDataDisplayer (with a localizerId for the format) or
// UI::ImageDataDisplayer instead of setting the text yourself.
class Localization : public Singletons::SingletonAsset<Localization> {
public:
    std::vector<LocalizedData> textData;
    std::vector<LocalizedAlert> alertData;

    // The table to load: "zh" (default) or "en"; set before the first use (--lang).
    static inline engine::AppLocal<std::string> language{"zh", engine::AppLocalStart::Carried};

    // The text of the id; a missing or empty one logs "No text for id: " + id and gives the id.
    std::string GetString(const std::string& id) const;
    // GetString(id) as a composite format ({0}, {1} …) filled with the parameters.
    std::string GetStringFormatted(const std::string& id, const std::vector<std::string>& strParams) const;
    // The same through the loaded table (the id itself when there is none).
    static std::string Text(const std::string& id);
    static std::string Text(const std::string& id, const std::vector<std::string>& strParams);
    // A text that comes with the content (a level's tutorial text, a booster's name) in the chosen
    // language: the entry "Content_" + text, else the text itself, quietly (most content has none).
    static std::string ContentText(const std::string& text);
    // The alert entry named after the value, or null (logged).
    const LocalizedAlert* GetAlert(AlertTypes id) const;

    // Fills {0}, {1} … ("{{" and "}}" are braces; ",align" and ":format" parts are ignored). A
    // placeholder without a parameter stays as written, with a warning.
    static std::string Format(const std::string& format, const std::vector<std::string>& params);

    // The table of `lang` from the document; an unusable document gives an empty table, with
    // the reason in `error`.
    static std::unique_ptr<Localization> FromJsonText(const std::string& text, const std::string& lang,
                                                      std::string& error);
    static std::unique_ptr<Localization> LoadAsset(const std::string& name);
};

}  // namespace Sparkwell::Data
