// The effects of play only draw: every level script plays the same, frame for frame, with them on
// and off. The reduced-motion setting stops the shake and the parallax drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/LevelSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/Data/GameDataBase.h"
#include "game/Game/FX/CameraShake.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/Game/FX/ParallaxLayer.h"
#include "game/Game/LevelManifest.h"

namespace {
namespace fs = std::filesystem;
using Sparkwell::Game::FeelSettings;

// One recorded play of a level. The level number is one-based and the taps hold no white space.
struct FeelScript {
    std::string name;
    int level = 0;
    std::string taps;
};

// A file that can't be opened gives an empty string and no error, so callers notice it only
// through what they make of the text.
std::string FeelRead(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every script of the levels of one chapter; scripts are named after the level's manifest name.
std::vector<FeelScript> FeelScriptsOf(const std::string& chapter) {
    const fs::path src(SPARKWELL_SOURCE_DIR);
    auto parsed =
        Sparkwell::Game::LevelManifest::Parse(FeelRead(src / "resources" / "GameLevels" / "manifest.json"));
    std::vector<FeelScript> out;
    // An unreadable manifest ends as an empty list, which the replay test reports as a failure
    // instead of passing with nothing played.
    if (!parsed) return out;
    const auto& levels = parsed.manifest->levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].chapter != chapter) continue;
        // A level may have both scripts, one or none. Whatever is missing is skipped, and the
        // error code keeps the file check from throwing.
        for (const char* suffix : {".taps", ".stars.taps"}) {
            fs::path file = src / "tests" / "levels" / (levels[i].name + suffix);
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) continue;
            std::string taps = FeelRead(file);
            taps.erase(std::remove_if(taps.begin(), taps.end(), [](char c) { return std::isspace(c); }),
                       taps.end());
            // The manifest index counts from 0 and LoadLevel is given numbers from 1, so the first
            // entry becomes level 1.
            out.push_back({levels[i].name + suffix, static_cast<int>(i) + 1, taps});
        }
    }
    return out;
}

// One replay process per chapter: start-up costs more than a replay.
std::vector<std::string> FeelChapters() {
    // Runs while GoogleTest registers the tests, before any fixture exists, so it relies on
    // nothing but the manifest file.
    auto parsed = Sparkwell::Game::LevelManifest::Parse(
        FeelRead(fs::path(SPARKWELL_SOURCE_DIR) / "resources" / "GameLevels" / "manifest.json"));
    std::vector<std::string> out;
    if (parsed)
        for (const auto& c : parsed.manifest->chapters) out.push_back(c.id);
    return out;
}

// What play is, one frame: everything the level's outcome is made of.
struct PlayFrame {
    float x, y;
    int lit, points, jumps, stars;
    std::string state;
    // The positions are compared exactly, with no tolerance: the smallest drift caused by an
    // effect has to show up.
    bool operator==(const PlayFrame& o) const {
        return std::tie(x, y, lit, points, jumps, stars, state) ==
               std::tie(o.x, o.y, o.lit, o.points, o.jumps, o.stars, o.state);
    }
};

// Gives each test its own data directory and clears the global state that a session leaves behind,
// so neither saved progress nor settings pass from one run to the next.
class FeelPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("sparkwell-feel-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        Fresh();
    }
    void TearDown() override {
        // A static switch that the replays change; the next test in this process must find it on
        // again.
        FeelSettings::effectsOn = true;
        engine::PreferenceStore::Close();
        Sparkwell::Data::GameDataBase::Unload();
        fs::remove_all(dir_);
    }
    // A new data directory, as a first start.
    void Fresh() {
        // The order matters: the store is closed before its directory is deleted, and opened again
        // on the empty place. The game data is unloaded as well, so that none from the previous
        // run stays in memory.
        engine::PreferenceStore::Close();
        fs::remove_all(dir_);
        engine::PreferenceStore::Open(dir_.string());
        Sparkwell::Data::GameDataBase::Unload();
    }
    std::unique_ptr<app::LevelSession> Start(int level, const std::string& taps) {
        app::LevelSession::Options o;
        o.gameFlow = true;
        auto s = std::make_unique<app::LevelSession>(o);
        std::string error;
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a failure the session is still handed back and the test goes on.
        EXPECT_TRUE(s->LoadLevel(level, error)) << error;
        EXPECT_TRUE(s->SetTaps(taps, error)) << error;
        return s;
    }

private:
    fs::path dir_;
};

class FeelReplay : public FeelPrefs, public ::testing::WithParamInterface<std::string> {
protected:
    // Plays a script from blank data and records each frame up to the end of the level. The switch
    // is set before the session starts, so that loading already runs under it.
    std::vector<PlayFrame> Play(const FeelScript& script, bool effects) {
        Fresh();
        FeelSettings::effectsOn = effects;
        auto s = Start(script.level, script.taps);
        std::vector<PlayFrame> out;
        // At most 2400 frames, 40 seconds at 60 a second. A script that neither wins nor fails
        // stops there, and its last state is then not "Win".
        for (int f = 0; f < 60 * 40; ++f) {
            s->Step();
            app::LevelSession::Outcome o = s->Snapshot();
            out.push_back({o.playerX, o.playerY, o.lit, o.points, o.jumps, o.stars, o.state});
            // Checked after the frame is stored, so the last entry holds the outcome that the test
            // reads.
            if (o.won || o.failed) break;
        }
        return out;
    }
};
}  // namespace

TEST_P(FeelReplay, EveryScriptPlaysTheSameFrameForFrameWithEffectsOnAndOff) {
    const std::vector<FeelScript> scripts = FeelScriptsOf(GetParam());
    ASSERT_FALSE(scripts.empty());
    for (const FeelScript& script : scripts) {
        SCOPED_TRACE(script.name);
        // The two plays run one after the other, never interleaved, as they share the preference
        // store and the effects switch.
        const std::vector<PlayFrame> plain = Play(script, false), felt = Play(script, true);
        ASSERT_FALSE(plain.empty());
        EXPECT_EQ(plain.back().state, "Win") << "the script no longer wins";
        // Must stop the test here, as the loop below uses one index for both lists. The loop also
        // stops at the first frame that differs, which is the one worth looking at; its message
        // leaves out points, jumps, stars and state, so equal numbers there point to one of those.
        ASSERT_EQ(plain.size(), felt.size());
        for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_TRUE(plain[i] == felt[i])
                << "frame " << i << ": (" << plain[i].x << ", " << plain[i].y << ") lit " << plain[i].lit
                << " vs (" << felt[i].x << ", " << felt[i].y << ") lit " << felt[i].lit;
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, FeelReplay, ::testing::ValuesIn(FeelChapters()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a chapter id such as "a-b" becomes "a_b".
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// Level 1 fails by a jump off to the left: the death shakes the picture unless motion is reduced;
// the star layers drift with the camera unless motion is reduced. The camera itself never moves
// for either.
TEST_F(FeelPrefs, ReducedMotionStopsShakeAndParallax) {
    // Indexed by the flag: 0 holds the run with full motion, 1 the one with reduced motion.
    std::vector<engine::Vector3> cameraPath[2];
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        Fresh();
        // Has to follow Fresh, which would wipe the stored setting, and come before the session
        // starts.
        FeelSettings::SetReduceMotion(reduced);
        auto s = Start(1, "R@0.5,L@1.4");
        auto* shake = Sparkwell::Game::CameraShake::Instance();
        ASSERT_NE(shake, nullptr);
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        float most = 0;
        bool failed = false;
        // Stops on the frame that reports the failure, so the 20 frames measured next are those
        // right after the death.
        for (int f = 0; f < 60 * 5 && !failed; ++f) {
            s->Step();
            failed = s->Snapshot().failed;
        }
        ASSERT_TRUE(failed);
        for (int f = 0; f < 20; ++f) {
            s->Step();
            most = std::max(most, cam->renderOffset.magnitude());
            // The shake reaches the camera only as an offset for drawing. The transform position
            // recorded on the next line must stay free of it.
            EXPECT_EQ(cam->renderOffset, shake->offset());
            cameraPath[reduced].push_back(cam->transform()->position());
        }
        if (reduced)
            EXPECT_EQ(most, 0);
        else
            EXPECT_GT(most, 0.05f);

        // The star layers while the camera travels.
        std::vector<Sparkwell::Game::ParallaxLayer*> layers =
            engine::Scene::current()->FindObjectsOfType<Sparkwell::Game::ParallaxLayer>();
        ASSERT_EQ(layers.size(), 3u);
        // Moves the camera by hand, after its path has been recorded so that the jump doesn't
        // enter the comparison. The step that follows lets the layers react to the new position.
        cam->transform()->SetPosition({3.3f, 7.1f, cam->transform()->position().z});
        s->Step();
        for (auto* l : layers) {
            const float drift = l->drift().magnitude();
            if (reduced)
                EXPECT_EQ(drift, 0);
            else
                EXPECT_GT(drift, 0.1f);
        }
    }
    // Both runs recorded 20 positions from the same moment of the same play, so any difference
    // between them comes from the motion setting.
    EXPECT_EQ(cameraPath[0], cameraPath[1]) << "the shake moved the camera itself";
}
