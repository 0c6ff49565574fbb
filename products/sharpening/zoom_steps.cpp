// Keenwick's zoom entries and button steps, and the strips of the strength split views.
#include "products/sharpening/zoom_steps.h"

Zoom ZoomOfEntry(int entry)
{
    if (entry == 0)
        return {1, 32};
    if (entry == 1)
        return {1, 16};
    if (entry == 2)
        return {1, 12};
    // Entry 3 gives factor 8, entry 9 factor 2.
    if (entry >= 3 && entry <= 9)
        return {1, 11 - entry};
    if (entry >= 11 && entry <= 22)
        return {entry - 10, 1};
    if (entry == 23)
        return {14, 1};
    if (entry == 24)
        return {16, 1};
    if (entry == 26)
        return {ZOOM_FIT_DIVISOR, 1};
    // The separators 10 and 25, entry 27 and out-of-range values fall through to 100%.
    return {1, 1};
}

int EntryOfZoom(Zoom zoom)
{
    // Must come first: Fit has factor 1, so z + 10 would otherwise give -878.
    if (zoom.z == ZOOM_FIT_DIVISOR)
        return 26;
    if (zoom.f <= 1) {
        if (zoom.z == 14)
            return 23;
        if (zoom.z == 16)
            return 24;
        return zoom.z + 10;
    }
    switch (zoom.f) {
    case 32: return 0;
    case 16: return 1;
    case 12: return 2;
    }
    return 11 - zoom.f;
}

Zoom ZoomOutStep(Zoom zoom, bool ctrl, bool shift)
{
    const bool magnified = zoom.f > 1;
    if (ctrl)
        return magnified ? Zoom{1, 1} : Zoom{ZOOM_MAX_DIVISOR, 1};
    if (shift)
        return magnified ? Zoom{1, 1} : Zoom{ZOOM_FIT_DIVISOR, 1};
    if (magnified) {
        switch (zoom.f) {
        case 32: return {1, 16};
        case 16: return {1, 12};
        case 12: return {1, 8};
        }
        return {1, zoom.f - 1};
    }
    // Fit is negative, so a plain step out from it lands on 100%.
    int z = zoom.z < 1 ? 1 : zoom.z + 1;
    // From 12, z becomes 13 and then 14; from 14, it becomes 15 and then 16.
    if (z == 13 || z == 15)
        z++;
    return {z > ZOOM_MAX_DIVISOR ? ZOOM_MAX_DIVISOR : z, 1};
}

Zoom ZoomInStep(Zoom zoom, bool ctrl, bool shift)
{
    // Fit's negative divisor does not count as reduced, so Ctrl or Shift takes it to 3200%.
    const bool reduced = zoom.f <= 1 && zoom.z > 1;
    if (ctrl || shift)
        return reduced ? Zoom{1, 1} : Zoom{1, ZOOM_MAX_FACTOR};
    if (zoom.f <= 1) {
        int z = zoom.z - 1;
        if (z == 13 || z == 15)
            z--;
        // Reached from 100%, where z becomes 0, and from Fit, where it becomes -889.
        if (z < 1)
            return {1, 2};
        return {z > ZOOM_MAX_DIVISOR ? ZOOM_MAX_DIVISOR : z, 1};
    }
    switch (zoom.f) {
    case 8: return {1, 12};
    case 12: return {1, 16};
    case 16: return {1, 32};
    }
    return {1, zoom.f + 1 > ZOOM_MAX_FACTOR ? ZOOM_MAX_FACTOR : zoom.f + 1};
}

int SplitStripAt(int splitView, int x, int y, int left, int right, int top, int bottom)
{
    const bool vertical = splitView >= 7 && splitView <= 9;
    const int p = vertical ? x : y, start = vertical ? left : top;
    // A span of 103 gives 20 per strip, so the fifth gets 23.
    const int w = ((vertical ? right : bottom) - start) / 5;
    // Points before the start fall in strip 1, points past the end in strip 5.
    for (int k = 1; k <= 4; k++)
        if (p < start + k * w)
            return k;
    return 5;
}

int StripAmount(int strip, int v)
{
    switch (strip) {
    case 1: return 0;
    case 2: return v / 2;
    // Multiplying before dividing keeps the half: 5 gives 7, where 5 / 2 * 3 would give 6.
    case 4: return v * 3 / 2;
    case 5: return v * 2;
    }
    return v;
}
