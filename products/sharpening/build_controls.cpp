// Keenwick's BuildControls: the window held still while it is built, every row of the control
// table, OK with the keyboard focus, the track colours of the classic look and the thinner
// tracks of the themed one.
#include "products/sharpening/control_table.h"
#include "framework/controls.h"
#include "framework/controls_internal.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "imaging/threads.h"
#include "framework/events.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"

#include <stdio.h>
#include <initializer_list>

namespace {
// Sliders whose track starts white or black in the classic look (BeforeRender re-tints most
// of them on every render).
const int kWhiteTracks[] = {0, 2};
const int kBlackTracks[] = {10, 11, 12, 68, 69, 78, 79};

// The tabs hold five short captions in a narrow panel: their items get a small padding and
// no minimum width, so that every item shows without the scroll arrows.
void NarrowTabItems(int n)
{
    if (HWND tab = controls::MainWindow(n)) {
        SendMessageA(tab, TCM_SETPADDING, 0, MAKELPARAM(4, 3));
        SendMessageA(tab, TCM_SETMINTABWIDTH, 0, 16);
    }
}
// The narrow combo boxes of the Calibrate sheet and the zoom: their lists open wide enough to
// show whole items ("Default", "Softproof") even where the closed box is narrower.
const int kNarrowLists[] = {218, 220, 221, 222, 224, 225, 226, 228, 229, 231, 233, 87};

void WidenList(int n)
{
    if (HWND combo = controls::MainWindow(n))
        SendMessageA(combo, CB_SETDROPPEDWIDTH, DialogUnitsToPixelsX(48), 0);
}
}   // namespace

int BuildControls(FilterState *state)
{
    snprintf(state->infoStrings[2], sizeof state->infoStrings[2], "%s", KEENWICK_TITLE);
    SetFilterWindowTitle(KEENWICK_TITLE);

    // ProductInit sizes and places the window and then lets the anchors move the controls.
    SuspendAnchorLayout(1);
    PlaceFilterWindow(0, -1, -1, 0, 0);
    SetDialogThemeMode(1);
    AddFilterWindowStyle(WS_MAXIMIZEBOX | WS_MINIMIZEBOX);

    SetControlProperties(251, CP_DRAW_EVENTS | CP_HOVER_EVENTS);
    SetControlPosition(250, 55, 317, 68, 9);
    SetControlAnchor(250, AF_LEFT | AF_BOTTOM);

    CreateControlsFromTable(kKeenwickControls);
    for (int tab : {230, 107, 109})
        NarrowTabItems(tab);
    for (int n : kNarrowLists)
        WidenList(n);
    SetControlAction(254, ACT_CANCEL);
    SetControlAction(255, ACT_OK);
    // Multi-CPU Off means nothing on a machine with one processor: shown, but greyed.
    if (GetCpuCount() < 2)
        SetControlState(219, CS_VISIBLE);
    SetControlFocus(255);

    if (!AreVisualStylesActive()) {
        for (int n : kWhiteTracks)
            SetControlBackColor(n, RGB(255, 255, 255));
        for (int n : kBlackTracks)
            SetControlBackColor(n, RGB(0, 0, 0));
    } else if (GetWindowsVersionClass() >= 11) {
        // the themed track needs one more dialog unit of height than the classic one
        for (size_t i = 0; i < kKeenwickControls.count; i++)
            if (kKeenwickControls.rows[i].kind == CK_SLIDER)
                SetControlPosition(kKeenwickControls.rows[i].n, -1, -1, -1, 8);
    }
    return 1;
}
