#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/render/MinMaxGradient.h"
#include "engine/render/Particle.h"

namespace engine {

class ParticleSystemRenderer;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemShapeType { Box, Circle, Mesh };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemCustomData { Custom1, Custom2 };

// A 2D particle emitter, simulated once per frame by the render system (scaled time, or unscaled with
// main.useUnscaledTime) and drawn by the ParticleSystemRenderer it adds to its object.
//
// Playback: Play starts (or resumes) emitting for main.duration seconds, or forever when looping;
// emission comes from emission.rateOverTime and the bursts, and Emit(n) adds n particles at once
// whether or not the system plays. A playing system stops by itself once its duration is over and its
// last particle has died; Stop ends emission (and with StopEmittingAndClear removes the particles).
// Play, Stop, Pause and Clear act on the child systems too unless withChildren is false.
//
// Shapes (the emitter, in the system's local frame, moved by shape.position / rotation / scale): Box
// (a unit square scaled by shape.scale), Circle (shape.radius; radiusThickness 1 fills the disc, 0
// emits from the rim only; arc in degrees from +x), Mesh (uniform over the area of shape.mesh's
// triangles). Circles emit outwards; boxes and meshes in a random direction, as there is no z to emit
// along in 2D. randomDirectionAmount blends any direction towards a random one.
class ParticleSystem : public Behaviour {
public:
    // Whatever maxParticles says, a system holds at most this many.
    static constexpr int kMaxParticles = 100000;

    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0;  // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0;  // times (0, -9.81)
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0;
        int count = 10;
        int cycles = 1;  // 0: every interval for as long as the system emits
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Circle;
        float radius = 1;
        float radiusThickness = 1;
        float arc = 360;
        Vector3 position;
        float rotation = 0;  // degrees
        Vector3 scale{1, 1, 1};
        std::shared_ptr<Mesh> mesh;
        bool alignToDirection = false;
        float randomDirectionAmount = 0;
    };
    // Colour and size over a particle's life: linear from start to end, multiplied in.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color(1, 1, 1, 0);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1;
        float end = 0;
    };
    // Linear drag: velocity shrinks by velocity * drag * dt each step.
    struct LimitVelocityModule {
        bool enabled = false;
        float drag = 0;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    LimitVelocityModule limitVelocityOverLifetime;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` particles now (up to main.maxParticles); negative counts do nothing.
    void Emit(int count);
    // Has live particles or will make more (this system, and its children when asked).
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Copies the live particles into `out` (resized to their count); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `in` (all of them when count < 0), capped
    // at main.maxParticles. Custom data of kept indices stays; new ones start at zero.
    void SetParticles(const std::vector<Particle>& in, int count = -1);
    int GetCustomParticleData(std::vector<Vector4>& out, ParticleSystemCustomData stream) const;
    // Entries beyond the particle count are ignored; missing ones keep their value.
    void SetCustomParticleData(const std::vector<Vector4>& in, ParticleSystemCustomData stream);
    // Direct read access for drawing.
    const std::vector<Particle>& particles() const { return particles_; }

    // The colour and size a particle is drawn with now.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    // The renderer on this object, added on first use.
    ParticleSystemRenderer* renderer();
    // Emitter seed; the same seed and inputs give the same particles.
    void SetRandomSeed(uint32_t seed);

    // One simulation step; the render system calls it once per frame.
    void Simulate(float deltaTime, float unscaledDeltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Spawn(int count);
    void Step(float dt);
    float Rand();
    Vector2 RandomMeshPoint();

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool autoPlayPending_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    int cycle_ = 0;
    std::vector<int> burstsFired_;
    std::vector<Particle> particles_;
    std::vector<Vector4> custom_[2];
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    // Area table of the emitter mesh, rebuilt when the mesh's version moves. Keyed on the version alone,
    // which no two meshes share, never on the mesh's address.
    uint64_t areaVersion_ = 0;
    std::vector<float> areaCdf_;
    std::vector<size_t> areaTriangles_;  // first index of each triangle in the table
    bool warnedNoMesh_ = false;
    bool warnedCap_ = false;
};

}  // namespace engine
