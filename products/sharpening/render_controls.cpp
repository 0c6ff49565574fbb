/*
 * Takes the renderer's own copy of the controls and turns the image mode into the depth constants.
 * The copy is held to a table of ranges, so code that reads those controls can divide by them or
 * index with them without checks of its own. Controls that the table does not name come through as
 * they were.
 */
#include "products/sharpening/render_controls.h"
#include "products/sharpening/control_ids.h"

#include <string.h>

namespace {
struct ControlRange {
    int control, lo, hi;
};
// The ranges of the control table for every control the renderer computes with.
const ControlRange kRanges[] = {
    {KW_EDGE_SHARPEN, 0, 2000},     {KW_RADIUS, 0, 320},          {KW_WIDTH, 0, 160},
    {KW_MASK_REMOVE, 0, 255},       {KW_LIGHTNESS, -100, 100},    {KW_EDGE_MASK_VIEW, 0, 6},
    {KW_INTENSITY, 0, 255},         {KW_SURFACE_SHARPEN, 0, 2000}, {KW_SOFTEN, 0, 100},
    {KW_SURFACE_RADIUS, 0, 320},    {KW_EQUALIZE, -100, 100},     {KW_SURFACE_SHARE, 0, 100},
    {KW_RESOLUTION, 0, 160},        {KW_GLOW, -100, 100},         {KW_MIN_RADIUS, 1, 320},
    {KW_MAX_RADIUS, 1, 320},        {KW_MIN_MAX, 0, 100},         {KW_SPLIT_VIEW, 0, 13},
    {KW_METHOD, 0, 2},              {KW_GRAIN_DISTRIBUTION, 0, 2}, {KW_CONTRAST, -100, 100},
    {KW_WORKFLOW, 0, 8},            {KW_GRAIN_INTENSITY, 0, 100}, {KW_OUTPUT, 0, 9},
    {KW_RESATURATE, 0, 32},         {KW_WHITE_HALO, 0, 128},      {KW_BLACK_HALO, 0, 128},
    {KW_HIGHLIGHTS, 0, 255},        {KW_SHADOWS, 0, 255},         {KW_NOISE_REMOVE, 0, 100},
    {KW_NOISE_SIZE, 0, 160},        {KW_ZOOM, 0, 27},             {KW_AUTO_SHARPNESS, 0, 6},
    {KW_AUTO_SURFACE, 0, 9},        {KW_MODE, 0, 8},              {KW_HIDDEN_INTENSITY, 0, 255},
    {KW_PROTECT_TOLERANCE_1, 0, 100}, {KW_PROTECT_TOLERANCE_2, 0, 100}, {KW_PROTECT_TOLERANCE_3, 0, 100},
    {KW_WHITE_PEAK, 0, 255},        {KW_BLACK_PEAK, 0, 255},      {KW_FADE, 0, 100},
    {KW_SOFTPROOF_CONTONE, 0, 6},   {KW_SOFTPROOF_HALFTONE, 0, 6}, {KW_SOFTPROOF, 0, 6},
};
}   // namespace

void ReadRenderControls(const int *values, RenderControls &out)
{
    // The full length of out.v is copied, so values must hold at least MAX_CONTROL_SLOTS entries.
    memcpy(out.v, values, sizeof out.v);
    for (const ControlRange &r : kRanges) {
        int &v = out.v[r.control];
        // A Softproof calibration of 9 becomes 6, the last row of its percentage table, and a
        // minimum radius of 0 becomes 1.
        v = v < r.lo ? r.lo : v > r.hi ? r.hi : v;
    }
}

DepthScale DepthOfMode(int imageMode)
{
    DepthScale d;
    d.sixteen = imageMode > 9;
    d.s = d.sixteen ? 128 : 1;
    // At 16 bits S is 32640 while top is 32768, so the largest sample lies slightly above full
    // scale.
    d.S = 255 * d.s;
    d.m = 128 * d.s;
    d.top = d.sixteen ? 32768 : 255;
    return d;
}
