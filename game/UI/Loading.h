#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct AsyncOperation;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The first screen: loads the game scene behind an animated "loading" text and lets it take over
// once `duration` seconds have passed and the load is ready.
class Loading : public engine::Behaviour {
public:
    static inline const char* kTexts[] = {"游戏加载中.", "游戏加载中..", "游戏加载中...", "游戏加载中....",
                                         "游戏加载中....."};
    engine::Ref<engine::Text> loadingText;
    float duration = 2;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;

    void Start() override;
    void Update() override;

private:
    engine::Routine Progress();
    engine::Routine Texts();
};

}  // namespace Sparkwell::UI
