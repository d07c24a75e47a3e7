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
    static void WriteSaves() {
        GameDataBase::PlayerData().SaveData();
        GameDataBase::SaveGameData();
    }
};

}  // namespace Sparkwell::Data
