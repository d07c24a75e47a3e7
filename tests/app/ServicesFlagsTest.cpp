/*
 * Checks that the ads and offline options parse alike for different commands, have defaults, and
 * give exact messages for bad input.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
std::string ParseArgs(std::vector<const char*> args, app::CommandLine& cl) {
    // The parser expects the program name first, as in main; args is a copy, so the caller's list
    // stays unchanged.
    args.insert(args.begin(), "sparkwell");
    return app::CommandLine::Parse(static_cast<int>(args.size()), args.data(), cl);
}
}  // namespace

TEST(ServicesFlags, AdsAndOfflineAreCommonFlags) {
    app::CommandLine cl;
    EXPECT_EQ(ParseArgs({"play"}, cl), "");
    EXPECT_EQ(cl.ads, "reward");
    EXPECT_FALSE(cl.offline);
    for (const char* mode : {"reward", "skip", "nofill", "fail"}) {
        EXPECT_EQ(ParseArgs({"sim", "--level", "1", "--ads", mode, "--offline"}, cl), "") << mode;
        EXPECT_EQ(cl.ads, mode);
        EXPECT_TRUE(cl.offline);
    }
    EXPECT_EQ(ParseArgs({"--ads", "never"}, cl), "--ads must be reward, skip, nofill or fail, got 'never'");
    EXPECT_EQ(ParseArgs({"play", "--ads"}, cl), "option --ads needs a value");
}
