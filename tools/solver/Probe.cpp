/*
 * Steps a level session one frame at a time until something worth reporting happens and sums that
 * moment up. Run decides when to stop, Observe gathers the clock, lit blocks, stars and what the
 * player sits on into a ProbeResult, and Serialize and Parse carry that through a pipe as one line
 * of text. Tap scripts have a text form of their own here, written by FormatTaps and read back by
 * ParseTaps. A probe steps the session it was given, so calls to Run follow on from each other.
 */
#include "tools/solver/Probe.h"

#include <cstdio>
#include <sstream>

#include "app/LevelSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/Game/Wall.h"

namespace solver {

using Sparkwell::Game::PlayerController;

namespace {

// Trailing zeros say nothing: 2.50 is written 2.5, 3.00 as 3.
std::string Seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", t);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    // The zeros stop at the point, so 10.00 becomes 10 and not 1.
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string FormatTaps(const std::vector<Tap>& taps) {
    std::string out;
    for (const Tap& t : taps) {
        if (!out.empty()) out += ',';
        out += t.side;
        out += '@' + Seconds(t.t);
        if (t.measured()) out += '[' + Seconds(t.earliest) + ".." + Seconds(t.latest) + ']';
    }
    return out;
}

bool ParseTaps(const std::string& text, std::vector<Tap>& out, std::string& error) {
    std::vector<std::pair<char, double>> taps;
    std::vector<std::pair<double, double>> windows;
    error = engine::ScriptedInput::ParseTaps(text, taps, &windows);
    if (!error.empty()) return false;
    out.clear();
    for (size_t i = 0; i < taps.size(); ++i) {
        Tap t{taps[i].first, taps[i].second};
        // A pair with equal ends stands for a tap without a window, which stays NAN.
        if (windows[i].first != windows[i].second)
            t.earliest = windows[i].first, t.latest = windows[i].second;
        out.push_back(t);
    }
    return true;
}

double NarrowestWindow(const std::vector<Tap>& taps) {
    // Comparisons with NAN are false, so the negated test below takes the first measured tap.
    double narrowest = NAN;
    for (const Tap& t : taps)
        if (t.measured() && !(t.window() >= narrowest)) narrowest = t.window();
    return narrowest;
}

std::string ProbeResult::Serialize() const {
    std::ostringstream o;
    // Nine digits bring a float back exactly; the default six would not.
    o.precision(9);
    o << "probe " << static_cast<int>(stop) << ' ' << frame << ' ' << seconds << ' ' << requiredLit << ' '
      << requiredTotal << ' ' << lit << ' ' << stars << ' ' << ridden << ' ' << litMask << ' ' << x << ' '
      << y;
    return o.str();
}

bool ProbeResult::Parse(const std::string& text, ProbeResult& out) {
    std::istringstream in(text);
    std::string tag;
    int stop = 0;
    // The tag and the order of the fields have to match Serialize. A failed read may leave out
    // partly filled.
    if (!(in >> tag) || tag != "probe") return false;
    in >> stop >> out.frame >> out.seconds >> out.requiredLit >> out.requiredTotal >> out.lit >> out.stars >>
        out.ridden >> out.litMask >> out.x >> out.y;
    if (!in) return false;
    out.stop = static_cast<Stop>(stop);
    return true;
}

// Frames are counted from here, so a probe made on a session already under way starts at 0.
Probe::Probe(app::LevelSession& session) : session_(session), startFrame_(engine::Time::frameCount()) {}

int Probe::frame() const { return static_cast<int>(engine::Time::frameCount() - startFrame_); }

double Probe::seconds() const { return session_.Snapshot().seconds; }

void Probe::StepTo(int target) {
    while (frame() < target) session_.Step(1);
}

ProbeResult Probe::Observe(Stop stop) const {
    ProbeResult r;
    r.stop = stop;
    r.frame = frame();
    app::LevelSession::Outcome o = session_.Snapshot();
    r.seconds = o.seconds;
    r.lit = o.lit;
    r.stars = o.stars;
    r.x = o.playerX;
    r.y = o.playerY;
    Sparkwell::Game::GameLevel* level = session_.level();
    if (!level) return r;
    for (size_t i = 0; i < level->blocks.size(); ++i) {
        Sparkwell::Game::BlockController* b = level->blocks[i].get();
        if (!b) continue;
        if (b->mustBeListToWin) ++r.requiredTotal;
        if (!b->IsLit()) continue;
        if (b->mustBeListToWin) ++r.requiredLit;
        // The mask has room for block indexes 0 to 63; shifting by more would be undefined.
        if (i < 64) r.litMask |= uint64_t{1} << i;
    }
    PlayerController* p = level->player.get();
    if (p) {
        // One is added to the index before the sign, which keeps 0 for nothing: block 0 gives 1,
        // wall 0 gives -1.
        if (auto* b = p->parentBlock()) {
            for (size_t i = 0; i < level->blocks.size(); ++i)
                if (level->blocks[i].get() == b) r.ridden = static_cast<int>(i) + 1;
        } else if (engine::Transform* parent = p->transform()->parent()) {
            for (size_t i = 0; i < level->walls.size(); ++i)
                if (level->walls[i] && level->walls[i]->transform() == parent)
                    r.ridden = -static_cast<int>(i) - 1;
        }
    }
    return r;
}

ProbeResult Probe::Run(double settleFrom, double limit, bool fallIsFinal) {
    const float killDistance = Sparkwell::Data::GameSettings::Player().killPlayerY;
    // Steps before it looks, so each call moves the session on by at least one frame. Win, loss
    // and limit are tested before settleFrom and end the run even earlier than that; Trace uses
    // this with a settleFrom past the limit, where landings can no longer count.
    for (;;) {
        session_.Step(1);
        app::LevelSession::Outcome o = session_.Snapshot();
        if (o.won) return Observe(Stop::Won);
        if (o.failed) return Observe(Stop::Failed);
        if (o.seconds >= limit) return Observe(Stop::Timeout);
        if (o.seconds < settleFrom) continue;
        PlayerController* p = session_.level() ? session_.level()->player.get() : nullptr;
        if (!p || !p->canInteract) continue;
        // Below every block and wall, falling, with no tap left: nothing can catch the player any
        // more, so the rest of the fall need not be watched.
        if (fallIsFinal && !p->transform()->parent() && p->body() && p->body()->velocity().y < 0 &&
            o.playerY < session_.level()->lowestY + killDistance - 1.5f)
            return Observe(Stop::Failed);
        if (engine::Time::timeScale() == 0) return Observe(Stop::Frozen);
        // Sitting needs both a parent and all jumps given back; a parent alone does not end the
        // run.
        bool riding = p->transform()->parent() != nullptr && p->jumpsRemaining() == p->jumpsAmmount;
        if (riding) return Observe(Stop::Settled);
    }
}

}  // namespace solver
