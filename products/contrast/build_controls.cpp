// Depthon's BuildControls: the window's frame and theme, the preview's events, then every row
// of the control table in order, and the greyed Multi-CPU switch on a machine with one
// processor.
#include "products/contrast/control_table.h"
#include "products/contrast/depthon_window.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/product.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"
#include "imaging/threads.h"

#include <stdio.h>
#include <windows.h>

int BuildControls(FilterState *state)
{
    snprintf(state->infoStrings[2], INFO_STRING_CHARS, "%s", DEPTHON_TITLE);
    SetFilterWindowTitle(DEPTHON_TITLE);

    SuspendAnchorLayout(1);
    AddFilterWindowStyle(WS_MAXIMIZEBOX);
    PlaceFilterWindow(0, -1, -1, 0, 0);
    SetDialogThemeMode(1);
    AddFilterWindowStyle(WS_MINIMIZEBOX);

    SetControlProperties(HC_PREVIEW, CP_DRAW_EVENTS | CP_MOVE_EVENTS | CP_HOVER_EVENTS);
    CreateControlsFromTable(kDepthonControlTable);
    SetControlAction(HC_CANCEL, ACT_CANCEL);
    SetControlAction(HC_OK, ACT_OK);
    if (GetCpuCount() == 1)
        SetControlState(DC_MULTI_CPU_OFF, CS_VISIBLE);

    // themed sliders of Windows Vista and later are a little taller
    if (AreVisualStylesActive() && GetWindowsVersionClass() > 10)
        for (int n = 0; n < CONTROL_SLOTS; n++)
            if (GetControlKind(n) == CK_SLIDER)
                SetControlPosition(n, -1, -1, -1, 8);
    return 1;
}
