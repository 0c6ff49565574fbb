// Brush masks, brush strokes and range masks. A brush mask is a square byte array of side
// 2r + 1 centred on (r, r): 0 means full effect, 255 none. Target and source masks are
// one-channel byte arrays of the image's size, cell (x, y) at x + y * width.
#pragma once
#include <stdint.h>

// Builds the brush mask in slot for a radius in pixels and a hardness 0..100.
// 1 when built, 0 when the array could not be allocated.
int MakeBrushMask(int slot, int radius, int hardness);

// Job stamping the brush along one segment: jobParam0 target mask, jobParam1 brush mask,
// jobParam2..5 x0, y0, x1, y1, jobParam6 the brush's half side, jobParam7 opacity in
// percent, jobParam9 screen (non-zero) or multiply. Part k paints the rows y with
// y mod N = k, so the result does not depend on the number of parts.
void PaintBrushStroke(int part);

// Midpoint circle of radius r around (cx, cy) set into a 1-bit plane (bit 7 first) of
// rowBytes bytes a row.
void DrawMonoCircle(uint8_t *bits, int radius, int rowBytes, int cx, int cy);

// Job combining a source mask into a target mask: jobParam0 target, jobParam1 source,
// jobParam2 opacity in percent, jobParam3 mode (1 multiply, 2 screen with the source as is,
// other screen), jobParam4 key colour 0x00BBGGRR, jobParam5 tolerance (0 = no colour
// weighting), jobParam6 softness. With a tolerance the source image is read through the
// source accessor at the mask's coordinates.
void BlendMaskRows(int part);

// Mean colour 0x00BBGGRR of the (2r + 1)^2 source pixels around (x, y), positions clamped
// into the WorkRect, 16-bit samples divided by 128 (each mean at most 255); 0 when no image
// is open.
uint32_t GetAverageColor(int x, int y, int radius);

#ifdef _WIN32
#include <windows.h>
// Monochrome cursor showing the brush's outline (and a small inner circle for radii above 5)
// as inverted screen pixels; hot spot at the centre. The caller destroys it.
HCURSOR CreateBrushCursor(int radius);
#endif
