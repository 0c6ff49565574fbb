// BeforeRender of Keenwick: the slider tints, the render padding command and the three lookup
// tables the kernel reads, rebuilt before every render from the current controls.
//
// The tables have one entry per level of the image: 256 entries of 1 byte for 8-bit images,
// 32,769 entries of 2 bytes for 16-bit images (0..32768).
//   EdgeMaskLut (array 13)        edge-map level -> edge-mask weight
//   GlowLut (array 16)            edge-map level -> glow weight (written while Glow is not 0)
//   AdaptiveBalanceLut (array 14) detail level -> balance of the Min and Max radius results
#pragma once
#include "framework/filter_state.h"
#include "products/sharpening/render_controls.h"
#include "products/sharpening/window_port.h"

// The whole of BeforeRender; returns 0.
int PrepareRender(FilterState *state, KeenwickWindowPort &window);

// With visual styles off, the slider tracks take grey levels (and Resaturate a red, the
// tolerance sliders their colour boxes' colours) from the current values.
void TintSliderTracks(const RenderControls &c, KeenwickWindowPort &window);

// Whether the edge-mask table is built and used: Remove > 0, Intensity > 0, Lightness not 0,
// Equalize above -100 or Contrast not 0. Otherwise the mask is the edge map itself.
bool EdgeTablesWanted(const RenderControls &c);

// The exponent of the edge-mask contrast curve: (2 Contrast + 200) / 300 + 0.33 below 0,
// (2 Contrast + 100) / 100 from 0, in floating point (so that every Contrast has its own).
double ContrastExponent(int contrast);

// Arrays 13 and 16 for the image depth, from Remove, Intensity, Equalize, Contrast, Lightness,
// Glow and the edge-mask view. The contrast curve bends the level below and above the middle
// by the value it is given, so the table keeps rising with the edge level.
void BuildEdgeMaskTables(const RenderControls &c, const DepthScale &depth);

// Array 14 for Min <-> Max (0..99) at the image depth.
void BuildBalanceTable(int minMax, const DepthScale &depth);
