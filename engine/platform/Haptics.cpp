/*
 * Keeps the single installed haptics object, making the platform's default on demand.
 */
#include "engine/platform/Haptics.h"

#include <utility>

namespace engine {
namespace {
std::unique_ptr<Haptics>& Installed() {
    static std::unique_ptr<Haptics> haptics;
    return haptics;
}
}  // namespace

Haptics& Haptics::Current() {
    auto& h = Installed();
    if (!h) h = MakeDefault();
    return *h;
}

std::unique_ptr<Haptics> Haptics::Install(std::unique_ptr<Haptics> haptics) {
    std::unique_ptr<Haptics> previous = std::move(Installed());
    // A null leaves the slot empty, so the next Current() makes the default.
    Installed() = std::move(haptics);
    return previous;
}

}  // namespace engine
