#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace engine::FloatText {

// The forms for standard libraries without floating-point to_chars/from_chars (the browser
// build's), giving what those give: the fewest significant digits that read back as the same
// float, written fixed or scientific, whichever is shorter (fixed on a tie); and strtof held to
// from_chars' rules.
inline std::string ShortestByPrintf(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf";
    const double d = v;
    char sci[32], fixed[64];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, d);
        if (std::strtof(sci, nullptr) == v) break;
    }
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, d);
    const int exponent = v == 0 ? 0 : std::atoi(std::strchr(sci, 'e') + 1);
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), d);
    return std::strlen(sci) < std::strlen(fixed) ? sci : fixed;
}

inline std::optional<float> ParseByStrtof(std::string_view text) {
    // from_chars takes no leading space or '+', and no hex without being asked.
    if (text.empty() || text.front() == '+' ||
        text.find_first_of(" \t\n\r\f\vxXpP") != std::string_view::npos)
        return std::nullopt;
    const std::string s(text);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// The shortest decimal that reads back as the same float (0.1f is "0.1").
inline std::string Shortest(float v) {
#if defined(__cpp_lib_to_chars)
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return ShortestByPrintf(v);
#endif
}

// The whole text as a decimal number, or none.
inline std::optional<float> Parse(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
#else
    return ParseByStrtof(text);
#endif
}

}  // namespace engine::FloatText
