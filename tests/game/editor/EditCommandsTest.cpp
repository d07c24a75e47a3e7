/*
 * Runs the level editor's commands on real level data, with no editor window. An edit is a
 * function that changes a GameLevelData and a Selection and returns whether it succeeded;
 * EditHistory::Apply runs it and records a step for Undo and Redo. Documents are compared as JSON
 * text, so an unintended change in a saved field shows. The tests cover a table of commands,
 * refusals, a merged drag with snapping, and a level built by commands and then played in a
 * LevelSession.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/LevelCheck.h"
#include "app/LevelSession.h"
#include "game/Editor/EditCommands.h"
#include "game/Editor/EditHistory.h"
#include "game/Editor/LevelDocument.h"
#include "game/Editor/LevelGeometry.h"

namespace {

using namespace Sparkwell;
using namespace Sparkwell::Editor;
using engine::Vector2;
using Game::GameLevelData;

// Built anew on each call and returned by value, so one case cannot affect the next. Indices used
// in Cases() rely on it: at least four blocks, with a polygon at 1 and cut points at 2, and a
// single star, which leaves room for another below the limit of 3.
GameLevelData Level12() {
    std::string error;
    auto doc = LevelDocument::OpenLevel(12, error);
    EXPECT_TRUE(doc) << error;
    GameLevelData d = doc->data;
    // One of everything the commands touch.
    d.blockData[1].shape = Game::ShapeType::Polygon;
    d.blockData[1].polygonPoints = {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}};
    d.blockData[2].useExplode = true;
    d.blockData[2].explodePoints = {{0, 0}, {0.5f, 0}};
    d.starData = {{1, 1}};
    d.wallData.push_back({std::string("Wall_0"), {4, 4}, Data::Quaternion::identity(), {1, 5}, false});
    d.noReviveZonesData.push_back({std::string("Zone"), {{0, 0}, {2, 0}, {2, 2}}, {}, {1, 1}});
    return d;
}

// selection is what is selected before the edit; cases whose command needs no prior selection
// leave it empty.
struct CommandCase {
    const char* name;
    Selection selection;
    std::function<bool(GameLevelData&, Selection&)> edit;
};

ItemRef B(int i) { return {ItemKind::Block, i}; }

std::vector<CommandCase> Cases() {
    std::string why;
    auto sel = [](std::vector<ItemRef> r) {
        Selection s;
        s.Set(std::move(r));
        return s;
    };
    // Adapts a command that reports a reason to the two-argument edit type. The reason is thrown
    // away, as these cases must succeed; fn is captured by value because the returned lambda
    // outlives this call.
    auto with = [](auto fn) {
        return [fn](GameLevelData& d, Selection& s) {
            std::string why;
            return fn(d, s, why);
        };
    };
    return {
        {"move everything", sel(LevelGeometry::AllItems(Level12())),
         [](GameLevelData& d, Selection& s) {
             return EditCommands::Move(d, s, {1.5f, -2});
         }},
        {"rotate a block and a wall", sel({B(0), {ItemKind::Wall, 0}}),
         [](GameLevelData& d, Selection& s) { return EditCommands::Rotate(d, s, 30); }},
        {"resize a box",
         {},
         [](GameLevelData& d, Selection&) {
             return EditCommands::Resize(d, B(0), {5, 2});
         }},
        {"resize a polygon",
         {},
         [](GameLevelData& d, Selection&) {
             return EditCommands::Resize(d, B(1), {4, 2});
         }},
        {"resize a zone",
         {},
         [](GameLevelData& d, Selection&) {
             return EditCommands::Resize(d, {ItemKind::Zone, 0}, {4, 4});
         }},
        {"duplicate", sel({B(0), {ItemKind::Star, 0}, {ItemKind::Zone, 0}}),
         with([](GameLevelData& d, Selection& s, std::string& w) {
             return EditCommands::Duplicate(d, s, {1, 1}, w);
         })},
        {"delete", sel({B(0), B(3), {ItemKind::Star, 0}, {ItemKind::Wall, 0}}),
         with([](GameLevelData& d, Selection& s, std::string& w) { return EditCommands::Delete(d, s, w); })},
        {"add a polygon point", {}, with([](GameLevelData& d, Selection&, std::string& w) {
             // Index 2 puts the new point between (1, -0.5) and (1, 0.5).
             return EditCommands::InsertPoint(d, {B(1), PointList::Polygon, 2}, {1.5f, 0}, w);
         })},
        {"move a cut point",
         {},
         [](GameLevelData& d, Selection&) {
             return EditCommands::MovePoint(d, {B(2), PointList::Explode, 1}, {-0.5f, 0.25f});
         }},
        {"remove a zone point", {}, with([](GameLevelData& d, Selection&, std::string& w) {
             // Inserting at 3, the end of the three-point zone, makes four points; removing the
             // first leaves (2, 0), (2, 2), (0, 2). Both commands sit in one edit, so one Undo
             // must reverse both.
             EditCommands::InsertPoint(d, {{ItemKind::Zone, 0}, PointList::Zone, 3}, {0, 2}, w);
             return EditCommands::RemovePoint(d, {{ItemKind::Zone, 0}, PointList::Zone, 0}, w);
         })},
        {"spike range",
         {},
         [](GameLevelData& d, Selection&) {
             return EditCommands::SetSpikes(d, 0, SpikeSide::Left, true, 0.25f, 0.75f);
         }},
        {"player start",
         {},
         [](GameLevelData& d, Selection&) {
             return EditCommands::SetPlayerStart(d, {-3, 9});
         }},
        {"box to polygon",
         {},
         [](GameLevelData& d, Selection&) {
             // Only the shape is changed here. The edit succeeds only if the block holds four
             // points after SetBlock, one for each corner of the box.
             Game::BlockData b = d.blockData[0];
             b.shape = Game::ShapeType::Polygon;
             return EditCommands::SetBlock(d, 0, b) && d.blockData[0].polygonPoints.size() == 4;
         }},
        {"add a circle",
         {},
         [](GameLevelData& d, Selection& s) {
             return EditCommands::AddBlock(d, s, Game::ShapeType::Circle, {2, 2});
         }},
        {"add a wall",
         {},
         [](GameLevelData& d, Selection& s) {
             return EditCommands::AddWall(d, s, {2, 2});
         }},
        {"add a star", {}, with([](GameLevelData& d, Selection& s, std::string& w) {
             return EditCommands::AddStar(d, s, {2, 2}, w);
         })},
        {"add a zone",
         {},
         [](GameLevelData& d, Selection& s) {
             return EditCommands::AddZone(d, s, {2, 2}, Game::ReviveZoneMode::NoRevive);
         }},
    };
}

// Each command changes the document, its undo gives back exactly the document and selection from
// before, and its redo exactly the ones after.
TEST(EditCommands, EachCommandAndItsUndoRestoreTheDocumentExactly) {
    for (const CommandCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        GameLevelData d = Level12();
        Selection sel = c.selection;
        const std::string before = d.ToJsonText();
        const Selection selBefore = sel;
        EditHistory history;
        ASSERT_TRUE(history.Apply(d, sel, c.name, c.edit));
        const std::string after = d.ToJsonText();
        const Selection selAfter = sel;
        EXPECT_NE(after, before);
        EXPECT_TRUE(history.Modified());
        ASSERT_TRUE(history.Undo(d, sel));
        EXPECT_EQ(d.ToJsonText(), before);
        EXPECT_EQ(sel, selBefore);
        // Modified() goes back to false: undoing to the starting state counts as no change.
        EXPECT_FALSE(history.Modified());
        ASSERT_TRUE(history.Redo(d, sel));
        EXPECT_EQ(d.ToJsonText(), after);
        EXPECT_EQ(sel, selAfter);
    }
}

TEST(EditCommands, RefusalsLeaveTheDocumentAndHistoryAlone) {
    GameLevelData d = Level12();
    const std::string before = d.ToJsonText();
    EditHistory history;
    Selection sel;
    // Passes the edit through Apply, so that a refusal is also checked for leaving no history
    // step. The command fills why, which must match reason word for word.
    auto refuse = [&](const char* name, std::function<bool(GameLevelData&, Selection&, std::string&)> fn,
                      const char* reason) {
        std::string why;
        EXPECT_FALSE(history.Apply(d, sel, name, [&](GameLevelData& x, Selection& s) {
            return fn(x, s, why);
        })) << name;
        EXPECT_EQ(why, reason) << name;
    };
    // Written straight into d and not through the history, so CanUndo() can stay false; the text
    // taken next is what the end of the test compares with.
    d.starData = {{0, 0}, {1, 0}, {2, 0}};
    const std::string threeStars = d.ToJsonText();
    refuse(
        "fourth star",
        [](auto& x, auto& s, auto& w) {
            return EditCommands::AddStar(x, s, {3, 0}, w);
        },
        "a level holds at most 3 stars");
    refuse(
        "last triangle point",
        [](auto& x, auto&, auto& w) {
            // The points are changed before the command refuses, so the final comparison also asks
            // Apply to take back what a failed edit had done.
            x.blockData[0].polygonPoints = {{0, 0}, {1, 0}, {0, 1}};
            return EditCommands::RemovePoint(x, {B(0), PointList::Polygon, 0}, w);
        },
        "a polygon keeps at least 3 points");
    // refuse holds sel by reference, so this is the selection the next call works on.
    sel.Set({{ItemKind::Player, 0}});
    refuse(
        "delete the player", [](auto& x, auto& s, auto& w) { return EditCommands::Delete(x, s, w); },
        "the player start cannot be deleted");
    EXPECT_EQ(d.ToJsonText(), threeStars);
    EXPECT_FALSE(history.CanUndo());
    (void)before;
}

TEST(EditCommands, ADragIsOneStepAndSnapsToEdgesThenToTheGrid) {
    GameLevelData d = Level12();
    const std::string before = d.ToJsonText();
    EditHistory history;
    Selection sel;
    sel.Set({B(0)});
    const Vector2 start = d.blockData[0].position;
    // Five moves of 0.1 under the same merge key, "drag", become one step: x grows by about 0.5,
    // and one Undo goes back to the start.
    for (int frame = 1; frame <= 5; ++frame)
        history.Apply(
            d, sel, "move",
            [](GameLevelData& x, Selection& s) {
                return EditCommands::Move(x, s, {0.1f, 0});
            },
            "drag");
    history.CloseMerge();
    EXPECT_NEAR(d.blockData[0].position.x, start.x + 0.5f, 1e-5);
    EXPECT_EQ(history.UndoNames().size(), 1u);
    history.Undo(d, sel);
    EXPECT_EQ(d.ToJsonText(), before);

    // A 2 x 1 box at the origin and a 2 x 1 box dragged to within 0.2 of its right edge: the edges meet.
    GameLevelData two;
    Selection none;
    EditCommands::AddBlock(two, none, Game::ShapeType::Box, {0, 0});
    EditCommands::AddBlock(two, none, Game::ShapeType::Box, {10, 0.3f});
    two.blockData[0].boxSize = two.blockData[1].boxSize = {2, 1};
    Selection second;
    second.Set({B(1)});
    // Moving by -7.85 puts the centre at 2.15 and the left edge at 1.15, which is 0.15 from the
    // other box's right edge at 1 and so within 0.25: delta.x becomes -8. In y the edges are 0.3
    // apart at best, too far, so the centre goes from 0.3 to 0.5 on the 0.5 grid.
    Vector2 delta = EditCommands::SnapMove(two, second, {-7.85f, 0}, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(10 + delta.x - 1, 1);   // left edge onto the other's right edge
    EXPECT_FLOAT_EQ(0.3f + delta.y, 0.5f);  // no edge near in y: the grid
}

// A level made with the commands alone, from the template, is saved, passes the checks and is won
// in a headless run with the taps that win the shipped level it copies.
TEST(EditCommands, ALevelBuiltByCommandsPlaysAsExpected) {
    LevelDocument doc = LevelDocument::FromTemplate();
    GameLevelData& d = doc.data;
    EditHistory history;
    Selection sel;
    auto apply = [&](const char* name, EditHistory::Edit e) {
        ASSERT_TRUE(history.Apply(d, sel, name, e)) << name;
    };
    apply("start", [](auto& x, auto& s) {
        s.Set({B(0)});
        // Move takes an offset, so target minus current position places the block at an absolute
        // point. The && makes the step fail as a whole when one command does.
        return EditCommands::Move(x, s, Vector2{5, 0} - x.blockData[0].position) &&
               EditCommands::Resize(x, B(0), {4, 1}) && EditCommands::SetPlayerStart(x, {5, 5});
    });
    apply("second", [](auto& x, auto& s) {
        s.Set({B(1)});
        return EditCommands::Move(x, s, Vector2{-1.5f, 2} - x.blockData[1].position) &&
               EditCommands::Resize(x, B(1), {4, 1});
    });
    apply("third", [](auto& x, auto& s) {
        std::string why;
        // Works on the selection left by the step before, block 1 at (-1.5, 2). The copy lands at
        // (-8, 4), the same offset that leads from block 0 to block 1.
        return EditCommands::Duplicate(x, s, {-6.5f, 2}, why);
    });
    std::string error;
    auto check = [](const GameLevelData& x) { return app::LevelCheck::Check(x, "Built"); };
    ASSERT_EQ(doc.Problem(check), "");
    app::LevelSession::Options options;
    options.gameFlow = true;
    app::LevelSession session(options);
    ASSERT_TRUE(session.LoadData(d, "Built", error)) << error;
    ASSERT_TRUE(session.SetTaps("R@0.51,L@1.42,L@2.32", error)) << error;
    auto out = session.Run(10);
    EXPECT_TRUE(out.won) << out.ToJson();
    // Matches the three blocks that the steps above put in place.
    EXPECT_EQ(out.lit, 3);
}

}  // namespace
