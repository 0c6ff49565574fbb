/*
 * Turns pixels of differing depth and channel count into plain ints and back, and splits loops
 * over parts. Rows of the host's source and output buffers go through typed templates chosen by
 * run.sixteen, while numbered arrays go through CellGrid, which picks the cell type from the
 * array's own cell size. Row passes run through RunRowsImpl, whose parts share one RowJob and stop
 * through run.aborted; table loops use the same interleaving without progress or cancel. Since
 * parts run side by side, a row callback should write only its own row or its part's scratch.
 */
#include "products/lighting/render_run.h"
#include "imaging/arrays.h"
#include "imaging/blur.h"
#include "imaging/threads.h"

#include <string.h>

CellGrid::CellGrid(int slot)
{
    data = (unsigned char *)GetArrayData(slot);
    if (!data)
        return;
    cell = GetArrayInfo(slot, ARRAYINFO_CELLBYTES);
    width = GetArrayInfo(slot, ARRAYINFO_WIDTH);
    height = GetArrayInfo(slot, ARRAYINFO_HEIGHT);
    channels = GetArrayInfo(slot, ARRAYINFO_CHANNELS);
    if (cell != 1 && cell != 2 && cell != 4)
        data = nullptr;   // no array of the renderer holds other cells
}

void CellGrid::LoadRow(int y, int *out) const
{
    if (!data) {
        for (int x = 0; x < width; x++)
            out[x] = 0;
        return;
    }
    y = Clamp(y, 0, height - 1);
    // Counts cells, not bytes: the pointer is cast to the cell type before it is indexed. The
    // size_t cast comes first so that the product is not formed in int.
    const size_t at = (size_t)y * width * channels;
    if (cell == 1)
        for (int x = 0; x < width; x++) out[x] = data[at + (size_t)x * channels];
    else if (cell == 2)
        for (int x = 0; x < width; x++) out[x] = ((const uint16_t *)data)[at + (size_t)x * channels];
    else
        for (int x = 0; x < width; x++) out[x] = ((const int32_t *)data)[at + (size_t)x * channels];
}

void CellGrid::StoreRow(int y, const int *in, int lo, int hi) const
{
    if (!data || y < 0 || y >= height)
        return;
    const size_t at = (size_t)y * width * channels;
    if (cell == 1) {
        // The caller's bounds are narrowed to what the cell can hold before the cast, which would
        // otherwise wrap: with bounds -10..300, a value of 280 is stored as 255, not as 24.
        lo = lo < 0 ? 0 : lo, hi = hi > 255 ? 255 : hi;
        for (int x = 0; x < width; x++) data[at + (size_t)x * channels] = (unsigned char)Clamp(in[x], lo, hi);
    } else if (cell == 2) {
        lo = lo < 0 ? 0 : lo, hi = hi > 65535 ? 65535 : hi;
        for (int x = 0; x < width; x++) ((uint16_t *)data)[at + (size_t)x * channels] = (uint16_t)Clamp(in[x], lo, hi);
    } else {
        // Four-byte cells hold any int, so only the caller's bounds apply and negative values
        // survive.
        for (int x = 0; x < width; x++) ((int32_t *)data)[at + (size_t)x * channels] = Clamp(in[x], lo, hi);
    }
}

CellGrid WorkRectGrid(const LightingRun &run, int slot)
{
    CellGrid g(slot);
    // Arrays can outlive the view they were built for. Dropping the pointer makes Valid() false,
    // so pixel positions of this render are not looked up in an array of another size.
    if (g.width != run.w || g.height != run.h)
        g.data = nullptr;
    return g;
}

bool AllocRenderArray(const LightingRun &run, int slot, int channels, int cellBytes)
{
    return AllocArray(slot, run.w, run.h, channels, cellBytes) != 0;
}

// ------------------------------------------------------------------ rows of the buffers

namespace {
template <typename T>
void LoadRow(const void *base, int rowBytes, int channels, int row, int width, int *rgb)
{
    // Rows are stepped in bytes, as rowBytes may exceed the pixels' own size, and the cast to T
    // follows. Within the row p advances by the buffer's channels but rgb by 3, so further
    // channels are skipped.
    const T *p = (const T *)((const unsigned char *)base + (size_t)row * rowBytes);
    for (int x = 0; x < width; x++, p += channels, rgb += 3)
        rgb[0] = p[0], rgb[1] = p[1], rgb[2] = p[2];
}

template <typename T>
void StoreRow(void *base, int rowBytes, int channels, int row, int width, int maxValue, const int *rgb)
{
    T *p = (T *)((unsigned char *)base + (size_t)row * rowBytes);
    for (int x = 0; x < width; x++, p += channels, rgb += 3)
        for (int c = 0; c < 3; c++)
            p[c] = (T)Clamp(rgb[c], 0, maxValue);
}
}   // namespace

static void LoadBufferRow(const LightingRun &run, const void *base, int rowBytes, int channels, int y, int *rgb)
{
    if (!base)
        return;
    // The buffer's first row is WorkRect's top, so y is clamped in image coordinates and then made
    // relative. With top 100 and bottom 200, y = 250 reads row 99, which repeats the edge for
    // callers that look beyond it.
    int row = Clamp(y, run.top, run.bottom - 1) - run.top;
    if (run.sixteen)
        LoadRow<uint16_t>(base, rowBytes, channels, row, run.w, rgb);
    else
        LoadRow<uint8_t>(base, rowBytes, channels, row, run.w, rgb);
}

void LoadSourceRow(const LightingRun &run, int y, int *rgb)
{
    const FilterState &fs = *run.fs;
    LoadBufferRow(run, fs.sourceData, fs.sourceRowBytes, fs.sourceChannels, y, rgb);
}

void LoadOutputRow(const LightingRun &run, int y, int *rgb)
{
    const FilterState &fs = *run.fs;
    LoadBufferRow(run, fs.outputData, fs.outputRowBytes, fs.outputChannels, y, rgb);
}

void StoreOutputRow(const LightingRun &run, int y, const int *rgb)
{
    const FilterState &fs = *run.fs;
    if (!fs.outputData || y < run.top || y >= run.bottom)
        return;
    // The 16-bit limit is 32768, slightly above F = 255 * 128 = 32640, so values between the two
    // are stored unchanged.
    if (run.sixteen)
        StoreRow<uint16_t>(fs.outputData, fs.outputRowBytes, fs.outputChannels, y - run.top, run.w, 32768, rgb);
    else
        StoreRow<uint8_t>(fs.outputData, fs.outputRowBytes, fs.outputChannels, y - run.top, run.w, 255, rgb);
}

void PutOutputChannel(const LightingRun &run, int x, int y, int c, int v)
{
    const FilterState &fs = *run.fs;
    if (!fs.outputData || x < run.left || x >= run.right || y < run.top || y >= run.bottom || c < 0 ||
        c >= fs.outputChannels)
        return;
    size_t at = (size_t)(y - run.top) * fs.outputRowBytes;
    size_t i = (size_t)(x - run.left) * fs.outputChannels + c;
    if (run.sixteen)
        ((uint16_t *)((unsigned char *)fs.outputData + at))[i] = (uint16_t)Clamp(v, 0, 32768);
    else
        ((unsigned char *)fs.outputData + at)[i] = (unsigned char)Clamp(v, 0, 255);
}

void PutOutputGrey(const LightingRun &run, int x, int y, int v)
{
    for (int c = 0; c < 3; c++)
        PutOutputChannel(run, x, y, c, v);
}

// ------------------------------------------------------------------ parts and progress

bool ReportRow(LightingRun &run, int index)
{
    if (run.aborted)
        return false;
    // The index counts from the start of the current pass, and run.done holds the rows of the
    // passes before it. Any result but 0 is a cancel; the flag is not cleared here, so later row
    // passes of the same run process nothing.
    if (run.window->ReportProgress(run.done + index, run.total) != 0) {
        run.aborted = true;
        return false;
    }
    return true;
}

namespace {
struct RowJob {
    LightingRun *run;
    int count, parts;
    void (*row)(void *, int, int);
    void *context;
};

void RunRowPart(int part, void *c)
{
    RowJob &job = *(RowJob *)c;
    LightingRun &run = *job.run;
    // Interleaved rows spread costly image areas over the parts: with 4 parts and 10 rows, part 1
    // takes 1, 5 and 9.
    for (int index = part; index < job.count; index += job.parts) {
        if (run.aborted)
            return;
        // The window is called from part 0 alone; the other parts learn of a cancel through the
        // atomic flag.
        if (part == 0 && !ReportRow(run, index))
            return;
        job.row(job.context, index, part);
    }
}

// Sets the stride to the number of parts handed in. It must equal the number that really run, as a
// larger stride would leave rows out.
void DecideRowParts(int count, void *c) { ((RowJob *)c)->parts = count; }
}   // namespace

bool RunRowsImpl(LightingRun &run, int count, void (*row)(void *, int, int), void *context)
{
    RowJob job{&run, count, run.parts, row, context};
    if (run.parts <= 1 || count < 2)
        RunRowPart(0, &job);
    else
        RunParts(run.parts, RunRowPart, &job, DecideRowParts);
    // Grows only after the parts have finished, because ReportRow adds the row index to it during
    // the pass. It also grows after a cancel.
    run.done += count;
    return !run.aborted;
}

namespace {
struct EntryJob {
    int n, parts;
    void (*entry)(void *, int);
    void *context;
};

void RunEntryPart(int part, void *c)
{
    EntryJob &job = *(EntryJob *)c;
    for (int i = part; i < job.n; i += job.parts)
        job.entry(job.context, i);
}

void DecideEntryParts(int count, void *c) { ((EntryJob *)c)->parts = count; }
}   // namespace

void ForEachEntryImpl(int n, int parts, void (*entry)(void *, int), void *context)
{
    // At least one part, as a stride of 0 would never end the loop in RunEntryPart.
    EntryJob job{n, parts < 1 ? 1 : parts, entry, context};
    if (job.parts == 1 || n < 2)
        RunEntryPart(0, &job);
    else
        RunParts(job.parts, RunEntryPart, &job, DecideEntryParts);
}

void BlurRenderArray(const LightingRun &run, int slot, int radiusTimes10)
{
    if (radiusTimes10 > 0)
        BlurGaussianRecursive(slot, radiusTimes10, run.blurThreads ? 1 : 0, 0);
}
