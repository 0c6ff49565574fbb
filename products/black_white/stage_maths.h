// Small integer helpers shared by the kernel's stages. Products of two 16-bit values run in
// 64 bits (32768 * 32768 * 2 does not fit an int).
#pragma once
#include <stdint.h>
#include "products/effects/render/effects_neighbourhood.h"

static inline int LimitTo(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }
static inline int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// (a * w + b * (255 - w)) / 255 in 64 bits.
static inline int Mix255(int a, int b, int w) { return (int)(((int64_t)a * w + (int64_t)b * (255 - w)) / 255); }

// Luminance weights of the kernel.
static inline int Luma601(int r, int g, int b) { return (299 * r + 587 * g + 114 * b) / 1000; }
static inline int Luma709(int r, int g, int b) { return (213 * r + 715 * g + 72 * b) / 1000; }

// Packed swatch colour 0x00BBGGRR: channel k (0 red, 1 green, 2 blue).
static inline int SwatchChannel(int packed, int k) { return (packed >> (8 * k)) & 255; }
