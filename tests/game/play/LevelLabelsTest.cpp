/*
 * Checks that the level number and level id labels fill their Text when their object becomes
 * active, and that the id label stays disabled until a debug preference is set.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/Game/LevelIdDisplay.h"
#include "game/Game/LevelNoTxt.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using namespace Sparkwell::Game;

TEST_F(PlaySession, LevelLabelsShowNumberAndUidWhenTheyAppear) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1)}));
    level()->levelIdx = 7;
    auto* numberObj = engine::GameObject::Create("LevelNo");
    // Kept inactive while the components are added, so the label is enabled only once its Text and
    // the level index are in place.
    numberObj->SetActive(false);
    auto* number = numberObj->AddComponent<engine::Text>();
    numberObj->AddComponent<LevelNoTxt>();
    numberObj->SetActive(true);
    EXPECT_EQ(number->text, "等级: 7");

    auto* idObj = engine::GameObject::Create("LevelId");
    idObj->SetActive(false);
    auto* id = idObj->AddComponent<engine::Text>();
    idObj->AddComponent<LevelIdDisplay>();
    idObj->SetActive(true);
    EXPECT_FALSE(id->enabled());  // debug display off by default
    engine::PreferenceStore::SetInt(LevelIdDisplay::kDebugKey, 1);
    // Switching the object off and on makes the label pick up the new preference. The expected
    // "test" is the uid written by playtest::Level, not the "Test" name passed to LoadData.
    idObj->SetActive(false);
    idObj->SetActive(true);
    EXPECT_TRUE(id->enabled());
    EXPECT_EQ(id->text, "test");
}
