/*
 * Plays a queue of timed events into one InputFrame per Poll, and separately parses the text form
 * of a tap list. next_ divides events_ into those played and those still to come; Poll sorts the
 * latter when Tap has marked the order stale, then consumes what is due. held_ and pos_ carry the
 * pointer from one frame to the next, because each frame is rebuilt from defaults. ParseTaps
 * touches none of this state: it hands back letters and times, not events.
 */
#include "engine/core/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextInput.h"

namespace engine {

void ScriptedInput::Tap(double t, Vector2 screenPos) {
    events_.push_back({Event::Press, t, screenPos});
    // Released on the frame after the press (a release time just past the press).
    events_.push_back({Event::Release, t + 1e-9, screenPos});
    sorted_ = false;
}

void ScriptedInput::Sort() {
    // Sorting starts at next_ so that played events stay in front of it. Stability keeps events of
    // equal time in the order they were added.
    std::stable_sort(events_.begin() + next_, events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    sorted_ = true;
}

void ScriptedInput::Poll(InputFrame& frame, double now) {
    if (!sorted_) Sort();
    frame = InputFrame{};
    frame.pointerHeld = held_;
    frame.pointerPosition = pos_;
    frame.keyHeld = {};
    bool pressedThisFrame = false;
    // A tap at 1.5 polled with now = 1.5 has its release due as well, since both sides add 1e-9;
    // only the check below holds it back.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        const Event& e = events_[next_];
        // Leaving before next_ advances keeps the release, and whatever is queued behind it, for
        // the next Poll.
        if (e.kind == Event::Release && pressedThisFrame) break;  // a press and release never share a frame
        ++next_;
        switch (e.kind) {
            case Event::Press:
                frame.pointerDown = true;
                frame.pointerHeld = true;
                held_ = true;
                pos_ = frame.pointerPosition = e.position;
                pressedThisFrame = true;
                break;
            case Event::Release:
                // A release with no press in force is consumed without reporting pointerUp or
                // moving the pointer.
                if (!held_) break;
                frame.pointerUp = true;
                frame.pointerHeld = false;
                held_ = false;
                pos_ = frame.pointerPosition = e.position;
                break;
            case Event::Key:
                frame.keyDown[static_cast<size_t>(e.key)] = true;
                break;
            case Event::Quit:
                frame.quit = true;
                break;
            case Event::FocusLost:
                // Several focus events due in one frame leave only the last one's value.
                frame.focusChange = -1;
                break;
            case Event::FocusGained:
                frame.focusChange = 1;
                break;
            case Event::Paused:
                frame.pauseChange = 1;
                break;
            case Event::Resumed:
                frame.pauseChange = -1;
                break;
        }
    }
    // A session tapping for hours (the soak tool's) kept every event it had played: 32 bytes a tap
    // end, tens of MiB a day of play. Let them go once they are half of what is held.
    if (next_ >= 256 && 2 * next_ >= events_.size()) {
        // At least as many events are dropped as are moved down, so the cost per event stays
        // constant. Indices shift, hence next_ restarts at 0.
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }
}

// On an error, out and windows keep the items read before the bad one. Empty text succeeds with no
// taps.
std::string ScriptedInput::ParseTaps(const std::string& text, std::vector<std::pair<char, double>>& out,
                                     std::vector<std::pair<double, double>>* windows) {
    out.clear();
    if (windows) windows->clear();
    if (text.empty()) return {};
    // Every item between commas counts, so "R@1," and "R@1,,L@2" are refused alike.
    size_t start = 0, index = 1;
    for (;; ++index) {
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (item.empty())
            return "empty tap (item " + std::to_string(index) + ") in '" + TextInput::Printable(text) + "'";
        if (item.size() < 3 || item[1] != '@' || (item[0] != 'R' && item[0] != 'L'))
            return "bad tap '" + TextInput::Printable(item) + "' (expected R@seconds or L@seconds)";
        std::string_view time = std::string_view(item).substr(2);
        std::pair<double, double> window{0, 0};
        const size_t open = time.find('[');
        bool hasWindow = open != std::string_view::npos;
        if (hasWindow) {
            std::string_view w = time.substr(open + 1);
            const size_t dots = w.find("..");
            // For "1.3..1.8]" dots is 3 and the size 9, so the second number is 9 - 3 - 3 = 3
            // characters long. The earlier tests guarantee that this subtraction cannot wrap.
            if (w.empty() || w.back() != ']' || dots == std::string_view::npos ||
                !TextInput::ParseDecimal(w.substr(0, dots), window.first) ||
                !TextInput::ParseDecimal(w.substr(dots + 2, w.size() - dots - 3), window.second))
                return "bad window in '" + TextInput::Printable(item) + "' (expected [earliest..latest])";
            time = time.substr(0, open);
        }
        double t = 0;
        if (!TextInput::ParseDecimal(time, t) || t < 0)
            return "bad tap time in '" + TextInput::Printable(item) + "' (a decimal number of seconds)";
        if (!hasWindow) window = {t, t};
        // Both ends are inclusive. A reversed window such as [1.8..1.3] fails here too, as no time
        // satisfies it.
        if (window.first > t || window.second < t)
            return "window in '" + TextInput::Printable(item) + "' does not hold its tap";
        out.push_back({item[0], t});
        if (windows) windows->push_back(window);
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
}

}  // namespace engine
