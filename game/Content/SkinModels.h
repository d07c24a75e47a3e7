#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Sparkwell::Content {

// The character models of the skins: the jointed figure dressed with each skin's accessories,
// registered as "SkinModels/<path>". Accessories hang on the figure's joints, so they follow every
// animation; they keep their own colours while the figure takes the colour of the block it is on.
class SkinModels {
public:
    // Registers every model (and "SkinModels/Default", the plain figure).
    static void Register();
    // The model paths, in the order the looks are defined.
    static std::vector<std::string> Paths();
    // Dresses a built character (the "Character" object of the player template) as `path`; false
    // for an unknown path.
    static bool Dress(engine::GameObject* character, const std::string& path);
};

}  // namespace Sparkwell::Content
