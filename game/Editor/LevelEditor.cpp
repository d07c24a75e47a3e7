/*
 * Runs the level editor's window: each frame lays out the panels, turns keys and mouse into named
 * edits of one document, brings the shown level up to date and draws aids over the canvas. Edits
 * from panels, keys and drags go through Apply into the undo history, whose revision number tells
 * the shown level, the jump arcs and the solver route when they are stale. A save works on its own
 * copy in a thread, and its result is taken over only after the thread is joined. A play-test
 * replaces the editing frame until it is stopped.
 */
#include "game/Editor/LevelEditor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ToolWindow.h"
#include "game/Data/GameSettings.h"
#include "game/Editor/InspectorPanel.h"
#include "game/Editor/LevelGeometry.h"
#include "game/Game/BlockController.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelManager.h"
#include "game/Game/ReviveZone.h"
#include "game/Game/Wall.h"

namespace Sparkwell::Editor {

using engine::Vector2;
using Game::GameLevelData;

namespace {

// Pixels taken by the side panels and the status line; Layout leaves the rest to the canvas.
constexpr float kLeftWidth = 250, kRightWidth = 370, kStatusHeight = 28;
constexpr float kHandle = 5;         // half size of a handle, pixels
constexpr float kRotateKnob = 1.2f;  // level units above a block's top edge

ImVec2 Im(Vector2 v) { return {v.x, v.y}; }
Vector2 V(ImVec2 v) { return {v.x, v.y}; }

// Counter-clockwise for positive degrees with y up: (1, 0) turned by 90 gives (0, 1). Passing the
// negated angle undoes a turn, which is how level points are brought into an item's own frame.
Vector2 Rotated(Vector2 v, float degrees) {
    float a = degrees * engine::Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

const ImU32 kSelect = IM_COL32(255, 214, 64, 255);
const ImU32 kHover = IM_COL32(255, 255, 255, 110);
const ImU32 kHandleFill = IM_COL32(30, 32, 40, 255);
const ImU32 kSingleArc = IM_COL32(90, 210, 255, 230);
const ImU32 kDoubleArc = IM_COL32(255, 150, 60, 230);
const ImU32 kRoute = IM_COL32(120, 255, 140, 255);
const ImU32 kKill = IM_COL32(255, 80, 80, 200);
const ImU32 kFrame = IM_COL32(255, 255, 255, 150);

// The handles of the single selected item, in level coordinates.
struct Handle {
    enum Kind { Corner, Rotate, Point, SpikeFrom, SpikeTo, SafeSpot } kind;
    Vector2 at;
    // Filled in for Point handles only; `side` likewise counts only for the two spike handles.
    PointRef point{};
    SpikeSide side = SpikeSide::Top;
};

// A spike strip's end on a box side: where it sits (just outside the side) for a fraction 0..1.
Vector2 SpikeEnd(const Game::BlockData& b, SpikeSide side, float fraction) {
    const float grace = Data::GameSettings::Block().polySpikesGraceArea;
    const Vector2 h = b.boxSize * 0.5f;
    const bool vertical = side == SpikeSide::Left || side == SpikeSide::Right;
    const float len = vertical ? b.boxSize.y : b.boxSize.x;
    // The strip covers the side without a grace length at each end. On a side of length 4 with
    // grace 0.5, fraction 0 lies at -1.5, 0.5 at the middle and 1 at 1.5.
    const float along = -len * 0.5f + grace + (len - 2 * grace) * fraction;
    const float out = 0.45f;
    Vector2 local = side == SpikeSide::Top      ? Vector2{along, h.y + out}
                    : side == SpikeSide::Bottom ? Vector2{along, -h.y - out}
                    : side == SpikeSide::Left   ? Vector2{-h.x - out, along}
                                                : Vector2{h.x + out, along};
    return b.position + Rotated(local, b.rotation.ZDegrees());
}

// The fraction along a box side nearest to a level point.
float SpikeFraction(const Game::BlockData& b, SpikeSide side, Vector2 world) {
    const float grace = Data::GameSettings::Block().polySpikesGraceArea;
    // The inverse of SpikeEnd: the point is turned into the box's frame first, so that only the
    // coordinate along the side counts.
    Vector2 local = Rotated(world - b.position, -b.rotation.ZDegrees());
    const bool vertical = side == SpikeSide::Left || side == SpikeSide::Right;
    const float len = vertical ? b.boxSize.y : b.boxSize.x;
    const float u = len - 2 * grace;
    // A side no longer than its two grace lengths has no room for spikes; returning here also
    // avoids a division by zero. Otherwise, with length 4 and grace 0.5, a local 0.75 gives (0.75
    // + 2 - 0.5) / 3 = 0.75.
    if (u <= 0) return 0;
    return std::clamp(((vertical ? local.y : local.x) + len * 0.5f - grace) / u, 0.0f, 1.0f);
}

// Returns a reference into the block, so the block must outlive the result.
const Game::SpikeSetup& SideOf(const Game::BlockData& b, SpikeSide s) {
    return s == SpikeSide::Top      ? b.topSpikes
           : s == SpikeSide::Bottom ? b.botSpikes
           : s == SpikeSide::Left   ? b.leftSpikes
                                    : b.rightSpikes;
}

// Built anew from the data at each call, so HandleHit and DrawOverlays work on the same positions.
// The order matters too: HandleHit takes the first handle within reach, so box corners win over
// cut points that lie on them. Anything but exactly one selected, existing item gives no handles.
std::vector<Handle> HandlesOf(const GameLevelData& d, const Selection& sel) {
    std::vector<Handle> out;
    if (sel.items.size() != 1) return out;
    const ItemRef r = sel.items[0];
    if (!LevelGeometry::Exists(d, r)) return out;
    auto rect = [&](Vector2 pos, Vector2 size, float angle) {
        // Corners and knob are laid out around the origin and then turned with the item. A box 1
        // high has its knob 1.7 above the centre: half the height plus kRotateKnob.
        Vector2 h = size * 0.5f;
        for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
            out.push_back({Handle::Corner, pos + Rotated(c, angle)});
        out.push_back({Handle::Rotate, pos + Rotated({0, h.y + kRotateKnob}, angle)});
    };
    auto points = [&](PointList list) {
        const auto* pts = LevelGeometry::Points(d, r, list);
        // The item has no list of this kind.
        if (!pts) return;
        for (int i = 0; i < static_cast<int>(pts->size()); ++i)
            out.push_back({Handle::Point, LevelGeometry::PointToLevel(d, r, list, (*pts)[i]), {r, list, i}});
    };
    if (r.kind == ItemKind::Block) {
        const auto& b = d.blockData[r.index];
        const float a = b.rotation.ZDegrees();
        if (b.shape == Game::ShapeType::Box) {
            rect(b.position, b.boxSize, a);
            if (b.useExplode) points(PointList::Explode);
            for (SpikeSide s : {SpikeSide::Top, SpikeSide::Bottom, SpikeSide::Left, SpikeSide::Right}) {
                const auto& sp = SideOf(b, s);
                if (!sp.useSpikes) continue;
                out.push_back({Handle::SpikeFrom, SpikeEnd(b, s, sp.minRange), {}, s});
                // A stored range whose max is below its min shows both ends at the min, never
                // crossed.
                out.push_back({Handle::SpikeTo, SpikeEnd(b, s, std::max(sp.maxRange, sp.minRange)), {}, s});
            }
        } else if (b.shape == Game::ShapeType::Circle) {
            // A circle gets one size handle, on its own x axis at the radius, and no rotation
            // knob.
            out.push_back({Handle::Corner, b.position + Rotated({b.circleRadius, 0}, a)});
        } else {
            points(PointList::Polygon);
            // The outline's box in the block's own frame gives the highest point, above which the
            // knob sits before both are turned.
            Box2 box;
            for (Vector2 p : b.polygonPoints) box.Add(p);
            out.push_back({Handle::Rotate, b.position + Rotated({0, box.max.y + kRotateKnob}, a)});
        }
    } else if (r.kind == ItemKind::Wall) {
        const auto& w = d.wallData[r.index];
        rect(w.position, w.size, w.rotation.ZDegrees());
    } else if (r.kind == ItemKind::Zone) {
        points(PointList::Zone);
        const auto& z = d.noReviveZonesData[r.index];
        if (z.mode == Game::ReviveZoneMode::SafeZone) out.push_back({Handle::SafeSpot, z.safeSpotPosition});
    }
    return out;
}

void Polyline(ImDrawList* dl, const CanvasView& v, const std::vector<Vector2>& pts, ImU32 col, float thick,
              bool closed) {
    if (pts.size() < 2) return;
    std::vector<ImVec2> s;
    s.reserve(pts.size());
    for (Vector2 p : pts) s.push_back(Im(v.ToScreen(p)));
    dl->AddPolyline(s.data(), static_cast<int>(s.size()), col, closed ? ImDrawFlags_Closed : 0, thick);
}

void Dashed(ImDrawList* dl, Vector2 a, Vector2 b, ImU32 col, float thick) {
    // Works in screen pixels, unlike Polyline, which takes level coordinates. Dashes of 8 start
    // every 14 pixels and the last is cut at the end: a length of 30 gives 0-8, 14-22 and 28-30.
    Vector2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1) return;
    Vector2 u = d * (1 / len);
    for (float t = 0; t < len; t += 14)
        dl->AddLine(Im(a + u * t), Im(a + u * std::min(t + 8, len)), col, thick);
}

const char* KindName(ItemKind k) {
    switch (k) {
        case ItemKind::Player:
            return "Player start";
        case ItemKind::Block:
            return "Block";
        case ItemKind::Wall:
            return "Wall";
        case ItemKind::Star:
            return "Star";
        case ItemKind::Zone:
            return "Revive zone";
    }
    return "";
}

}  // namespace

LevelEditor::LevelEditor(engine::ToolWindow& window, EditorHost& host, LevelDocument doc)
    : window_(window), host_(host) {
    // The first document takes the same way as later ones, so all per-document state is set in one
    // place.
    OpenDocument(std::move(doc));
}

LevelEditor::~LevelEditor() {
    // The thread uses this object, and destroying a std::thread that is still joinable ends the
    // program.
    if (saveThread_.joinable()) saveThread_.join();
}

void LevelEditor::OpenDocument(LevelDocument doc) {
    // A save under way finishes for the document it was asked for.
    if (saveThread_.joinable()) {
        // FinishSave has to run before doc_ is replaced, or the old document's path and identifier
        // would be put on the new one.
        saveThread_.join();
        FinishSave();
    }
    doc_ = std::move(doc);
    history_ = EditHistory();
    sel_.Clear();
    route_.reset();
    arcs_.clear();
    arcsKey_.clear();
    // All bits set stands for "no revision shown", so SyncShown builds the new level whatever
    // number its history starts from.
    shownRevision_ = ~0ull;
    // shown_ points at a level the host holds, so it is cleared together with the DropShown below.
    shown_ = nullptr;
    hasFraming_ = false;
    host_.DropShown();
    // A document without a file is offered the number after the last shipped level: with 40
    // levels, the path of level 41.
    savePath_ =
        doc_.path.empty() ? LevelDocument::LevelPath(Game::GameLevelManager::LevelCount() + 1) : doc_.path;
    lastChange_ = std::chrono::steady_clock::now();
    FrameLevel();
    Say(doc_.path.empty() ? "New level from the template" : "Opened " + doc_.path);
}

void LevelEditor::FrameLevel() {
    // An empty level leaves the view where it is.
    Box2 b = LevelGeometry::Bounds(doc_.data, LevelGeometry::AllItems(doc_.data));
    if (b.empty) return;
    // The aids belong in the picture too: the kill line and the camera's framing.
    if (shown_) b.Add(Vector2{b.min.x, killY_ - 1});
    if (hasFraming_) {
        b.Add(framingCentre_ - framingSize_ * 0.5f);
        b.Add(framingCentre_ + framingSize_ * 0.5f);
    }
    view_.centre = b.Centre();
    Vector2 s = b.Size();
    // Before the first Layout the canvas may have no height; a square is assumed then.
    float aspect = view_.h > 0 ? view_.w / view_.h : 1;
    // The largest of three needs wins: at least 6 units, the height with a margin of 1.5, and the
    // width with the same margin divided by the aspect. A level 30 wide and 10 high on a canvas of
    // aspect 1.5 needs 6.5 for its height but 16.5 / 1.5 = 11 for its width, so 11 is taken.
    view_.halfHeight = std::max({6.0f, s.y * 0.5f + 1.5f, (s.x * 0.5f + 1.5f) / std::max(aspect, 0.1f)});
    // Without a shown level the kill line and the camera framing are not known yet, so SyncShown
    // is asked to frame once more after the build.
    frameWhenShown_ = !shown_;
}

void LevelEditor::Say(const std::string& text, bool error) {
    status_ = text;
    statusError_ = error;
}

Vector2 LevelEditor::Mouse() const { return V(ImGui::GetIO().MousePos); }

// The way edits of the level enter the history. Drags and held widgets pass the same merge key
// step after step and call CloseMerge on the history when they end. The time of the last change is
// noted only for a real change, as UpdateArcs waits for a quiet spell after it.
bool LevelEditor::Apply(const std::string& name, const EditHistory::Edit& edit, const std::string& mergeKey) {
    bool changed = history_.Apply(doc_.data, sel_, name, edit, mergeKey);
    if (changed) lastChange_ = std::chrono::steady_clock::now();
    return changed;
}

void LevelEditor::Undo() {
    if (history_.Undo(doc_.data, sel_)) Say("Undone");
}
void LevelEditor::Redo() {
    if (history_.Redo(doc_.data, sel_)) Say("Redone");
}

void LevelEditor::Save() {
    // The thread stays joinable until PollSave has collected it, so a save that is finished but
    // not yet reported also blocks a second one.
    if (saveThread_.joinable()) {
        Say("Still checking the last save");
        return;
    }
    saving_ = Saving{};
    // The thread gets its own copy, so editing can go on during the check. From the start of the
    // thread until the join, saving_ belongs to the thread; the text kept in `asked` lets
    // FinishSave see whether the document has changed meanwhile.
    saving_.doc = doc_;
    saving_.asked = doc_.Text();
    // Must be cleared before the thread starts, or a quick save could have its signal overwritten.
    // The target is captured by value because the path field stays editable while the check runs.
    saveDone_ = false;
    Say("Checking before saving " + savePath_ + " ...");
    saveThread_ = std::thread([this, target = savePath_] {
        // The check plays the level in a headless App of this thread's own, beside the shown one.
        saving_.ok = saving_.doc.Save(
            target, [this](const GameLevelData& d) { return host_.Check(d); }, saving_.error);
        // Set last, after the result is complete, so that PollSave joins a thread with nothing
        // left to do and the frame does not stall.
        saveDone_ = true;
    });
}

void LevelEditor::PollSave() {
    if (!saveThread_.joinable() || !saveDone_) return;
    saveThread_.join();
    FinishSave();
}

void LevelEditor::FinishSave() {
    // A refused save leaves the document, its path and its modified mark untouched.
    if (!saving_.ok) {
        Say("Not saved: " + saving_.error, true);
        return;
    }
    doc_.path = saving_.doc.path;
    // Equal text means that nothing was edited since Save was pressed; only then does the history
    // count as saved.
    if (doc_.Text() == saving_.asked) {
        doc_.data = saving_.doc.data;  // with the uid a first save gives
        history_.MarkSaved();
        Say("Saved " + doc_.path + " (passes check-levels)");
        return;
    }
    // Edited while the check ran: the file holds the document as it was when Save was pressed.
    if (!doc_.data.uid || doc_.data.uid->empty()) {
        // The open document takes the identifier the file has just received; otherwise the next
        // save would generate another. The history is not marked as saved here, so the title goes
        // on showing "(modified)".
        doc_.data.uid = saving_.doc.data.uid;
        doc_.data.version = saving_.doc.data.version;
    }
    Say("Saved " + doc_.path + " as it was when Save was pressed; changed since");
}

void LevelEditor::Layout() {
    int ww = 0, wh = 0;
    window_.WindowSize(ww, wh);
    const float top = ImGui::GetFrameHeight();
    view_.x = kLeftWidth;
    view_.y = top;
    // In a window 1280 wide the canvas gets 1280 - 250 - 370 = 660. The floor of 64 keeps both
    // sizes positive in a tiny window, since the view divides by them.
    view_.w = std::max(64.0f, ww - kLeftWidth - kRightWidth);
    view_.h = std::max(64.0f, wh - top - kStatusHeight);
}

// Runs frames until the window closes or quit_ is set. With a folder for pictures it also works
// through a fixed script; the result is 1 if a screenshot failed, else 0.
int LevelEditor::Run(const std::string& shotsDir) {
    using clock = std::chrono::steady_clock;
    // The picture script: wait for the view, select a block, let its arcs fly, solve, play.
    int step = 0, waitFrames = 0, code = 0;
    auto shot = [&](const char* name) {
        window_.RequestScreenshot((std::filesystem::path(shotsDir) / name).string());
    };
    auto done = clock::now();
    while (!quit_) {
        auto start = clock::now();
        // Events are polled here only while editing; during a play-test the loop just looks at the
        // close request.
        if (!playing_ && !window_.PollEvents()) break;
        if (playing_ && window_.closeRequested()) break;
        Frame();
        if (!shotsDir.empty()) {
            if (!window_.screenshotPending() && !window_.screenshotError().empty()) code = 1;
            // A script step runs when the frames the last one asked for have passed. Steps that
            // wait for a result, such as the arcs or the route, are simply tried again in the next
            // frame.
            if (waitFrames > 0) {
                --waitFrames;
            } else if (step == 0) {
                FrameLevel();
                // The second block where there is one: in the template that is the goal.
                int pick = doc_.data.blockData.size() > 1 ? 1 : 0;
                sel_.Set({{ItemKind::Block, pick}});
                // Dated back by a second, so UpdateArcs sees its 350 ms of quiet as already over.
                lastChange_ = clock::now() - std::chrono::seconds(1);
                step = 1, waitFrames = 30;
            } else if (step == 1) {
                // No flights under way and a finished key: the arcs for the selected block are on
                // the canvas.
                if (flyingKey_.empty() && !arcsKey_.empty()) {
                    shot("editor-arcs.png");
                    step = 10, waitFrames = 3;
                }
            } else if (step == 10) {
                Solve();
                step = 2, waitFrames = 5;
            } else if (step == 2) {
                // The route arrives through PollSolver inside Frame, so both the end of the solver
                // and the stored route are waited for.
                if (!host_.solving() && route_) {
                    sel_.Clear();
                    step = 3, waitFrames = 10;
                }
            } else if (step == 3) {
                shot("editor-route.png");
                step = 4, waitFrames = 5;
            } else if (step == 4) {
                StartPlay();
                step = 5, waitFrames = 150;
            } else if (step == 5) {
                shot("editor-playtest.png");
                step = 6, waitFrames = 3;
            } else if (step == 6) {
                StopPlay();
                step = 7, waitFrames = 10;
            } else {
                quit_ = true;
            }
        }
        // A software renderer does not wait for the display.
        auto spent = clock::now() - start;
        auto frame = std::chrono::microseconds(16667);
        // Sleeps only for what is left of a sixtieth of a second; a slower frame goes straight on.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
        done = clock::now();
    }
    (void)done;
    if (playing_) StopPlay();
    host_.DropShown();
    return code;
}

void LevelEditor::Frame() {
    // Ahead of the play branch, so a save started before a play-test is still reported during it.
    PollSave();
    if (playing_) {
        window_.NewFrame();
        DrawPlayBar();
        // The play bar has just ended the test, or a restart failed. In both cases an ImGui frame
        // is open with nothing to present, so it is closed here and editing resumes with the next
        // frame.
        if (!playing_) {
            ImGui::EndFrame();
            return;
        }
        if (!host_.StepPlay(1.0 / 60)) Say(host_.PlayStatus());
        return;
    }
    window_.NewFrame();
    // Has to come before the canvas call and the panels, which all read view_.
    Layout();
    window_.SetCanvas(static_cast<int>(view_.x), static_cast<int>(view_.y), static_cast<int>(view_.w),
                      static_cast<int>(view_.h));
    if (view_.w != lastCanvasW_ || view_.h != lastCanvasH_) {
        // The first layout (and a resized window) keeps the level in the picture.
        if (lastCanvasW_ == 0) FrameLevel();
        lastCanvasW_ = view_.w, lastCanvasH_ = view_.h;
    }
    DrawMenu();
    DrawLeftPanel();
    DrawInspector();
    DrawStatus();
    HandleKeys();
    if (!playing_) HandleCanvas();
    // The menu, the left panel or F5 may have started a play-test above. StartPlay dropped the
    // shown level and set the canvas for the phone, so going on would build the editing level
    // again beside the test.
    if (playing_) {
        ImGui::EndFrame();
        return;
    }
    PollSolver();
    // True when nothing is being dragged or held. Full rebuilds and new jump flights wait for
    // this; the inspector must already be drawn, as Editing() reports on its last pass.
    const bool idle = drag_ == Drag::None && !InspectorPanel::Editing() && !ImGui::IsMouseDown(0);
    SyncShown(idle);
    if (idle) UpdateArcs();
    StepArcs();
    DrawOverlays();
    if (shown_) {
        // Makes the shown level's App the current one, so that the camera found is that level's.
        engine::App::Scope in(*host_.shownApp());
        if (engine::Camera* cam = engine::Camera::main()) {
            engine::Vector3 p = cam->transform()->position();
            // Only x and y follow the view; the camera keeps its depth. Centre and half height
            // come from view_, which also turns mouse positions into level points, so picture and
            // picking agree.
            cam->transform()->SetPosition({view_.centre.x, view_.centre.y, p.z});
            cam->orthographicSize = view_.halfHeight;
        }
        host_.RenderShown();
    } else {
        window_.PresentPanelsOnly(engine::Color(0.07f, 0.08f, 0.13f, 1));
    }
}

void LevelEditor::SyncShown(bool allowRebuild) {
    const uint64_t rev = history_.revision();
    // Nothing to do when the revision is shown and the level was built whole, or when it was
    // patched during a drag that still goes on. After the drag the same revision passes this test
    // no longer, so a patched level is built whole once.
    if (shown_ && shownRevision_ == rev && (shownIsFresh_ || !allowRebuild)) return;
    const GameLevelData& d = doc_.data;
    // The four lists must have the same lengths in the document, in the shown level and in the
    // data it was last given, because the items are matched by index below. An added or removed
    // item rules out patching.
    const bool sameShape =
        shown_ && shown_->blocks.size() == d.blockData.size() &&
        shownData_.blockData.size() == d.blockData.size() && shown_->walls.size() == d.wallData.size() &&
        shownData_.wallData.size() == d.wallData.size() && shown_->stars.size() == d.starData.size() &&
        shownData_.starData.size() == d.starData.size() &&
        shown_->reviveZones.size() == d.noReviveZonesData.size() &&
        shownData_.noReviveZonesData.size() == d.noReviveZonesData.size();
    if (!allowRebuild && sameShape && shownRevision_ != rev) {
        // While a drag goes on, the game's own pipeline rebuilds just the items that changed.
        engine::App::Scope in(*host_.shownApp());
        for (size_t i = 0; i < d.blockData.size(); ++i)
            if (d.blockData[i].ToJson() != shownData_.blockData[i].ToJson() && shown_->blocks[i])
                shown_->blocks[i]->Load(d.blockData[i]);
        for (size_t i = 0; i < d.wallData.size(); ++i)
            if (d.wallData[i].ToJson() != shownData_.wallData[i].ToJson() && shown_->walls[i])
                shown_->walls[i]->Load(d.wallData[i]);
        // Stars have nothing to rebuild here, so they are moved without a comparison.
        for (size_t i = 0; i < d.starData.size(); ++i)
            if (shown_->stars[i]) shown_->stars[i]->SetPosition({d.starData[i].x, d.starData[i].y, 0});
        for (size_t i = 0; i < d.noReviveZonesData.size(); ++i)
            if (d.noReviveZonesData[i].ToJson() != shownData_.noReviveZonesData[i].ToJson() &&
                shown_->reviveZones[i])
                shown_->reviveZones[i]->Load(d.noReviveZonesData[i]);
        // The next step of the drag compares against this copy, so it must match what has just
        // been loaded.
        shownData_ = d;
        shownRevision_ = rev;
        shownIsFresh_ = false;
        return;
    }
    // The item counts changed during a drag: the old picture stays until the mouse is released.
    // With no level shown at all, the build goes ahead even then.
    if (!allowRebuild && shown_) return;
    std::string error;
    shown_ = host_.ShowLevel(d, error);
    shownData_ = d;
    shownRevision_ = rev;
    shownIsFresh_ = true;
    // The old framing belongs to the level just replaced and must not be drawn if the build
    // failed.
    hasFraming_ = false;
    if (!shown_) {
        Say("The game cannot build this level: " + error, true);
        return;
    }
    killY_ = shown_->lowestY;
    engine::App::Scope in(*host_.shownApp());
    // The framing the camera takes for the whole level, with the phone's 9:16 screen.
    if (auto* focus = engine::App::current()->scene().FindObjectOfType<Game::CameraFocus>()) {
        engine::Rect r = focus->GetFullLevelRect();
        // On a 9:16 screen, showing a width w takes a half height of 16/9 * w/2. A level 9 wide
        // and 10 high needs 8 for its width and 5 for its height; unless the minimum is larger,
        // the frame becomes 9 by 16.
        float half = std::max(
            {Data::GameSettings::CameraFocus().minOrthoSize, 16.0f / 9.0f * r.width * 0.5f, r.height * 0.5f});
        framingCentre_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        framingSize_ = {half * 2 * 9.0f / 16.0f, half * 2};
        hasFraming_ = true;
    }
    // FrameLevel ran earlier without the kill line and the framing; now that both are known, it is
    // repeated.
    if (frameWhenShown_) FrameLevel();
}

void LevelEditor::UpdateArcs() {
    if (!showArcs_) return;
    // Origins: the player start, and a selected block (standing on its top).
    std::vector<Vector2> origins{doc_.data.player};
    if (sel_.items.size() == 1 && sel_.items[0].kind == ItemKind::Block) {
        Box2 b = LevelGeometry::Bounds(doc_.data, sel_.items[0]);
        // One unit above the top of the block's bounds, in the middle of its width.
        if (!b.empty) origins.push_back({b.Centre().x, b.max.y + 1.0f});
    }
    // The key joins the revision and the origins, such as "12|-4.000000,3.000000", so an edit and
    // a newly selected block both make the arcs stale. DrawOverlays reads the revision back from
    // its front.
    std::string key = std::to_string(history_.revision());
    for (Vector2 o : origins) key += "|" + std::to_string(o.x) + "," + std::to_string(o.y);
    // These arcs are already drawn or already being flown.
    if (key == arcsKey_ || key == flyingKey_) return;
    // Waits until the level has been left alone for 350 ms, so quick successive edits do not start
    // flights that are stale at once.
    if (std::chrono::steady_clock::now() - lastChange_ < std::chrono::milliseconds(350)) return;
    // Four jumps per origin, in the order left, left double, right, right double. StepArcs relies
    // on it: an odd index is a double jump, and 4 to 7 belong to the selected block.
    std::vector<EditorHost::Jump> jumps;
    for (Vector2 o : origins)
        for (char side : {'L', 'R'})
            for (bool twice : {false, true}) jumps.push_back({o, side, twice});
    host_.StartFlights(doc_.data, jumps);
    flyingKey_ = key;
}

void LevelEditor::StepArcs() {
    if (flyingKey_.empty()) return;
    // A slice of each frame, so the window stays live while the jumps are flown.
    if (!host_.StepFlights(0.008)) return;
    auto paths = host_.TakeFlights();
    arcs_.clear();
    startFalls_ = false;
    for (size_t k = 0; k < paths.size(); ++k) {
        // A flight without a path draws no arc. Among the first four, those from the player start,
        // it raises the warning that DrawOverlays writes beside the start.
        if (!paths[k].empty())
            arcs_.push_back({std::move(paths[k]), k % 2 == 1});
        else if (k < 4)
            startFalls_ = true;
    }
    // The key moves from flying to finished, which stops UpdateArcs from flying the same jumps
    // again.
    arcsKey_ = flyingKey_;
    flyingKey_.clear();
}

void LevelEditor::PollSolver() {
    // Empty while the solver has nothing to report, so this costs little when called each frame.
    if (auto r = host_.PollSolve()) {
        route_ = std::move(r);
        routeRevision_ = history_.revision();
        Say(route_->summary, !route_->won);
        shownRevision_ = ~0ull;
    }
}

void LevelEditor::StartPlay() {
    // The editing level goes before the test is built, and the pointer to it must go as well.
    host_.DropShown();
    shown_ = nullptr;
    // The phone's 9:16 screen, as large as the canvas allows.
    float h = view_.h, w = h * 9.0f / 16.0f;
    // On a canvas 360 by 800 the full height would need a width of 450, so the width decides
    // instead: 360 by 640. What is left over is split evenly on both sides.
    if (w > view_.w) w = view_.w, h = w * 16.0f / 9.0f;
    window_.SetCanvas(static_cast<int>(view_.x + (view_.w - w) / 2),
                      static_cast<int>(view_.y + (view_.h - h) / 2), static_cast<int>(w),
                      static_cast<int>(h));
    std::string error;
    // On failure the editor stays in editing mode; the shown level is already gone, so the next
    // frame builds it again and sets the normal canvas.
    if (!host_.StartPlay(doc_.data, error)) {
        Say("Cannot play: " + error, true);
        shownRevision_ = ~0ull;
        return;
    }
    playing_ = true;
    // F5 starts the test here and ends it in DrawPlayBar, so the key state is dropped at both
    // switches.
    window_.ForgetKeys();
    Say("Playing: tap the left or right half of the screen (F5 or Stop returns to editing)");
}

void LevelEditor::Solve() {
    // Only feeds the seconds on the button; the result arrives some frames later through
    // PollSolver.
    solveStarted_ = std::chrono::steady_clock::now();
    host_.StartSolve(doc_.data);
    Say("Solving the level as it stands (the route shows when the solver is done)");
}

void LevelEditor::StopPlay() {
    host_.StopPlay();
    window_.ForgetKeys();
    playing_ = false;
    // StartPlay dropped the editing level, so the next editing frame has to build it again.
    shownRevision_ = ~0ull;
    Say("Back to editing: " + host_.PlayStatus());
}

void LevelEditor::DrawPlayBar() {
    const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoTitleBar;
    int ww = 0, wh = 0;
    window_.WindowSize(ww, wh);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kLeftWidth, static_cast<float>(wh)));
    ImGui::Begin("Play-test", nullptr, fixed);
    ImGui::TextColored(ImVec4(0.5f, 1, 0.6f, 1), "PLAY-TEST");
    ImGui::TextDisabled("%s", doc_.levelNumber    ? ("Level " + std::to_string(doc_.levelNumber)).c_str()
                              : doc_.path.empty() ? "New level"
                                                  : doc_.path.c_str());
    ImGui::Separator();
    ImGui::TextWrapped("%s", host_.PlayStatus().c_str());
    ImGui::Separator();
    // The button stands first so that it is drawn even in the frame where F5 is pressed.
    bool stop = ImGui::Button("Stop and edit  (F5)", ImVec2(-1, 0)) || window_.FunctionKeyPressed(5);
    bool restart = ImGui::Button("Restart", ImVec2(-1, 0));
    ImGui::Separator();
    ImGui::TextWrapped(
        "Click the left or right half of the phone screen to jump that way. The first tap brings the player "
        "in. Esc is the phone's back key (pause).");
    ImGui::Spacing();
    ImGui::TextWrapped("The level plays as `sparkwell sim` plays it; nothing is saved.");
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(ww) - kRightWidth, 0));
    ImGui::SetNextWindowSize(ImVec2(kRightWidth, static_cast<float>(wh)));
    ImGui::Begin("Edits", nullptr, fixed);
    ImGui::TextDisabled("EDITS (kept while playing)");
    ImGui::Separator();
    auto names = history_.UndoNames();
    if (names.empty()) ImGui::TextDisabled("none yet");
    // Counts down to list the newest edit first: three names print as 3, 2, 1. The test comes
    // before the decrement, so the unsigned index does not wrap within the body, not even for an
    // empty list.
    for (size_t k = names.size(); k-- > 0;) ImGui::Text("%zu. %s", k + 1, names[k].c_str());
    ImGui::Separator();
    ImGui::TextDisabled("%zu selected", sel_.items.size());
    ImGui::End();
    // The open frame is closed before the test is taken down, and a new one is opened because
    // Frame, seeing playing_ cleared, ends one more.
    if (stop) {
        ImGui::EndFrame();
        StopPlay();
        window_.NewFrame();
        return;
    }
    // Starts over with the document as it stands. If that fails, playing_ is cleared and Frame
    // closes the open frame and returns to editing.
    if (restart) {
        host_.StopPlay();
        std::string error;
        if (!host_.StartPlay(doc_.data, error)) {
            playing_ = false;
            Say("Cannot play: " + error, true);
        }
    }
}

void LevelEditor::DrawMenu() {
    if (!ImGui::BeginMainMenuBar()) return;
    if (ImGui::BeginMenu("File")) {
        // Only noted here. DrawLeftPanel, drawn later in the same frame, opens it or first asks
        // about unsaved changes.
        if (ImGui::MenuItem("New level from template")) pendingOpen_ = LevelDocument::FromTemplate();
        if (ImGui::MenuItem("Save", "Ctrl+S")) Save();
        if (ImGui::MenuItem("Quit")) quit_ = true;
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Edit")) {
        if (ImGui::MenuItem("Undo", "Ctrl+Z", false, history_.CanUndo())) Undo();
        if (ImGui::MenuItem("Redo", "Ctrl+Y", false, history_.CanRedo())) Redo();
        ImGui::Separator();
        if (ImGui::MenuItem("Duplicate", "Ctrl+D", false, !sel_.items.empty())) {
            std::string why;
            // The copy is set one unit right and one down, so it does not hide the original. When
            // nothing changed, `why` carries the reason to the status line.
            if (!Apply("duplicate", [&](auto& d, auto& s) {
                    return EditCommands::Duplicate(d, s, {1, -1}, why);
                }))
                Say(why, true);
        }
        if (ImGui::MenuItem("Delete", "Del", false, !sel_.items.empty())) {
            std::string why;
            if (!Apply("delete", [&](auto& d, auto& s) { return EditCommands::Delete(d, s, why); }))
                Say(why, true);
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("View")) {
        ImGui::MenuItem("Jump arcs", nullptr, &showArcs_);
        ImGui::MenuItem("Kill height", nullptr, &showKill_);
        ImGui::MenuItem("Camera framing", nullptr, &showFraming_);
        ImGui::MenuItem("Solver route", nullptr, &showRoute_);
        if (ImGui::MenuItem("Frame the level", "Home")) FrameLevel();
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Play")) {
        if (ImGui::MenuItem("Play-test", "F5")) StartPlay();
        if (ImGui::MenuItem("Solve", nullptr, false, !host_.solving())) Solve();
        ImGui::EndMenu();
    }
    std::string title = (doc_.levelNumber ? "Level " + std::to_string(doc_.levelNumber)
                                          : (doc_.path.empty() ? std::string("New level") : doc_.path)) +
                        (history_.Modified() ? "  (modified)" : "");
    ImGui::SameLine(ImGui::GetWindowWidth() - ImGui::CalcTextSize(title.c_str()).x - 16);
    ImGui::TextUnformatted(title.c_str());
    ImGui::EndMainMenuBar();
}

void LevelEditor::DrawLeftPanel() {
    const ImGuiWindowFlags fixed =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    ImGui::SetNextWindowPos(ImVec2(0, view_.y));
    ImGui::SetNextWindowSize(ImVec2(kLeftWidth, view_.h));
    ImGui::Begin("Level", nullptr, fixed | ImGuiWindowFlags_NoTitleBar);

    ImGui::TextDisabled("TOOLS");
    struct ToolButton {
        Tool tool;
        const char* label;
    };
    const ToolButton tools[] = {{Tool::Select, "Select / move"},
                                {Tool::Box, "Box"},
                                {Tool::Circle, "Circle"},
                                {Tool::Polygon, "Polygon"},
                                {Tool::Wall, "Wall"},
                                {Tool::Star, "Star"},
                                {Tool::SafeZone, "Safe zone"},
                                {Tool::NoReviveZone, "No-revive zone"},
                                {Tool::Player, "Player start"}};
    int n = 0;
    for (const ToolButton& t : tools) {
        // Two columns: the second, fourth and later even buttons stay on the line of the one
        // before.
        if (n++ % 2) ImGui::SameLine();
        // Read once before the button, because a click changes tool_; the colour must be popped
        // exactly when it was pushed.
        bool on = tool_ == t.tool;
        if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        if (ImGui::Button(t.label, ImVec2((kLeftWidth - 24) / 2, 0))) tool_ = t.tool;
        if (on) ImGui::PopStyleColor();
    }
    ImGui::Separator();
    ImGui::Checkbox("Snap to grid", &snapGrid_);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1);
    ImGui::DragFloat("##grid", &grid_, 0.05f, 0.1f, 5, "%.2f");
    ImGui::Checkbox("Snap to edges", &snapEdges_);
    ImGui::Checkbox("Jump arcs", &showArcs_);
    ImGui::SameLine(kLeftWidth / 2);
    ImGui::Checkbox("Kill height", &showKill_);
    ImGui::Checkbox("Framing", &showFraming_);
    ImGui::SameLine(kLeftWidth / 2);
    ImGui::Checkbox("Route", &showRoute_);
    ImGui::Separator();
    if (ImGui::Button("Undo", ImVec2(70, 0))) Undo();
    ImGui::SameLine();
    if (ImGui::Button("Redo", ImVec2(70, 0))) Redo();
    ImGui::SameLine();
    if (ImGui::Button("Save", ImVec2(-1, 0))) Save();
    if (ImGui::Button("Play-test  F5", ImVec2(-1, 0))) StartPlay();
    if (host_.solving()) {
        // While the solver runs, a disabled button shows the elapsed time, so a second run cannot
        // be started from here.
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - solveStarted_).count();
        char label[48];
        std::snprintf(label, sizeof label, "Solving... %.0f s", secs);
        ImGui::BeginDisabled();
        ImGui::Button(label, ImVec2(-1, 0));
        ImGui::EndDisabled();
    } else if (ImGui::Button("Solve and show route", ImVec2(-1, 0))) {
        Solve();
    }
    ImGui::SetNextItemWidth(-1);
    ImGui::InputText("##path", &savePath_);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Where Save writes");

    ImGui::Separator();
    ImGui::TextDisabled("LEVELS");
    if (ImGui::Button("New level from template", ImVec2(-1, 0))) pendingOpen_ = LevelDocument::FromTemplate();
    ImGui::BeginChild("levels", ImVec2(0, 0), true);
    const int count = Game::GameLevelManager::LevelCount();
    for (int i = 1; i <= count; ++i) {
        char label[32];
        std::snprintf(label, sizeof label, "Level %d", i);
        if (ImGui::Selectable(label, doc_.levelNumber == i)) {
            std::string error;
            // The file is read at once, but the open document is replaced only below. A level that
            // cannot be read leaves everything as it is.
            if (auto d = LevelDocument::OpenLevel(i, error))
                pendingOpen_ = std::move(*d);
            else
                Say(error, true);
        }
    }
    ImGui::EndChild();
    ImGui::End();

    if (pendingOpen_) {
        // An unmodified document gives way at once. Otherwise the new one waits in pendingOpen_
        // for the answer, and confirmDiscard_ makes sure that the popup is opened once and not
        // again in each frame.
        if (!history_.Modified()) {
            OpenDocument(std::move(*pendingOpen_));
            pendingOpen_.reset();
        } else if (!confirmDiscard_) {
            confirmDiscard_ = true;
            ImGui::OpenPopup("Discard changes?");
        }
    }
    if (ImGui::BeginPopupModal("Discard changes?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("This level has unsaved changes.");
        if (ImGui::Button("Discard and open")) {
            OpenDocument(std::move(*pendingOpen_));
            pendingOpen_.reset();
            confirmDiscard_ = false;
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        // Both answers clear the pending document and the flag; a leftover flag would keep the
        // question from being asked the next time.
        if (ImGui::Button("Keep editing")) {
            pendingOpen_.reset();
            confirmDiscard_ = false;
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

void LevelEditor::DrawInspector() {
    const ImGuiWindowFlags fixed =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    ImGui::SetNextWindowPos(ImVec2(view_.x + view_.w, view_.y));
    ImGui::SetNextWindowSize(ImVec2(kRightWidth, view_.h));
    ImGui::Begin("Inspector", nullptr, fixed);
    ImGui::PushItemWidth(-150);
    std::string field, why;
    // Stores an inspector change as an edit. While the widget is held, each step carries a key
    // such as "block3:position", so a long drag merges into one step; a change made at once gets
    // no key and closes the merge. `field` is captured by reference and must be filled before the
    // call.
    auto commit = [&](const std::string& what, auto set) {
        const std::string key = what + ":" + field;
        const bool held = ImGui::IsAnyItemActive();
        Apply("edit " + field, set, held ? key : std::string());
        if (!held) history_.CloseMerge();
    };
    if (sel_.items.size() == 1 && LevelGeometry::Exists(doc_.data, sel_.items[0])) {
        const ItemRef r = sel_.items[0];
        ImGui::Text("%s %d", KindName(r.kind), r.index);
        ImGui::Separator();
        if (r.kind == ItemKind::Block) {
            // The widgets work on a copy, here and for the other kinds, so the document changes
            // only inside the edit that the history applies.
            Game::BlockData b = doc_.data.blockData[r.index];
            if (InspectorPanel::Draw(b, field, why))
                commit("block" + std::to_string(r.index),
                       [&](GameLevelData& d, Selection&) { return EditCommands::SetBlock(d, r.index, b); });
        } else if (r.kind == ItemKind::Wall) {
            Game::WallData w = doc_.data.wallData[r.index];
            if (InspectorPanel::Draw(w, field, why))
                commit("wall" + std::to_string(r.index), [&](GameLevelData& d, Selection&) {
                    d.wallData[r.index] = w;
                    return true;
                });
        } else if (r.kind == ItemKind::Zone) {
            Game::ReviveZoneData z = doc_.data.noReviveZonesData[r.index];
            if (InspectorPanel::Draw(z, field, why))
                commit("zone" + std::to_string(r.index), [&](GameLevelData& d, Selection&) {
                    d.noReviveZonesData[r.index] = z;
                    return true;
                });
        } else {
            // The player start and the stars have no table of fields, only a position. It is
            // changed as a move by the difference: from (2, 1) to (2.5, 1) moves the selected item
            // by (0.5, 0).
            Vector2 p = LevelGeometry::Position(doc_.data, r);
            float xy[2] = {p.x, p.y};
            if (ImGui::DragFloat2("Position", xy, 0.05f, -500, 500, "%.2f")) {
                field = "position";
                commit(std::string(KindName(r.kind)) + std::to_string(r.index),
                       [&](GameLevelData& d, Selection& s) {
                           return EditCommands::Move(d, s, Vector2{xy[0], xy[1]} - p);
                       });
            }
        }
    } else {
        ImGui::TextUnformatted(sel_.items.empty() ? "The level" : "Several items");
        if (!sel_.items.empty())
            ImGui::TextDisabled("%zu selected: drag to move, Ctrl+D duplicates, Del deletes",
                                sel_.items.size());
        ImGui::Separator();
        // The whole level is copied and drawn, but only the fields listed in the edit go back. The
        // blocks, walls and zones of the document are not touched from here.
        GameLevelData level = doc_.data;
        if (InspectorPanel::Draw(level, field, why))
            commit("level", [&](GameLevelData& d, Selection&) {
                d.uid = level.uid;
                d.version = level.version;
                d.player = level.player;
                d.jumps1Star = level.jumps1Star;
                d.jumps2Star = level.jumps2Star;
                d.starData = level.starData;
                return true;
            });
    }
    // A value the record refused is reported in the status line instead of being stored.
    if (!why.empty()) Say(why, true);
    ImGui::PopItemWidth();
    ImGui::End();
}

void LevelEditor::DrawStatus() {
    int ww = 0, wh = 0;
    window_.WindowSize(ww, wh);
    ImGui::SetNextWindowPos(ImVec2(0, wh - kStatusHeight));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(ww), kStatusHeight));
    ImGui::Begin("Status", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    // The mouse in level coordinates, so positions can be read off the canvas.
    Vector2 m = view_.ToWorld(Mouse());
    ImGui::Text("x %7.2f  y %7.2f", m.x, m.y);
    ImGui::SameLine(170);
    if (statusError_)
        ImGui::TextColored(ImVec4(1, 0.45f, 0.4f, 1), "%s", status_.c_str());
    else
        ImGui::TextUnformatted(status_.c_str());
    std::string right = std::to_string(doc_.data.blockData.size()) + " blocks, " +
                        std::to_string(doc_.data.wallData.size()) + " walls, " +
                        std::to_string(doc_.data.starData.size()) + " stars   undo " +
                        std::to_string(history_.UndoNames().size());
    ImGui::SameLine(ww - ImGui::CalcTextSize(right.c_str()).x - 12);
    ImGui::TextDisabled("%s", right.c_str());
    ImGui::End();
}

void LevelEditor::HandleKeys() {
    using W = engine::ToolWindow;
    // Tested before the text check, so F5 works even while a field is being typed in.
    if (window_.FunctionKeyPressed(5)) {
        StartPlay();
        return;
    }
    // A focused text field keeps the letters, the arrows and Delete for itself; without this,
    // typing a name could delete the selection.
    if (ImGui::GetIO().WantTextInput) return;
    std::string why;
    if (window_.Pressed('z', true)) Undo();
    if (window_.Pressed('z', true, true) || window_.Pressed('y', true)) Redo();
    if (window_.Pressed('s', true)) Save();
    // Apply stands behind the key test, so it runs only on the key press, and the message appears
    // only when the edit was refused.
    if (window_.Pressed('d', true) && !Apply("duplicate", [&](auto& d, auto& s) {
            return EditCommands::Duplicate(d, s, {1, -1}, why);
        }))
        Say(why, true);
    if (window_.PressedAny(W::kDelete) &&
        !Apply("delete", [&](auto& d, auto& s) { return EditCommands::Delete(d, s, why); }))
        Say(why, true);
    if (window_.PressedAny(W::kEscape)) {
        sel_.Clear();
        tool_ = Tool::Select;
    }
    if (window_.PressedAny(W::kHome)) FrameLevel();
    if (window_.Pressed('r') || window_.Pressed('r', false, true)) {
        // R turns the selection by 15 degrees, Shift+R by the same amount the other way.
        const float turn = window_.Pressed('r', false, true) ? -15.0f : 15.0f;
        Apply("rotate", [&](auto& d, auto& s) { return EditCommands::Rotate(d, s, turn); });
    }
    Vector2 nudge{};
    // Plain arrows move by one grid step, with Shift by four: on a grid of 0.5 that is 2 units.
    // All arrows add up to one move, so two at once go diagonally in a single edit and opposite
    // ones cancel.
    for (bool shift : {false, true}) {
        const float step = shift ? grid_ * 4 : grid_;
        if (window_.Pressed(W::kLeft, false, shift)) nudge.x -= step;
        if (window_.Pressed(W::kRight, false, shift)) nudge.x += step;
        if (window_.Pressed(W::kUp, false, shift)) nudge.y += step;
        if (window_.Pressed(W::kDown, false, shift)) nudge.y -= step;
    }
    if (nudge.x != 0 || nudge.y != 0)
        Apply("nudge", [&](auto& d, auto& s) { return EditCommands::Move(d, s, nudge); });
}

bool LevelEditor::HandleHit(Vector2 mouse) {
    // Eight pixels, converted to level units, so a handle is equally easy to hit at any zoom.
    const float reach = (kHandle + 3) * view_.UnitsPerPixel();
    Vector2 m = view_.ToWorld(mouse);
    for (const Handle& h : HandlesOf(doc_.data, sel_)) {
        Vector2 d = h.at - m;
        if (d.x * d.x + d.y * d.y > reach * reach) continue;
        // The level as it was at the click. Each step of the drag starts again from this copy.
        dragBase_ = doc_.data;
        dragFrom_ = m;
        dragMoved_ = false;
        switch (h.kind) {
            case Handle::Corner:
                drag_ = Drag::Resize;
                break;
            case Handle::Rotate:
                drag_ = Drag::Rotate;
                break;
            case Handle::Point:
                // Alt+click removes the point and uses up the click; no drag begins.
                if (ImGui::GetIO().KeyAlt) {
                    std::string why;
                    if (!Apply("remove point",
                               [&](auto& x, auto&) { return EditCommands::RemovePoint(x, h.point, why); }))
                        Say(why, true);
                    drag_ = Drag::None;
                    return true;
                }
                drag_ = Drag::Point;
                dragPoint_ = h.point;
                break;
            case Handle::SpikeFrom:
            case Handle::SpikeTo:
                drag_ = h.kind == Handle::SpikeFrom ? Drag::SpikeFrom : Drag::SpikeTo;
                dragSide_ = h.side;
                break;
            case Handle::SafeSpot:
                drag_ = Drag::SafeSpot;
                break;
        }
        // The click is used up, so HandleCanvas does not go on to pick the item beneath the
        // handle.
        return true;
    }
    return false;
}

void LevelEditor::Place(Vector2 at) {
    std::string why;
    bool ok = true;
    switch (tool_) {
        case Tool::Box:
        case Tool::Circle:
        case Tool::Polygon: {
            auto shape = tool_ == Tool::Box      ? Game::ShapeType::Box
                         : tool_ == Tool::Circle ? Game::ShapeType::Circle
                                                 : Game::ShapeType::Polygon;
            ok =
                Apply("add block", [&](auto& d, auto& s) { return EditCommands::AddBlock(d, s, shape, at); });
            break;
        }
        case Tool::Wall:
            ok = Apply("add wall", [&](auto& d, auto& s) { return EditCommands::AddWall(d, s, at); });
            break;
        case Tool::Star:
            ok = Apply("add star", [&](auto& d, auto& s) { return EditCommands::AddStar(d, s, at, why); });
            break;
        case Tool::SafeZone:
        case Tool::NoReviveZone: {
            auto mode =
                tool_ == Tool::SafeZone ? Game::ReviveZoneMode::SafeZone : Game::ReviveZoneMode::NoRevive;
            ok = Apply("add zone", [&](auto& d, auto& s) { return EditCommands::AddZone(d, s, at, mode); });
            break;
        }
        case Tool::Player:
            ok = Apply("player start", [&](auto& d, auto& s) {
                // The selection is set inside the edit, so it changes together with the start
                // position.
                s.Set({{ItemKind::Player, 0}});
                return EditCommands::SetPlayerStart(d, at);
            });
            break;
        // Nothing to place; leaves before the reset below.
        case Tool::Select:
            return;
    }
    if (!ok && !why.empty()) Say(why, true);
    // A tool places one item and then gives way to selecting, also when the placement was refused.
    tool_ = Tool::Select;
}

void LevelEditor::HandleCanvas() {
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 mouse = Mouse();
    // Guards the start of an action only. A drag that has begun goes on when the mouse moves over
    // a panel.
    const bool over = view_.Inside(mouse) && !io.WantCaptureMouse;
    const Vector2 world = view_.ToWorld(mouse);
    auto snapped = [&](Vector2 p) { return snapGrid_ ? EditCommands::SnapToGrid(p, grid_) : p; };

    // Each notch multiplies by 0.87: two give about 0.76, and a notch back gives 1/0.87, which
    // restores the earlier zoom. The mouse position is passed along as the fixed point.
    if (over && io.MouseWheel != 0) view_.ZoomAt(mouse, std::pow(0.87f, io.MouseWheel));
    if (over && (ImGui::IsMouseClicked(1) || ImGui::IsMouseClicked(2))) {
        drag_ = Drag::Pan;
        dragFrom_ = world;
    }
    if (drag_ == Drag::Pan) {
        // Shifts the centre by the distance between the grabbed level point and the one now under
        // the mouse, which brings the grabbed point back under it. ToWorld uses the moved centre
        // each time, so dragFrom_ stays as it was at the click.
        if (ImGui::IsMouseDown(1) || ImGui::IsMouseDown(2))
            view_.centre += dragFrom_ - view_.ToWorld(mouse);
        else
            drag_ = Drag::None;
        return;
    }

    // A left click goes to the first taker: an active tool, a handle of the selected item, a point
    // to add with Ctrl, then an item to pick, and last an empty spot that begins a selection box.
    if (over && ImGui::IsMouseClicked(0)) {
        if (tool_ != Tool::Select) {
            Place(snapped(world));
            return;
        }
        if (HandleHit(mouse)) return;
        // Ctrl+click inside the selected exploding box adds a cut point; on an edge of the selected
        // polygon or zone, an outline point.
        if (io.KeyCtrl && sel_.items.size() == 1 && sel_.items[0].kind == ItemKind::Block) {
            ItemRef r = sel_.items[0];
            const auto& b = doc_.data.blockData[r.index];
            if (b.useExplode && b.shape == Game::ShapeType::Box &&
                LevelGeometry::InsidePolygon(LevelGeometry::Outline(doc_.data, r), world)) {
                std::string why;
                // Snapping happens in level coordinates, where the grid lies, and the result is
                // then turned into the block's own frame, in which the points are stored.
                Vector2 local = LevelGeometry::LevelToPoint(doc_.data, r, PointList::Explode, snapped(world));
                // Cut points are appended; their place in the list is not derived from the edges
                // as it is for outlines.
                int at = static_cast<int>(b.explodePoints.size());
                if (!Apply("add cut point", [&](auto& d, auto&) {
                        return EditCommands::InsertPoint(d, {r, PointList::Explode, at}, local, why);
                    }))
                    Say(why, true);
                return;
            }
        }
        if (io.KeyCtrl && sel_.items.size() == 1) {
            ItemRef r = sel_.items[0];
            PointList list = r.kind == ItemKind::Zone ? PointList::Zone : PointList::Polygon;
            if (const auto* pts = LevelGeometry::Points(doc_.data, r, list); pts && pts->size() >= 2) {
                int best = -1;
                // An edge must lie within 12 pixels; of several, the nearest wins.
                float bestD = 12 * view_.UnitsPerPixel();
                for (size_t i = 0; i < pts->size(); ++i) {
                    Vector2 a = LevelGeometry::PointToLevel(doc_.data, r, list, (*pts)[i]);
                    // The modulo adds the closing edge from the last point back to the first.
                    Vector2 b =
                        LevelGeometry::PointToLevel(doc_.data, r, list, (*pts)[(i + 1) % pts->size()]);
                    Vector2 ab = b - a;
                    // The nearest spot on the edge as a fraction, held between its two ends. For
                    // the edge (0, 0)-(4, 0) and a mouse at (3, 1) it is 12 / 16 = 0.75, so the
                    // distance is 1. The small floor avoids dividing by zero when both ends
                    // coincide.
                    float t = std::clamp(((world - a).x * ab.x + (world - a).y * ab.y) /
                                             std::max(1e-6f, ab.x * ab.x + ab.y * ab.y),
                                         0.0f, 1.0f);
                    Vector2 q = a + ab * t - world;
                    float dist = std::sqrt(q.x * q.x + q.y * q.y);
                    if (dist < bestD) bestD = dist, best = static_cast<int>(i);
                }
                // Inserting at best + 1 puts the point between the ends of that edge. For the
                // closing edge of four points best is 3, so the point goes to the end of the list.
                if (best >= 0) {
                    std::string why;
                    Vector2 local = LevelGeometry::LevelToPoint(doc_.data, r, list, snapped(world));
                    if (!Apply("add point", [&](auto& d, auto&) {
                            return EditCommands::InsertPoint(d, {r, list, best + 1}, local, why);
                        }))
                        Say(why, true);
                    return;
                }
            }
        }
        ItemRef hit;
        if (LevelGeometry::Pick(doc_.data, world, hit)) {
            // Shift adds or removes the item. A plain click on an unselected item selects it
            // alone, while one on a selected item keeps the whole selection, so that a group can
            // be dragged by any member.
            if (io.KeyShift) {
                sel_.Toggle(hit);
            } else if (!sel_.Has(hit)) {
                sel_.Set({hit});
            }
            drag_ = Drag::Move;
        } else {
            // A click on an empty spot clears the selection, but Shift keeps it so that the box
            // can add to it.
            if (!io.KeyShift) sel_.Clear();
            drag_ = Drag::BoxSelect;
        }
        dragBase_ = doc_.data;
        dragFrom_ = world;
        dragMoved_ = false;
        return;
    }

    if (drag_ == Drag::None) return;
    if (!ImGui::IsMouseDown(0)) {
        // The box takes effect on release, and only if the mouse really moved.
        if (drag_ == Drag::BoxSelect && dragMoved_) {
            Box2 box;
            box.Add(dragFrom_);
            box.Add(world);
            std::vector<ItemRef> picked = LevelGeometry::PickBox(doc_.data, box);
            if (io.KeyShift)
                for (ItemRef r : sel_.items) picked.push_back(r);
            // Set sorts the list and drops repeats, so an item both in the box and already
            // selected counts once.
            sel_.Set(picked);
        }
        drag_ = Drag::None;
        // Ends the merge, so the next drag becomes an undo step of its own.
        history_.CloseMerge();
        return;
    }
    Vector2 total = world - dragFrom_;
    // Movement under three pixels does not count, so a slightly shaky click changes nothing. Once
    // passed, the limit no longer applies, and the item can be dragged back to exactly where it
    // began.
    if (!dragMoved_ && std::hypot(total.x, total.y) < 3 * view_.UnitsPerPixel()) return;
    dragMoved_ = true;
    // The drag edits below reset the level to this state and then apply the full distance from the
    // start. Adding step to step would go wrong: a mouse first 1 and then 3 units away must move
    // the item by 3, not 4. The shared key "drag" merges the steps.
    const GameLevelData base = dragBase_;
    switch (drag_) {
        case Drag::Move: {
            Vector2 delta = total;
            // A 0 stands for the kind of snapping that is switched off; the reach for edges is ten
            // pixels at the current zoom.
            if (snapGrid_ || snapEdges_)
                delta = EditCommands::SnapMove(base, sel_, total, snapGrid_ ? grid_ : 0,
                                               snapEdges_ ? 10 * view_.UnitsPerPixel() : 0);
            Apply(
                "move",
                [&](auto& d, auto& s) {
                    d = base;
                    EditCommands::Move(d, s, delta);
                    return true;
                },
                "drag");
            break;
        }
        case Drag::Resize: {
            ItemRef r = sel_.items[0];
            Vector2 pos = LevelGeometry::Position(base, r);
            // The centre stays fixed and the corner follows the mouse. In the item's own frame the
            // mouse marks half the size, so (1.5, -0.5) makes a box of 3 by 1.
            Vector2 local = Rotated(world - pos, -LevelGeometry::Angle(base, r));
            Vector2 size{std::fabs(local.x) * 2, std::fabs(local.y) * 2};
            // For a circle the distance from the centre is the radius, in whatever direction the
            // handle was pulled.
            if (r.kind == ItemKind::Block && base.blockData[r.index].shape == Game::ShapeType::Circle)
                size.x = size.y = 2 * std::hypot(local.x, local.y);
            if (snapGrid_) size = EditCommands::SnapToGrid(size, grid_);
            Apply(
                "resize",
                [&](auto& d, auto&) {
                    d = base;
                    EditCommands::Resize(d, r, size);
                    return true;
                },
                "drag");
            break;
        }
        case Drag::Rotate: {
            ItemRef r = sel_.items[0];
            Vector2 to = world - LevelGeometry::Position(base, r);
            // The knob sits above the item, where atan2 gives 90, so 90 is taken off: a mouse
            // straight above means 0 degrees, one straight to the left means 90.
            float angle = std::atan2(to.y, to.x) * engine::Mathf::Rad2Deg - 90;
            float step = io.KeyShift ? 1.0f : 5.0f;
            // Whole steps of 5 degrees, or of 1 with Shift: 47 becomes 45.
            angle = std::round(angle / step) * step;
            Apply(
                "rotate",
                [&](auto& d, auto&) {
                    d = base;
                    EditCommands::SetAngle(d, r, angle);
                    return true;
                },
                "drag");
            break;
        }
        case Drag::Point: {
            // Converted with the base level, the same one the edit starts from.
            Vector2 local =
                LevelGeometry::LevelToPoint(base, dragPoint_.item, dragPoint_.list, snapped(world));
            PointRef at = dragPoint_;
            Apply(
                "move point",
                [&](auto& d, auto&) {
                    d = base;
                    EditCommands::MovePoint(d, at, local);
                    return true;
                },
                "drag");
            break;
        }
        case Drag::SpikeFrom:
        case Drag::SpikeTo: {
            // Spike handles exist only for a single selected box, so the first selected item is
            // that block.
            int bi = sel_.items[0].index;
            const auto& b = base.blockData[bi];
            const auto& sp = SideOf(b, dragSide_);
            float f = SpikeFraction(b, dragSide_, world);
            // With the grid on, the fraction moves in steps of 0.05: 0.33 becomes 0.35.
            if (snapGrid_) f = std::round(f * 20) / 20;
            // The dragged end stops at the other one. With 0.2..0.6 stored, pulling the lower end
            // to 0.8 leaves it at 0.6.
            float from = drag_ == Drag::SpikeFrom ? std::min(f, sp.maxRange) : sp.minRange;
            float to = drag_ == Drag::SpikeTo ? std::max(f, sp.minRange) : sp.maxRange;
            SpikeSide side = dragSide_;
            Apply(
                "spike range",
                [&](auto& d, auto&) {
                    d = base;
                    EditCommands::SetSpikes(d, bi, side, true, from, to);
                    return true;
                },
                "drag");
            break;
        }
        case Drag::SafeSpot: {
            // The handle appears only for a single selected zone in SafeZone mode, so this index
            // is into the zones.
            int zi = sel_.items[0].index;
            Vector2 at = snapped(world);
            Apply(
                "safe spot",
                [&](auto& d, auto&) {
                    d = base;
                    d.noReviveZonesData[zi].safeSpotPosition = at;
                    return true;
                },
                "drag");
            break;
        }
        default:
            break;
    }
}

void LevelEditor::DrawOverlays() {
    // The background list is drawn beneath the ImGui windows, so panels cover the aids; the clip
    // keeps them inside the canvas.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->PushClipRect(ImVec2(view_.x, view_.y), ImVec2(view_.x + view_.w, view_.y + view_.h), true);
    const GameLevelData& d = doc_.data;

    // Grid: the snapping grid when it is wide enough to see, else whole units.
    float spacing = grid_;
    while (spacing / view_.UnitsPerPixel() < 12) spacing *= 2;
    // Screen y grows downward and level y upward, so `a` is the lower left corner in level
    // coordinates and `b` the upper right.
    Vector2 a = view_.ToWorld({view_.x, view_.y + view_.h}), b = view_.ToWorld({view_.x + view_.w, view_.y});
    // Starts at the multiple of the spacing at or before the left edge, so the lines stay fixed to
    // the level while panning: an edge at -7.3 with spacing 2 starts at -8.
    for (float x = std::floor(a.x / spacing) * spacing; x <= b.x; x += spacing) {
        // Compared with half a spacing and not with 0, because adding up floats may miss 0 by a
        // little.
        bool axis = std::fabs(x) < spacing * 0.5f;
        float sx = view_.ToScreen({x, 0}).x;
        dl->AddLine(ImVec2(sx, view_.y), ImVec2(sx, view_.y + view_.h),
                    axis ? IM_COL32(255, 255, 255, 45) : IM_COL32(255, 255, 255, 14));
    }
    for (float y = std::floor(a.y / spacing) * spacing; y <= b.y; y += spacing) {
        bool axis = std::fabs(y) < spacing * 0.5f;
        float sy = view_.ToScreen({0, y}).y;
        dl->AddLine(ImVec2(view_.x, sy), ImVec2(view_.x + view_.w, sy),
                    axis ? IM_COL32(255, 255, 255, 45) : IM_COL32(255, 255, 255, 14));
    }

    if (showKill_ && shown_) {
        float sy = view_.ToScreen({0, killY_}).y;
        Dashed(dl, {view_.x, sy}, {view_.x + view_.w, sy}, kKill, 2);
        dl->AddText(ImVec2(view_.x + 8, sy - 18), kKill, "kill height");
    }
    if (showFraming_ && hasFraming_) {
        // `lo` is the lower left corner in the level and therefore has the larger y on the screen;
        // the label hangs below `hi`, at the top.
        Vector2 lo = view_.ToScreen(framingCentre_ - framingSize_ * 0.5f);
        Vector2 hi = view_.ToScreen(framingCentre_ + framingSize_ * 0.5f);
        Dashed(dl, {lo.x, lo.y}, {hi.x, lo.y}, kFrame, 1.5f);
        Dashed(dl, {hi.x, lo.y}, {hi.x, hi.y}, kFrame, 1.5f);
        Dashed(dl, {hi.x, hi.y}, {lo.x, hi.y}, kFrame, 1.5f);
        Dashed(dl, {lo.x, hi.y}, {lo.x, lo.y}, kFrame, 1.5f);
        dl->AddText(ImVec2(lo.x + 6, hi.y + 4), kFrame, "camera: whole level");
    }

    // Zones: the game does not draw their areas.
    for (int i = 0; i < static_cast<int>(d.noReviveZonesData.size()); ++i) {
        const auto& z = d.noReviveZonesData[i];
        bool safe = z.mode == Game::ReviveZoneMode::SafeZone;
        ImU32 col = safe ? IM_COL32(80, 220, 120, 200) : IM_COL32(240, 80, 80, 200);
        Polyline(dl, view_, z.positions, col, 1.5f, true);
        if (!z.positions.empty())
            dl->AddText(Im(view_.ToScreen(z.positions[0]) + Vector2{4, 2}), col,
                        safe ? "safe zone" : "no revive");
        if (safe) dl->AddCircle(Im(view_.ToScreen(z.safeSpotPosition)), 6, col, 0, 2);
    }

    if (showArcs_)
        for (const Arc& arc : arcs_)
            Polyline(dl, view_, arc.path, arc.doubleJump ? kDoubleArc : kSingleArc, 2, false);

    // The route is drawn only at the revision noted with it, so it disappears as soon as the level
    // is edited.
    if (showRoute_ && route_ && routeRevision_ == history_.revision()) {
        Polyline(dl, view_, route_->path, kRoute, 2.5f, false);
        int n = 0;
        for (const auto& t : route_->taps) {
            // The part of the path flown while the tap could still come: its decision window.
            int from =
                std::clamp(static_cast<int>(t.earliest * 60), 0, static_cast<int>(route_->path.size()));
            // The path is indexed at 60 points per second. A window from 1.0 to 1.5 s covers the
            // indices 60 up to, but not including, 91; the clamp holds both ends within the path.
            int to =
                std::clamp(static_cast<int>(t.latest * 60) + 1, 0, static_cast<int>(route_->path.size()));
            // A line needs two points, and the test also keeps a reversed range from reaching the
            // iterators.
            if (to - from >= 2)
                Polyline(dl, view_,
                         std::vector<Vector2>(route_->path.begin() + from, route_->path.begin() + to),
                         IM_COL32(255, 255, 120, 200), 7, false);
            Vector2 s = view_.ToScreen(t.at);
            dl->AddCircleFilled(Im(s), 7, kRoute);
            char label[96];
            std::snprintf(label, sizeof label, "%d %c  %.2f s  [%.2f .. %.2f]", ++n, t.side, t.t, t.earliest,
                          t.latest);
            dl->AddText(Im(s + Vector2{10, -18}), IM_COL32(235, 255, 235, 255), label);
        }
    }

    // Player start.
    Vector2 ps = view_.ToScreen(d.player);
    // From level units to pixels, so the circle grows and shrinks with the zoom as the player
    // does.
    float pr = LevelGeometry::kPlayerRadius / view_.UnitsPerPixel();
    dl->AddCircle(Im(ps), pr, IM_COL32(120, 200, 255, 255), 0, 2);
    dl->AddLine(Im(ps + Vector2{-pr, 0}), Im(ps + Vector2{pr, 0}), IM_COL32(120, 200, 255, 255), 1.5f);
    dl->AddText(Im(ps + Vector2{pr + 4, -8}), IM_COL32(120, 200, 255, 255), "start");
    // The warning holds only for flights of the current revision. The separator is part of the
    // compared text, so revision 1 does not match a key that begins with "12|".
    if (showArcs_ && startFalls_ && arcsKey_.rfind(std::to_string(history_.revision()) + "|", 0) == 0)
        dl->AddText(Im(ps + Vector2{pr + 4, 8}), kKill, "never lands: nothing to stand on below");

    // Hover and selection.
    ItemRef hover;
    // The item under the mouse is outlined only when a click could pick it: not over a panel, not
    // during a drag, and not if it is already selected.
    if (view_.Inside(Mouse()) && !ImGui::GetIO().WantCaptureMouse && drag_ == Drag::None &&
        LevelGeometry::Pick(d, view_.ToWorld(Mouse()), hover) && !sel_.Has(hover))
        Polyline(dl, view_, LevelGeometry::Outline(d, hover), kHover, 1.5f, true);
    for (ItemRef r : sel_.items) Polyline(dl, view_, LevelGeometry::Outline(d, r), kSelect, 2.5f, true);
    // The same list that HandleHit searches, drawn at a fixed pixel size, so what is seen can be
    // grabbed.
    for (const Handle& h : HandlesOf(d, sel_)) {
        Vector2 s = view_.ToScreen(h.at);
        switch (h.kind) {
            case Handle::Corner:
                dl->AddRectFilled(Im(s - Vector2{kHandle, kHandle}), Im(s + Vector2{kHandle, kHandle}),
                                  kHandleFill);
                dl->AddRect(Im(s - Vector2{kHandle, kHandle}), Im(s + Vector2{kHandle, kHandle}), kSelect, 0,
                            0, 2);
                break;
            case Handle::Rotate:
                dl->AddCircleFilled(Im(s), kHandle + 1, kHandleFill);
                dl->AddCircle(Im(s), kHandle + 1, kSelect, 0, 2);
                break;
            case Handle::Point: {
                // Cut points of an exploding block are pink and outline points light blue, as both
                // can lie close together in one picture.
                ImU32 col = h.point.list == PointList::Explode ? IM_COL32(255, 120, 220, 255)
                                                               : IM_COL32(120, 230, 255, 255);
                dl->AddQuadFilled(Im(s + Vector2{0, -kHandle - 1}), Im(s + Vector2{kHandle + 1, 0}),
                                  Im(s + Vector2{0, kHandle + 1}), Im(s + Vector2{-kHandle - 1, 0}), col);
                break;
            }
            case Handle::SpikeFrom:
            case Handle::SpikeTo:
                dl->AddTriangleFilled(Im(s + Vector2{0, -kHandle - 2}), Im(s + Vector2{kHandle + 2, kHandle}),
                                      Im(s + Vector2{-kHandle - 2, kHandle}), IM_COL32(255, 90, 90, 255));
                break;
            case Handle::SafeSpot:
                dl->AddCircleFilled(Im(s), kHandle + 1, IM_COL32(80, 220, 120, 255));
                break;
        }
    }
    if (drag_ == Drag::BoxSelect && dragMoved_) {
        // The start corner is kept in level coordinates and converted in each frame, so it stays
        // on its spot if the view is zoomed during the drag.
        Vector2 s0 = view_.ToScreen(dragFrom_);
        dl->AddRectFilled(Im(s0), ImGui::GetIO().MousePos, IM_COL32(255, 214, 64, 30));
        dl->AddRect(Im(s0), ImGui::GetIO().MousePos, kSelect);
    }
    // Legend.
    float ly = view_.y + view_.h - 22;
    auto legend = [&](float x, ImU32 col, const char* text) {
        dl->AddLine(ImVec2(x, ly + 8), ImVec2(x + 22, ly + 8), col, 3);
        dl->AddText(ImVec2(x + 28, ly), IM_COL32(220, 220, 220, 220), text);
    };
    legend(view_.x + 10, kSingleArc, "jump");
    legend(view_.x + 90, kDoubleArc, "double jump");
    legend(view_.x + 220, kRoute, "solver route (yellow: decision window)");
    // Pairs with the PushClipRect at the top; the list is shared, so a clip left behind would also
    // cut what is drawn to it later.
    dl->PopClipRect();
}

}  // namespace Sparkwell::Editor
