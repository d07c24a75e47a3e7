#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/Data/BoosterType.h"

namespace app {

// Parsed and validated command line of the sparkwell binary.
struct CommandLine {
    std::string command = "play";  // play, sim, check-levels, screenshot, sounds, drive, bench, help, version
    int level = 0;                 // one-based; 0 = not given
    std::string levelFile;
    std::string dataDir;
    std::string resourcesDir;
    std::string fontFile;
    int width = 540, height = 960;
    bool sizeGiven = false;
    bool fullscreen = false;
    std::string taps;
    double seconds = 30;
    bool secondsGiven = false;
    // Active for the level start (sim); each at most once, in the order given.
    std::vector<Sparkwell::Data::BoosterType> boosters;
    std::string out;
    std::string script;    // drive
    std::string shotsDir;  // drive
    std::string lang;      // "zh" or "en"; empty: the stored choice, else "zh"
    std::vector<std::string> paths;
    std::string ads = "reward";  // what a requested ad does: reward, skip, nofill, fail
    bool offline = false;        // the reachability probe reports no connection
    bool json = false;           // bench --json

    // Empty on success, otherwise the one-line error.
    static std::string Parse(int argc, const char* const* argv, CommandLine& out);
    static std::string Usage();
    // "sparkwell 1.2.3", as --version prints it.
    static std::string VersionLine();
    static constexpr int kLevelCount = 267;
};

}  // namespace app
