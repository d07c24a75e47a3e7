#pragma once

namespace Sparkwell::Sound {

// Registers the templates of the sound services: the effect player "AudioSourceCtrl" and
// "Singletons/SoundManager" and "Singletons/ArpeggioPlayer", which the services are loaded from.
// The sound bank is synthesized on first use of the manager's template.
class SoundTemplates {
public:
    static constexpr const char* kEffectPlayer = "AudioSourceCtrl";
    static void Register();
};

}  // namespace Sparkwell::Sound
