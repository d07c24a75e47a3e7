#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/LevelBuilder.h"

namespace levelgen {

// Parametric level families: a family and a seed make one level, always the same one, named
// "FAMILY-SEED" in the manifest. A shipped family's code is frozen: a change makes a new family.
class Families {
public:
    // A level and the routes it was planned with: the jumps after the entrance, "R,L+0.33" (a
    // side, and "+S" for a second tap S seconds into the flight), the fastest and one through every
    // star (`curve route` turns them into tap scripts).
    struct Made {
        LevelBuilder level;
        std::string route, starsRoute;
    };
    struct Family {
        const char* name;
        const char* chapter;
        const char* mechanic;
        // Nothing when this seed gives no level that fits.
        std::optional<Made> (*make)(uint64_t seed, int number);
    };
    static const std::vector<Family>& All();
    static const Family* Find(std::string_view family);
    // The level of a name "FAMILY-SEED", or nothing.
    static std::optional<Made> Build(std::string_view name, int number);
    static std::string NameOf(const Family& f, uint64_t seed);
};

}  // namespace levelgen
