/*
 * Checks how texts and alerts are looked up by id, how a second language is laid over the Chinese
 * one, and how placeholders are filled. The first tests parse a small inline document, so their
 * results don't depend on shipped content. The last one loads the real Localization resource and
 * compares its two languages. A failed parse still yields a usable object, with the reason in the
 * error string.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Data/Localization.h"
#include "game/Data/TextIds.h"

using Sparkwell::Data::AlertTypes;
using Sparkwell::Data::Localization;

namespace {
// The English part lacks "Empty" and "OnlyZh", and "Empty" has a blank Chinese text, so one
// document covers a hit, a blank entry and a text found in one language only.
const char* kLocDoc = R"({
  "zh": {"textData": [{"name": "Hello", "text": "你好 {0}"}, {"name": "Empty", "text": ""},
                      {"name": "OnlyZh", "text": "中文"}],
         "alertData": [{"name": "0", "header": "标题 {0}", "body": "内容", "buttons": ["好", "不"]}]},
  "en": {"textData": [{"name": "Hello", "text": "Hello {0}"}],
         "alertData": [{"name": "0", "header": "Title {0}", "body": "Body", "buttons": ["OK"]}]}
})";
}  // namespace

TEST(LocalizationTest, LookupsFallBackToTheIdWithALogLine) {
    std::string error;
    auto loc = Localization::FromJsonText(kLocDoc, "zh", error);
    ASSERT_EQ(error, "");
    // Capturing starts after the parse, so the messages checked below come from the lookups.
    engine::LogCapture log;
    EXPECT_EQ(loc->GetString("Hello"), "你好 {0}");
    EXPECT_EQ(loc->GetStringFormatted("Hello", {"世界"}), "你好 世界");
    EXPECT_EQ(loc->GetString(Sparkwell::Data::TextIds::Game_Progress), "Game_Progress");
    EXPECT_TRUE(log.Contains("No text for id: Game_Progress"));
    // A blank text counts as missing: the id comes back and is logged, just as for an id that is
    // not in the table.
    EXPECT_EQ(loc->GetString("Empty"), "Empty");
    EXPECT_TRUE(log.Contains("No text for id: Empty"));

    const auto* alert = loc->GetAlert(AlertTypes{0});
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->header, "标题 {0}");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"好", "不"}));
    // Alerts have no fallback object. An unknown id gives null, so callers must check the pointer.
    EXPECT_EQ(loc->GetAlert(AlertTypes{7}), nullptr);
    EXPECT_TRUE(log.Contains("No alert for id: 7"));
}

TEST(LocalizationTest, OtherLanguageOverridesByIdAndKeepsTheRestChinese) {
    std::string error;
    auto en = Localization::FromJsonText(kLocDoc, "en", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(en->GetString("Hello"), "Hello {0}");
    EXPECT_EQ(en->GetString("OnlyZh"), "中文");
    ASSERT_TRUE(en->GetAlert(AlertTypes{0}));
    // The button list is replaced whole: the two Chinese buttons become one, with no leftover
    // second button.
    EXPECT_EQ(en->GetAlert(AlertTypes{0})->buttons, (std::vector<std::string>{"OK"}));

    // Broken syntax, a wrong top-level type and a document without the requested language must
    // each set the error and still return an object that answers with ids.
    for (const char* bad : {"not json", "[1, 2]", R"({"en": {}})"}) {
        std::string why;
        auto loc = Localization::FromJsonText(bad, "zh", why);
        ASSERT_TRUE(loc) << bad;
        EXPECT_NE(why, "") << bad;
        EXPECT_EQ(loc->GetString("Hello"), "Hello") << bad;
    }
}

// Doubled braces become literal ones, so "{{0}} {0}" with "x" gives "{0} x". A format suffix is
// dropped, so "{0:D3}" with "7" stays "7" rather than "007". An index past the parameters, or
// braces without a number, stay as written.
TEST(LocalizationTest, CompositeFormat) {
    struct Case {
        const char* format;
        std::vector<std::string> params;
        const char* expected;
    } cases[] = {
        {"{0}/{1}", {"3", "12"}, "3/12"},        {"{1} {0} {1}", {"a", "b"}, "b a b"},
        {"{{0}} {0}", {"x"}, "{0} x"},           {"{0:D3}", {"7"}, "7"},
        {"{2} left", {"a"}, "{2} left"},         {"{x} {", {"a"}, "{x} {"},
        {"关卡 {0} 完成", {"5"}, "关卡 5 完成"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Format(c.format, c.params), c.expected) << c.format;
}

// Every id of the shipped table exists in both languages, and the fixed texts are the game's own.
TEST(LocalizationTest, ShippedTableIsCompleteInBothLanguages) {
    auto text = engine::Resources::LoadText("Localization");
    ASSERT_TRUE(text);
    auto doc = nlohmann::json::parse(*text);
    std::set<std::string> zh, en;
    for (auto& e : doc["zh"]["textData"]) zh.insert(e["name"].get<std::string>());
    for (auto& e : doc["en"]["textData"]) en.insert(e["name"].get<std::string>());
    // Only the names are compared, as sets, so the order of entries and the wording may differ
    // between the languages.
    EXPECT_EQ(zh, en);
    std::string error;
    auto loc = Localization::FromJsonText(*text, "zh", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(loc->GetStringFormatted("GameEnded_WinTitle", {"3"}), "关卡 3 完成");
    EXPECT_EQ(loc->GetString("GameEnded_LoseTitle"), "游戏结束");
    EXPECT_EQ(loc->GetString("Loading_Text"), "游戏加载中");
    EXPECT_EQ(loc->GetStringFormatted("Booster_UnlockAt", {"8"}), "解锁在 8");
    EXPECT_EQ(loc->GetString("Toggle_On"), "开");
    EXPECT_EQ(loc->GetString("Level_Label"), "等级: ");
    for (int a = 0; a < 3; ++a) EXPECT_TRUE(loc->GetAlert(AlertTypes{a})) << a;
    auto english = Localization::FromJsonText(*text, "en", error);
    EXPECT_EQ(english->GetString("GameEnded_LoseTitle"), "Game over");
}
