/*
 * Encodes and edits UTF-8 by code point, and sorts characters into classes for line breaking. The
 * editing functions find boundaries by the 10xxxxxx form of continuation bytes and check nothing
 * else, so they expect well-formed text.
 */
#include "engine/ui/Utf8.h"

namespace engine::Utf8 {

// The value's range picks one to four bytes: U+4E2D becomes E4 B8 AD. The caller must pass a valid
// code point.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void PopBack(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes to the lead byte: in "a中", four bytes long, i goes from 3
    // to 1 and "a" remains.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

size_t CodePointCount(const std::string& s) {
    size_t n = 0;
    // Counts the bytes that begin a code point, so "a中" gives 2.
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// These ranges also hold punctuation such as U+3002 and U+FF08, so a caller must test the two
// classes below first, as Tokenize does.
bool IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsNoLineStart(char32_t c) {
    switch (c) {
        case '!':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
        case ']':
        case '}':
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case 0x3001:
        case 0x3002:
        case 0x3009:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0xFF01:
        case 0xFF09:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF3D:
        case 0xFF5D:
            return true;
        default:
            return false;
    }
}

bool IsNoLineEnd(char32_t c) {
    switch (c) {
        case 0x2018:
        case 0x201C:
        case 0x3008:
        case 0x300A:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0xFF08:
        case 0xFF3B:
        case 0xFF5B:
            return true;
        default:
            return false;
    }
}

}  // namespace engine::Utf8
