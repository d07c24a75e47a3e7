/*
 * Runs a particle emitter. Playback calls only change state, Simulate turns frame time into at
 * most one Step, Step ages and moves particles before emitting, and Spawn places new ones from the
 * shape. particles_ and the two custom_ arrays are parallel by index, so whatever adds, removes or
 * moves particles must treat all three alike. Random values are drawn from rng_ in a fixed order,
 * so adding or reordering a Rand call changes what a given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
constexpr float kGravity = -9.81f;

Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void ParticleSystem::Awake() {
    RenderSystem::Ensure();
    // Called for its side effect: it adds the drawing component if the object has none.
    renderer();
    // The initial value from the header marks a generator nobody has seeded. SetRandomSeed yields
    // values below 2^33 and cannot produce it, so a seed chosen before Awake is kept.
    if (rng_ == 0x9E3779B97F4A7C15ull) SetRandomSeed(static_cast<uint32_t>(Random::Next()));
}

void ParticleSystem::OnEnable() {
    // Decided at the first simulation step, so settings made right after AddComponent count.
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    autoPlayPending_ = false;
    particles_.clear();
    custom_[0].clear();
    custom_[1].clear();
    state_ = State::Stopped;
    emitting_ = false;
}

ParticleSystemRenderer* ParticleSystem::renderer() {
    if (auto* r = GetComponent<ParticleSystemRenderer>()) return r;
    return gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    // A xorshift state of zero would stay zero for good, hence the forced low bit. Shifting first
    // keeps seeds distinct: 0 becomes 1, 5 becomes 11.
    rng_ = (static_cast<uint64_t>(seed) << 1) | 1;  // never zero
}

float ParticleSystem::Rand() {
    // xorshift64*
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits fit a float exactly, so the result is at least 0 and strictly below 1.
    uint64_t r = rng_ * 0x2545F4914F6CDD1Dull;
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

// Collects the systems a playback call acts on. The const_cast lets the const IsAlive share it
// with the calls that change state.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending_ = false;
        // Resuming keeps the time, the emission remainder and the burst counts; only the restart
        // further down resets them.
        if (ps->state_ == State::Paused) {
            ps->state_ = State::Playing;
            continue;
        }
        // Playing again while emitting does not rewind. A system past its duration with particles
        // still alive does restart, and keeps those particles.
        if (ps->state_ == State::Playing && ps->emitting_) continue;
        ps->state_ = State::Playing;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->emitAccumulator_ = 0;
        ps->cycle_ = 0;
        ps->burstsFired_.assign(ps->emission.bursts.size(), 0);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending_ = false;
        ps->state_ = State::Stopped;
        ps->emitting_ = false;
        ps->time_ = 0;
        // Without the clear, leftover particles live out their time: Simulate still steps a
        // stopped system, and Step returns before its emission part.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            ps->particles_.clear();
            ps->custom_[0].clear();
            ps->custom_[1].clear();
        }
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->autoPlayPending_ = false;
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->particles_.clear();
        ps->custom_[0].clear();
        ps->custom_[1].clear();
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* ps : Family(withChildren))
        if (!ps->particles_.empty() || ps->isEmitting() || (ps->state_ == State::Paused && ps->emitting_))
            return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
    // The cap applies after count: 50 particles given, count 20 and maxParticles 10 keeps 10. A
    // negative maxParticles acts as 0.
    n = std::min(n, static_cast<size_t>(std::clamp(main.maxParticles, 0, kMaxParticles)));
    particles_.assign(in.begin(), in.begin() + static_cast<ptrdiff_t>(n));
    for (auto& c : custom_) c.resize(n);
}

int ParticleSystem::GetCustomParticleData(std::vector<Vector4>& out, ParticleSystemCustomData stream) const {
    const auto& c = custom_[stream == ParticleSystemCustomData::Custom1 ? 0 : 1];
    out.assign(c.begin(), c.end());
    out.resize(particles_.size());
    return static_cast<int>(out.size());
}

void ParticleSystem::SetCustomParticleData(const std::vector<Vector4>& in, ParticleSystemCustomData stream) {
    auto& c = custom_[stream == ParticleSystemCustomData::Custom1 ? 0 : 1];
    c.resize(particles_.size());
    std::copy_n(in.begin(), std::min(in.size(), c.size()), c.begin());
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    return p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, p.normalizedAge());
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    return p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, p.normalizedAge());
}

// Picks a point spread evenly over the mesh's area: a table of running area totals selects a
// triangle in proportion to its size, then two random numbers place the point inside it.
Vector2 ParticleSystem::RandomMeshPoint() {
    const Mesh* mesh = shape.mesh.get();
    if (!mesh || mesh->triangles().empty()) {
        if (!warnedNoMesh_)
            Log::Warning("ParticleSystem '" + gameObject()->name + "': mesh shape without a mesh");
        warnedNoMesh_ = true;
        return {};
    }
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // Mesh versions start at 1, so the initial 0 forces a build on first use.
    if (areaVersion_ != mesh->version()) {
        areaCdf_.clear();
        areaTriangles_.clear();
        float total = 0;
        const int n = mesh->vertexCount();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // Vertices may have been replaced by fewer since the triangles were set.
            if (t[i] >= n || t[i + 1] >= n || t[i + 2] >= n) continue;
            Vector2 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            total += std::fabs(Vector2::Cross(b - a, c - a)) * 0.5f;
            areaCdf_.push_back(total);
            // Skipped triangles leave no entry, so a table position is not a triangle number and
            // the first index has to be stored.
            areaTriangles_.push_back(i);
        }
        areaVersion_ = mesh->version();
    }
    if (areaCdf_.empty()) return {};
    size_t tri = 0;
    if (areaCdf_.back() > 0) {
        // Areas 1 and 3 give the table {1, 4}: a draw of 0.2 picks 0.8 and lands in the first
        // triangle, 0.5 picks 2 and lands in the second. Zero-area triangles repeat the previous
        // total, so upper_bound passes over them.
        float pick = Rand() * areaCdf_.back();
        tri =
            static_cast<size_t>(std::upper_bound(areaCdf_.begin(), areaCdf_.end(), pick) - areaCdf_.begin());
        tri = std::min(tri, areaCdf_.size() - 1);
    } else {
        // All triangles have zero area, so each gets the same chance.
        tri = static_cast<size_t>(Rand() * static_cast<float>(areaCdf_.size())) % areaCdf_.size();
    }
    const size_t first = areaTriangles_[tri];
    Vector2 a = v[t[first]], b = v[t[first + 1]], c = v[t[first + 2]];
    float r1 = Rand(), r2 = Rand();
    // Two free numbers would cover the whole parallelogram. Folding the far half back keeps the
    // point in the triangle: 0.8 and 0.7 become 0.2 and 0.3.
    if (r1 + r2 > 1) r1 = 1 - r1, r2 = 1 - r2;
    return a + (b - a) * r1 + (c - a) * r2;
}

void ParticleSystem::Spawn(int count) {
    if (main.maxParticles > kMaxParticles && !warnedCap_) {
        Log::Warning("ParticleSystem '" + gameObject()->name + "': maxParticles is capped at " +
                     std::to_string(kMaxParticles));
        warnedCap_ = true;
    }
    // A full system drops new particles rather than replacing old ones: with a limit of 1000 and
    // 995 alive, a request for 20 adds 5.
    int room = std::clamp(main.maxParticles, 0, kMaxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix2D& m = transform()->localToWorldMatrix();
    for (int i = 0; i < count; ++i) {
        // Drawn for each particle, whether or not the shape uses it. With the shape disabled, it
        // is the direction of travel.
        float angle = Rand() * 2 * Mathf::PI;
        Vector2 randomDir{std::cos(angle), std::sin(angle)};
        Vector2 p, dir = randomDir;
        if (shape.enabled) {
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Box:
                    p = {(Rand() - 0.5f) * shape.scale.x, (Rand() - 0.5f) * shape.scale.y};
                    break;
                case ParticleSystemShapeType::Circle: {
                    float a = Rand() * shape.arc * Mathf::Deg2Rad;
                    float inner = 1 - Mathf::Clamp01(shape.radiusThickness);
                    // The square root spreads points evenly by area; a plain random radius would
                    // crowd the centre. Radius 2 and thickness 0.5 give an inner fraction of 0.5,
                    // so r runs from 2 * sqrt(0.25) = 1 to 2.
                    float r = shape.radius * std::sqrt(Mathf::Lerp(inner * inner, 1, Rand()));
                    dir = {std::cos(a), std::sin(a)};
                    p = {dir.x * r * shape.scale.x, dir.y * r * shape.scale.y};
                    break;
                }
                case ParticleSystemShapeType::Mesh: {
                    Vector2 q = RandomMeshPoint();
                    p = {q.x * shape.scale.x, q.y * shape.scale.y};
                    break;
                }
            }
            p = Rotate(p, shape.rotation) + Vector2(shape.position);
            dir = Rotate(dir, shape.rotation);
            if (shape.randomDirectionAmount > 0) {
                // Opposite directions can cancel to zero when blended, which would leave the
                // particle without a heading, so the random direction takes over.
                Vector2 blended = Vector2::Lerp(dir, randomDir, shape.randomDirectionAmount).normalized();
                dir = blended.sqrMagnitude() > 0 ? blended : randomDir;
            }
        }
        Particle pt;
        float speed = main.startSpeed.Evaluate(Rand());
        if (world) {
            pt.position = Vector3(m.MultiplyPoint(p).x, m.MultiplyPoint(p).y, transform()->worldZ());
            // Normalized after the transform, so the object's scale moves the spawn point but does
            // not change the speed. dir is updated as well because alignToDirection below reads
            // it.
            Vector2 wd = m.MultiplyVector(dir).normalized();
            pt.velocity = wd * speed;
            dir = wd;
        } else {
            pt.position = p;
            pt.velocity = dir * speed;
        }
        pt.startLifetime = main.startLifetime.Evaluate(Rand());
        pt.remainingLifetime = pt.startLifetime;
        pt.startSize = main.startSize.Evaluate(Rand());
        pt.startColor = main.startColor.Evaluate(Rand());
        pt.rotation = shape.alignToDirection ? std::atan2(dir.y, dir.x) * Mathf::Rad2Deg
                                             : main.startRotation.Evaluate(Rand());
        pt.randomSeed = static_cast<uint32_t>(Rand() * 4294967295.0f);
        particles_.push_back(pt);
    }
    for (auto& c : custom_) c.resize(particles_.size());
}

void ParticleSystem::Simulate(float deltaTime, float unscaledDeltaTime) {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        // Play, Stop and Pause clear the pending flag, so an explicit call made before the first
        // step wins over playOnAwake. Children are left out because each system decides for itself
        // here.
        if (main.playOnAwake && state_ == State::Stopped) Play(false);
    }
    if (state_ == State::Paused) return;
    float dt = (main.useUnscaledTime ? unscaledDeltaTime : deltaTime) * main.simulationSpeed;
    // Zero, negative, infinite or NaN time skips the step, while the check for a finished system
    // below still runs.
    if (dt > 0 && std::isfinite(dt)) Step(dt);
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Step(float dt) {
    // Move and age the live particles; the dead are removed in place, keeping the order.
    Vector2 g{0, kGravity * main.gravityModifier};
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && g.y != 0)
        g = transform()->localToWorldMatrix().Inverse().MultiplyVector(g);
    // Floored at zero because a long step would otherwise reverse the motion: drag 5 gives 0.5 at
    // dt 0.1, but -0.5 at dt 0.3.
    const float drag =
        limitVelocityOverLifetime.enabled ? std::max(0.0f, 1 - limitVelocityOverLifetime.drag * dt) : 1;
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        // Written as a negation so that a NaN lifetime also counts as dead.
        if (!(p.remainingLifetime > 0)) continue;
        p.velocity = Vector3(p.velocity.x + g.x * dt, p.velocity.y + g.y * dt, p.velocity.z) * drag;
        p.position += p.velocity * dt;
        // Custom data moves with its particle: if the second of three dies, the third's entries
        // shift to slot 1 in all arrays.
        if (keep != i) {
            particles_[keep] = p;
            custom_[0][keep] = custom_[0][i];
            custom_[1][keep] = custom_[1][i];
        }
        ++keep;
    }
    particles_.resize(keep);
    custom_[0].resize(keep);
    custom_[1].resize(keep);

    if (state_ != State::Playing || !emitting_) return;
    const float duration = main.duration > 1e-3f ? main.duration : 1e-3f;
    // Bursts may be added or removed while playing; the counts at remaining positions are kept and
    // new ones start at zero.
    if (burstsFired_.size() != emission.bursts.size()) burstsFired_.resize(emission.bursts.size(), 0);
    float t0 = time_, t1 = time_ + dt;
    // Each pass covers the part of the step inside one cycle. With duration 1, time 0.8 and dt
    // 0.5, the first pass runs from 0.8 to 1 and the next from 0 to 0.3. The guard bounds the work
    // when a step spans very many short cycles.
    for (int guard = 0; guard < 1000; ++guard) {
        float segEnd = std::min(t1, duration);
        if (emission.enabled) {
            float rate = std::max(0.0f, emission.rateOverTime.Evaluate(Rand()));
            // Fractions carry over between steps, or low rates would never emit. At rate 10 and dt
            // 0.016 each step adds 0.16; the seventh reaches 1.12, spawns one and keeps 0.12.
            emitAccumulator_ += rate * (segEnd - t0);
            int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            Spawn(n);
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                const Burst& burst = emission.bursts[b];
                // The fired count gives the next due time, so a burst is not repeated in later
                // steps. Time 0.5, interval 0.2 and 3 cycles is due at 0.5, 0.7 and 0.9, but a
                // duration of 0.8 cuts off the last. The minimum interval keeps the due time
                // advancing, which ends the loop for unlimited cycles.
                while (burst.cycles <= 0 || burstsFired_[b] < burst.cycles) {
                    float at =
                        burst.time + static_cast<float>(burstsFired_[b]) * std::max(burst.interval, 1e-3f);
                    if (at > segEnd || at >= duration) break;
                    Spawn(burst.count);
                    ++burstsFired_[b];
                }
            }
        }
        if (t1 < duration) {
            time_ = t1;
            return;
        }
        // Only emission ends here. The state stays Playing until the last particle dies and
        // Simulate marks the system stopped.
        if (!main.loop) {
            time_ = duration;
            emitting_ = false;
            return;
        }
        // Next cycle.
        t1 -= duration;
        t0 = 0;
        time_ = 0;
        ++cycle_;
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
    }
    // Reached only when the guard runs out; the rest of the step's time is dropped and the cycle
    // starts over.
    time_ = 0;
}

}  // namespace engine
