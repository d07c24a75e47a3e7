#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace HyperCasual::ZarvoSupport {
class ZarvoWrapper;
}

namespace Sparkwell::UI {

// The publisher SDK's own rating prompt (template "RateUsHud", over every screen): rate, later
// or no thanks. Records when it was offered under "RateUsOfferedTime".
class RateUsHud : public engine::Behaviour {
public:
    static inline const std::string offeredTimeKey = "RateUsOfferedTime";
    static inline const std::string templateName = "RateUsHud";

    HyperCasual::ZarvoSupport::ZarvoWrapper* zarvo = nullptr;

    void RateButtonClicked();
    void LaterButtonClicked();
    void NoThanksButtonClicked();
    // When shown: acts as Later and returns true.
    bool ProcessBackButton();

    void Start() override;
    void Update() override;

private:
    void Hide();
};

}  // namespace Sparkwell::UI
