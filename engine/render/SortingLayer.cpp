/*
 * Converts layer names to positions in one fixed table and back; since the position is the value,
 * reordering the table renumbers the layers.
 */
#include "engine/render/SortingLayer.h"

namespace engine {

const std::vector<std::string>& SortingLayer::layers() {
    static const std::vector<std::string> names = {"Background", "Default", "Blocks", "Player", "FX", "UI"};
    return names;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& l = layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& SortingLayer::NameFromValue(int value) {
    const auto& l = layers();
    if (value < 0 || value >= static_cast<int>(l.size())) return l[DefaultValue()];
    return l[value];
}

// Index of "Default" in layers(); it has to move whenever a name is inserted before that entry.
int SortingLayer::DefaultValue() { return 1; }

}  // namespace engine
