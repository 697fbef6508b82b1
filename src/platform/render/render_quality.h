#pragma once
// The levels of drawing quality, best first: each draws the world at a share
// of the screen's pixels and lights it more cheaply than the one before. A
// slow machine (a phone, a software renderer) keeps a steady frame rate on a
// lower one; the interface is always drawn at the full size.

namespace ts {

struct RenderQuality {
  const char* name;
  float scale;        // of the drawable's width and height the world is drawn at
  int pixelLamps;     // lamps worked out per pixel; the others at the corners of faces
  bool vertexSun;     // the sun and ambient light worked out at the corners too
  bool specular;      // the sun's highlight on glossy surfaces
  bool detail;        // a second, fine layer of the ground patterns; fog per pixel
  float cost;         // what a frame costs against the best level, roughly
};

inline constexpr RenderQuality kRenderQualities[] = {
    {"High", 1.0f, 8, false, true, true, 1.0f},
    {"Medium", 0.8f, 4, false, false, true, 0.55f},
    {"Low", 0.66f, 0, true, false, false, 0.3f},
    {"Lowest", 0.5f, 0, true, false, false, 0.19f},
};
inline constexpr int kRenderQualityLevels = 4;

// What a scene asks for: the automatic choice, or one level fixed.
inline constexpr int kAutoQuality = -1;

}  // namespace ts
