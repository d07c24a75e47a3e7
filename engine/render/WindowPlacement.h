#pragma once
#include <optional>
#include <vector>

namespace engine {

// Where the desktop window opens: pure geometry, so it is decided the same way with or without a
// display. Rectangles are in desktop pixels, origin top-left.
struct WindowPlacement {
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };
    // Window frame drawn by the desktop around the client area (the title bar is `top`).
    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // The first window: the phone's 9:16 portrait at most `preferred` tall, as large as fits the
    // usable area of `display` with its frame, centred there.
    static Box FirstWindow(const Box& display, const Frame& frame, int preferredHeight = 960);
    // A remembered client rectangle put back on the display it overlaps most (else the first one),
    // shrunk to fit its usable area with the frame and moved so the frame's top edge is on screen.
    // Nothing when no display is known or the remembered size is unusable.
    static std::optional<Box> Restore(const Box& remembered, const std::vector<Box>& displays,
                                      const Frame& frame);

    static constexpr int kMinWidth = 90, kMinHeight = 160;
};

}  // namespace engine
