/*
 * Stores three factories under fixed names; objects are built when a factory runs, not during
 * registration. The manager's factory depends on the effect player's, which it finds by name at
 * that moment.
 */
#include "game/Sound/SoundTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/Sound/ArpeggioPlayer.h"
#include "game/Sound/AudioSourceCtrl.h"
#include "game/Sound/BackgroundMusic.h"
#include "game/Sound/SoundBank.h"
#include "game/Sound/SoundManager.h"

namespace Sparkwell::Sound {

void SoundTemplates::Register() {
    engine::PrefabRegistry::Register(kEffectPlayer, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(kEffectPlayer, parent);
        // Stops the source from playing by itself when the object wakes; sounds start through the
        // control component.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        go->AddComponent<AudioSourceCtrl>();
        return go;
    });
    engine::PrefabRegistry::Register("Singletons/SoundManager", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("SoundManager", parent);
        auto* manager = go->AddComponent<SoundManager>();
        // If the effect player is not registered, the manager's template stays unset and AddSrc
        // builds bare players instead.
        if (const engine::Prefab* player = engine::PrefabRegistry::Find(kEffectPlayer))
            manager->audioSourceTemplate = *player;
        const SoundBank& bank = SoundBank::Shared();
        // Both lists are copied, so changing the manager's tables leaves the shared bank as it
        // was.
        manager->clipData = bank.effects;
        manager->musicData = bank.music;
        return go;
    });
    engine::PrefabRegistry::Register("Singletons/ArpeggioPlayer", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("ArpeggioPlayer", parent);
        auto* player = go->AddComponent<ArpeggioPlayer>();
        // The chords are the music's own, so the notes always agree with what is playing.
        player->chords = BackgroundMusic::Chords();
        // The plain mode climbs a pentatonic scale, which fits every chord of the track.
        player->notes = {"C4", "D4", "E4", "G4", "A4", "C5", "D5", "E5", "G5"};
        return go;
    });
}

}  // namespace Sparkwell::Sound
