#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Math.h"
#include "game/Editor/CanvasView.h"
#include "game/Editor/EditCommands.h"
#include "game/Editor/EditHistory.h"
#include "game/Editor/EditorHost.h"
#include "game/Editor/LevelDocument.h"

namespace engine {
class ToolWindow;
}

namespace Sparkwell::Editor {

// The level editor in a window: the level drawn by the game in the canvas, the level browser and
// tools on the left, the inspector on the right, design aids over the canvas (jump arcs, kill
// height, the camera's full-level framing, the solver's route), play-test on F5.
class LevelEditor {
public:
    LevelEditor(engine::ToolWindow& window, EditorHost& host, LevelDocument doc);
    // Waits for a save under way.
    ~LevelEditor();
    // Runs until the window closes. With `shotsDir`, instead writes the editor's pictures there
    // (arcs from a selected block, the solver's route) and returns; 0 when all went well.
    int Run(const std::string& shotsDir = {});

    // Design aids, computed by the host and kept until the document changes.
    struct Arc {
        std::vector<engine::Vector2> path;
        bool doubleJump = false;
    };

private:
    enum class Tool { Select, Box, Circle, Polygon, Wall, Star, SafeZone, NoReviveZone, Player };
    enum class Drag { None, Move, BoxSelect, Pan, Resize, Rotate, Point, SpikeFrom, SpikeTo, SafeSpot };

    void Frame();
    void Layout();
    void DrawMenu();
    void DrawLeftPanel();
    void DrawInspector();
    void DrawStatus();
    void HandleKeys();
    void HandleCanvas();
    void DrawOverlays();
    void DrawPlayBar();
    void SyncShown(bool allowRebuild);
    void UpdateArcs();
    void StepArcs();
    void PollSolver();

    bool Apply(const std::string& name, const EditHistory::Edit& edit, const std::string& mergeKey = {});
    void Undo();
    void Redo();
    void Save();
    void PollSave();
    void FinishSave();
    void OpenDocument(LevelDocument doc);
    void StartPlay();
    void StopPlay();
    void Solve();
    void Place(engine::Vector2 at);
    void FrameLevel();
    void Say(const std::string& text, bool error = false);
    engine::Vector2 Mouse() const;
    bool HandleHit(engine::Vector2 mouseScreen);

    engine::ToolWindow& window_;
    EditorHost& host_;
    LevelDocument doc_;
    EditHistory history_;
    Selection sel_;
    CanvasView view_;
    Tool tool_ = Tool::Select;
    float grid_ = 0.5f;
    bool snapGrid_ = true, snapEdges_ = true;
    bool showArcs_ = true, showKill_ = true, showFraming_ = true, showRoute_ = true;

    // Dragging.
    Drag drag_ = Drag::None;
    engine::Vector2 dragFrom_{};    // level point where the drag began
    Game::GameLevelData dragBase_;  // the document when it began
    PointRef dragPoint_{};
    SpikeSide dragSide_ = SpikeSide::Top;
    bool dragMoved_ = false;

    // The level as the game shows it, and the document it was built from.
    Game::GameLevel* shown_ = nullptr;
    Game::GameLevelData shownData_;
    uint64_t shownRevision_ = ~0ull;
    bool shownIsFresh_ = false;
    float killY_ = 0;
    bool hasFraming_ = false;
    engine::Vector2 framingCentre_{}, framingSize_{};

    std::vector<Arc> arcs_;
    bool startFalls_ = false;  // the player never comes to rest from the start
    std::string arcsKey_;      // what the arcs shown were flown for
    std::string flyingKey_;    // what the flights under way are for
    std::chrono::steady_clock::time_point lastChange_;

    std::optional<SolverRoute> route_;
    uint64_t routeRevision_ = 0;
    std::chrono::steady_clock::time_point solveStarted_;

    bool playing_ = false;
    std::string status_;
    bool statusError_ = false;
    std::string savePath_;
    // A save under way: its check (check-levels' headless trial run, a second or more) runs on a
    // thread of its own so the window stays live. The thread owns `saving_` until `saveDone_`.
    struct Saving {
        LevelDocument doc;
        std::string asked;  // the document's text when Save was pressed
        bool ok = false;
        std::string error;
    };
    Saving saving_;
    std::thread saveThread_;
    std::atomic<bool> saveDone_{false};
    bool confirmDiscard_ = false;
    std::optional<LevelDocument> pendingOpen_;
    bool quit_ = false;
    bool frameWhenShown_ = false;
    float lastCanvasW_ = 0, lastCanvasH_ = 0;
};

}  // namespace Sparkwell::Editor
