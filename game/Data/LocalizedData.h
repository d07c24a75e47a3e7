#pragma once
#include <string>

namespace Sparkwell::Data {

// One text of the localisation table: its id and the shown text (may be a composite format).
struct LocalizedData {
    std::string name;
    std::string text;
};

}  // namespace Sparkwell::Data
