#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace HyperCasual::Skins {

class SkinsData;
class SkinView;
class SkinInfoView;
class ProgressUIDisplay;

// The skins panel: a grid of every skin; tapping an unlocked one chooses it, tapping the chosen one
// starts playing, tapping a locked one tells its condition.
class SkinsManager : public engine::Behaviour {
public:
    SkinsData* skinsData = nullptr;
    engine::Prefab skinTemplate;
    engine::Prefab promotedSkinTemplate;
    engine::Ref<engine::RectTransform> viewParent;
    engine::Ref<SkinInfoView> skinInfoView;
    engine::Ref<ProgressUIDisplay> progressDisplay;
    int promotedSkinIndex = 10;

    // Lays the cells out in rows of this many (a promoted cell takes a row of its own).
    int columns = 3;
    engine::Vector2 cellSize{300, 340};
    float spacing = 24;

    void LoadToGrid();
    const std::vector<engine::Ref<SkinView>>& views();

    void OnEnable() override;
    void Update() override;

private:
    void SkinView_OnClick(SkinView* cell);
    void Select(int index);
    void Layout();
    bool _seenNewSkinsNotification = false;
    std::vector<engine::Ref<SkinView>> _skinViews2;
    bool _collected = false;
};

}  // namespace HyperCasual::Skins
