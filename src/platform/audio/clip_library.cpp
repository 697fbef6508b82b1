/*
 * Makes clips by name on first request and caches them, so later Get calls return the same shared
 * object. Add and SetSynthesize drop cached clips, which makes the next Get build them anew.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace ts {

void ClipLibrary::Add(const ClipRecipe& recipe) {
  recipes_[recipe.name] = recipe;
  // Also clears a remembered miss, so a name asked for too early works once its recipe is added.
  clips_.erase(std::string(recipe.name));
}

ClipRef ClipLibrary::Get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto recipe = recipes_.find(name);
  if (recipe == recipes_.end()) {
    Log::Write("no sound named " + std::string(name));
    clips_.emplace(std::string(name), nullptr);  // said once is enough
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = kRate;
  // Taken from the rounded sample count, so silent and synthesized clips last equally long.
  clip->length = static_cast<float>(SampleCount(recipe->second)) / kRate;
  if (synthesize_) clip->samples = Make(recipe->second);
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::SetSynthesize(bool synthesize) {
  if (synthesize == synthesize_) return;
  synthesize_ = synthesize;
  clips_.clear();
}

size_t ClipLibrary::SampleCount(const ClipRecipe& r) {
  return static_cast<size_t>(std::lround(r.seconds * kRate));
}

std::vector<float> ClipLibrary::Make(const ClipRecipe& r) {
  std::vector<float> out(SampleCount(r), 0.0f);
  r.fill(out);
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
}

}  // namespace ts
