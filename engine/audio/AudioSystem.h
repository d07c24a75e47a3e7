#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Owns the mixer backend and advances it once per frame with unscaled time (sound ignores timeScale).
// One per App; AudioSource creates it on demand with the null backend, so a host that wants sound
// adds it first (AudioSystem(false)).
class AudioSystem : public EngineSystem {
public:
    // headless: the null backend; otherwise the device, or the null backend after one warning.
    explicit AudioSystem(bool headless);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The current App's audio system (null without an App); Ensure adds one with the null backend.
    static AudioSystem* Find();
    static AudioSystem* Ensure();

    AudioBackend& backend() { return *backend_; }
    void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return 200; }

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
