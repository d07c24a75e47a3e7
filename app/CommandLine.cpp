/*
 * Turns the program's arguments into a CommandLine, or into a message that says what is wrong with
 * them. Parse takes the command first, because it decides which options are accepted, then reads
 * the options in any order, and checks last what depends on several of them. Functions here that
 * return a string use the empty one for success, so callers pass a message on unchanged.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/ScriptedInput.h"
#include "engine/core/TextInput.h"

namespace app {
namespace {
using engine::TextInput::Printable;

bool ParseInt(const std::string& s, int& out) {
    long long v = 0;
    // The bounds keep the value well inside int, so the cast below cannot overflow. They are wide
    // enough for callers to report a narrower range in their own words.
    if (!engine::TextInput::ParseInteger(s, -1000000, 1000000, v)) return false;
    out = static_cast<int>(v);
    return true;
}
bool ParseDouble(const std::string& s, double& out) { return engine::TextInput::ParseDecimal(s, out); }
// The value as a message shows it: quoted, with bytes that cannot be shown escaped.
std::string Q(const std::string& v) { return "'" + Printable(v) + "'"; }
// "MagicHat,SpringShoes": names of boosters, each kept once.
std::string ParseBoosters(const std::string& list, std::vector<Sparkwell::Data::BoosterType>& out) {
    // A repeated --boosters replaces the earlier list instead of adding to it.
    out.clear();
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        // Without a further comma the name runs to the end of the list. "MagicHat,SpringShoes"
        // gives two passes, the second starting at index 9.
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto type = Sparkwell::Data::ParseBoosterType(name);
        if (!type) return "--boosters: unknown booster " + Q(name) + " (MagicHat, SpringShoes or MetalBoots)";
        if (std::find(out.begin(), out.end(), *type) == out.end()) out.push_back(*type);
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
}
}  // namespace

std::string CommandLine::VersionLine() { return std::string("sparkwell ") + SPARKWELL_VERSION; }

// Written by hand apart from Parse, so a new option or command has to be added in both.
std::string CommandLine::Usage() {
    return "usage:\n"
           "  sparkwell [play] [--level N | --level-file FILE] [--data-dir DIR] [--size WxH] [--fullscreen]\n"
           "  sparkwell sim (--level N | --level-file FILE) [--taps TAPS] [--seconds S] [--boosters LIST]"
           " [--data-dir DIR]\n"
           "  sparkwell check-levels [PATH ...]\n"
           "  sparkwell screenshot (--level N | --level-file FILE) [--taps TAPS] [--seconds S] --out FILE.png"
           " [--size WxH]\n"
           "  sparkwell sounds --out DIR\n"
           "  sparkwell drive --script FILE [--data-dir DIR] [--size WxH] [--shots DIR]\n"
           "  sparkwell edit [--level N | --level-file FILE] [--size WxH] [--shots DIR]\n"
           "  sparkwell bench [--json]\n"
           "  sparkwell --help | --version\n"
           "common options: --resources DIR, --font FILE, --lang zh|en, --ads reward|skip|nofill|fail, "
           "--offline\n"
           "TAPS: comma-separated R@t / L@t (a tap on the right or left half, t seconds after the level "
           "starts)\n";
}

// Returns an empty string on success. After an error `o` may be partly filled in and should not be
// used.
std::string CommandLine::Parse(int argc, const char* const* argv, CommandLine& o) {
    o = CommandLine{};
    int i = 1;
    static const std::set<std::string> commands = {"play",  "sim",   "check-levels", "screenshot", "sounds",
                                                   "drive", "bench", "edit",         "help"};
    // A first argument that starts with '-' is left for the option loop, and the command keeps its
    // default.
    if (i < argc && argv[i][0] != '-') {
        std::string c = argv[i];
        if (!commands.count(c)) return "unknown command " + Q(c) + " (try --help)";
        o.command = c;
        ++i;
    }
    // Moves `i` on to the value, so the loop does not read it as an option. The next argument is
    // taken as it is, even if it starts with '-'.
    auto need = [&](const std::string& flag, std::string& val) -> std::string {
        if (i + 1 >= argc) return "option " + flag + " needs a value";
        val = argv[++i];
        return {};
    };
    bool levelGiven = false;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        std::string v, err;
        // An option the command does not accept fails its test and falls through to the last
        // branch, so `play --taps` is reported as unknown for play.
        auto allowed = [&](std::initializer_list<const char*> cmds) {
            for (const char* c : cmds)
                if (o.command == c) return true;
            return false;
        };
        // Help and version return at once: later arguments are not read and the closing checks do
        // not run, so `sim --help` works without a level.
        if (a == "--help" || a == "-h") {
            o.command = "help";
            return {};
        } else if (a == "--version") {
            o.command = "version";
            return {};
        } else if (a == "--level" && allowed({"play", "sim", "screenshot", "edit"})) {
            if (!(err = need(a, v)).empty()) return err;
            if (!ParseInt(v, o.level)) return "--level needs a number, got " + Q(v);
            if (o.level < 1 || o.level > kLevelCount)
                return "--level must be between 1 and " + std::to_string(kLevelCount) + ", got " +
                       Printable(v);
            levelGiven = true;
        } else if (a == "--level-file" && allowed({"play", "sim", "screenshot", "edit"})) {
            if (!(err = need(a, v)).empty()) return err;
            o.levelFile = v;
        } else if (a == "--data-dir" && allowed({"play", "sim", "screenshot", "drive", "edit"})) {
            if (!(err = need(a, v)).empty()) return err;
            o.dataDir = v;
        } else if (a == "--resources") {
            if (!(err = need(a, v)).empty()) return err;
            o.resourcesDir = v;
        } else if (a == "--font") {
            if (!(err = need(a, v)).empty()) return err;
            // The error code keeps the test from throwing; access() then checks that the file may
            // be read.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(v, ec) || ::access(v.c_str(), R_OK) != 0)
                return "--font: cannot read " + Q(v) + " (not a readable file)";
            o.fontFile = v;
        } else if (a == "--ads") {
            if (!(err = need(a, v)).empty()) return err;
            if (v != "reward" && v != "skip" && v != "nofill" && v != "fail")
                return "--ads must be reward, skip, nofill or fail, got " + Q(v);
            o.ads = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--size" && allowed({"play", "screenshot", "drive", "edit"})) {
            if (!(err = need(a, v)).empty()) return err;
            // Splits at the first x: "540x960" gives 540 and 960. The limits are tested only once
            // both sides have parsed.
            auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) ||
                !ParseInt(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
                o.height > 8192)
                return "--size must be WxH with each side between 64 and 8192, got " + Q(v);
            o.sizeGiven = true;
        } else if (a == "--lang") {
            if (!(err = need(a, v)).empty()) return err;
            if (v != "zh" && v != "en") return "--lang must be zh or en, got " + Q(v);
            o.lang = v;
        } else if (a == "--script" && allowed({"drive"})) {
            if (!(err = need(a, v)).empty()) return err;
            o.script = v;
        } else if (a == "--shots" && allowed({"drive", "edit"})) {
            if (!(err = need(a, v)).empty()) return err;
            o.shotsDir = v;
        } else if (a == "--fullscreen" && allowed({"play"})) {
            o.fullscreen = true;
        } else if (a == "--taps" && allowed({"sim", "screenshot"})) {
            if (!(err = need(a, v)).empty()) return err;
            // Parsed here just to report mistakes early; the text itself is what is kept.
            std::vector<std::pair<char, double>> taps;
            if (!(err = engine::ScriptedInput::ParseTaps(v, taps)).empty()) return "--taps: " + err;
            o.taps = v;
        } else if (a == "--seconds" && allowed({"sim", "screenshot"})) {
            if (!(err = need(a, v)).empty()) return err;
            if (!ParseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > 3600)
                return "--seconds must be a number between 0 and 3600, got " + Q(v);
            o.secondsGiven = true;
        } else if (a == "--boosters" && allowed({"sim"})) {
            if (!(err = need(a, v)).empty()) return err;
            if (!(err = ParseBoosters(v, o.boosters)).empty()) return err;
        } else if (a == "--out" && allowed({"screenshot", "sounds"})) {
            if (!(err = need(a, v)).empty()) return err;
            o.out = v;
        } else if (a == "--json" && allowed({"bench"})) {
            o.json = true;
        } else if (o.command == "check-levels" && !a.empty() && a[0] != '-') {
            // Only check-levels takes plain arguments. A path that starts with '-' is refused as
            // an unknown option.
            o.paths.push_back(a);
        } else {
            return "unknown option " + Q(a) + " for " + o.command + " (try --help)";
        }
    }
    // These checks wait until the loop is done because the options may come in any order.
    if (levelGiven && !o.levelFile.empty()) return "give either --level or --level-file, not both";
    if ((o.command == "sim" || o.command == "screenshot") && !levelGiven && o.levelFile.empty())
        return o.command + " needs --level N or --level-file FILE";
    if (o.command == "drive" && o.script.empty()) return "drive needs --script FILE";
    if ((o.command == "screenshot" || o.command == "sounds") && o.out.empty())
        return o.command + " needs --out";
    // A screenshot has defaults of its own, a portrait picture at second 0. The given-flags tell
    // them apart from values the user typed, which are kept.
    if (o.command == "screenshot" && !o.sizeGiven) {
        o.width = 540;
        o.height = 960;
    }
    if (o.command == "screenshot" && !o.secondsGiven) o.seconds = 0;
    return {};
}

}  // namespace app
