#pragma once
#include <string_view>
#include <vector>

#include "tools/levelgen/LevelBuilder.h"

namespace levelgen {

// The levels made by hand, by name: each teaches one thing, first alone and easy, then in
// combination with what came before. Where each one is played is the manifest's business.
class LevelCatalog {
public:
    using Make = LevelBuilder (*)(int number);
    struct Entry {
        const char* name;
        Make make;
    };
    static const std::vector<Entry>& All();
    static const Entry* Find(std::string_view name);
};

}  // namespace levelgen
