// Radiora's start-up (ProductInit), BeforeRender with its slider tints, and the small
// routines the host and the framework call: per-image settings, array resizing, focus.
#include "products/lighting/control_ids.h"
#include "products/lighting/control_table.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/render_state.h"
#include "framework/controls.h"
#include "framework/controls_internal.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/image_settings.h"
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
#include "imaging/arrays.h"
#include "imaging/pixels.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

// Radius maxima: no radius beyond a quarter of the shorter image side (tenths of a pixel).
void SetRadiusRanges(const FilterState *state)
{
    int m = (state->imageWidth - 1) / 4 < (state->imageHeight - 1) / 4 ? (state->imageWidth - 1) / 4
                                                                         : (state->imageHeight - 1) / 4;
    if (m < 1)
        m = 500;
    SetControlRange(RC_MASK_RADIUS, 0, 10 * m);
    SetControlRange(RC_LOCAL_RADIUS_A, 80, 10 * m);
    SetControlRange(RC_LOCAL_RADIUS_B, 80, 10 * m);
    SetControlRange(RC_COLOR_RADIUS, 0, 10 * m);
}

const int kGammaSliders[] = {24, 44, 27, 47, 1, 21, 41, 70, 60};

// The sliders whose background shows their value while visual styles are off.
const int kTintedSliders[] = {6, 73, 12, 20, 40, 61, 71, 9, 10, 11, 1, 21, 41, 70, 8, 23, 43, 24, 44,
                              27, 47, 34, 54, 65, 31, 51, 32, 52, 33, 53, 26, 46, 60, 62, 63, 64, 76};

int Grey(int g) { return (int)PackRgb(g & 255, g & 255, g & 255); }

// The Color Filter's hue as RGB: hue v of 0..255, saturation 64, lightness 128.
int HueColour(int v)
{
    const double h = v / 255.0 * 6.0, s = 64 / 255.0, l = 128 / 255.0;
    const double c = (1 - fabs(2 * l - 1)) * s, x = c * (1 - fabs(fmod(h, 2.0) - 1)), m = l - c / 2;
    double r = 0, g = 0, b = 0;
    switch ((int)h % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    return (int)PackRgb((int)((r + m) * 255), (int)((g + m) * 255), (int)((b + m) * 255));
}

}   // namespace

// The colour of slider n at value v (range maximum max); -1 for a slider without a tint.
int SliderTint(int n, int v, int max)
{
    switch (n) {
    case 6: case 73: return Grey(v);
    case 12: case 20: case 40: case 61: case 71: return Grey(v * 255 / 100);
    case 9: case 10: case 11: return Grey(v * 196 / 100);
    case 1: case 21: case 41: case 70: return Grey(max > 0 ? v * 196 / max : 0);
    case 8: return HueColour(v);
    case 23: case 43: return Grey(v + 127);
    case 24: case 44: return Grey((v / 100) * 25 + 127);
    case 27: case 47: return Grey(200 - (v + 200) / 2);
    case 34: case 54: case 65: return Grey((v + 100) * 255 / 200);
    case 31: case 51: return (int)PackRgb((v + 127) & 255, 0, 0);
    case 32: case 52: return (int)PackRgb(0, (v + 127) & 255, 0);
    case 33: case 53: return (int)PackRgb(0, 0, (v + 127) & 255);
    case 26: case 46: return (int)PackRgb(((v + 100) * 128 / 200 + 127) & 255, 128, 128);
    case 60: return Grey(max > 0 ? v * 128 / max + 64 : 64);
    case 62: return Grey(v / 4 + 127);
    case 63: return Grey(v / 2 + 127);
    case 64: return Grey(abs(v) * 255 / 90);
    case 76: return Grey(v * 128 / 100 + 127);
    case RC_FADE: return Grey(v * 255 / 100);
    }
    return -1;
}

void TintSlider(int n, bool fade)
{
    if (n == RC_FADE && !fade)
        return;
    const int colour = SliderTint(n, GetControlValue(n), GetControlRange(n, 1));
    if (colour >= 0)
        SetControlBackColor(n, (COLORREF)colour);
}

int BeforeRender(FilterState *state)
{
    if (state->previewFlag && !AreVisualStylesActive())
        for (int n : kTintedSliders)
            TintSlider(n, false);
    if (GetControlValue(RC_SETTINGS_TAB) == 2)
        SetImageInfoText(197);
    return 0;
}

int IsControlFocused(int n)
{
    if (n < 0 || n > 255 || (n != 251 && GetControlKind(n) == CK_NONE))
        return 0;
    HWND w = controls::MainWindow(n);
    return w && GetFocus() == w ? 1 : 0;
}

namespace {

// Reads "RDdialog.ini" into w, h and the restore size; false when there is none.
bool ReadWindowSize(LightingState &product, int *w, int *h)
{
    char path[DATA_FILE_PATH_CHARS];
    WindowSizeRecord size;
    if (!ResolveDataFilePath(path, RADIORA_DATA_FOLDER, "RDdialog.ini", 0, RadioraInstallKey()) ||
        !ReadWindowSizeFile(path, &size)) {
        *w = RADIORA_WINDOW_WIDTH;
        *h = RADIORA_WINDOW_HEIGHT;
        return false;
    }
    *w = size.width;
    *h = size.height;
    product.restoreWidth = size.restoreWidth;
    product.restoreHeight = size.restoreHeight;
    return true;
}

void PlaceWindow(LightingState &product, bool haveFile, int w, int h)
{
    SetFilterWindowSizeLimits(RADIORA_WINDOW_WIDTH, RADIORA_WINDOW_HEIGHT, 0, 0);
    SetControlState(248, 0);   // the framework's zoom group: Radiora has its own
    RecomputeAnchors(RADIORA_WINDOW_WIDTH, RADIORA_WINDOW_HEIGHT);
    product.windowPlaced = WINDOW_PLACED;
    if (haveFile && (product.restoreWidth != 0 || product.restoreHeight != 0)) {
        PlaceFilterWindow(0, -1, -1, (int)product.restoreWidth, (int)product.restoreHeight);
        ShowFilterWindow(SW_SHOWMAXIMIZED);
    } else {
        PlaceFilterWindow(1, -1, -1, w, h);
    }
    // the "?" button clear of the standalone edition's Save As and Exit
    PlaceBetweenHostButtons(RC_MANUAL);
    ApplyAnchors(-1, -1);
    SuspendAnchorLayout(0);
    DoControlAction(ACT_RELAYOUT);
    if (gFileList.count < 2)
        SetControlPosition(251, 5, 22, w - 189, h - 45);
}

// The first run: the language of the user's locale, the welcome box, Brightness/Contrast,
// and a settings file at once so that the next start finds it.
void FirstRun()
{
    char language[64] = "";
    QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language);
    if (strcmp(language, "German") == 0)
        SetControlValue(83, 1);
    DispatchControlEvent(RDCMD_LOAD_LANGUAGE, EV_USER, 0);
    ShowInfoBox("%s", RadioraMessage(IsLightroomEdition() ? TEXT_WELCOME_LIGHTROOM : TEXT_WELCOME_STANDALONE).c_str());
    if (GetControlValue(RC_INSTANT_PREVIEW))
        DispatchControlEvent(RC_INSTANT_PREVIEW, EV_COMMAND, 1);
    SetControlValue(RC_MODE, RDM_BRIGHTNESS_CONTRAST);
    DispatchControlEvent(RDCMD_APPLY_MODE, EV_USER, 0);
    ResolveDataFilePath(RadioraPathBuffer(), RADIORA_PATH_CHARS, RADIORA_DATA_FOLDER, "Radiora.ini", 1,
                        RadioraInstallKey());
    DispatchControlEvent(RDCMD_WRITE_SETTINGS, EV_USER, 0);
}

void LoadStartSettings()
{
    ResolveDataFilePath(RadioraPathBuffer(), RADIORA_PATH_CHARS, RADIORA_DATA_FOLDER, "Radiora.ini", 0,
                        RadioraInstallKey());
    if (!DispatchControlEvent(RDCMD_READ_SETTINGS, EV_USER, 0)) {
        FirstRun();
        return;
    }
    DispatchControlEvent(RDCMD_LOAD_LANGUAGE, EV_USER, 0);
    switch (GetControlValue(81)) {
    case 1:
        DispatchControlEvent(RDCMD_RESET, EV_USER, 0);
        break;
    case 2:
        if (BuildLogPath(RadioraPathBuffer(), RADIORA_PATH_CHARS))
            DispatchControlEvent(RDCMD_READ_SETTINGS, EV_USER, 0);
        break;
    }
}

}   // namespace

int ProductInit(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    SetRadiusRanges(state);
    if (!state->previewFlag) {
        // a render without a window: the last settings, silently
        if (GetArrayInfo(ARRAY_SPOT_TABLE, 1) < 1 || GetArrayInfo(ARRAY_COLOR_MASK_TABLE, 0) < 1)
            AllocArray(ARRAY_COLOR_MASK_TABLE, COLOR_COLUMNS, COLOR_FIELDS, 1, 4);
        ResolveDataFilePath(RadioraPathBuffer(), RADIORA_PATH_CHARS, RADIORA_DATA_FOLDER, "Radiora.ini", 0,
                            RadioraInstallKey());
        DispatchControlEvent(RDCMD_READ_SETTINGS, EV_USER, -12345);
    } else {
        const COLORREF setsColour = GetControlBackColor(106);
        product.activeTool = 0;
        DispatchControlEvent(199, EV_COMMAND, 0);
        ShowSizeGrip(1);
        // the zoom combo centred on the height of the "-" button
        const int top = GetControlWindowRect(90, 1) + (GetControlWindowRect(90, 3) - GetControlWindowRect(87, 3)) / 2;
        SetControlPositionPixels(87, -1, top, -1, -1);
        SetHoverOnInactiveControls(0);
        const char *menuBitmap = AreVisualStylesActive() ? "buttonmenu_simple3.bmp" : "buttonmenu_simple2.bmp";
        SetControlImage(13, menuBitmap, 0);
        SetControlImage(17, menuBitmap, 0);
        SetEditApplyDelay(500);
        product.windowLive = WINDOW_LIVE;
        product.dragState = product.selectedSpot = 0;
        product.prefsChanged = 0;
        product.focusBeforePreview = -1;
        product.histogramCurrent = 0;
        product.splitOffsetX = product.splitOffsetY = 0;
        product.restoreWidth = product.restoreHeight = 0;
        product.selectedColorBox = 1;
        SetControlBackColor(94, setsColour);
        SetHoverOnInactiveControls(0);
        SetUserTimer(1, 25, 1);
        SetRadiusRanges(state);
        AllocateLightingTables(state->imageWidth, state->imageHeight);

        CreateDataFolders(RADIORA_DATA_FOLDER);
        int w, h;
        const bool haveFile = ReadWindowSize(product, &w, &h);
        PlaceWindow(product, haveFile, w, h);
        SetControlValue(RC_ZOOM, 15);
        SetControlState(91, -1);
        SetPreviewZoom(-888, 1);
        LoadStartSettings();
        QueryKeyStateIfForeground(VK_DELETE);   // a press before the window opened deletes no spot
        SetUserTimer(1, 100, 1);
    }
    for (int n : kGammaSliders)
        SetControlGamma(n, 200);
    SetControlText(RC_RENDER_TIME, "");
    SetImageInfoText(197);
    return 0;
}

// ------------------------------------------------------------------ per-image settings

namespace {
// Interface state that an image's record never sets.
const int kImageKept[] = {3, 4, 5, 14, 15, 16, 18, 37, 38, 39, 58, 59, 72, 77, 79, 81, 83, 89, 93, 219};
// The mode combo's layout runs between two applications of the record.
const ImageSettingsReaction kReactions[] = {{RC_MODE, -1}};
}   // namespace

extern const ImageSettingsRules kRadioraImageSettings;
const ImageSettingsRules kRadioraImageSettings = {
    kImageKept, sizeof kImageKept / sizeof kImageKept[0],
    94,   // the histogram box is no colour box
    RC_ZOOM,
    -1,   // no preview slots
    kReactions, sizeof kReactions / sizeof kReactions[0],
};

namespace {
struct InstallRules {
    InstallRules() { gImageSettingsRules = &kRadioraImageSettings; }
} gInstallRules;
}   // namespace
