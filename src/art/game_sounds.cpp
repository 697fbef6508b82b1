#include "art/game_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/synth.h"

namespace ts {
namespace {

using namespace synth;

void Click(std::vector<float>& out) {
  Noise noise(7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    out[i] = static_cast<float>(0.7 * std::sin(kTwoPi * 1800 * t) * std::exp(-t / 0.006) +
                                0.4 * noise.Next() * std::exp(-t / 0.0015));
  }
  Normalize(out, 0.6f);
}

void Success(std::vector<float>& out) {
  // A rising major arpeggio that rings out on the octave.
  const std::array<double, 4> notes{523.25, 659.25, 783.99, 1046.5};
  for (size_t k = 0; k < notes.size(); ++k) {
    const double start = 0.12 * static_cast<double>(k);
    const bool last = k + 1 == notes.size();
    Note(out, start, last ? 1.0 - start : 0.3, notes[k], 1, {1, 0.3f, 0.1f}, last ? 0.25 : 0.12);
  }
  Normalize(out, 0.7f);
}

void Fail(std::vector<float>& out) {
  // Three falling steps and a long sagging low note, hollow like a muted horn.
  const std::array<double, 3> steps{392.0, 370.0, 349.2};
  for (size_t k = 0; k < steps.size(); ++k)
    Note(out, 0.2 * static_cast<double>(k), 0.2, steps[k], 1, {1, 0, 0.33f, 0, 0.2f}, 1.0, 0.01);
  const double start = 0.6;
  double phase = 0;
  for (size_t i = Index(start); i < out.size(); ++i) {
    const double t = Time(i) - start;
    const double f = 329.6 * (1 + 0.012 * std::sin(kTwoPi * 6 * t)) * (1 - 0.04 * t);
    phase += kTwoPi * f / kRate;
    const double env =
        std::min(1.0, t / 0.01) * std::min(1.0, (0.5 - t) / 0.08) * std::max(0.0, 1 - t);
    out[i] += static_cast<float>(
        env * (std::sin(phase) + 0.33 * std::sin(3 * phase) + 0.2 * std::sin(5 * phase)));
  }
  Normalize(out, 0.6f);
}

void Alarm(std::vector<float>& out) {
  // The thump of the hit, then a short two-tone warning.
  Noise noise(11);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    phase += kTwoPi * (50 + 70 * std::exp(-t / 0.05)) / kRate;
    out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.06) +
                                0.5 * noise.Next() * std::exp(-t / 0.01));
  }
  double tone = 0;
  for (size_t i = Index(0.05); i < std::min(out.size(), Index(0.65)); ++i) {
    const double t = Time(i) - 0.05;
    const double slot = std::fmod(t, 0.1);
    tone += kTwoPi * (static_cast<int>(t / 0.1) % 2 == 0 ? 960 : 720) / kRate;
    const double ramp = std::min({1.0, slot / 0.003, (0.1 - slot) / 0.003});
    const double square = std::sin(tone) + std::sin(3 * tone) / 3 + std::sin(5 * tone) / 5;
    out[i] += static_cast<float>(0.35 * ramp * square);
  }
  Normalize(out, 0.75f);
}

void Confetti(std::vector<float>& out) {
  // A pop of air, then sparkles scattering.
  Noise noise(23);
  float last = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const float n = noise.Next();
    out[i] = static_cast<float>((n - last) * std::exp(-t / 0.008) +
                                0.8 * std::sin(kTwoPi * 180 * t) * std::exp(-t / 0.03));
    last = n;
  }
  for (int k = 0; k < 7; ++k) {
    const double start = noise.Between(0.05f, 0.45f);
    Note(out, start, 0.14, noise.Between(2500, 5000), 0.25f, {1}, 0.04, 0.002);
  }
  Normalize(out, 0.7f);
}

void Final(std::vector<float>& out) {
  // A short brass call and a held major chord.
  const std::initializer_list<float> brass{1, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f};
  for (double start : {0.0, 0.18, 0.36}) Note(out, start, 0.15, 392.0, 1, brass, 0.5, 0.02);
  Note(out, 0.54, 0.6, 523.25, 1, brass, 0.8, 0.02);
  for (double f : {523.25, 659.25, 783.99, 1046.5}) Note(out, 1.2, 1.0, f, 0.6f, brass, 0.5, 0.03);
  Normalize(out, 0.75f);
}

void ReverseBeep(std::vector<float>& out) {
  // Half a second on, half off; the loop repeats it while reversing.
  const double on = 0.5;
  for (size_t i = 0; i < std::min(out.size(), Index(on)); ++i) {
    const double t = Time(i);
    const double ramp = std::min({1.0, t / 0.005, (on - t) / 0.005});
    out[i] = static_cast<float>(0.6 * ramp * std::sin(kTwoPi * 1000 * t));
  }
}

void ProximityBeep(std::vector<float>& out) {
  // One short, bright beep with soft edges, so beeps close together run on.
  const double on = 0.07;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    const double ramp = std::clamp(std::min(t / 0.004, (on - t) / 0.004), 0.0, 1.0);
    out[i] = static_cast<float>(ramp *
                                (std::sin(kTwoPi * 2300 * t) + 0.25 * std::sin(kTwoPi * 4600 * t)));
  }
  Normalize(out, 0.55f);
}

void ProximityTone(std::vector<float>& out) {
  // The beep's pitch held: whole hertz, so one second loops without a seam.
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    out[i] = static_cast<float>(std::sin(kTwoPi * 2300 * t) + 0.25 * std::sin(kTwoPi * 4600 * t));
  }
  Normalize(out, 0.5f);
}

void ParkedIn(std::vector<float>& out) {
  // Two bell-like pings a fifth apart: "in".
  Note(out, 0.0, 0.35, 880.0, 1, {1, 0.4f, 0.25f, 0.1f}, 0.12);
  Note(out, 0.12, 0.45, 1318.5, 1, {1, 0.4f, 0.25f, 0.1f}, 0.15);
  Normalize(out, 0.6f);
}

void Knock(std::vector<float>& out) {
  // A dull thump of a bumper on something, and a rattle.
  Noise noise(61);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    phase += kTwoPi * (70 + 90 * std::exp(-t / 0.03)) / kRate;
    out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.07) +
                                0.35 * noise.Next() * std::exp(-t / 0.02));
  }
  Normalize(out, 0.7f);
}

void Stall(std::vector<float>& out) {
  // The engine's hum sagging and dying, then a last clunk.
  double phase = 0;
  const double end = 0.75;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    if (t < end) {
      const double f = 90 * (1 - 0.7 * t / end);
      phase += kTwoPi * f / kRate;
      const double env = std::min(1.0, t / 0.01) * (1 - t / end);
      out[i] = static_cast<float>(
          env * (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase)) *
          (0.75 + 0.25 * std::sin(kTwoPi * 9 * t)));
    }
  }
  Noise noise(67);
  for (size_t i = Index(end); i < out.size(); ++i) {
    const double t = Time(i) - end;
    out[i] += static_cast<float>(0.8 * std::sin(kTwoPi * 60 * t) * std::exp(-t / 0.04) +
                                 0.3 * noise.Next() * std::exp(-t / 0.01));
  }
  Normalize(out, 0.65f);
}

void EngineHum(std::vector<float>& out) {
  // Whole-hertz harmonics of an idling engine and a whole-hertz throb, so one
  // second repeats exactly; the engine sound raises the pitch with speed.
  const std::array<float, 8> partials{1, 0.7f, 0.5f, 0.6f, 0.3f, 0.25f, 0.15f, 0.1f};
  Noise noise(31);
  std::array<double, 8> phases{};
  for (double& p : phases) p = kTwoPi * noise.Between(0, 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Time(i);
    double s = 0;
    for (size_t k = 0; k < partials.size(); ++k)
      s += partials[k] * std::sin(kTwoPi * 45.0 * double(k + 1) * t + phases[k]);
    out[i] = static_cast<float>(s * (1 + 0.15 * std::sin(kTwoPi * 15 * t)));
  }
  Normalize(out, 0.5f);
}

void AmbientDay(std::vector<float>& out) {
  const size_t n = out.size();
  // Wind rising and falling twice per loop, the far hum of a city, and birds.
  std::vector<float> wind = LoopedNoise(n, 41, 0.03f);
  std::vector<float> city = LoopedNoise(n, 43, 0.004f);
  for (size_t i = 0; i < n; ++i) {
    const double swell = 0.6 + 0.4 * std::sin(kTwoPi * Time(i) / 4.0);
    out[i] = static_cast<float>(3.0 * wind[i] * swell + 12.0 * city[i]);
  }
  Noise noise(47);
  for (double group : {0.6, 2.3, 4.1, 5.2, 6.6}) {
    const int calls = 2 + static_cast<int>(noise.Between(0, 2.99f));
    double t = group;
    for (int c = 0; c < calls; ++c) {
      const double len = noise.Between(0.06f, 0.14f);
      const float f0 = noise.Between(2800, 4200);
      Chirp(out, t, len, f0, f0 + noise.Between(-900, 1400), 0.12f);
      t += len + noise.Between(0.04f, 0.12f);
    }
  }
  Normalize(out, 0.35f);
}

void AmbientNight(std::vector<float>& out) {
  const size_t n = out.size();
  // A softer wind, crickets chirping twice a second, and an owl.
  std::vector<float> wind = LoopedNoise(n, 53, 0.02f);
  for (size_t i = 0; i < n; ++i) {
    const double t = Time(i);
    const double inChirp = std::fmod(t, 0.5);
    double cricket = 0;
    if (inChirp < 0.1)
      cricket = std::pow(std::sin(kTwoPi * 15 * inChirp), 2) * std::sin(kTwoPi * 4400 * t);
    const double swell = 0.7 + 0.3 * std::sin(kTwoPi * Time(i) / 8.0);
    out[i] = static_cast<float>(2.0 * wind[i] * swell + 0.05 * cricket);
  }
  Note(out, 3.0, 0.35, 380, 0.12f, {1, 0.2f}, 0.6, 0.08);
  Note(out, 3.6, 0.6, 360, 0.12f, {1, 0.2f}, 0.6, 0.08);
  Normalize(out, 0.35f);
}

void MenuMusic(std::vector<float>& out) {
  // Four bars at 100 beats a minute, C, G, A minor, F: a soft pad, a bass on
  // the first and third beats and a plucked arpeggio in eighths. Every note
  // ends inside the loop, so it repeats without a seam.
  const double beat = 0.6, bar = 4 * beat;
  const std::array<std::array<double, 3>, 4> chords{{{261.63, 329.63, 392.0},
                                                     {246.94, 293.66, 392.0},
                                                     {220.0, 261.63, 329.63},
                                                     {220.0, 261.63, 349.23}}};
  const std::array<double, 4> bass{130.81, 98.0, 110.0, 87.31};
  const std::array<int, 8> pattern{0, 1, 2, 1, 0, 2, 1, 2};
  for (size_t c = 0; c < chords.size(); ++c) {
    const double start = bar * static_cast<double>(c);
    for (double f : chords[c]) Note(out, start, bar - 0.05, f, 0.18f, {1, 0.25f, 0.08f}, 3.0, 0.35);
    for (int b : {0, 2})
      Note(out, start + beat * b, beat * 2 - 0.05, bass[c], 0.5f, {1, 0.4f, 0.15f}, 0.5, 0.01);
    for (size_t k = 0; k < pattern.size(); ++k)
      Note(out, start + beat * 0.5 * static_cast<double>(k), beat * 0.5 - 0.02,
           chords[c][static_cast<size_t>(pattern[k])] * 2, 0.3f, {1, 0.5f, 0.2f, 0.1f}, 0.12);
  }
  Normalize(out, 0.5f);
}

}  // namespace

std::span<const ClipRecipe> GameSounds() {
  static const std::array<ClipRecipe, 16> sounds{{
      {"click", 0.05f, false, &Click},
      {"success", 1.0f, false, &Success},
      {"fail", 1.1f, false, &Fail},
      {"alarm", 0.7f, false, &Alarm},
      {"confetti", 0.6f, false, &Confetti},
      {"final", 2.2f, false, &Final},
      {"reverse_beep", 1.0f, true, &ReverseBeep},
      {"proximity_beep", 0.07f, false, &ProximityBeep},
      {"proximity_tone", 1.0f, true, &ProximityTone},
      {"parked_in", 0.6f, false, &ParkedIn},
      {"knock", 0.35f, false, &Knock},
      {"stall", 1.0f, false, &Stall},
      {"engine", 1.0f, true, &EngineHum},
      {"ambient_day", 8.0f, true, &AmbientDay},
      {"ambient_night", 8.0f, true, &AmbientNight},
      {"menu_music", 9.6f, true, &MenuMusic},
  }};
  return sounds;
}

void AddGameSounds(ClipLibrary& library) {
  for (const ClipRecipe& r : GameSounds()) library.Add(r);
}

}  // namespace ts
