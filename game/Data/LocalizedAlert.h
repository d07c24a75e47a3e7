#pragma once
#include <string>
#include <vector>

namespace Sparkwell::Data {

// One alert of the localisation table: its id, title, body and button captions (each may be a
// composite format).
struct LocalizedAlert {
    std::string name;
    std::string header;
    std::string body;
    std::vector<std::string> buttons;
};

}  // namespace Sparkwell::Data
