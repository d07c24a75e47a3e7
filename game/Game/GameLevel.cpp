/*
 * Turns a level document into live objects and runs the level from the first tap to the
 * celebration. Load parses a numbered level and passes it to LoadFromData, where Build replaces
 * the old contents and FinalizeStartLevel puts collectible stars at the markers. Taps count only
 * after ConfirmGameLoadFinalized: the first starts the player's entry, and a later one resumes
 * play if a revive is waiting for it. The object lists hold references that turn null when their
 * object goes, so code here prunes them with DropDead or tests each entry before use.
 */
#include "game/Game/GameLevel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Data/Localization.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/GameLevelManager.h"
#include "game/Game/PlayerController.h"
#include "game/Game/PlayerDummy.h"
#include "game/Game/ReviveConfig.h"
#include "game/Game/ReviveZone.h"
#include "game/Game/TutorialText.h"
#include "game/Game/VirtualCameraController.h"
#include "game/Game/Wall.h"
#include "game/Game/WinConditionChecker.h"
#include "game/Singletons/ActionRunner.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Game.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
AppLocal<Ref<GameLevel>> g_current;

// Removes the entries whose object is gone and keeps the others in order. Loops that call through
// a reference without a test depend on this having run just before.
template <class T>
void DropDead(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

GameLevel* GameLevel::Current() { return g_current.value().get(); }

void GameLevel::Awake() {
    // The newest level takes over as current here. OnDestroy leaves this reference alone, so an
    // older level torn down late cannot clear its successor.
    g_current = this;
    createdAtRealtime = Time::realtimeAsDouble();
    createdAtFrame = Time::frameCount();
    auto& pd = Data::GameDataBase::PlayerData();
    pd.starsCollectedInLevel = 0;
    pd.jumpCount(0);
    explodeParts.clear();
    for (auto* b : GetComponentsInChildren<BlockController>(true))
        if (b->IsBomb()) AddExplodeParts(b->ExplosionParts());
    _litSubscription = WinConditionChecker::OnLitChanged.Subscribe([this] { OnLitChanged(); });
    ZoomOutCamera();
    if (Transform* setup = transform()->Find("CameraSetup")) Destroy(setup->gameObject());
    tutorialTexts.clear();
    pd.jumpCount(0);
}

void GameLevel::OnDestroy() {
    // The handler captured this object, so it has to be removed before the object goes; the id
    // kept in Awake identifies it.
    WinConditionChecker::OnLitChanged.Unsubscribe(_litSubscription);
    if (player) Destroy(player->gameObject());
    if (playerDummy) Destroy(playerDummy->gameObject());
}

void GameLevel::Start() {
    Data::GameDataBase::PlayerData().ingamePoints(0);
    OnLitChanged();
    SetLowestY();
    if (auto* rig = VirtualCameraController::Instance()) {
        rig->InitController(this);
        if (rig->IsActive()) rig->AnnounceGameState(GameState::WaitingInput);
    }
}

void GameLevel::Load(int level) {
    levelIdx = level;
    // Level numbers count from 1 and the manager's index from 0: level 7 asks for index 6 and gets
    // the name Level_007.
    std::optional<std::string> text = GameLevelManager::Instance()->GetLevelTextAsset(levelIdx - 1);
    char name[32];
    std::snprintf(name, sizeof name, "Level_%03d", level);
    if (!text) {
        Log::Error("No level with idx: " + std::to_string(levelIdx));
        // A failed load still removes the previous contents, so the object never shows one level
        // under the name of another. Clearing also resets isLoadFinalized, which stops taps.
        ClearContents();
        gameObject()->name = name;
        loadFailed = true;
        return;
    }
    std::optional<GameLevelData> data = GameLevelData::Parse(*text, std::string("GameLevels/") + name);
    if (!data) {
        ClearContents();
        gameObject()->name = name;
        loadFailed = true;
        return;
    }
    GameLevelManager::WarnOnUidMismatch(*data, level);
    LoadFromData(*data, name, level);
}

void GameLevel::LoadFromData(const GameLevelData& data, const std::string& resourceName, int level) {
    levelIdx = level;
    loadedLevelData = data;
    Build(data, resourceName);
    FinalizeStartLevel();
}

void GameLevel::ClearContents() {
    // Closes the tap gate in LateUpdate until ConfirmGameLoadFinalized opens it again for the new
    // contents.
    isLoadFinalized = false;
    DropDead(stars);
    explodeParts.clear();
    DropDead(reviveZones);
    for (auto& b : blocks)
        if (b) Destroy(b->gameObject());
    for (auto& w : walls)
        if (w) Destroy(w->gameObject());
    for (auto& s : stars)
        if (s) Destroy(s->gameObject());
    for (auto& z : reviveZones)
        if (z) Destroy(z->gameObject());
    blocks.clear();
    walls.clear();
    stars.clear();
    reviveZones.clear();
}

void GameLevel::Build(const GameLevelData& data, const std::string& resourceName) {
    ClearContents();

    if (!playerStart) {
        auto* ps = GameObject::Create("PlayerStart", transform());
        playerStart = ps->transform();
    }
    // The marker is kept between builds and only moved. It has to be in place before LoadPlayer,
    // which reads its world position for both the player and the dummy.
    playerStart->SetLocalPosition({data.player.x, data.player.y, 0});
    jumps1Star = data.jumps1Star;
    jumps2Star = data.jumps2Star;
    uid = data.uid.value_or("");
    version = data.version;

    if (gameIsRunning) LoadPlayer();

    auto* assets = Data::TemplateAssets::Instance();
    if (!assets || assets->blocks.empty()) {
        Log::Error("No block templates: the level cannot be built");
        return;
    }
    for (const BlockData& bd : data.blockData) {
        // Each block starts from the first template, whatever its record says; Load then applies
        // the record to it.
        GameObject* go = Instantiate(assets->blocks.front().prefab, transform());
        auto* block = go ? go->GetComponent<BlockController>() : nullptr;
        if (!block) continue;
        blocks.push_back(block);
        block->Load(bd);
        // ClearContents emptied the list that Awake may have filled, so the parts are gathered
        // again from the new bombs.
        if (block->IsBomb()) AddExplodeParts(block->ExplosionParts());
    }
    for (const WallData& wd : data.wallData) {
        GameObject* go = Instantiate(assets->wall, transform());
        auto* wall = go ? go->GetComponent<Wall>() : nullptr;
        if (!wall) continue;
        walls.push_back(wall);
        wall->Load(wd);
    }
    for (size_t i = 0; i < data.starData.size(); ++i) {
        // Stops at three markers, in line with kMaxStars. A fourth record would have i = 3 with
        // the size at 3, so it would neither create a marker nor move one.
        if (stars.size() <= 2) {
            GameObject* go = Instantiate(assets->starDummy, transform());
            if (go) stars.push_back(go->transform());
        }
        if (i < stars.size()) stars[i]->SetLocalPosition({data.starData[i].x, data.starData[i].y, 0});
    }
    for (const ReviveZoneData& zd : data.noReviveZonesData) {
        GameObject* go = Instantiate(assets->reviveZone, transform());
        auto* zone = go ? go->GetComponent<ReviveZone>() : nullptr;
        if (!zone) continue;
        reviveZones.push_back(zone);
        zone->Load(zd);
    }
    gameObject()->name = resourceName;
}

void GameLevel::LoadPlayer() {
    std::string path = "SkinModels/" + PlayerController::CurrentSkinPath();
    const Prefab* model = PrefabRegistry::Find(path);
    if (!model) {
        Log::Error("Could not load the player model " + path);
        return;
    }
    Vector3 at = playerStart->position();
    GameObject* go = Instantiate(*model, transform());
    if (!go) return;
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(0);
    player = go->GetComponent<PlayerController>();
    if (!player) {
        Log::Error("The player model " + path + " has no PlayerController");
        return;
    }
    player->canInteract = false;
    auto* assets = Data::TemplateAssets::Instance();
    if (!assets) return;
    GameObject* dummy = Instantiate(assets->playerDummy, transform());
    if (!dummy) return;
    dummy->transform()->SetPosition(at);
    playerDummy = dummy->GetComponent<PlayerDummy>();
    player->dummyPlayer = dummy->transform();
    if (playerDummy) playerDummy->player = player.get();
    dummy->SetActive(false);
}

void GameLevel::FinalizeStartLevel() {
    SetLowestY();
    // Outside play the markers themselves stand for the stars, and no collectibles are made.
    if (!gameIsRunning) return;
    spawnedStars.clear();
    const auto* star = Data::TemplateAssets::GetCollectible(CollectibleEffect::Star);
    // The markers stay in the stars list after this; the collectibles made from them are tracked
    // separately in spawnedStars, which shrinks as they are destroyed.
    for (auto& marker : stars) {
        if (!marker || !star) continue;
        GameObject* go = Instantiate(star->prefab, transform());
        if (!go) continue;
        go->transform()->SetPosition(marker->position());
        go->transform()->SetRotation(0);
        if (auto* c = go->GetComponent<CollectibleController>()) spawnedStars.push_back(c);
    }
    if (player && player->cameraFocus()) player->cameraFocus()->Init();
}

void GameLevel::ConfirmGameLoadFinalized() {
    isLoadFinalized = true;
    // The boosters bought for this start apply to it alone.
    if (auto* boosters = Data::BoosterService::Existing()) {
        // The active boosters have to be read before the next line consumes them. They are
        // consumed even when there is no player to receive them.
        if (player) player->ActivateBoosters(boosters->GetCurrentActiveBoosters());
        boosters->ConsumeCurrentActiveBoostres();
    }
}

void GameLevel::RevivePlayer() {
    if (!player) return;
    if (ReviveConfig::reviveType == ReviveType::LastBlock) {
        player->RevivePlayer(true);
    } else {
        player->RevivePlayer(false);
        // LateUpdate holds the portal animation back until the next accepted tap, then clears this
        // flag.
        reviveOnTap = true;
        if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) hud->ShowHand();
    }
}

int GameLevel::LitBlockCount() const {
    return static_cast<int>(
        std::count_if(blocks.begin(), blocks.end(), [](auto& b) { return b && b->IsLit(); }));
}

std::vector<Ref<CollectibleController>>& GameLevel::GetSpawnedStars() {
    // Callers get the level's own list, not a copy, pruned at the moment of the call; stars
    // destroyed later leave null entries until the next call.
    DropDead(spawnedStars);
    return spawnedStars;
}

std::vector<Color> GameLevel::GetBlocksColorList() const {
    std::vector<Color> out;
    for (auto& b : blocks)
        if (b && std::find(out.begin(), out.end(), b->color) == out.end()) out.push_back(b->color);
    return out;
}

void GameLevel::ShowTutorial(const std::string& levelText, float fontSize, Vector2 offset, Vector2 pivot,
                             TutorialImages image, BlockController* block) {
    const std::string text = Data::Localization::ContentText(levelText);
    for (auto& [b, data] : tutorialTexts) {
        // A block has one entry at most. Showing a second text for it rewrites the text and offset
        // in place and takes nothing from the pool; the image argument is not used on this path.
        if (b.get() != block) continue;
        if (data.textObj) data.textObj->Setup(text, fontSize, pivot);
        data.offset = offset;
        PlaceTutorialText();
        return;
    }
    TutorialText* t = Data::ObjectPool::GetTutorialText();
    if (!t) return;
    t->Setup(text, fontSize, pivot);
    tutorialTexts.push_back({block, TutorialTextData{t, offset}});
    // The sign passed on is the side: 1 for a right tap, -1 for a left tap. Other images show no
    // finger.
    if (image == TutorialImages::RightTap || image == TutorialImages::LeftTap)
        if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>())
            hud->ShowFinger(image == TutorialImages::RightTap ? 1 : -1);
    PlaceTutorialText();
}

void GameLevel::HideTutorial(BlockController* block) {
    for (auto it = tutorialTexts.begin(); it != tutorialTexts.end(); ++it) {
        if (it->first.get() != block) continue;
        if (it->second.textObj) Data::ObjectPool::ReturnTutorialText(it->second.textObj.get());
        // Erasing invalidates the iterator, so the method has to return without going round the
        // loop again.
        tutorialTexts.erase(it);
        if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) hud->HideFingers();
        return;
    }
}

void GameLevel::PlaceTutorialText() {
    for (auto& [b, data] : tutorialTexts) {
        if (!b || !data.textObj) continue;
        // The position is read from the block on each call, and LateUpdate calls this during play,
        // so a text follows a block that moves.
        Vector3 p = b->transform()->position();
        data.textObj->transform()->SetPosition({p.x + data.offset.x, p.y + data.offset.y, 0});
    }
}

void GameLevel::CleanTutorials() {
    for (auto& [b, data] : tutorialTexts)
        if (data.textObj) Data::ObjectPool::ReturnTutorialText(data.textObj.get());
    tutorialTexts.clear();
}

void GameLevel::AddExplodeParts(const std::vector<BlockController*>& parts) {
    for (BlockController* p : parts) {
        // Bombs can share parts. Skipping the ones already listed means a shared part is handed to
        // the win check once.
        if (!p || std::find(explodeParts.begin(), explodeParts.end(), p) != explodeParts.end()) continue;
        explodeParts.push_back(p);
        WinConditionChecker::Add(p);
    }
}

void GameLevel::ZoomOutCamera() {
    if (player && player->cameraFocus()) player->cameraFocus()->zoomOut = true;
}

void GameLevel::OnLitChanged() { DropDead(blocks); }

// Finds the lowest collider bottom in level space and subtracts the kill margin. With a block
// centred at y = -3 and 2 high, and a wall centred at -2 and 6 high, the bottoms are -4 and -5; a
// margin of 4 then gives -9. Only the centre is converted to level space, while the height is used
// as the collider reports it.
void GameLevel::SetLowestY() {
    lowestY = FLT_MAX;
    DropDead(blocks);
    // InverseTransformPoint's own inverse, made once for all the colliders.
    const Matrix2D toLevel = transform()->localToWorldMatrix().Inverse();
    auto bottom = [this, &toLevel](Collider2D* c) {
        if (!c) return;
        const Vector3 at = c->transform()->position();
        float y = toLevel.MultiplyPoint({at.x, at.y}).y;
        lowestY = std::min(lowestY, y - c->bounds().height * 0.5f);
    };
    // Blocks were pruned above and need no test here; walls were not, so each is tested.
    for (auto& b : blocks) bottom(b->col.get());
    for (auto& w : walls)
        if (w) bottom(static_cast<Collider2D*>(w->boxCol.get()));
    lowestY -= Data::GameSettings::Player().killPlayerY;
}

// Repeated each frame because blocks can move or disappear during play, which shifts the lowest
// point.
void GameLevel::Update() { SetLowestY(); }

void GameLevel::LateUpdate() {
    if (!gameIsRunning || Time::timeSinceLevelLoad() < 0.1f || !isLoadFinalized) return;
    Data::GameManager* gm = Data::GameManager::Existing();
    // A press counts only if it is off the interface, comes after the frames in which the level
    // was opened, and the game manager's pause is not holding input.
    if (Input::GetMouseButtonDown(0) && Time::frameCount() > createdAtFrame + 1 &&
        !EventSystem::IsPointerOverGameObject() && !(gm && gm->pauseHoldsInput())) {
        if (!hasStarted) {
            // The level can be destroyed during the 0.4 seconds, so the callback keeps a reference
            // it can test instead of a bare pointer.
            Singletons::ActionRunner::WaitAndRun(0.4f, [self = Ref<GameLevel>(this)] {
                if (self) self->PlayerAnimateIn();
            });
            InvokePlaySpawnSound(0);
            if (player && player->portal)
                if (auto* portalAnim = player->portal->GetComponent<Animator>())
                    portalAnim->SetTrigger("StartPortal");
            if (player && player->cameraFocus()) player->cameraFocus()->zoomOut = false;
            // Set once, so the start sequence cannot run twice; later presses can only reach the
            // revive branch below.
            hasStarted = true;
            if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) {
                hud->ShowUI();
                hud->HideHand();
            }
            if (auto* rig = VirtualCameraController::Instance(); rig && rig->IsActive())
                rig->AnnounceGameState(GameState::FollowingPlayer);
        } else if (reviveOnTap) {
            reviveOnTap = false;
            if (player) player->DelayPortalAnim(0.1f);
            if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) hud->HideHand();
        }
    }
    PlaceTutorialText();
}

void GameLevel::PlayerAnimateIn() {
    if (player) player->PlayPortalAnimation();
}

void GameLevel::InvokePlaySpawnSound(float delay) { StartCoroutine(PlaySpawnSoundAfter(delay)); }

Routine GameLevel::PlaySpawnSoundAfter(float delay) {
    // Real time keeps a slowed or paused game from holding the sound back. A delay of zero or less
    // skips the wait.
    if (delay > 0) co_await WaitForSecondsRealtime{delay};
    Sound::SoundManager::PlaySound("Spawn");
}

void GameLevel::PlayCelebration() { StartCoroutine(Celebration()); }

// Replays the lit effect for about 60 seconds of unscaled time. A burst comes on the first frame
// past 0.1 seconds: with frames of 0.03 seconds that is the fourth, at 0.12, and the count
// restarts from 0.
Routine GameLevel::Celebration() {
    float burst = 0, total = 0;
    while (total < 60) {
        burst += Time::unscaledDeltaTime();
        total += Time::unscaledDeltaTime();
        if (burst > 0.1f) {
            // Blocks can be destroyed between bursts and the loops do not test for null, so both
            // lists are pruned each time.
            DropDead(blocks);
            for (auto& b : blocks) b->PlayLitEffect();
            DropDead(explodeParts);
            for (auto& b : explodeParts) b->PlayLitEffect();
            burst = 0;
        }
        co_await NextFrame{};
    }
}

}  // namespace Sparkwell::Game
