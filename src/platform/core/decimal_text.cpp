#include "platform/core/decimal_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ts {

std::optional<double> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // strtod also takes leading spaces, a plus and hexadecimal; the game's
  // texts never mean those.
  unsigned char first = static_cast<unsigned char>(text.front());
  if (std::isspace(first) || first == '+') return std::nullopt;
  for (char c : text)
    if (c == 'x' || c == 'X' || c == '(') return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE && std::isinf(v)) return std::nullopt;
  return v;
}

std::string ShortestDecimal(float value) {
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
  }
  // The shortest of the fixed and the exponent forms that reads back the same.
  std::string best;
  auto consider = [&](const char* format, int precision) {
    std::snprintf(buffer, sizeof buffer, format, precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) != value) return;
    if (best.empty() || std::string_view(buffer).size() < best.size()) best = buffer;
  };
  for (int p = 1; p <= 9; ++p) consider("%.*g", p);
  for (int p = 0; p <= 9; ++p) consider("%.*f", p);
  return best;
}

}  // namespace ts
