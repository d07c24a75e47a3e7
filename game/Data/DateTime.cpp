/*
 * Reads the system clock and converts between Unix time, ticks and the packed binary form. Both
 * clock readers start from the same Unix tick count and shift it to the year-1 origin.
 */
#include "game/Data/DateTime.h"

#include <chrono>
#include <ctime>

namespace Sparkwell::Data {

namespace {
int64_t UnixTicksNow() {
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>>(
               system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

DateTime DateTime::UtcNow() { return {kUnixEpochTicks + UnixTicksNow(), Kind::Utc}; }

DateTime DateTime::Now() {
    // One reading serves both the ticks and the offset lookup, so the two cannot straddle a clock
    // change.
    int64_t unixTicks = UnixTicksNow();
    std::time_t secs = static_cast<std::time_t>(unixTicks / kTicksPerSecond);
    std::tm local{};
    localtime_r(&secs, &local);
    return {kUnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond,
            Kind::Local};
}

// The kind is just a label here; no offset is applied.
DateTime DateTime::FromUnixSeconds(int64_t seconds, Kind kind) {
    return {kUnixEpochTicks + seconds * kTicksPerSecond, kind};
}

int64_t DateTime::ToBinary() const {
    // Local is 2, which sets bit 63, so local times come out as negative numbers.
    uint64_t bits = (static_cast<uint64_t>(ticks) & kTicksMask) | static_cast<uint64_t>(kind) << 62;
    return static_cast<int64_t>(bits);
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
    auto bits = static_cast<uint64_t>(binary);
    auto kind = static_cast<int>(bits >> 62);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    // Two bits can also hold 3, which no kind uses.
    if (kind > static_cast<int>(Kind::Local) || ticks > kMaxTicks) return std::nullopt;
    return DateTime{ticks, static_cast<Kind>(kind)};
}

}  // namespace Sparkwell::Data
