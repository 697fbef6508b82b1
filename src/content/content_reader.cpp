/*
 * Checks JSON values one at a time and turns them into plain C++ values, with error_ as the state
 * the methods share. The readers that take a key go through Member, which answers null once a
 * fault stands, so later reads fall through to their fallbacks without adding faults. Callers pass
 * the parent's pointer and the readers extend it with Child. A returned value may be a mere
 * placeholder, so results count only if Ok() still holds after the last read.
 */
#include "content/content_reader.h"

#include <cmath>
#include <sstream>

namespace ts {

namespace {
std::string Range(double lo, double hi) {
  // A stream drops trailing zeros, so limits read "0.5..20" where std::to_string would give
  // "0.500000..20.000000".
  std::ostringstream s;
  s << lo << ".." << hi;
  return s.str();
}
std::string Range(int lo, int hi) { return std::to_string(lo) + ".." + std::to_string(hi); }
}  // namespace

void ContentReader::Fail(const std::string& pointer, std::string_view fault) {
  if (!error_.empty()) return;  // the first fault is the one worth reading
  // The text is never empty, so after this Ok() stays false for the reader's whole life. An empty
  // pointer means the document's root and is shown as "/".
  error_ =
      file_ + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + std::string(fault);
}

std::string ContentReader::Child(const std::string& pointer, std::string_view key) {
  // JSON pointer escaping, so odd keys still point at the right place.
  std::string out = pointer + "/";
  // One pass over the key, so the '~' of an escape just written is not escaped again: "a/b~c"
  // becomes "a~1b~0c".
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string ContentReader::Child(const std::string& pointer, size_t index) {
  return pointer + "/" + std::to_string(index);
}

bool ContentReader::Object(const Json& j, const std::string& pointer,
                           std::initializer_list<std::string_view> allowed) {
  if (!Ok()) return false;
  if (!j.is_object()) {
    Fail(pointer, "expected an object");
    return false;
  }
  // Only surplus keys are caught here; an absent one is noticed when its reader asks Member for
  // it.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view a : allowed) known = known || it.key() == a;
    if (!known) {
      Fail(Child(pointer, it.key()), "unknown field");
      return false;
    }
  }
  return true;
}

bool ContentReader::Array(const Json& j, const std::string& pointer, size_t minSize,
                          size_t maxSize) {
  if (!Ok()) return false;
  if (!j.is_array()) {
    Fail(pointer, "expected a list");
    return false;
  }
  // Both limits are inclusive, so equal ones demand an exact count.
  if (j.size() < minSize || j.size() > maxSize) {
    Fail(pointer, "expected " + std::to_string(minSize) + " to " + std::to_string(maxSize) +
                      " entries, found " + std::to_string(j.size()));
    return false;
  }
  return true;
}

const ContentReader::Json* ContentReader::Member(const Json& obj, std::string_view key,
                                                 const std::string& pointer, bool required) {
  // A non-object gives null without a fault, so a caller that wants it reported checks with Object
  // first.
  if (!Ok() || !obj.is_object()) return nullptr;
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(Child(pointer, key), "missing");
    return nullptr;
  }
  // Points into `obj`, so it is good only while that document lives unchanged.
  return &*it;
}

std::optional<float> ContentReader::ReadNumber(const Json& value, const std::string& pointer,
                                               float lo, float hi) {
  if (!value.is_number()) {
    Fail(pointer, "expected a number");
    return std::nullopt;
  }
  double v = value.get<double>();
  // NaN compares false with both limits and would pass them, hence the separate finite test. The
  // range is tested on the double, before narrowing to float.
  if (!std::isfinite(v) || v < lo || v > hi) {
    Fail(pointer, "must be in " + Range(lo, hi));
    return std::nullopt;
  }
  return static_cast<float>(v);
}

float ContentReader::Number(const Json& obj, std::string_view key, const std::string& pointer,
                            float lo, float hi, std::optional<float> fallback) {
  // Having no fallback is what makes the key required; the 0 returned below then comes with a
  // fault.
  const Json* m = Member(obj, key, pointer, !fallback);
  if (!m) return fallback.value_or(0);
  return ReadNumber(*m, Child(pointer, key), lo, hi).value_or(fallback.value_or(0));
}

int ContentReader::Integer(const Json& obj, std::string_view key, const std::string& pointer,
                           int lo, int hi, std::optional<int> fallback) {
  const Json* m = Member(obj, key, pointer, !fallback);
  if (!m) return fallback.value_or(0);
  return IntegerValue(*m, Child(pointer, key), lo, hi).value_or(fallback.value_or(0));
}

std::optional<int> ContentReader::IntegerValue(const Json& value, const std::string& pointer,
                                               int lo, int hi) {
  if (!Ok()) return std::nullopt;
  // Goes by how the number was written: 3 passes, while 3.0 is stored as floating point and
  // refused.
  if (!value.is_number_integer()) {
    Fail(pointer, "expected a whole number");
    return std::nullopt;
  }
  // Read wide first: a huge value must not wrap into the allowed range.
  bool tooBig = value.is_number_unsigned() &&
                value.get<unsigned long long>() > static_cast<unsigned long long>(hi);
  // With limits -5..10, 18446744073709551615 would turn into -1 here and pass; `tooBig` catches it
  // first, and the 0 is just a filler.
  long long v = tooBig ? 0 : value.get<long long>();
  if (tooBig || v < lo || v > hi) {
    Fail(pointer, "must be in " + Range(lo, hi));
    return std::nullopt;
  }
  return static_cast<int>(v);
}

bool ContentReader::Boolean(const Json& obj, std::string_view key, const std::string& pointer,
                            bool fallback) {
  // Never required, so a missing key quietly gives the fallback, but a value of another type is a
  // fault.
  const Json* m = Member(obj, key, pointer, false);
  if (!m) return fallback;
  if (!m->is_boolean()) {
    Fail(Child(pointer, key), "expected true or false");
    return fallback;
  }
  return m->get<bool>();
}

std::string ContentReader::Text(const Json& obj, std::string_view key, const std::string& pointer,
                                std::optional<std::string> fallback, size_t maxLength) {
  const Json* m = Member(obj, key, pointer, !fallback);
  if (!m) return fallback.value_or("");
  if (!m->is_string()) {
    Fail(Child(pointer, key), "expected a text");
    return fallback.value_or("");
  }
  const auto& s = m->get_ref<const std::string&>();
  // size() counts bytes, so a UTF-8 letter such as an accented one uses up two or more of the
  // limit.
  if (s.size() > maxLength) {
    Fail(Child(pointer, key), "longer than " + std::to_string(maxLength) + " characters");
    return fallback.value_or("");
  }
  return s;
}

Vec3 ContentReader::Vector(const Json& obj, std::string_view key, const std::string& pointer,
                           float lo, float hi, std::optional<Vec3> fallback) {
  const Json* m = Member(obj, key, pointer, !fallback);
  Vec3 out = fallback.value_or(Vec3{});
  if (!m) return out;
  std::string at = Child(pointer, key);
  if (!m->is_array() || m->size() != 3) {
    Fail(at, "expected 3 numbers");
    return out;
  }
  // Parts are gathered apart from `out`, so a bad one gives back the whole fallback, not a
  // half-read vector. Its fault carries the list's pointer, without the index.
  float parts[3]{};
  for (size_t i = 0; i < 3; ++i) {
    auto v = ReadNumber((*m)[i], at, lo, hi);
    if (!v) return out;
    parts[i] = *v;
  }
  return {parts[0], parts[1], parts[2]};
}

Color ContentReader::Colour(const Json& value, const std::string& pointer) {
  Color c = Color::White();
  // Tested here because the value comes in directly and not through Member.
  if (!Ok()) return c;
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    Fail(pointer, "expected a colour [r, g, b] with parts 0..1");
    return c;
  }
  // Alpha starts at 1, so [1, 0.5, 0] reads as opaque {1, 0.5, 0, 1}.
  float parts[4]{0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    auto v = ReadNumber(value[i], pointer, 0, 1);
    if (!v) return c;
    parts[i] = *v;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace ts
