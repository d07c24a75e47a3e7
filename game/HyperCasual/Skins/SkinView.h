#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace HyperCasual::Skins {

struct SkinConfig;

// One cell of the skins grid.
class SkinView : public engine::Behaviour {
public:
    const SkinConfig* Data = nullptr;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> tapToPlay;
    engine::Ref<engine::GameObject> lockIcon;
    bool Selected = false;
    // Starts with a listener that does nothing, so raising it is always safe.
    engine::Event<SkinView*> Click;

    SkinView() {
        Click.Subscribe([](SkinView*) {});
    }

    void SetData(const SkinConfig* config);
    void RefreshView();
    void ToggleSelected(bool isSelected);
    void OnClick() { Click.Invoke(this); }
    void Start() override;
};

}  // namespace HyperCasual::Skins
