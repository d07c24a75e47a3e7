#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "game/Game/GameLevelManager.h"

// The game binary as a player runs it: a window (SDL's dummy video driver here), the frame loop,
// and the way it ends.
namespace {
namespace fs = std::filesystem;

struct PlayRun {
    pid_t pid = -1;
    fs::path dataDir;
};

PlayRun StartPlay(const fs::path& dataDir, const std::vector<std::string>& extra, const fs::path& errFile) {
    PlayRun run{-1, dataDir};
    std::vector<std::string> args = {SPARKWELL_BINARY, "play", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    run.pid = ::fork();
    if (run.pid == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        FILE* err = std::freopen(errFile.c_str(), "w", stderr);
        (void)err;
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return run;
}

// The exit status, or -1 when the process has not ended within `seconds`.
int WaitFor(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The player data document stored in the data directory, or null.
nlohmann::json StoredPlayerData(const fs::path& dataDir) {
    auto prefs = nlohmann::json::parse(ReadAll(dataDir / "prefs.json"), nullptr, false);
    if (prefs.is_discarded()) return nullptr;
    auto& entry = prefs["values"]["userData.dat"];
    if (!entry.is_object()) return nullptr;
    return nlohmann::json::parse(entry.value("value", std::string()), nullptr, false);
}

fs::path TempDir(const std::string& tag) {
    fs::path dir =
        fs::temp_directory_path() / ("sparkwell-process-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(PlayProcess, TerminationSignalsEndTheGameAndWriteWhatPlayChanged) {
    for (int sig : {SIGTERM, SIGINT}) {
        fs::path dir = TempDir("sig" + std::to_string(sig));
        // Level 2 becomes the selected level in memory; during play nothing is written.
        PlayRun run = StartPlay(dir / "data", {"--level", "2"}, dir / "stderr.txt");
        ASSERT_GT(run.pid, 0);
        // Past the loading screen, into the level: the game reports the mission's start. A loaded
        // machine may take far longer than the loading screen's 2 s.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ReadAll(dir / "data" / "analytics.jsonl").find("missionStarted") == std::string::npos &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_NE(ReadAll(dir / "data" / "analytics.jsonl").find("missionStarted"), std::string::npos) << sig;
        nlohmann::json during =
            fs::exists(dir / "data" / "prefs.json") ? StoredPlayerData(dir / "data") : nullptr;
        bool selectedDuringPlay = during.is_object() && during["values"].value("SelectedLevelIdx", 0) == 1;
        EXPECT_FALSE(selectedDuringPlay) << sig;
        ::kill(run.pid, sig);
        EXPECT_EQ(WaitFor(run.pid, 20), 0) << sig << ": " << ReadAll(dir / "stderr.txt");
        nlohmann::json stored = StoredPlayerData(dir / "data");
        ASSERT_TRUE(stored.is_object()) << sig;
        EXPECT_EQ(stored["values"].value("SelectedLevelIdx", -1), 1) << sig;
        fs::remove_all(dir);
    }
}

TEST(PlayProcess, ALevelThatDoesNotShipIsRefusedWithOneLine) {
    fs::path dir = TempDir("level");
    // Past the shipped levels: past the last of all 267 once they all ship.
    const int shipped = Sparkwell::Game::GameLevelManager::LevelCount();
    ASSERT_LE(shipped, Sparkwell::Game::GameLevelManager::LevelCnt);
    PlayRun run = StartPlay(dir / "data", {"--level", std::to_string(shipped + 1)}, dir / "stderr.txt");
    ASSERT_GT(run.pid, 0);
    EXPECT_EQ(WaitFor(run.pid, 20), 2);
    std::string err = ReadAll(dir / "stderr.txt");
    EXPECT_NE(err.find("--level must be between 1 and " + std::to_string(shipped)), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(dir / "data" / "prefs.json"));
    fs::remove_all(dir);
}
