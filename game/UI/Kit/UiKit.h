#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"
#include "game/UI/Kit/UiIcons.h"
#include "game/UI/Kit/UiStyle.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace Sparkwell::UI {

enum class UiButtonStyle { Primary, Secondary, Success, Danger, Video };

// A popup as the kit builds it: a full-screen root (the screen object, named after its popup, with
// the slide-and-fade animator), the dimmed backdrop that swallows taps, the sliding frame and on
// it the window with its title and a content area below the title.
struct UiPopupParts {
    engine::RectTransform* root = nullptr;
    engine::Image* dim = nullptr;
    engine::RectTransform* frame = nullptr;
    engine::Image* window = nullptr;
    engine::Text* title = nullptr;
    engine::RectTransform* content = nullptr;
};

// Builders for the widgets every screen is made of, in the one look of UiStyle. Each makes its
// object under `parent`, centred on the parent with the given size; re-anchor with Place.
class UiKit {
public:
    // Positions a rectangle by an anchor of its parent (0..1 each way), with the same pivot, at
    // `offset` canvas units from that anchor.
    static engine::RectTransform* Place(engine::RectTransform* rt, engine::Vector2 anchor,
                                        engine::Vector2 offset = {});

    // A full-screen rectangle (no graphic) to hang a screen's parts on.
    static engine::RectTransform* Screen(const std::string& name, engine::Transform* parent);
    // A full-screen colour that takes the pointer (dims and blocks what is behind it).
    static engine::Image* Overlay(const std::string& name, engine::Transform* parent,
                                  engine::Color color = UiStyle::Dim);
    // A rounded panel: fill, with an outline rim when rim is set.
    static engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                engine::Color fill = UiStyle::Panel, float radius = UiStyle::PanelRadius,
                                bool rim = true);
    // A label that shrinks to fit its box (UiTextFit); single line unless `wrap`.
    static engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                               float fontSize, engine::Vector2 size, engine::Color color = UiStyle::Text,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                               bool wrap = false);
    static engine::Image* Icon(const std::string& name, engine::Transform* parent, UiIcon icon, float size,
                               engine::Color color = UiStyle::Text);
    // A round button with an icon, raised on a darker base, with pressed and disabled states.
    static engine::Button* IconButton(const std::string& name, engine::Transform* parent, UiIcon icon,
                                      float diameter = UiStyle::IconButtonSize,
                                      UiButtonStyle style = UiButtonStyle::Secondary);
    // A pill button with a caption ("Text") and an optional icon before it ("Icon").
    static engine::Button* LabelButton(const std::string& name, engine::Transform* parent,
                                       const std::string& text,
                                       engine::Vector2 size = {560, UiStyle::ButtonHeight},
                                       UiButtonStyle style = UiButtonStyle::Primary,
                                       std::optional<UiIcon> icon = std::nullopt);
    // Changes a LabelButton's caption (and icon), keeping icon and caption centred together.
    static void SetCaption(engine::Button* button, const std::string& text,
                           std::optional<UiIcon> icon = std::nullopt);
    // A rounded track with a fill from the left ("Fill"); SetProgress sets the filled fraction.
    static engine::Image* ProgressBar(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 size, engine::Color fill,
                                      engine::Color track = UiStyle::StarEmpty);
    static void SetProgress(engine::Image* bar, float fraction);
    // A settings row: icon, caption and an on/off switch; the whole row flips it.
    static engine::Toggle* Toggle(const std::string& name, engine::Transform* parent, const std::string& text,
                                  UiIcon onIcon, UiIcon offIcon, bool isOn,
                                  engine::Vector2 size = {780, 130});
    // The frame of a popup (see UiPopupParts); the caller adds its UI_Popup component to root.
    static UiPopupParts PopupFrame(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                   const std::string& title);

    static engine::Color Fill(UiButtonStyle style);
    static engine::Color TextColor(UiButtonStyle style);
    // A darker shade of a fill, for bases and pressed faces.
    static engine::Color Shade(engine::Color c, float k = 0.62f);
};

}  // namespace Sparkwell::UI
