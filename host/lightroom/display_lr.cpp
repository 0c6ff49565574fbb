// The Lightroom edition's preview and navigator are always colour-managed: Lightroom hands
// over images in wide working spaces (ProPhoto RGB above all), which look wrong unconverted.
#include "host/lightroom/lightroom_host.h"
#include "framework/filter_window.h"
#include "host/colour_management.h"
#include "host/image_library.h"
#include "host/views.h"

namespace {

enum { INTENT_RELATIVE_COLORIMETRIC = 2 };   // the Color page's numbering

} // namespace

int ApplyDisplayTransformLR(void *source, void *destination, int pixelCount)
{
    ImageProfile profile = GetImageProfile();
    HWND window = gFilterWindow.window;
    auto transform = [&](int useMonitor) {
        return TransformForDisplay(window, profile.bytes, profile.size, useMonitor, INTENT_RELATIVE_COLORIMETRIC, 1,
                                   source, destination, pixelCount);
    };
    // A display whose profile the system does not name, or names but cannot give, is taken
    // to be sRGB: the picture is still converted rather than shown as it is.
    char monitor[MAX_PATH];
    if (GetMonitorProfilePath(window, monitor) && transform(1))
        return 1;
    return transform(0);
}

int DrawArrayOnControlLR(int slot, int control, HDC dc)
{
    return DrawArrayOnControlWith(slot, control, dc, ApplyDisplayTransformLR);
}

int BuildNavigatorImageLR(int array, int boxWidth, int boxHeight)
{
    return BuildNavigatorImageWith(array, boxWidth, boxHeight, ApplyDisplayTransformLR);
}
