#pragma once
// A small toolkit for making sounds in code: deterministic noise, notes with
// harmonics and envelopes, filtered noise that loops without a seam, chirps.
// A game describes its sounds as recipes built from these (see clip_library.h).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/audio/clip_library.h"

namespace ts::synth {

constexpr int kRate = ClipLibrary::kRate;
constexpr double kTwoPi = 6.283185307179586;

// Same noise on every run, so a sound never changes between builds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t state_;
};

// Seconds at sample i, and the sample at a time.
double Time(size_t i);
size_t Index(double seconds);

// Scales the whole sound so its loudest sample is `peak`.
void Normalize(std::vector<float>& out, float peak);
// A note with a quick attack and an exponential fade, `partials` giving the
// strength of each harmonic. Added onto `out` from `start` for `length` seconds.
void Note(std::vector<float>& out, double start, double length, double freq, float amp,
          std::initializer_list<float> partials, double decay, double attack = 0.005);
// Noise through two one-pole low-pass filters: wind, rumble, air.
std::vector<float> Filtered(size_t n, uint32_t seed, float alpha);
// Filtered noise whose end runs on into its start without a seam.
std::vector<float> LoopedNoise(size_t n, uint32_t seed, float alpha);
// A short call: a sine sweeping from f0 to f1 under a rounded envelope.
void Chirp(std::vector<float>& out, double start, double length, double f0, double f1, float amp);

}  // namespace ts::synth
