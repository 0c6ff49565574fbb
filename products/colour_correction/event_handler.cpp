// Tintora's HandleControlEvent: internal commands (EV_USER) go to their row of the command
// table; every other event first passes the two steps that watch all command events (a
// choice on a separator row moves on, a change on the Prefs sheet is noted) and is then
// offered to each concern's handler in turn until one takes it.
#include "products/colour_correction/control_table.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/product.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <string.h>

namespace {

struct CommandRow {
    int command;
    TintoraCommandHandler run;
};

const CommandRow kCommands[] = {
    {TNCMD_SHOW_HISTOGRAM, ShowHistogramCommand},
    {TNCMD_HISTOGRAM_STATS, HistogramStatsCommand},
    {TNCMD_AUTO_ANALYSIS, AutoAnalysisCommand},
    {TNCMD_MEASURE_SAMPLE, MeasureSampleCommand},
    {TNCMD_APPLY_CAST, ApplyCastCommand},
    {TNCMD_RESET, ResetCommand},
    {TNCMD_WRITE_LOG, WriteLogCommand},
    {TNCMD_WRITE_SETTINGS, WriteSettingsCommand},
    {TNCMD_READ_SETTINGS, ReadSettingsCommand},
    {TNCMD_APPLY_MODE_LAYOUT, ApplyModeLayout},
    {TNCMD_LOAD_LANGUAGE, LoadLanguageCommand},
};

const TintoraEventHandler kHandlers[] = {
    HandleWindowEvent,
    HandlePreviewTools,
    HandleCastControl,
    HandleResetAndPresets,
    HandleControlReaction,
};

// The controls whose command events on the Prefs sheet make Cancel write the settings file.
const int kPrefsControls[] = {TC_INSTANT_PREVIEW, TC_ON_RESET, TC_LOG_SETTINGS, TC_HISTO_ZOOM,
                              TC_LANGUAGE, TC_BW_BEFORE_CORRECTION, TC_SETTINGS_TAB};

// Only the user's own changes count (events that came through the window, not the commands
// the program sends itself while it starts or reads a file).
void NotePrefsChange(FilterState *state, int control)
{
    if (state->controlValues[TC_SETTINGS_TAB] != SHEET_PREFS || GetEventDepth() == 0)
        return;
    for (int n : kPrefsControls)
        if (n == control)
            TintoraStateOf(state).prefsChanged = 1;
}

// A choice that landed on a separator row moves on to the neighbouring item in the direction
// the user moved.
void LeaveSeparator(int control, int previous)
{
    int value = GetControlValue(control);
    int moved = StepOverSeparator(control, value, previous);
    if (moved != value)
        SetControlValue(control, moved);
}

} // namespace

int HandleControlEvent(FilterState *state, int control, int event, int previous)
{
    if (event == EV_USER) {
        for (const CommandRow &c : kCommands)
            if (c.command == control)
                return c.run(state, previous);
        return 0;
    }
    if (event == EV_COMMAND) {
        LeaveSeparator(control, previous);
        NotePrefsChange(state, control);
    }
    for (TintoraEventHandler handler : kHandlers) {
        int result = handler(state, control, event, previous);
        if (result != NOT_MINE)
            return result;
    }
    return 0;
}

int SendCommand(int control, int value)
{
    int before = GetControlValue(control);
    SetControlValue(control, value);
    return DispatchControlEvent(control, EV_COMMAND, before);
}

const char *LanguageText(int row)
{
    if (!GetArrayData(ARRAY_LANGUAGE_TEXTS) || row < 0 || row >= GetArrayInfo(ARRAY_LANGUAGE_TEXTS, ARRAYINFO_WIDTH))
        return "";
    return GetArrayText(ARRAY_LANGUAGE_TEXTS, row);
}

const char *TintoraInstallKey()
{
    return IsLightroomEdition() ? "Software\\Quorvane\\" TINTORA_DATA_FOLDER "LR"
                                : "Software\\Quorvane\\" TINTORA_DATA_FOLDER "ST";
}
