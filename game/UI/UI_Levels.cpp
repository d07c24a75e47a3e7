/*
 * Shows a long two-column level list with a small pool of buttons that is bound again as the
 * content scrolls. Init creates the pool once and sizes the content for the full list. OnEnable
 * then requests a forced update, and the next Update scrolls to the highest unlocked level and
 * binds the buttons there. Later frames rebind only when the first visible row changes. A click
 * starts the level directly or goes through the pre-game popup.
 */
#include "game/UI/UI_Levels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevelManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UI_LevelElement.h"
#include "game/UI/UI_Menu.h"

namespace Sparkwell::UI {

int UI_Levels::LevelCount() { return Game::GameLevelManager::LevelCount(); }

void UI_Levels::UpdateContentSize() {
    if (!content) return;
    const int n = LevelCount();
    // Five levels with the default sizes give 20 + 20 + 20 * 2 + 300 * 3 = 980.
    float height = borderTopBot.y + borderTopBot.x + spacing.y * (n / 2) + elementSize.y * (n / 2 + 1);
    if (moreLevelsRow)
        height += moreLevelsRow->GetComponent<engine::RectTransform>()->sizeDelta().y + spacing.y;
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// Returns the cell's centre, matching the pivot and top-left anchor set in Init. With a content
// width of 1000 and the default sizes, level 0 lies at (280, -170), level 1 at (720, -170) and
// level 2 at (280, -490). The columns are two spacings apart, since each side shifts by one.
engine::Vector2 UI_Levels::CellPosition(int i) const {
    const float contentWidth = content ? content->size().x : 0;
    const int row = i / 2;
    const float side = i % 2 ? 1.0f : -1.0f;
    return {contentWidth * 0.5f + (i % 2 - 0.5f) * elementSize.x + side * spacing.x,
            -borderTopBot.x - elementSize.y * (row + 0.5f) - spacing.y * row};
}

void UI_Levels::Init() {
    // Both Start and OnEnable call this; without content the flag stays unset, so a later call can
    // try again.
    if (init || !content) return;
    init = true;
    UpdateContentSize();
    elements.clear();
    for (int k = 0; k < kPoolSize; ++k) {
        engine::GameObject* go = engine::Instantiate(levelElementTemplate, content.get());
        if (auto* e = go ? go->GetComponent<UI_LevelElement>() : nullptr) {
            auto* rt = go->GetComponent<engine::RectTransform>();
            // Cells are placed from the content's top-left corner by their centre.
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetPivot({0.5f, 0.5f});
            elements.push_back(e);
        }
    }
    if (moreLevelsRow) {
        const int n = LevelCount();
        auto* rt = moreLevelsRow->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        const int rows = (n + 1) / 2;
        // The row hangs from its top edge below the last cells: five levels fill three rows, so it
        // starts at -20 - 3 * 320 = -980.
        rt->SetAnchoredPosition({0, -borderTopBot.x - rows * (elementSize.y + spacing.y)});
        moreLevelsRow->SetActive(n < Game::GameLevelManager::LevelCnt);
    }
    TryPlaceElements(false);
}

void UI_Levels::TryPlaceElements(bool force) {
    if (!content) return;
    const int levels = LevelCount();
    if (force) {
        const int u = Data::GameDataBase::PlayerData().unlockedLevelIdx();
        engine::Vector2 p = content->anchoredPosition();
        // Brings the row of the highest unlocked level to the top: index 10 is in row 5, so y = 20
        // + 320 * 5 - 20 = 1600. The first row needs no scrolling.
        p.y = u >= 2 ? spacing.y + (elementSize.y + spacing.y) * (u / 2) - borderTopBot.x : 0;
        content->SetAnchoredPosition(p);
        lastStartIdx = -1;
    }
    const float y = content->anchoredPosition().y;
    // Rounds down to a whole row, then to its left cell: y = 700 gives floor(680 / 320) = 2, so
    // start is 4 and the pool covers indexes 4 to 23. Pulling the content above its top gives a
    // negative row, held at 0.
    const int start =
        2 * std::max(0, static_cast<int>(std::floor((y - borderTopBot.x) / (elementSize.y + spacing.y))));
    // Within the same row the bindings are still right, so most scrolling frames stop here.
    if (!force && start == lastStartIdx) return;
    lastStartIdx = start;
    for (int k = 0; k < static_cast<int>(elements.size()); ++k) {
        UI_LevelElement* e = elements[k].get();
        if (!e) continue;
        const int i = start + k;
        if (i >= levels) {
            // Near the end of the list the pool outruns the levels; spare buttons are hidden, and
            // shown again when scrolling back.
            e->gameObject()->SetActive(false);
            continue;
        }
        e->gameObject()->SetActive(true);
        e->Setup(i, [this, i] { ClickedLevel(i); });
        e->gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition(CellPosition(i));
        e->gameObject()->name = "LevelButton_" + std::to_string(i + 1);
    }
}

void UI_Levels::ClickedLevel(int levelIdx) {
    auto* gm = Data::GameManager::Instance();
    if (!gm) return;
    gm->isReplay = false;
    if (!BoosterFeatureActive()) {
        gm->StartLevel(levelIdx, false);
        return;
    }
    // OpenPreGamePopup takes no index, so the choice must be stored before the call.
    Data::GameDataBase::PlayerData().selectedLevelIdx(levelIdx);
    // Through the game manager: a booster reaching this level is presented first.
    gm->OpenPreGamePopup();
}

void UI_Levels::GoBack() { CanvasController::Open(Panels::Menu); }

void UI_Levels::OnEnable() {
    Init();
    forceUpdate = true;
    MenuServices::SetBannerAdArea(GetComponent<engine::RectTransform>());
    MenuServices::ShowCustom(true);
}

void UI_Levels::Update() {
    // Arrow keys scroll a row at a time, within the content.
    const int step = engine::Input::GetKeyDown(engine::KeyCode::DownArrow) -
                     engine::Input::GetKeyDown(engine::KeyCode::UpArrow);
    if (step && content) {
        auto* viewport =
            content->parent() ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
        // The lower limit of 0 keeps the clamp range valid when the content is shorter than the
        // viewport.
        const float maxY = std::max(0.0f, content->size().y - (viewport ? viewport->size().y : 0));
        engine::Vector2 p = content->anchoredPosition();
        p.y = std::clamp(p.y + step * (elementSize.y + spacing.y), 0.0f, maxY);
        content->SetAnchoredPosition(p);
    }
    // Runs after the key scroll, so the buttons match the new position in the same frame.
    TryPlaceElements(forceUpdate);
    forceUpdate = false;
    if (CanvasController::AnimationCount() == 0 && engine::Input::GetKeyDown(engine::KeyCode::Escape))
        GoBack();
}

}  // namespace Sparkwell::UI
