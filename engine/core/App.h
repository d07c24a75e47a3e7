#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Scene loading in the background with held activation.
struct AsyncOperation {
    float progress = 0;  // 0.9 while activation is held, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
};

// Owns the scene, the engine systems and the engine state of one game: the clock (Time), the
// input of the frame, the routine clock, and every AppLocal value (the preference store, the
// random state, the screen facts, the game's singletons and globals).
//
// Static accessors (Time::deltaTime(), Input::GetKeyDown, Scene::current(), ...) reach the state
// of `current()`: per thread, the App running a frame (Step makes it current for the frame), else
// the App last made or entered with a Scope and still alive, else none (null; the accessors then
// use the thread's own state). Several Apps may live in one process and be stepped in turn, or
// one per thread; each one's frames see only its own state. The product runs one. An App is used
// on the thread that made it.
//
// The constructor starts a fresh clock, input and routine clock, makes an empty scene and makes
// this App current; AppLocal values are made on first use (some start from what the thread set up
// before any App: see AppLocalStart). It opens nothing (window, sound and input come in as a
// RenderSystem, an AudioSystem and an InputSource). The destructor, with this App current, clears
// the scene (OnDisable/OnDestroy of everything), drops the systems, then its AppLocal values; the
// App current before it (if still alive), else the last one made, is current again.
//
// Step(dt) runs one frame; see ../../docs/architecture.md for the order. The App never reads the
// wall clock itself: a caller steps it (engine/core/FrameLoop for real time, RunFrames headless).
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    static App* current();

    // Makes an App current on this thread until the end of the scope (code of one session that
    // runs between its frames: loading, reading its outcome).
    class Scope {
    public:
        explicit Scope(App& app);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        App* previous_;
    };

    // The state the static accessors reach while this App is current.
    Time::State& timeState() { return time_; }
    InputFrame& inputFrame() { return frame_; }
    RoutineScheduler::Clock& routineClock() { return clock_; }
    AppLocalStore& locals() { return locals_; }
    // Null only while the App is being destroyed.
    Scene* scenePtr() { return scene_.get(); }

    Scene& scene() { return *scene_; }
    // Not owned; it must outlive the App or be replaced first. Null: no input.
    void SetInputSource(InputSource* source) { input_ = source; }
    InputSource* inputSource() const { return input_; }

    // Systems are owned by the app, kept sorted by their order(); at most one per type. The pointer
    // returned is borrowed and valid while the App lives.
    template <class T>
    T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systems_.push_back(std::move(s));
        SortSystems();
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame of `unscaledDt` real seconds.
    void Step(double unscaledDt);
    // Steps fixed 1/60 s frames (the headless driver).
    void RunFrames(int frames, double dt = 1.0 / 60.0);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void SendFocus(bool focused);
    void SendPause(bool paused);
    void SendQuit();

    // Scenes are builders registered by name; loading destroys the non-persistent objects.
    static void RegisterScene(const std::string& name, std::function<void()> build);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

private:
    void SortSystems();
    // A system created lazily inside a hook (a first tween from a physics callback) must not
    // invalidate the loop that runs the hook; the loops walk a copy.
    std::vector<EngineSystem*> SystemsSnapshot() const;
    void ActivatePendingScenes();
    Time::State time_;
    InputFrame frame_;
    RoutineScheduler::Clock clock_;
    // Declared before the scene and systems: their teardown may still reach AppLocal values.
    AppLocalStore locals_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    InputSource* input_ = nullptr;
    double accumulator_ = 0;
    bool quitRequested_ = false;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;
};

}  // namespace engine
