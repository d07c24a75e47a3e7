/*
 * Builds one default material on the first call and returns that instance afterwards.
 */
#include "engine/render/Material.h"

namespace engine {

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>("Default");
    return m;
}

}  // namespace engine
