#pragma once

namespace engine {

class DrawList;

// Draws every active canvas layer into a screen-space list: layers by sorting order, each tree
// parents first and siblings in order, clipped by rectangle masks and faded by canvas groups.
class UiRenderer {
public:
    static void Draw(DrawList& list);
};

}  // namespace engine
