// Depthon's HandleControlEvent: internal commands (EV_USER) go to their row of the command
// table; every other event first passes the two steps that watch all command events (a
// choice on a separator row moves on, a change on the Prefs sheet is noted) and is then
// offered to each concern's handler in turn until one takes it.
#include "products/contrast/depthon_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "framework/product.h"
#include "imaging/arrays.h"

namespace {

typedef int (*CommandHandler)(FilterState *state, int value);

struct CommandRow {
    int command;
    CommandHandler run;
};

const CommandRow kCommands[] = {
    {DPCMD_SHOW_HISTOGRAM, ShowHistogramCommand},
    {DPCMD_HISTOGRAM_STATS, HistogramStatsCommand},
    {DPCMD_WRITE_SETTINGS, WriteSettingsCommand},
    {DPCMD_READ_SETTINGS, ReadSettingsCommand},
    {DPCMD_RESET, ResetCommand},
    {DPCMD_WRITE_LOG, WriteLogCommand},
    {DPCMD_LOAD_LANGUAGE, LoadLanguageCommand},
};

const DepthonEventHandler kHandlers[] = {
    HandleSettingsEvent,
    HandleWindowEvent,
    HandleToolEvent,
    HandleMenuEvent,
};

// The Prefs controls whose changes make Cancel write the settings file.
const int kPrefsControls[] = {DC_ON_START_UP, DC_ON_RESET, DC_LANGUAGE, DC_MULTI_CPU_OFF,
                              DC_INSTANT_PREVIEW, DC_FX_VALUES, DC_HISTO_ZOOM, DC_LOG_SETTINGS};

// Only the user's own changes count (events that came through the window), not the commands
// the program sends itself while it starts or reads a file.
void NotePrefsChange(int control)
{
    if (GetEventDepth() == 0)
        return;
    for (int n : kPrefsControls)
        if (n == control)
            gPrefsChanged = 1;
}

// A choice that landed on a separator row moves on to the neighbouring item in the direction
// the user moved (the mode layout does so for the Mode combo itself).
void LeaveSeparator(int control, int previous)
{
    if (control != DC_SPLIT_VIEW && control != DC_SAT_METHOD)
        return;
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
        NotePrefsChange(control);
    }
    for (DepthonEventHandler handler : kHandlers) {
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

static const char *TextRow(int array, int row)
{
    if (!GetArrayData(array) || row < 0 || row >= GetArrayInfo(array, ARRAYINFO_WIDTH))
        return "";
    return GetArrayText(array, row);
}

const char *LongText(int row)
{
    return TextRow(DP_ARRAY_LANGUAGE_TEXTS, row);
}

const char *ShortText(int row)
{
    return TextRow(DP_ARRAY_SHORT_TEXTS, row);
}
