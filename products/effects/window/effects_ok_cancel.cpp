// OK and Cancel: what the next run starts from. Cancel keeps the window and interface state
// (the dialog-state file and the skin file); OK also keeps the effect settings (the settings
// file with its three preview slots), blends a brush stroke not yet applied into the mask and,
// when "Log Settings" is on, writes the settings of the image into its log file. Every writer
// goes through a temporary file in the same folder, so a failed write leaves the old file.
// Both commands return 0: the button's own action then closes the window.
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_controls.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <windows.h>

namespace {

enum {
    TIMER_DEFERRED_PREVIEW = 0,
    TIMER_HOVER = 2,
    TIMER_THUMBNAILS = 3,
    USER_COMMIT_STROKE = 11,     // the product command that blends the last stroke in
    LOG_SETTINGS = 335,          // "Log Settings"
    SKIN_SWATCH = 323,           // the background swatch the skin file keeps
};

// Cancel's first steps, which OK takes too: the mask views off, no brush cursor, the timers
// stopped, the list's folded groups kept.
void LeaveTools()
{
    SetControlValue(EC_SHOW_MASK, 0);
    SetControlValue(EC_SHOW_BRUSH, 0);
    if (gBrushCursor) {
        DestroyCursor((HCURSOR)gBrushCursor);
        gBrushCursor = 0;
    }
    SetUserTimer(TIMER_DEFERRED_PREVIEW, 0, 0);
    SetUserTimer(TIMER_HOVER, 0, 0);
}

// The window and interface state, then the skin.
void WriteWindowFiles(const EffectsProfile &profile)
{
    SaveListGroupStates();
    char path[DATA_FILE_PATH_CHARS];
    if (ResolveEffectsFile(profile, IsLightroomEdition(), EFFECTS_DIALOG_STATE_FILE, 1, path, sizeof path))
        WriteDialogStateFile(path, profile.fileHeader, 1, gActiveTool, gOwnDefaultsPath, 0, gListGroupStates,
                             PRESET_CATEGORIES, EC_PRESET_LIST);
    WriteSkinFile(EC_SKIN, SKIN_SWATCH);
}

// A stroke painted but not applied joins the mask as "Apply" would join it (with Opacity 0
// it changes nothing and only goes).
void CommitPendingStroke()
{
    if (!GetArrayData(ARRAY_BRUSH_MASK) || !GetArrayData(ARRAY_BRUSH_STROKE))
        return;
    if (GetControlValue(EC_BRUSH_OPACITY) != 0)
        DispatchControlEvent(USER_COMMIT_STROKE, EV_USER, 0);   // blends it in and frees it
    else
        FreeArray(ARRAY_BRUSH_STROKE);
}

} // namespace

int CancelCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    LeaveTools();
    WriteWindowFiles(profile);
    return 0;
}

int OkCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    LeaveTools();
    SetUserTimer(TIMER_THUMBNAILS, 0, 0);
    CommitPendingStroke();
    SaveListGroupStates();
    SaveSettingsFile(IsLightroomEdition());
    WriteWindowFiles(profile);
    if (GetControlValue(LOG_SETTINGS)) {
        FlagActiveGroups();
        SaveLoggedSettings(IsLightroomEdition(), gPresetGroupFlags);
    }
    return 0;
}
