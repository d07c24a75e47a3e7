/*
 * Works out where a window goes on a display, leaving room for the frame around its client area. A
 * first window gets a 9:16 shape centred in that room; a remembered one is moved and shrunk to fit
 * the display it overlaps most. The minimum size wins over fitting, so on a very small display the
 * window can reach past the edge.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>

namespace engine {
namespace {
long long OverlapArea(const WindowPlacement::Box& a, const WindowPlacement::Box& b) {
    long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both sides are tested, because boxes apart on both axes give two negatives with a positive
    // product.
    return w > 0 && h > 0 ? w * h : 0;
}

// The client area that fits inside `display` once the frame is drawn around it.
WindowPlacement::Box Inner(const WindowPlacement::Box& display, const WindowPlacement::Frame& f) {
    return {display.x + f.left, display.y + f.top, std::max(0, display.w - f.left - f.right),
            std::max(0, display.h - f.top - f.bottom)};
}

// std::clamp requires lo <= hi, which fails when the minimum size exceeds the room; the window
// then keeps to the left or top edge.
int ClampInt(int v, int lo, int hi) { return hi < lo ? lo : std::clamp(v, lo, hi); }
}  // namespace

WindowPlacement::Box WindowPlacement::FirstWindow(const Box& display, const Frame& frame,
                                                  int preferredHeight) {
    Box inner = Inner(display, frame);
    int h = std::min(preferredHeight, inner.h);
    int w = h * 9 / 16;
    // With room for 360 x 800 and a preferred height of 800, w is 450, so it drops to 360 and h to
    // 640.
    if (w > inner.w) {
        w = inner.w;
        h = w * 16 / 9;
    }
    w = std::max(w, kMinWidth);
    h = std::max(h, kMinHeight);
    return {inner.x + (inner.w - w) / 2, inner.y + (inner.h - h) / 2, w, h};
}

std::optional<WindowPlacement::Box> WindowPlacement::Restore(const Box& remembered,
                                                             const std::vector<Box>& displays,
                                                             const Frame& frame) {
    if (displays.empty() || remembered.w < kMinWidth || remembered.h < kMinHeight) return std::nullopt;
    const Box* best = &displays.front();
    // Only a larger overlap replaces the choice, so a box that touches no display goes to the
    // first one.
    long long bestArea = 0;
    for (const Box& d : displays)
        if (long long a = OverlapArea(remembered, d); a > bestArea) {
            bestArea = a;
            best = &d;
        }
    Box inner = Inner(*best, frame);
    Box out = remembered;
    out.w = std::max(std::min(out.w, inner.w), kMinWidth);
    out.h = std::max(std::min(out.h, inner.h), kMinHeight);
    out.x = ClampInt(out.x, inner.x, inner.x + inner.w - out.w);
    out.y = ClampInt(out.y, inner.y, inner.y + inner.h - out.h);
    return out;
}

}  // namespace engine
