#include "level_ui/confetti.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/ui/ui_rect.h"

namespace ts {

namespace {

constexpr float kGravity = 900;                       // reference pixels per second squared
constexpr float kFlutterFall = 140;                   // paper falls no faster than this
constexpr float kHalfWidth = 640, kHalfHeight = 360;  // the canvas, from its middle

}  // namespace

float Confetti::Random(float lo, float hi) {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return lo + (hi - lo) * static_cast<float>(seed_ % 10000) / 10000.0f;
}

void Confetti::Burst() {
  flights_.assign(pieces.size(), Flight{});
  for (size_t i = 0; i < pieces.size(); ++i) {
    Flight& f = flights_[i];
    // Half from each bottom corner, thrown up and in.
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    f.at = {side * (kHalfWidth - 40), -kHalfHeight + 20};
    const float angle = Random(55, 80) * kDegToRad;
    const float speed = Random(850, 1250);
    f.velocity = {-side * std::cos(angle) * speed, std::sin(angle) * speed};
    f.width = Random(10, 20);
    f.phase = Random(0, 6.28f);
    f.spin = Random(6, 14);
    if (SceneObject* p = pieces[i].Get()) p->SetActive(true);
    Place(i);
  }
  left_ = seconds;
}

void Confetti::Place(size_t i) {
  SceneObject* p = pieces[i].Get();
  if (!p) return;
  UiRect* rect = p->GetComponent<UiRect>();
  if (!rect) return;
  const Flight& f = flights_[i];
  // Turning over and over: its width comes and goes.
  const float w = f.width * (0.2f + 0.8f * std::fabs(std::cos(f.phase)));
  rect->Place({0.5f, 0.5f}, f.at, {w, f.width * 1.4f});
}

void Confetti::OnFrame() {
  if (left_ <= 0) return;
  const float dt = Time().UnscaledDelta();
  left_ -= dt;
  for (size_t i = 0; i < flights_.size(); ++i) {
    Flight& f = flights_[i];
    f.velocity.y -= kGravity * dt;
    f.velocity.x *= std::exp(-1.5f * dt);
    f.velocity.y = std::max(f.velocity.y, -kFlutterFall);
    f.at = f.at + f.velocity * dt;
    f.at.x += std::sin(f.phase * 0.5f) * 30 * dt;  // drifting from side to side
    f.phase += f.spin * dt;
    Place(i);
  }
  if (left_ <= 0)
    for (auto& p : pieces)
      if (p) p->SetActive(false);
}

}  // namespace ts
