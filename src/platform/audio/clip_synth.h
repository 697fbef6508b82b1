#pragma once
// The game's sounds, made in code from a few oscillators, noise and envelopes,
// so the game ships no sound files. Every recipe has a fixed length, so a
// headless run can make a silent clip of the same length without the samples.

#include <span>
#include <string_view>
#include <vector>

namespace ts {

class ClipSynth {
 public:
  static constexpr int kRate = 44100;

  struct Recipe {
    std::string_view name;
    float seconds;
    bool loops;  // meant to repeat: its end runs on into its start without a click
    void (*fill)(std::vector<float>& out);  // `out` already has the recipe's length
  };

  static std::span<const Recipe> Recipes();
  static const Recipe* Find(std::string_view name);
  static size_t SampleCount(const Recipe& r);
  // The recipe's samples, mono at kRate, peaks within -1..1.
  static std::vector<float> Make(const Recipe& r);

  static void Click(std::vector<float>& out);
  static void Success(std::vector<float>& out);
  static void Fail(std::vector<float>& out);
  static void Alarm(std::vector<float>& out);
  static void Confetti(std::vector<float>& out);
  static void Final(std::vector<float>& out);
  static void ReverseBeep(std::vector<float>& out);
  static void EngineHum(std::vector<float>& out);
  static void AmbientDay(std::vector<float>& out);
  static void AmbientNight(std::vector<float>& out);
};

}  // namespace ts
