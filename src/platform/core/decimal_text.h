#pragma once
// Decimal numbers to and from text, the same on every standard library (some
// have no floating-point from_chars / to_chars).

#include <optional>
#include <string>
#include <string_view>

namespace ts {

// The whole text as a decimal number: an optional minus, digits with an
// optional point, an optional exponent ("-0.5", "2", "1e3"); also "inf" and
// "nan". Nothing else may stand before or after it (no spaces, no plus, no
// hexadecimal). Empty for anything else, and for a number too large for a
// double.
std::optional<double> ParseDecimal(std::string_view text);

// The shortest text that reads back as exactly this float: "0", "1", "-1",
// "0.5", "100".
std::string ShortestDecimal(float value);

}  // namespace ts
