/*
 * Steps animations and particles once per update and turns the scene into two sorted draw lists,
 * which it hands to the backend. FrameUpdate advances the state; Render later opens the backend's
 * frame, refreshes the screen size, builds the world and screen lists and draws them in that
 * order, so overlays land on top. The lists and stats stay readable until the next Render. With a
 * backend that shows nothing, Render stops early and leaves empty lists unless
 * buildListsWithoutPixels is set.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) { SetBackend(std::move(backend)); }

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Ensure() {
    App* app = App::current();
    if (!app) return nullptr;
    if (auto* rs = app->GetSystem<RenderSystem>()) return rs;
    return app->AddSystem(std::make_unique<RenderSystem>());
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // After this backend_ is not null; the other methods rely on that and use it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // A backend that draws loads the default font now, not at the first text of a level.
    if (!backend_->drawsNothing()) Font::Default();
    // Set at once, so code that runs before the first frame already sees the new size.
    Screen::Set(backend_->screenWidth(), backend_->screenHeight());
}

int RenderSystem::AddOverlay(Overlay fn, int order) {
    int id = nextOverlay_++;
    overlays_.push_back({id, order, std::move(fn)});
    // A stable sort keeps equal orders in the sequence they were added: adding order 0 to orders 0
    // and 5 puts the new one between them.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    // An id that is unknown or already removed erases nothing.
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::FrameUpdate(float deltaTime, float unscaledDeltaTime) {
    Scene* scene = Scene::current();
    if (!scene) return;
    // Handlers and effects may create or destroy objects while we go: hold weak handles.
    animators_.clear();
    // Gathers first and steps afterwards, so the scene is not being walked while an Advance
    // changes it.
    scene->ForEachOfType<Animator>(false, [&](Animator* a) {
        animators_.emplace_back(a);
        return true;
    });
    // Tested again for each entry, since an earlier Advance may have destroyed or disabled this
    // one.
    for (auto& a : animators_)
        if (a && a->isActiveAndEnabled()) a->Advance(deltaTime, unscaledDeltaTime);
    particles_.clear();
    scene->ForEachOfType<ParticleSystem>(false, [&](ParticleSystem* p) {
        particles_.emplace_back(p);
        return true;
    });
    // Particles are gathered after the animators ran, so systems these created or enabled can take
    // part in this frame.
    for (auto& p : particles_)
        if (p && p->isActiveAndEnabled()) p->Simulate(deltaTime, unscaledDeltaTime);
}

void RenderSystem::BuildLists() {
    world_.Clear();
    screen_.Clear();
    stats_ = {};
    Scene* scene = Scene::current();
    Camera* cam = Camera::main();
    if (scene && cam) {
        world_.SetPixelsPerUnit(cam->pixelsPerUnit());
        Rect view = cam->worldViewRect();
        scene->ForEachOfType<Renderer>(false, [&](Renderer* r) {
            if (!r->isActiveAndEnabled()) return true;
            if (!r->bounds().Intersects2D(view)) {
                ++stats_.culled;
                return true;
            }
            // The vertex count before Draw marks where this renderer's geometry begins, so the
            // scale and fade below leave the earlier renderers' vertices alone.
            const size_t first = world_.vertices().size();
            r->Draw(world_, r->sortKey());
            if (r->drawScale != Vector2{1, 1}) world_.ScaleVertices(first, r->drawPivot, r->drawScale);
            if (r->drawAlpha != 1) world_.FadeVertices(first, r->drawAlpha);
            ++stats_.renderers;
            return true;
        });
        world_.Sort();
    }
    // Runs over a copy: an overlay may add or remove overlays while it draws, and the change shows
    // from the next frame on.
    for (auto& o : std::vector<OverlayEntry>(overlays_))
        if (o.fn) o.fn(screen_);
    screen_.Sort();
    stats_.triangles = world_.triangleCount() + screen_.triangleCount();
    stats_.commands = world_.commands().size() + screen_.commands().size();
}

void RenderSystem::Render() {
    if (backend_->drawsNothing() && !buildListsWithoutPixels) {
        Screen::Set(backend_->screenWidth(), backend_->screenHeight());
        // Drops what an earlier frame left, for instance after a change to a backend that draws
        // nothing.
        if (!world_.commands().empty() || !screen_.commands().empty()) {
            world_.Clear();
            screen_.Clear();
        }
        stats_ = {};
        return;
    }
    Camera* cam = Camera::main();
    // Comes before Screen::Set because a backend may measure its window in BeginFrame, as the SDL
    // one does.
    backend_->BeginFrame(cam ? cam->backgroundColor : Color::black());
    // A window may have been resized: the screen is whatever the backend draws into this frame.
    Screen::Set(backend_->screenWidth(), backend_->screenHeight());
    BuildLists();
    if (cam) backend_->Draw(world_, cam->renderMatrix());
    // The identity matrix: the screen list is in game-screen pixels already, and it is drawn even
    // without a camera.
    backend_->Draw(screen_, Matrix2D{});
    backend_->EndFrame();
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    auto pixels = backend_->ReadPixels();
    if (!pixels) {
        Log::Error(std::string("Screenshot: the ") + backend_->name() + " backend keeps no pixels");
        return false;
    }
    return pixels->SavePNG(path);
}

}  // namespace engine
