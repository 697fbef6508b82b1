#pragma once
// The shader pair that draws the world's meshes at one level of quality:
// instanced meshes tinted per instance, patterns made from world or uv
// coordinates, the sun, ambient light, the nearest lamps and fog. Cheaper
// levels work the light out at the corners of faces instead of per pixel and
// skip the fine layers. Needs a current GL context.

#include <string>

#include "platform/render/gl_program.h"
#include "platform/render/render_quality.h"

namespace ts {

class WorldShader {
 public:
  // The two sources for a level, as compiled (tests read them).
  static std::string VertexSource(const RenderQuality& quality);
  static std::string FragmentSource(const RenderQuality& quality);

  // False with the reason in `error`.
  bool Build(const RenderQuality& quality, std::string* error);
  unsigned Id() const { return program_.Id(); }

  struct Uniforms {
    int viewProj, cameraPos, ambient, sunDir, sunColor, lightCount, lightPos, lightColor, lightDir,
        fogColor, fogRange, pattern, emission, texOffset, texScale, unlit, gloss, skyTop,
        skyHorizon;
  } u{};

 private:
  GlProgram program_;
};

}  // namespace ts
