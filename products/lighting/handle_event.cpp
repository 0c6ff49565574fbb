// Radiora's HandleControlEvent: internal commands (EV_USER) go to their row of the command
// table; every other event first passes the steps that watch all events (a command, a slider
// change or an opened list takes the picture off the window, a change on the Prefs sheet is
// noted) and is then offered to each concern's handler in turn until one takes it.
#include "products/lighting/product_commands.h"
#include "products/lighting/radiora_window.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"

namespace {

typedef int (*CommandHandler)(FilterState *state, int value);
typedef int (*EventHandler)(FilterState *state, int control, int event, int previous);

int WriteSettings(FilterState *state, int) { return WriteSettingsCommand(state); }
int ApplyMode(FilterState *state, int previous) { return ApplyModeLayout(state, previous); }
int LoadLanguage(FilterState *state, int) { return LoadRadioraLanguage(state); }

int WriteLog(FilterState *state, int)
{
    if (!GetControlValue(RC_LOG_SETTINGS))
        return 1;
    if (!BuildLogPath(RadioraPathBuffer(), RADIORA_PATH_CHARS))
        return 1;   // a path too long for the log: no log, and nothing else is lost
    WriteSettingsCommand(state);
    return 1;
}

struct CommandRow {
    int command;
    CommandHandler run;
};

const CommandRow kCommands[] = {
    {RDCMD_SHOW_HISTOGRAM, ShowHistogramCommand},
    {RDCMD_HISTOGRAM_STATS, HistogramStatsCommand},
    {RDCMD_WRITE_SETTINGS, WriteSettings},
    {RDCMD_READ_SETTINGS, ReadSettingsCommand},
    {RDCMD_APPLY_MODE, ApplyMode},
    {RDCMD_SELECT_SPOT, SelectSpotCommand},
    {RDCMD_DELETE_SPOT, DeleteSpotCommand},
    {RDCMD_RESET, ResetCommand},
    {RDCMD_WRITE_LOG, WriteLog},
    {RDCMD_LOAD_LANGUAGE, LoadLanguage},
};

const EventHandler kHandlers[] = {
    HandlePreviewEvent,
    HandleSpotEvent,
    HandleWindowEvent,
    HandleControlLink,
};

// The controls whose command events on the Prefs sheet make Cancel write the settings file.
const int kPrefsControls[] = {RC_INSTANT_PREVIEW, RC_LOG_SETTINGS, RC_HISTO_ZOOM, RC_ON_RESET,
                              RC_ON_START_UP,     RC_LANGUAGE,     RC_MULTI_CPU_OFF};

// Only the user's own changes count (events that came through the window), not the commands
// the program sends itself while it starts or reads a file.
void NotePrefsChange(FilterState *state, int control)
{
    if (state->controlValues[RC_SETTINGS_TAB] != SHEET_PREFS || GetEventDepth() == 0)
        return;
    for (int n : kPrefsControls)
        if (n == control)
            LightingStateOf(state).prefsChanged = 1;
}

}   // namespace

int HandleControlEvent(FilterState *state, int control, int event, int previous)
{
    if (event == EV_USER) {
        for (const CommandRow &c : kCommands)
            if (c.command == control)
                return c.run(state, previous);
        return 0;
    }
    if (event == EV_COMMAND || event == EV_VALUE_CHANGED || event == EV_DROPDOWN_OPEN)
        HidePicture();
    if (event == EV_COMMAND)
        NotePrefsChange(state, control);
    for (EventHandler handler : kHandlers) {
        const int result = handler(state, control, event, previous);
        if (result != NOT_MINE)
            return result;
    }
    return 0;
}

int SendCommand(int control, int value)
{
    const int before = GetControlValue(control);
    SetControlValue(control, value);
    return DispatchControlEvent(control, EV_COMMAND, before);
}

std::string RadioraMessage(int n)
{
    std::string text = RadioraText(n);
    for (char &c : text)
        if (c == '\\')
            c = '\n';
    return text;
}
