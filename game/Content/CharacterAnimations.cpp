/*
 * Turns hand-set joint angles into the clips and state machine that animate the stick figure.
 * Small functions return a Pose by value, Clip eases from each pose to the next, and Key writes
 * the joints at every key time. Build gathers the parameters, the states with their clips, and
 * then the transitions. Where one clip plays out into another, the two meet on poses that look the
 * same, so a change to either end has to be matched in the other. Controller hands out the one
 * finished result.
 */
#include "game/Content/CharacterAnimations.h"

#include <initializer_list>

#include "engine/render/AnimationClip.h"
#include "game/Content/CharacterArt.h"

namespace Sparkwell::Content {
using namespace engine;
using Mode = AnimatorConditionMode;
using Param = AnimatorControllerParameterType;

namespace {
// Joint angles in degrees. The figure faces −x: a negative limb angle swings it forward, a positive
// shin angle bends the knee, a negative forearm angle bends the elbow, a positive torso angle leans
// forward.
struct Pose {
    float spin = 0;
    Vector2 squash{1, 1};
    // Height of the hips above the feet in world units; the default 0.21 + 0.21 = 0.42 fits
    // straight legs, and bent legs need a lower value or the feet leave the ground.
    float hips = CharacterArt::kStandingHips;
    float torso = 0, head = 0;
    float armF = 0, foreF = 0, armB = 0, foreB = 0;
    float legF = 0, shinF = 0, legB = 0, shinB = 0;
};

// Angles blend as plain numbers, not by the shortest way round, so a spin from 200 to 340 turns
// forward through 270. The factor is not clamped; Ease passes 0 to 1.
Pose Lerp(const Pose& a, const Pose& b, float t) {
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    Pose p;
    p.spin = l(a.spin, b.spin);
    p.squash = {l(a.squash.x, b.squash.x), l(a.squash.y, b.squash.y)};
    p.hips = l(a.hips, b.hips);
    p.torso = l(a.torso, b.torso);
    p.head = l(a.head, b.head);
    p.armF = l(a.armF, b.armF);
    p.foreF = l(a.foreF, b.foreF);
    p.armB = l(a.armB, b.armB);
    p.foreB = l(a.foreB, b.foreB);
    p.legF = l(a.legF, b.legF);
    p.shinF = l(a.shinF, b.shinF);
    p.legB = l(a.legB, b.legB);
    p.shinB = l(a.shinB, b.shinB);
    return p;
}

// Every clip keys every joint, so no state inherits a stray angle from the one before it.
void Key(AnimationClip& clip, float t, const Pose& p) {
    clip.AddRotationKey(CharacterArt::kSpin, t, p.spin);
    clip.AddScaleKey(CharacterArt::kSquash, t, {p.squash.x, p.squash.y, 1});
    // The hips are the only joint that is moved; the others keep the offsets they were built with
    // and only turn or scale.
    clip.AddPositionKey(CharacterArt::kHips, t, {0, p.hips, 0});
    clip.AddRotationKey(CharacterArt::kTorso, t, p.torso);
    clip.AddRotationKey(CharacterArt::kHead, t, p.head);
    clip.AddRotationKey(CharacterArt::kArmF, t, p.armF);
    clip.AddRotationKey(CharacterArt::kForearmF, t, p.foreF);
    clip.AddRotationKey(CharacterArt::kArmB, t, p.armB);
    clip.AddRotationKey(CharacterArt::kForearmB, t, p.foreB);
    clip.AddRotationKey(CharacterArt::kLegF, t, p.legF);
    clip.AddRotationKey(CharacterArt::kShinF, t, p.shinF);
    clip.AddRotationKey(CharacterArt::kLegB, t, p.legB);
    clip.AddRotationKey(CharacterArt::kShinB, t, p.shinB);
}

// Curves are linear: ease between two poses with a few in-between keys.
void Ease(AnimationClip& clip, float t0, float t1, const Pose& a, const Pose& b, int steps = 4) {
    // Both ends are keyed, so a frame between two segments is written twice with the same pose.
    // The step count must be at least 1, as it is the divisor below.
    for (int i = 0; i <= steps; ++i) {
        float u = static_cast<float>(i) / steps;
        // Smoothstep: with four steps, u = 0, 0.25, 0.5, 0.75, 1 gives s = 0, 0.156, 0.5, 0.844,
        // 1, a slow start and a slow stop.
        float s = u * u * (3 - 2 * u);
        Key(clip, t0 + (t1 - t0) * u, Lerp(a, b, s));
    }
}

struct Frame {
    float t;
    Pose pose;
};

// Frames must be listed in rising time order. The first one is keyed alone, and each later one is
// eased into from its predecessor, so a list with a single frame gives one key.
std::shared_ptr<AnimationClip> Clip(const char* name, bool loop, std::initializer_list<Frame> frames) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    const Frame* prev = nullptr;
    for (const Frame& f : frames) {
        if (prev)
            Ease(*clip, prev->t, f.t, prev->pose, f.pose);
        else
            Key(*clip, f.t, f.pose);
        prev = &f;
    }
    return clip;
}

Pose Standing() {
    Pose p;
    p.torso = 3;
    // The head hangs on the torso, so -3 cancels the torso's lean of 3 and keeps the face level.
    p.head = -3;
    p.armF = -14, p.foreF = -20;
    p.armB = 16, p.foreB = -16;
    p.legF = -9, p.shinF = 4;
    p.legB = 9, p.shinB = 4;
    p.hips = 0.41f;
    return p;
}

Pose Breathing() {
    Pose p = Standing();
    p.squash = {1.02f, 0.98f};
    p.hips = 0.40f;
    p.torso = 6;
    p.armF = -18, p.armB = 19;
    return p;
}

// Knees deep, arms forward for balance; both feet stay on the ground.
Pose Crouch() {
    Pose p;
    // Follows from the leg angles: the front shin ends up at -60 + 100 = 40 degrees, so the leg
    // reaches 0.21 * cos 60 + 0.21 * cos 40, about 0.27. Change the angles and this height
    // together.
    p.hips = 0.27f;
    p.torso = 22, p.head = -18;
    p.legF = -60, p.shinF = 100;
    p.legB = -50, p.shinB = 100;
    p.armF = -50, p.foreF = -35;
    p.armB = -25, p.foreB = -45;
    return p;
}

// Depth scales only the squash and the upper arms; the legs and hips stay as in Crouch. It may
// exceed 1: 1.25 gives a scale of 1.175 by 0.8 and arms at -100 and 70.
Pose Impact(float depth) {
    Pose p = Crouch();
    p.squash = {1 + 0.14f * depth, 1 - 0.16f * depth};
    p.armF = -50 - 40 * depth, p.armB = 20 + 40 * depth;
    return p;
}

Pose Launch() {
    Pose p;
    p.squash = {0.9f, 1.12f};
    p.hips = 0.43f;
    p.torso = 8, p.head = -8;
    p.armF = -140, p.foreF = -15;
    p.armB = -118, p.foreB = -22;
    p.legF = 4, p.shinF = 2;
    p.legB = 20, p.shinB = 8;
    return p;
}

Pose Rising() {
    Pose p;
    p.hips = 0.47f;
    p.torso = 10, p.head = -10;
    p.armF = -150, p.foreF = -15;
    p.armB = -128, p.foreB = -20;
    p.legF = -58, p.shinF = 88;
    p.legB = -18, p.shinB = 96;
    return p;
}

// A flap of 0 to 1 lowers both raised arms by 16 degrees, the front one from -118 to -102 and the
// back one from 122 to 106, while the legs shift a little.
Pose Falling(float flap) {
    Pose p;
    p.hips = 0.44f;
    p.torso = -6, p.head = 6;
    p.armF = -118 + 16 * flap, p.foreF = -22;
    p.armB = 122 - 16 * flap, p.foreB = 22;
    p.legF = -24 + 12 * flap, p.shinF = 34;
    p.legB = 8 - 10 * flap, p.shinB = 42;
    return p;
}

// Legs reaching for the ground, arms out.
Pose Bracing() {
    Pose p;
    p.squash = {0.95f, 1.05f};
    p.hips = 0.43f;
    p.torso = 4, p.head = -4;
    p.armF = -96, p.foreF = -25;
    p.armB = 75, p.foreB = 20;
    p.legF = -26, p.shinF = 18;
    p.legB = -6, p.shinB = 26;
    return p;
}

// Only the spin differs between calls, so the body holds its curl while the whole figure turns.
Pose Tuck(float spin) {
    Pose p;
    p.spin = spin;
    p.squash = {0.92f, 0.92f};
    p.hips = 0.52f;
    p.torso = 28, p.head = -10;
    p.armF = -72, p.foreF = -105;
    p.armB = -52, p.foreB = -112;
    p.legF = -118, p.shinF = 150;
    p.legB = -106, p.shinB = 146;
    return p;
}

// Standing up again, a little stretched.
Pose Rebound(float stretch) {
    Pose p = Standing();
    p.squash = {1 - stretch, 1 + stretch};
    p.hips = 0.42f;
    return p;
}

// Out of the flip: the falling pose one full turn on.
Pose FlipDone() {
    Pose p = Falling(0);
    // A full turn looks like the 0 that Fall starts with, but it must be written as 360: easing
    // from 340 to 0 would unwind the flip backwards.
    p.spin = 360;
    return p;
}

// Breath 0 is both the last pose of WallLand and the first of WallIdle, which keeps that change
// smooth.
Pose Clinging(float breath) {
    Pose p = Crouch();
    p.squash = {1 + 0.02f * breath, 1 - 0.02f * breath};
    p.hips = 0.28f - 0.01f * breath;
    p.armF = -62 - 4 * breath, p.foreF = -55;
    p.armB = -38 + 4 * breath, p.foreB = -62;
    return p;
}

std::shared_ptr<AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Character";
    for (const char* f : {"PlayerDir", "Blend", "LandForce", "LandForceSide", "Rotation"})
        c->AddParameter(f, Param::Float);
    // The default lies above both brace distances, 1.4 and 2.0, so a character whose distance has
    // not been set yet does not brace.
    c->AddParameter("Brace", Param::Float).defaultFloat = 5;  // nothing ahead
    c->AddParameter("Land", Param::Bool);
    c->AddParameter("Standing on wall", Param::Bool);
    c->AddParameter("DoubleJump", Param::Trigger);

    using C = CharacterAnimations;
    // The first state is the default: the character enters in the air.
    c->AddState(C::kFall, Clip(C::kFall, true, {{0, Falling(0)}, {0.3f, Falling(1)}, {0.6f, Falling(0)}}));
    c->AddState(C::kJump, Clip(C::kJump, false, {{0, Launch()}, {0.22f, Rising()}}));
    c->AddState(C::kBrace, Clip(C::kBrace, false, {{0, Falling(0.5f)}, {0.12f, Bracing()}}));
    c->AddState(
        C::kDoubleJump,
        Clip(
            C::kDoubleJump, false,
            {{0, Launch()}, {0.08f, Tuck(40)}, {0.22f, Tuck(200)}, {0.34f, Tuck(340)}, {0.44f, FlipDone()}}));
    c->AddState(
        C::kLand,
        Clip(C::kLand, false,
             {{0, Impact(0.6f)}, {0.07f, Impact(0.8f)}, {0.18f, Rebound(0.05f)}, {0.28f, Standing()}}));
    c->AddState(C::kLandHard, Clip(C::kLandHard, false,
                                   {{0, Impact(1)},
                                    {0.06f, Impact(1.25f)},
                                    {0.2f, Impact(1.1f)},
                                    {0.34f, Rebound(0.07f)},
                                    {0.46f, Standing()}}));
    c->AddState(C::kWallLand,
                Clip(C::kWallLand, false, {{0, Impact(0.5f)}, {0.08f, Impact(0.8f)}, {0.24f, Clinging(0)}}));
    c->AddState(C::kIdle, Clip(C::kIdle, true, {{0, Standing()}, {0.8f, Breathing()}, {1.6f, Standing()}}));
    c->AddState(C::kWallIdle,
                Clip(C::kWallIdle, true, {{0, Clinging(0)}, {0.8f, Clinging(1)}, {1.6f, Clinging(0)}}));

    // A double jump restarts the flip from anywhere, also from a flip in progress.
    c->AddAnyStateTransition(C::kDoubleJump).When(Mode::If, "DoubleJump").canTransitionToSelf = true;

    // These conditions overlap: plain Land also holds whenever the other two do, so the narrower
    // cases are added first. LandForce is negative and a lower value is harder: -30 gives
    // LandHard, -18 gives Land.
    for (const char* air : {C::kFall, C::kJump, C::kBrace, C::kDoubleJump}) {
        c->AddTransition(air, C::kWallLand).When(Mode::If, "Land").When(Mode::If, "Standing on wall");
        c->AddTransition(air, C::kLandHard)
            .When(Mode::If, "Land")
            .When(Mode::Less, "LandForce", C::kHardLandingForce);
        c->AddTransition(air, C::kLand).When(Mode::If, "Land");
    }
    // The gap between 0 and 0.5 stops flicker: at a Blend of 0.2, Jump and Fall each stay as they
    // are.
    c->AddTransition(C::kJump, C::kFall).When(Mode::Less, "Blend", 0);
    c->AddTransition(C::kFall, C::kJump).When(Mode::Greater, "Blend", 0.5f);
    for (const char* air : {C::kFall, C::kJump})
        c->AddTransition(air, C::kBrace).When(Mode::Less, "Brace", C::kBraceDistance);
    // Bracing starts below 1.4 but ends only above 2.0, so a distance wavering around 1.4 does not
    // toggle the state.
    c->AddTransition(C::kBrace, C::kFall).When(Mode::Greater, "Brace", C::kBraceReleaseDistance);
    c->AddTransition(C::kDoubleJump, C::kFall).ExitTime(1);

    // Dropping off an edge also clears Land and so passes through Jump; a Blend below 0 then leads
    // on to Fall.
    for (const char* ground : {C::kLand, C::kLandHard, C::kWallLand, C::kIdle, C::kWallIdle})
        c->AddTransition(ground, C::kJump).When(Mode::IfNot, "Land");
    c->AddTransition(C::kLand, C::kIdle).ExitTime(1);
    c->AddTransition(C::kLandHard, C::kIdle).ExitTime(1);
    c->AddTransition(C::kWallLand, C::kWallIdle).ExitTime(1);
    c->AddTransition(C::kIdle, C::kWallIdle).When(Mode::If, "Standing on wall");
    c->AddTransition(C::kWallIdle, C::kIdle).When(Mode::IfNot, "Standing on wall");
    return c;
}
}  // namespace

// The static local is built on the first call and kept. Callers get a pointer to const because all
// characters share this one object.
std::shared_ptr<const AnimatorController> CharacterAnimations::Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

}  // namespace Sparkwell::Content
