// Drawing arrays on controls through the display colour transform.
#include "host/colour_management.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "host/host_settings.h"
#include "host/image_library.h"
#include "imaging/arrays.h"
#ifdef QV_EDITION_LIGHTROOM
#include "host/lightroom/lightroom_host.h"
#endif

#include <stdlib.h>

int ApplyDisplayTransform(void *source, void *destination, int pixelCount)
{
    // The profile and the settings are read afresh on every call, so a changed setting takes
    // effect at the next drawing.
    ImageProfile profile = GetImageProfile();
    const HostSettings &hs = gHostSettings;
    return TransformForDisplay(gFilterWindow.window, profile.bytes, profile.size, hs.colorMonitorProfile,
                               hs.colorIntent, hs.colorBPC, source, destination, pixelCount);
}

int DrawArrayOnControl(int slot, int control, HDC dc)
{
#ifdef QV_EDITION_LIGHTROOM
    return DrawArrayOnControlLR(slot, control, dc);
#else
    return DrawArrayOnControlWith(slot, control, dc,
                                  gHostSettings.colorManagementOff ? nullptr : ApplyDisplayTransform);
#endif
}

int DrawArrayOnControlWith(int slot, int control, HDC dc, DisplayTransform transform)
{
    void *data = GetArrayData(slot);
    if (!data)
        return 0;
    FilterWindowState &w = gFilterWindow;
    HWND window = nullptr;
    if (control == HC_PREVIEW) {
        window = w.window ? GetDlgItem(w.window, IDI_PREVIEW_AREA) : nullptr;
    } else if (ControlEntry *c = GetUsedControl(control)) {
        window = c->window;
    }
    RECT r;
    if (!window || !GetWindowRect(window, &r))
        return 0;
    // GetWindowRect gives screen coordinates, so only the differences are used here. The origin
    // stays 0, 0 for the control's own device context.
    int W = r.right - r.left, H = r.bottom - r.top;
    int x = 0, y = 0;
    if (dc) {
        // With a foreign device context the screen rectangle is turned into client coordinates of
        // the filter window, whose origin the drawing is measured from.
        MapWindowPoints(nullptr, w.window, (POINT *)&r, 2);
        x = r.left;
        y = r.top;
    }
    if (!LoadImageLibrary())
        return 0;
    int width = gArrays.width[slot], height = gArrays.height[slot];
    // only an array of 8-bit RGB pixels without a border is a picture
    if (gArrays.border[slot] != 0 || gArrays.channels[slot] != 3 || gArrays.cellBytes[slot] != CELL_U8)
        return 0;
    if (width > W || height > H)
        return 0;
    // Centres the array: 100 pixels in a control 300 wide start 100 from its left edge. The size
    // test above keeps both offsets from being negative.
    x += (W - width) / 2;
    y += (H - height) / 2;

    const void *pixels = data;
    void *converted = nullptr;
    if (transform) {
        size_t bytes = (size_t)width * height * 3;
        converted = malloc(bytes);
        // The conversion goes into a copy, so the array keeps its unconverted values for later
        // use. If memory runs out or the transform fails, the original pixels are drawn instead.
        if (converted && transform(data, converted, width * height))
            pixels = converted;
    }
    HDC own = dc ? nullptr : GetDC(window);
    gImageLibrary.DrawRGB(dc ? dc : own, pixels, width, height, 3 * width, x, y, 0);
    // Only a device context obtained here is released; the caller's stays the caller's.
    if (own)
        ReleaseDC(window, own);
    // the preview area itself is hidden: nothing is painted over the drawing
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    free(converted);
    return 1;
}
