#pragma once
#include <memory>

namespace Sparkwell::Data {
class SpriteAssets;
class TemplateAssets;
}  // namespace Sparkwell::Data

namespace Sparkwell::Content {

// Everything the game would load from asset files, made in code: the registries, the object
// templates (registered by name with the engine) and the physics layer set-up.
class ContentLibrary {
public:
    // Registers every template and the layer collision rules; safe to call more than once.
    static void RegisterAll();
    static std::unique_ptr<Data::SpriteAssets> MakeSpriteAssets();
    static std::unique_ptr<Data::TemplateAssets> MakeTemplateAssets();
};

}  // namespace Sparkwell::Content
