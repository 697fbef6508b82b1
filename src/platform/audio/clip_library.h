#pragma once
// Sounds by name ("click", "engine"...), each made once from its recipe and
// shared by every source that plays it. The game teaches the library its
// recipes; headless runs get silent clips of the same lengths, which cost
// nothing to make, so level loads stay fast.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ts {

// How to make one sound: a fixed length, so a silent clip of the same length can
// be made without the samples.
struct ClipRecipe {
  std::string_view name;
  float seconds;
  bool loops;  // meant to repeat: its end runs on into its start without a click
  void (*fill)(std::vector<float>& out);  // `out` already has the recipe's length
};

class ClipLibrary {
 public:
  static constexpr int kRate = 44100;

  explicit ClipLibrary(bool synthesize = false) : synthesize_(synthesize) {}

  // Adds (or replaces) the recipe of `recipe.name`; its name must outlive the library.
  void Add(const ClipRecipe& recipe);
  // The named sound; empty (with one log line) for a name there is no recipe
  // for, which a source then simply does not play.
  ClipRef Get(std::string_view name);
  bool Synthesizes() const { return synthesize_; }
  // Switching drops the clips made so far; sources keep the ones they hold.
  void SetSynthesize(bool synthesize);

  static size_t SampleCount(const ClipRecipe& r);
  // The recipe's samples, mono at kRate, peaks within -1..1.
  static std::vector<float> Make(const ClipRecipe& r);

  // The library the scenes take their clips from: silent until the window,
  // which has speakers, turns synthesis on before the first scene loads.
  static ClipLibrary& Shared();

 private:
  bool synthesize_;
  std::map<std::string_view, ClipRecipe, std::less<>> recipes_;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace ts
