#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Data/AlertTypes.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The shared alert window of the canvas controller: a title, a body and up to three buttons,
// all from the localisation alert of its type. Not one of the controller's popups: it opens over
// whatever popup is shown, with the same slide animations and input blocking.
//
//   UI_GenericAlert::Shared()->Open(Data::AlertTypes{0}, [] { /* OK */ }, nullptr);
class UI_GenericAlert : public engine::Behaviour {
public:
    struct AlertData {
        std::string title, body, btn1, btn2, btn3;
    };
    using Action = std::function<void()>;
    // Absent, or the texts that fill the entry's composite format.
    using Params = std::optional<std::vector<std::string>>;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> btn1, btn2, btn3;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> fadeBtn;
    engine::Ref<engine::Text> btn1Text, btn2Text, btn3Text;
    engine::Ref<engine::Animator> anim;

    // The controller's alert, or null.
    static UI_GenericAlert* Shared();

    void Open(Data::AlertTypes alertType, Action btn1Action, Action cancelAction, bool btn1AutoClose = true,
              bool cancelAutoClose = true, Params titleParams = {}, Params bodyParams = {},
              Params btn1Params = {});
    void Open(Data::AlertTypes alertType, Action btn1Action, Action btn2Action, Action cancelAction,
              bool btn1AutoClose = true, bool btn2AutoClose = true, bool cancelAutoClose = true,
              Params titleParams = {}, Params bodyParams = {}, Params btn1Params = {},
              Params btn2Params = {});
    void Open(Data::AlertTypes alertType, Action btn1Action, Action btn2Action, Action btn3Action,
              Action cancelAction, bool btn1AutoClose, bool btn2AutoClose, bool btn3AutoClose,
              bool cancelAutoClose, Params titleParams, Params bodyParams, Params btn1Params,
              Params btn2Params, Params btn3Params);
    void CloseAlert();
    void OpenAnimationComplete();
    void CloseAnimationComplete();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Stacks the shown buttons under the body, the first on top, and fits the window to them.
    void Arrange();
    void BindAnimator();
    bool PlayState(const char* state);
    bool _bound = false;
    bool _closing = false;
    // This alert's animations still counted on the controller.
    int _running = 0;
};

}  // namespace Sparkwell::UI
