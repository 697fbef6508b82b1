#pragma once
// The levels of drawing quality, best first: each draws the world at a share
// of the screen's pixels and lights it more cheaply than the one before. A
// slow machine (a phone, a software renderer) keeps a steady frame rate on a
// lower one; the interface is always drawn at the full size.

namespace ts {

struct RenderQuality {
  const char* name;
  float scale;     // of the drawable's width and height the world is drawn at
  bool smooth;     // stretched over the screen with smoothing, else pixel by pixel
  int pixelLamps;  // lamps worked out per pixel (the nearest); the others at the corners of faces
  bool specular;   // the sun's highlight on glossy surfaces
  // The grain of the ground and paving: 2 a coarse and a fine layer; 1 the
  // coarse layer; 0 plain colours (fog is always worked out at the corners).
  int detail;
  // Of half the screen's height: curved shapes smaller than `coarseBelow`
  // take their coarse form, anything smaller than `unseenBelow` is left out.
  float coarseBelow;
  float unseenBelow;
  // What a frame costs against the best level, roughly (measured on a
  // software renderer, where the light and grain count more than pixels).
  float cost;
  // The world's draws are handed to the renderer every this many (0: all at
  // once at the end of the frame). On a software renderer with few threads
  // its rasterisers then fill the first draws while the later are still being
  // set up; with many threads each hand-over costs more than it wins.
  int drawsPerHandOver;
};

inline constexpr RenderQuality kRenderQualities[] = {
    {"High", 1.0f, true, 8, true, 2, 0.07f, 0.003f, 1.0f, 0},
    {"Medium", 0.8f, true, 4, false, 2, 0.09f, 0.004f, 0.85f, 0},
    {"Low", 0.66f, true, 2, false, 1, 0.12f, 0.006f, 0.75f, 8},
    // Exactly half, so each of its pixels covers two by two of the screen's;
    // every lamp lit at the corners of faces (the ground is a grid for it).
    {"Lower", 0.5f, false, 0, false, 0, 0.16f, 0.009f, 0.5f, 8},
    // A third, for a machine that still cannot keep up: each of its pixels
    // covers three by three of the screen's (or as near as the screen's size
    // allows). Shapes turn coarse and drop out at the same size in its own
    // pixels as on the level above.
    {"Lowest", 1.0f / 3.0f, false, 0, false, 0, 0.24f, 0.0135f, 0.3f, 8},
};
inline constexpr int kRenderQualityLevels = 5;

// What a scene asks for: the automatic choice, or one level fixed.
inline constexpr int kAutoQuality = -1;

}  // namespace ts
