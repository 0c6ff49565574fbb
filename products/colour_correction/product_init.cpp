// Tintora's start-up (ProductInit): the window's tools and timers, its size from
// "TNdialog.ini", the preview and zoom, then the settings of "Tintora.ini" with the start-up
// choice; without a readable settings file (the first run) the language of the user's locale,
// the welcome question and a settings file written at once. BeforeRender tints the sliders.
#include "products/colour_correction/slider_tints.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/run_host.h"
#include "host/save_image.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

enum {
    DEFAULT_WIDTH = 529,
    DEFAULT_HEIGHT = 332,
    TEXT_WELCOME_STANDALONE = 249,
    TEXT_WELCOME_LIGHTROOM = 244,
    GREY_128 = 0x808080,
};

// The interface languages by the English name of the user's locale; any other: English.
struct LocaleLanguage {
    const char *name;
    int language;
};
const LocaleLanguage kLocaleLanguages[] = {
    {"German", 1}, {"Dutch", 2}, {"French", 3}, {"Spanish", 4}, {"Portuguese", 5}, {"Romanian", 6},
};

int LanguageOfUserLocale()
{
    char name[128] = "";
    QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, name, sizeof name);
    for (const LocaleLanguage &l : kLocaleLanguages)
        if (strcmp(name, l.name) == 0)
            return l.language;
    return 0;
}

// The method each Auto start-up choice (4..7) measures the cast with.
const int kStartUpMethods[4] = {MEAS_AUTO1, MEAS_AUTO2, MEAS_AUTO3, MEAS_AUTO4};

enum StartUp { START_PREVIOUS, START_DEFAULTS, START_ORIGINAL, START_LOGGED, START_AUTO1 };

// Centres a combo box vertically on a button of the same row, in client pixels.
void CentreOn(int combo, int button)
{
    int top = GetControlWindowRect(button, 1) + (GetControlWindowRect(button, 3) - GetControlWindowRect(combo, 3)) / 2;
    SetControlPositionPixels(combo, -1, top, -1, -1);
}

// The window's size and placement from "TNdialog.ini"; the size it was given.
void PlaceWindow(FilterState *state, int *w, int *h)
{
    TintoraState &t = TintoraStateOf(state);
    CreateDataFolders(TINTORA_DATA_FOLDER);
    WindowSizeRecord size;
    bool haveFile = PutDataFilePath(state, TINTORA_WINDOW_SIZE_FILE, 0) && ReadWindowSizeFile(t.settingsPath, &size);
    if (!haveFile)
        size = WindowSizeRecord{DEFAULT_WIDTH, DEFAULT_HEIGHT, 0, 0};
    *w = size.width;
    *h = size.height;
    t.restoreWidth = size.restoreWidth;
    t.restoreHeight = size.restoreHeight;

    SetFilterWindowSizeLimits(DEFAULT_WIDTH, DEFAULT_HEIGHT, 0, 0);
    SetControlState(HC_ZOOM, 0);   // the framework's zoom group: the product has its own
    RecomputeAnchors(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    t.windowPlaced = WINDOW_PLACED;
    if (haveFile && (size.restoreWidth || size.restoreHeight)) {
        PlaceFilterWindow(0, -1, -1, size.restoreWidth, size.restoreHeight);
        ShowFilterWindow(SW_SHOWMAXIMIZED);
    } else {
        PlaceFilterWindow(1, -1, -1, *w, *h);
    }
    ApplyAnchors(GetClientWidthDU(), GetClientHeightDU());
    SuspendAnchorLayout(0);
    DoControlAction(ACT_RELAYOUT);
}

void ZoomToFit()
{
    SetControlValue(TC_ZOOM, 15);
    SetPreviewZoom(ZOOM_FIT, 1);
}

void RunStartUpChoice(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    int choice = state->controlValues[TC_ON_START_UP];
    switch (choice) {
    case START_PREVIOUS:
        return;
    case START_DEFAULTS:
    case START_ORIGINAL:
        DispatchControlEvent(TNCMD_RESET, EV_USER, choice == START_DEFAULTS ? 0 : 1);
        return;
    case START_LOGGED:
        if (LoggedSettingsPath(state))
            DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0);
        return;
    }
    if (choice >= START_AUTO1 && choice < START_AUTO1 + 4) {
        SetControlValue(TC_MEASURE_METHOD, kStartUpMethods[choice - START_AUTO1]);
        t.autoMeasurePending = AUTO_MEASURE_PENDING;
        if (GetControlValue(TC_CAST_TYPE) == CAST_OFF)
            SetControlValue(TC_CAST_TYPE, CAST_AUTODETECT);
    }
}

// The first run: the locale's language, the welcome question (Yes: Easy mode) and a settings
// file at once, so that the next start finds one.
void FirstRun(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    SetControlValue(TC_LANGUAGE, LanguageOfUserLocale());
    DispatchControlEvent(TNCMD_LOAD_LANGUAGE, EV_USER, 0);
    const char *welcome = LanguageText(IsLightroomEdition() ? TEXT_WELCOME_LIGHTROOM : TEXT_WELCOME_STANDALONE);
    if (AskYesNo("%s", welcome) == IDYES) {
        SetControlValue(TC_MODE, MODE_EASY);
        DispatchControlEvent(TNCMD_APPLY_MODE_LAYOUT, EV_USER, MODE_EXPERT);
    }
    if (GetControlValue(TC_INSTANT_PREVIEW))
        DispatchControlEvent(TC_INSTANT_PREVIEW, EV_COMMAND, 0);
    t.sourceColor = t.targetColor = GREY_128;
    WriteSettingsFileNow(state);
    ZoomToFit();
}

bool IsSignature(int signature, const char code[4])
{
    return (unsigned)signature ==
           ((unsigned)code[0] << 24 | (unsigned)code[1] << 16 | (unsigned)code[2] << 8 | (unsigned)code[3]);
}

} // namespace

int LoggedSettingsPath(FilterState *state)
{
    char image[MAX_PATH] = "", name[MAX_PATH] = "", folder[DATA_FOLDER_CHARS] = "";
    GetCurrentFileName(image);
    if (!GetFileNameOfPath(image, name, sizeof name) || !name[0])
        return 0;
    GetLogFolder(folder, TINTORA_DATA_FOLDER, TintoraInstallKey());
    char *path = TintoraStateOf(state).settingsPath;
    size_t room = sizeof TintoraStateOf(state).settingsPath;
    int n = snprintf(path, room, "%s%s.tnp", folder, name);
    if (n < 0 || (size_t)n >= room || n > 255) {
        path[0] = 0;
        return 0;
    }
    return 1;
}

int ProductInit(FilterState *state)
{
    TintoraState &t = TintoraStateOf(state);
    gProductLogCommand = TNCMD_WRITE_LOG;   // the host's command after each rendered save
    if (state->previewFlag) {
        COLORREF sheet = GetControlBackColor(TC_CAST_TAB);
        t.activeTool = 1;
        DispatchControlEvent(TC_AREA_TOOL, EV_COMMAND, 0);
        ShowSizeGrip(1);
        CentreOn(TC_ZOOM, TC_ZOOM_OUT);
        CentreOn(TC_SPLIT_VIEW, TC_MULTI);
        SetPreviewPanMode(1);
        SetHoverOnInactiveControls(0);
        SetControlImage(TC_PRESET_MENU, AreVisualStylesActive() ? "buttonmenu_simple3.bmp" : "buttonmenu_simple2.bmp", 0);
        SetControlGamma(TC_CONTRAST, 300);
        SetControlGamma(TC_EXPOSURE, 200);
        SetControlGamma(TC_SATURATION, 200);

        t.windowLive = WINDOW_LIVE;
        t.antsPhase = t.dragState = t.autoMeasurePending = 0;
        t.selectedColorBox = 1;
        t.sampleAreaCount = 0;
        t.hoverArea = 0;
        if (AllocArray(ARRAY_CAST_UNDO_SNAPSHOT, 129, 2, 1, CELL_I32))
            FillArray(ARRAY_CAST_UNDO_SNAPSHOT, 0);
        memset(t.sampleArea1, 0, sizeof t.sampleArea1);
        memset(t.sampleArea2, 0, sizeof t.sampleArea2);
        t.splitOffsetX = t.splitOffsetY = 0;
        SetUserTimer(1, 25, 1);
        SetControlBackColor(TC_HISTOGRAM_BOX, sheet);

        int w, h;
        PlaceWindow(state, &w, &h);
        // The host's standalone edition puts Save As and Exit where the manual button sits:
        // the manual button moves into the gap between them.
        PlaceBetweenHostButtons(TC_MANUAL);
        if (GetImageCount() < 2)
            PlacePreview(5, 22, w - 189, h - 45);
        ZoomToFit();
        SetControlState(TC_ZOOM_IN, -1);
        SetControlState(TC_ZOOM_OUT, -1);

        if (PutDataFilePath(state, TINTORA_SETTINGS_FILE, 0) && DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0)) {
            DispatchControlEvent(TC_LANGUAGE, EV_COMMAND, GetControlValue(TC_LANGUAGE));
            RunStartUpChoice(state);
        } else {
            FirstRun(state);
        }
        if (IsSignature(state->hostSignature, "PPUB")) {
            SetControlState(TC_ZOOM, -1);
            SetControlState(TC_ZOOM_IN, CS_VISIBLE);
            SetControlState(TC_ZOOM_OUT, CS_VISIBLE);
        }
    }
    SetImageInfoText(TC_IMAGE_INFO);
    return 0;
}

int BeforeRender(FilterState *state)
{
    const TintoraState &t = TintoraStateOf(state);
    if (!AreVisualStylesActive() && state->previewFlag && t.dragState < DRAG_GATE) {
        SliderTint tints[SLIDER_TINT_COUNT];
        ComputeSliderTints(state->controlValues, t.sourceColor, t.targetColor, t.selectedColorBox, tints);
        for (const SliderTint &tint : tints)
            if (GetControlBackColor(tint.control) != (COLORREF)tint.colour)
                SetControlBackColor(tint.control, (COLORREF)tint.colour);
    }
    if (state->controlValues[TC_SETTINGS_TAB] == SHEET_INFO)
        SetImageInfoText(TC_IMAGE_INFO);
    return 0;
}
