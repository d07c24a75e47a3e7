/*
 * Plays the light-up, celebration, star pickup, lit-area and aura effects on blocks built for the
 * purpose and checks how they look and when they end. The first five tests reach their effects
 * through ObjectPool: an effect moves from the unused to the used list when it is fetched, and
 * playing it to the end switches its object off and puts it back. StepUntil drives the session
 * frame by frame until that happens, and Idle then confirms that the very same object is in the
 * unused list. The aura is assembled by hand, so its set-up calls have to come before it is
 * activated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/FX/CelebrationFX.h"
#include "game/Game/FX/LightUpAura.h"
#include "game/Game/FX/LightUpFX.h"
#include "game/Game/FX/LitArea.h"
#include "game/Game/FX/ParticleFXBasic.h"
#include "game/Game/ShapeMesh.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using engine::Vector3;
using playtest::Box;
using Sparkwell::Data::ObjectPool;

namespace {
class LightUpSession : public BlockSession {
protected:
    // Compares addresses, not contents, so a pool that made a fresh effect and lost the old one
    // would not pass. The unused list is passed in because each effect type has its own pool.
    template <class T>
    static bool Idle(const std::vector<engine::Ref<T>>& unused, T* fx) {
        return std::any_of(unused.begin(), unused.end(),
                           [fx](const engine::Ref<T>& r) { return r.get() == fx; });
    }
    // Steps until `done` holds, at most `frames` frames; true when it did.
    template <class F>
    bool StepUntil(F done, int frames = 300) {
        // The condition is tested before a frame is stepped, so nothing advances if it already
        // holds. It is called once more after the loop, which means that a condition met by the
        // very last frame still counts. It should therefore have no side effects.
        for (int i = 0; i < frames && !done(); ++i) session->Step(1);
        return done();
    }
};
}  // namespace

TEST_F(LightUpSession, PoolPreparesEachEffectAtItsStartCount) {
    One(Box(0, 0, 2, 1));
    ObjectPool* pool = ObjectPool::Instance();
    ASSERT_TRUE(pool);
    // Adds both lists, so the total is the same whether or not building the level has already
    // taken an effect out. A pool that was not created counts as 0 and fails the comparison
    // instead of crashing.
    auto total = [](auto& p) { return p ? p->unusedObjects.size() + p->usedObjects.size() : 0u; };
    EXPECT_EQ(total(pool->litAreas), 10u);
    EXPECT_EQ(total(pool->lightUpFXs), 10u);
    EXPECT_EQ(total(pool->celebrationFXs), 2u);
    EXPECT_EQ(total(pool->tutorialTexts), 4u);
    EXPECT_EQ(total(pool->starPickupFXs), 3u);
}

TEST_F(LightUpSession, BurstTakesTheBlocksShapeAndColourAndGoesBackWhenItEnds) {
    auto* b = One(Box(0, 0, 3, 1, {{"colorIdx", 2}}));
    ASSERT_TRUE(b);
    // This collision starts the burst. The effect is then looked up among the block's children,
    // which also proves that it was moved from the pool to the block.
    ASSERT_TRUE(b->Collide(true));
    auto fxs = b->GetComponentsInChildren<LightUpFX>();
    ASSERT_EQ(fxs.size(), 1u);
    LightUpFX* fx = fxs[0];
    EXPECT_TRUE(fx->enabled());
    EXPECT_EQ(fx->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(fx->ps->shape.shapeType, engine::ParticleSystemShapeType::Box);
    // The emitter takes the full width and height of the 3 x 1 box, not its half extents, and is
    // flat in z. The trail has to match, or it would leave from a different outline than the
    // burst.
    EXPECT_EQ(fx->ps->shape.scale, Vector3(3, 1, 0));
    EXPECT_EQ(fx->trail->shape.scale, Vector3(3, 1, 0));
    EXPECT_EQ(fx->ps->particleCount(), 80);
    EXPECT_EQ(fx->trail->particleCount(), 20);
    EXPECT_EQ(fx->glow->particleCount(), 1);
    for (auto* ps : {fx->ps.get(), fx->trail.get(), fx->glow.get()})
        EXPECT_EQ(ps->main.startColor.color(), b->color);

    ObjectPool* pool = ObjectPool::Instance();
    // The object going inactive is the sign that the burst has ended. The pool state is read only
    // after that: the component is disabled, the parent is the pool again and the effect is in the
    // unused list.
    ASSERT_TRUE(StepUntil([&] { return !fx->gameObject()->activeSelf(); }));
    EXPECT_FALSE(fx->enabled());
    EXPECT_EQ(fx->transform()->parent(), pool->transform());
    EXPECT_TRUE(Idle(pool->lightUpFXs->unusedObjects, fx));

    // A circle emits from its radius, a polygon from its fill mesh.
    auto blocks =
        Build({blocktest::Circle(0, 0, 1.25f), blocktest::Polygon(5, 0, {{0, 1}, {1, -1}, {-1, -1}})});
    // Both blocks must be hit before the lookups below, because indexing with [0] relies on each
    // block already having its effect as a child.
    blocks[0]->Collide(true);
    blocks[1]->Collide(true);
    LightUpFX* round = blocks[0]->GetComponentsInChildren<LightUpFX>()[0];
    LightUpFX* poly = blocks[1]->GetComponentsInChildren<LightUpFX>()[0];
    EXPECT_EQ(round->ps->shape.shapeType, engine::ParticleSystemShapeType::Circle);
    EXPECT_FLOAT_EQ(round->ps->shape.radius, 1.25f);
    EXPECT_EQ(poly->ps->shape.shapeType, engine::ParticleSystemShapeType::Mesh);
    EXPECT_EQ(poly->ps->shape.mesh, blocks[1]->shapeMesh->GetMesh());
}

TEST_F(LightUpSession, CelebrationIsHalfAgainTheBlocksSizeAndLeftWithoutAParent) {
    auto blocks = Build({blocktest::Circle(0, 0, 2), Box(6, 0, 2, 1)});
    blocks[0]->PlayCelebrationFX();
    auto* pool = ObjectPool::Instance();
    ASSERT_EQ(pool->celebrationFXs->usedObjects.size(), 1u);
    CelebrationFX* fx = pool->celebrationFXs->usedObjects[0].get();
    EXPECT_EQ(fx->transform()->parent(), nullptr);
    // A radius of 2 grows by half to 3, for the burst and its trail alike.
    EXPECT_FLOAT_EQ(fx->ps->shape.radius, 3);
    EXPECT_FLOAT_EQ(fx->trail->shape.radius, 3);
    EXPECT_EQ(fx->ps->particleCount(), 120);
    EXPECT_EQ(fx->trail->particleCount(), 30);

    // No frame is stepped between the two celebrations, so the first is still in use and the
    // second is expected at the back of the used list.
    blocks[1]->PlayCelebrationFX();
    CelebrationFX* box = pool->celebrationFXs->usedObjects.back().get();
    EXPECT_EQ(box->ps->shape.shapeType, engine::ParticleSystemShapeType::Box);
    // The 2 x 1 box becomes 3 x 1.5. Its radius must read 0, so a box celebration carries no
    // circle size with it.
    EXPECT_EQ(box->ps->shape.scale, Vector3(3, 1.5f, 0));
    EXPECT_FLOAT_EQ(box->ps->shape.radius, 0);
    // Waits for both celebrations, not just the first. The pointer in fx is still good afterwards
    // because the pool keeps the object and only moves it between its lists.
    ASSERT_TRUE(StepUntil([&] { return pool->celebrationFXs->usedObjects.empty(); }));
    EXPECT_TRUE(Idle(pool->celebrationFXs->unusedObjects, fx));
}

TEST_F(LightUpSession, StarEffectHandsItselfBackEveryTimeItPlays) {
    One(Box(0, 0, 2, 1));
    auto* pool = ObjectPool::Instance();
    // One round would not show that the effect can be used again: the second checks that
    // returnAction is set on a repeated fetch and that a second playback also ends in a return.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ParticleFXBasic* fx = ObjectPool::GetStarFX();
        ASSERT_TRUE(fx);
        ASSERT_TRUE(fx->returnAction);
        fx->Play();
        EXPECT_TRUE(fx->ps->isPlaying());
        ASSERT_TRUE(StepUntil([&] { return !fx->gameObject()->activeSelf(); }));
        EXPECT_TRUE(Idle(pool->starPickupFXs->unusedObjects, fx));
        EXPECT_TRUE(pool->starPickupFXs->usedObjects.empty());
    }
    // Still the three prepared at the start, so two rounds have neither lost an effect nor listed
    // one twice.
    EXPECT_EQ(pool->starPickupFXs->unusedObjects.size(), 3u);
}

TEST_F(LightUpSession, LitAreaWaveLightsTheBlocksItReachesAndReturnsAtTheClipsEnd) {
    auto blocks = Build({Box(3, 0, 2, 1), Box(30, 0, 2, 1)});
    LitArea* wave = ObjectPool::GetLitArea();
    ASSERT_TRUE(wave);
    wave->transform()->SetPosition({0, 0, 0});
    wave->Play();
    auto* pool = ObjectPool::Instance();
    // At 60 steps a second, 180 frames allow the wave three seconds to finish. The blocks are
    // checked after it has gone, so being lit must outlast the wave. The near block starts 2 units
    // from the wave's centre and the far one 29, well out of reach.
    ASSERT_TRUE(StepUntil([&] { return !wave->gameObject()->activeSelf(); }, 180));
    EXPECT_TRUE(Idle(pool->litAreas->unusedObjects, wave));
    EXPECT_TRUE(blocks[0]->IsLit());
    EXPECT_FALSE(blocks[1]->IsLit());
}

TEST_F(LightUpSession, AuraPadsItsColoursToTheOrbCountAndShowsWhileActive) {
    One(Box(0, 0, 2, 1));
    auto* go = engine::GameObject::Create("LightUpAura");
    go->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto* aura = go->AddComponent<LightUpAura>();
    auto* particles = engine::GameObject::Create("AuraParticles", go->transform());
    auto* sprites = Sparkwell::Data::SpriteAssets::Instance();
    // The aura gets its sprites, its particle object and the player to follow before the first
    // activation, since the checks below depend on all of them.
    aura->CreateAura(sprites->auraOrb, sprites->aura, particles);
    aura->InjectController(player());

    std::vector<engine::Color> one = {engine::Color::red()};
    aura->ActivateAura(&one);
    // One red is repeated until there is a colour for each of the three orbs. A null list, tried
    // further down, gives three whites instead.
    EXPECT_EQ(aura->colors, std::vector<engine::Color>(3, engine::Color::red()));
    EXPECT_TRUE(aura->isActivated);
    EXPECT_EQ(sr->sprite(), sprites->aura);
    EXPECT_TRUE(particles->activeSelf());
    session->Step(1);
    // Only x and y are compared, so the aura may keep its own depth while it follows the player.
    EXPECT_EQ(engine::Vector2(go->transform()->position()),
              engine::Vector2(player()->transform()->position()));

    aura->ActivateAura(nullptr);
    EXPECT_EQ(aura->colors, std::vector<engine::Color>(3, engine::Color::white()));
    aura->ActivateOrbs();
    ASSERT_EQ(aura->orbs.size(), 3u);
    // Orbs are numbered from 0, so the third one ends in 2.
    EXPECT_EQ(aura->orbs[2]->name, "AuraOrb_2");
    aura->ShowOrbs();
    EXPECT_EQ(aura->orbs[0]->transform()->localScale(), Vector3(1, 1, 1));

    // Deactivating has to undo what activation showed: the flag, the sprite and the particle
    // object are each checked again.
    aura->DeactivateAura();
    EXPECT_FALSE(aura->isActivated);
    EXPECT_EQ(sr->sprite(), nullptr);
    EXPECT_FALSE(particles->activeSelf());
}
