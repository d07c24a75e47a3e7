/*
 * Plays a short level through the real game flow and checks which statistics it leaves behind. The
 * three boxes differ in colour, and the last one carries spikes that end the run, so one session
 * covers lighting, colours and death. The store gets a folder of its own, opened before the
 * session starts and closed after it is gone.
 */
#include "game/HyperCasual/GameStats.h"
#include "game/HyperCasual/StatisticsService.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using HyperCasual::StatisticsService;
using playtest::Box;
using playtest::Level;

// The statistics a played level feeds: a run per level start, lighting by colour, deaths on spikes.
TEST(StatsPlay, ALevelStartedByTheGameRunsAndCountsLightingByColourAndSpikeDeaths) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("sparkwell-statsplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::PreferenceStore::Open(dir.string());
    Sparkwell::Data::GameDataBase::Unload();
    StatisticsService::isInRun = false;
    app::LevelSession::Options options;
    options.gameFlow = true;
    auto session = std::make_unique<app::LevelSession>(options);
    // The colour indices matter to the counts below: 2 is counted as red and 0 as yellow.
    nlohmann::json red = {{"colorIdx", 2}}, yellow = {{"colorIdx", 0}};
    nlohmann::json spiked = {{"colorIdx", 1}, {"topSpikes", playtest::Spikes(true)}};
    auto parsed = Sparkwell::Game::GameLevelData::TryParse(
        Level(0, 3, {Box(0, 0, 3, 1, red), Box(7, 0, 3, 1, yellow), Box(14, 0, 3, 1, spiked)}));
    ASSERT_TRUE(parsed) << parsed.error;
    std::string err;
    ASSERT_TRUE(session->LoadData(*parsed.data, "Test", err)) << err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@4", err));
    auto o = session->Run(8);
    ASSERT_TRUE(o.failed);
    EXPECT_EQ(o.failType, "Spikes");
    // Dying does not close the run, so the counts are still in-run values here.
    EXPECT_TRUE(StatisticsService::isInRun);
    // Two and not three: the spiked box kills the player without being counted as lit.
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_blocks"), 2);
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_red_blocks"), 1);
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_yellow_blocks"), 1);
    EXPECT_EQ(StatisticsService::GetStatValueInRun("die_on_spikes"), 1);
    EXPECT_EQ(StatisticsService::GetStatValueInRun("light_exploding_blocks"), 0);
    // Ended by hand, which is what moves the 2 lit blocks into the stored total.
    StatisticsService::EndRun();
    EXPECT_EQ(engine::PreferenceStore::GetInt("Stat_Total_light_blocks"), 2);
    session.reset();
    Sparkwell::Data::GameDataBase::Unload();
    engine::PreferenceStore::Close();
    std::filesystem::remove_all(dir);
}
