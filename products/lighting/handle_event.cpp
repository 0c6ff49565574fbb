// Radiora's HandleControlEvent: its internal commands (settings files, mode layout,
// language), the mode combo, and OK and Cancel, which keep the window's size and the
// settings for the next start.
#include "products/lighting/control_ids.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/render_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/product.h"

namespace {

int HandleCommand(FilterState *state, int command, int value)
{
    switch (command) {
    case RDCMD_WRITE_SETTINGS: return WriteSettingsCommand(state);
    case RDCMD_READ_SETTINGS: return ReadSettingsCommand(state, value);
    case RDCMD_APPLY_MODE: return ApplyModeLayout(state, value);
    case RDCMD_LOAD_LANGUAGE: return LoadRadioraLanguage(state);
    case RDCMD_WRITE_LOG: {
        if (!GetControlValue(RC_LOG_SETTINGS))
            return 1;
        if (!BuildLogPath(RadioraPathBuffer(), RADIORA_PATH_CHARS))
            return 0;
        return WriteSettingsCommand(state);
    }
    }
    return 0;
}

// OK and Cancel: the settings file (OK only) and the window's size for the next start.
void KeepWindowState(FilterState *state, bool ok)
{
    LightingState &product = LightingStateOf(state);
    SetUserTimer(0, 0, 0);
    SetUserTimer(1, 0, 0);
    if (ok) {
        ResolveDataFilePath(RadioraPathBuffer(), RADIORA_PATH_CHARS, RADIORA_DATA_FOLDER, "Radiora.ini", 1,
                            RADIORA_INSTALL_KEY);
        WriteSettingsCommand(state);
    }
    char path[DATA_FILE_PATH_CHARS];
    if (ResolveDataFilePath(path, RADIORA_DATA_FOLDER, "RDdialog.ini", 1, RADIORA_INSTALL_KEY))
        WriteWindowSizeFile(path, "Radiora1.0", (int)product.restoreWidth, (int)product.restoreHeight);
    product.windowLive = 0;
}

}   // namespace

int HandleControlEvent(FilterState *state, int control, int event, int previous)
{
    if (event == EV_USER)
        return HandleCommand(state, control, previous);
    if (event != EV_COMMAND)
        return 0;
    switch (control) {
    case RC_MODE:
        DispatchControlEvent(RDCMD_APPLY_MODE, EV_USER, previous);
        return 0;
    case 255:
        KeepWindowState(state, true);
        return 0;
    case 254:
        KeepWindowState(state, false);
        return 0;
    }
    return 0;
}
