/*
 * Runs PreferenceStore against a real directory and checks what reaches the disk and what is read
 * back, including after damaged files and after a process is killed in mid-save. The store is
 * reached through static calls, so its state carries over from one test to the next unless it is
 * closed. A restart is therefore played as Close followed by Open on the same directory. The live
 * file is prefs.json, prefs.json.bak is the fallback when that one is missing or unreadable, and a
 * prefs.json.tmp left behind marks a save that was cut short. The last test needs only environment
 * variables and no directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and the tests of one run apart. The
        // directory is only named and cleared here, not created, so a test that writes files
        // before Open has to create it first.
        dir = fs::temp_directory_path() / ("sparkwell-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // Closing comes before the delete, so that no store stays open on a directory that is gone
        // or leaks into the next test.
        PreferenceStore::Close();
        fs::remove_all(dir);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // next Open sees the whole text. An existing file is truncated first.
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    fs::path dir;
};
}  // namespace

TEST_F(PrefsDir, ValuesSurviveARestart) {
    PreferenceStore::Open(dir.string());
    PreferenceStore::SetInt("level", 7);
    PreferenceStore::SetFloat("volume", 0.25f);
    // The value contains quotes and braces of its own, so it must be escaped on the way into the
    // JSON file and come back byte for byte.
    PreferenceStore::SetString("userData.dat", "{\"a\":1}");
    ASSERT_TRUE(PreferenceStore::Save());
    // Without closing and reopening, the reads below could be answered from memory and would prove
    // nothing about the file.
    PreferenceStore::Close();
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("level"), 7);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("userData.dat"), "{\"a\":1}");
    EXPECT_EQ(PreferenceStore::GetInt("missing", 3), 3);
    EXPECT_EQ(PreferenceStore::GetInt("volume", -1), -1);  // wrong type reads as the default
    PreferenceStore::DeleteKey("level");
    EXPECT_FALSE(PreferenceStore::HasKey("level"));
    PreferenceStore::DeleteAll();
    EXPECT_EQ(PreferenceStore::Count(), 0u);
}

TEST_F(PrefsDir, SaveKeepsThePreviousFileAsBackup) {
    PreferenceStore::Open(dir.string());
    PreferenceStore::SetInt("n", 1);
    PreferenceStore::Save();
    PreferenceStore::SetInt("n", 2);
    PreferenceStore::Save();
    EXPECT_TRUE(fs::exists(dir / "prefs.json.bak"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    PreferenceStore::Close();
    // With the main file gone, the value can come only from the backup, which holds the first
    // save, so 1 is expected and not 2.
    fs::remove(dir / "prefs.json");
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("n"), 1);
}

TEST_F(PrefsDir, AnUnchangedSaveRewritesNothingAndLeavesBothFilesAsASaveWould) {
    auto text = [&](const char* name) {
        std::ifstream in(dir / name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    PreferenceStore::Open(dir.string());
    PreferenceStore::SetInt("n", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::SetInt("n", 2);
    ASSERT_TRUE(PreferenceStore::Save());  // prefs.json has 2, the backup 1
    const std::string two = text("prefs.json");
    struct stat before {};
    ASSERT_EQ(::stat((dir / "prefs.json").c_str(), &before), 0);
    // Setting the value already held leaves the content equal to the last save, which makes the
    // next Save an unchanged one.
    PreferenceStore::SetInt("n", 2);
    ASSERT_TRUE(PreferenceStore::Save());
    struct stat after {};
    ASSERT_EQ(::stat((dir / "prefs.json").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced by a new file
    EXPECT_EQ(text("prefs.json"), two);
    EXPECT_EQ(text("prefs.json.bak"), two);  // as a full save leaves it: the backup is the file saved over
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak.new"));
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(text("prefs.json.bak"), two);
    // A file changed behind the store's back is not taken for the store's own.
    Write(dir / "prefs.json", "{\"version\":1,\"values\":{}}");
    // The values in memory are still those last saved, yet the file on disk is now a different
    // one. Skipping this save as unchanged would leave the empty values in place, so the text with
    // 2 has to be written again.
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(text("prefs.json"), two);
    PreferenceStore::SetInt("n", 3);
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(text("prefs.json.bak"), two);
    PreferenceStore::Close();
    // Removing the file that holds 3 forces the read from the backup, which shows that the backup
    // loads and does not merely have the right text.
    fs::remove(dir / "prefs.json");
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("n"), 2);
}

TEST_F(PrefsDir, CorruptFileIsRecoveredFromBackupAndKeptAside) {
    // The first text is a valid file cut off in the middle of a key, as a torn write would leave
    // it. The second is not JSON from its first byte.
    for (std::string bad : {std::string("{\"version\":1,\"values\":{\"n\":{\"type\":\"int\",\"va"),
                            std::string("\x01\x02garbage")}) {
        // The second round starts with the store still open from the first, so it is closed before
        // its directory is wiped.
        PreferenceStore::Close();
        fs::remove_all(dir);
        PreferenceStore::Open(dir.string());
        PreferenceStore::SetInt("n", 5);
        PreferenceStore::Save();
        PreferenceStore::SetInt("n", 6);
        PreferenceStore::Save();  // prefs.json has 6, the backup 5
        PreferenceStore::Close();
        Write(dir / "prefs.json", bad);
        // The capture starts before the reopening, so it covers both recoveries of this round.
        LogCapture log;
        PreferenceStore::Open(dir.string());
        EXPECT_EQ(PreferenceStore::GetInt("n"), 5);
        // An unchanged save (every level start makes one) leaves a backup that survives the file
        // being spoilt in place.
        PreferenceStore::SetInt("n", 7);
        PreferenceStore::Save();
        // This is the unchanged save. It brings the backup up to 7, and that copy answers the read
        // after the main file is spoilt again.
        PreferenceStore::Save();
        PreferenceStore::Close();
        Write(dir / "prefs.json", bad);
        PreferenceStore::Open(dir.string());
        EXPECT_EQ(PreferenceStore::GetInt("n"), 7);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
        bool keptAside = false;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
                // The file set aside must hold the damaged bytes exactly as they were, so that
                // nothing in it is lost.
                std::ifstream in(e.path());
                std::string text((std::istreambuf_iterator<char>(in)), {});
                keptAside = text == bad;
            }
        EXPECT_TRUE(keptAside);
    }
}

TEST_F(PrefsDir, BothFilesCorruptFallsBackToDefaults) {
    fs::create_directories(dir);
    Write(dir / "prefs.json", "nope");
    // This is valid JSON, but an array where the store expects an object with a version and
    // values, so parsing alone does not make a file readable.
    Write(dir / "prefs.json.bak", "[]");
    LogCapture log;
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "starting from defaults"));
    // The first save must not destroy the unreadable backup's evidence either: the main file was set aside.
    PreferenceStore::SetInt("x", 1);
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Close();
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("x"), 1);
}

TEST_F(PrefsDir, NumbersThatDoNotFitTheirTypeMakeTheFileUnreadable) {
    // The int cases are one step past each end of the range (INT_MAX is 2147483647), a value that
    // would turn into -1 if cut to 32 bits, a fraction and a quoted number. The float cases lie
    // beyond about 3.4e38 in either direction or are quoted.
    struct Case {
        const char* type;
        const char* value;
    } cases[] = {
        {"int", "1e300"},     {"int", "2147483648"}, {"int", "-2147483649"}, {"int", "18446744073709551615"},
        {"int", "3.5"},       {"int", "\"7\""},      {"float", "1e300"},     {"float", "-1e39"},
        {"float", "\"0.5\""},
    };
    for (const Case& c : cases) {
        PreferenceStore::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(dir / "prefs.json", std::string("{\"version\":1,\"values\":{\"n\":{\"type\":\"") + c.type +
                                      "\",\"value\":" + c.value + "}}}");
        LogCapture log;
        PreferenceStore::Open(dir.string());
        EXPECT_FALSE(PreferenceStore::HasKey("n")) << c.type << " " << c.value;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable")) << c.type << " " << c.value;
    }
    // The edges of the ranges still read.
    PreferenceStore::Close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // 3.4e38 is just below the largest float, about 3.4028e38. The float stored as a plain 2 shows
    // that a whole number is accepted for that type.
    Write(dir / "prefs.json",
          "{\"version\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":-2147483648},"
          "\"b\":{\"type\":\"int\",\"value\":2147483647},\"c\":{\"type\":\"float\",\"value\":3.4e38},"
          "\"d\":{\"type\":\"float\",\"value\":2}}}");
    PreferenceStore::Open(dir.string());
    EXPECT_EQ(PreferenceStore::GetInt("a"), INT_MIN);
    EXPECT_EQ(PreferenceStore::GetInt("b"), INT_MAX);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("c"), 3.4e38f);
    EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("d"), 2.0f);
}

namespace {
// A value big enough that a save takes a while, different in every round.
std::string KillBlob(int round) {
    // The letter repeats every 26 rounds, so the round number is appended to keep the values
    // distinct: round 27 gives 262144 times 'b' followed by "27".
    std::string s(256 * 1024, 'a' + round % 26);
    s += std::to_string(round);
    return s;
}

// prefs.json must always be present and be a whole file of some round (never torn, never mixed).
void ExpectWholeSave(const fs::path& dir, int kill) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller checks
    // HasFatalFailure afterwards.
    ASSERT_TRUE(fs::exists(dir / "prefs.json")) << "kill " << kill << " left no prefs.json";
    LogCapture log;
    PreferenceStore::Open(dir.string());
    // Falling back from an unreadable main file logs an error, so a clean log is what tells a good
    // main file from a good backup.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "kill " << kill << ": the main file did not read";
    const int round = PreferenceStore::GetInt("round", -1);
    EXPECT_GE(round, 0) << "kill " << kill;
    // The round and the blob are set by separate calls but written by one Save, so a mismatch
    // would mean a file mixed from two rounds.
    EXPECT_EQ(PreferenceStore::GetString("blob"), KillBlob(round)) << "kill " << kill;
    PreferenceStore::Close();
}
}  // namespace

// Kills a process in the middle of its saves, at random moments. SPARKWELL_SAVE_KILLS sets the count
// (scripts/kill-saves.sh runs hundreds).
TEST_F(PrefsDir, AKilledSaveLeavesTheMainFileWhole) {
    int kills = 6;
    // Text that is not a number makes atoi return 0, which is raised to 1 so that at least one
    // kill takes place.
    if (const char* n = std::getenv("SPARKWELL_SAVE_KILLS")) kills = std::max(1, std::atoi(n));
    PreferenceStore::Open(dir.string());
    PreferenceStore::SetInt("round", 0);
    PreferenceStore::SetString("blob", KillBlob(0));
    const auto t0 = std::chrono::steady_clock::now();
    // This save serves twice: it puts a whole prefs.json in place before the first kill, and its
    // duration sets the range of the random delays.
    ASSERT_TRUE(PreferenceStore::Save());
    // The floor of 200 microseconds keeps the delays from collapsing to almost nothing on a fast
    // disk. A save of 1500 microseconds gives delays from 0 to 6000, so a kill can land in any of
    // several saves.
    const auto saveUs = std::max<long>(
        200,
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
    // Closed before the fork, so that the child opens the store itself and does not inherit an
    // open one.
    PreferenceStore::Close();

    std::mt19937 rng(static_cast<unsigned>(::getpid()));
    int withTemp = 0, rounds = 0;
    for (int k = 0; k < kills; ++k) {
        // The child writes one byte once it has loaded the store, so the delay is counted from the
        // start of its saves and not from the fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            PreferenceStore::Open(dir.string());
            // Counting goes on from the round found on disk, so round numbers keep rising from one
            // child to the next.
            int round = PreferenceStore::GetInt("round");
            (void)!::write(ready[1], "x", 1);
            // The loop has no exit: only SIGKILL ends the child, so it never returns into the test
            // framework and never runs the fixture's TearDown.
            for (;;) {
                ++round;
                PreferenceStore::SetInt("round", round);
                PreferenceStore::SetString("blob", KillBlob(round));
                PreferenceStore::Save();
            }
        }
        ::close(ready[1]);
        char c;
        // If the child dies before it is ready, the pipe closes and read returns 0, which fails
        // here instead of blocking. That works only because the parent has closed its own write
        // end.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<long>(0, 4 * saveUs)(rng)));
        ::kill(pid, SIGKILL);
        // Waiting for the child ensures that it has stopped writing before the files are examined,
        // and leaves no zombie process.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Where a kill lands is chance, so this number is only reported and never asserted.
        withTemp += fs::exists(dir / "prefs.json.tmp");
        ExpectWholeSave(dir, k);
        PreferenceStore::Open(dir.string());
        rounds = PreferenceStore::GetInt("round");
        PreferenceStore::Close();
        if (HasFatalFailure()) return;
    }
    std::printf("%d kills: prefs.json whole after every one; %d hit a save in progress; %d saves done\n",
                kills, withTemp, rounds);
}

// Where saves go without --data-dir: the base directory rules, with a relative XDG_DATA_HOME ignored.
TEST(PreferenceStoreDataDir, FollowsTheBaseDirectoryRules) {
    // An unset and an empty XDG_DATA_HOME are separate cases, and both must fall back to
    // .local/share under HOME.
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/ana", "/srv/data/sparkwell"},
        {nullptr, "/home/ana", "/home/ana/.local/share/sparkwell"},
        {"", "/home/ana", "/home/ana/.local/share/sparkwell"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/sparkwell"},
    };
    // The value is copied because a later setenv may invalidate the pointer from getenv. The
    // optional keeps a variable that was unset apart from one that was empty.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    for (const Case& c : cases) {
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(engine::PreferenceStore::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    // The environment belongs to the whole process, so later tests would otherwise see the values
    // of the last case.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}
