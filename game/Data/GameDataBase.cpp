#include "game/Data/GameDataBase.h"

#include "engine/platform/PreferenceStore.h"

namespace Sparkwell::Data {

std::unique_ptr<Data::PlayerData>& GameDataBase::Loaded() {
    static std::unique_ptr<Data::PlayerData> record;
    return record;
}

Data::PlayerData& GameDataBase::PlayerData() {
    auto& record = Loaded();
    if (!record) record = std::make_unique<Data::PlayerData>(Data::PlayerData::Load());
    return *record;
}

void GameDataBase::SaveGameData() {
    StoreGameData();
    engine::PreferenceStore::Save();
}

void GameDataBase::StoreGameData() { engine::PreferenceStore::SetString(gameDataPath, "{}"); }

void GameDataBase::Unload() { Loaded().reset(); }

}  // namespace Sparkwell::Data
