#include <cstdio>

#include "app/Commands.h"

namespace app {

int RunSounds(const CommandLine&) {
    std::fprintf(stderr, "sparkwell: sounds is not available yet\n");
    return 2;
}

}  // namespace app
