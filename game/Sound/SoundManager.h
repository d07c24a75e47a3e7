#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/Singletons/SingletonLoad.h"
#include "game/Sound/AudioData.h"
#include "game/Sound/AudioSourceCtrl.h"

namespace Sparkwell::Sound {

// All sound goes through here: effects by name on a pool of reusable players, and one looping music
// track on its own player. Names match without regard to case. The player's sound and music switches
// gate everything.
class SoundManager : public Singletons::SingletonLoad<SoundManager> {
public:
    static constexpr int kStartPlayers = 10;

    engine::Prefab audioSourceTemplate;
    std::vector<AudioData> musicData;
    std::vector<AudioData> clipData;
    std::vector<engine::Ref<AudioSourceCtrl>> audioSources;
    engine::Ref<engine::AudioSource> musicSource;

    static void PlaySound(const std::string& clipName);
    static void PlayMusic(const std::string& clipName);
    static void StopMusic();
    static void TogglePauseMusic(bool pause);

    // The first entry with that name, or an empty one (no name, no clip) after a warning.
    AudioData GetClipData(const std::string& name) const;
    AudioData GetMusicData(const std::string& name) const;
    // A free effect player; a new one when all are busy, so the set only grows.
    AudioSourceCtrl* GetSrc();
    AudioSourceCtrl* AddSrc();
    void Initialize();

    void Awake() override;
};

}  // namespace Sparkwell::Sound
