#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Content/CharacterAnimations.h"
#include "game/Content/CharacterArt.h"
#include "game/Game/AnimationController.h"

using namespace engine;
using Sparkwell::Content::CharacterAnimations;
using Sparkwell::Content::CharacterArt;
using Sparkwell::Game::AnimationController;

namespace {

// A kinematic body (it keeps the velocity it is given) carrying the character, wired as the player's.
class AnimationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        body = GameObject::Create("Player");
        body->layer = LayerMask::NameToLayer("Player");
        rb = body->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        material = std::make_shared<Material>("StickMan");
        GameObject* character = CharacterArt::Build(body->transform(), material);
        ac = character->AddComponent<AnimationController>();
        anim = character->GetComponent<Animator>();
        ac->anim = anim;
        ac->rb2d = rb;
        ac->stickManMaterial = material;
        ac->landingRayMask = LayerMask::GetMask({"Block"});
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step(1.0 / 60.0);
    }
    // Degrees in (-180, 180].
    static float Wrap(float deg) {
        float d = std::fmod(deg, 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
    float rotation() const { return Wrap(ac->transform()->localRotation()); }
    GameObject* Ground(const char* layer, float top) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = LayerMask::NameToLayer(layer);
        g->transform()->SetPosition({0, top - 0.5f, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({10, 1});
        return g;
    }

    App app;
    GameObject* body = nullptr;
    Rigidbody2D* rb = nullptr;
    std::shared_ptr<Material> material;
    AnimationController* ac = nullptr;
    Animator* anim = nullptr;
};

struct MotionCase {
    Vector2 velocity;
    float playerDir, blend, scaleX;
};

TEST_F(AnimationControllerTest, DirectionBlendAndFacingFollowTheVelocity) {
    const MotionCase cases[] = {
        {{0, -5}, 0, -7, -1},                                   // straight down; x = 0 counts as facing right
        {{6, 0}, 90, -2, -1},                                   // right: the left-facing art is mirrored
        {{-3, 4}, std::atan2(-0.6f, -0.8f) * 57.29578f, 2, 1},  // up and left: not mirrored
        {{0, 10}, 180, 8, -1},
    };
    for (const MotionCase& c : cases) {
        rb->SetVelocity(c.velocity);
        Frames(1);
        SCOPED_TRACE(::testing::Message() << "v = (" << c.velocity.x << ", " << c.velocity.y << ")");
        EXPECT_NEAR(anim->GetFloat("PlayerDir"), c.playerDir, 1e-3f);
        EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), c.blend);
        EXPECT_EQ(ac->transform()->localScale(), Vector3(c.scaleX, 1, 1));
        EXPECT_FLOAT_EQ(anim->GetFloat("Brace"), 5);  // nothing ahead
        EXPECT_FLOAT_EQ(anim->GetFloat("LandForce"), c.velocity.y);
        EXPECT_FLOAT_EQ(anim->GetFloat("LandForceSide"), std::fabs(c.velocity.x));
    }
}

TEST_F(AnimationControllerTest, BraceMeasuresTheGroundAheadOnTheMaskOnly) {
    ac->rayDist = 0.1f;     // at 20 units/s the ray reaches 2 units ahead
    Ground("Wall", -1.0f);  // not on the mask: the ray passes through it
    GameObject* block = Ground("Block", -1.5f);
    rb->SetVelocity({0, -20});
    Frames(1);
    float y = ac->transform()->position().y;
    EXPECT_NEAR(anim->GetFloat("Brace"), y + 1.5f, 1e-3f);
    EXPECT_NEAR(ac->dist, y + 1.5f, 1e-3f);

    // Nothing ahead any more: "Brace" falls back to 5 and the last measurement is kept.
    float measured = ac->dist;
    block->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(anim->GetFloat("Brace"), 5);
    EXPECT_FLOAT_EQ(ac->dist, measured);

    // A body at rest casts no ray (a zero direction would only log an error).
    rb->SetVelocity({});
    Frames(1);
    EXPECT_FLOAT_EQ(anim->GetFloat("Brace"), 5);
}

struct LandCase {
    float bodyRotation;
    Vector2 normal;  // world space
    float expected;  // the character's local rotation
};

TEST_F(AnimationControllerTest, LandSnapsToStandOnTheSurfaceInTheBodysFrame) {
    const LandCase cases[] = {
        {0, {0, 1}, 0},    {0, {-1, 0}, 90},   // a wall on the right: facing left, up points away from it
        {0, {1, 0}, -90},  {0, {0, -1}, 180},  // a ceiling
        {30, {0, 1}, -30},                     // a tilted body still stands upright in the world
    };
    for (const LandCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "body " << c.bodyRotation << ", normal (" << c.normal.x << ", " << c.normal.y << ")");
        body->transform()->SetRotation(c.bodyRotation);
        ac->Land({c.normal.x, c.normal.y, 0});
        EXPECT_NEAR(rotation(), Wrap(c.expected), 1e-3f);
        Frames(1);
        EXPECT_NEAR(rotation(), Wrap(c.expected), 1e-3f);  // snapped: no turning after it
        EXPECT_NEAR(Wrap(ac->transform()->rotation()), Wrap(c.bodyRotation + c.expected), 1e-3f);
        EXPECT_TRUE(anim->GetBool("Land"));
    }
}

TEST_F(AnimationControllerTest, JumpTurnsBackUprightAt360DegreesPerSecond) {
    ac->LandWall();
    ac->Land({-1, 0, 0});
    Frames(1);
    ASSERT_NEAR(rotation(), 90, 1e-3f);
    EXPECT_TRUE(anim->GetBool("Standing on wall"));

    ac->Jump(false);
    EXPECT_FALSE(anim->GetBool("Land"));
    EXPECT_FALSE(anim->GetBool("Standing on wall"));
    Frames(6);  // 0.1 s
    EXPECT_NEAR(rotation(), 54, 0.05f);
    Frames(9);  // 0.25 s in all: upright, and it stays there
    EXPECT_NEAR(rotation(), 0, 0.05f);
    Frames(5);
    EXPECT_NEAR(rotation(), 0, 1e-4f);
}

TEST_F(AnimationControllerTest, WhileLandedTheForcesDecayAndTheFacingHolds) {
    rb->SetVelocity({-4, -10});
    Frames(1);
    ASSERT_EQ(ac->transform()->localScale().x, 1);
    ac->Land({0, 1, 0});
    rb->SetVelocity({5, 0});  // moving right while landed does not turn the character round
    Frames(30);               // 0.5 s
    EXPECT_NEAR(ac->landForce, -10 + 70 * 0.5f, 1e-3f);
    EXPECT_NEAR(ac->landForceSide, 4 - 30 * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->GetFloat("LandForce"), ac->landForce);
    EXPECT_FLOAT_EQ(anim->GetFloat("LandForceSide"), ac->landForceSide);
    EXPECT_EQ(ac->transform()->localScale().x, 1);
}

TEST_F(AnimationControllerTest, ColourTintsEveryPartThroughTheSharedMaterial) {
    const Color red(0.9f, 0.2f, 0.2f, 1);
    ac->SetColor(red);
    EXPECT_EQ(ac->GetColor(), red);
    std::vector<SpriteRenderer*> parts, decorations;
    for (SpriteRenderer* sr : ac->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        (sr->gameObject()->activeSelf() ? parts : decorations).push_back(sr);
    ASSERT_EQ(parts.size(), 10u);  // head, torso, two-piece arms and legs
    for (SpriteRenderer* sr : parts) EXPECT_EQ(sr->currentMaterial().color, red);
    // The booster decorations (switched off until a booster puts them on) keep their own colours.
    EXPECT_EQ(decorations.size(), 6u);
    for (SpriteRenderer* sr : decorations) EXPECT_EQ(sr->currentMaterial().color, Color::white());

    ac->LandWall();  // clinging to a wall shows the character white
    EXPECT_EQ(ac->GetColor(), Color::white());
    for (SpriteRenderer* sr : parts) EXPECT_EQ(sr->currentMaterial().color, Color::white());
}

TEST_F(AnimationControllerTest, ShownAgainTheCharacterIsUprightAndInTheAir) {
    ac->Land({1, 0, 0});
    Frames(20);
    ASSERT_NEAR(rotation(), -90, 1e-3f);
    ac->gameObject()->SetActive(false);
    ac->gameObject()->SetActive(true);
    EXPECT_NEAR(rotation(), 0, 1e-3f);
    EXPECT_FALSE(anim->GetBool("Land"));
    EXPECT_EQ(anim->currentStateName(), CharacterAnimations::kFall);
}

}  // namespace
