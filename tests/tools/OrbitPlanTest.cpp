#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../game/play/PlaySessionFixture.h"
#include "../game/play/PlayTestLevels.h"
#include "tools/levelgen/OrbitPlan.h"

// The orbit families plan their levels on OrbitPlan: when the game's orbits, spins or jumps change,
// new levels would be planned on rides the game no longer gives.
class OrbitPlanAgainstTheGame : public PlaySession {};

TEST_F(OrbitPlanAgainstTheGame, RidesTakeThePlayerWhereThePlanSaysAndTheJumpOffIsThePlainArc) {
    using namespace levelgen::orbitplan;
    using levelgen::JumpArc;
    using Kind = OrbNode::Kind;
    struct Case {
        const char* name;
        Kind kind;
        engine::Vector2 centre;  // of the turn, relative to the block
        double rate, k;          // k: the orbit's share of a block that spins while it orbits
        double wait;
    };
    const Case cases[] = {
        {"orbit", Kind::Orbit, {-1, 3}, -45, 1, 1.0},
        {"orbit the other way", Kind::Orbit, {1.5f, 2.5f}, 40, 1, 1.5},
        {"spinning orbit, pivot further out", Kind::SpinOrbit, {-1, 3}, -40, 1.7, 1.0},
        {"spinning orbit, pivot nearer in", Kind::SpinOrbit, {1, 2.5f}, 45, 0.6, 1.5},
        {"spinner", Kind::Spin, {0, 0}, -50, 1, 0.6},  // landed on left of its centre: that end rises
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain hop right from the start pad onto the turning block, level with it.
        JumpArc in;
        in.from = {0, static_cast<float>(0.5 + JumpArc::kSitHeight)};
        double flight = *in.DescendsThrough(0.5 + JumpArc::kSitHeight);
        OrbNode o;
        o.cx = in.At(flight).x + 0.3, o.cy = 0, o.w = 3.4, o.landX = in.At(flight).x;
        SetTurn(o, c.kind, OrbPoint(o.cx + c.centre.x, o.cy + c.centre.y), c.rate, c.k);
        nlohmann::json turn = nlohmann::json::object();
        if (o.orbitRate != 0)
            turn.update({{"usePivotRotation", true},
                         {"pivotRotateSpeed", o.orbitRate},
                         {"pivotPos", {{"x", o.pivot.x}, {"y", o.pivot.y}, {"z", 0}}}});
        if (o.spinRate != 0) turn.update({{"useRotation", true}, {"rotateSpeed", o.spinRate}});
        app::LevelSession::Options start;
        start.gameFlow = true;
        session = std::make_unique<app::LevelSession>(start);
        // (A block out of the way keeps the level from being won when the turning one lights.)
        Load(
            playtest::Level(0, 3.5f,
                            {playtest::Box(0, 0, 4, 1),
                             playtest::Box(static_cast<float>(o.cx), static_cast<float>(o.cy), 3.4f, 1, turn),
                             playtest::Box(-30, 30, 2, 1)}));
        session->AddTap('R', 0.51);

        // Tapped as `curve route` taps: 0.6 s after the player sits, then the wait of the ride.
        std::vector<double> satAt;
        bool wasSitting = true;  // the player waits in the portal, parented, until the entrance
        double tapAt = -1;
        engine::Vector2 landed{}, takeOff{};
        for (int frame = 0; frame < 60 * 8; ++frame) {
            session->Step();
            double now = session->Snapshot().seconds;
            bool sitting = player()->transform()->parent() != nullptr;
            if (sitting && !wasSitting) {
                satAt.push_back(now);
                if (satAt.size() == 1) session->AddTap('R', std::round((now + 0.6) * 100) / 100);
                if (satAt.size() == 2) {
                    landed = player()->transform()->position();
                    tapAt = std::round((now + c.wait) * 100) / 100;
                    session->AddTap('R', tapAt);
                }
            }
            wasSitting = sitting;
            if (tapAt > 0 && now <= tapAt + 1e-6) takeOff = player()->transform()->position();
            if (tapAt > 0 && now > tapAt + 0.35) break;
        }
        ASSERT_EQ(satAt.size(), 2u) << "the player did not come to sit on the turning block";
        EXPECT_NEAR(landed.x, o.landX, 0.3);
        EXPECT_NEAR(landed.y, o.Sit().y, 0.1);
        // Where the ride has taken the player, from where it really landed.
        o.landX = landed.x;
        engine::Vector2 planned = o.SitAt(tapAt - satAt[1]);
        EXPECT_NEAR(takeOff.x, planned.x, 0.2);
        EXPECT_NEAR(takeOff.y, planned.y, 0.2);
        // Off the ride on the plain arc: the block's own speed does not fling the player.
        JumpArc off;
        off.from = takeOff;
        engine::Vector2 flown = player()->transform()->position();
        engine::Vector2 arc = off.At(session->Snapshot().seconds - tapAt);
        EXPECT_NEAR(flown.x, arc.x, 0.3);
        EXPECT_NEAR(flown.y, arc.y, 0.3);
    }
}
