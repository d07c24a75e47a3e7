#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Toggle;
class Transform;

// Builders for the standard widget trees, with plain colours and the default font. Each makes
// its object under `parent`, anchored at the parent's centre with the given size; callers
// re-anchor as they need.
class UiBuilder {
public:
    // A root canvas with a scaler to the portrait reference resolution.
    // A white square of `side` texels with corners rounded at `radius` texels and soft edges,
    // sliced at the radius so it scales to any panel size (one per size, shared).
    static std::shared_ptr<Sprite> RoundedSprite(int side, int radius);
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, float matchWidthOrHeight = 0);
    // A root canvas whose whole 1080x1920 reference fits the screen (CanvasScaler Expand): screens
    // laid out for a portrait phone keep apart on a landscape or square window.
    static Canvas* CreateFittedCanvas(const std::string& name, int sortingOrder = 0);
    static RectTransform* CreateRect(const std::string& name, Transform* parent, Vector2 size = {100, 100});
    static Image* CreateImage(const std::string& name, Transform* parent, Color color,
                              Vector2 size = {100, 100});
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text,
                            float fontSize = 40, Vector2 size = {400, 60});
    // An image with a centred label child named "Text".
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label,
                                Vector2 size = {320, 110}, Color color = {0.25f, 0.5f, 0.9f, 1});
    // A box with a check mark child ("Checkmark") and a label ("Label") to its right.
    static Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label,
                                bool isOn = true, Vector2 size = {400, 90});
    // A clipped viewport ("Viewport") over a top-anchored content rectangle ("Content") of the
    // given height, scrolling vertically.
    static ScrollRect* CreateScrollView(const std::string& name, Transform* parent, Vector2 size,
                                        float contentHeight);
    // A box with a text ("Text"), a placeholder ("Placeholder") and a caret ("Caret").
    static InputField* CreateInputField(const std::string& name, Transform* parent,
                                        const std::string& placeholder, Vector2 size = {400, 90});
    // A full-screen, invisible raycast target that swallows the pointer while active.
    static Image* CreateInputBlocker(const std::string& name, Transform* parent);
};

}  // namespace engine
