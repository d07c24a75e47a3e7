#pragma once
#include "engine/core/Math.h"

namespace Sparkwell::UI {

// The one look of every screen: a night sky of deep blues, with the lit blocks' warm yellow as
// the call to action. Sizes are canvas units of the 1080 x 1920 portrait reference.
namespace UiStyle {
using engine::Color;

// Surfaces.
inline constexpr Color Night = Color::FromBytes(9, 13, 34);             // full-screen backgrounds
inline constexpr Color Dim = Color::FromBytes(4, 6, 18, 178);           // behind popups
inline constexpr Color Panel = Color::FromBytes(24, 32, 70, 246);       // window fill
inline constexpr Color PanelRim = Color::FromBytes(92, 112, 200);       // window outline
inline constexpr Color PanelInset = Color::FromBytes(14, 20, 50, 230);  // wells inside a window
inline constexpr Color Glow = Color::FromBytes(120, 150, 255, 60);      // soft halo behind windows

// Actions.
inline constexpr Color Primary = Color::FromBytes(255, 214, 80);  // the yellow of a lit block
inline constexpr Color PrimaryText = Color::FromBytes(48, 30, 6);
inline constexpr Color Secondary = Color::FromBytes(62, 84, 170);
inline constexpr Color SecondaryText = Color::FromBytes(236, 240, 255);
inline constexpr Color Success = Color::FromBytes(90, 215, 135);
inline constexpr Color Danger = Color::FromBytes(235, 76, 80);
inline constexpr Color Video = Color::FromBytes(255, 140, 64);  // buttons that play a video

// Text.
inline constexpr Color Text = Color::FromBytes(244, 241, 232);
inline constexpr Color TextDim = Color::FromBytes(160, 172, 220);
inline constexpr Color Gold = Color::FromBytes(255, 214, 80);
inline constexpr Color StarEmpty = Color::FromBytes(52, 64, 120);

// Font sizes.
inline constexpr float TitleSize = 88;
inline constexpr float HeadingSize = 64;
inline constexpr float BodySize = 46;
inline constexpr float ButtonSize = 54;
inline constexpr float SmallSize = 36;
inline constexpr float HudNumberSize = 60;

// Corner radii.
inline constexpr float PanelRadius = 56;
inline constexpr float ButtonRadius = 44;
inline constexpr float SmallRadius = 24;
inline constexpr float RimWidth = 5;

// Common sizes.
inline constexpr float WindowWidth = 900;
inline constexpr float ButtonHeight = 140;
inline constexpr float IconButtonSize = 150;
inline constexpr float HudButtonSize = 120;
inline constexpr float Margin = 48;   // from the screen edge to HUD elements
inline constexpr float Spacing = 32;  // between elements

// Motion, in seconds of real time.
inline constexpr float PressScale = 0.93f;
inline constexpr float DisabledAlpha = 0.42f;
}  // namespace UiStyle

}  // namespace Sparkwell::UI
