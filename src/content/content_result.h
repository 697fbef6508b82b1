#pragma once
// The outcome of reading a content file: the value, or one line that names the
// file, the place in it and what is wrong.

#include <optional>
#include <string>

namespace ts {

template <class T>
struct ContentResult {
  std::optional<T> value;
  std::string error;

  explicit operator bool() const { return value.has_value(); }
  static ContentResult Fail(std::string line) { return {std::nullopt, std::move(line)}; }
};

}  // namespace ts
