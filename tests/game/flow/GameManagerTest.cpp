#include <set>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/CelebrationFX.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell;
using Data::GameDataBase;
using flowtest::Box;

namespace {
class GameManagerFlow : public GameFlowFixture {};

std::string StoredPlayerData() { return engine::PreferenceStore::GetString(Data::PlayerData::filePath); }
}  // namespace

TEST_F(GameManagerFlow, StartUpSelectsTheLevelAfterTheUnbrokenRunOfHighscores) {
    struct Case {
        std::set<int> highscores;
        int selectedBefore;
        int selectedAfter;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 6}, 0, 5},
        {{}, 3, 3},  // nothing won yet: the selection stays where it was
        {{1, 2}, 7, 7},
    };
    for (const Case& c : cases) {
        session.reset();
        GameDataBase::Unload();
        engine::PreferenceStore::DeleteAll();
        auto& pd = GameDataBase::PlayerData();
        pd.selectedLevelIdx(c.selectedBefore);
        bool s = false, st = false;
        for (int i : c.highscores) pd.SetHighscore(i, 100, 1, s, st);
        engine::LogCapture log;
        StartGame();
        EXPECT_EQ(GameDataBase::PlayerData().selectedLevelIdx(), c.selectedAfter) << c.selectedBefore;
        EXPECT_TRUE(manager()->didLoadGame);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "No panel with name: Menu"));  // start-up reached the menu
    }
}

TEST_F(GameManagerFlow, StartingTheSameLevelTwiceDestroysTheFirstLevelBeforeTheSecondIsCreated) {
    InstallLevels({flowtest::ThreeBlocks()});
    StartGame();
    manager()->StartLevel(0, false);
    engine::Ref<Game::GameLevel> first = manager()->currentLevel;
    ASSERT_TRUE(first);
    engine::Ref<Game::PlayerController> firstPlayer = first->player;
    EXPECT_EQ(first->levelIdx, 1);
    EXPECT_EQ(first->blocks.size(), 3u);

    // A celebration still playing goes back to the pool with the next start.
    Game::CelebrationFX* fx = Data::ObjectPool::GetCelebrationFX();
    ASSERT_TRUE(fx);
    ASSERT_TRUE(fx->gameObject()->activeInHierarchy());

    // The second level's creation must not see the first one any more.
    manager()->StartLevel(0, false);
    EXPECT_FALSE(fx->gameObject()->activeInHierarchy());
    engine::Ref<Game::GameLevel> second = manager()->currentLevel;
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(first->gameObject()->destroyRequested());
    EXPECT_EQ(engine::Scene::current()->FindObjectsOfType<Game::GameLevel>().size(), 1u);
    EXPECT_EQ(Game::GameLevel::Current(), second.get());

    session->Step(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstPlayer);
    EXPECT_TRUE(second);
    EXPECT_EQ(GameDataBase::PlayerData().selectedLevelIdx(), 0);
    EXPECT_EQ(Data::GameManager::currentLevelIndex, 0);
}

TEST_F(GameManagerFlow, AMissingLevelReturnsToTheMenu) {
    InstallLevels({flowtest::ThreeBlocks()});
    StartGame();
    engine::LogCapture log;
    manager()->StartLevel(5, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No level with idx: 6"));
    EXPECT_FALSE(manager()->currentLevel);
    EXPECT_TRUE(log.Contains("No panel with name: Menu"));
}

TEST_F(GameManagerFlow, SavesRequestedDuringPlayAreWrittenOnlyInTheMenus) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    session->Step(2);
    const std::string before = StoredPlayerData();
    auto& pd = GameDataBase::PlayerData();
    pd.showControlsTutorial(false);  // requests a save
    ASSERT_TRUE(pd.saveQueued);
    session->Step(30);
    EXPECT_EQ(StoredPlayerData(), before);
    EXPECT_TRUE(pd.saveQueued);

    manager()->CleanupScene();  // back in the menus
    UI::CanvasController::Instance()->CloseAllPanels();
    session->Step(1);
    EXPECT_FALSE(pd.saveQueued);
    EXPECT_NE(StoredPlayerData(), before);
    auto problems = std::vector<std::string>{};
    auto stored = Data::PlayerData::FromJsonText(StoredPlayerData(), problems);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->showControlsTutorial());
}

TEST_F(GameManagerFlow, FocusLossAndPauseWriteAtOnceAndQuitWritesNothing) {
    enum class Event { FocusLost, Paused, FocusGained, Quit };
    struct Case {
        Event event;
        bool writes;
    };
    int points = 100;
    for (Case c : {Case{Event::FocusLost, true}, Case{Event::Paused, true}, Case{Event::FocusGained, false},
                   Case{Event::Quit, false}}) {
        session.reset();
        StartGame();
        Play(flowtest::ThreeBlocks());
        session->Step(1);
        auto& pd = GameDataBase::PlayerData();
        pd.ingamePoints(++points);  // a value not written before
        const std::string before = StoredPlayerData();
        engine::App& app = session->app();
        switch (c.event) {
            case Event::FocusLost:
                app.SendFocus(false);
                break;
            case Event::Paused:
                app.SendPause(true);
                break;
            case Event::FocusGained:
                app.SendFocus(true);
                break;
            case Event::Quit:
                app.SendQuit();
                break;
        }
        EXPECT_EQ(StoredPlayerData() != before, c.writes) << static_cast<int>(c.event);
        if (c.writes) {
            EXPECT_TRUE(engine::PreferenceStore::HasKey(GameDataBase::gameDataPath));
        }
        EXPECT_EQ(Data::GameManager::IsApplicationQuitting, c.event == Event::Quit);
        Data::GameManager::IsApplicationQuitting = false;
    }
}

TEST_F(GameManagerFlow, TogglePauseChangesTimeOnlyWhenTheStateChanges) {
    StartGame();
    Data::GameManager* gm = manager();
    gm->TogglePause(true);
    gm->TogglePause(true);
    EXPECT_TRUE(gm->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gm->TogglePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Unpausing when not paused leaves another time scale alone (the slow-down after a revive).
    engine::Time::SetTimeScale(0.5f);
    gm->TogglePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(GameManagerFlow, IsLastBlockHoldsOncePerLevelWhenNothingIsLeftUnlit) {
    StartGame();
    Play(flowtest::Level(0, 2, {Box(0, 0), Box(10, 0)}));
    session->Step(1);
    Data::GameManager* gm = manager();
    Game::GameLevel* l = level();
    // A fragment that must also light before the level has no unfinished block.
    auto* assets = Data::TemplateAssets::Instance();
    engine::GameObject* go = engine::Instantiate(assets->blocks.front().prefab, l->transform());
    auto* part = go->GetComponent<Game::BlockController>();
    part->Load(l->loadedLevelData->blockData[0]);
    go->transform()->SetPosition({0, -20, 0});
    l->AddExplodeParts({part});

    l->blocks[0]->Collide(false);
    EXPECT_FALSE(gm->IsLastBlock());
    l->blocks[1]->Collide(false);
    EXPECT_FALSE(gm->hasPlayedLastBlockEffect);
    EXPECT_FALSE(gm->IsLastBlock());  // the fragment is still dark

    part->Collide(false);  // the last one asks, and gets it
    EXPECT_TRUE(gm->hasPlayedLastBlockEffect);
    EXPECT_FALSE(gm->IsLastBlock());

    Play(flowtest::Level(0, 2, {Box(0, 0)}));
    EXPECT_FALSE(manager()->hasPlayedLastBlockEffect);
}
