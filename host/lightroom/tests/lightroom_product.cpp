/*
 * Supplies a small dialog and a render that blends a picture toward its negative, all reached
 * through the callbacks in gTestHooks. The build callback lays out the controls from the client
 * size, and the render later takes the slider's position from the filter state's controlValues. An
 * optional global hook runs once the pixels are written.
 */
#include "lightroom_product.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/views.h"
#include "test_product.h"

#include <string>

void (*gLightroomRenderDone)(FilterState *s);

int BuildLightroomProduct(FilterState *)
{
    int W = GetClientWidthDU(), H = GetClientHeightDU();
    // the preview as the products place it while one image is open
    SetControlPosition(HC_PREVIEW, 5, 22, W - (QV_CONTROL_SLOTS == 256 ? 184 : 189), H - 45);
    SetControlAnchor(HC_PREVIEW, AF_LEFT | AF_RIGHT | AF_TOP | AF_BOTTOM);
    // the zoom row and the progress bar in the product's column, clear of the image list panel
    SetControlPosition(HC_ZOOM, W - 178, H - 19, -1, -1);
    SetControlAnchor(HC_ZOOM, AF_RIGHT | AF_BOTTOM);
    SetControlPosition(HC_PROGRESS, W - 178, H - 34, 170, 8);
    SetControlAnchor(HC_PROGRESS, AF_RIGHT | AF_BOTTOM);
    CreateControl(HC_OK, CK_BUTTON, "OK", W - 96, H - 20, 44, 15, 0, 0, CP_HOVER_EVENTS, -1);
    SetControlAction(HC_OK, ACT_OK);
    SetControlAnchor(HC_OK, AF_RIGHT | AF_BOTTOM);
    CreateControl(HC_CANCEL, CK_BUTTON, "Cancel", W - 48, H - 20, 44, 15, 0, 0, CP_HOVER_EVENTS, -1);
    SetControlAction(HC_CANCEL, ACT_CANCEL);
    SetControlAnchor(HC_CANCEL, AF_RIGHT | AF_BOTTOM);
    CreateControl(LP_AMOUNT, CK_SLIDER, "Amount", W - 146, 30, 100, 12, 0, 0, CP_HOVER_EVENTS, -1);
    SetControlRange(LP_AMOUNT, 0, 100);
    SetControlValue(LP_AMOUNT, 100);
    SetControlAction(LP_AMOUNT, ACT_UPDATE_PREVIEW);
    SetControlAnchor(LP_AMOUNT, AF_RIGHT | AF_TOP);
    CreateControl(LP_HELP_TEXT, CK_TEXT, "", W - 178, 60, 170, 60, 0, 0, 0, -1);
    SetControlAnchor(LP_HELP_TEXT, AF_RIGHT | AF_TOP);
    // A negative HCN_ZOOM_COMBO means the build has no such combo, so LP_ZOOM_COMBO is not
    // created. Unlike the slider it gets no action here: its commands are dealt with in
    // HandleLightroomProductEvent.
    if (HCN_ZOOM_COMBO >= 0) {
        std::string rows;
        // Every row, the last included, ends in a newline.
        for (const char *row : kZoomComboRows)
            rows += std::string(row) + "\n";
        CreateControl(LP_ZOOM_COMBO, CK_COMBOBOX, rows.c_str(), W - 178, 130, 60, 200, CBS_DROPDOWNLIST, 0,
                      CP_HOVER_EVENTS, -1);
        SetControlValue(LP_ZOOM_COMBO, ZOOM_ROW_FIT);
        SetControlAnchor(LP_ZOOM_COMBO, AF_RIGHT | AF_TOP);
    }
    return 1;
}

int HandleLightroomProductEvent(FilterState *, int control, int event, int previousValue)
{
    if (control == LP_ZOOM_COMBO && event == EV_COMMAND)
        HandleZoomCombo(LP_ZOOM_COMBO, -1, -1, previousValue);
    return 0;
}

int RenderLightroomProduct(FilterState *s)
{
    int maximum = s->imageMode == IMAGE_MODE_RGB48 ? 32768 : 255;
    int amount = s->controlValues[LP_AMOUNT];
    const PixelAccessorTable &a = s->accessors;
    const WorkRect &r = s->workRect;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            for (int c = 0; c < 3; c++) {
                int v = a.readSource(x, y, c);
                // Multiplying before dividing matters, as amount / 100 alone would be 0 below 100.
                // With maximum 255, v 200 and amount 50: -145 * 50 / 100 truncates to -72, giving
                // 128. Amounts from 0 to 100 keep the result between v and maximum - v.
                a.writeOutput(x, y, c, v + (maximum - 2 * v) * amount / 100);
            }
    // Runs after the last pixel, even for an empty rectangle, and cannot alter the return value.
    if (gLightroomRenderDone)
        gLightroomRenderDone(s);
    return 1;
}

void InstallLightroomProduct()
{
    // Leaves gLightroomRenderDone alone; a caller sets that separately.
    gTestHooks.buildControls = BuildLightroomProduct;
    gTestHooks.handleEvent = HandleLightroomProductEvent;
    gTestHooks.render = RenderLightroomProduct;
}
