#include "engine/core/Input.h"

namespace engine {

bool Input::anyKeyDown() {
    if (f().pointerDown) return true;
    for (bool k : f().keyDown)
        if (k) return true;
    return false;
}

}  // namespace engine
