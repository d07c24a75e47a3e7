#pragma once
#include "engine/physics/LayerMask.h"

namespace Sparkwell::Content {

// A named physics layer for a template; Default when the name is unknown.
inline int Layer(const char* name) {
    int l = engine::LayerMask::NameToLayer(name);
    return l < 0 ? 0 : l;
}

}  // namespace Sparkwell::Content
