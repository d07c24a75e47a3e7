/*
 * Checks that the editor's document, inspector and field tables agree with each other and with the
 * level files on disk. CheckTable walks the field table of one record type and sends a changed
 * value, supplied by Changed, through Inspector::SetField, FieldCodec::Write and FieldCodec::Read.
 * The document tests compare saved text byte by byte with the shipped levels. The saving test
 * writes into a temporary directory, so the shipped level it opens is not overwritten.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/LevelCheck.h"
#include "app/LevelSession.h"
#include "game/Editor/Inspector.h"
#include "game/Editor/LevelDocument.h"
#include "game/Game/GameLevelManager.h"

namespace {

using namespace Sparkwell;
using Editor::LevelDocument;
using nlohmann::json;

// Binary mode keeps line endings as they are on disk, which a byte-for-byte comparison needs. A
// file that cannot be opened reads as an empty string.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct EditorTempDir {
    std::filesystem::path path;
    EditorTempDir() {
        // mkdtemp replaces the X characters in place, so the name must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/sparkwell-editor-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~EditorTempDir() {
        // With an error_code a failed removal is ignored instead of thrown, since an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(EditorDocument, EveryShippedLevelSavesByteForByte) {
    int levels = Game::GameLevelManager::LevelCount();
    // With no levels the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_GT(levels, 0);
    for (int n = 1; n <= levels; ++n) {
        std::string error;
        auto doc = LevelDocument::OpenLevel(n, error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(doc->Text(), ReadWholeFile(doc->path)) << "level " << n;
    }
}

// A value of each field type that differs from the default, as the file would hold it.
template <class R>
json Changed(const Game::FieldDecl<R>& f, const json& current) {
    using Game::FieldType;
    switch (f.type()) {
        case FieldType::Bool:
            return !current.get<bool>();
        case FieldType::Int:
            return current.get<int>() + 7;
        case FieldType::Float:
            // Fractions such as 0.25, 1.5 and -2.0 are exact in binary, so holding them in a float
            // cannot change them before the comparison in CheckTable.
            return 0.25;
        case FieldType::Text:
            return "changed";
        case FieldType::Vector2:
            return json{{"x", 1.5}, {"y", -2.0}};
        case FieldType::Vector3:
            return json{{"x", 1.5}, {"y", -2.0}, {"z", 0.5}};
        case FieldType::Rotation:
            // A unit quaternion, 0.5² + 0.8660254² being 1: a turn of 60 degrees about z.
            return json{{"x", 0.0}, {"y", 0.0}, {"z", 0.5}, {"w", 0.8660254}};
        case FieldType::Points:
            return json::array({json{{"x", 0.5}, {"y", 0.25}}});
        case FieldType::Enum:
            return static_cast<int>(f.max);
        case FieldType::Spikes:
            return json{{"useSpikes", true}, {"maxRange", 0.75}, {"minRange", 0.25}};
        // CheckTable skips Records fields before it asks for a value, so this case just completes
        // the switch.
        case FieldType::Records:
            return json::array();
    }
    return nullptr;
}

// Every field of a table: the inspector shows it, an edit through the inspector lands in the
// record, the writer stores it under its key in table order, and the reader reads it back.
template <class R>
void CheckTable(const char* what) {
    SCOPED_TRACE(what);
    R base{};
    auto rows = Editor::Inspector::Rows(base);
    const auto& table = Game::FieldsOf<R>();
    // Fatal, because the loop uses one index for both rows and table.
    ASSERT_EQ(rows.size(), table.size());
    json written = json::parse(Game::FieldCodec::Write(base).dump());
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    // nlohmann::json sorts keys; the ordered writer's order is checked through dump order below.
    std::string ordered = Game::FieldCodec::Write(base).dump();
    size_t last = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& f = table[i];
        SCOPED_TRACE(f.key);
        EXPECT_EQ(rows[i].decl, &f);
        EXPECT_TRUE(rows[i].isDefault);
        size_t at = ordered.find(std::string("\"") + f.key + "\":");
        ASSERT_NE(at, std::string::npos);
        // Positions in the text may not go backwards: after a key at 40, one at 52 passes and one
        // at 12 fails.
        EXPECT_GT(at + 1, last);
        last = at;
        if (f.type() == Game::FieldType::Records) continue;
        // A fresh copy for each field, so that a failure points to this field and not to an
        // earlier edit.
        R edited = base;
        std::string why;
        json value = Changed(f, rows[i].value);
        ASSERT_TRUE(Editor::Inspector::SetField(edited, f, value, why)) << why;
        auto after = Editor::Inspector::Rows(edited);
        EXPECT_FALSE(after[i].isDefault);
        json out = json::parse(Game::FieldCodec::Write(edited).dump());
        EXPECT_EQ(out[f.key], value);
        // Read back through the record's own reader.
        R reread{};
        Data::JsonFieldReader r(out, "", Data::JsonFieldReader::Mode::Strict);
        Game::FieldCodec::Read(r, reread);
        // Comparing the written text covers every key the writer stores, so a field disturbed by
        // reading the edited one shows up too.
        EXPECT_EQ(Game::FieldCodec::Write(reread).dump(), Game::FieldCodec::Write(edited).dump());
    }
    // Each table key was found above, so an equal count leaves no room for an extra top-level key.
    EXPECT_EQ(keys.size(), table.size()) << "the writer stores a key outside the table";
}

TEST(EditorDocument, EveryDeclaredFieldIsReadWrittenAndInspected) {
    // Records fields get no edit in CheckTable, so a record type held in a level, such as
    // BlockData, needs its own call.
    CheckTable<Game::GameLevelData>("level");
    CheckTable<Game::BlockData>("block");
    CheckTable<Game::SpikeSetup>("spikes");
    CheckTable<Game::WallData>("wall");
    CheckTable<Game::ReviveZoneData>("zone");
}

TEST(EditorDocument, InspectorRefusesWhatTheReaderRefuses) {
    Game::BlockData b;
    std::string why;
    EXPECT_FALSE(Editor::Inspector::SetField(b, *Game::FindField<Game::BlockData>("shape"), 3, why));
    EXPECT_EQ(why, "shape: 3 is not a ShapeType");
    // A null value is refused with the same message as an absent key.
    EXPECT_FALSE(
        Editor::Inspector::SetField(b, *Game::FindField<Game::BlockData>("topSpikes"), nullptr, why));
    EXPECT_EQ(why, "topSpikes: required key missing");
    // The refused 3 was not stored: the shape is still the one the record started with.
    EXPECT_EQ(b.shape, Game::ShapeType::Box);
}

TEST(EditorDocument, SavingRefusesAnUnplayableDocumentWithTheReasonAndKeepsTheFile) {
    EditorTempDir dir;
    std::string target = (dir.path / "Level.json").string();
    std::string error;
    auto doc = LevelDocument::OpenLevel(12, error);
    ASSERT_TRUE(doc) << error;
    auto check = [](const Game::GameLevelData& d) { return app::LevelCheck::Check(d, "Level"); };
    // This first save must succeed: it gives the later refusals a file they could damage.
    ASSERT_TRUE(doc->Save(target, check, error)) << error;
    const std::string good = ReadWholeFile(target);
    EXPECT_EQ(good, ReadWholeFile(LevelDocument::LevelPath(12)));

    Game::BlockData& b = doc->data.blockData[0];
    b.shape = Game::ShapeType::Polygon;
    b.polygonPoints = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_FALSE(doc->Save(target, check, error));
    EXPECT_EQ(error, "blockData[0].polygonPoints: all points lie on one line: the polygon makes no collider");
    // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1), so this outline is refused although
    // its points do not lie on one line.
    b.polygonPoints = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_FALSE(doc->Save(target, check, error));
    EXPECT_NE(error.find("blockData[0].polygonPoints"), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(target), good);
    // Counts the directory entries: the target alone may remain after two refused saves.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1)
        << "a temporary file was left";
}

}  // namespace
