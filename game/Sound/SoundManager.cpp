/*
 * Static play calls check the player's setting first, then the instance, then look the name up in
 * a table and hand the entry to a player. An effect player counts as free while its game object is
 * inactive, so the active flag is the pool's only bookkeeping. Stop and pause skip the setting
 * check, so music can still be silenced after its switch is turned off.
 */
#include "game/Sound/SoundManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Data/GameDataBase.h"

namespace Sparkwell::Sound {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Scans in order, so the first of two equal names wins. The empty entry returned on a miss has no
// clip, which is how the play calls recognise it.
AudioData Lookup(const std::vector<AudioData>& table, const std::string& name, const char* warning) {
    const std::string wanted = Lower(name);
    for (const AudioData& d : table)
        if (Lower(d.clipName) == wanted) return d;
    engine::Log::Warning(warning + name);
    return AudioData{};
}

}  // namespace

void SoundManager::Awake() {
    SingletonLoad::Awake();
    // A duplicate that did not become the instance must not build a second pool.
    if (instance.get() == this) Initialize();
}

void SoundManager::Initialize() {
    audioSources.clear();
    // New players are switched off at once, because GetSrc takes an active one for busy.
    for (int i = 0; i < kStartPlayers; ++i)
        if (AudioSourceCtrl* src = AddSrc()) src->gameObject()->SetActive(false);
    musicSource = gameObject()->AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    musicSource->bus = engine::AudioBus::Music;
    musicSource->playOnAwake = false;
}

AudioSourceCtrl* SoundManager::AddSrc() {
    // Without a template, or when it yields nothing, a bare object is used and given the control
    // component below.
    engine::GameObject* go =
        audioSourceTemplate ? engine::Instantiate(audioSourceTemplate, transform()) : nullptr;
    if (!go) go = engine::GameObject::Create("AudioSourceCtrl", transform());
    AudioSourceCtrl* src = go->GetComponent<AudioSourceCtrl>();
    if (!src) src = go->AddComponent<AudioSourceCtrl>();
    audioSources.push_back(src);
    return src;
}

AudioSourceCtrl* SoundManager::GetSrc() {
    for (const auto& src : audioSources)
        if (src && !src->gameObject()->activeSelf()) return src.get();
    // The added player is handed straight to the caller, so it is not switched off first as in
    // Initialize.
    return AddSrc();
}

AudioData SoundManager::GetClipData(const std::string& name) const {
    return Lookup(clipData, name, "No clipData with name ");
}

AudioData SoundManager::GetMusicData(const std::string& name) const {
    return Lookup(musicData, name, "No musicData with name ");
}

void SoundManager::PlaySound(const std::string& clipName) {
    if (!Data::GameDataBase::PlayerData().soundEnabled()) return;
    SoundManager* self = Instance();
    if (!self) return;
    const AudioData data = self->GetClipData(clipName);
    if (!data.clip) {
        engine::Log::Info("No audioclip in clipData: " + data.clipName);
        return;
    }
    self->GetSrc()->PlaySound(data);
}

void SoundManager::PlayMusic(const std::string& clipName) {
    if (!Data::GameDataBase::PlayerData().musicEnabled()) return;
    SoundManager* self = Instance();
    if (!self || !self->musicSource) return;
    const AudioData data = self->GetMusicData(clipName);
    if (!data.clip) {
        engine::Log::Info("No audioclip in musicData: " + data.clipName);
        return;
    }
    // Clip and volume are set before Play, so the track starts with its own settings; the single
    // source means a new track takes the place of the old one.
    self->musicSource->clip = data.clip;
    self->musicSource->SetVolume(data.volume);
    self->musicSource->Play();
}

void SoundManager::StopMusic() {
    SoundManager* self = Instance();
    if (self && self->musicSource) self->musicSource->Stop();
}

void SoundManager::TogglePauseMusic(bool pause) {
    SoundManager* self = Instance();
    if (!self || !self->musicSource) return;
    if (pause)
        self->musicSource->Pause();
    else
        self->musicSource->UnPause();
}

}  // namespace Sparkwell::Sound
