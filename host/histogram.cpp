// The histogram panel: fifteen histograms of the rendered visible part with their
// statistics, the highest counts of the unrendered source kept for scaling, and the drawing
// of one histogram type in one of four styles with guides and statistic texts.
#include "host/views.h"
#include "framework/controls.h"
#include "framework/visual_styles.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/open_image.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/drawing_surface.h"
#include "imaging/pixels.h"

#include <string.h>

HistogramCache gHistogramCache;

// Moves the input rectangle so that it counts from the corner of the zoomed-out filter rectangle.
// With zoom 2, a filter top of 100 becomes 50, and an input top of 80 gives 30. The input
// rectangle must already be in zoomed pixels, since only the filter rectangle is scaled here. A
// zoom below 1 counts as 1.
Rect32 VisibleProxyRect()
{
    Rect32 in, filter;
    GetInRect(&in);
    GetFilterRect(&filter);
    int zoom = gFilterState.zoom > 0 ? gFilterState.zoom : 1;
    ScaleRect(&filter, 1, zoom);
    return {in.top - filter.top, in.left - filter.left, in.bottom - filter.top, in.right - filter.left};
}

static int gHistogramMaskSlot = -1;

// Chooses the array that splits pixels into the shadows and highlights rows. An index outside the
// array table switches the split off (-1). The former slot is returned so that a caller can put it
// back afterwards.
int SetHistogramMaskArray(int slot)
{
    int previous = gHistogramMaskSlot;
    gHistogramMaskSlot = slot >= 0 && slot < ARRAY_SLOTS ? slot : -1;
    return previous;
}

namespace {

// The pixels of one of the preview arrays (97 the unrendered source, 98 the rendered output)
// on 0..255, with 256 for a 16-bit 32768.
struct PixelScan {
    int slot;
    int width, height;
    bool sixteen;
    bool Begin(int s)
    {
        slot = s;
        width = height = 0;
        // Read computes its offset from width and channels alone, so an array with a border would
        // be read at the wrong place. Three channels are the least it needs. Read may be used only
        // after Begin has returned true.
        if (!GetArrayData(s) || gArrays.channels[s] < 3 || gArrays.border[s] != 0)
            return false;
        width = gArrays.width[s];
        height = gArrays.height[s];
        sixteen = gArrays.cellBytes[s] == CELL_U16;
        return gArrays.cellBytes[s] == CELL_U8 || sixteen;
    }
    void Read(int x, int y, int &r, int &g, int &b) const
    {
        // Channels are interleaved: in a 3-channel array 100 wide, x = 2 and y = 1 start at
        // element 306. The cast to size_t comes first so that a large array does not overflow int.
        size_t at = ((size_t)y * width + x) * gArrays.channels[slot];
        if (sixteen) {
            const uint16_t *p = (const uint16_t *)gArrays.data[slot] + at;
            r = p[0] / 128;
            g = p[1] / 128;
            b = p[2] / 128;
        } else {
            const uint8_t *p = (const uint8_t *)gArrays.data[slot] + at;
            r = p[0];
            g = p[1];
            b = p[2];
        }
    }
};

// Brings the 256 of a full 16-bit value, and anything else outside the range, into the 256 bins.
inline int Bin(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// The values of rows 0..12 of one pixel.
void RowValues(int r, int g, int b, int out[HISTOGRAM_ROWS])
{
    // Fills everything except HR_SHADOWS and HR_HIGHLIGHTS, which depend on the mask and are set
    // by CountBins.
    out[HR_MEAN] = (r + g + b) / 3;
    out[HR_LUMINANCE] = (213 * r + 715 * g + 72 * b) / 1000;
    out[HR_RED] = r;
    out[HR_GREEN] = g;
    out[HR_BLUE] = b;
    out[HR_HUE] = ConvertRgbToHsl(r, g, b, 0);
    out[HR_SATURATION] = ConvertRgbToHsl(r, g, b, 1);
    out[HR_LIGHTNESS] = ConvertRgbToHsl(r, g, b, 2);
    out[HR_BLUE_GREEN] = (b + g) / 2;
    out[HR_BLUE_RED] = (b + r) / 2;
    out[HR_RED_GREEN] = (r + g) / 2;
    int lo = r < g ? r : g, hi = r > g ? r : g;
    out[HR_MINIMUM] = lo < b ? lo : b;
    out[HR_MAXIMUM] = hi > b ? hi : b;
}

// "No Gaps": the pixel to Y, Cb, Cr and back in integers, kept on 0..255.
void RoundTripYCbCr(int &r, int &g, int &b)
{
    // Each division drops its fraction, so a colour can come back slightly changed and land in a
    // neighbouring bin. Pure red (255, 0, 0) gives y 76, cb -43, cr 127 and returns as (254, 1,
    // 0).
    int y = (299 * r + 587 * g + 114 * b) / 1000;
    int cb = (500 * b - 331 * g - 169 * r) / 1000;
    int cr = (500 * r - 418 * g - 82 * b) / 1000;
    b = Bin(y + 1771 * cb / 1000);
    g = Bin(y - (714 * cr + 346 * cb) / 1000);
    r = Bin(y + 1402 * cr / 1000);
}

// The hue, saturation and lightness conversion on the 0..255 scale for the time of a scan.
struct EightBitScale {
    // This initialiser runs before the constructor's body, so it holds the caller's constants and
    // not the 8-bit ones set there. The destructor puts them back on whatever path the scan ends.
    BitDepthConstants saved = gBitDepth;
    EightBitScale()
    {
        SetBitDepthConstants(8);
        ConvertRgbToHsl(-1, -1, -1, 0);   // forget a conversion cached at another depth
    }
    ~EightBitScale()
    {
        gBitDepth = saved;
        ConvertRgbToHsl(-1, -1, -1, 0);
    }
};

// Counts the pixels of a preview array into bins[row][256] (columns outer, rows inner); with
// highest and peak, each row's highest count and the bin that first reached it.
void CountBins(int slot, bool roundTrip, int (*bins)[256], int *highest = nullptr, int *peak = nullptr)
{
    PixelScan scan;
    if (!scan.Begin(slot))
        return;
    EightBitScale scale;
    int mask = gHistogramMaskSlot;
    // A mask slot whose array holds no data counts as no mask, and the two mask rows then stay
    // empty.
    bool masked = mask >= 0 && GetArrayData(mask);
    for (int x = 0; x < scan.width; x++)
        for (int y = 0; y < scan.height; y++) {
            int r, g, b;
            scan.Read(x, y, r, g, b);
            if (roundTrip)
                RoundTripYCbCr(r, g, b);
            int v[HISTOGRAM_ROWS];
            RowValues(r, g, b, v);
            // -1 marks a row this pixel does not belong to. With a mask, a pixel's mean goes to
            // highlights when its mask cell is 128 or more and to shadows otherwise, so the two
            // rows together count every pixel once.
            v[HR_SHADOWS] = v[HR_HIGHLIGHTS] = -1;
            if (masked)
                v[GetArrayCell(mask, x, y, 0) >= 128 ? HR_HIGHLIGHTS : HR_SHADOWS] = v[HR_MEAN];
            for (int row = 0; row < HISTOGRAM_ROWS; row++) {
                // Relies on HR_MAXIMUM being the last row that does not need a mask. Without this
                // test the -1 would be clipped by Bin and counted as black.
                if (row > HR_MAXIMUM && (!masked || v[row] < 0))
                    continue;
                int bin = Bin(v[row]);
                int n = ++bins[row][bin];
                // Strictly greater, so on a tie the bin that got there first stays the peak.
                // Tracking it here saves a second pass over the bins.
                if (highest && n > highest[row]) {
                    highest[row] = n;
                    peak[row] = bin;
                }
            }
        }
}

bool SameVisiblePart(const HistogramCache &c, int divisor, const Rect32 &v)
{
    // Compares place and zoom only. A change of the pixels themselves goes unnoticed, so whoever
    // replaces the source has to clear valid, as SetupFilterRecordFromImage does for a new image.
    return c.valid && c.divisor == divisor && c.left == v.left && c.top == v.top && c.right == v.right &&
           c.bottom == v.bottom;
}

int CurrentDivisor()
{
    return gFilterState.zoom;
}

} // namespace

// Counts the unrendered source once per visible part and keeps only each row's highest count. The
// given array is scratch space: it is refilled and then freed, so its former contents are lost.
// Returns 1 only when a new count was made; 0 means that the kept one still fits or that memory
// ran out.
int UpdateHistogramCache(int array)
{
    int divisor = CurrentDivisor();
    Rect32 v = VisibleProxyRect();
    HistogramCache &c = gHistogramCache;
    if (SameVisiblePart(c, divisor, v))
        return 0;
    if (!AllocArray(array, 256, HISTOGRAM_ROWS, 1, CELL_I32))
        return 0;
    FillArray(array, 0);
    // The row length in this cast has to equal the width passed to AllocArray, or the rows would
    // run into each other.
    int(*bins)[256] = (int(*)[256])gArrays.data[array];
    CountBins(ARRAY_PREVIEW_INPUT, false, bins);
    for (int row = 0; row < HISTOGRAM_ROWS; row++) {
        // Starting at 1 keeps the later division by this scale valid for a row without a single
        // count.
        int highest = 1;
        for (int k = 0; k < 256; k++)
            if (bins[row][k] > highest)
                highest = bins[row][k];
        c.highest[row] = highest;
    }
    c.divisor = divisor;
    c.left = v.left;
    c.top = v.top;
    c.right = v.right;
    c.bottom = v.bottom;
    c.valid = 1;
    FreeArray(array);
    return 1;
}

// Fills the array with one line per row: 256 counts, then the statistics columns that
// DrawHistogram reads. UpdateHistogramCache has to come first because it uses and frees the same
// array; after it the array is made anew in its final size.
int ComputeHistograms(int array, int withSource, int roundTripYCbCr)
{
    if (!IsImageOpen())
        return 0;
    if (withSource)
        UpdateHistogramCache(array);
    if (!AllocArray(array, HISTOGRAM_COLUMNS, HISTOGRAM_ROWS, 1, CELL_I32))
        return 0;
    FillArray(array, 0);
    static int bins[HISTOGRAM_ROWS][256];
    // The bins are static and still hold the counts of the previous call.
    memset(bins, 0, sizeof bins);
    int highestOfRow[HISTOGRAM_ROWS] = {}, peakOfRow[HISTOGRAM_ROWS] = {};
    CountBins(ARRAY_PREVIEW_OUTPUT, roundTripYCbCr != 0, bins, highestOfRow, peakOfRow);
    int32_t *cells = (int32_t *)gArrays.data[array];
    // Rows past this one keep the zeros from FillArray in their mean and thirds columns, while
    // their counts and peak are still written.
    int lastStatisticsRow = gHistogramMaskSlot >= 0 ? HISTOGRAM_ROWS - 1 : HR_MAXIMUM;
    for (int row = 0; row < HISTOGRAM_ROWS; row++) {
        int32_t *out = cells + (size_t)row * HISTOGRAM_COLUMNS;
        int64_t pixels = 0, sum = 0, thirds[3] = {0, 0, 0};
        for (int k = 0; k < 256; k++) {
            int n = bins[row][k];
            out[k] = n;
            pixels += n;
            sum += (int64_t)k * n;
            // Bins 0 to 84 are dark, 85 to 170 middle and 171 to 255 bright: 85, 86 and 85 bins.
            thirds[k <= 84 ? 0 : k <= 170 ? 1 : 2] += n;
        }
        out[HIST_HIGHEST_COUNT] = highestOfRow[row];
        out[HIST_PEAK_BIN] = peakOfRow[row];
        if (row <= lastStatisticsRow) {
            out[HIST_MEAN] = pixels ? (int32_t)(sum / pixels) : 0;
            out[HIST_COUNT_DARK] = (int32_t)thirds[0];
            out[HIST_COUNT_MIDDLE] = (int32_t)thirds[1];
            out[HIST_COUNT_BRIGHT] = (int32_t)thirds[2];
        }
    }
    return 1;
}

// ------------------------------------------------------------------ drawing

namespace {

// COLORREF keeps red in the lowest byte and blue in the third, so these read as blue, green, red.
enum {
    RED = 0x0000FF,
    GREEN = 0x00FF00,
    DARK_GREEN = 0x00A000,
    BLUE = 0xFF0000,
    WHITE = 0xFFFFFF,
    BLACK = 0x000000,
    BASELINE_GREY = 0x888888,
    SOFT_WHITE = 0xD2D2D2,
};

struct HistogramView {
    const int32_t *cells;
    int Cell(int row, int column) const { return cells[(size_t)row * HISTOGRAM_COLUMNS + column]; }
    // The drawn row of a single-row type.
    static int RowOfType(int type) { return type <= HT_LIGHTNESS ? type - 1 : type - 2; }
    // HT_RGB has no row of its own: its count is the sum of the three channel rows, so each pixel
    // is counted three times. HT_COLORS must not be passed here, as it stands for three separate
    // rows.
    int Count(int type, int bin) const
    {
        if (type == HT_RGB)
            return Cell(HR_RED, bin) + Cell(HR_GREEN, bin) + Cell(HR_BLUE, bin);
        return Cell(RowOfType(type), bin);
    }
};

COLORREF TypeColour(int type)
{
    switch (type) {
    case HT_RED:
    case HT_SATURATION: return RED;
    case HT_GREEN: return DARK_GREEN;
    case HT_BLUE: return BLUE;
    case HT_CYAN: return 0xC0C000;
    case HT_MAGENTA: return 0xFF00FF;
    case HT_YELLOW: return 0x00FFFF;
    default: return BLACK;
    }
}

COLORREF HueColour(int hue, int lightness)
{
    // The gradient style passes lightness values below 0 near the baseline of a tall panel.
    lightness = lightness < 0 ? 0 : lightness > 255 ? 255 : lightness;
    return RGB(ConvertHslToRgb(hue, 255, lightness, 0), ConvertHslToRgb(hue, 255, lightness, 1),
               ConvertHslToRgb(hue, 255, lightness, 2));
}

COLORREF GradientColour(int type, int v, int hueLightness)
{
    switch (type) {
    case HT_RED: return RGB(v, 0, 0);
    case HT_GREEN: return RGB(0, v, 0);
    case HT_BLUE: return RGB(0, 0, v);
    case HT_CYAN: return RGB(0, v, v);
    case HT_MAGENTA: return RGB(v, 0, v);
    case HT_YELLOW: return RGB(v, v, 0);
    case HT_HUE: return HueColour(v, hueLightness);
    // Runs from mid grey (128, 128, 128) at 0 to (255, 1, 1) at 255.
    case HT_SATURATION: return RGB(128 + v / 2, 128 - v / 2, 128 - v / 2);
    default: return RGB(v, v, v);
    }
}

void VerticalRun(int x, int fromY, int toY, COLORREF colour)
{
    // Put in order so that a rising and a falling line both work. Both ends are drawn, so equal
    // heights still give one pixel.
    if (fromY > toY) {
        int t = fromY;
        fromY = toY;
        toY = t;
    }
    for (int y = fromY; y <= toY; y++)
        SetSurfacePixel(x, y, colour);
}

// A format of a text row for SetControlTextFormatted: only %d conversions (with flags and a
// width) and "%%", at most `conversions` of them.
bool SafeFormat(const char *format, int conversions)
{
    if (!format)
        return false;
    // The formats come from a text array and are filled with int arguments, so a conversion such
    // as %s or %ld, or one too many, would read arguments that were not passed. Fewer conversions
    // than allowed are accepted.
    int seen = 0;
    for (const char *p = format; *p; p++) {
        if (*p != '%')
            continue;
        p++;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '0' || *p == '#')
            p++;
        while (*p >= '0' && *p <= '9')
            p++;
        // A lone % at the end of the text also fails here, because p then stands on the
        // terminator.
        if (*p != 'd' && *p != 'i')
            return false;
        if (++seen > conversions)
            return false;
    }
    return true;
}

void WriteStatistics(const HistogramView &h, int type, int peakText, int percentText, int textArray,
                     int percentFormatRow, int peakFormatRow)
{
    if (percentText != -1) {
        if (type == HT_HUE) {
            SetControlText(percentText, "");
        } else {
            int64_t counts[3] = {0, 0, 0}, total = 0;
            int rows[3] = {HR_RED, HR_GREEN, HR_BLUE};
            int rowCount = type == HT_RGB || type == HT_COLORS ? 3 : 1;
            if (rowCount == 1)
                rows[0] = HistogramView::RowOfType(type);
            for (int i = 0; i < rowCount; i++) {
                // Depends on the dark, middle and bright columns lying next to each other in that
                // order.
                for (int k = 0; k < 3; k++)
                    counts[k] += h.Cell(rows[i], HIST_COUNT_DARK + k);
                for (int k = 0; k < 256; k++)
                    total += h.Cell(rows[i], k);
            }
            if (type == HT_COLORS) {   // the mean of the three rows
                for (int64_t &c : counts)
                    c /= 3;
                total /= 3;
            }
            const char *format = GetArrayText(textArray, percentFormatRow);
            // With no pixels or an unsuitable format the control keeps its former text.
            // Percentages are cut, not rounded: three equal thirds show as 33, 33 and 33.
            if (total > 0 && SafeFormat(format, 3))
                SetControlTextFormatted(percentText, format, (int)(counts[0] * 100 / total),
                                        (int)(counts[1] * 100 / total), (int)(counts[2] * 100 / total));
        }
    }
    if (peakText != -1) {
        int peak = 0, mean = 0;
        if (type == HT_RGB) {
            // The stored peaks cannot be used for the sum, since the three channels may peak in
            // different bins. The summed counts are searched instead, and the lowest bin wins a
            // tie. The triple counting cancels out in the mean.
            int64_t highest = -1, sum = 0, pixels = 0;
            for (int k = 0; k < 256; k++) {
                int64_t n = h.Count(HT_RGB, k);
                if (n > highest) {
                    highest = n;
                    peak = k;
                }
                sum += k * n;
                pixels += n;
            }
            mean = pixels ? (int)(sum / pixels) : 0;
        } else if (type == HT_COLORS) {
            // the channel with the highest peak; on a tie blue before green before red
            int channel = HR_RED;
            if (h.Cell(HR_GREEN, HIST_HIGHEST_COUNT) >= h.Cell(channel, HIST_HIGHEST_COUNT))
                channel = HR_GREEN;
            if (h.Cell(HR_BLUE, HIST_HIGHEST_COUNT) >= h.Cell(channel, HIST_HIGHEST_COUNT))
                channel = HR_BLUE;
            peak = h.Cell(channel, HIST_PEAK_BIN);
            mean = (h.Cell(HR_RED, HIST_MEAN) + h.Cell(HR_GREEN, HIST_MEAN) + h.Cell(HR_BLUE, HIST_MEAN)) / 3;
        } else {
            int row = HistogramView::RowOfType(type);
            peak = h.Cell(row, HIST_PEAK_BIN);
            mean = h.Cell(row, HIST_MEAN);
        }
        const char *format = GetArrayText(textArray, peakFormatRow);
        if (SafeFormat(format, 2))
            SetControlTextFormatted(peakText, format, peak, mean);
    }
}

} // namespace

int DrawHistogram(int array, int control, int type, int style, int peakText, int percentText, int textArray,
                  int percentFormatRow, int peakFormatRow, int scaleToSource)
{
    if (!GetArrayData(array) || gArrays.cellBytes[array] != CELL_I32 || gArrays.width[array] < HISTOGRAM_COLUMNS ||
        gArrays.height[array] < HISTOGRAM_ROWS || gArrays.channels[array] != 1)
        return 0;
    if (type < 0 || type >= HISTOGRAM_TYPES)
        return 0;
    HistogramView h = {(const int32_t *)gArrays.data[array]};
    int n = GetControlWindowRect(control, 2), height = GetControlWindowRect(control, 3);
    if (n < 1 || height < 4)
        return 0;
    // With a height of 100 the baseline is row 97, the white line under it row 98, and row 99
    // stays background. A full bar of 97 pixels then ends exactly at row 0. The minimum height of
    // 4 leaves room for one pixel of bar.
    int baseline = height - 3;

    // the scale
    int64_t m = 0;
    const HistogramCache &cache = gHistogramCache;
    // Scaling to the source keeps the bars comparable while settings change. When no source count
    // is valid, the histogram's own highest count is used.
    bool fromSource = scaleToSource && cache.valid;
    if (type == HT_RGB) {
        if (fromSource) {
            // The sum of the three peaks is at least as high as the source's highest summed bin,
            // which the cache does not keep.
            m = (int64_t)cache.highest[HR_RED] + cache.highest[HR_GREEN] + cache.highest[HR_BLUE];
        } else {
            for (int k = 0; k < 256; k++)
                if (h.Count(HT_RGB, k) > m)
                    m = h.Count(HT_RGB, k);
        }
    } else if (type == HT_COLORS) {
        for (int row = HR_RED; row <= HR_BLUE; row++) {
            int64_t v = fromSource ? cache.highest[row] : h.Cell(row, HIST_HIGHEST_COUNT);
            if (v > m)
                m = v;
        }
    } else {
        int row = HistogramView::RowOfType(type);
        m = fromSource ? cache.highest[row] : h.Cell(row, HIST_HIGHEST_COUNT);
    }
    int64_t pixels = 0;
    for (int k = 0; k < 256; k++)
        pixels += type == HT_COLORS ? h.Count(HT_RGB, k) : h.Count(type, k);
    // Both tests are needed: the source scale is at least 1 even when the rendered histogram is
    // empty. Leaving here changes neither the control's picture nor its texts.
    if (m <= 0 || pixels == 0)
        return 0;

    int owner = GetSheetOwner(control, 0);
    // When the control sits on a sheet, the owner's colour is taken so that the panel blends in;
    // -1 means no colour is set.
    COLORREF background = owner >= 0 ? GetControlBackColor(owner) : GetControlBackColor(control);
    if ((int)background == -1)
        background = GetSysColor(COLOR_BTNFACE);
    if (!BeginSurfaceUnscaled(control))
        return 0;
    FillSurface(background);

    BitDepthConstants savedDepth = gBitDepth;
    SetBitDepthConstants(8);
    ConvertHslToRgb(-1, -1, -1, 0);   // forget a conversion cached at another depth
    // With baseline 97 and m = 200, a count of 50 gives 24 pixels and a count of 2 gives none.
    // Rendered counts can exceed a scale taken from the source, hence the upper limit.
    auto barHeight = [&](int64_t count) {
        int64_t b = (int64_t)baseline * count / m;
        return (int)(b > baseline ? baseline : b < 0 ? 0 : b);
    };
    bool softWhite = AreVisualStylesActive() != 0;
    // -1 means no column has been drawn yet, so the line style starts at its own height instead of
    // rising from the baseline.
    int previous[3] = {-1, -1, -1};
    for (int i = 0; i < n; i++) {
        // Stretches or thins the 256 bins to the control's width: 512 pixels show each bin twice,
        // 128 pixels only every second one.
        int bin = (int)((int64_t)i * 256 / n);
        SetSurfacePixel(i, baseline, BASELINE_GREY);
        SetSurfacePixel(i, baseline + 1, WHITE);
        if (type == HT_COLORS) {
            int bars[3];
            for (int c = 0; c < 3; c++)
                bars[c] = barHeight(h.Cell(HR_RED + c, bin));
            static const COLORREF kFilled[3] = {RED, GREEN, BLUE};
            static const COLORREF kLines[3] = {RED, DARK_GREEN, BLUE};
            int tallest = bars[0] > bars[1] ? bars[0] : bars[1];
            if (bars[2] > tallest)
                tallest = bars[2];
            switch (style) {
            case HS_FILLED:
            case HS_GRADIENT:
                for (int k = 1; k <= tallest; k++) {
                    COLORREF colour = 0;
                    int reached = 0;
                    // Each channel adds its value in its own byte, so overlaps mix without
                    // carrying over: red and green give yellow, all three give white. This needs
                    // the red, green and blue rows to be consecutive.
                    for (int c = 0; c < 3; c++)
                        if (k <= bars[c]) {
                            reached++;
                            colour += style == HS_FILLED ? kFilled[c] : (COLORREF)bin << (8 * c);
                        }
                    if (style == HS_FILLED && reached == 3 && softWhite)
                        colour = SOFT_WHITE;
                    SetSurfacePixel(i, baseline - k, colour);
                }
                break;
            case HS_LINE:
                for (int c = 0; c < 3; c++) {
                    // The run joins the last column's height to this one within the current
                    // column, which leaves no gap at steep steps. Later channels paint over
                    // earlier ones.
                    int from = previous[c] < 0 ? bars[c] : previous[c];
                    VerticalRun(i, baseline - from, baseline - bars[c], kLines[c]);
                }
                break;
            default:
                for (int c = 0; c < 3; c++)
                    SetSurfacePixel(i, baseline - bars[c], kLines[c]);
                break;
            }
            for (int c = 0; c < 3; c++)
                previous[c] = bars[c];
            continue;
        }
        int bar = barHeight(h.Count(type, bin));
        COLORREF colour = TypeColour(type);
        switch (style) {
        case HS_FILLED:
            if (type == HT_HUE)
                colour = HueColour(bin, 128);
            for (int k = 1; k <= bar; k++)
                SetSurfacePixel(i, baseline - k, colour);
            break;
        case HS_GRADIENT:
            for (int k = 1; k <= bar; k++) {
                int y = baseline - k;
                // For the hue type the lightness grows by 2 per pixel upward and reaches 255 at
                // the top of a full bar: at height 200 the topmost pixel has k = 197, and 261 -
                // 400 + 394 = 255. The other types ignore this argument.
                SetSurfacePixel(i, y, GradientColour(type, bin, 261 - 2 * height + 2 * (baseline - y)));
            }
            break;
        case HS_LINE: {
            int from = previous[0] < 0 ? bar : previous[0];
            VerticalRun(i, baseline - from, baseline - bar, colour);
            break;
        }
        default:
            SetSurfacePixel(i, baseline - bar, colour);
            break;
        }
        previous[0] = bar;
    }
    // Nothing between the change of the constants and this point may return early, or later
    // conversions would run on the 8-bit scale and the surface would stay open.
    gBitDepth = savedDepth;
    ConvertHslToRgb(-1, -1, -1, 0);

    if (type != HT_HUE) {
        // The guides stand at the borders of the thirds counted by ComputeHistograms: columns 85
        // and 170 at a width of 256. They are drawn after the bars so that they stay visible, in
        // alternating pairs of white and black pixels.
        int guides[2] = {(int)((int64_t)85 * n / 256), (int)((int64_t)170 * n / 256)};
        for (int x : guides)
            for (int y = baseline; y >= 1; y--)
                SetSurfacePixel(x, y, ((baseline - y) / 2) % 2 == 0 ? WHITE : BLACK);
    }
    EndSurface(control);

    WriteStatistics(h, type, peakText, percentText, textArray, percentFormatRow, peakFormatRow);
    return 1;
}
