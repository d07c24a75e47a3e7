#pragma once
#include <string>
#include <vector>

namespace Sparkwell::Sound {

// A chord as the light-up notes use it: the note clip names in the order they are played.
struct Chord {
    std::string name;
    std::vector<std::string> notes;
};

}  // namespace Sparkwell::Sound
