/*
 * Builds in code the sprites, materials and object templates that the game works with, and
 * registers those that are looked up by name. RegisterAll fills the registries and sets the layer
 * rule. MakeTemplateAssets calls it before collecting its templates, while MakeSpriteAssets does
 * not and only gathers art. Each Make function returns a new asset object that the caller owns.
 */
#include "game/Content/ContentLibrary.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "game/Content/AlertScreens.h"
#include "game/Content/BlockPartArt.h"
#include "game/Content/BlockPartTemplates.h"
#include "game/Content/BoosterIconArt.h"
#include "game/Content/EffectTemplates.h"
#include "game/Content/LevelTemplates.h"
#include "game/Content/ProceduralArt.h"
#include "game/Content/SkinModels.h"
#include "game/Content/SkinsScreen.h"
#include "game/Data/SpriteAssets.h"
#include "game/Data/TemplateAssets.h"
#include "game/Sound/SoundTemplates.h"

namespace Sparkwell::Content {
using namespace engine;

void ContentLibrary::RegisterAll() {
    SkinModels::Register();
    SkinsScreen::RegisterIconMaker();
    PrefabRegistry::Register("Singletons/ObjectPool", LevelTemplates::ObjectPoolService().build);
    Sound::SoundTemplates::Register();
    AlertScreens::Register();
    // Without a physics world the registrations above still happen and only the layer rule is left
    // out, so the world has to exist before this call for the rule to apply.
    if (PhysicsWorld* w = PhysicsWorld::Get()) {
        // The player's two bodies never meet, and pick-ups only meet the player.
        int player = LayerMask::NameToLayer("Player");
        w->IgnoreLayerCollision(player, player, true);
    }
}

std::unique_ptr<Data::SpriteAssets> ContentLibrary::MakeSpriteAssets() {
    auto a = std::make_unique<Data::SpriteAssets>();
    // The entries are filled by position: the shape, then the sprite made with true, then the one
    // made with false.
    a->blockSprites = {
        {Game::ShapeType::Box, ProceduralArt::BoxSprite(true), ProceduralArt::BoxSprite(false)},
        {Game::ShapeType::Circle, ProceduralArt::CircleSprite(true), ProceduralArt::CircleSprite(false)},
        {Game::ShapeType::Polygon, BlockPartArt::PolygonFill(true), BlockPartArt::PolygonFill(false)},
    };
    a->polyDot = ProceduralArt::PolyDot();
    Data::ColorScheme scheme0;
    scheme0.name = "Default";
    scheme0.colors = ProceduralArt::BlockPalette();
    // Adds one fill and one outline material per palette colour, in palette order, so index i
    // means the same colour in all three lists.
    for (const Color& c : scheme0.colors) {
        scheme0.colorFillMats.push_back(
            std::make_shared<Material>("Fill", c, ProceduralArt::FillTexture(false)));
        scheme0.colorOutlineMats.push_back(
            std::make_shared<Material>("Outline", c, ProceduralArt::OutlineTexture(false)));
    }
    // The scheme is moved into the list, so it must be complete by now; scheme0 must not be read
    // afterwards.
    a->colorSchemes.push_back(std::move(scheme0));
    a->outlineUnlit = ProceduralArt::OutlineTexture(false);
    a->outlineLit = ProceduralArt::OutlineTexture(true);
    a->outlineTeeth = ProceduralArt::kOutlineTeeth;
    a->starFilled = ProceduralArt::Star(true);
    a->starEmpty = ProceduralArt::Star(false);
    a->effectorAttractArrow = BlockPartArt::FieldArrows(true);
    a->effectorDeflectArrow = BlockPartArt::FieldArrows(false);
    a->auraOrb = BlockPartArt::AuraOrb();
    a->aura = BlockPartArt::Aura();
    BoosterIconArt::Fill(*a);
    return a;
}

std::unique_ptr<Data::TemplateAssets> ContentLibrary::MakeTemplateAssets() {
    RegisterAll();
    auto t = std::make_unique<Data::TemplateAssets>();
    t->blocks.push_back({Game::ShapeType::Box, LevelTemplates::Block()});
    t->wall = LevelTemplates::Wall();
    t->starDummy = LevelTemplates::StarDummy();
    t->reviveZone = LevelTemplates::ReviveZone();
    t->collectibles.push_back({Game::CollectibleEffect::Star, LevelTemplates::StarCollectible()});
    // Star has its own template above; these four effects share one builder that takes the effect
    // as its argument. A new effect of this kind needs an entry here.
    for (auto e : {Game::CollectibleEffect::InfiniteJumps, Game::CollectibleEffect::HomingJumps,
                   Game::CollectibleEffect::LightWave, Game::CollectibleEffect::Taser})
        t->collectibles.push_back({e, LevelTemplates::EffectCollectible(e)});
    t->playerDummy = LevelTemplates::PlayerDummy();
    t->gameLevelClean = LevelTemplates::GameLevelClean();
    t->shapeMesh = BlockPartTemplates::ShapeMesh();
    t->lineMesher = BlockPartTemplates::LineMesher();
    t->spikes = BlockPartTemplates::Spikes();
    t->spikesRound = BlockPartTemplates::SpikesRound();
    t->effector = BlockPartTemplates::Effector();
    t->pivotRotator = BlockPartTemplates::PivotRotator();
    t->explodeParts = BlockPartTemplates::ExplodeParts();
    t->moveArrow = BlockPartTemplates::Arrow(Data::ArrowType::Move);
    t->rotateArrow = BlockPartTemplates::Arrow(Data::ArrowType::Rotate);
    // Walks the enum by number, including MoveRotateRepel. This relies on the values running from
    // 0 without gaps, and a type numbered after MoveRotateRepel gets no entry until the bound is
    // moved.
    for (int i = 0; i <= static_cast<int>(Data::ArrowType::MoveRotateRepel); ++i) {
        auto type = static_cast<Data::ArrowType>(i);
        t->arrowToTemplatesList.push_back({type, BlockPartTemplates::Arrow(type)});
    }
    t->auraParticles = EffectTemplates::AuraParticles();
    return t;
}

}  // namespace Sparkwell::Content
