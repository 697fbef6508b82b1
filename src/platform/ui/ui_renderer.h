#pragma once
// Draws the on-screen interface over the world with OpenGL ES 3.0: images as
// tinted sprite shapes (filled in part for progress bars), labels as text made
// with the DejaVu fonts, buttons darker while pressed and toggles showing on
// or off. Needs a current GL context for its whole life.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/gl_pixel_layout.h"
#include "platform/render/gl_program.h"
#include "platform/ui/ui_layout.h"

struct _TTF_Font;

namespace ts {

class Image;
class Label;

class UiRenderer {
 public:
  static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // False with the reason when the shaders do not build. A missing font only
  // leaves labels out, with a log line.
  bool Init(std::string* error);
  void Draw(const UiLayout& layout, int width, int height);
  // A short message in a dark box over everything (the window's notices),
  // where it hides the least of `screen`; `opacity` 0..1 fades it.
  void DrawNotice(const std::string& text, float opacity, int width, int height,
                  const UiLayout& screen);
  // Where on the screen the `width` x `height` of the draws go, in pixels
  // from the bottom-left.
  void SetScreenOrigin(int x, int y) { originX_ = x, originY_ = y; }
  size_t CachedTexts() const { return texts_.size(); }

  // Where a label's text goes in window pixels, and the size of its letters
  // in pixels (a one-line label's text may be drawn smaller than asked).
  struct TextPlace {
    Rect box;
    float px = 0;
  };
  TextPlace PlaceLabel(const UiElement& e, const Label& label);

 private:
  struct Texture {
    unsigned id = 0;
    int w = 0, h = 0;
    unsigned long long lastUsed = 0;
  };
  void Begin(int width, int height);
  void End();
  void DrawImage(const UiElement& e, const Image& image);
  void DrawLabel(const UiElement& e, const Label& label);
  void DrawText(const std::string& text, float px, Rect r, int align, Color color, bool bold);
  // Where a text's picture goes in `r`, `align` 0 left, 1 centre, 2 right.
  static Rect TextRect(const Texture& t, Rect r, int align);
  // The largest size up to `px` at which `text` fits `width` on one line.
  float FittedSize(const std::string& text, float px, float width);
  void DrawToggle(const UiElement& e, bool on);
  // `uvOffset` and `uvScale` choose the part of a mode 1 picture it shows.
  void Quad(Rect r, Color c, int mode, unsigned texture, int fillMethod = 0, float fill = 1,
            Vec2 uvOffset = {}, float radius = 0, float uvScale = 1, float turn = 0);
  void RoundedQuad(Rect r, Color c, float radius, int fillMethod = 0, float fill = 1);
  // A shape over `r`: from a picture made at its size in pixels once it has
  // kept that size a frame, else from the shape's shared picture, stretched.
  // `turn`: degrees clockwise about its middle.
  void ShapeQuad(Rect r, Color c, const std::string& shape, int fillMethod = 0, float fill = 1,
                 float turn = 0);
  // A shape's mask made at `w` x `h` (read one texel to a pixel it is sharp,
  // and a software renderer copies it rather than filters it); 0 while the
  // size is new, so a shape that grows or shrinks on screen is not made anew
  // every frame, and for shapes too large to keep a picture of each size.
  unsigned SizedShapeTexture(const std::string& shape, int w, int h);
  unsigned ShapeTexture(const std::string& shape);
  // A circle's mask for corners `diameter` pixels across.
  unsigned CircleTexture(int diameter);
  // Smoothed when it is to be stretched; a picture made at the size it is
  // drawn is read texel by texel.
  unsigned MaskTexture(const std::vector<unsigned char>& mask, int width, int height, bool repeat,
                       bool smooth);
  const Texture* TextTexture(const std::string& text, int px, int wrap, bool bold);
  _TTF_Font* Font(int px, bool bold);
  void EvictUnused();

  static constexpr int kModes = 4, kFills = 4;
  // Corners up to this radius in pixels are drawn from a circle's mask.
  static constexpr float kLargestCorner = 96;
  // Shapes over more pixels than this keep to their shared picture.
  static constexpr int kLargestSizedShape = 512 * 512;
  struct Uniforms {
    int rect, screen, color, tex, fill, uvOffset, radius, uvScale, turn;
  };
  // One compiled shader for a mode and a fill, made when first drawn.
  struct Variant {
    GlProgram program;
    Uniforms u{};
    unsigned long long begun = 0;  // the Begin whose screen size it holds
  };
  bool BuildVariant(Variant& v, int mode, int fill, std::string* error);
  Variant& VariantFor(int mode, int fill);

  std::array<std::unique_ptr<Variant>, kModes * kFills> variants_;
  std::array<bool, kModes * kFills> failed_{};
  Variant* current_ = nullptr;
  unsigned long long begun_ = 0;
  unsigned vao_ = 0;
  GlPixelLayout layout_;  // of the labels' and icons' pictures
  int width_ = 0, height_ = 0;
  int originX_ = 0, originY_ = 0;
  unsigned long long frame_ = 0;
  bool ttfReady_ = false;
  bool fontMissingLogged_ = false;
  std::map<std::string, unsigned> shapes_;
  std::map<int, unsigned> circles_;                                   // by the size of the picture
  std::map<std::tuple<std::string, int, int>, Texture> sizedShapes_;  // by shape and size
  std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, int, bool>, Texture> texts_;
};

}  // namespace ts
