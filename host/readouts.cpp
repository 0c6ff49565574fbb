// The readout of the rendered pixel under the pointer: a colour swatch, its RGB and HSL
// values and its place in the image.
#include "host/views.h"
#include "framework/controls.h"
#include "framework/filter_window.h"
#include "framework/pointer.h"
#include "host/host_numbers.h"
#include "host/open_image.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

// The rendered pixel (x, y) of the visible part on 0..255; false outside it or without a
// rendered preview.
static bool ReadRenderedPixel(int x, int y, int rgb[3])
{
    // The pointer position and this rectangle share proxy coordinates; subtracting the rectangle's
    // corner gives the cell in the output array.
    Rect32 v = VisibleProxyRect();
    if (x < v.left || x >= v.right || y < v.top || y >= v.bottom)
        return false;
    int slot = ARRAY_PREVIEW_OUTPUT;
    int px = x - v.left, py = y - v.top;
    if (!GetArrayData(slot) || gArrays.channels[slot] < 3 || px >= GetArrayInfo(slot, ARRAYINFO_WIDTH) ||
        py >= GetArrayInfo(slot, ARRAYINFO_HEIGHT))
        return false;
    bool sixteen = gArrays.cellBytes[slot] == CELL_U16;
    for (int c = 0; c < 3; c++) {
        int value = GetArrayCell(slot, px, py, c);
        // 16-bit cells have 32768 as full scale: 32768 / 128.5 truncates to 255, and 16384 to 127.
        rgb[c] = sixteen ? (int)(value / 128.5) : value;
    }
    return true;
}

int UpdatePixelReadout(int swatch, int text1, int text2, int positionText)
{
    if (!IsImageOpen())
        return 0;
    // During a pan the controls keep their last values, and the call still counts as handled.
    if (gFilterWindow.panning)
        return 1;
    int x = GetPreviewMouseX(), y = GetPreviewMouseY();
    int rgb[3];
    if (ReadRenderedPixel(x, y, rgb)) {
        // The HSL conversion depends on the global depth constants. They are switched to 8 bits
        // for these values and put back, because other code shares them.
        BitDepthConstants depth = gBitDepth;
        SetBitDepthConstants(8);
        int h = ConvertRgbToHslPlain(rgb[0], rgb[1], rgb[2], 0);
        int s = ConvertRgbToHslPlain(rgb[0], rgb[1], rgb[2], 1);
        int l = ConvertRgbToHslPlain(rgb[0], rgb[1], rgb[2], 2);
        gBitDepth = depth;
        SetControlBackColor(swatch, RGB(rgb[0], rgb[1], rgb[2]));
        SetControlTextFormatted(text1, "R: %03d, G: %03d, B: %03d", rgb[0], rgb[1], rgb[2]);
        SetControlTextFormatted(text2, "H: %03d, S: %03d, L: %03d", h, s, l);
    } else {
        // Without a pixel the read-out shows mid grey, 128 in each channel, matching the swatch
        // colour 0x808080.
        SetControlTextFormatted(text1, "R: %03d, G: %03d, B: %03d", 128, 128, 128);
        SetControlTextFormatted(text2, "H: %03d, S: %03d, L: %03d", 0, 0, 0);
        SetControlBackColor(swatch, 0x808080);
    }
    // Converts proxy to image coordinates: at zoom 4, proxy column 25 reads as x 100, the left
    // edge of its block. The guard keeps a zoom not above zero from multiplying.
    int divisor = gFilterState.zoom > 0 ? gFilterState.zoom : 1;
    SetControlTextFormatted(positionText, "x: %d\ny: %d", x * divisor, y * divisor);
    return 1;
}
