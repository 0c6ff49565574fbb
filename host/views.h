// The views around the preview that the product shows and the host computes and draws: the
// zoom combo with its "+" and "-" buttons, the navigator thumbnail with a frame around the
// visible part, the readout of the pixel under the pointer and the histogram panel. The
// product owns the controls and calls these services from its event handler; all of them
// run on the main thread.
#pragma once
#include <stdint.h>
#include "host/filter_record.h"

// The part of the image that the preview shows, in proxy coordinates (the filter record's
// in-rectangle relative to its filter rectangle reduced by the zoom divisor): the rectangle
// of the rendered arrays 97 and 98.
Rect32 VisibleProxyRect();

// ------------------------------------------------------------------ zoom

// Rows of the zoom combo: 0..9 the factors 32, 16, 12, 8, 7, 6, 5, 4, 3, 2 ("3200%" ..
// "200%"), 10 a separator, 11..22 the divisors 1..12 ("100%" .. "8%"), 23 divisor 14,
// 24 divisor 16, 25 a separator, 26 "Fit".
enum ZoomComboRows {
    ZOOM_ROW_FIRST_FACTOR = 0,
    ZOOM_ROW_UPPER_SEPARATOR = 10,
    ZOOM_ROW_FULL_SIZE = 11,
    ZOOM_ROW_DIVISOR_14 = 23,
    ZOOM_ROW_DIVISOR_16 = 24,
    ZOOM_ROW_LOWER_SEPARATOR = 25,
    ZOOM_ROW_FIT = 26,
    ZOOM_COMBO_ROWS = 27,
};
// The texts of the 27 rows, separators as "---".
extern const char *const kZoomComboRows[ZOOM_COMBO_ROWS];

// The divisor (ZOOM_FIT for Fit) and factor of a combo row; the separators give divisor 1
// (row 10) and 16 (row 25). 0 for a row outside 0..26.
int ZoomOfComboRow(int row, int *divisor, int *factor);
// The combo row that shows a divisor and factor.
int ComboRowOfZoom(int divisor, int factor);
// One step of the ladder from (divisor, factor): zoomIn not 0 for "+". Writes the new pair.
void StepZoom(int zoomIn, int *divisor, int *factor);

// The combo's new row is applied (a separator moves the combo on to the next row in the
// direction of travel), the buttons at the ends of the ladder are disabled, the preview
// shows the new zoom and the product gets EV_ZOOM_CHANGED on the preview. 1 when the zoom
// changed.
int HandleZoomCombo(int combo, int plusButton, int minusButton, int previousRow);
// One step along the ladder for the pressed button (another control only raises
// EV_ZOOM_CHANGED). Returns 1.
int HandleZoomButtons(int pressed, int combo, int plusButton, int minusButton);
// The preview proxy again at the current zoom and scroll position.
void RefreshPreviewProxy();

// ------------------------------------------------------------------ navigator

// The open image reduced to the largest size of its aspect that fits the box, into the
// array as 8-bit RGB, converted for the display unless colour management is off. 0 without
// an image size or when the reduction fails.
int BuildNavigatorImage(int array, int boxWidth, int boxHeight);
// BuildNavigatorImage through the given display transform (null: the pixels as they are).
int BuildNavigatorImageWith(int array, int boxWidth, int boxHeight, int (*transform)(void *, void *, int));
// Builds the thumbnail for the control's size when the array is empty. 0 without an open
// image, else 1.
int UpdateNavigatorImage(int control, int array);
// The thumbnail centred on the control's sheet colour with a red frame around the visible
// part of the preview (only the background without a thumbnail). Returns 1.
int DrawNavigator(int control, int array);
// DrawNavigator on the product's navigator while its info panel shows the navigator page,
// after the preview has moved or another image is shown. 1 when drawn, else 0.
int RedrawNavigatorIfShown();
// Mode of ScrollToNavigatorPoint that scrolls without rendering the full preview.
enum { NAVIGATOR_NO_RENDER = -123456 };
// Centres the preview on the point of the thumbnail under the pointer. Returns 1.
int ScrollToNavigatorPoint(int control, int array, int mode);
// While the left button is down the preview follows the pointer without rendering; the
// release renders once. Returns 1.
int DragNavigator(int control, int array);

// ------------------------------------------------------------------ pixel readout

// The swatch takes the colour of the rendered pixel under the pointer, text1 its
// "R: %03d, G: %03d, B: %03d", text2 its "H: %03d, S: %03d, L: %03d" and positionText
// "x: %d\ny: %d" in image pixels. 0 without an open image.
int UpdatePixelReadout(int swatch, int text1, int text2, int positionText);

// ------------------------------------------------------------------ histograms

// Rows of the histogram array (array 5): 262 x 15 int32 cells.
enum HistogramRows {
    HR_MEAN = 0,         // (R + G + B) / 3
    HR_LUMINANCE = 1,    // (213 R + 715 G + 72 B) / 1000
    HR_RED = 2,
    HR_GREEN = 3,
    HR_BLUE = 4,
    HR_HUE = 5,
    HR_SATURATION = 6,
    HR_LIGHTNESS = 7,
    HR_BLUE_GREEN = 8,   // (B + G) / 2
    HR_BLUE_RED = 9,     // (B + R) / 2
    HR_RED_GREEN = 10,   // (R + G) / 2
    HR_MINIMUM = 11,
    HR_MAXIMUM = 12,
    HR_SHADOWS = 13,     // with a mask array: pixels the mask leaves below 128
    HR_HIGHLIGHTS = 14,  // and those where it holds 128 or more
    HISTOGRAM_ROWS = 15,
};
// Columns after the 256 bins.
enum HistogramColumns {
    HIST_HIGHEST_COUNT = 256,
    HIST_PEAK_BIN = 257,
    HIST_MEAN = 258,
    HIST_COUNT_DARK = 259,     // bins 0..84
    HIST_COUNT_MIDDLE = 260,   // bins 85..170
    HIST_COUNT_BRIGHT = 261,   // bins 171..255
    HISTOGRAM_COLUMNS = 262,
};
// Types (the product's type combo) and styles (its style combo).
enum HistogramTypes {
    HT_RGB = 0, HT_INTENSITY, HT_LUMINOSITY, HT_RED, HT_GREEN, HT_BLUE, HT_HUE, HT_SATURATION,
    HT_LIGHTNESS, HT_COLORS, HT_CYAN, HT_MAGENTA, HT_YELLOW, HT_BLACK, HT_WHITE,
    HISTOGRAM_TYPES,
};
enum HistogramStyles { HS_FILLED = 0, HS_GRADIENT = 1, HS_LINE = 2, HS_DOT = 3 };

// The highest counts of the source histograms over the visible part, with the zoom divisor
// and visible rectangle they were computed for.
struct HistogramCache {
    int highest[HISTOGRAM_ROWS];   // each at least 1 once computed
    int divisor;
    int left, top, right, bottom;
    int valid;
};
extern HistogramCache gHistogramCache;

// The lighting product counts each pixel's mean in row 13 or 14 by its mask array (below 128
// or not, at the pixel's place in the visible part) and fills the statistics of every row.
// -1 (the start) leaves rows 13 and 14 empty. Returns the previous slot.
int SetHistogramMaskArray(int slot);

// Recomputes the cached highest counts of the unrendered source when the zoom divisor or
// the visible rectangle changed (the array is used as scratch and freed): 1 when it did.
int UpdateHistogramCache(int array);
// The histograms of the rendered visible part with their statistics into the array; with
// withSource the source cache is brought up to date first; with roundTripYCbCr every pixel
// goes to YCbCr and back in integers first ("No Gaps"). 0 without an open image.
int ComputeHistograms(int array, int withSource, int roundTripYCbCr);
// Draws a histogram type in a style into the control (guides at 85 and 170 except for Hue)
// and, when the text controls are not -1, writes the percentages of the dark, middle and
// bright thirds and the peak bin with the mean into them, formatted by the rows of the text
// array. scaleToSource takes the scale from the cached source counts. 1 when drawn; 0 when
// the array is empty or the histogram holds no pixel.
int DrawHistogram(int array, int control, int type, int style, int peakText, int percentText, int textArray,
                  int percentFormatRow, int peakFormatRow, int scaleToSource);
