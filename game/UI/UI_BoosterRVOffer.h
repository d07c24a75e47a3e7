#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Data/BoosterType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// On the level-end popup after a loss: a booster for a rewarded video (a forced charge for the
// next level), or a way to the booster shop. Shown only while a video is ready.
class UI_BoosterRVOffer : public engine::Behaviour {
public:
    Data::BoosterType boosterType = Data::BoosterType::MagicHat;
    bool isRandomBooster = true;
    engine::Ref<engine::Image> boosterIcon;
    engine::Ref<engine::Text> boosterDescription;
    engine::Ref<engine::Text> boosterName;
    bool isStoreRedirect = false;

    void InitBoosterRVOffer(Data::BoosterType type);
    void ShowButton();
    void HideButton();
    void OnRvAttempted();
    void OnGoToShop();
    void ResolveResult(bool success);

private:
    bool _waiting = false;
};

}  // namespace Sparkwell::UI
