#pragma once
#include "engine/core/Ref.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace HyperCasual::Skins {

struct SkinConfig;
class ProgressUIDisplay;

// The popup that tells a locked skin's condition and how far the player has come.
class SkinInfoView : public Sparkwell::UI::UI_Popup {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> condition;
    engine::Ref<ProgressUIDisplay> uiProgress;

    void Show(const SkinConfig& config);
    bool shown() const;
};

}  // namespace HyperCasual::Skins
