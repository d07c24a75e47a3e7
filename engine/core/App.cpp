/*
 * Runs the frame loop of an application and keeps track of which App is current on each thread.
 * Step polls input, advances the clocks, runs fixed steps, updates, destroys objects, swaps scenes
 * and renders, in that order. Scene loads are only recorded when requested and take effect near
 * the end of a Step. Time and the per-App locals resolve through the current App, or through a
 * per-thread fallback when there is none.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/ThreadSeeded.h"
#include "engine/core/Time.h"
#include "engine/platform/TerminationSignals.h"

namespace engine {
namespace {
// Per thread: the current App, and the live ones in the order they were made.
thread_local App* t_current = nullptr;
thread_local std::vector<App*> t_live;
// Returns app if it is still live, otherwise the newest live App, or null. It only compares the
// pointer, so a dangling one is harmless here.
App* AliveOr(App* app) {
    if (app && std::find(t_live.begin(), t_live.end(), app) != t_live.end()) return app;
    return t_live.empty() ? nullptr : t_live.back();
}
ThreadSeeded<std::map<std::string, std::function<void()>>>& SceneBuilders() {
    static ThreadSeeded<std::map<std::string, std::function<void()>>> m;
    return m;
}
}  // namespace

// The App becomes current before its Scene is built, so code run by that constructor already finds
// it.
App::App() {
    t_live.push_back(this);
    t_current = this;
    scene_ = std::make_unique<Scene>();
}

App::~App() {
    App* previous = t_current;
    // Teardown runs with this App current, so code called by the scene and systems as they go
    // reaches its time and locals. Those members are still alive at that point.
    t_current = this;
    scene_->Clear();
    systems_.clear();
    scene_.reset();
    locals_.Clear(&detail::DetachedAppLocals());
    std::erase(t_live, this);
    t_current = AliveOr(previous == this ? nullptr : previous);
}

App* App::current() { return t_current; }

App::Scope::Scope(App& app) : previous_(t_current) { t_current = &app; }
// The previous App may have been destroyed inside the scope, hence the check. If there was none
// before, the newest live App becomes current.
App::Scope::~Scope() { t_current = AliveOr(previous_); }

namespace detail {
// The counter is shared by all threads and is atomic, so no two calls get the same slot.
size_t NextAppLocalSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}
AppLocalStore& DetachedAppLocals() {
    thread_local AppLocalStore store;
    return store;
}
AppLocalStore& CurrentAppLocals() { return t_current ? t_current->locals() : DetachedAppLocals(); }
}  // namespace detail

Time::State& Time::s() {
    if (t_current) return t_current->timeState();
    thread_local State detached;
    return detached;
}

void App::SortSystems() {
    // Stable, so systems of equal order keep their relative sequence.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// Copying the pointers lets a system add others while a loop runs; new ones join at the next
// snapshot. The pointers do not own, so a system must not be destroyed during such a loop.
std::vector<EngineSystem*> App::SystemsSnapshot() const {
    std::vector<EngineSystem*> out;
    out.reserve(systems_.size());
    for (auto& s : systems_) out.push_back(s.get());
    return out;
}

void App::Step(double unscaledDt) {
    Scope running(*this);
    auto& t = time_;
    auto& clock = clock_;
    if (unscaledDt < 0) unscaledDt = 0;

    // 1. Input.
    InputFrame& in = frame_;
    if (input_) input_->Poll(in, t.unscaledTime + unscaledDt);
    // The request stays set and the current frame still runs to its end; RunFrames stops before
    // the next one.
    if (in.quit || TerminationSignals::Received()) quitRequested_ = true;
    if (in.focusChange != 0) SendFocus(in.focusChange > 0);
    if (in.pauseChange != 0) SendPause(in.pauseChange > 0);

    // Time for this frame.
    ++t.frameCount;
    clock.frame = t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaledDt);
    t.unscaledTime += unscaledDt;
    t.realtime += unscaledDt;
    // Only scaled time is capped; unscaledTime and realtime take in the full length of a stall.
    double capped = std::min(unscaledDt, static_cast<double>(Time::maximumDeltaTime));
    t.deltaTime = static_cast<float>(capped * t.timeScale);
    clock.realtime = t.realtime;
    clock.time = t.time;

    scene_->RunStarts();

    // 2. Fixed steps. The scale is the frame's: one set inside a step (a death stops time) leaves
    // the frame's remaining steps to run, instead of holding them back for a burst on resume.
    const bool frameRunsSteps = t.timeScale > 0;
    accumulator_ += static_cast<double>(t.deltaTime);
    const double step = t.fixedDeltaTime;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The tolerance
    // keeps rounding from delaying a step that is due.
    while (frameRunsSteps && accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        t.fixedTime += step;
        t.inFixed = true;
        clock.time = t.fixedTime;
        scene_->RunFixedUpdate();
        for (EngineSystem* s : SystemsSnapshot()) s->FixedStep(static_cast<float>(step));
        scene_->routines().ResumeFixed();
        t.inFixed = false;
    }
    // The tolerance can leave a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;

    // 3. Update, routines, systems.
    t.time += t.deltaTime;
    clock.time = t.time;
    scene_->RunStarts();
    scene_->RunUpdate();
    scene_->routines().ResumeFrame();
    for (EngineSystem* s : SystemsSnapshot()) s->FrameUpdate(t.deltaTime, t.unscaledDeltaTime);
    scene_->RunStarts();

    // 4. LateUpdate.
    scene_->RunLateUpdate();

    // End of frame: destruction, then scene activation.
    scene_->ProcessDestroyed();
    // Swapping before the render means this frame already draws the new scene.
    ActivatePendingScenes();

    // 5. Render.
    for (EngineSystem* s : SystemsSnapshot()) s->Render();
}

void App::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void App::SendFocus(bool focused) { scene_->SendApplicationFocus(focused); }
void App::SendPause(bool paused) { scene_->SendApplicationPause(paused); }
void App::SendQuit() { scene_->SendApplicationQuit(); }

void App::RegisterScene(const std::string& name, std::function<void()> build) {
    SceneBuilders().Write([&](auto& m) { m[name] = std::move(build); });
}

void App::LoadScene(const std::string& name) {
    if (!SceneBuilders().Read().count(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // A later call in the same frame replaces this name; an unknown name leaves an earlier request
    // in place.
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> App::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!SceneBuilders().Read().count(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        // Marked done so that a caller waiting on the operation does not wait forever.
        op->isDone = true;
        return op;
    }
    op->progress = 0.9f;
    asyncOps_.push_back(op);
    return op;
}

void App::ActivatePendingScenes() {
    std::string toLoad = pendingScene_;
    // Cleared before the builder runs, so a LoadScene call made by the new scene is kept for the
    // next frame.
    pendingScene_.clear();
    for (auto it = asyncOps_.begin(); it != asyncOps_.end();) {
        // A LoadScene request goes first, and at most one operation is activated per call; the
        // others stay queued in order.
        if ((*it)->allowSceneActivation && toLoad.empty()) {
            toLoad = (*it)->sceneName;
            (*it)->progress = 1;
            (*it)->isDone = true;
            it = asyncOps_.erase(it);
        } else {
            ++it;
        }
    }
    if (toLoad.empty()) return;
    scene_->UnloadSceneObjects();
    activeScene_ = toLoad;
    time_.levelLoadTime = time_.time;
    SceneBuilders().Read()[toLoad]();
}

}  // namespace engine
