#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Sparkwell::UI {

class UI_LevelElement;

// The level grid: two columns of numbered buttons in a scroll view. A fixed pool of 20 buttons is
// re-bound to the rows in view as the content scrolls.
class UI_Levels : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 20;

    engine::Prefab levelElementTemplate;
    engine::Vector2 elementSize{400, 300};  // the template's rectangle: the cell size
    engine::Ref<engine::RectTransform> content;
    engine::Vector2 spacing{20, 20};
    engine::Vector2 borderTopBot{20, 20};  // top (x) and bottom (y) borders
    std::vector<engine::Ref<UI_LevelElement>> elements;
    int lastStartIdx = -1;
    int page = 0;
    bool init = false;
    bool forceUpdate = false;
    // Shown below the last level while the game ships fewer levels than it will have.
    engine::Ref<engine::GameObject> moreLevelsRow;

    void Init();
    void UpdateContentSize();
    void TryPlaceElements(bool force);
    void ClickedLevel(int levelIdx);
    void GoBack();
    // The anchored position of level i's cell in the content.
    engine::Vector2 CellPosition(int i) const;
    static int LevelCount();

    void Start() override { Init(); }
    void OnEnable() override;
    void Update() override;
};

}  // namespace Sparkwell::UI
