/*
 * Checks that a level manifest is read in order, written back without loss, and refused with one
 * exact reason when it breaks a rule. Small helpers build the JSON text by joining strings, so
 * each refused case differs from a valid manifest in the one thing its label names. The refusals
 * are one parameterised test run over a table of such cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Game/LevelManifest.h"

using Sparkwell::Game::LevelManifest;

namespace {

// Chapter "b" has no title and still parses, so a title is optional. The order a, b matters to the
// cases on chapter order.
const char* kChapters = R"("chapters": [{"id": "a", "title": "A"}, {"id": "b"}])";

std::string Doc(const std::string& levels) {
    return std::string("{") + kChapters + R"(, "levels": [)" + levels + "]}";
}

// The arguments go into the JSON unescaped, so they must not hold quotes or backslashes.
std::string Entry(const char* name, const char* uid, const char* chapter) {
    return std::string(R"({"name": ")") + name + R"(", "uid": ")" + uid + R"(", "chapter": ")" + chapter +
           R"(", "mechanic": "jump"})";
}

struct BadManifest {
    const char* what;
    std::string text;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadManifest. A failure then shows the label instead of the bytes of the struct.
void PrintTo(const BadManifest& b, std::ostream* os) { *os << b.what; }

class LevelManifestRefuses : public ::testing::TestWithParam<BadManifest> {};

}  // namespace

// Numbers start at one: NumberOf gives 0 for an unknown name, and At gives null for 0 and for 4,
// one past the end of three levels.
TEST(LevelManifest, ReadsOrderAndWritesWhatItRead) {
    auto parsed = LevelManifest::Parse(
        Doc(Entry("one", "1", "a") + "," + Entry("two", "2", "a") + "," + Entry("three", "3", "b")));
    ASSERT_TRUE(parsed) << parsed.error;
    const LevelManifest& m = *parsed.manifest;
    EXPECT_EQ(m.NumberOf("three"), 3);
    EXPECT_EQ(m.NumberOf("four"), 0);
    ASSERT_NE(m.At(2), nullptr);
    EXPECT_EQ(m.At(2)->name, "two");
    EXPECT_EQ(m.At(0), nullptr);
    EXPECT_EQ(m.At(4), nullptr);
    auto again = LevelManifest::Parse(m.ToJsonText());
    ASSERT_TRUE(again) << again.error << "\n" << m.ToJsonText();
    // Comparing the two texts covers every field the writer puts out, not just the few read below.
    EXPECT_EQ(again.manifest->ToJsonText(), m.ToJsonText());
    EXPECT_EQ(again.manifest->levels[2].chapter, "b");
    EXPECT_EQ(again.manifest->chapters[0].title, "A");
}

// Equal names must give equal uids in every run. An empty name has no bytes to mix in, so the hash
// stays at its starting value.
TEST(LevelManifest, UidsComeFromTheNameAlone) {
    EXPECT_EQ(LevelManifest::UidForName("stairs-1"), LevelManifest::UidForName("stairs-1"));
    EXPECT_NE(LevelManifest::UidForName("stairs-1"), LevelManifest::UidForName("stairs-2"));
    EXPECT_EQ(LevelManifest::UidForName(""), "811c9dc5");  // FNV-1a offset basis
}

TEST_P(LevelManifestRefuses, WithTheKeyPath) {
    auto parsed = LevelManifest::Parse(GetParam().text);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(parsed.error, GetParam().reason);
}

// A duplicate is reported at its second use, hence levels[1]. Chapters must follow their declared
// order in one block each: in a, b, a the third level steps back to "a" and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManifestRefuses,
    ::testing::Values(
        BadManifest{"not json", "{", "not valid JSON"},
        BadManifest{"no levels", std::string("{") + kChapters + "}", "levels: required key missing"},
        BadManifest{"no chapters", R"({"levels": []})", "chapters: required key missing"},
        BadManifest{"name twice", Doc(Entry("one", "1", "a") + "," + Entry("one", "2", "a")),
                    "levels[1].name: \"one\" appears twice"},
        BadManifest{"uid twice", Doc(Entry("one", "1", "a") + "," + Entry("two", "1", "a")),
                    "levels[1].uid: \"1\" appears twice"},
        BadManifest{"unknown chapter", Doc(Entry("one", "1", "c")),
                    "levels[0].chapter: \"c\" is not one of the chapters"},
        BadManifest{"chapter split",
                    Doc(Entry("one", "1", "a") + "," + Entry("two", "2", "b") + "," + Entry("x", "3", "a")),
                    "levels[2].chapter: \"a\" comes after a later chapter or is split"},
        BadManifest{"chapters out of order", Doc(Entry("one", "1", "b") + "," + Entry("two", "2", "a")),
                    "levels[1].chapter: \"a\" comes after a later chapter or is split"},
        BadManifest{"bad name", Doc(Entry("One Jump", "1", "a")),
                    "levels[0].name: only a-z, 0-9 and '-' (\"One Jump\")"},
        BadManifest{"empty uid", Doc(Entry("one", "", "a")), "levels[0].uid: must be a non-empty string"},
        BadManifest{"mechanic missing", Doc(R"({"name": "one", "uid": "1", "chapter": "a"})"),
                    "levels[0].mechanic: required key missing"}),
    [](const ::testing::TestParamInfo<BadManifest>& info) {
        // Test names may hold just letters, digits and underscores, and must be unique. Only
        // spaces are replaced here, so a new label needs to avoid other punctuation.
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });
