#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Graphic;
class Selectable;
}  // namespace engine

namespace app {

// What the current App's screen shows a player, as the tools that drive the game headless or in a
// browser judge it: what is visible, what can be clicked, which panel and popup are up.
namespace VisibleUi {

// Drawn with some opacity inside the screen.
bool OnScreen(const engine::Graphic* g);
// Active, interactable, takes clicks, and its graphic is on screen.
bool Clickable(const engine::Selectable* s);
// The UI in draw order: root canvases from the lowest layer, each depth-first over active objects.
void ForEachObject(const std::function<void(engine::GameObject*)>& visit);

// The game's shown panel and popup ("" when none); the shared alert, when up, is the popup.
struct Screens {
    std::string panel, popup;
};
Screens Shown();

}  // namespace VisibleUi
}  // namespace app
