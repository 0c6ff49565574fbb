// The image services as the products' renderers use them, for their native checks (built on
// Linux with the sanitizers, see tools/native-check.sh): the filter state, the bit-depth
// constants, the packed pixels, the parts of a job on threads, and the host's progress and
// error reports (a render goes on; an error is printed). The numbered arrays come from
// native_arrays.cpp or from the real array services (imaging/arrays.cpp).
#include "framework/events.h"
#include "framework/filter_state.h"
#include "framework/messages.h"
#include "imaging/pixels.h"
#include "imaging/progress.h"
#include "imaging/threads.h"

#include <stdarg.h>
#include <stdio.h>
#include <thread>
#include <vector>

FilterState gFilterState;
ThreadJobState gJobState;
BitDepthConstants gBitDepth = {8, 255, 128, 64, 1};

uint32_t PackRgb(int r, int g, int b)
{
    return (uint32_t)(r & 255) | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255) << 16;
}
int GetRed(uint32_t p) { return p & 255; }
int GetGreen(uint32_t p) { return (p >> 8) & 255; }
int GetBlue(uint32_t p) { return (p >> 16) & 255; }

int SetBitDepthConstants(int depth)
{
    gBitDepth = depth == 16 ? BitDepthConstants{16, 32768, 16384, 8192, 128} : BitDepthConstants{8, 255, 128, 64, 1};
    return 1;
}

int ReportProgress(int, int) { return 0; }

int SetCancelResult() { return 0; }

int ShowErrorBox(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputc('\n', stderr);
    return 0;
}

int GetCpuCount() { return 3; }

int RunParts(int parts, PartFunction fn, void *context, void (*decide)(int, void *))
{
    if (parts < 1) parts = 1;
    if (decide) decide(parts, context);
    std::vector<std::thread> threads;
    for (int k = 1; k < parts; k++) threads.emplace_back(fn, k, context);
    fn(0, context);
    for (std::thread &t : threads) t.join();
    return parts;
}
