#pragma once
#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/GameLevelData.h"
#include "game/Game/TutorialImages.h"

namespace engine {
class Transform;
}

namespace Sparkwell::Game {

class BlockController;
class CollectibleController;
class PlayerController;
class PlayerDummy;
class ReviveZone;
class TutorialText;
class Wall;

// The level being played: builds its contents from the level document, keeps the kill height,
// waits for the first tap and places tutorial texts.
class GameLevel : public engine::Behaviour {
public:
    struct TutorialTextData {
        engine::Ref<TutorialText> textObj;
        engine::Vector2 offset;
    };

    std::string uid;
    int version = 0;
    int jumps1Star = 5;
    int jumps2Star = 3;
    engine::Ref<engine::Transform> playerStart;
    std::vector<engine::Ref<BlockController>> blocks;
    std::vector<engine::Ref<Wall>> walls;
    engine::Ref<PlayerController> player;
    int levelIdx = 0;
    float lowestY = FLT_MAX;
    std::vector<engine::Ref<BlockController>> explodeParts;
    std::vector<engine::Ref<engine::Transform>> stars;
    std::vector<engine::Ref<ReviveZone>> reviveZones;
    engine::Ref<PlayerDummy> playerDummy;
    bool hasStarted = false;
    std::vector<engine::Ref<CollectibleController>> spawnedStars;
    bool reviveOnTap = false;
    bool isLoadFinalized = false;
    std::optional<GameLevelData> loadedLevelData;
    // One entry per block showing a text, in the order they were shown.
    std::vector<std::pair<engine::Ref<BlockController>, TutorialTextData>> tutorialTexts;

    // The level in play (the most recently created one that still exists).
    static GameLevel* Current();
    // False while a level is being edited rather than played.
    static inline engine::AppLocal<bool> gameIsRunning{true};

    void Load(int level);
    // Builds from an already read document (a level file given on the command line).
    void LoadFromData(const GameLevelData& data, const std::string& resourceName, int level);
    void LoadPlayer();
    void FinalizeStartLevel();
    void ConfirmGameLoadFinalized();
    void RevivePlayer();
    int LitBlockCount() const;
    // A numbered level records progress; a level from a file (levelIdx 0) never touches the
    // player's highscores, completion or selected level.
    bool recordsProgress() const { return levelIdx > 0; }
    std::vector<engine::Ref<CollectibleController>>& GetSpawnedStars();
    std::vector<engine::Color> GetBlocksColorList() const;
    void ShowTutorial(const std::string& text, float fontSize, engine::Vector2 offset, engine::Vector2 pivot,
                      TutorialImages image, BlockController* block);
    void HideTutorial(BlockController* block);
    void PlaceTutorialText();
    void CleanTutorials();
    void AddExplodeParts(const std::vector<BlockController*>& parts);
    void ZoomOutCamera();
    void PlayCelebration();
    void OnLitChanged();
    void InvokePlaySpawnSound(float delay);
    void PlayerAnimateIn();
    void SetLowestY();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Unscaled time when the level object was created (tap scripts count from it).
    double createdAtRealtime = 0;
    // The frame the level was made in: a press then or in the next frame belongs to the screen
    // that started it (a click's press and release can arrive together).
    uint64_t createdAtFrame = 0;
    // Set when the level document could not be found or read.
    bool loadFailed = false;

private:
    void Build(const GameLevelData& data, const std::string& resourceName);
    void ClearContents();
    engine::Routine Celebration();
    engine::Routine PlaySpawnSoundAfter(float delay);
    int _litSubscription = 0;
};

}  // namespace Sparkwell::Game
