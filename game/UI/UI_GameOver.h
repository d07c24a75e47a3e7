#pragma once
#include "engine/core/Ref.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The revive offer after a death: an 8-second countdown ring on real time, a revive button that
// plays a rewarded video and a retry button that appears after the first fifth. Running out, the
// back key or a failed video lead to the level end as a loss.
class UI_GameOver : public UI_Popup {
public:
    enum class State : int { Init = 0, Countdown = 1, Revive = 2, Retry = 3, Timeout = 4 };

    engine::Ref<engine::Image> countDown;
    engine::Ref<engine::GameObject> retryButton;
    engine::Ref<engine::Button> reviveButton;
    float openedWindowTime = 0;
    int maxOpenedTime = 8;
    State state = State::Init;
    // The whole seconds left, inside the ring.
    engine::Ref<engine::Text> secondsText;

    void OnShowing() override;
    void OpenAnimationComplete() override;
    void Update() override;
    bool HandleBackPressed() override;

    void Revive();
    void Retry();
    void TimeOut();

private:
    void SetRing(float fill);
    void ReviveNow();
};

}  // namespace Sparkwell::UI
