#pragma once
#include <string>

namespace engine {
class Camera;
}

namespace Sparkwell::Content {

// The game scene: the main camera with its fitted background, the canvas with its controller, and
// the game manager, which starts the game.
class GameScene {
public:
    static inline const std::string kSceneName = "PreloaderScene";

    // Registers the scene's builder with the app under kSceneName.
    static void Register();
    // Builds the scene into the current one. The canvas and the game manager survive scene loads,
    // so a second build reuses them.
    static void Build();
    // Replaces the canvas with a fresh one (every screen rebuilt, in the current language) and opens
    // the menu with the settings over it.
    static void RebuildScreens();
    // The main camera at `orthoSize` and depth `z`, with the night background riding in front of it
    // (the loading scene's camera too).
    static engine::Camera* MainCamera(float orthoSize, float z);
};

}  // namespace Sparkwell::Content
