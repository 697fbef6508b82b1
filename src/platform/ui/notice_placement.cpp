/*
 * Picks a notice's place by scoring twelve fixed spots in order of preference. Place asks Covered
 * how much of the interface each spot would hide, and stops at the first that hides nothing.
 */
#include "platform/ui/notice_placement.h"

#include <algorithm>

namespace ts {
namespace {

float Overlap(Rect a, Rect b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Both must be positive: boxes apart on both axes give two negatives, whose product would look
  // like an overlap.
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

float NoticePlacement::Covered(const UiLayout& layout, Rect box, int screenWidth,
                               int screenHeight) {
  // On 1280 x 720 this is 368640 square pixels, so an 800 x 500 panel is skipped.
  const float backdrop =
      kBackdropShare * static_cast<float>(screenWidth) * static_cast<float>(screenHeight);
  float covered = 0;
  for (const UiElement& e : layout.Elements()) {
    if (e.parent < 0 || e.rect.w * e.rect.h > backdrop) continue;  // canvases and backdrops
    // Elements lying over each other each add their share, so the sum can exceed the box's own
    // area.
    covered += Overlap(box, e.rect);
  }
  return covered;
}

Rect NoticePlacement::Place(const UiLayout& layout, float width, float height, int screenWidth,
                            int screenHeight, float margin) {
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  const float left = margin, centre = (w - width) * 0.5f, right = w - width - margin;
  const float top = h - height - margin, bottom = margin;
  const float upper = h * 0.7f - height * 0.5f, lower = h * 0.3f - height * 0.5f;
  // In the order tried: the top edge first, where a notice is looked for.
  const Vec2 spots[] = {{centre, top},  {centre, bottom}, {left, top},     {right, top},
                        {left, bottom}, {right, bottom},  {centre, upper}, {centre, lower},
                        {left, upper},  {right, upper},   {left, lower},   {right, lower}};
  Rect best{};
  // Below any real cover, so the first spot is always taken; later ones must be strictly better,
  // so ties keep the earlier spot.
  float least = -1;
  for (Vec2 s : spots) {
    const Rect box{std::round(std::max(0.0f, s.x)), std::round(std::max(0.0f, s.y)), width, height};
    const float covered = Covered(layout, box, screenWidth, screenHeight);
    if (least < 0 || covered < least) {
      least = covered;
      best = box;
    }
    if (covered <= 0) break;
  }
  return best;
}

}  // namespace ts
