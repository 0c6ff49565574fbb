// Radiora's settings and log files in the window: the controls and the spot and colour
// tables into a LightingSettings record and back (settings_file.cpp holds the format).
#include "products/lighting/control_ids.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/settings_file.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>

namespace {

// Shared by reading and writing: the caller puts the path here through RadioraPathBuffer before it
// runs either command.
char gPathBuffer[RADIORA_PATH_CHARS];
char gOwnDefaults[SETTINGS_PATH_CHARS + 1];

// Interface state that a preset never changes: Instant Preview, Log Settings, the mask views,
// the spot markers, Multi, split view, B/W, help updating, blown highlights, Histo Zoom, On
// Reset, On Start Up, language, histogram style and type, Multi-CPU Off.
const int kPresetKeeps[] = {3, 4, 5, 14, 15, 16, 18, 37, 38, 39, 59, 72, 77, 79, 81, 83, 89, 93, 219};

// Asked only for preset reads; a settings read restores these controls too.
bool IsPresetKept(int id)
{
    for (int kept : kPresetKeeps)
        if (kept == id)
            return true;
    return false;
}

// Compares case-sensitively, and a text shorter than the ending never matches, which keeps the
// offset n - m from wrapping.
bool EndsWith(const char *text, const char *end)
{
    size_t n = strlen(text), m = strlen(end);
    return n >= m && strcmp(text + n - m, end) == 0;
}

int MinSide(const FilterState *state)
{
    return state->imageWidth < state->imageHeight ? state->imageWidth : state->imageHeight;
}

void EnsureColourTable()
{
    // Information 0 is the array's width. A new table is not cleared here, because the caller then
    // writes each of its cells.
    if (GetArrayInfo(ARRAY_COLOR_MASK_TABLE, 0) < COLOR_COLUMNS)
        AllocArray(ARRAY_COLOR_MASK_TABLE, COLOR_COLUMNS, COLOR_FIELDS, 1, 4);
}

}   // namespace

char *RadioraPathBuffer() { return gPathBuffer; }
char *RadioraOwnDefaultsPath() { return gOwnDefaults; }

int KeepArraysOnResize(int flag)
{
    return flag == 1 ? 0 : 1;
}

int WriteSettingsCommand(FilterState *state)
{
    LightingSettings s;
    for (int id = 0; id < SETTINGS_VALUES; id++)
        s.values[id] = GetControlValue(id);
    // Only the table the current mode uses goes into the record, so a file written in another mode
    // carries neither spots nor colours from here.
    if (IsSpotMode(s.values[RC_MODE])) {
        const int rows = GetArrayInfo(ARRAY_SPOT_TABLE, 1);
        for (int r = 0; r < rows; r++) {
            LightingSpot spot;
            for (int f = 0; f < SPOT_FIELDS; f++)
                spot.field[f] = GetArrayCell(ARRAY_SPOT_TABLE, f, r, 0);
            s.spots.push_back(spot);
        }
    } else if (IsColourMode(s.values[RC_MODE])) {
        // The record stores the table flat, colour by colour: field 3 of colour 2 lands at 2 * 4 +
        // 3 = 11. ReadSettingsCommand relies on the same order.
        for (int c = 0; c < COLOR_COLUMNS; c++)
            for (int f = 0; f < COLOR_FIELDS; f++)
                s.colours[c * COLOR_FIELDS + f] = GetArrayCell(ARRAY_COLOR_MASK_TABLE, c, f, 0);
    }
    s.ownDefaultsPath = gOwnDefaults;
    return WriteLightingSettingsFile(gPathBuffer, s, MinSide(state)) ? 1 : 0;
}

// Reads the file in gPathBuffer into the controls, then the table of the active mode, and only
// then has the mode applied. Returns 0 before any control is changed when the file cannot be read.
int ReadSettingsCommand(FilterState *state, int v)
{
    LightingState &product = LightingStateOf(state);
    // A silent read keeps the current mode: the mode is passed to the file reader, its control is
    // skipped below and no apply event is sent.
    const bool silent = v == -12345;
    // An .ini file counts as settings unless loadMode marks it as a preset; a file with any other
    // ending is a preset.
    const bool settingsRead = EndsWith(gPathBuffer, ".ini") && product.loadMode != LOAD_AS_PRESET;
    LightingSettings s;
    if (!ReadLightingSettingsFile(gPathBuffer, &s, MinSide(state), silent ? GetControlValue(RC_MODE) : -1,
                                  settingsRead))
        return 0;

    // A file with fewer values leaves the remaining controls as they are.
    const int applied = s.valuesRead < SETTINGS_STORED_VALUES ? s.valuesRead : SETTINGS_STORED_VALUES;
    for (int id = 0; id < applied; id++) {
        if ((silent && id == RC_MODE) || id == RC_ZOOM || id == RC_PREVIEW)
            continue;
        if (!settingsRead && IsPresetKept(id))
            continue;
        SetControlValue(id, s.values[id]);
    }
    // the colour boxes show their colour
    SetControlBackColor(RC_COLOR_BOX_A, (COLORREF)GetControlValue(RC_COLOR_BOX_A));
    SetControlBackColor(RC_COLOR_BOX_B, (COLORREF)GetControlValue(RC_COLOR_BOX_B));
    // Sent after the loop, so that the handler finds the new values in all controls.
    if (settingsRead && GetControlValue(RC_INSTANT_PREVIEW))
        DispatchControlEvent(RC_INSTANT_PREVIEW, EV_COMMAND, GetControlValue(RC_INSTANT_PREVIEW));

    // Taken from the control and not from the file, since a silent read keeps the old mode and the
    // tables must fit the mode in force.
    const int mode = GetControlValue(RC_MODE);
    // A file without spots leaves the present spot table alone; otherwise the table is resized to
    // one row per spot read, and all its fields are written.
    if (s.tailRead && IsSpotMode(mode) && !s.spots.empty()) {
        KeepArraysOnResize(0);
        AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, (int)s.spots.size(), 1, 4);
        KeepArraysOnResize(1);
        for (size_t r = 0; r < s.spots.size(); r++)
            for (int f = 0; f < SPOT_FIELDS; f++)
                PutArrayCell(ARRAY_SPOT_TABLE, f, (int)r, 0, s.spots[r].field[f]);
    } else if (s.tailRead && IsColourMode(mode)) {
        EnsureColourTable();
        for (int c = 0; c < COLOR_COLUMNS; c++)
            for (int f = 0; f < COLOR_FIELDS; f++)
                PutArrayCell(ARRAY_COLOR_MASK_TABLE, c, f, 0, s.colours[c * COLOR_FIELDS + f]);
    }
    // Comes after the tables are filled, so that whatever the event triggers works with the new
    // spots or colours.
    if (!silent)
        DispatchControlEvent(RDCMD_APPLY_MODE, EV_USER, 0);
    // Only a settings read may replace the own defaults path; a preset leaves it unchanged.
    if (settingsRead && s.ownDefaultsRead)
        snprintf(gOwnDefaults, sizeof gOwnDefaults, "%s", s.ownDefaultsPath.c_str());
    if (!settingsRead) {
        char name[RADIORA_PATH_CHARS];
        GetFileNameOfPath(gPathBuffer, name);
        SetFilterWindowTitleFormatted("%s - Last Preset: %s", RADIORA_TITLE, name);
    }
    return 1;
}

// Joins the log folder, the current image's file name and .rdp. On a result of 0, out may hold a
// cut path and must not be used.
int BuildLogPath(char *out, size_t outSize)
{
    char folder[DATA_FOLDER_CHARS];
    GetLogFolder(folder, RADIORA_DATA_FOLDER, RadioraInstallKey());
    char image[RADIORA_PATH_CHARS], name[RADIORA_PATH_CHARS];
    GetCurrentFileName(image);
    GetFileNameOfPath(image, name);
    // a path of 255 characters at most; a longer one is not cut to another file's name
    const size_t limit = outSize < 256 ? outSize : 256;
    const int n = snprintf(out, limit, "%s%s.rdp", folder, name);
    // snprintf returns the full length it needed, without the terminator: with a limit of 256, 255
    // fits and 256 means the path was cut.
    return n >= 0 && (size_t)n < limit ? 1 : 0;
}
