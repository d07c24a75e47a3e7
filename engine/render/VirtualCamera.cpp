/*
 * Centres a virtual view on the followed group and sizes it to fit, keeping the last view when
 * there is no group.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace engine {

void VirtualCamera::Frame() {
    if (!follow) return;
    Rect box = follow->BoundingBox();
    Vector2 c = box.center();
    position = {c.x, c.y, position.z};
    float share = std::clamp(groupFramingSize, 0.01f, 1.0f);
    float aspect =
        Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1;
    // A box 8 wide and 2 high, at aspect 2 and share 0.8, gives max(1, 2) / 0.8 = 2.5.
    float half = std::max(box.height * 0.5f, box.width * 0.5f / std::max(aspect, 1e-4f)) / share;
    lensOrthographicSize = std::max(minimumOrthoSize, half);
}

}  // namespace engine
