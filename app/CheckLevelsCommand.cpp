#include <cstdio>

#include "app/Commands.h"

namespace app {

int RunCheckLevels(const CommandLine&) {
    std::fprintf(stderr, "sparkwell: check-levels is not available yet\n");
    return 2;
}

}  // namespace app
