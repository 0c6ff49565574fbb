// Tintora render benchmark: the preview of a fit-to-window proxy of a 24-megapixel image and
// the final render of a 24-megapixel 16-bit RGB image, with cast removal, automatic levels,
// Exposure Fix and the tone pass (Highlights, Shadows, saturation) on; with all parts and
// with one. Goals: final render under 1 s, preview under 50 ms.
#include "products/colour_correction/control_ids.h"
#include "products/colour_correction/render_image.h"
#include "products/colour_correction/render_state.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/threads.h"
#include "imaging/bench/bench_image.h"
#include "imaging/bench/bench_timing.h"

#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// The window of a render nobody watches: no controls, no progress, no mask.
class QuietWindow : public TintoraWindowPort {
public:
    int parts = 1;
    int Dispatch(int, int, int) override { return 0; }
    void SetValue(int, int) override {}
    void SetRange(int, int, int) override {}
    void SetPageStep(int, int) override {}
    void SetDefault(int, int) override {}
    void SetText(int, const char *) override {}
    void SetBackColour(int, int) override {}
    int GetBackColour(int) override { return 0; }
    void SetState(int, int) override {}
    void SetExStyle(int, bool) override {}
    void SetTextColour(int, int) override {}
    void Redraw(int) override {}
    void RedrawPreview() override {}
    bool VisualStylesActive() override { return false; }
    int ReportProgress(int, int) override { return 0; }
    void StartClock() override {}
    int ElapsedMs() override { return 0; }
    unsigned DitherSeed() override { return 1; }
    bool HostGivesMask() override { return false; }
    int ReadMask(int, int) override { return 255; }
    int PartCount() override { return parts; }
};

// a smooth picture with a warm cast and a little noise
BenchImage MakeImage(int width, int height)
{
    return MakeBenchImage(width, height, [&](int x, int y, int n, uint16_t *p) {
        int v = 4000 + (x * 20000 / width + y * 6000 / height) + n * 8;
        p[0] = (uint16_t)(v + 2500 > 32768 ? 32768 : v + 2500);
        p[1] = (uint16_t)v;
        p[2] = (uint16_t)(v > 2000 ? v - 2000 : 0);
    });
}

void Settings(FilterState &fs)
{
    int *cv = fs.controlValues;
    memset(cv, 0, sizeof fs.controlValues);
    cv[TC_PREVIEW] = 1;
    cv[TC_MODE] = 1;
    cv[TC_CAST_TYPE] = CAST_AUTODETECT;
    cv[TC_MEASURE_METHOD] = MEAS_AUTO1;
    cv[TC_PRECISE] = 1;
    cv[TC_CONTRAST] = 20;
    cv[TC_AUTO_CONTRAST] = ACON_NORMAL;
    cv[TC_EXPOSURE_FIX] = EXFIX_AUTODETECT;
    cv[TC_HIGHLIGHTS] = 10;
    cv[TC_SHADOWS] = 15;
    cv[TC_SATURATION] = 10;
    TintoraState &st = TintoraStateOf(&fs);
    st.sourceColor = (int)PackRgb(150, 128, 110);
    st.targetColor = (int)PackRgb(128, 128, 128);
}

double Time(BenchImage &im, bool preview, int parts, int runs)
{
    FilterState &fs = gFilterState;
    QuietWindow window;
    window.parts = parts;
    DescribeBenchRender(im, preview, preview ? 7 : 1);
    fs.filterRectWidth = 6000, fs.filterRectHeight = 4000;
    return BestOf(runs, [&] { RenderColourCorrection(&fs, window); },
                  [&] { im.Restore(); });
}

}   // namespace

int main()
{
    memset(&gFilterState, 0, sizeof gFilterState);
    Settings(gFilterState);
    BenchImage proxy = MakeImage(858, 572);   // 6000 x 4000 at zoom 7
    BenchImage full = MakeImage(6000, 4000);
    int cpus = GetCpuCount();
    int parts = cpus > 16 ? 16 : cpus;
    Time(proxy, true, parts, 1);   // the preview leaves the statistics for the final render
    double previewAll = Time(proxy, true, parts, 5);
    double previewOne = Time(proxy, true, 1, 5);
    double finalAll = Time(full, false, parts, 3);
    double finalOne = Time(full, false, 1, 2);
    printf("Tintora render benchmark: cast removal, levels, Exposure Fix, tone pass; %d processors\n", cpus);
    printf("preview  858 x 572 16-bit, %2d parts  %8.1f ms  (goal < 50 ms)\n", parts, previewAll);
    printf("preview  858 x 572 16-bit,  1 part   %8.1f ms\n", previewOne);
    printf("final   6000 x 4000 16-bit, %2d parts %8.1f ms  (goal < 1000 ms)\n", parts, finalAll);
    printf("final   6000 x 4000 16-bit,  1 part  %8.1f ms\n", finalOne);
    StopWorkerThreads();
    FreeAllArrays();
    return 0;
}
