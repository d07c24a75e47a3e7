#pragma once
#include <string>

namespace engine {

// Facts about the running application.
class Application {
public:
    // The version shown to players (settings screen, logs).
    static std::string version() { return "1.0.0"; }
};

}  // namespace engine
