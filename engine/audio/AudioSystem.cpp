/*
 * Ties one mixer to the App: found or added through the current App, advanced by FrameUpdate,
 * silenced on destruction. A null backend passed in is replaced by the silent one, so backend_ can
 * be dereferenced without a check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/App.h"

namespace engine {

AudioSystem::AudioSystem(bool headless) : backend_(CreateAudioBackend(headless)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() { backend_->StopAll(); }

AudioSystem* AudioSystem::Find() {
    App* app = App::current();
    return app ? app->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Ensure() {
    App* app = App::current();
    if (!app) return nullptr;
    if (auto* s = app->GetSystem<AudioSystem>()) return s;
    // True means headless, so playing a sound never opens a device by itself.
    return app->AddSystem(std::make_unique<AudioSystem>(true));
}

void AudioSystem::FrameUpdate(float, float unscaledDeltaTime) { backend_->Update(unscaledDeltaTime); }

}  // namespace engine
