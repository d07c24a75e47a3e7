#pragma once
#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace HyperCasual::Skins {

// Developer switch: every skin counts as unlocked while it is on. Its button's child text shows
// the state.
class SkinUnlockToggle : public engine::Behaviour {
public:
    engine::Ref<engine::Button> Button;
    static inline engine::AppLocal<bool> IsOn{false};

    void Toggle();
    void Awake() override;
    void OnEnable() override { RefreshLabel(); }
    void OnDestroy() override;

private:
    void RefreshLabel();
    int _listener = 0;
};

}  // namespace HyperCasual::Skins
