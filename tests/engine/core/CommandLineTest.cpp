/*
 * Checks how command-line arguments become a filled CommandLine or an error message, and how tap
 * scripts become timed taps and play back. The parser tests go through one helper that returns the
 * message, where an empty string means the arguments were accepted. Rejected input is checked by a
 * fragment of its message, so the rest of the wording can change freely. The last test leaves
 * parsing aside and feeds ScriptedInput directly, poll by poll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/ScriptedInput.h"

namespace {
// Puts a program name in front, since argv[0] is not an argument. The vector is taken by value, so
// the caller's list stays as it was.
std::string Parse(std::vector<const char*> args, app::CommandLine& cl) {
    args.insert(args.begin(), "sparkwell");
    return app::CommandLine::Parse(static_cast<int>(args.size()), args.data(), cl);
}
}  // namespace

TEST(AppCommandLine, ValidCommandsParse) {
    // One object serves all the calls in this test, so each parse has to replace the command left
    // by the one before, as with help and then version.
    app::CommandLine cl;
    EXPECT_EQ(Parse({}, cl), "");
    EXPECT_EQ(cl.command, "play");
    EXPECT_EQ(Parse({"sim", "--level", "12", "--taps", "R@1,L@2.5", "--seconds", "4"}, cl), "");
    EXPECT_EQ(cl.level, 12);
    EXPECT_DOUBLE_EQ(cl.seconds, 4);
    EXPECT_EQ(Parse({"screenshot", "--level-file", "x.json", "--out", "a.png", "--size", "300x400"}, cl), "");
    EXPECT_EQ(cl.width, 300);
    EXPECT_EQ(Parse({"check-levels", "a", "b"}, cl), "");
    EXPECT_EQ(cl.paths.size(), 2u);
    EXPECT_EQ(Parse({"sim", "--level", "3", "--boosters", "MetalBoots,SpringShoes,MetalBoots"}, cl), "");
    using B = Sparkwell::Data::BoosterType;
    // MetalBoots was named twice and is expected once.
    EXPECT_EQ(cl.boosters, (std::vector<B>{B::MetalBoots, B::SpringShoes}));
    EXPECT_EQ(Parse({"--help"}, cl), "");
    EXPECT_EQ(cl.command, "help");
    EXPECT_EQ(Parse({"--version"}, cl), "");
    EXPECT_EQ(cl.command, "version");
    EXPECT_EQ(app::CommandLine::VersionLine(), std::string("sparkwell ") + SPARKWELL_VERSION);
}

TEST(AppCommandLine, BadValuesAreRejectedWithAMessage) {
    struct Case {
        std::vector<const char*> args;
        std::string fragment;
    };
    // Levels 0 and 268 sit just outside the range at both ends. NaN needs its own case because it
    // compares false with every number, so a plain "less than zero" test lets it through. A
    // trailing comma in the boosters counts as one more, empty name.
    std::vector<Case> cases = {
        {{"fly"}, "unknown command"},
        {{"sim"}, "needs --level"},
        {{"sim", "--level", "0"}, "between 1 and 267"},
        {{"sim", "--level", "268"}, "between 1 and 267"},
        {{"sim", "--level", "x"}, "needs a number"},
        {{"sim", "--level", "1", "--seconds", "-1"}, "--seconds"},
        {{"sim", "--level", "1", "--seconds", "nan"}, "--seconds"},
        {{"sim", "--level", "1", "--level-file", "f"}, "either"},
        {{"play", "--bogus"}, "unknown option"},
        {{"play", "--size", "12"}, "--size"},
        {{"screenshot", "--level", "3"}, "needs --out"},
        {{"sounds"}, "needs --out"},
        {{"sim", "--level"}, "needs a value"},
        {{"sim", "--level", "1", "--boosters", "MagicHat,Jetpack"}, "unknown booster 'Jetpack'"},
        {{"sim", "--level", "1", "--boosters", "MagicHat,"}, "unknown booster ''"},
        {{"sim", "--level", "1", "--boosters", "magichat"}, "unknown booster"},
        {{"play", "--boosters", "MagicHat"}, "unknown option"},
    };
    for (auto& c : cases) {
        // A fresh object for each case, so a level or output path from an earlier one cannot hide
        // a "needs" message.
        app::CommandLine cl;
        std::string err = Parse(c.args, cl);
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.args[0] << " -> '" << err << "'";
    }
}

TEST(AppCommandLine, TapScriptsParseOrGiveTheBadItem) {
    std::vector<std::pair<char, double>> taps;
    EXPECT_EQ(engine::ScriptedInput::ParseTaps("R@0.5,L@1,R@10", taps), "");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_EQ(taps[1].first, 'L');
    EXPECT_DOUBLE_EQ(taps[2].second, 10);
    // In turn: an unknown side, no @, no time, a negative time, an empty item between commas, and
    // a time that is not a number.
    for (const char* bad : {"X@1", "R1", "R@", "R@-2", "R@1,,L@2", "R@abc"})
        EXPECT_NE(engine::ScriptedInput::ParseTaps(bad, taps), "") << bad;
}

// A tap may carry its window; play takes only the time, and a window must hold its tap.
TEST(AppCommandLine, TapWindowsParseBesideTheirTaps) {
    std::vector<std::pair<char, double>> taps;
    // Runs parallel to taps: windows[i] belongs to taps[i], also when the script gave that tap no
    // window.
    std::vector<std::pair<double, double>> windows;
    ASSERT_EQ(engine::ScriptedInput::ParseTaps("R@0.5[0.1..0.9],L@1.2", taps, &windows), "");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_DOUBLE_EQ(taps[0].second, 0.5);
    EXPECT_DOUBLE_EQ(windows[0].first, 0.1);
    EXPECT_DOUBLE_EQ(windows[0].second, 0.9);
    EXPECT_DOUBLE_EQ(windows[1].first, 1.2);  // none given: the tap alone
    EXPECT_DOUBLE_EQ(windows[1].second, 1.2);
    // The first two windows miss their tap at 1: one ends at 0.8, the other begins at 1.2. The
    // others are malformed: no range, a bound that is not a number, no closing bracket, and no tap
    // time.
    for (const char* bad :
         {"R@1[0.5..0.8]", "R@1[1.2..1.5]", "R@1[0.5]", "R@1[a..2]", "R@1[0.5..2", "R@[0..2]"})
        EXPECT_NE(engine::ScriptedInput::ParseTaps(bad, taps, &windows), "") << bad;
}

// Numbers are plain decimals, every tap item counts, files named by options must be there, and what a
// message echoes is shown safely.
TEST(AppCommandLine, StrictValuesAndSafeMessages) {
    // The number cases are forms that common C parsers accept, such as hex, a leading blank or a
    // plus sign, or values too large for the type. The last cases check echoing: a complete UTF-8
    // character is shown as it is, while the same character cut after two bytes comes back as
    // \xE4\xB8.
    struct Case {
        std::vector<const char*> args;
        const char* fragment;  // empty: accepted
    } cases[] = {
        {{"sim", "--level", "1", "--seconds", "0x10"}, "--seconds"},
        {{"sim", "--level", "1", "--seconds", " 5"}, "--seconds"},
        {{"sim", "--level", "1", "--seconds", "1e400"}, "--seconds"},
        {{"sim", "--level", "1", "--seconds", "inf"}, "--seconds"},
        {{"sim", "--level", "1", "--seconds", "5."}, ""},
        {{"sim", "--level", "1", "--seconds", ".5"}, ""},
        {{"sim", "--level", "1", "--seconds", "1e1"}, ""},
        {{"sim", "--level", "0x3"}, "needs a number"},
        {{"sim", "--level", "+3"}, "needs a number"},
        {{"sim", "--level", " 3"}, "needs a number"},
        {{"sim", "--level", "99999999999999999999"}, "needs a number"},
        {{"sim", "--level", "1", "--taps", "R@1,"}, "empty tap"},
        {{"sim", "--level", "1", "--taps", "R@1[0.8..1.3],L@2"}, ""},
        {{"sim", "--level", "1", "--taps", "R@1,,L@2"}, "empty tap"},
        {{"sim", "--level", "1", "--taps", ",R@1"}, "empty tap"},
        {{"sim", "--level", "1", "--taps", "R@0x1"}, "bad tap time"},
        {{"sim", "--level", "1", "--taps", "R@.5,L@2"}, ""},
        {{"play", "--font", "/nonexistent/font.ttf"}, "--font: cannot read '/nonexistent/font.ttf'"},
        {{"play", "--font", "/"}, "--font: cannot read"},
        {{"fly\xff\x01"}, "unknown command 'fly\\xFF\\x01'"},
        {{"play", "--lang", "\xe4\xb8\xad"}, "got '\xe4\xb8\xad'"},
        {{"play", "--lang", "\xe4\xb8"}, "got '\\xE4\\xB8'"},
        {{"sim", "--level", "1", "--taps", "R@1\x1b[2J"}, "'R@1\\x1B[2J'"},
    };
    for (auto& c : cases) {
        app::CommandLine cl;
        std::string err = Parse(c.args, cl);
        // An empty fragment has the terminating zero as its first character.
        if (!*c.fragment) {
            EXPECT_EQ(err, "") << c.args.back();
            continue;
        }
        EXPECT_NE(err.find(c.fragment), std::string::npos) << c.args.back() << " -> '" << err << "'";
        // The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass. As signed chars
        // they would be negative and fail the comparison with 0x20.
        for (unsigned char ch : err) EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << "raw byte in: " << err;
    }
}

// Hours of taps added as play goes (as the soak tool does): each arrives once, in order, and what was
// played is let go.
TEST(EngineScriptedInput, PlayedEventsAreLetGoAndLaterTapsStillArrive) {
    engine::ScriptedInput input;
    engine::InputFrame frame;
    int presses = 0, releases = 0;
    double t = 0;
    for (int i = 0; i < 20000; ++i) {
        // Each round covers six frames, 0.1 s, so a tap set 0.05 s ahead falls due before the next
        // one is added.
        input.Tap(t + 0.05, {1, 2});
        for (int f = 0; f < 6; ++f) {
            t += 1.0 / 60;
            input.Poll(frame, t);
            // Adding the flags counts frames, so a press reported in two polls would push the
            // total over 20000.
            presses += frame.pointerDown;
            releases += frame.pointerUp;
        }
    }
    EXPECT_EQ(presses, 20000);
    EXPECT_EQ(releases, 20000);
    // With 20000 taps sent, a queue that kept its played events would be far over this bound.
    EXPECT_LT(input.held(), 1024u);
}
