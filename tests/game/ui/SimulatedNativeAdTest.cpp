#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
using SimulatedNativeAd = GameDrive;
}  // namespace

// The pre-level popup asks for a native ad; the desktop's card stays a few seconds into the level,
// over the lower screen where the tap hints point. A tap there must still start the level.
TEST_F(SimulatedNativeAd, ATapOnTheCardStillReachesTheLevel) {
    Steps(std::string("wait-for panel Menu\n") + kIntoLevel1);
    engine::GameObject* card = engine::Scene::current()->Find("SimulatedNativeAd");
    ASSERT_TRUE(card && card->activeInHierarchy()) << "the card shows over the level's start";
    Steps(
        "tap 0.75 0.85\n"
        "wait 1.5\n"
        "expect state Normal\n");
    // The player came in and landed on the first block.
    EXPECT_EQ(session->Inspect().lit, 1);
}

// The card keeps below the popups that ask for it: their edges and bottom rows stay in view.
TEST_F(SimulatedNativeAd, TheCardLeavesThePopupsWindowsClear) {
    // The window round one of the popup's buttons.
    auto clear = [&](const std::string& button) {
        SCOPED_TRACE(button);
        engine::GameObject* card = engine::Scene::current()->Find("SimulatedNativeAd");
        ASSERT_TRUE(card && card->activeInHierarchy());
        auto found = session->FindClickable(button);
        ASSERT_FALSE(found.empty());
        engine::Transform* window = found[0]->transform();
        while (window && window->gameObject()->name != "Window") window = window->parent();
        ASSERT_TRUE(window);
        engine::Rect c = card->GetComponent<engine::RectTransform>()->worldRect();
        engine::Rect w = window->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_LE(c.y + c.height, w.y + 0.5f) << "the card's top reaches into the window";
    };
    Steps(
        "wait-for panel Menu\n"
        "click Settings\n"
        "wait-for popup Settings\n");
    clear("Settings/Close");
    Steps(
        "click Settings/Close\n"
        "wait 4\n" +
        std::string(kIntoLevel1) + kLoseLevel1);
    clear("GameEnded/Retry");
}
