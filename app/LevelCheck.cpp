#include "app/LevelCheck.h"

#include <cmath>
#include <cstdio>

#include "app/LevelSession.h"
#include "engine/core/Log.h"
#include "engine/geometry/ConvexDecomposer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/LevelRules.h"

namespace app {
using Sparkwell::Game::GameLevelData;

namespace {

std::string Fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

bool Finite(const LevelSession::Outcome& o) { return std::isfinite(o.playerX) && std::isfinite(o.playerY); }

// A collider that is meant to be in the world (enabled, object active) but made no shape.
bool LacksShape(const Sparkwell::Game::BlockController* b) {
    const engine::Collider2D* c = b ? b->col.get() : nullptr;
    return c && c->enabled() && c->gameObject()->activeInHierarchy() && c->shapeCount() == 0;
}

std::string BuiltProblem(LevelSession& session, const GameLevelData& data) {
    Sparkwell::Game::GameLevel* level = session.level();
    if (!level) return "the level was not built";
    for (size_t i = 0; i < level->blocks.size(); ++i)
        if (LacksShape(level->blocks[i].get()))
            return "blockData[" + std::to_string(i) +
                   "]: the block makes no collider (too small or degenerate)";
    // A bomb's parts wait inactive until it explodes: their outlines are checked as they will be built.
    for (size_t i = 0; i < level->blocks.size(); ++i) {
        const Sparkwell::Game::BlockController* b = level->blocks[i].get();
        if (!b) continue;
        std::vector<Sparkwell::Game::BlockController*> parts = b->ExplosionParts();
        for (size_t k = 0; k < parts.size(); ++k) {
            const auto* poly = dynamic_cast<const engine::PolygonCollider2D*>(parts[k]->col.get());
            std::string why = poly ? engine::ConvexDecompositionProblem(poly->points()) : std::string();
            if (!why.empty())
                return "blockData[" + std::to_string(i) + "].explodePoints: part " + std::to_string(k) +
                       " of the bomb makes no collider (" + why + ")";
        }
    }
    if (data.player.y < level->lowestY)
        return "player: the start point y " + Fmt(data.player.y) + " is below the kill height " +
               Fmt(level->lowestY);
    return {};
}

// What the trial run logs is not the verdict: the log is off while it runs.
struct QuietLog {
    bool was = engine::Log::Enabled();
    QuietLog() { engine::Log::SetEnabled(false); }
    ~QuietLog() { engine::Log::SetEnabled(was); }
};

}  // namespace

std::string LevelCheck::Check(const GameLevelData& data, const std::string& name) {
    if (std::string why = Sparkwell::Game::LevelRules::Check(data); !why.empty()) return why;
    QuietLog quiet;
    LevelSession session;
    std::string error;
    if (!session.LoadData(data, name, error)) return error;
    session.Step(1);  // colliders join the world and the kill height is set in the first frame
    if (std::string why = BuiltProblem(session, data); !why.empty()) return why;

    // Nobody taps: the player must still be there when the first tap comes.
    LevelSession::Outcome o = session.Snapshot();
    while (o.seconds + 1e-9 < kWaitSeconds && !o.failed && Finite(o)) {
        session.Step(1);
        o = session.Snapshot();
    }
    if (!Finite(o)) return "player: the position becomes non-finite at " + Fmt(o.seconds) + " s";
    if (o.failed) return "player: dies before the first tap (" + o.failType + " at " + Fmt(o.seconds) + " s)";

    // Then the player comes in and jumps right and left: whatever the outcome, it stays finite.
    for (double t = kWaitSeconds; t < kWaitSeconds + kPlaySeconds; t += 0.75)
        session.AddTap(static_cast<int>((t - kWaitSeconds) / 0.75) % 2 ? 'L' : 'R', t);
    while (o.seconds + 1e-9 < kWaitSeconds + kPlaySeconds && !o.failed && !o.won) {
        session.Step(1);
        o = session.Snapshot();
        if (!Finite(o)) return "player: the position becomes non-finite at " + Fmt(o.seconds) + " s";
    }
    return {};
}

std::optional<GameLevelData> LevelCheck::ReadPlayable(const std::string& path, std::string& error) {
    Sparkwell::Game::GameLevelParseResult parsed = GameLevelData::ReadFile(path);
    if (!parsed) {
        error = parsed.error;
        return std::nullopt;
    }
    if (std::string why = Check(*parsed.data, NameOf(path)); !why.empty()) {
        error = path + ": " + why;
        return std::nullopt;
    }
    return std::move(parsed.data);
}

std::string LevelCheck::NameOf(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

}  // namespace app
