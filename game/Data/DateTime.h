#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Sparkwell::Data {

// A point in time as 100 ns ticks since 0001-01-01 00:00, with the kind of clock it was read
// from. Its binary form packs both into one signed 64-bit number: the kind in the top two bits.
struct DateTime {
    enum class Kind : int { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static DateTime Now();  // local wall-clock time
    static DateTime UtcNow();
    static DateTime FromUnixSeconds(int64_t seconds, Kind kind = Kind::Utc);

    int64_t ToBinary() const;
    // Nothing when the number holds no valid date (ticks beyond the last day, unknown kind).
    static std::optional<DateTime> FromBinary(int64_t binary);

    bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }
};

}  // namespace Sparkwell::Data
