/*
 * Checks a level document in a fixed order: blocks, the block needed to win, walls, then no-revive
 * zones. The helpers return a reason or an empty string, and the first reason found travels up
 * with its key path in front. Sizes are tested as !(x > 0) rather than x <= 0, so a NaN is refused
 * as well.
 */
#include "game/Game/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/geometry/ConvexDecomposer.h"
#include "game/Game/GameLevelData.h"

namespace Sparkwell::Game {

namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string PairText(engine::Vector2 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ")"; }

// The commonest degenerate outlines in plain words; the decomposer names the rest.
std::string FlatOutline(const std::vector<engine::Vector2>& points) {
    if (points.size() < 3) return "a polygon needs at least 3 points, found " + std::to_string(points.size());
    size_t far = 0;
    double farDist = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        // Finds the point farthest from the first one, which gives the longest base line for the
        // test below. Doubles keep the differences of large coordinates exact enough.
        double dx = double(points[i].x) - points[0].x, dy = double(points[i].y) - points[0].y;
        if (double d = std::hypot(dx, dy); d > farDist) farDist = d, far = i;
    }
    if (farDist < 1e-6) return "all points are the same";
    const double ax = double(points[far].x) - points[0].x, ay = double(points[far].y) - points[0].y;
    for (const engine::Vector2& p : points) {
        double px = double(p.x) - points[0].x, py = double(p.y) - points[0].y;
        // The cross product is farDist times the point's distance from the base line, so the
        // tolerance grows with the outline: with farDist 10, a point more than 0.00001 off the
        // line is enough to make it not flat.
        if (std::fabs(ax * py - ay * px) > 1e-6 * farDist * farDist) return {};
    }
    return "all points lie on one line";
}

// The decomposer is asked only when the simple tests find nothing, so the plainer wording wins.
std::string PolygonProblem(const std::vector<engine::Vector2>& points) {
    std::string why = FlatOutline(points);
    if (why.empty()) why = engine::ConvexDecompositionProblem(points);
    return why.empty() ? why : why + ": the polygon makes no collider";
}

// Only the size fields of the block's own shape are looked at; leftovers of another shape do no
// harm. Force field, tutorial text and explode points count only while their switch is on.
std::string BlockProblem(const BlockData& b, const std::string& at) {
    switch (b.shape) {
        case ShapeType::Box:
            if (!(b.boxSize.x > 0 && b.boxSize.y > 0))
                return at + ".boxSize: a Box block needs a width and a height above 0, found " +
                       PairText(b.boxSize);
            break;
        case ShapeType::Circle:
            if (!(b.circleRadius > 0))
                return at + ".circleRadius: a Circle block needs a radius above 0, found " +
                       Num(b.circleRadius);
            break;
        case ShapeType::Polygon:
            if (std::string why = PolygonProblem(b.polygonPoints); !why.empty())
                return at + ".polygonPoints: " + why;
            break;
    }
    if (b.useEffector && !(b.effectorRadius > 0))
        return at + ".effectorRadius: a force field needs a radius above 0, found " + Num(b.effectorRadius);
    if (b.showTutorialtext && !(b.tutorialFontSize > 0))
        return at + ".tutorialFontSize: a tutorial text needs a font size above 0, found " +
               Num(b.tutorialFontSize);
    if (b.useExplode && b.shape == ShapeType::Box) {
        const float hx = b.boxSize.x / 2, hy = b.boxSize.y / 2;
        for (std::size_t k = 0; k < b.explodePoints.size(); ++k) {
            engine::Vector2 p = b.explodePoints[k];
            // For a box of 4 by 2 the half sizes are 2 and 1: (1.5, 0.5) passes, (2, 0) lies on
            // the edge and fails, and (0, 0) fails as the centre.
            if (!(std::fabs(p.x) < hx && std::fabs(p.y) < hy) || p.magnitude() < 1e-4f)
                return at + ".explodePoints[" + std::to_string(k) + "]: " + PairText(p) +
                       " is not inside the block (away from its centre), so it cuts nothing";
        }
    }
    return {};
}

}  // namespace

std::string LevelRules::Check(const GameLevelData& data) {
    for (std::size_t i = 0; i < data.blockData.size(); ++i)
        if (std::string why = BlockProblem(data.blockData[i], "blockData[" + std::to_string(i) + "]");
            !why.empty())
            return why;
    // none_of is true for an empty list, so a document without blocks is refused here too.
    if (std::none_of(data.blockData.begin(), data.blockData.end(),
                     [](const BlockData& b) { return b.mustBeListToWin; }))
        return "blockData: no block has mustBeListToWin, so the level cannot be won";
    for (std::size_t i = 0; i < data.wallData.size(); ++i) {
        engine::Vector2 s = data.wallData[i].size;
        if (!(s.x > 0 && s.y > 0))
            return "wallData[" + std::to_string(i) +
                   "].size: a wall needs a width and a height above 0, found " + PairText(s);
    }
    for (std::size_t i = 0; i < data.noReviveZonesData.size(); ++i) {
        const auto& points = data.noReviveZonesData[i].positions;
        if (points.empty()) continue;  // the template's own polygon
        if (std::string why = PolygonProblem(points); !why.empty())
            return "noReviveZonesData[" + std::to_string(i) + "].positions: " + why;
    }
    return {};
}

}  // namespace Sparkwell::Game
