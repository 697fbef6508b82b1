#pragma once
// A picture on screen: a sprite tinted by a colour, optionally filled only in
// part (progress bars). Sprites are drawn from shapes made in code.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/vector_math.h"

namespace ts {

struct Sprite {
  std::string name;
  std::string shape = "rect";  // rect, rounded, circle, ring, arrow-left, arrow-right, arrow-up,
                               // arrow-down, wheel, pedal, gear-d, gear-r, star, lock,
                               // hand-brake, pause, camera
  Color color = Color::White();
};

using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, std::string shape, Color color = Color::White()) {
  return std::make_shared<Sprite>(Sprite{std::move(name), std::move(shape), color});
}

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  TS_COMPONENT(Image)

  SpriteRef sprite;
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1 of the picture shown when filled
  Vec2 textureOffset{};  // scrolled backgrounds
  float rotation = 0;    // degrees clockwise on screen, about its centre (a shape's picture)
  bool raycastTarget = true;
};

}  // namespace ts
