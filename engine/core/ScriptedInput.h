#pragma once
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

// Input played from a script: presses, releases and keys at unscaled times. Each event fires
// on the first frame whose start time is at or after its time.
class ScriptedInput : public InputSource {
public:
    struct Event {
        enum Kind { Press, Release, Key, Quit, FocusLost, FocusGained, Paused, Resumed } kind;
        double time;
        Vector2 position;
        KeyCode key = KeyCode::None;
    };
    // A press at t and the release on the next frame.
    void Tap(double t, Vector2 screenPos);
    void Press(double t, Vector2 screenPos) { events_.push_back({Event::Press, t, screenPos}); }
    void Release(double t, Vector2 screenPos) { events_.push_back({Event::Release, t, screenPos}); }
    void Key(double t, KeyCode k) { events_.push_back({Event::Key, t, {}, k}); }
    void Add(Event e) { events_.push_back(e); }
    void Poll(InputFrame& frame, double unscaledTime) override;
    bool finished() const { return next_ >= events_.size() && !pendingRelease_; }
    // Events kept: those still to come and, until they are let go in a batch, some already played.
    size_t held() const { return events_.size(); }

    // Parses "R@1.5,L@2" (right or left half of a width x height screen). Empty on success,
    // otherwise an error message. A tap may carry the window it could move in and still do the
    // same, "R@1.5[1.3..1.8]": play ignores it; `windows`, when given, gets one per tap ({t, t}
    // for a tap without one).
    static std::string ParseTaps(const std::string& text, std::vector<std::pair<char, double>>& out,
                                 std::vector<std::pair<double, double>>* windows = nullptr);

private:
    void Sort();
    std::vector<Event> events_;
    size_t next_ = 0;
    bool sorted_ = false;
    bool pendingRelease_ = false;
    bool held_ = false;
    Vector2 pos_;
};

}  // namespace engine
