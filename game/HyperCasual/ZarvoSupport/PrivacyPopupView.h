#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace HyperCasual::ZarvoSupport {

// The consent popup's look: a rounded dark panel over the dimmed screen, Chinese text, and the
// agree and disagree buttons, on a canvas of its own above the game's screens.
struct PrivacyPopupView {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> agreeBtn;
    engine::Ref<engine::Button> disagreeBtn;

    static PrivacyPopupView Build();
};

}  // namespace HyperCasual::ZarvoSupport
