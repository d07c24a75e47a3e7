/*
 * Resolves a level name to its builder: the catalogue answers first, then the families, whose
 * planned routes are dropped here; an unknown name gives nothing.
 */
#include "tools/levelgen/Definitions.h"

#include "tools/levelgen/Families.h"
#include "tools/levelgen/LevelCatalog.h"

namespace levelgen {

std::optional<LevelBuilder> Definitions::Build(std::string_view name, int number) {
    if (const LevelCatalog::Entry* e = LevelCatalog::Find(name)) return e->make(number);
    if (auto made = Families::Build(name, number)) return made->level;
    return std::nullopt;
}

}  // namespace levelgen
