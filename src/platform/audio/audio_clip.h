#pragma once
// A sound: a name, a length and (when made for a real device) mono samples.

#include <memory>
#include <string>
#include <vector>

namespace ts {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1; empty for silent runs

  static std::shared_ptr<const AudioClip> Silent(std::string name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace ts
