#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Sparkwell::Data {

// A named palette; index i of each list belongs to colour i.
struct ColorScheme {
    std::string name;
    std::vector<engine::Color> colors;
    std::vector<std::shared_ptr<engine::Material>> colorFillMats;
    std::vector<std::shared_ptr<engine::Material>> colorOutlineMats;
};

}  // namespace Sparkwell::Data
