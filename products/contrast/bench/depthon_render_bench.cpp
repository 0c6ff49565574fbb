// Depthon render benchmark: the preview of a fit-to-window proxy of a 24-megapixel image and
// the final render of a 24-megapixel 16-bit RGB image, in Expert mode with the Dynamic,
// Adaptive and Local layers mixed, the global tables and the colour steps on; a preview after a
// change that reuses every cached layer; each with all parts and with one. Goals: final render
// under 1 s, preview under 50 ms, a preview that reuses the layers under 30 ms.
#include "products/contrast/control_ids.h"
#include "products/contrast/render_image.h"
#include "products/contrast/render_state.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"
#include "imaging/bench/bench_image.h"
#include "imaging/bench/bench_timing.h"

#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

// The window of a render nobody watches.
class QuietPort : public DepthonRenderPort {
public:
    int ReportProgress(int, int) override { return 0; }
    void SetCancelResult() override {}
    void StartClock() override {}
    int ElapsedMs() override { return 0; }
    int Dispatch(int, int, int) override { return 0; }
    void SetValue(int, int) override {}
    void SetText(int, const char *) override {}
    int GetBackColour(int) override { return 0x9EC8EE; }
    void Redraw(int) override {}
    void RedrawPreview() override {}
    const char *ShortText(int) override { return ""; }
    void ShowImageInfo(int) override {}
    int ReadMask(int, int) override { return 255; }
};

// a gradient with a bright disc and a little noise
BenchImage MakeImage(int width, int height)
{
    return MakeBenchImage(width, height, [&](int x, int y, int n, uint16_t *p) {
        int64_t dx = x - width / 2, dy = y - height / 2;
        int v = 4000 + x * 16000 / width + (dx * dx + dy * dy < (int64_t)width * height / 8 ? 9000 : 0) + n * 8;
        p[0] = (uint16_t)(v + 2500 > 32768 ? 32768 : v + 2500);
        p[1] = (uint16_t)v;
        p[2] = (uint16_t)(v > 2000 ? v - 2000 : 0);
    });
}

void Settings(FilterState &fs)
{
    int *cv = fs.controlValues;
    memset(cv, 0, sizeof fs.controlValues);
    cv[DC_PREVIEW] = 1;
    cv[DC_MODE] = DPM_EXPERT;
    cv[DC_MIX_DYNAMIC] = 25, cv[DC_MIX_ADAPTIVE] = 25, cv[DC_MIX_LOCAL] = 25;
    cv[DC_DETAIL] = 80, cv[DC_STRENGTH] = 50;
    cv[DC_SPEEDUP] = 1, cv[DC_EDGE_RADIUS] = 1, cv[DC_ADAPTIVE_RADIUS] = 40, cv[DC_RANGE] = 50;
    cv[DC_BOOST] = 50, cv[DC_SOFTEN] = 50;
    cv[DC_COMPRESS] = 100, cv[DC_EXPAND] = 100, cv[DC_LOCAL_RADIUS] = 40, cv[DC_SOFT_LIGHT] = 50;
    cv[DC_STRETCH] = 2, cv[DC_S_CONTRAST] = 10, cv[DC_SATURATION] = 10;
}

double Time(BenchImage &im, bool preview, int parts, int runs, bool keepLayers)
{
    FilterState &fs = gFilterState;
    QuietPort port;
    SetCpuCountOverride(parts);
    DescribeBenchRender(im, preview, preview ? 7 : 1);
    fs.imageWidth = 6000, fs.imageHeight = 4000;
    fs.windowShown = 1;
    if (keepLayers)
        RenderDepthon(&fs, port);   // the layers of the first preview stay for the next
    return BestOf(runs,
                  [&] {
                      if (keepLayers) fs.controlValues[DC_FADE] ^= 1;   // a change in no key
                      RenderDepthon(&fs, port);
                  },
                  [&] {
                      if (!keepLayers) ReleaseLayerCache();
                      im.Restore();
                  });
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
    double previewAll = Time(proxy, true, parts, 5, false);
    double previewOne = Time(proxy, true, 1, 3, false);
    double cachedAll = Time(proxy, true, parts, 5, true);
    double cachedOne = Time(proxy, true, 1, 3, true);
    double finalAll = Time(full, false, parts, 2, false);
    double finalOne = Time(full, false, 1, 1, false);
    printf("Depthon, Expert mode with the Dynamic, Adaptive (Speedup) and Local layers mixed\n");
    printf("preview 858 x 572 (16-bit), %2d parts: %8.1f ms (goal 50 ms)\n", parts, previewAll);
    printf("preview 858 x 572 (16-bit),  1 part : %8.1f ms\n", previewOne);
    printf("preview, every layer reused, %2d parts: %6.1f ms (goal 30 ms)\n", parts, cachedAll);
    printf("preview, every layer reused,  1 part : %6.1f ms\n", cachedOne);
    printf("final 6000 x 4000 (16-bit), %2d parts: %8.1f ms (goal 1000 ms)\n", parts, finalAll);
    printf("final 6000 x 4000 (16-bit),  1 part : %8.1f ms\n", finalOne);
    return 0;
}
