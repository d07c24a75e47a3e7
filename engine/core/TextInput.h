#pragma once
// Strict reading of numbers a person typed (command lines, tap lists) and safe echoing of such text in
// messages.
#include <string>
#include <string_view>

namespace engine::TextInput {

// A plain decimal: -?(digits[.digits] | .digits)([eE][+-]?digits)?, finite. Hexadecimal, "inf", "nan",
// spaces and a leading '+' are refused, which strtod alone would accept.
bool ParseDecimal(std::string_view s, double& out);
// -?digits within [lo, hi].
bool ParseInteger(std::string_view s, long long lo, long long hi, long long& out);
// The text as it can be shown: valid UTF-8 is kept, control bytes, DEL and bytes that are not UTF-8
// are written as \xNN; past maxBytes it is cut and ends in "...".
std::string Printable(std::string_view s, size_t maxBytes = 200);

}  // namespace engine::TextInput
