#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
class Text;

// What the desktop shows in place of a real ad: a full-screen card plainly labelled as a
// simulated ad, with a countdown, that closes by itself; a labelled strip for a banner; and
// labelled panels where native ads are placed. Lives on its own canvas above the game's.
// Counts real time, so it runs while the game is paused or frozen after a death.
class SimulatedAdOverlay : public Behaviour {
public:
    static constexpr float kAdSeconds = 3.0f;
    // Its texts in English instead of Chinese (the game's language switch sets it).
    static inline bool english = false;
    // `zh`, one of the overlay's own texts, in the chosen language.
    static std::string Say(const std::string& zh);

    // The overlay of the current scene, created (persistent) on first use; null without a scene.
    static SimulatedAdOverlay* Get();

    // Shows a simulated ad of the given kind ("激励视频", "插屏广告", ...) for `seconds`, then
    // calls `closed`. Requests made while one is up wait their turn.
    void ShowAd(const std::string& kind, std::function<void()> closed, float seconds = kAdSeconds,
                const std::string& title = "模拟广告");
    // A native ad: a labelled card at the foot of the screen that leaves the screen above usable.
    void ShowNative(std::function<void()> closed, float seconds = kAdSeconds);
    bool showingNative() const { return _native.active; }
    bool showingAd() const { return _current.active; }
    // The visible texts of the ad card (tests, diagnostics).
    std::string adText() const;
    void SetBanner(bool visible);
    bool bannerVisible() const;
    // A labelled placeholder over a screen rectangle (pixels, origin bottom-left).
    void ShowPanel(const std::string& name, Rect screenRect);
    void HidePanel(const std::string& name);
    bool panelVisible(const std::string& name) const;
    // Runs `fn` at the next frame (host answers that must not arrive inside the request).
    void Defer(std::function<void()> fn) { _deferred.push_back(std::move(fn)); }

    void Update() override;

private:
    struct Request {
        std::string kind, title;
        std::function<void()> closed;
        float seconds = kAdSeconds;
        float left = 0;
        bool active = false;
    };
    void Build();
    void Begin(Request r);
    void RefreshCountdown();
    Ref<GameObject> _adRoot, _banner, _panelRoot;
    Ref<GameObject> _nativeRoot;
    Ref<Text> _kindLabel, _titleLabel, _countdown, _nativeCountdown;
    // Labels with a fixed text, kept in Chinese here and shown through Say.
    std::vector<std::pair<Ref<Text>, std::string>> _fixed;
    bool _shownEnglish = false;
    void RefreshLanguage();
    Ref<Image> _progress;
    Request _current, _native;
    std::deque<Request> _queue;
    std::deque<std::function<void()>> _deferred;
    std::map<std::string, Ref<GameObject>> _panels;
};

}  // namespace engine
