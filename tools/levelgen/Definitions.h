#pragma once
#include <optional>
#include <string_view>

#include "tools/levelgen/LevelBuilder.h"

namespace levelgen {

// Every level definition by its manifest name: the hand-made catalogue, then the families
// ("FAMILY-SEED").
class Definitions {
public:
    static std::optional<LevelBuilder> Build(std::string_view name, int number);
};

}  // namespace levelgen
