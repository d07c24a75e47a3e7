/*
 * Follows one star from pick-up to its effect. The star is loaded with a level, given a speed of
 * its own and sent to a target body, then watched frame by frame until it is gone and a pooled
 * effect stands in its place.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/FX/ParticleFXBasic.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using engine::Vector2;

class CollectibleSession : public BlockSession {};

TEST_F(CollectibleSession, PickUpFliesIntoTheTargetForAFifthOfASecondThenBurstsIntoTheStarEffect) {
    nlohmann::json stars = nlohmann::json::array({{{"x", 0}, {"y", 5}}});
    Load(playtest::Level(0, 40, {playtest::Box(0, 0, 2, 1)}, {}, {{"starData", stars}}));
    ASSERT_EQ(level()->GetSpawnedStars().size(), 1u);
    // The reference turns false once the star is destroyed, which is how its end is seen below.
    engine::Ref<CollectibleController> star = level()->GetSpawnedStars()[0];
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({4, 5, 0});
    auto* body = target->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Set before the pick-up, so that the flight has an old velocity to carry on with.
    star->rb2d()->SetVelocity({0, 6});

    star->MoveToTransform(body);
    EXPECT_FALSE(star->col()->enabled());
    EXPECT_EQ(star->target, body);
    EXPECT_TRUE(star->rb2d()->isKinematic());
    // At 60 frames a second the 0.2 s flight takes 12 frames, so 6 are half of it. By then x is
    // near 2, midway between 0 and 4, and y has risen above the 5 that star and target share.
    session->Step(6);  // halfway: drifting up along its old velocity while drawn in
    ASSERT_TRUE(star);
    Vector2 mid = star->transform()->position();
    EXPECT_GT(mid.y, 5.05f);
    EXPECT_NEAR(mid.x, 2, 0.2f);

    session->Step(5);
    ASSERT_TRUE(star);  // 11 frames: not yet there
    session->Step(2);
    EXPECT_FALSE(star);  // 0.2 s of game time: gone
    auto* pool = Sparkwell::Data::ObjectPool::Instance();
    // One effect must be in use, and the next line relies on that entry.
    ASSERT_EQ(pool->starPickupFXs->usedObjects.size(), 1u);
    ParticleFXBasic* fx = pool->starPickupFXs->usedObjects[0].get();
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_NEAR(fx->transform()->position().x, 4, 0.05f);
    EXPECT_NEAR(fx->transform()->position().y, 5, 0.2f);
}
