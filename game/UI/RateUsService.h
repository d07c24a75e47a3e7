#pragma once
#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/UI/RateUsData.h"

namespace Sparkwell::UI {

// Decides after a win whether the player is asked to rate the game: only at a satisfaction
// level reached for the first time, at most once a run, and only when the publisher SDK agrees
// (its rate-us service remembers a "never").
class RateUsService : public engine::Behaviour {
public:
    static inline engine::AppLocal<bool> DidSeePopup{false};
    static inline engine::AppLocal<bool> ShouldShowRateusPopup{false};
    static inline engine::AppLocal<engine::Ref<RateUsService>> Instance;

    RateUsData rateUsData;

    // level: one-based.
    bool ReachedSatisfactionPoint(int level) const;
    bool WillShowRateUsPopup(int level) const;
    // Opens the RateUs popup when the last decision asked for it and it has not been seen this run.
    void RequestRateUs();

    void Awake() override;
};

}  // namespace Sparkwell::UI
