#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/HyperCasual/ConditionData.h"
#include "game/HyperCasual/Skins/SkinConfig.h"

namespace HyperCasual::Skins {

// The skin list in display order, loaded once from "Data/SkinsData". Conditions are named by id and
// resolved against the conditions manager.
class SkinsData {
public:
    std::vector<SkinConfig> list;

    static constexpr const char* kCurrentSkinKey = "current_skin_id";

    // Null (after logging why) when the asset is missing or unusable.
    static SkinsData* Instance();
    // Forgets the loaded list (tests, tools).
    static void Unload();
    // Replaces the shared list (tests).
    static void SetInstance(std::unique_ptr<SkinsData> data);
    static std::unique_ptr<SkinsData> FromJson(const nlohmann::json& doc, std::string& error);

    int Count() const { return static_cast<int>(list.size()); }
    int UnlockedCount() const;
    // The chosen skin; with none stored, the first free skin (else the first) becomes the choice.
    // A stored id that matches no skin falls back the same way (logged), so a level always has a model.
    const SkinConfig* CurrentSkin();
    int CurrentSkinIndex();
    static std::string CurrentSkinId();
    static void SetCurrentSkinId(const std::string& id);
    std::vector<const SkinConfig*> SkinsWithConditions(
        const std::vector<const ConditionData*>& conditions) const;
    std::string GetCurrentSkinResourcePath();
    const SkinConfig* Find(const std::string& id) const;

    // Icons are drawn from the models by the game's content, on first need (they take a while).
    static inline std::function<void(SkinConfig&)> MakeIcons;
    void EnsureIcons();
    void EnsureIcons(const SkinConfig& skin);

private:
    const SkinConfig* DefaultSkin() const;
    static inline std::unique_ptr<SkinsData> _instance;
};

}  // namespace HyperCasual::Skins
