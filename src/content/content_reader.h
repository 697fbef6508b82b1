#pragma once
// Reads values out of a parsed content file and remembers the first fault with
// its JSON pointer, so a loader can read a whole file straight through and
// report one clear line at the end.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/vector_math.h"

namespace ts {

class ContentReader {
 public:
  using Json = nlohmann::json;

  explicit ContentReader(std::string fileName) : file_(std::move(fileName)) {}

  bool Ok() const { return error_.empty(); }
  // "file: /obstacles/3/size: fault"
  const std::string& Error() const { return error_; }
  void Fail(const std::string& pointer, std::string_view fault);

  // An object whose keys are all in `allowed`; false (and a fault) otherwise.
  bool Object(const Json& j, const std::string& pointer,
              std::initializer_list<std::string_view> allowed);
  bool Array(const Json& j, const std::string& pointer, size_t minSize, size_t maxSize);

  // Members of an object: `fallback` when the key is missing and not required.
  float Number(const Json& obj, std::string_view key, const std::string& pointer, float lo,
               float hi, std::optional<float> fallback);
  int Integer(const Json& obj, std::string_view key, const std::string& pointer, int lo, int hi,
              std::optional<int> fallback);
  // A whole number that is itself the value (a list entry).
  std::optional<int> IntegerValue(const Json& value, const std::string& pointer, int lo, int hi);
  bool Boolean(const Json& obj, std::string_view key, const std::string& pointer, bool fallback);
  std::string Text(const Json& obj, std::string_view key, const std::string& pointer,
                   std::optional<std::string> fallback, size_t maxLength = 200);
  // [x, y, z] with every part in lo..hi.
  Vec3 Vector(const Json& obj, std::string_view key, const std::string& pointer, float lo, float hi,
              std::optional<Vec3> fallback);
  // [r, g, b] or [r, g, b, a], each 0..1.
  Color Colour(const Json& value, const std::string& pointer);

  static std::string Child(const std::string& pointer, std::string_view key);
  static std::string Child(const std::string& pointer, size_t index);

 private:
  const Json* Member(const Json& obj, std::string_view key, const std::string& pointer,
                     bool required);
  std::optional<float> ReadNumber(const Json& value, const std::string& pointer, float lo,
                                  float hi);

  std::string file_;
  std::string error_;
};

}  // namespace ts
