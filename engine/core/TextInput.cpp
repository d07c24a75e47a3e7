/*
 * Checks typed numbers against a fixed grammar before accepting them, and makes arbitrary bytes
 * displayable. Both parsers must consume the whole view and write their result only on success, so
 * a failed call leaves the caller's value as it was. Printable relies on Utf8Length to decide
 * which non-ASCII bytes are copied and which are escaped.
 */
#include "engine/core/TextInput.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::TextInput {
namespace {
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Length of the valid UTF-8 sequence at s[i] (no overlongs, surrogates or values past U+10FFFF), or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    // Bounds for the second byte only; some lead bytes narrow them, and later bytes use the full
    // 80 to BF.
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else
        return 0;
    // Must come before the reads below, which would otherwise run past a truncated sequence.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}
}  // namespace

bool ParseDecimal(std::string_view s, double& out) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    // Counted on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
    size_t digits = 0;
    while (i < s.size() && Digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && Digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && Digit(s[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    if (i != s.size()) return false;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string text(s);
    const double v = std::strtod(text.c_str(), nullptr);
    // Well-formed text can still overflow, as "1e999" does.
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInteger(std::string_view s, long long lo, long long hi, long long& out) {
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) ++i;
    if (i == s.size()) return false;
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (!Digit(s[i])) return false;
        const int d = s[i] - '0';
        // Stop before the value could overflow: anything this long is out of every range used here.
        if (v > (1LL << 53)) return false;
        // v was at most 2^53, so this reaches about 9.0e16 at most and fits.
        v = v * 10 + d;
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// maxBytes counts input bytes: each escaped byte becomes four characters, so the result can be
// longer.
std::string Printable(std::string_view s, size_t maxBytes) {
    std::string out;
    const bool cut = s.size() > maxBytes;
    for (size_t i = 0; i < s.size() && i < maxBytes;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t n = c >= 0x80 ? Utf8Length(s, i) : 0;
        if (n > 0) {
            // A character crossing the limit is dropped whole, never split.
            if (i + n > maxBytes) break;
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
        ++i;
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine::TextInput
