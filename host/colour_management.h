// Display colour management: 8-bit RGB pixels converted from the image's profile (sRGB
// when it has none) to the monitor's profile or to sRGB, with Little CMS loaded by name.
#pragma once
#include <windows.h>

#define LCMS_DLL "lcms2.dll"

int LoadLcms();
void UnloadLcms();
int GetMonitorProfilePath(HWND window, char *path /* 260 */);
int GetProfileDescription(const void *profile, unsigned size, int info, char *out /* 256 */);
// intent: the Color page's choice, 0 Perceptual, 1 Saturation, 2 Relative Colorimetric,
// 3 Absolute Colorimetric; any other value counts as Relative Colorimetric.
int TransformForDisplay(HWND window, const void *profile, unsigned size, int useMonitor, int intent,
                        int bpc, void *source, void *destination, int pixelCount);

// Locates a built-in profile resource of type "PROFILE"; null with size 0 when it is
// missing, empty or cannot be locked.
const void *LoadProfileResource(const char *name, unsigned *size);

// The display transform of the preview and the navigator: TransformForDisplay with the
// filter window, the open image's profile and the colour settings of the host.
int ApplyDisplayTransform(void *source, void *destination, int pixelCount);
// Draws an 8-bit RGB array centred on a control (the preview control means the preview
// area of the filter window), through the display transform unless colour management is
// off. With a device context the drawing goes there at the control's place in the filter
// window's client area, else into the control's own. 1 when drawn; 0 without data, when
// the array is larger than the control or the image library is missing.
int DrawArrayOnControl(int slot, int control, HDC dc);
// A display transform: pixelCount 8-bit RGB pixels from source into destination (in place
// when it is null). 1 when converted.
typedef int (*DisplayTransform)(void *source, void *destination, int pixelCount);
// DrawArrayOnControl through the given transform; null draws the pixels as they are.
int DrawArrayOnControlWith(int slot, int control, HDC dc, DisplayTransform transform);
