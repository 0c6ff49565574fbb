// The settings file between the file and the controls: the commands that write and read it
// (the path waits in the settings path buffer), the paths of the product's files, the
// window-size file, and the per-image settings the host keeps for every open image.
#include "products/colour_correction/control_table.h"
#include "products/colour_correction/settings_file.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/image_settings.h"
#include "framework/parameter_block.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "imaging/pixels.h"

#include <stdio.h>
#include <string.h>

namespace {

// Controls a preset or log never changes: the view and the interface state of the window
// (the Help sheet's switch 59 among them, like the other Prefs-tab settings).
const int kPresetKept[] = {11, 12, 14, 17, 25, 27, 29, 34, 38, 39, 56, 59, 79, 83, 87, 89, 93};
// Values the file holds but the controls never take from it: the boxes come from their own
// lines, the method from line 2, and the colour model always starts at RGB.
const int kNeverRead[] = {TC_SOURCE_BOX, TC_MEASURE_METHOD, TC_TARGET_BOX, TC_COLOUR_MODEL};
// Controls an image's stored settings never change (the interface state of the window).
const int kImageKept[] = {11, 12, 17, 25, 27, 29, 34, 38, 39, 56, 59, 79, 83, 89, 93};

template <size_t N>
bool Listed(const int (&list)[N], int n)
{
    for (int v : list)
        if (v == n)
            return true;
    return false;
}

bool EndsWithIni(const char *path)
{
    size_t n = strlen(path);
    return n >= 4 && strcmp(path + n - 4, ".ini") == 0;
}

int PackedOf(const int rgb[3])
{
    return (int)PackRgb(rgb[0], rgb[1], rgb[2]);
}

void SetBox(int control, int colour)
{
    SetControlValue(control, colour);
    SetControlBackColor(control, (COLORREF)colour);
}

void ShowBoxInRgbSliders(const TintoraState &t)
{
    if (t.selectedColorBox != 1 && t.selectedColorBox != 2)
        return;
    uint32_t c = (uint32_t)(t.selectedColorBox == 1 ? t.sourceColor : t.targetColor);
    SetControlValue(TC_COLOUR_SLIDER_1, GetRed(c));
    SetControlValue(TC_COLOUR_SLIDER_2, GetGreen(c));
    SetControlValue(TC_COLOUR_SLIDER_3, GetBlue(c));
}

// A value as the control can hold it: a list's row (never a separator), a check box's on
// or off; false when a list or tab has no such row (the control keeps its value then).
// Sliders hold values to their range themselves.
bool FitValueToControl(int n, int *value)
{
    switch (GetControlKind(n)) {
    case CK_COMBOBOX:
    case CK_TAB:
        if (*value < 0 || *value >= GetControlItemCount(n))
            return false;
        *value = StepOverSeparator(n, *value, -1);
        return true;
    case CK_CHECKBOX:
        *value = *value != 0;
        return true;
    }
    return true;
}

bool ApplyValue(const CastSettings &s, int n, bool settingsRead, int loadMode)
{
    if (!s.valueRead[n] || Listed(kNeverRead, n))
        return false;
    if (settingsRead && (n == TC_ZOOM || (n == TC_ON_RESET && loadMode == LOAD_MODE_OWN_DEFAULTS)))
        return false;
    if (!settingsRead && Listed(kPresetKept, n))
        return false;
    int value = s.values[n];
    if (n == TC_MODE && s.olderFile)
        value = InvertedOlderMode(value);
    if (!FitValueToControl(n, &value))
        return false;
    SetControlValue(n, value);
    return true;
}

} // namespace

int PutDataFilePath(FilterState *state, const char *fileName, int forWriting)
{
    char *path = TintoraStateOf(state).settingsPath;
    if (ResolveDataFilePath(path, sizeof TintoraStateOf(state).settingsPath, TINTORA_DATA_FOLDER, fileName,
                            forWriting, TintoraInstallKey()))
        return 1;
    path[0] = 0;
    return 0;
}

int WriteSettingsCommand(FilterState *state, int)
{
    const TintoraState &t = TintoraStateOf(state);
    uint32_t source = (uint32_t)t.sourceColor, target = (uint32_t)t.targetColor;
    int s[3] = {GetRed(source), GetGreen(source), GetBlue(source)};
    int g[3] = {GetRed(target), GetGreen(target), GetBlue(target)};
    return WriteCastSettingsFile(t.settingsPath, state->controlValues[TC_MEASURE_METHOD], s, g, state->controlValues,
                                 t.ownDefaultsPath)
               ? 1
               : 0;
}

int ReadSettingsCommand(FilterState *state, int)
{
    TintoraState &t = TintoraStateOf(state);
    CastSettings s;
    if (!ReadCastSettingsFile(t.settingsPath, &s))
        return 0;
    bool settingsRead = EndsWithIni(t.settingsPath) || t.loadMode == LOAD_MODE_OWN_DEFAULTS;
    int method = s.method == MEAS_SAMPLE_AREA ? MEAS_MANUAL : s.method;
    if (s.methodRead && s.method >= 0 && FitValueToControl(TC_MEASURE_METHOD, &method))
        // 0 (sample area): the stored boxes stand for the measured cast
        SetControlValue(TC_MEASURE_METHOD, method);
    if (s.boxesRead) {
        t.sourceColor = PackedOf(s.source);
        t.targetColor = PackedOf(s.target);
        SetBox(TC_SOURCE_BOX, t.sourceColor);
        SetBox(TC_TARGET_BOX, t.targetColor);
    }
    if (!s.hasValues) {
        // the nine header lines alone
        if (GetControlValue(TC_CAST_TYPE) == CAST_OFF)
            SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
    } else {
        for (int n = 0; n < CAST_SETTINGS_VALUES; n++)
            ApplyValue(s, n, settingsRead, t.loadMode);
        if (GetControlValue(TC_COLOUR_MODEL) != MODEL_RGB) {
            SetControlValue(TC_COLOUR_MODEL, MODEL_RGB);
            DispatchControlEvent(TC_COLOUR_MODEL, EV_COMMAND, -1);
        }
        DispatchControlEvent(TNCMD_APPLY_MODE_LAYOUT, EV_USER, -1);
        // The Own Defaults preset is the user's own choice: only the settings file gives it.
        if (settingsRead && t.loadMode != LOAD_MODE_OWN_DEFAULTS && s.hasOwnDefaults)
            snprintf(t.ownDefaultsPath, sizeof t.ownDefaultsPath, "%s", s.ownDefaults);
        ShowBoxInRgbSliders(t);
        if (settingsRead && GetControlValue(TC_INSTANT_PREVIEW))
            DispatchControlEvent(TC_INSTANT_PREVIEW, EV_COMMAND, 0);
    }
    if (!settingsRead) {
        char name[260];
        GetFileNameOfPath(t.settingsPath, name, sizeof name);
        SetFilterWindowTitleFormatted("%s - Last Preset: %s", TINTORA_TITLE, name);
    }
    return 1;
}

int WriteSettingsFileNow(FilterState *state)
{
    if (!PutDataFilePath(state, TINTORA_SETTINGS_FILE, 1))
        return 0;
    return DispatchControlEvent(TNCMD_WRITE_SETTINGS, EV_USER, 0);
}

void WriteWindowSizeFileNow(FilterState *state)
{
    const TintoraState &t = TintoraStateOf(state);
    if (!PutDataFilePath(state, TINTORA_WINDOW_SIZE_FILE, 1))
        return;
    bool maximised = gParameterBlock && gParameterBlock->maximized == 2;
    WriteWindowSizeFile(t.settingsPath, TINTORA_WINDOW_SIZE_TAG, maximised ? t.restoreWidth : 0,
                        maximised ? t.restoreHeight : 0);
}

// ------------------------------------------------------------------ per-image settings

namespace {

// One application of an image's stored values: every control of 0..199 but the interface
// state, the zoom combo and the tabs; the colour boxes as their colours.
void PushImageSettings(FilterState *state, const int *record)
{
    const int *stored = record + IMAGE_RECORD_FIRST_VALUE;
    for (int n = 0; n < IMAGE_SETTINGS_APPLIED; n++) {
        if (Listed(kImageKept, n) || n == TC_ZOOM || GetControlKind(n) == CK_TAB)
            continue;
        SetControlValue(n, stored[n]);
    }
    SetControlBackColor(TC_SOURCE_BOX, (COLORREF)stored[TC_SOURCE_BOX]);
    SetControlBackColor(TC_TARGET_BOX, (COLORREF)stored[TC_TARGET_BOX]);
    TintoraState &t = TintoraStateOf(state);
    t.sourceColor = stored[TC_SOURCE_BOX];
    t.targetColor = stored[TC_TARGET_BOX];
}

// The host's view state of an image: the sample areas' corners, truncated.
void StoreSampleAreas(int, int *record)
{
    const TintoraState &t = TintoraStateOf(&gFilterState);
    int *view = record + IMAGE_RECORD_VIEW;
    const double *areas[2] = {t.sampleArea1, t.sampleArea2};
    // area k: x0, y0, x1, y1 (the state keeps x0, x1, y0, y1)
    for (int k = 0; k < 2; k++) {
        view[4 * k + 0] = (int)areas[k][0];
        view[4 * k + 1] = (int)areas[k][2];
        view[4 * k + 2] = (int)areas[k][1];
        view[4 * k + 3] = (int)areas[k][3];
    }
}

void RestoreSampleAreas(const int *view)
{
    TintoraState &t = TintoraStateOf(&gFilterState);
    double *areas[2] = {t.sampleArea1, t.sampleArea2};
    for (int k = 0; k < 2; k++) {
        areas[k][0] = view ? view[4 * k + 0] : 0;
        areas[k][2] = view ? view[4 * k + 1] : 0;
        areas[k][1] = view ? view[4 * k + 2] : 0;
        areas[k][3] = view ? view[4 * k + 3] : 0;
    }
}

// The stored values back into the controls around a command event of the Mode combo, whose
// layout shows the controls the second application then sets; then the sample areas.
void ApplyStoredImageSettings(int, const int *record)
{
    FilterState *state = &gFilterState;
    int mode = state->controlValues[TC_MODE];
    PushImageSettings(state, record);
    DispatchControlEvent(TC_MODE, EV_COMMAND, mode);
    PushImageSettings(state, record);
    RestoreSampleAreas(record + IMAGE_RECORD_VIEW);
}

// An image without settings of its own has no sample areas either.
void ClearSampleAreas(int)
{
    RestoreSampleAreas(nullptr);
}

const ImageSettingsReaction kReactions[] = {{TC_MODE, -1}};
const ImageSettingsRules kTintoraImageSettings = {
    kImageKept, sizeof kImageKept / sizeof kImageKept[0],
    -1,        // every owner-drawn control is stored as the colour it shows
    TC_ZOOM,
    -1,        // no preview-slot tab
    kReactions, sizeof kReactions / sizeof kReactions[0],
};

struct InstallImageSettings {
    InstallImageSettings()
    {
        gImageSettingsRules = &kTintoraImageSettings;
        gProductSettingsHooks.StoreImageExtras = StoreSampleAreas;
        gProductSettingsHooks.ApplyImageSettings = ApplyStoredImageSettings;
        gProductSettingsHooks.ClearImageExtras = ClearSampleAreas;
    }
} gInstallImageSettings;

} // namespace
