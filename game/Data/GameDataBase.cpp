/*
 * Owns the one player record, loading it on first access and handing out references to it. Saving
 * here concerns the separate game data document, not the player record.
 */
#include "game/Data/GameDataBase.h"

#include "engine/core/AppLocal.h"
#include "engine/platform/PreferenceStore.h"

namespace Sparkwell::Data {

std::unique_ptr<Data::PlayerData>& GameDataBase::Loaded() {
    // The player's progress carries across Apps made one after another, as across runs.
    static engine::AppLocal<std::unique_ptr<Data::PlayerData>> record{nullptr,
                                                                      engine::AppLocalStart::Carried};
    return record;
}

// The reference is good until Unload, which destroys the record; fetch it again afterwards.
Data::PlayerData& GameDataBase::PlayerData() {
    auto& record = Loaded();
    if (!record) record = std::make_unique<Data::PlayerData>(Data::PlayerData::Load());
    return *record;
}

// The document must be in the store before the store is saved.
void GameDataBase::SaveGameData() {
    StoreGameData();
    engine::PreferenceStore::Save();
}

void GameDataBase::StoreGameData() { engine::PreferenceStore::SetString(gameDataPath, "{}"); }

void GameDataBase::Unload() { Loaded().reset(); }

}  // namespace Sparkwell::Data
