#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace Sparkwell::UI {

// One family of icons for every screen: round-capped strokes of one weight and solid shapes with
// soft corners, drawn in code, white, to be tinted by the image colour.
enum class UiIcon {
    Pause,
    Play,
    Retry,
    Home,
    Next,
    Lock,
    Star,
    Gear,
    Sound,
    SoundOff,
    Music,
    MusicOff,
    Vibration,
    VibrationOff,
    Back,
    Close,
    Levels,
    Skins,
    Video,
    Check,
    Hand,
    Motion,
    Language,
};

class UiIcons {
public:
    static constexpr int kTexels = 128;
    static std::shared_ptr<engine::Sprite> Get(UiIcon icon);
    static std::string_view Name(UiIcon icon);
};

}  // namespace Sparkwell::UI
