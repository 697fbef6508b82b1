#pragma once
// The shader pair that draws the world's meshes: instanced meshes tinted per
// instance, patterns made from world or uv coordinates, the sun, ambient
// light, the nearest lamps and fog. One variant for each level of quality
// and each look (pattern, lit or not, glossy or not), as a software renderer
// pays for every branch a shader has on every pixel. Cheaper levels work the
// light out at the corners of faces instead of per pixel and skip the fine
// layers. Needs a current GL context.

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_queue.h"

namespace ts {

class WorldShader {
 public:
  // Unlit looks and those lit by a probe share the program of a plain lit
  // one: both differ only at the corners of faces, where a uniform and the
  // instance's probe (dark without one) cost next to nothing, while each
  // program more costs a software renderer a compile before the first frame.
  struct Variant {
    int level = 0;  // of kRenderQualities
    Pattern pattern = Pattern::None;
    bool glossy = false;
    int lamps = 0;             // lit per pixel: 0, 2, 4 or 8
    bool vertexLamps = false;  // more lamps than that, lit at the corners of faces
    bool lampMap = false;      // reads the baked lamps' picture of the ground
    friend auto operator<=>(const Variant&, const Variant&) = default;
  };
  // The lamps a level lights per pixel when `lamps` shine, rounded up to a
  // variant's count (the spare ones are dark).
  static int PixelLamps(int level, int lamps);
  static Variant VariantOf(int level, const BatchLook& look, int lamps);

  // The two sources of a variant, as compiled.
  static std::string VertexSource(const Variant& variant);
  static std::string FragmentSource(const Variant& variant);

  // False with the reason in `error`.
  bool Build(const Variant& variant, std::string* error);
  // The same in two halves (GlProgram's): Start hands the sources over,
  // Finish waits for the GL if it must; true at once once built.
  void Start(const Variant& variant);
  bool Finish(std::string* error);
  bool Started() const { return program_.Started(); }
  unsigned Id() const { return program_.Id(); }

  struct Uniforms {
    int viewProj, cameraPos, ambient, sunDir, sunColor, lightCount, pixelLamps, lightPos,
        lightColor, lightDir, fogColor, fogRange, emission, texOffset, texScale, gloss, skyTop,
        skyHorizon, lampMapRect, mapLamp, unlit;
  } u{};
  Variant variant;
  // The frame whose uniforms it holds, and the lamps it holds of it (a mask
  // of the frame's; -1 none yet).
  int frame = -1;
  int lampMask = -1;
  bool mapLampTakenOut = false;  // the moving lamps' part of the map taken back out

 private:
  GlProgram program_;
};

}  // namespace ts
