#pragma once
#include "engine/ui/Graphic.h"

namespace Sparkwell::UI {

// An invisible touch target: it takes the pointer over its rectangle and draws nothing.
class NoImage : public engine::Graphic {
public:
    void Draw(engine::UiDrawContext&) const override {}
};

}  // namespace Sparkwell::UI
