/*
 * Runs the skin selection screen: it builds or collects the cells, shows the current choice and
 * handles taps and the back key. OnEnable fetches the skin data first, because building the cells
 * needs it, then refreshes them, selects the current one and reports the visit. A tap comes back
 * through each cell's Click event and either explains a locked skin, chooses an unlocked one or,
 * on the chosen one, goes on to the pre-game popup. Selection works by index, so the cells must
 * stand in the order of the skin list.
 */
#include "game/HyperCasual/Skins/SkinsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Data/GameManager.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"
#include "game/HyperCasual/Skins/SkinInfoView.h"
#include "game/HyperCasual/Skins/SkinView.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/Skins/SkinsState.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"

namespace HyperCasual::Skins {

using Sparkwell::UI::CanvasController;

// Collects the cells once, on the first call that has a parent. Cells already placed under the
// parent are used as they are; only an empty parent is filled from the data, which must be set by
// then.
const std::vector<engine::Ref<SkinView>>& SkinsManager::views() {
    if (!_collected && viewParent) {
        _collected = true;
        for (engine::Transform* child : viewParent->children())
            if (auto* v = child->gameObject()->GetComponent<SkinView>()) _skinViews2.push_back(v);
        if (_skinViews2.empty()) LoadToGrid();
        // Subscribing inside the one-time block gives each cell a single handler; repeating it
        // would handle a tap twice.
        for (auto& v : _skinViews2)
            if (v) v->Click.Subscribe([this](SkinView* cell) { SkinView_OnClick(cell); });
    }
    return _skinViews2;
}

void SkinsManager::LoadToGrid() {
    if (!skinsData || !viewParent) return;
    skinsData->EnsureIcons();
    _skinViews2.clear();
    for (size_t i = 0; i < skinsData->list.size(); ++i) {
        const engine::Prefab& t =
            static_cast<int>(i) == promotedSkinIndex ? promotedSkinTemplate : skinTemplate;
        engine::GameObject* go = engine::Instantiate(t, viewParent.get());
        auto* view = go ? go->GetComponent<SkinView>() : nullptr;
        if (!view) continue;
        // The cell points into the list, so the list must not be resized while cells show it.
        view->SetData(&skinsData->list[i]);
        go->name = skinsData->list[i].id;
        _skinViews2.push_back(view);
    }
    Layout();
}

// With 3 columns, cells of 200 by 200 and spacing 10, a row is 620 wide and its cells start at x
// -310, -100 and 110. Four such cells make rows at y -10 and -220 and a content height of 430.
void SkinsManager::Layout() {
    // Rows from the top: a promoted cell is a banner across the grid, the others flow in columns.
    const float rowWidth = columns * cellSize.x + (columns - 1) * spacing;
    float y = -spacing;
    int column = 0;
    for (auto& v : _skinViews2) {
        auto* rt = v ? v->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        // Recognized by width, not by index, so a promoted template must be more than one and a
        // half cells wide.
        const bool promoted = rt->sizeDelta().x > cellSize.x * 1.5f;
        // A banner cannot share a row, so a partly filled one is closed first.
        if (promoted && column > 0) {
            y -= cellSize.y + spacing;
            column = 0;
        }
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        // With the pivot at the top left and the anchor at the parent's top center, x and y give
        // the cell's top left corner.
        rt->SetPivot({0, 1});
        const float x = promoted ? -rowWidth / 2 : -rowWidth / 2 + column * (cellSize.x + spacing);
        rt->SetAnchoredPosition({x, y});
        if (promoted) {
            y -= rt->sizeDelta().y + spacing;
        } else if (++column == columns) {
            column = 0;
            y -= cellSize.y + spacing;
        }
    }
    // A full last row has already moved y down when its column count wrapped; only a partial one
    // is still to be added.
    if (column > 0) y -= cellSize.y + spacing;
    // y runs downward from zero, so its negative is the height used, including the spacing below
    // the last row.
    viewParent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, -y);
}

// Sets every cell, which also clears the previous selection; -1 leaves none selected.
void SkinsManager::Select(int index) {
    const auto& cells = views();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i]) cells[i]->ToggleSelected(static_cast<int>(i) == index);
}

void SkinsManager::OnEnable() {
    if (!skinsData) skinsData = SkinsData::Instance();
    if (!skinsData) return;
    skinsData->EnsureIcons();
    for (auto& v : views())
        if (v) v->RefreshView();
    Select(skinsData->CurrentSkinIndex());
    if (progressDisplay) progressDisplay->Set(skinsData->UnlockedCount(), skinsData->Count());
    // Read before the flag is cleared below, and kept so that clicks during this visit report the
    // same value.
    _seenNewSkinsNotification = SkinsState::HasNewSkins();
    Sparkwell::Analytics::SendDeltaEvent::uiInteraction("impression", "screen", "skins_selection",
                                                        "skins_selection_screen",
                                                        _seenNewSkinsNotification ? 1 : 0);
    SkinsState::SetHasNewSkins(false);
}

void SkinsManager::SkinView_OnClick(SkinView* cell) {
    if (!cell || !cell->Data || !skinsData) return;
    const auto& cells = views();
    // The cell's position among the views serves both the event name and Select.
    const int k =
        static_cast<int>(std::find_if(cells.begin(), cells.end(),
                                      [cell](const engine::Ref<SkinView>& v) { return v.get() == cell; }) -
                         cells.begin());
    Sparkwell::Analytics::SendDeltaEvent::uiInteraction(
        "click", "button", "skins_selection",
        "skin_button_" + std::to_string(k) + "_" + (cell->Data->Unlocked() ? "unlocked" : "locked"),
        _seenNewSkinsNotification ? 1 : 0);
    // A locked skin never becomes the choice; the tap only explains its condition, if there is a
    // popup for it.
    if (!cell->Data->Unlocked()) {
        if (skinInfoView) skinInfoView->Show(*cell->Data);
        return;
    }
    // The first tap selects a cell, and a tap on the selected one moves on toward play.
    if (cell->Selected) {
        if (auto* gm = Sparkwell::Data::GameManager::Instance()) {
            gm->isReplay = false;
            gm->OpenPreGamePopup();
        }
        return;
    }
    // Stored before the cells redraw, so the choice lasts beyond this screen.
    SkinsData::SetCurrentSkinId(cell->Data->id);
    Select(k);
}

void SkinsManager::Update() {
    // The key is ignored while a canvas animation runs.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || CanvasController::AnimationCount() > 0) return;
    // Menu services get the key first, then an open skin popup closes, and only with neither does
    // the screen give way to the menu.
    if (Sparkwell::UI::MenuServices::HandleBackButton()) return;
    if (skinInfoView && skinInfoView->shown())
        skinInfoView->ClosePopup();
    else
        CanvasController::Open(CanvasController::Panels::Menu);
}

}  // namespace HyperCasual::Skins
