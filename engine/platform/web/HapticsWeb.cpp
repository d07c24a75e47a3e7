// The browser build feels nothing: its haptics are the null ones unless something else is installed.
#include <utility>

#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"

namespace engine {
namespace {
std::unique_ptr<Haptics>& Installed() {
    static std::unique_ptr<Haptics> haptics;
    return haptics;
}
}  // namespace

Haptics& Haptics::Current() {
    auto& h = Installed();
    if (!h) h = std::make_unique<NullHaptics>();
    return *h;
}

std::unique_ptr<Haptics> Haptics::Install(std::unique_ptr<Haptics> haptics) {
    std::unique_ptr<Haptics> previous = std::move(Installed());
    Installed() = std::move(haptics);
    return previous;
}

}  // namespace engine
