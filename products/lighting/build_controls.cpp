// Radiora's BuildControls: the window held still while it is built, then every row of the
// control table, OK with the keyboard focus, and the thin sliders of the themed look.
#include "products/lighting/control_table.h"
#include "products/lighting/product_texts.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"
#include "imaging/threads.h"

#include <stdio.h>

int BuildControls(FilterState *state)
{
    snprintf(state->infoStrings[2], sizeof state->infoStrings[2], "%s", RADIORA_TITLE);
    SetFilterWindowTitle(RADIORA_TITLE);

    // ProductInit sizes and places the window and then lets the anchors move the controls.
    SuspendAnchorLayout(1);
    AddFilterWindowStyle(WS_MAXIMIZEBOX);
    PlaceFilterWindow(0, -1, -1, 0, 0);
    SetDialogThemeMode(1);
    AddFilterWindowStyle(WS_MINIMIZEBOX);

    CreateControlsFromTable(kRadioraControls);
    SetControlAction(254, ACT_CANCEL);
    SetControlAction(255, ACT_OK);
    // Multi-CPU Off means nothing on a machine with one processor: shown, but greyed.
    if (GetCpuCount() < 2)
        SetControlState(219, CS_VISIBLE);
    SetControlFocus(255);

    // The themed track needs one more dialog unit of height than the classic one.
    if (AreVisualStylesActive() && GetWindowsVersionClass() > 10)
        for (size_t i = 0; i < kRadioraControls.count; i++)
            if (kRadioraControls.rows[i].kind == CK_SLIDER)
                SetControlPosition(kRadioraControls.rows[i].n, -1, -1, -1, 8);
    return 1;
}
