/*
 * Computes a weighted mean position and an enclosing rectangle for a list of targets, both
 * skipping null targets and weights of zero or less.
 */
#include "engine/render/CameraTargetGroup.h"

#include <algorithm>

namespace engine {

Vector2 CameraTargetGroup::Center() const {
    Vector2 sum;
    float w = 0;
    for (const Target& t : targets) {
        if (!t.target || t.weight <= 0) continue;
        Vector3 p = t.target->position();
        sum = sum + Vector2(p.x, p.y) * t.weight;
        w += t.weight;
    }
    if (w <= 0) {
        Vector3 p = transform()->position();
        return {p.x, p.y};
    }
    // Dividing by the summed weight allows weights on any scale: x = 0 with weight 1 and x = 4
    // with weight 3 give 12 / 4 = 3.
    return sum * (1.0f / w);
}

Rect CameraTargetGroup::BoundingBox() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Target& t : targets) {
        if (!t.target || t.weight <= 0) continue;
        Vector3 p = t.target->position();
        float r = std::max(0.0f, t.radius);
        // The first counted target sets the box; starting from the zeros would pull the origin
        // into it.
        if (!any) {
            x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
            any = true;
            continue;
        }
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    }
    if (!any) {
        Vector2 c = Center();
        return {c.x, c.y, 0, 0};
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
