#pragma once
#include "game/Data/GameDataBase.h"
#include "game/Singletons/SingletonCreate.h"

namespace Sparkwell::Data {

// The game manager's save-on-pause half: progress is written whenever the application may be
// about to die (paused, lost focus, quitting).
template <class T>
class GameManagerBase : public Singletons::SingletonCreate<T> {
public:
    void OnApplicationPause(bool paused) override {
        if (paused) WriteSaves();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) WriteSaves();
    }
    void OnApplicationQuit() override { WriteSaves(); }

protected:
    // Both documents in one write of the store, so a kill between them cannot part them.
    static void WriteSaves() {
        GameDataBase::PlayerData().StoreData();
        GameDataBase::StoreGameData();
        engine::PreferenceStore::Save();
    }
};

}  // namespace Sparkwell::Data
