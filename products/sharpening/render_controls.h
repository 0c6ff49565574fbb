// The controls as Keenwick's renderer computes with them: ControlValues copied once per
// render, each control the arithmetic depends on held in its range (a value that a damaged
// settings file or window state brought in must not divide by zero or index past a table).
#pragma once
#include "framework/filter_state.h"

struct RenderControls {
    int v[MAX_CONTROL_SLOTS];

    int operator[](int control) const { return v[control]; }
    bool On(int control) const { return v[control] != 0; }
};

// values: ControlValues (at least 256 entries).
void ReadRenderControls(const int *values, RenderControls &out);

// Depth constants of one render: s 1 or 128, S = 255 s full scale of the pixel arithmetic,
// m = 128 s half value, top 255 or 32768 the largest sample.
struct DepthScale {
    bool sixteen;
    int s, S, m, top;
};
DepthScale DepthOfMode(int imageMode);
