#pragma once
#include <string>

namespace Sparkwell::Content {

// The first scene: a camera, the night background and the loading screen, which loads the game
// scene behind it.
class LoadingScene {
public:
    static inline const std::string kSceneName = "LoadingScene";
    static void Register();
    static void Build();
};

}  // namespace Sparkwell::Content
