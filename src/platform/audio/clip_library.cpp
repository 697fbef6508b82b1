#include "platform/audio/clip_library.h"

#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"

namespace ts {

ClipRef ClipLibrary::Get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const ClipSynth::Recipe* recipe = ClipSynth::Find(name);
  if (!recipe) {
    Log::Write("no sound named " + std::string(name));
    clips_.emplace(std::string(name), nullptr);  // said once is enough
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->sampleRate = ClipSynth::kRate;
  clip->length = static_cast<float>(ClipSynth::SampleCount(*recipe)) / ClipSynth::kRate;
  if (synthesize_) clip->samples = ClipSynth::Make(*recipe);
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::SetSynthesize(bool synthesize) {
  if (synthesize == synthesize_) return;
  synthesize_ = synthesize;
  clips_.clear();
}

ClipLibrary& ClipLibrary::Shared() {
  static ClipLibrary library;
  return library;
}

}  // namespace ts
