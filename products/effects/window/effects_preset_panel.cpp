// The preset list's width: half the window beside a narrower preview, or back beside the
// main tab. The list keeps its first visible item; the preview follows at its zoom.
#include "products/effects/effects_preset_lists.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/skins.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/host_numbers.h"
#include "host/views.h"

#include <commctrl.h>
#include <windows.h>

namespace {

// Switches the preset list between a wide and a narrow layout by moving the list, resizing the
// preview and swapping the arrow image. The list's top item is read before anything moves and
// restored afterwards, and where visual styles or the Windows version call for it the list is
// hidden, shown and filled again. The preview is brought up to date last, unless the caller passes
// the quiet marker.
enum {
    PREVIEW_FRAME = 391,
    LIST_MARGIN = 16,        // between the half-window list and the window's middle
    LIST_SCROLL = 30,        // pixels the list scrolls sideways after it is shown again
    VERSION_CLASS_VISTA = 11,
};

int Pos(int n, int which) { return GetControlPosition(n, which); }

void ScrollListSideways()
{
    ControlEntry *c = GetUsedControl(EC_PRESET_LIST);
    if (c && c->window)
        SendMessageA(c->window, LVM_SCROLL, LIST_SCROLL, 0);
}

} // namespace

void TogglePresetPanel(int open, int marker)
{
    // Must be read before the list changes size, since resizing can alter which item is on top.
    const int top = GetControlTopItem(EC_PRESET_LIST);
    const int half = GetClientWidthDU() / 2;
    if (open) {
        // Saved before the preview is resized and written back after it, so the frame keeps its
        // width.
        const int frameWidth = Pos(PREVIEW_FRAME, 2);
        // With a list 200 wide and a half of 250, shift is 200 - 250 + 16 = -34: the preview loses
        // 34, the list starts 34 further left and becomes 234 wide. Its right edge stays where it
        // was.
        const int shift = Pos(EC_PRESET_LIST, 2) - half + LIST_MARGIN;
        SetControlPosition(EC_PREVIEW, -1, -1, Pos(EC_PREVIEW, 2) + shift, -1);
        SetControlPosition(PREVIEW_FRAME, -1, -1, frameWidth, -1);
        SetPreviewFrameLocked(1);
        SetControlPosition(EC_PRESET_LIST, Pos(EC_PRESET_LIST, 0) + shift, -1, half - LIST_MARGIN, -1);
        SetControlImage(EC_PRESET_PANEL_WIDTH, "arrow_right.bmp", 0);
    } else {
        SetControlPosition(EC_PRESET_LIST, Pos(EC_MAIN_TAB, 0) + 4, -1, Pos(EC_MAIN_TAB, 2) - 9, -1);
        // The lock set on opening is released before the preview gets its full width back.
        SetPreviewFrameLocked(0);
        SetControlPosition(EC_PREVIEW, -1, -1, Pos(EC_MAIN_TAB, 0) - Pos(EC_PREVIEW, 0) - 8, -1);
        SetControlImage(EC_PRESET_PANEL_WIDTH, "arrow_left.bmp", 0);
        if (gSkinInUse)
            RedrawControl(EC_PREVIEW, 0);
    }
    const int view = GetListViewMode(EC_PRESET_LIST);
    // The list and details views skip the restoring of the top item.
    if (view != LV_VIEW_LIST && view != LV_VIEW_DETAILS) {
        PumpMessages();
        SetControlTopItem(EC_PRESET_LIST, top);
        RefreshPreviewProxy();
    }
    if (!(AreVisualStylesActive() && GetWindowsVersionClass() >= VERSION_CLASS_VISTA)) {
        // The state is saved so that a list that was hidden stays hidden after the round trip
        // through 0.
        const int state = GetControlState(EC_PRESET_LIST);
        SetControlState(EC_PRESET_LIST, 0);
        SetControlState(EC_PRESET_LIST, state);
        DispatchControlEvent(EC_CATEGORY_COMBO, EV_COMMAND, 0);
        ScrollListSideways();
    }
    if (marker == MARK_APPLY_QUIETLY)
        return;
    PumpMessages();
    // At "Fit" the zoom depends on the preview's size, so the zoom command runs again; at another
    // zoom a plain update is enough, and it is left out while the width button is 1.
    if (GetControlValue(EC_ZOOM_COMBO) == HCN_ZOOM_FIT_ROW)
        CommandOn(EC_ZOOM_COMBO);
    else if (GetControlValue(EC_PRESET_PANEL_WIDTH) != 1)
        UpdatePreview();
    RedrawControl(EC_PRESET_PANEL_WIDTH, 0);
}
