#include <cstdio>

#include "app/Commands.h"

namespace app {

int RunSim(const CommandLine&) {
    std::fprintf(stderr, "sparkwell: sim is not available yet\n");
    return 2;
}

}  // namespace app
