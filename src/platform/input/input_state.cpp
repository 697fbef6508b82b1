/*
 * Translates keys to names and back: letters by their offset from Key::A, the rest through one
 * table that both directions search. A single letter is matched in either case, longer names only
 * exactly.
 */
#include "platform/input/input_state.h"

#include <array>
#include <cctype>
#include <utility>

namespace ts {
namespace {
constexpr std::array<std::pair<Key, std::string_view>, 15> kNamed{{
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::Enter, "Enter"},
    {Key::Tab, "Tab"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::Delete, "Delete"},
    {Key::Backspace, "Backspace"},
    {Key::Plus, "Plus"},
    {Key::Minus, "Minus"},
    {Key::Unknown, "Unknown"},
}};
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

Key KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    size_t i = kLetters.find(c);
    if (i != std::string_view::npos)
      return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(i));
  }
  for (auto& [k, n] : kNamed)
    if (n == name) return k;
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  // Unknown gives -1 and Left gives 26, so both go on to the table.
  int i = static_cast<int>(key) - static_cast<int>(Key::A);
  if (i >= 0 && i < 26) return kLetters.substr(static_cast<size_t>(i), 1);
  for (auto& [k, n] : kNamed)
    if (k == key) return n;
  return "Unknown";
}

}  // namespace ts
