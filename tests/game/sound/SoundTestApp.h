/*
 * Gives the sound tests a running app and helpers to see which effects start. An effect player
 * counts as playing while its game object is active, and that object carries the name of the clip,
 * so the helpers read names instead of listening to output. Tests act, run frames to let time
 * pass, and then compare names.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/Sound/SoundManager.h"
#include "game/Sound/SoundTemplates.h"

namespace Sparkwell::Sound {

// A headless app with the sound templates, a fresh player record and no audio device.
class SoundTestApp : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::Close();
        Data::GameDataBase::Unload();
        // Registered before the app is built, since tests use the sound manager as soon as SetUp
        // returns.
        SoundTemplates::Register();
        app = std::make_unique<engine::App>();
    }
    void TearDown() override {
        // The app goes first, so its objects are destroyed while the player record is still
        // loaded.
        app.reset();
        Data::GameDataBase::Unload();
    }

    static Data::PlayerData& player() { return Data::GameDataBase::PlayerData(); }
    // Dereferenced unchecked, so call it only while the app exists.
    static SoundManager& manager() { return *SoundManager::Instance(); }

    static std::multiset<std::string> PlayingEffects() {
        std::multiset<std::string> names;
        for (const auto& src : manager().audioSources)
            if (src && src->gameObject()->activeSelf()) names.insert(src->gameObject()->name);
        return names;
    }
    // Name of the effect player that `action` took from the free ones, or "" when it took none.
    static std::string Played(const std::function<void()>& action) {
        // Players are remembered by address, as names repeat: a second Jump is found even while
        // another Jump is playing.
        std::set<const AudioSourceCtrl*> busy;
        for (const auto& src : manager().audioSources)
            if (src && src->gameObject()->activeSelf()) busy.insert(src.get());
        action();
        std::string played;
        for (const auto& src : manager().audioSources)
            if (src && src->gameObject()->activeSelf() && !busy.count(src.get())) {
                EXPECT_TRUE(played.empty()) << "more than one effect started";
                played = src->gameObject()->name;
            }
        return played;
    }
    // Runs at 60 frames a second; adding 0.5 rounds to the nearest frame, so 1.01 s is 60.6 and
    // becomes 61 frames.
    void RunSeconds(double seconds) { app->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    std::unique_ptr<engine::App> app;
};

}  // namespace Sparkwell::Sound
