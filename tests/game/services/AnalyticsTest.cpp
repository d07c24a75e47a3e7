#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SimulatedAdOverlay.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Game/WinConditionChecker.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Pause.h"
#include "game/UI/UI_PreLevelPopup.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using flowtest::Box;
using Json = nlohmann::ordered_json;

namespace {
class AnalyticsEvents : public GameFlowFixture {
protected:
    // The bridge is reset after the base teardown, so whatever the base still does on its way down
    // meets the bridge as the game bound it, and the next test begins with a clear one.
    void TearDown() override {
        GameFlowFixture::TearDown();
        engine::NativeBridge::Reset();
    }
    // The game with the desktop SDK stand-ins bound as the game binds them.
    void StartServicesGame(float readyDelay = 1.0f) {
        app::LevelSession::Options o;
        o.gameFlow = true;
        o.services = true;
        o.servicesOptions.readyDelay = readyDelay;
        session = std::make_unique<app::LevelSession>(o);
    }
    // Reads the whole file anew on every call, so the result holds all events of the test so far.
    // A file that does not exist yet gives an empty list, because the first getline fails; a line
    // that is not valid JSON throws and fails the test.
    static std::vector<Json> Lines() {
        std::vector<Json> out;
        std::ifstream in(std::filesystem::path(engine::PreferenceStore::Directory()) / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(Json::parse(line));
        return out;
    }
    // Parameter names in order with their JSON kinds: i(nt), b(ool), s(tring).
    static std::string Shape(const Json& params) {
        std::string s;
        // ordered_json iterates in the order of the text, so a parameter that moved shows up as
        // well as a missing one.
        for (auto it = params.begin(); it != params.end(); ++it) {
            // A fraction, a null or a nested value becomes '?', which no expected shape contains.
            // For example {"litPercent":50,"skinName":"a"} gives "litPercent:i skinName:s ".
            char kind = it->is_number_integer() ? 'i' : it->is_boolean() ? 'b' : it->is_string() ? 's' : '?';
            s += it.key() + ":" + kind + " ";
        }
        return s;
    }
};

// The trailing space matters: Shape ends every entry with one, and the failure event's two extra
// parameters are appended straight after it.
const std::string kMission =
    "isTutorial:b boosterA_Metal:s boosterB_Shoes:s boosterC_Aura:s missionID:s missionName:s "
    "jumpButtonsShown:b litPercent:i skinName:s userLevel:i userXP:i missionStartedType:s starsCollected:i "
    "offlineSession:s ";
}  // namespace

TEST_F(AnalyticsEvents, AWinAndADeathWriteTheMissionEventsInOrderWithTheirParameters) {
    InstallLevels({flowtest::ThreeBlocks(), flowtest::Level(0, 2, {Box(0, 0), Box(7, 0)})});
    StartServicesGame();
    std::string err;
    ASSERT_TRUE(session->LoadLevel(1, err)) << err;
    // The same kind of taps as AddTap takes one at a time, written as side@seconds.
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@3.5", err)) << err;
    auto won = session->Run(10);
    ASSERT_TRUE(won.won);
    // Two seconds to the level end, after the post-level interstitial's three; the level-end
    // popup reports the completed mission.
    RunTo(won.seconds + 5.5);
    // Leave the level end as its buttons do: popups closed, time running again.
    Sparkwell::UI::CanvasController::Instance()->CloseAllPopups();
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(session->LoadLevel(2, err)) << err;
    session->AddTap('R', 0.5);
    session->AddTap('L', 2);
    auto died = session->Run(10);
    ASSERT_TRUE(died.failed);
    // Read after the death and before the revive, to show at the end that the revive did not write
    // a new start time.
    float startTime = engine::PreferenceStore::GetFloat("missionStartTime");
    RunTo(died.seconds + 0.5);
    manager()->RevivePlayer();

    std::vector<Json> lines = Lines();
    std::vector<std::string> events;
    for (auto& l : lines) events.push_back(l["event"]);
    ASSERT_EQ(events, (std::vector<std::string>{"missionStarted", "missionCompleted", "missionStarted",
                                                "missionFailed", "missionStarted"}));
    for (auto& l : lines) {
        std::string t = l["time"];
        EXPECT_EQ(t.size(), 24u) << t;  // 2026-01-01T00:00:00.000Z
        EXPECT_EQ(t.back(), 'Z');
    }
    // The indices follow the order asserted above: 0 and 1 are the start and completion of the
    // first level, 3 is the failure and 4 the start that the revive reports.
    EXPECT_EQ(Shape(lines[0]["params"]), kMission);
    EXPECT_EQ(Shape(lines[1]["params"]), kMission);
    EXPECT_EQ(Shape(lines[3]["params"]), kMission + "failType:s lastBlockBeforeFail:s ");
    EXPECT_EQ(lines[0]["params"]["missionStartedType"], "new");
    EXPECT_EQ(lines[0]["params"]["litPercent"], 0);
    EXPECT_EQ(lines[1]["params"]["litPercent"], 100);
    EXPECT_EQ(lines[1]["params"]["boosterB_Shoes"], "0");
    EXPECT_EQ(lines[1]["params"]["missionID"], "1");
    EXPECT_EQ(lines[1]["params"]["userLevel"], 2);  // the won level unlocked the next
    EXPECT_EQ(lines[3]["params"]["missionID"], "2");
    EXPECT_EQ(lines[3]["params"]["failType"], "falling");
    // The position of the level's first box, the last one touched before the fall.
    EXPECT_EQ(lines[3]["params"]["lastBlockBeforeFail"], "0,0");
    // One of the two boxes of this level was lit: 1 of 2 is 50.
    EXPECT_EQ(lines[3]["params"]["litPercent"], 50);
    // The revive reports a started mission of its own kind and keeps the start time.
    EXPECT_EQ(lines[4]["params"]["missionStartedType"], "revive");
    // Comparing floats exactly is fine here, as both values are read from the store with no
    // arithmetic in between.
    EXPECT_EQ(engine::PreferenceStore::GetFloat("missionStartTime"), startTime);
}

TEST_F(AnalyticsEvents, NothingIsQueuedBeforeTheSdkIsReadyAndADeathOffAnyBlockSendsNoFailure) {
    StartServicesGame();
    // Straight after start-up the SDK has not reported ready: the event is dropped, not kept.
    Sparkwell::Analytics::SendDeltaEvent::MissionStarted();
    // These frames give the SDK time to become ready. An event that had been kept for later would
    // be in the file by the end of them.
    session->Step(90);
    EXPECT_TRUE(Lines().empty());
    // A fall before the first landing.
    Play(flowtest::Level(0, 2, {Box(30, 0)}));
    session->AddTap('R', 0.5);  // the player comes in and falls
    auto died = session->Run(10);
    ASSERT_TRUE(died.failed);
    std::vector<Json> lines = Lines();
    // The run did fail, yet only the start is in the file: with no block landed on there is no
    // last block to report.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "missionStarted");
    // Coordinates are written in their short form: 0.1f must come out as 0.1 and not with the
    // digits of its nearest binary value.
    EXPECT_EQ(Sparkwell::Analytics::SendDeltaEvent::FormatBlockPosition(-2.5f, 0.1f), "-2.5,0.1");
}

TEST_F(AnalyticsEvents, LeavingFromThePauseScreenShowsItsInterstitialAndReportsTheAbandonedMission) {
    InstallLevels({flowtest::ThreeBlocks()});
    StartServicesGame();
    std::string err;
    // Both ways out run in one session, so the second pass finds the events of the first already
    // in the file.
    for (bool home : {true, false}) {
        ASSERT_TRUE(session->LoadLevel(1, err)) << err;
        session->Step(30);
        Sparkwell::UI::CanvasController::Open(Sparkwell::UI::CanvasController::Popups::Pause);
        auto* pause = Sparkwell::UI::CanvasController::GetPopup<Sparkwell::UI::UI_Pause>();
        ASSERT_TRUE(pause);
        session->Step(60);
        if (home)
            pause->OnClickHome();
        else
            pause->OnClickReplay();
        session->Step(30);
        EXPECT_TRUE(engine::SimulatedAdOverlay::Get()->showingAd());  // back-to-menu / replay interstitial
        // Counted while the ad is up. The abandoned mission is reported only after this point, so
        // its line is the one at index `before`.
        size_t before = Lines().size();
        // Long enough for the ad to end and for the chosen way out to be carried through.
        session->Step(240);
        if (!home) {  // the boosters are chosen again before the level starts
            auto* pre = Sparkwell::UI::CanvasController::GetPopup<Sparkwell::UI::UI_PreLevelPopup>();
            // A popup object can exist without being shown, so its active state is checked too.
            ASSERT_TRUE(pre && pre->gameObject()->activeSelf());
            pre->OnConfirmLevelStart();
            session->Step(60);
        }
        std::vector<Json> lines = Lines();
        // Asserted before indexing, because reading past the end of the vector would be undefined.
        // The replay branch below tightens this to exactly two new lines.
        ASSERT_GE(lines.size(), before + 1);
        EXPECT_EQ(lines[before]["event"], "missionAbandoned");
        EXPECT_EQ(Shape(lines[before]["params"]), kMission);
        if (home) {
            EXPECT_TRUE(
                Sparkwell::UI::CanvasController::IsShown(Sparkwell::UI::CanvasController::Panels::Menu));
        } else {
            ASSERT_EQ(lines.size(), before + 2);  // the replay starts the level again
            EXPECT_EQ(lines[before + 1]["params"]["missionStartedType"], "replay");
        }
    }
}
