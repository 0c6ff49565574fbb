// The zoom ladder of the product's zoom combo and its "+" and "-" buttons: factors 32, 16,
// 12, 8 .. 2 (zoomed in), divisors 1 .. 12, 14, 16 (zoomed out) and Fit.
#include "host/views.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "host/render_road.h"

// Translates between combo rows and pairs of divisor and factor, and steps along the same ladder
// for the buttons. Both handlers end in the same sequence: the pair goes to SetPreviewZoom, the
// preview is redrawn and EV_ZOOM_CHANGED is raised last. The combo handler starts from the
// selected row, the button handler from the zoom held in gFilterState. A ladder pair has at most
// one value other than 1. The texts, kFactorOfRow and the row arithmetic share one order and must
// change together.
const char *const kZoomComboRows[ZOOM_COMBO_ROWS] = {
    "3200%", "1600%", "1200%", "800%", "700%", "600%", "500%", "400%", "300%", "200%", "---",
    "100%",  "50%",   "33%",   "25%",  "20%",  "16%",  "14%",  "12%",  "11%",  "10%",  "9%",
    "8%",    "7%",    "6%",    "---",  "Fit"};

enum {
    LARGEST_FACTOR = 32,
    LARGEST_DIVISOR = 16,
};

static const int kFactorOfRow[10] = {32, 16, 12, 8, 7, 6, 5, 4, 3, 2};

int ZoomOfComboRow(int row, int *divisor, int *factor)
{
    int d = 1, f = 1;
    // A row outside the table leaves both outputs untouched.
    if (row < 0 || row >= ZOOM_COMBO_ROWS)
        return 0;
    // Row 3 gives factor 8 with divisor 1; row 15 gives divisor 5 with factor 1.
    if (row < ZOOM_ROW_UPPER_SEPARATOR)
        f = kFactorOfRow[row];
    else if (row == ZOOM_ROW_UPPER_SEPARATOR)
        d = 1;
    else if (row < ZOOM_ROW_DIVISOR_14)
        d = row - 10;
    else if (row == ZOOM_ROW_DIVISOR_14)
        d = 14;
    else if (row == ZOOM_ROW_DIVISOR_16 || row == ZOOM_ROW_LOWER_SEPARATOR)
        d = 16;
    else
        d = ZOOM_FIT;
    *divisor = d;
    *factor = f;
    return 1;
}

int ComboRowOfZoom(int divisor, int factor)
{
    // Fit and the divisors 14 and 16 are tested first because divisor + 10 does not give their
    // rows; the factor is ignored for them.
    if (divisor == ZOOM_FIT)
        return ZOOM_ROW_FIT;
    if (divisor == 14)
        return ZOOM_ROW_DIVISOR_14;
    if (divisor == 16)
        return ZOOM_ROW_DIVISOR_16;
    // Divisors 1 to 12 land on rows 11 to 22.
    if (factor <= 1)
        return divisor + 10;
    if (factor == 32)
        return 0;
    if (factor == 16)
        return 1;
    if (factor == 12)
        return 2;
    // Factors 8 to 2 are consecutive: 8 gives row 3, 2 gives row 9.
    return 11 - factor;
}

void StepZoom(int zoomIn, int *divisor, int *factor)
{
    int d = *divisor, f = *factor;
    if (!zoomIn) {
        if (f <= 1) {
            // The ladder skips 13 and 15; a step from 16 gives 17, which the limit below brings
            // back to 16.
            d = d == 12 ? 14 : d == 14 ? 16 : d + 1;
            if (d <= 0)
                d = 1;
            if (d > LARGEST_DIVISOR)
                d = LARGEST_DIVISOR;
            f = 1;
        } else {
            f = f == 32 ? 16 : f == 16 ? 12 : f == 12 ? 8 : f - 1;
            d = 1;
        }
    } else {
        if (f <= 1) {
            d = d == 16 ? 14 : d == 14 ? 12 : d - 1;
            f = 1;
            // Zooming in from divisor 1 gives 0, the crossing from reduction to enlargement: the
            // result is factor 2.
            if (d <= 0) {
                d = 1;
                f = 2;
            }
            if (d > LARGEST_DIVISOR)
                d = LARGEST_DIVISOR;
        } else {
            // Factor 32 stays at 32.
            f = f >= 16 ? 32 : f == 12 ? 16 : f == 8 ? 12 : f + 1;
            d = 1;
        }
    }
    *divisor = d;
    *factor = f;
}

// Enables or disables a button and keeps whether it is shown.
static void EnableButton(int n, bool enabled)
{
    int state = GetControlState(n);
    // A state of -1 counts as shown and enabled, so the button stays visible.
    if (state == -1)
        state = CS_VISIBLE | CS_ENABLED;
    state = enabled ? (state | CS_ENABLED) : (state & ~CS_ENABLED);
    SetControlState(n, state & (CS_VISIBLE | CS_ENABLED));
}

static int CurrentFactor()
{
    int m = gFilterState.magnification;
    return m < 1 ? 1 : m;
}

int HandleZoomCombo(int combo, int plusButton, int minusButton, int previousRow)
{
    int row = GetControlValue(combo);
    // Coming from row 9 the selection goes on to 11, from row 11 back to 9.
    if (row == ZOOM_ROW_UPPER_SEPARATOR && previousRow != row) {
        row = previousRow < ZOOM_ROW_UPPER_SEPARATOR ? ZOOM_ROW_FULL_SIZE : ZOOM_ROW_UPPER_SEPARATOR - 1;
        SetControlValue(combo, row);
    } else if (row == ZOOM_ROW_LOWER_SEPARATOR && previousRow != row) {
        row = previousRow < ZOOM_ROW_LOWER_SEPARATOR ? ZOOM_ROW_FIT : ZOOM_ROW_DIVISOR_16;
        SetControlValue(combo, row);
    }
    // These values stay in force when ZoomOfComboRow rejects the row.
    int divisor = 1, factor = 1;
    ZoomOfComboRow(row, &divisor, &factor);

    if (factor == LARGEST_FACTOR) {
        EnableButton(plusButton, false);
        EnableButton(minusButton, true);
    } else if (divisor == LARGEST_DIVISOR) {
        EnableButton(minusButton, false);
        EnableButton(plusButton, true);
    } else {
        EnableButton(plusButton, true);
        EnableButton(minusButton, true);
    }
    int result = SetPreviewZoom(divisor, factor);
    RedrawPreview();
    SetControlFocus(combo);
    DispatchControlEvent(HC_PREVIEW, EV_ZOOM_CHANGED, 0);
    return result;
}

int HandleZoomButtons(int pressed, int combo, int plusButton, int minusButton)
{
    if (pressed != plusButton && pressed != minusButton) {
        DispatchControlEvent(HC_PREVIEW, EV_ZOOM_CHANGED, 0);
        return 1;
    }
    bool zoomIn = pressed == plusButton;
    int divisor = gFilterState.zoom, factor = CurrentFactor();
    StepZoom(zoomIn, &divisor, &factor);
    // Only the end in the direction of travel needs a test; the opposite button is enabled because
    // the step leads away from its end.
    if (zoomIn) {
        if (factor == LARGEST_FACTOR)
            EnableButton(plusButton, false);
        EnableButton(minusButton, true);
    } else {
        if (divisor == LARGEST_DIVISOR)
            EnableButton(minusButton, false);
        EnableButton(plusButton, true);
    }
    SetControlValue(combo, ComboRowOfZoom(divisor, factor));
    SetPreviewZoom(divisor, factor);
    RedrawPreview();
    DispatchControlEvent(HC_PREVIEW, EV_ZOOM_CHANGED, 0);
    return 1;
}

void RefreshPreviewProxy()
{
    FilterWindowState &w = gFilterWindow;
    // Without an attached call state the global one is used.
    FilterCallState *callState = w.callState ? w.callState : &gFilterCallState;
    SetupPreviewProxy(callState, &w.zoomDivisor, w.zoomDivisor, w.scrollOrigin);
}
