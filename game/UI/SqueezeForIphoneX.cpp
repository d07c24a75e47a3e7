/*
 * Multiplies the object's current local x and y scale by scaleValue, leaving z unchanged.
 */
#include "game/UI/SqueezeForIphoneX.h"

#include "engine/core/Transform.h"

namespace Sparkwell::UI {

void SqueezeForIphoneX::Squeeze() {
    engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x * scaleValue.x, s.y * scaleValue.y, s.z});
}

}  // namespace Sparkwell::UI
