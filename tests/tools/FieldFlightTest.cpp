#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../game/play/PlaySessionFixture.h"
#include "../game/play/PlayTestLevels.h"
#include "tools/levelgen/FieldFlight.h"

namespace {

using levelgen::FieldFlight;
using playtest::Box;

double DistanceToPath(engine::Vector2 p, const std::vector<engine::Vector2>& path) {
    double best = 1e9;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        double ax = path[i].x, ay = path[i].y, bx = path[i + 1].x - ax, by = path[i + 1].y - ay;
        double len = bx * bx + by * by;
        double t = len > 0 ? std::clamp(((p.x - ax) * bx + (p.y - ay) * by) / len, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - ax - t * bx, p.y - ay - t * by));
    }
    return best;
}

}  // namespace

// The field families plan their levels on FieldFlight: when the game's jump or its fields change,
// new levels would be planned on flights the game no longer flies.
class FieldFlightAgainstTheGame : public PlaySession {};

TEST_F(FieldFlightAgainstTheGame, JumpsOutOfFieldsFollowTheModel) {
    struct Case {
        float radius, power;
        double airTap;
    };
    const Case cases[] = {{0, 0, 0.45}, {2.5f, -10, 0}, {2.5f, -10, 0.45},
                          {2, -5, 0.3}, {3, 25, 0.3},   {2.5f, 10, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + " power " + std::to_string(c.power) +
                     " air tap " + std::to_string(c.airTap));
        nlohmann::json field = nlohmann::json::object();
        if (c.radius > 0)
            field = {{"useEffector", true}, {"effectorRadius", c.radius}, {"effectorPower", c.power}};
        // Started as the game starts levels (the solver plays them so too).
        app::LevelSession::Options start;
        start.gameFlow = true;
        session = std::make_unique<app::LevelSession>(start);
        // The far block keeps the level going once the pad is lit.
        Load(playtest::Level(0, 4, {Box(0, 0, 4, 1, field), Box(30, -30, 2, 1)}));
        std::string taps = "R@0.51,R@1.5";
        if (c.airTap > 0) taps += ",R@" + std::to_string(1.5 + c.airTap);
        std::string err;
        ASSERT_TRUE(session->SetTaps(taps, err)) << err;
        session->StepUntil(1.5);
        engine::Vector2 sit = player()->transform()->position();
        std::vector<FieldFlight::Field> fields;
        if (c.radius > 0) fields.push_back({0, 0, c.radius, c.power});
        // Frames are 1/60 s and steps 1/50 s: an air tap may act a step earlier or later than the
        // model's rounding puts it, so the nearest of the three counts.
        std::vector<std::vector<engine::Vector2>> paths;
        for (double shift : {-FieldFlight::kStep, 0.0, FieldFlight::kStep})
            if (c.airTap > 0 || shift == 0)
                paths.push_back(FieldFlight::Fly(sit, 1, c.airTap + shift, 1, fields, 1.3));
        std::vector<double> worst(paths.size(), 0);
        for (int compared = 0; compared < 60;) {
            session->Step();
            engine::Vector2 p = player()->transform()->position();
            if (p.x == sit.x && p.y == sit.y) continue;
            for (size_t i = 0; i < paths.size(); ++i)
                worst[i] = std::max(worst[i], DistanceToPath(p, paths[i]));
            ++compared;
        }
        EXPECT_LT(*std::min_element(worst.begin(), worst.end()), 0.03);
    }
}
