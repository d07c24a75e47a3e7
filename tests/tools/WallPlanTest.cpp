#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../game/play/PlaySessionFixture.h"
#include "../game/play/PlayTestLevels.h"
#include "tools/levelgen/WallPlan.h"

// The wall families plan their levels on WallPlan: when the game's jump, wall cling, vanishing
// walls or lifts change, new levels would be planned on flights the game no longer flies.
class WallPlanAgainstTheGame : public PlaySession {};

TEST_F(WallPlanAgainstTheGame, ClingsLandingsAndVanishedWallsComeWhereThePlanSays) {
    using namespace levelgen::wallplan;
    struct Box {
        float x, y, w, h;
        double lift;
    };
    struct Wall {
        float x, y, w, h;
        bool vanish;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;  // the first is the start pad
        std::vector<Wall> walls;
        std::vector<Move> moves;
        bool throughVanished;  // a later flight passes where a vanished wall stood
    };
    const Case cases[] = {
        // Onto a tall vanishing wall, away from it to a pad, then over where the wall stood.
        {"vanishing wall",
         {{0, 0, 4, 1, 0}, {-4.5f, 3.5f, 3, 1, 0}, {6.5f, 6, 4, 1, 0}},
         {{3.5f, 8, 1, 12, true}},
         {{1, 0}, {-1, 0}, {1, 0.45}},
         true},
        // A lift carries the player up before it jumps to a wall; away from the wall over the lift.
        {"lift to wall",
         {{0, 0, 4, 1, 0}, {6.9f, 0, 3, 1, 1.5}, {7, 7.5f, 3, 1, 0}},
         {{0.5f, 7, 1, 4, false}},
         {{1, 0}, {-1, 0}, {1, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallPlan plan;
        std::vector<nlohmann::json> boxes, walls;
        for (const Box& b : c.boxes) {
            Piece p;
            p.r = {b.x, b.y, b.w / 2, b.h / 2};
            p.lift = b.lift;
            plan.pieces.push_back(p);
            nlohmann::json extra = nlohmann::json::object();
            if (b.lift > 0) extra = {{"useMove", true}, {"direction", {{"x", 0}, {"y", b.lift}}}};
            boxes.push_back(playtest::Box(b.x, b.y, b.w, b.h, extra));
        }
        for (const Wall& w : c.walls) {
            Piece p;
            p.r = {w.x, w.y, w.w / 2, w.h / 2};
            p.wall = true;
            p.vanish = w.vanish;
            plan.pieces.push_back(p);
            walls.push_back(playtest::WallAt(w.x, w.y, w.w, w.h, w.vanish));
        }
        const Box& first = c.boxes[0];
        plan.start = {
            {first.x, static_cast<float>(first.y + first.h / 2 + levelgen::JumpArc::kSitHeight)}, 0, 0};
        auto flown = plan.Play(c.moves);
        ASSERT_TRUE(flown) << "the plan does not fly";
        EXPECT_EQ(flown->opened > 0, c.throughVanished);

        // The game, tapped as `curve route` taps: each jump a while after the player sits.
        app::LevelSession::Options start;
        start.gameFlow = true;
        session = std::make_unique<app::LevelSession>(start);
        Load(playtest::Level(c.boxes[0].x, 3.5f, boxes, walls));
        session->AddTap('R', 0.51);
        std::vector<engine::Vector2> sat;
        bool wasSitting = true;  // the player waits in the portal, parented, until the entrance
        size_t next = 0;
        for (int frame = 0; frame < 60 * 20 && sat.size() <= c.moves.size(); ++frame) {
            session->Step();
            bool sitting = player()->transform()->parent() != nullptr;
            if (sitting && !wasSitting) {
                sat.push_back(player()->transform()->position());
                if (next < c.moves.size()) {
                    const Move& m = c.moves[next++];
                    double at = std::round((session->Snapshot().seconds + kSitWait) * 100) / 100;
                    session->AddTap(m.side > 0 ? 'R' : 'L', at);
                    if (m.airTap > 0) session->AddTap(m.side > 0 ? 'R' : 'L', at + m.airTap);
                }
            }
            wasSitting = sitting;
        }
        // The entrance, then one seat for every move.
        ASSERT_EQ(sat.size(), c.moves.size() + 1);
        Flying f = plan.Begin();
        for (size_t i = 0; i < c.moves.size(); ++i) {
            std::vector<engine::Vector2> path;
            Landing l = plan.Fly(f, c.moves[i], &path);
            ASSERT_TRUE(plan.Land(f, c.moves[i], l, path)) << "move " << i;
            const engine::Vector2 game = sat[i + 1];
            EXPECT_NEAR(game.x, f.perch.at.x, 0.2) << "move " << i;
            EXPECT_NEAR(game.y, f.perch.at.y, 0.3) << "move " << i;
        }
    }
}
