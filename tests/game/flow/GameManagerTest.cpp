/*
 * Drives the running game headless through the fixture and checks the game manager: which level
 * start-up selects, how levels replace one another, when progress reaches the preference store,
 * and how a pause holds and returns the time scale. A test builds the scene with StartGame, starts
 * a level from a document or by index, then feeds timed taps or application events and steps the
 * session. The player data exists twice, as the live object and as the stored text, and many
 * checks depend on which one is read. Loops reset the session and stored state between cases,
 * because the player data and preference store outlive a session.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TerminationSignals.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/CelebrationFX.h"
#include "game/UI/CanvasController.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell;
using Data::GameDataBase;

namespace {
class GameManagerFlow : public GameFlowFixture {};

// Reads the saved text, not the live object, so a comparison before and after an event shows
// whether a write took place.
std::string StoredPlayerData() { return engine::PreferenceStore::GetString(Data::PlayerData::filePath); }
// Returns the raw bytes, so that two versions of the save file can be compared exactly.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(GameManagerFlow, StartUpSelectsTheLevelAfterTheUnbrokenRunOfHighscores) {
    struct Case {
        std::set<int> highscores;
        int selectedBefore;
        int selectedAfter;
    };
    // In the first case 0 to 4 are won without a gap, so 5 is selected even though 6 has a score
    // too. In the last case index 0 has no score, so the run is empty and 7 stays selected.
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
        EXPECT_TRUE(Sparkwell::UI::CanvasController::IsShown(Sparkwell::UI::CanvasController::Panels::Menu))
            << "start-up reached the menu";
    }
}

TEST_F(GameManagerFlow, StartingTheSameLevelTwiceDestroysTheFirstLevelBeforeTheSecondIsCreated) {
    InstallLevels({flowtest::ThreeBlocks()});
    StartGame();
    manager()->StartLevel(0, false);
    // A Ref turns false once its object is gone, which the checks after the step rely on. A raw
    // pointer would dangle there.
    engine::Ref<Game::GameLevel> first = manager()->currentLevel;
    ASSERT_TRUE(first);
    engine::Ref<Game::PlayerController> firstPlayer = first->player;
    // StartLevel counts from zero while levelIdx counts from one, so index 0 gives level 1.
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
    // The first level is only marked for destruction at this point and still occupies its memory,
    // so differing addresses do prove that a new level was made.
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(first->gameObject()->destroyRequested());
    // The search already leaves out the level that is waiting to be destroyed; otherwise it would
    // find two.
    EXPECT_EQ(engine::Scene::current()->FindObjectsOfType<Game::GameLevel>().size(), 1u);
    EXPECT_EQ(Game::GameLevel::Current(), second.get());

    // Destruction takes effect with the step: the first level and its player are gone afterwards,
    // and the second remains.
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
    // Only Level_001 is installed. Index 5 is level number 6, which is the number the error
    // message carries.
    manager()->StartLevel(5, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No level with idx: 6"));
    EXPECT_FALSE(manager()->currentLevel);
    EXPECT_TRUE(Sparkwell::UI::CanvasController::IsShown(Sparkwell::UI::CanvasController::Panels::Menu));
}

TEST_F(GameManagerFlow, PastTheLastShippedLevelPlayStartsOnTheLastOne) {
    // Three levels ship. Every one has a highscore, or the save names a level far past them.
    for (bool allWon : {true, false}) {
        session.reset();
        GameDataBase::Unload();
        engine::PreferenceStore::DeleteAll();
        // The three documents become Level_001 to Level_003, so the valid indices are 0 to 2. The
        // root must be in place before StartGame, because start-up selects the level.
        InstallLevels({flowtest::ThreeBlocks(), flowtest::ThreeBlocks(), flowtest::ThreeBlocks()});
        // The two routes overshoot differently. With 0, 1 and 2 won, the next index would be 3,
        // one past the end. The other save holds the largest 32-bit int, where even adding one
        // would overflow.
        if (allWon) {
            auto& pd = GameDataBase::PlayerData();
            bool s = false, st = false;
            for (int i = 0; i < 3; ++i) pd.SetHighscore(i, 100, 3, s, st);
            pd.SaveData();
        } else {
            engine::PreferenceStore::SetString(
                Data::PlayerData::filePath,
                R"({"values": {"SelectedLevelIdx": 2147483647, "UnlockedLevelIdx": 2147483647}})");
        }
        // Drops the live object, so that start-up works from the saved text as it would in a new
        // process.
        GameDataBase::Unload();
        engine::LogCapture log;
        StartGame();
        manager()->StartSelectedLevel();  // what play does while there is no menu
        ASSERT_TRUE(manager()->currentLevel) << allWon;
        EXPECT_EQ(manager()->currentLevel->levelIdx, 3) << allWon;
        EXPECT_EQ(manager()->currentLevel->blocks.size(), 3u) << allWon;
        EXPECT_FALSE(log.Contains("No level with idx")) << allWon;
        manager()->CleanupScene();
        UI::CanvasController::Instance()->CloseAllPanels();
        session->Step(1);  // the menu-time save
        std::vector<std::string> problems;
        auto stored = Data::PlayerData::FromJsonText(StoredPlayerData(), problems);
        ASSERT_TRUE(stored);
        // The correction must reach the save as well: both 3 and 2147483647 end up as 2, the index
        // of the last level.
        EXPECT_EQ(stored->values.at(Data::PlayerDataIntValues::SelectedLevelIdx), 2) << allWon;
        EXPECT_EQ(stored->values.at(Data::PlayerDataIntValues::UnlockedLevelIdx), 2) << allWon;
    }
}

TEST_F(GameManagerFlow, ALevelFromAFileNeverTouchesTheProgress) {
    StartGame();
    auto& pd = GameDataBase::PlayerData();
    pd.selectedLevelIdx(4);
    // Puts a known state in the store, so that the check on the stored text at the end has 4 to
    // compare with.
    pd.SaveData();
    // Lost: land on the first block, jump off the left edge.
    Play(flowtest::ThreeBlocks());
    session->AddTap('R', 0.5);
    session->AddTap('L', 2);
    ASSERT_TRUE(session->Run(10).failed);
    // Won.
    Play(flowtest::ThreeBlocks());
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@3.5", err)) << err;
    ASSERT_TRUE(session->Run(10).won);
    // Runs on past the wait between the win and the level end, so anything the level end might
    // record would have happened by now.
    RunTo(session->Snapshot().seconds + 3);
    EXPECT_TRUE(pd.completionPercentages.empty());
    EXPECT_TRUE(pd.levelHighscores.empty());
    EXPECT_EQ(pd.selectedLevelIdx(), 4);
    // Only the selection was set above, and the unlocked index followed it to 4. Had the win
    // counted, it could have moved on from there.
    EXPECT_EQ(pd.unlockedLevelIdx(), 4);
    manager()->CleanupScene();
    // A step in the menus lets a queued save through, so the stored text is checked as well as the
    // live object.
    session->Step(1);
    std::vector<std::string> problems;
    auto stored = Data::PlayerData::FromJsonText(StoredPlayerData(), problems);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->completionPercentages.empty());
    EXPECT_EQ(stored->selectedLevelIdx(), 4);
    EXPECT_TRUE(stored->levelHighscores.empty());
}

TEST_F(GameManagerFlow, SavesRequestedDuringPlayAreWrittenOnlyInTheMenus) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    session->Step(2);
    const std::string before = StoredPlayerData();
    auto& pd = GameDataBase::PlayerData();
    pd.showControlsTutorial(false);  // requests a save
    ASSERT_TRUE(pd.saveQueued);
    // The flag alone must not cause a write: after thirty more steps of play the text is unchanged
    // and the request is still waiting.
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

TEST_F(GameManagerFlow, FocusLossPauseAndQuitWriteBothDocumentsInOneSave) {
    // The order matters: the check near the end of the loop takes Quit and everything after it as
    // quitting. A new event that does not quit belongs before Quit.
    enum class Event { FocusLost, Paused, FocusGained, Quit, CloseButton, Terminated, Interrupted };
    struct Case {
        Event event;
        bool writes;
    };
    namespace fs = std::filesystem;
    const fs::path file = fs::path(engine::PreferenceStore::Directory()) / "prefs.json";
    // Raised before each use, so the first case stores 101 and the second 102. A score left over
    // from an earlier case can't pass for the current one.
    int points = 100;
    for (Case c : {Case{Event::FocusLost, true}, Case{Event::Paused, true}, Case{Event::FocusGained, false},
                   Case{Event::Quit, true}, Case{Event::CloseButton, true}, Case{Event::Terminated, true},
                   Case{Event::Interrupted, true}}) {
        session.reset();
        // Writes the emptied store to disk, so that neither memory nor the file carries anything
        // over from the previous case.
        engine::PreferenceStore::DeleteAll();
        engine::PreferenceStore::Save();
        StartGame();
        Play(flowtest::ThreeBlocks());
        session->Step(1);
        auto& pd = GameDataBase::PlayerData();
        pd.ingamePoints(++points);  // a value not written before
        bool won = false, stars = false;
        pd.SetHighscore(0, points, 2, won, stars);  // progress earned during play
        // Both copies are taken after the progress is earned but before the event, so any
        // difference later comes from the event alone.
        const std::string before = StoredPlayerData();
        const std::string fileBefore = ReadFile(file);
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
            case Event::CloseButton:
            case Event::Terminated:
            case Event::Interrupted:
                // The close button and the signals end the frame loop; the host then sends the quit.
                if (c.event == Event::CloseButton) {
                    // Stamped with the current real time, so that the next step picks it up.
                    session->input().Add(
                        {engine::ScriptedInput::Event::Quit, engine::Time::realtimeAsDouble()});
                } else {
                    // The handlers must be installed before the raise. Under the default action
                    // either signal would end the test process.
                    engine::TerminationSignals::Install();
                    std::raise(c.event == Event::Terminated ? SIGTERM : SIGINT);
                }
                // The step lets the app notice the request. No host loop runs here, so the test
                // sends the quit itself.
                session->Step(1);
                EXPECT_TRUE(app.quitRequested());
                app.SendQuit();
                break;
        }
        EXPECT_EQ(StoredPlayerData() != before, c.writes) << static_cast<int>(c.event);
        // With two saves, one per document, the backup would hold the result of the first save
        // instead of the file from before the event.
        if (c.writes) {
            EXPECT_TRUE(engine::PreferenceStore::HasKey(GameDataBase::gameDataPath));
            // On disk, in one save: the backup is the file as it was before the event.
            EXPECT_EQ(ReadFile(fs::path(file.string() + ".bak")), fileBefore) << static_cast<int>(c.event);
            // Closing and reopening makes the values below come from the file, not from the
            // store's memory.
            engine::PreferenceStore::Close();
            engine::PreferenceStore::Open(file.parent_path().string());
            std::vector<std::string> problems;
            auto stored = Data::PlayerData::FromJsonText(StoredPlayerData(), problems);
            ASSERT_TRUE(stored);
            ASSERT_TRUE(stored->GetLevelHighscore(0));
            EXPECT_EQ(stored->GetLevelHighscore(0)->score, points);
            EXPECT_TRUE(engine::PreferenceStore::HasKey(GameDataBase::gameDataPath));
        }
        bool quits = c.event >= Event::Quit;
        EXPECT_EQ(Data::GameManager::IsApplicationQuitting, quits);
        // The flag is static and outlives the session, so it is put back by hand before the next
        // case. The termination request is cleared for the same reason.
        Data::GameManager::IsApplicationQuitting = false;
        engine::TerminationSignals::Clear();
    }
    // Signal handling belongs to the whole process, so the default actions are restored for the
    // tests that follow.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

TEST_F(GameManagerFlow, LosingFocusPausesTheLevelUntilTheNextInputAfterFocusReturns) {
    using Kind = engine::ScriptedInput::Event::Kind;
    struct Case {
        Kind away, back;
    };
    for (Case c : {Case{Kind::FocusLost, Kind::FocusGained}, Case{Kind::Paused, Kind::Resumed}}) {
        session.reset();
        StartGame();
        Play(flowtest::ThreeBlocks());
        // Input events carry absolute real time, so a time within the level is added to the moment
        // the level started.
        auto at = [&](Kind k, double t) { session->input().Add({k, session->startRealtime() + t}); };
        session->AddTap('R', 0.5);
        session->AddTap('R', 2);  // in the air from here
        at(c.away, 2.1);
        RunTo(2.15);
        ASSERT_TRUE(manager()->paused());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        const engine::Vector3 frozen = player()->transform()->position();
        // Read after the jump at 2 s, so it is the count that the taps at 2.5 and 4 s must leave
        // alone.
        const int jumps = player()->jumpsRemaining();
        session->AddTap('R', 2.5);  // while away: not a jump
        at(c.back, 3);
        RunTo(3.5);
        EXPECT_TRUE(manager()->paused());  // back, but nothing pressed yet
        EXPECT_EQ(player()->transform()->position(), frozen);

        session->AddTap('R', 4);  // resumes, and is not a jump either
        RunTo(4.1);
        EXPECT_FALSE(manager()->paused());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(player()->jumpsRemaining(), jumps);
        EXPECT_NE(player()->transform()->position(), frozen);
        session->AddTap('R', 4.2);
        RunTo(4.3);
        EXPECT_EQ(player()->jumpsRemaining(), jumps - 1);  // play goes on as before
    }
}

TEST_F(GameManagerFlow, TheInputThatEndsAFocusPauseDoesNotAlsoStartTheLevel) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    // Late enough that the guard on input right after the scene loads is over, so only the pause
    // can explain why the tap at 0.6 s doesn't start the level.
    RunTo(0.3);
    session->app().SendFocus(false);  // before the first tap
    ASSERT_TRUE(manager()->paused());
    session->app().SendFocus(true);
    session->AddTap('R', 0.6);
    RunTo(0.7);
    EXPECT_FALSE(manager()->paused());
    EXPECT_FALSE(level()->hasStarted);
    session->AddTap('R', 1);
    RunTo(1.1);
    EXPECT_TRUE(level()->hasStarted);
}

TEST_F(GameManagerFlow, FocusLossKeepsTheSlowDownAfterARevive) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    RunTo(1.5);
    player()->ActivateReviveFeatures();  // time at the revive slow-down
    const float slow = engine::Time::timeScale();
    // If the slow-down were already 1, a resume that simply set normal speed would pass the check
    // below.
    ASSERT_LT(slow, 1.0f);
    session->app().SendFocus(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    session->app().SendFocus(true);
    session->AddTap('R', 2);
    RunTo(2.1);
    EXPECT_EQ(engine::Time::timeScale(), slow);
    // A level left while paused leaves no pause for the next one.
    session->app().SendFocus(false);
    ASSERT_TRUE(manager()->paused());
    Play(flowtest::ThreeBlocks());
    EXPECT_FALSE(manager()->paused());
    // The new level runs at 1, so neither the pause's 0 nor the revive's slow-down carries over.
    session->Step(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerFlow, TogglePauseChangesTimeOnlyWhenTheStateChanges) {
    StartGame();
    Data::GameManager* gm = manager();
    gm->TogglePause(true);
    // If the second call took the current scale as the one to return to, it would remember 0 and
    // the unpause would leave time standing still.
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
    Play(flowtest::Level(0, 2, {flowtest::Box(0, 0), flowtest::Box(10, 0)}));
    session->Step(1);
    Data::GameManager* gm = manager();
    Game::GameLevel* l = level();
    // A fragment that must also light before the level has no unfinished block.
    auto* assets = Data::TemplateAssets::Instance();
    // Built by hand from a block prefab and given the first block's data, then registered through
    // AddExplodeParts so that the level counts it among what must be lit.
    engine::GameObject* go = engine::Instantiate(assets->blocks.front().prefab, l->transform());
    auto* part = go->GetComponent<Game::BlockController>();
    part->Load(l->loadedLevelData->blockData[0]);
    go->transform()->SetPosition({0, -20, 0});
    l->AddExplodeParts({part});

    l->blocks[0]->Collide(false);
    // The second block and the fragment are still dark.
    EXPECT_FALSE(gm->IsLastBlock());
    l->blocks[1]->Collide(false);
    EXPECT_FALSE(gm->hasPlayedLastBlockEffect);
    EXPECT_FALSE(gm->IsLastBlock());  // the fragment is still dark

    // Collide itself asks IsLastBlock, which answers true once and sets the flag. The test's own
    // question afterwards therefore gets false, although everything is lit.
    part->Collide(false);  // the last one asks, and gets it
    EXPECT_TRUE(gm->hasPlayedLastBlockEffect);
    EXPECT_FALSE(gm->IsLastBlock());

    // The flag belongs to one level's play, so starting another must clear it, or the new level
    // would never get its effect.
    Play(flowtest::Level(0, 2, {flowtest::Box(0, 0)}));
    EXPECT_FALSE(manager()->hasPlayedLastBlockEffect);
}
