#include "platform/ui/ui_renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/notice_placement.h"
#include "platform/ui/sprite_shapes.h"
#include "platform/ui/toggle.h"

namespace ts {

namespace {

// A quad from four corners made in the shader, so no vertex buffer is needed.
// A software renderer blends flat rectangles on a fast path of its own when
// they come as a fan of four corners (a strip is two triangles to it) and
// their fragment shader only reads its picture at full precision and
// multiplies it by a colour; so the picture's coordinates are worked out here
// rather than per pixel.
const char* kVertex = R"(
uniform vec4 uRect;
uniform vec2 uScreen;
uniform vec2 uUvOffset;
uniform float uUvScale;
uniform vec2 uTurn;
out vec2 vUv;
out vec2 vTex;
void main() {
  vec2 c = vec2(float((gl_VertexID ^ (gl_VertexID >> 1)) & 1), float(gl_VertexID >> 1));
  vUv = c;
#if MODE == 2
  vTex = vec2(c.x, 1.0 - c.y);
#else
  // A turned picture: its coordinates turn the other way about the middle.
  vec2 m = c - 0.5;
  vec2 t = vec2(m.x * uTurn.x - m.y * uTurn.y, m.x * uTurn.y + m.y * uTurn.x) + 0.5;
  vTex = t * uUvScale + uUvOffset;
#endif
  vec2 p = uRect.xy + c * uRect.zw;
  gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 solid, 1 shape mask, 2 text (both white pictures with the
// coverage as alpha, text rows top first), 3 rounded rectangle with a corner
// radius in pixels. The colour is the picture times the tint: the fast path
// mixes up red and blue in a colour built from parts of the tint. Fills: 0 whole,
// 1 across, 2 upwards, 3 round (progress bars). Each mode and fill is its own
// compiled variant: a software renderer runs every side of a branch on every
// pixel, so one shader with all of them pays for all of them.
const char* kFragment = R"(
precision highp float;
precision highp sampler2D;
in vec2 vUv;
in vec2 vTex;
uniform vec4 uRect;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec2 uFill;
uniform float uRadius;
out vec4 fragColor;
void main() {
#if FILL == 1
  if (vUv.x > uFill.y) discard;
#elif FILL == 2
  if (vUv.y > uFill.y) discard;
#elif FILL == 3
  vec2 d = vUv - 0.5;
  float a = atan(d.x, d.y);
  if (a < 0.0) a += 6.2831853;
  if (a > uFill.y * 6.2831853) discard;
#endif
#if MODE == 1 || MODE == 2
  fragColor = uColor * texture(uTex, vTex);
#elif MODE == 3
  vec2 halfSize = uRect.zw * 0.5;
  vec2 q = abs((vUv - 0.5) * uRect.zw) - (halfSize - vec2(uRadius));
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  fragColor = vec4(uColor.rgb, uColor.a * clamp(0.5 - dist, 0.0, 1.0));
#else
  fragColor = uColor;
#endif
}
)";

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

UiRenderer::~UiRenderer() {
  for (auto& [k, t] : texts_) glDeleteTextures(1, &t.id);
  for (auto& [k, id] : shapes_) glDeleteTextures(1, &id);
  for (auto& [k, id] : circles_) glDeleteTextures(1, &id);
  for (auto& [k, t] : sizedShapes_) glDeleteTextures(1, &t.id);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (ttfReady_) TTF_Quit();
}

bool UiRenderer::BuildVariant(Variant& v, int mode, int fill, std::string* error) {
  const std::string defines = "#version 300 es\n#define MODE " + std::to_string(mode) +
                              "\n#define FILL " + std::to_string(fill) + "\n";
  const std::string vs = defines + kVertex;
  const std::string fs = defines + kFragment;
  if (!v.program.Build(vs.c_str(), fs.c_str(), error)) return false;
  const GlProgram& p = v.program;
  v.u = {p.Uniform("uRect"),   p.Uniform("uScreen"),  p.Uniform("uColor"),
         p.Uniform("uTex"),    p.Uniform("uFill"),    p.Uniform("uUvOffset"),
         p.Uniform("uRadius"), p.Uniform("uUvScale"), p.Uniform("uTurn")};
  glUseProgram(p.Id());
  glUniform1i(v.u.tex, 0);
  return true;
}

UiRenderer::Variant& UiRenderer::VariantFor(int mode, int fill) {
  const int key = mode * kFills + fill;
  std::unique_ptr<Variant>& v = variants_[static_cast<size_t>(key)];
  if (!v && !failed_[static_cast<size_t>(key)]) {
    auto made = std::make_unique<Variant>();
    std::string why;
    if (BuildVariant(*made, mode, fill, &why))
      v = std::move(made);
    else {
      // Drawn as a plain rectangle instead; said once.
      failed_[static_cast<size_t>(key)] = true;
      Log::Write("an interface shader cannot be used: " + why);
    }
  }
  return v ? *v : *variants_[0];
}

bool UiRenderer::Init(std::string* error) {
  auto plain = std::make_unique<Variant>();
  if (!BuildVariant(*plain, 0, 0, error)) return false;
  variants_[0] = std::move(plain);
  glGenVertexArrays(1, &vao_);
  layout_ = FastPixelLayout();
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Notice(std::string("labels are not drawn: ") + TTF_GetError());
  return true;
}

void UiRenderer::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  glViewport(originX_, originY_, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ++begun_;
  current_ = nullptr;
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
}

void UiRenderer::End() {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void UiRenderer::Draw(const UiLayout& layout, int width, int height) {
  ++frame_;
  Begin(width, height);
  for (const UiElement& e : layout.Elements()) {
    if (e.parent < 0) continue;
    const SceneObject& o = *e.object;
    if (auto* img = o.GetComponent<Image>(); img && img->Enabled()) DrawImage(e, *img);
    if (auto* t = o.GetComponent<Toggle>(); t && t->Enabled()) DrawToggle(e, t->IsOn());
    if (auto* l = o.GetComponent<Label>(); l && l->Enabled() && !l->text.empty()) DrawLabel(e, *l);
  }
  End();
  EvictUnused();
}

// The box goes where it hides the least of the screen (NoticePlacement).
void UiRenderer::DrawNotice(const std::string& text, float opacity, int width, int height,
                            const UiLayout& screen) {
  if (text.empty() || opacity <= 0 || width <= 0 || height <= 0) return;
  Begin(width, height);
  float shortSide = static_cast<float>(std::min(width, height));
  int px = std::max(12, static_cast<int>(std::lround(shortSide * 0.032f)));
  float pad = static_cast<float>(px);
  int wrap = static_cast<int>(static_cast<float>(width) * 0.7f);
  const Texture* t = TextTexture(text, px, wrap, false);
  float textW = t ? static_cast<float>(t->w) : static_cast<float>(wrap) * 0.5f;
  float textH = t ? static_cast<float>(t->h) : static_cast<float>(px);
  const Rect box = NoticePlacement::Place(screen, textW + 2 * pad, textH + 2 * pad, width, height,
                                          std::round(pad * 0.5f));
  RoundedQuad(box, {0.08f, 0.08f, 0.1f, 0.85f * opacity}, pad * 0.6f);
  if (t) Quad({box.x + pad, box.y + pad, textW, textH}, {1, 1, 1, opacity}, 2, t->id);
  End();
}

void UiRenderer::DrawImage(const UiElement& e, const Image& img) {
  Color c = img.color;
  std::string shape = "rect";
  if (img.sprite) {
    c = Mul(c, img.sprite->color);
    shape = img.sprite->shape;
  }
  if (const Button* b = e.object->GetComponent<Button>(); b && b->Enabled()) {
    if (!b->interactable)
      c.a *= 0.5f;
    else if (b->IsPressed())
      c = Shade(c, 0.65f);
  }
  if (c.a <= 0) return;
  int fill = 0;
  switch (img.fillMethod) {
    case FillMethod::None:
      fill = 0;
      break;
    case FillMethod::Horizontal:
      fill = 1;
      break;
    case FillMethod::Vertical:
      fill = 2;
      break;
    case FillMethod::Radial:
      fill = 3;
      break;
  }
  float amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (fill && amount <= 0) return;
  if (shape == "rect" || !SpriteShapes::Known(shape)) {
    Quad(e.rect, c, 0, 0, fill, amount);
  } else if (shape == "rounded") {
    float radius = std::min({e.rect.w, e.rect.h}) * 0.22f;
    RoundedQuad(e.rect, c, radius, fill, amount);
  } else if (img.textureOffset.x != 0 || img.textureOffset.y != 0) {
    Quad(e.rect, c, 1, ShapeTexture(shape), fill, amount, img.textureOffset);
  } else {
    ShapeQuad(e.rect, c, shape, fill, amount, img.rotation);
    if (shape == "gear-d" || shape == "gear-r")
      DrawText(shape == "gear-d" ? "D" : "R", e.rect.h * 0.55f, e.rect, 1, c, true);
  }
}

void UiRenderer::DrawToggle(const UiElement& e, bool on) {
  // A switch: a knob on the right and bright when on, on the left and dim when off.
  Rect r = e.rect;
  float d = std::min(r.h, r.w) * 0.7f;
  float pad = (r.h - d) * 0.5f;
  Rect knob{on ? r.x + r.w - d - pad : r.x + pad, r.y + pad, d, d};
  ShapeQuad(knob, on ? Color{0.3f, 0.85f, 0.35f, 1} : Color{0.55f, 0.55f, 0.55f, 1}, "circle");
}

namespace {

int AlignOf(const Label& l) {
  return l.align == TextAlign::Left ? 0 : l.align == TextAlign::Centre ? 1 : 2;
}

}  // namespace

void UiRenderer::DrawLabel(const UiElement& e, const Label& l) {
  const float px = l.fontSize * e.scale;
  DrawText(l.text, l.oneLine ? FittedSize(l.text, px, e.rect.w) : px, e.rect, AlignOf(l), l.color,
           false);
}

UiRenderer::TextPlace UiRenderer::PlaceLabel(const UiElement& e, const Label& l) {
  const float asked = l.fontSize * e.scale;
  const float px = l.oneLine ? FittedSize(l.text, asked, e.rect.w) : asked;
  int size = std::max(4, static_cast<int>(std::lround(px)));
  const Texture* t = TextTexture(l.text, size, std::max(0, static_cast<int>(e.rect.w)), false);
  if (!t) return {e.rect, static_cast<float>(size)};
  return {TextRect(*t, e.rect, AlignOf(l)), static_cast<float>(size)};
}

Rect UiRenderer::TextRect(const Texture& t, Rect r, int align) {
  float x = align == 0 ? r.x : align == 1 ? r.x + (r.w - t.w) * 0.5f : r.x + r.w - t.w;
  float y = r.y + (r.h - t.h) * 0.5f;
  return {std::round(x), std::round(y), static_cast<float>(t.w), static_cast<float>(t.h)};
}

float UiRenderer::FittedSize(const std::string& text, float px, float width) {
  constexpr int kSmallest = 8;
  int size = std::max(4, static_cast<int>(std::lround(px)));
  // A glyph's width does not quite scale with the size: a few tries settle it.
  for (int tries = 0; tries < 4 && size > kSmallest; ++tries) {
    TTF_Font* font = ttfReady_ ? Font(size, false) : nullptr;
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= width) break;
    size = std::max(kSmallest, std::min(size - 1, static_cast<int>(size * width / w)));
  }
  return static_cast<float>(size);
}

void UiRenderer::DrawText(const std::string& text, float px, Rect r, int align, Color color,
                          bool bold) {
  int size = std::max(4, static_cast<int>(std::lround(px)));
  int wrap = std::max(0, static_cast<int>(r.w));
  const Texture* t = TextTexture(text, size, wrap, bold);
  if (!t) return;
  Rect at = TextRect(*t, r, align);
  // Light text sits on a light sky by day: a soft shadow below-right keeps
  // counters and titles readable over anything the world shows behind them.
  if (color.r + color.g + color.b > 1.5f) {
    float o = std::max(1.0f, std::round(px / 18));
    Quad({at.x + o, at.y - o, at.w, at.h}, {0, 0, 0, 0.6f * color.a}, 2, t->id);
  }
  Quad(at, color, 2, t->id);
}

// A rounded rectangle as flat pieces: the cross between its corners in one
// colour, and in each corner a quarter of a circle's mask. A software renderer blends such pieces
// on its fast path, where the rounded edge worked out per pixel is not; a part-filled one (a
// progress bar) and one with very large corners keep the rounded shader.
void UiRenderer::RoundedQuad(Rect r, Color c, float radius, int fillMethod, float fill) {
  const float k = std::round(std::min({radius, r.w * 0.5f, r.h * 0.5f}));
  if (fillMethod != 0 || k > kLargestCorner) {
    Quad(r, c, 3, 0, fillMethod, fill, {}, radius);
    return;
  }
  if (k < 1) {
    Quad(r, c, 0, 0);
    return;
  }
  // On whole pixels, so each corner reads its circle one texel to a pixel.
  r = {std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
  Quad({r.x + k, r.y, r.w - 2 * k, r.h}, c, 0, 0);
  Quad({r.x, r.y + k, k, r.h - 2 * k}, c, 0, 0);
  Quad({r.x + r.w - k, r.y + k, k, r.h - 2 * k}, c, 0, 0);
  const int diameter = static_cast<int>(k) * 2;
  unsigned circle = SizedShapeTexture("circle", diameter, diameter);
  if (!circle) circle = CircleTexture(diameter);
  for (int corner = 0; corner < 4; ++corner) {
    const float right = static_cast<float>(corner & 1), top = static_cast<float>(corner >> 1);
    Quad({r.x + right * (r.w - k), r.y + top * (r.h - k), k, k}, c, 1, circle, 0, 1,
         {right * 0.5f, top * 0.5f}, 0, 0.5f);
  }
}

void UiRenderer::Quad(Rect r, Color c, int mode, unsigned texture, int fillMethod, float fill,
                      Vec2 uvOffset, float radius, float uvScale, float turn) {
  Variant& v = VariantFor(std::clamp(mode, 0, kModes - 1), std::clamp(fillMethod, 0, kFills - 1));
  if (&v != current_) {
    current_ = &v;
    glUseProgram(v.program.Id());
    if (v.begun != begun_) {
      v.begun = begun_;
      glUniform2f(v.u.screen, static_cast<float>(width_), static_cast<float>(height_));
    }
  }
  glUniform4f(v.u.rect, r.x, r.y, r.w, r.h);
  glUniform4f(v.u.color, c.r, c.g, c.b, c.a);
  glUniform2f(v.u.fill, static_cast<float>(fillMethod), fill);
  glUniform2f(v.u.uvOffset, uvOffset.x, uvOffset.y);
  glUniform1f(v.u.radius, radius);
  glUniform1f(v.u.uvScale, uvScale);
  glUniform2f(v.u.turn, std::cos(turn * kDegToRad), std::sin(turn * kDegToRad));
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void UiRenderer::ShapeQuad(Rect r, Color c, const std::string& shape, int fillMethod, float fill,
                           float turn) {
  const Rect px{std::round(r.x), std::round(r.y), std::round(r.w), std::round(r.h)};
  if (unsigned sized = SizedShapeTexture(shape, static_cast<int>(px.w), static_cast<int>(px.h)))
    Quad(px, c, 1, sized, fillMethod, fill, {}, 0, 1, turn);
  else
    Quad(r, c, 1, ShapeTexture(shape), fillMethod, fill, {}, 0, 1, turn);
}

unsigned UiRenderer::SizedShapeTexture(const std::string& shape, int w, int h) {
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kLargestSizedShape) return 0;
  auto [it, fresh] = sizedShapes_.try_emplace(std::make_tuple(shape, w, h));
  Texture& t = it->second;
  if (!t.id && !fresh && t.lastUsed + 1 >= frame_) {
    t.id = MaskTexture(SpriteShapes::Mask(shape, w, h), w, h, false, false);
  }
  t.lastUsed = frame_;
  return t.id;
}

unsigned UiRenderer::ShapeTexture(const std::string& shape) {
  auto it = shapes_.find(shape);
  if (it != shapes_.end()) return it->second;
  return shapes_[shape] = MaskTexture(SpriteShapes::Mask(shape), SpriteShapes::kSize,
                                      SpriteShapes::kSize, true, true);
}

// Made at the next power of two up, so a panel that grows or shrinks on
// screen does not make a new picture each frame; it is read at most two
// texels to a pixel, which keeps the edge smooth.
unsigned UiRenderer::CircleTexture(int diameter) {
  int size = 8;
  while (size < diameter) size *= 2;
  auto it = circles_.find(size);
  if (it != circles_.end()) return it->second;
  return circles_[size] = MaskTexture(SpriteShapes::Mask("circle", size), size, size, false, true);
}

// White with the mask as alpha. Scrolled backgrounds repeat their picture;
// corners stop at its edge.
unsigned UiRenderer::MaskTexture(const std::vector<uint8_t>& mask, int width, int height,
                                 bool repeat, bool smooth) {
  std::vector<uint8_t> pixels(mask.size() * 4, 255);
  for (size_t i = 0; i < mask.size(); ++i) pixels[i * 4 + 3] = mask[i];
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, layout_.internalFormat, width, height, 0, layout_.format,
               GL_UNSIGNED_BYTE, pixels.data());
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

_TTF_Font* UiRenderer::Font(int px, bool bold) {
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kBoldFont : kFont, px);
  if (!f && !fontMissingLogged_) {
    fontMissingLogged_ = true;
    Log::Notice(std::string("labels are not drawn: cannot open font ") +
                (bold ? kBoldFont : kFont) + ": " + TTF_GetError());
  }
  fonts_[key] = f;
  return f;
}

const UiRenderer::Texture* UiRenderer::TextTexture(const std::string& text, int px, int wrap,
                                                   bool bold) {
  if (!ttfReady_) return nullptr;
  auto key = std::make_tuple(text, px, wrap, bold);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(px, bold);
  if (!font) return nullptr;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(
      s, layout_.bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  Texture t;
  t.w = rgba->w;
  t.h = rgba->h;
  t.lastUsed = frame_;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows may be padded: the GL reads them a pitch apart.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, layout_.internalFormat, t.w, t.h, 0, layout_.format,
               GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  SDL_FreeSurface(rgba);
  // Always drawn at its own size on whole pixels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return &texts_.emplace(key, t).first->second;
}

// Clocks and counters change their text every second, and shapes change
// size; pictures not drawn for a while are dropped so the caches do not grow
// for ever.
void UiRenderer::EvictUnused() {
  if (frame_ % 60 != 0) return;
  auto evict = [this](auto& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.lastUsed > 120) {
        if (it->second.id) glDeleteTextures(1, &it->second.id);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(texts_);
  evict(sizedShapes_);
}

}  // namespace ts
