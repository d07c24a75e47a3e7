#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace engine {

// Scene loading in the background with held activation.
struct AsyncOperation {
    float progress = 0;  // 0.9 while activation is held, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
};

// Owns the scene and the engine systems and runs the frames.
//
// One App at a time per process, on the main thread: the clock, the input and the routine clock
// are process-wide, and `current()` is the App made last (null once it is destroyed). The
// constructor resets the clock (Time), the routine clock and the input, and makes an empty scene;
// it opens nothing (window, sound and input come in as a RenderSystem, an AudioSystem and an
// InputSource). The destructor clears the scene (OnDisable/OnDestroy of everything), then drops
// the systems.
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
