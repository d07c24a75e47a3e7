#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// The 32 named object layers (GameObject::layer) and masks over them. Layer names are project-wide.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}          // NOLINT: masks convert freely to and from int
    constexpr operator int() const { return value; }  // NOLINT
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string> names);
    // Names (or renames) a layer; an empty name clears it. Out-of-range layers are refused with an error.
    static void SetLayerName(int layer, const std::string& name);
};

}  // namespace engine
