#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class RenderSystem;

// Routes the primary pointer (mouse or touch, one at a time) to the user interface: the top-most
// raycast-target graphic under it gets the events (later canvas layers first, then later
// siblings, children over parents), each delivered to the first handler on that object or its
// parents. A click is a press and a release on the same handler with no drag in between; a drag
// starts once the pointer moved dragThreshold pixels from the press.
//
// Created with the first canvas, and runs after Update and the routines, before the tweens. It
// also hooks the canvas drawing into the app's render system once there is one.
class EventSystem : public EngineSystem {
public:
    // The running app's event system, made on first use; null without an app.
    static EventSystem* current();

    // Whether the pointer is over a raycast target of an active canvas: as the UI saw it when it
    // took this frame's pointer (so a press that a button took stays the UI's even when the click
    // hid that button), or right now.
    static bool IsPointerOverGameObject();
    // The top-most raycast target under a screen point, or null.
    static Graphic* Raycast(Vector2 screenPoint);
    // Every raycast target under the point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

    bool enabled = true;       // false: the UI ignores the pointer
    float dragThreshold = 10;  // pixels

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old selection (OnDeselect) and selects the new one (OnSelect).
    void SetSelectedGameObject(GameObject* go);
    const PointerEventData& pointer() const { return data_; }
    bool isPressed() const { return pressed_; }

    void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;
    int order() const override { return -100; }

private:
    void AttachRenderer();
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Move();
    void Release(GameObject* hit, bool allowClick);

    PointerEventData data_;
    bool pressed_ = false;
    bool havePosition_ = false;
    // The frame whose pointer hit a UI target, as FrameUpdate found it.
    uint64_t overUiFrame_ = ~uint64_t{0};
    Vector2 overUiPosition_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    RenderSystem* drawnBy_ = nullptr;
};

}  // namespace engine
