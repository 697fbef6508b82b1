/*
 * Generates sounds as buffers holding one float per sample at kRate. Note and Chirp add onto a
 * buffer the caller has already sized, so sounds can overlap, and whatever runs past its end is
 * cut off. Filtered and LoopedNoise return a new buffer instead.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace ts::synth {

double Time(size_t i) { return static_cast<double>(i) / kRate; }
size_t Index(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

void Normalize(std::vector<float>& out, float peak) {
  float top = 0;
  for (float s : out) top = std::max(top, std::fabs(s));
  // An empty or silent buffer stays as it is, which also avoids dividing by zero.
  if (top <= 0) return;
  for (float& s : out) s *= peak / top;
}

void Note(std::vector<float>& out, double start, double length, double freq, float amp,
          std::initializer_list<float> partials, double decay, double attack) {
  const size_t a = Index(start), b = std::min(out.size(), Index(start + length));
  // A 0.04 s note fades over its last 0.01 s; from 0.08 s up the fade stays 0.02 s.
  const double release = std::min(0.02, length / 4);
  for (size_t i = a; i < b; ++i) {
    const double t = Time(i) - start;
    double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    env *= std::min(1.0, (length - t) / release);  // no click at the end
    double s = 0;
    int k = 1;
    for (float p : partials) s += p * std::sin(kTwoPi * freq * k++ * t);
    out[i] += static_cast<float>(amp * env * s);
  }
}

std::vector<float> Filtered(size_t n, uint32_t seed, float alpha) {
  Noise noise(seed);
  std::vector<float> v(n);
  float a = 0, b = 0;
  for (auto& s : v) {
    a += alpha * (noise.Next() - a);
    b += alpha * (a - b);
    s = b;
  }
  return v;
}

// Noise a little longer than the clip with its overhang faded into the start.
std::vector<float> LoopedNoise(size_t n, uint32_t seed, float alpha) {
  const size_t fade = std::min<size_t>(n / 4, Index(0.3));
  std::vector<float> v = Filtered(n + fade, seed, alpha);
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the weight is 0, so v[0] becomes v[n], the sample that follows v[n - 1], and the
    // wrap is continuous.
    v[i] = v[i] * w + v[n + i] * (1 - w);
  }
  v.resize(n);
  return v;
}

void Chirp(std::vector<float>& out, double start, double length, double f0, double f1, float amp) {
  const size_t a = Index(start), b = std::min(out.size(), Index(start + length));
  double phase = 0;
  for (size_t i = a; i < b; ++i) {
    const double u = (Time(i) - start) / length;
    // Phase is summed step by step because the frequency changes; multiplying the current
    // frequency by the elapsed time would overshoot f1.
    phase += kTwoPi * (f0 + (f1 - f0) * u) / kRate;
    out[i] += static_cast<float>(amp * std::sin(kTwoPi * 0.5 * u) * std::sin(phase));
  }
}

}  // namespace ts::synth
