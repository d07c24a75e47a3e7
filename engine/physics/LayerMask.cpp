/*
 * Translates between layer names and numbers through one table shared by the whole program, and
 * builds bit masks from names.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on the first call, so lookups made during static initialisation already find the
    // names. Layers without a line here stay empty strings.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Player";
        n[9] = "Block";
        n[10] = "Wall";
        n[11] = "Spike";
        n[12] = "SolidLit";
        n[13] = "CameraFocus";
        n[14] = "Trigger";
        n[15] = "Collectible";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // by default layer 3.
    if (name.empty()) return -1;
    auto& names = Names();
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: unknown layer name '" + n + "'");
            continue;
        }
        // "Water" and "Player" give 1 << 4 and 1 << 8, together 272.
        mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[layer] = name;
}

}  // namespace engine
