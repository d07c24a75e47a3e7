#pragma once
#include "game/UI/ButtonBase.h"
#include "game/UI/UrlLinks.h"

namespace Sparkwell::UI {

// Opens one of the publisher's pages in the browser (through the platform's opener, never a shell).
class ButtonUrl : public ButtonBase {
public:
    UrlLinks urlToOpen = UrlLinks::Terms;
    void OnClick() override;
};

}  // namespace Sparkwell::UI
