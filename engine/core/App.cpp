#include "engine/core/App.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/TerminationSignals.h"

namespace engine {
namespace {
App* g_app = nullptr;
std::map<std::string, std::function<void()>>& SceneBuilders() {
    static std::map<std::string, std::function<void()>> m;
    return m;
}
}  // namespace

App::App() {
    Time::Reset();
    RoutineScheduler::clock() = {};
    Input::Reset();
    scene_ = std::make_unique<Scene>();
    g_app = this;
}

App::~App() {
    scene_->Clear();
    systems_.clear();
    scene_.reset();
    if (g_app == this) g_app = nullptr;
}

App* App::current() { return g_app; }

void App::SortSystems() {
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

std::vector<EngineSystem*> App::SystemsSnapshot() const {
    std::vector<EngineSystem*> out;
    out.reserve(systems_.size());
    for (auto& s : systems_) out.push_back(s.get());
    return out;
}

void App::Step(double unscaledDt) {
    auto& t = Time::s();
    auto& clock = RoutineScheduler::clock();
    if (unscaledDt < 0) unscaledDt = 0;

    // 1. Input.
    InputFrame& in = Input::f();
    if (input_) input_->Poll(in, t.unscaledTime + unscaledDt);
    if (in.quit || TerminationSignals::Received()) quitRequested_ = true;
    if (in.focusChange != 0) SendFocus(in.focusChange > 0);
    if (in.pauseChange != 0) SendPause(in.pauseChange > 0);

    // Time for this frame.
    ++t.frameCount;
    clock.frame = t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(unscaledDt);
    t.unscaledTime += unscaledDt;
    t.realtime += unscaledDt;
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
    SceneBuilders()[name] = std::move(build);
}

void App::LoadScene(const std::string& name) {
    if (!SceneBuilders().count(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> App::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!SceneBuilders().count(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings");
        op->isDone = true;
        return op;
    }
    op->progress = 0.9f;
    asyncOps_.push_back(op);
    return op;
}

void App::ActivatePendingScenes() {
    std::string toLoad = pendingScene_;
    pendingScene_.clear();
    for (auto it = asyncOps_.begin(); it != asyncOps_.end();) {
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
    Time::s().levelLoadTime = Time::s().time;
    SceneBuilders()[toLoad]();
}

}  // namespace engine
