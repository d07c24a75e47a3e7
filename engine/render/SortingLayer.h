#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, in drawing order (later layers draw over earlier ones). A layer's value is
// its place in that order; renderers sort by layer value, then by their sortingOrder.
class SortingLayer {
public:
    static const std::vector<std::string>& layers();
    // -1 for an unknown name.
    static int GetLayerValueFromName(std::string_view name);
    // "Default" for a value out of range.
    static const std::string& NameFromValue(int value);
    static int DefaultValue();
};

}  // namespace engine
