#pragma once
#include <string>

namespace engine {

// Small UTF-8 helpers for text editing and line breaking (decoding is DecodeUtf8 in Font.h).
namespace Utf8 {
void Append(std::string& out, char32_t c);
// Removes the last code point (a whole multi-byte sequence).
void PopBack(std::string& s);
size_t CodePointCount(const std::string& s);
// Ideographs, kana, hangul and full-width forms: a line may break before or after any of them.
bool IsBreakAnywhere(char32_t c);
// Punctuation a line must not start with (closing marks), or end with (opening brackets).
bool IsNoLineStart(char32_t c);
bool IsNoLineEnd(char32_t c);
}  // namespace Utf8

}  // namespace engine
