// The pixel passes of a render, over WorkRect:
//  - pass 1: set A and set B from the source (tone table, colour shift, saturation), the
//    local-contrast bases of the sets' luminance, the blend by the mask, Fade, B/W and the
//    host's selection mask;
//  - pass 2 (local contrast): the luminance of pass 1's result pushed away from the blurred
//    bases of set A and set B, blended by the mask, with the colour differences kept;
//  - the mask view: the blend mask shown as grey, as the alpha channel, or over the image.
// Each returns false when the render was cancelled.
#pragma once
#include "products/lighting/render_run.h"

// The per-pixel rules of pass 1, exposed for tests. Values are set A's (or B's) current
// channel values; curves is ColorMethodCurves (256 x 2).
int SaturationReferenceOf(int reference, const int v[3]);
void Saturate(int reference, int amount, int v[3]);
void ShiftColours(int method, const int shift[3], int s, const unsigned char curves[2][256], int v[3]);

// ColorMethodCurves into array 8 and into curves.
void BuildColorMethodCurves(unsigned char curves[2][256]);

// The source position of pass 1 and pass 2 for output position (x, y): the Multi split
// view's remap, else (x, y).
void SourcePosition(const LightingRun &run, int x, int y, int &sx, int &sy);

bool RunPassOne(LightingRun &run);
bool RunLocalContrastPass(LightingRun &run);
bool RunMaskViewPass(LightingRun &run);
