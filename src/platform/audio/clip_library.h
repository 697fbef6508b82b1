#pragma once
// The game's sounds by name ("click", "engine", "ambient_night"...), each made
// once and shared by every source that plays it. Headless runs get silent clips
// of the same lengths, which cost nothing to make, so level loads stay fast.

#include <map>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace ts {

class ClipLibrary {
 public:
  explicit ClipLibrary(bool synthesize = false) : synthesize_(synthesize) {}

  // The named sound; empty (with one log line) for a name the game has no
  // sound for, which a source then simply does not play.
  ClipRef Get(std::string_view name);
  bool Synthesizes() const { return synthesize_; }
  // Switching drops the clips made so far; sources keep the ones they hold.
  void SetSynthesize(bool synthesize);

  // The library the scenes take their clips from: silent until the window,
  // which has speakers, turns synthesis on before the first scene loads.
  static ClipLibrary& Shared();

 private:
  bool synthesize_;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

}  // namespace ts
