// Radiora render benchmark: the preview of a fit-to-window proxy of a 24-megapixel image and
// the final render of a 24-megapixel 16-bit RGB image, in Virtual Studio Pro: two adjustment
// sets (tone, colour shift, saturation) blended by two spot lights that reflect the
// luminance mask, and local contrast on both sets; with all parts and with one (Multi-CPU
// Off). The preview is timed after a change of view (the local-contrast bases are built)
// and after a slider change (they are reused). Goals: final render under 1 s, preview under
// 50 ms.
#include "products/lighting/control_ids.h"
#include "products/lighting/render_image.h"
#include "products/lighting/render_state.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "imaging/bench/bench_image.h"
#include "imaging/bench/bench_timing.h"

#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

const int kWidth = 6000, kHeight = 4000, kZoom = 7;

// The window of a render nobody watches: no controls, no progress, no mask.
class QuietWindow : public LightingWindowPort {
public:
    int parts = 1;
    int Dispatch(int, int, int) override { return 0; }
    void SetText(int, const char *) override {}
    void Redraw(int) override {}
    void RedrawPreview() override {}
    int ReportProgress(int, int) override { return 0; }
    void StartClock() override {}
    int ElapsedMs() override { return 0; }
    bool HostGivesMask() override { return false; }
    int ReadMask(int, int) override { return 255; }
    int PartCount() override { return parts; }
};

// a smooth picture, darker at the bottom left, with a little noise
BenchImage MakeImage(int width, int height)
{
    return MakeBenchImage(width, height, [&](int x, int y, int n, uint16_t *p) {
        int v = 2000 + x * 22000 / width + (height - y) * 6000 / height + n * 8;
        p[0] = (uint16_t)(v + 1500 > 32768 ? 32768 : v + 1500);
        p[1] = (uint16_t)v;
        p[2] = (uint16_t)(v > 1800 ? v - 1800 : 0);
    });
}

void Settings(FilterState &fs)
{
    int *cv = fs.controlValues;
    memset(cv, 0, sizeof fs.controlValues);
    cv[RC_MODE] = RDM_VIRTUAL_STUDIO_PRO;
    cv[RC_PREVIEW] = 1;
    cv[RC_FADE] = 100;
    cv[RC_MASK_METHOD] = MSK_LIGHT;
    cv[RC_MASK_RADIUS] = 600;
    cv[RC_STRETCH] = 1;
    cv[RC_THRESHOLD] = 85;
    cv[RC_COLOR_FILTER] = 85;
    cv[RC_LIGHT_RANGE] = 30;
    cv[RC_ANTI_HALO] = 20;
    cv[RC_BRIGHTNESS_A] = 150, cv[RC_CONTRAST_A] = 15, cv[RC_AMPLIFY_A] = 5;
    cv[RC_BRIGHTNESS_B] = -100, cv[RC_CONTRAST_B] = 10;
    cv[RC_RED_A] = 10, cv[RC_BLUE_A] = -8;
    cv[RC_GREEN_B] = 6, cv[RC_COLOR_METHOD_B] = CAM_SOFT;
    cv[RC_SATURATION_A] = 20, cv[RC_SATURATION_B] = -15;
    cv[RC_LOCAL_CONTRAST_A] = 40, cv[RC_LOCAL_RADIUS_A] = 300;
    cv[RC_LOCAL_CONTRAST_B] = 30, cv[RC_LOCAL_RADIUS_B] = 500;
    AllocateLightingTables(kWidth, kHeight);
    AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, 2, 1, CELL_I32);
    const int spots[2][SPOT_FIELDS] = {
        {2000, 1800, 3000, 20, 80, 220, 15, 30},
        {4300, 2600, 2200, 0, 0, -160, 0, 60},
    };
    for (int n = 0; n < 2; n++)
        for (int f = 0; f < SPOT_FIELDS; f++)
            PutArrayCell(ARRAY_SPOT_TABLE, f, n, 0, spots[n][f]);
}

double Time(BenchImage &im, bool preview, int parts, int runs, bool newView)
{
    FilterState &fs = gFilterState;
    QuietWindow window;
    window.parts = parts;
    fs.controlValues[RC_MULTI_CPU_OFF] = parts == 1;
    DescribeBenchRender(im, preview, preview ? kZoom : 1);
    fs.imageWidth = kWidth, fs.imageHeight = kHeight;
    if (!newView)
        RenderLighting(&fs, window);   // the bases of this view
    return BestOf(runs, [&] { RenderLighting(&fs, window); },
                  [&] {
                      im.Restore();
                      if (newView)
                          ResetLightingRenderCache();
                  });
}

}   // namespace

int main()
{
    memset(&gFilterState, 0, sizeof gFilterState);
    Settings(gFilterState);
    BenchImage proxy = MakeImage(kWidth / kZoom, kHeight / kZoom);   // the fit-to-window proxy
    BenchImage full = MakeImage(kWidth, kHeight);
    int cpus = GetCpuCount();
    int parts = cpus > 16 ? 16 : cpus;
    double viewAll = Time(proxy, true, parts, 5, true);
    double viewOne = Time(proxy, true, 1, 5, true);
    double sliderAll = Time(proxy, true, parts, 5, false);
    double sliderOne = Time(proxy, true, 1, 5, false);
    double finalAll = Time(full, false, parts, 3, true);
    double finalOne = Time(full, false, 1, 2, true);
    printf("Radiora render benchmark: Virtual Studio Pro, two sets blended by two spot lights over the\n"
           "luminance mask, local contrast on both sets; %d processors\n", cpus);
    printf("preview  %d x %d 16-bit, new view, %2d parts  %8.1f ms  (goal < 50 ms)\n", proxy.width, proxy.height,
           parts, viewAll);
    printf("preview  %d x %d 16-bit, new view,  1 part   %8.1f ms\n", proxy.width, proxy.height, viewOne);
    printf("preview  %d x %d 16-bit, slider,   %2d parts  %8.1f ms\n", proxy.width, proxy.height, parts, sliderAll);
    printf("preview  %d x %d 16-bit, slider,    1 part   %8.1f ms\n", proxy.width, proxy.height, sliderOne);
    printf("final   %d x %d 16-bit,           %2d parts %8.1f ms  (goal < 1000 ms)\n", kWidth, kHeight, parts,
           finalAll);
    printf("final   %d x %d 16-bit,            1 part  %8.1f ms\n", kWidth, kHeight, finalOne);
    StopWorkerThreads();
    FreeAllArrays();
    return 0;
}
