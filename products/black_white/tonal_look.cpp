/*
 * Remaps tones by histogram matching: the open image's luminance is counted in parallel parts,
 * summed up and turned into a lookup table. MatchHistogramShape drives this and recounts through
 * BuildLuminanceHistogram only when the slot or the kept sums no longer fit the image and depth.
 * The sums and their key are static and shared by later calls, so both change together.
 */
#include "products/black_white/tonal_look.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"
#include "framework/filter_state.h"

#include <string.h>
#include <vector>

// The cumulative sums of the kept histogram, with what they were counted from: a histogram
// belongs to one image at one depth (a 16-bit image's thumbnails render at 8 bits).
struct ToneLookHistogramKey {
    int maxValue;
    const void *image;
    int width, height, cellBytes;
};
static ToneLookHistogramKey gKey;
static std::vector<int64_t> gCumulative;

static int CurrentMaxValue() { return gFilterState.imageMode < 10 ? 255 : 32768; }

static ToneLookHistogramKey KeyOfOpenImage(int maxValue)
{
    return {maxValue, gArrays.data[ARRAY_OPEN_IMAGE], gArrays.width[ARRAY_OPEN_IMAGE], gArrays.height[ARRAY_OPEN_IMAGE],
            gArrays.cellBytes[ARRAY_OPEN_IMAGE]};
}

// The image is compared by address, not by content; a new image at the same address and size is
// noticed because the host frees the histogram slot on opening.
static bool SameKey(const ToneLookHistogramKey &a, const ToneLookHistogramKey &b)
{
    return a.maxValue == b.maxValue && a.image == b.image && a.width == b.width && a.height == b.height &&
           a.cellBytes == b.cellBytes;
}

void ForgetToneLookHistogram()
{
    gKey = ToneLookHistogramKey();
    gCumulative.clear();
}

struct HistogramJob {
    int maxValue;
    // One histogram per part, so parts count without locking and are added up afterwards.
    std::vector<std::vector<int32_t>> perPart;
    int parts;
};

// Part k counts the rows k, k + N, ... of the open image into a histogram of its own.
static void CountHistogramRows(int part, void *context)
{
    HistogramJob &job = *(HistogramJob *)context;
    std::vector<int32_t> &bins = job.perPart[part];
    const int M = job.maxValue;
    const int width = gArrays.width[ARRAY_OPEN_IMAGE], height = gArrays.height[ARRAY_OPEN_IMAGE];
    const int channels = gArrays.channels[ARRAY_OPEN_IMAGE];
    const bool wide = gArrays.cellBytes[ARRAY_OPEN_IMAGE] == CELL_U16;
    // the samples on the render's scale: 16-bit samples read for an 8-bit render lose 7 bits
    const int shift = wide && M == 255 ? 7 : 0;
    // An 8-bit grey of 64 lands in bin 8192 of a 16-bit render, so only multiples of 128 are
    // filled.
    const int widen = !wide && M != 255 ? 128 : 1;
    for (int y = part; y < height; y += job.parts) {
        if (wide) {
            const uint16_t *p = (const uint16_t *)gArrays.data[ARRAY_OPEN_IMAGE] + (size_t)y * width * channels;
            for (int x = 0; x < width; x++, p += channels) {
                int r = p[0] >> shift, g = p[1] >> shift, b = p[2] >> shift;
                int v = (715 * g + 213 * r + 72 * b) / 1000;
                // A 16-bit sample of 32768 shifted by 7 gives 256, one past the last 8-bit bin,
                // hence the cap.
                bins[v > M ? M : v]++;
            }
        } else {
            const uint8_t *p = (const uint8_t *)gArrays.data[ARRAY_OPEN_IMAGE] + (size_t)y * width * channels;
            for (int x = 0; x < width; x++, p += channels) {
                int v = (715 * p[1] + 213 * p[0] + 72 * p[2]) / 1000 * widen;
                bins[v > M ? M : v]++;
            }
        }
    }
}

// The count becomes the row stride and the merge bound; a stride unlike the number of parts run
// would skip or repeat rows.
static void DecideHistogramParts(int count, void *context) { ((HistogramJob *)context)->parts = count; }

int BuildLuminanceHistogram(int slot)
{
    const int M = CurrentMaxValue();
    // The counting reads three samples per pixel and steps through rows without gaps, so it needs
    // three channels and no border.
    if (!gArrays.data[ARRAY_OPEN_IMAGE] || gArrays.channels[ARRAY_OPEN_IMAGE] < 3 || gArrays.border[ARRAY_OPEN_IMAGE] != 0)
        return 0;
    if (!AllocArray(slot, M + 1, 1, 1, CELL_I32))
        return 0;
    HistogramJob job;
    job.maxValue = M;
    int wanted = GetCpuCount();
    if (wanted > gArrays.height[ARRAY_OPEN_IMAGE]) wanted = gArrays.height[ARRAY_OPEN_IMAGE];
    if (wanted < 1) wanted = 1;
    job.perPart.assign(wanted, std::vector<int32_t>(M + 1, 0));
    job.parts = wanted;
    RunParts(wanted, CountHistogramRows, &job, DecideHistogramParts);
    int32_t *bins = (int32_t *)gArrays.data[slot];
    memset(bins, 0, sizeof(int32_t) * (M + 1));
    for (int k = 0; k < job.parts; k++)
        for (int i = 0; i <= M; i++) bins[i] += job.perPart[k][i];
    return 1;
}

int MatchHistogramShape(int histogramSlot, int shape, const uint8_t *target, int tableSlot)
{
    const int M = CurrentMaxValue(), s = M == 255 ? 1 : 128;
    const ToneLookHistogramKey key = KeyOfOpenImage(M);
    // The width tells the depths apart: 256 bins or 32769.
    if (!gArrays.data[histogramSlot] || gArrays.width[histogramSlot] != M + 1 || gCumulative.size() != (size_t)M + 1 ||
        !SameKey(key, gKey)) {
        // Dropping the sums first means a failed count leaves nothing that a later call could
        // match.
        ForgetToneLookHistogram();
        if (!BuildLuminanceHistogram(histogramSlot))
            return 0;
        gCumulative.resize(M + 1);
        BuildCumulativeHistogram((const int32_t *)gArrays.data[histogramSlot], M, gCumulative.data());
        gKey = key;
    }
    if (shape == TONE_SHAPE_NONE && !target)
        return 1;
    const int cellBytes = M == 255 ? CELL_U8 : CELL_U16;
    // The histogram is ready even without a table, so the result stays 1.
    if (!AllocArray(tableSlot, M + 1, 1, 1, cellBytes))
        return 1;
    BuildToneLookTable(gCumulative.data(), M, s, shape, target, gArrays.data[tableSlot], cellBytes);
    return 1;
}
