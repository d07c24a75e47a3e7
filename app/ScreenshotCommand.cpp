#include <cstdio>

#include "app/Commands.h"

namespace app {

int RunScreenshot(const CommandLine&) {
    std::fprintf(stderr, "sparkwell: screenshot is not available yet\n");
    return 2;
}

}  // namespace app
