#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Animator;
class ParticleSystem;

// Draws the scene once per frame and advances what moves with the frame: after Update it steps every
// active Animator and ParticleSystem; at render time it draws every active renderer through
// Camera::main (sorted by sorting layer, order and z; culled to the view), then the screen-space
// overlays (the UI canvas) on top. A backend that draws nothing gets no lists (headless runs).
//
// One per App. Animators and particle systems create it on demand with the null backend; a host that
// wants pixels adds it first with a real backend or calls SetBackend.
class RenderSystem : public EngineSystem {
public:
    // A null backend means NullRenderBackend.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;
    // The current App's render system, added with the null backend when it has none; null without an App.
    static RenderSystem* Ensure();

    RenderBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);

    using Overlay = std::function<void(DrawList&)>;
    // Overlays run in ascending `order` (then in the order added) and draw into the screen list.
    int AddOverlay(Overlay fn, int order = 0);
    void RemoveOverlay(int id);

    void FrameUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Render() override;
    int order() const override { return 100; }

    // With a backend that draws nothing (the null one) no lists are built, unless this is set (tests
    // that look at the lists).
    bool buildListsWithoutPixels = false;
    // The lists of the last frame.
    const DrawList& worldList() const { return world_; }
    const DrawList& screenList() const { return screen_; }
    struct Stats {
        int renderers = 0;  // drawn
        int culled = 0;
        size_t triangles = 0;
        size_t commands = 0;
    };
    const Stats& stats() const { return stats_; }

    // The last frame as pixels (null when the backend keeps none, e.g. a window or the null backend).
    std::shared_ptr<Texture> ReadPixels() const { return backend_->ReadPixels(); }
    // The last frame as a PNG; false with a logged error when there are no pixels or the file fails.
    bool SaveScreenshot(const std::string& path) const;

private:
    void BuildLists();
    std::unique_ptr<RenderBackend> backend_;
    struct OverlayEntry {
        int id;
        int order;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    // Reused each frame: handlers and effects may create or destroy objects while they advance.
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ParticleSystem>> particles_;
    DrawList world_{DrawSpace::World};
    DrawList screen_{DrawSpace::Screen};
    Stats stats_;
};

}  // namespace engine
