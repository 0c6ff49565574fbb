// Depthon's start-up (ProductInit): the tools, timers and tables of the window, its size from
// "DPdialog.ini", the preview and zoom, then the three preview slots of "Depthon.ini" with the
// start-up choice; without a readable settings file (the first run) the language of the
// user's locale, the welcome text, Novice mode and a settings file written at once.
#include "products/contrast/depthon_window.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/save_image.h"
#include "imaging/arrays.h"

#include <initializer_list>
#include <string.h>
#include <windows.h>

namespace {

enum { IMAGE_OPTION = 66 };
enum StartUp { START_PREVIOUS, START_DEFAULTS, START_LOGGED };

// Centres a combo box vertically on a button of the same row, in client pixels.
void CentreOn(int combo, int button)
{
    int top = GetControlWindowRect(button, 1) + (GetControlWindowRect(button, 3) - GetControlWindowRect(combo, 3)) / 2;
    SetControlPositionPixels(combo, -1, top, -1, -1);
}

unsigned Signature(const char code[4])
{
    return (unsigned)code[0] << 24 | (unsigned)code[1] << 16 | (unsigned)code[2] << 8 | (unsigned)code[3];
}

// Hosts whose selection mask the compose kernel does not use.
void ChooseHostMask(FilterState *state)
{
    unsigned s = (unsigned)state->hostSignature;
    char name[MAX_PATH] = "";
    if (s == Signature("PSPI") || s == Signature("DAD6") || s == Signature("UP20") || s == 0x0055098Cu ||
        (s == Signature("8BIM") && GetCurrentFileName(name)))
        gHostMaskUsable = -1;
    if (!gFilterRecord || !gFilterRecord->haveMask)
        gHostMaskUsable = 0;
}

// The window's size and placement from "DPdialog.ini"; the client size it was given.
void PlaceWindow(FilterState *state, int *w, int *h)
{
    DepthonState &d = DepthonStateOf(state);
    CreateDataFolders(DEPTHON_DATA_FOLDER);
    WindowSizeRecord size;
    bool haveFile = PutDataFilePath(state, DEPTHON_WINDOW_SIZE_FILE, 0) && ReadWindowSizeFile(PathBuffer(state), &size);
    if (!haveFile)
        size = WindowSizeRecord{DEPTHON_WINDOW_WIDTH, DEPTHON_WINDOW_HEIGHT, 0, 0};
    *w = size.width;
    *h = size.height;
    d.restoreWidth = size.restoreWidth;
    d.restoreHeight = size.restoreHeight;

    SetFilterWindowSizeLimits(DEPTHON_WINDOW_WIDTH, DEPTHON_WINDOW_HEIGHT, 0, 0);
    SetControlState(HC_ZOOM, 0);   // the framework's zoom group: the product has its own
    RecomputeAnchors(DEPTHON_WINDOW_WIDTH, DEPTHON_WINDOW_HEIGHT);
    d.windowPlaced = WINDOW_PLACED;
    if (haveFile && (size.restoreWidth || size.restoreHeight)) {
        PlaceFilterWindow(0, -1, -1, size.restoreWidth, size.restoreHeight);
        ShowFilterWindow(SW_SHOWMAXIMIZED);
    } else {
        PlaceFilterWindow(1, -1, -1, *w, *h);
    }
    ApplyAnchors(GetClientWidthDU(), GetClientHeightDU());
    SuspendAnchorLayout(0);
    DispatchControlEvent(DC_ZOOM, EV_COMMAND, 0);
    DoControlAction(ACT_RELAYOUT);
    if (GetImageCount() < 2)
        PlacePreview(5, 22, *w - 189, *h - 45);
}

void RunStartUpChoice(FilterState *state)
{
    switch (state->controlValues[DC_ON_START_UP]) {
    case START_DEFAULTS:
        DispatchControlEvent(DPCMD_RESET, EV_USER, 0);
        return;
    case START_LOGGED:
        if (PutLogPath(state))
            DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0);
        return;
    }
}

// The first run: the locale's language, the welcome text, Novice mode and a settings file at
// once, so that the next start finds one.
void FirstRun(FilterState *state)
{
    char language[128] = "";
    QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language);
    SetControlValue(DC_LANGUAGE, strcmp(language, "German") == 0 ? LANGUAGE_GERMAN_ROW : 0);
    DispatchControlEvent(DPCMD_LOAD_LANGUAGE, EV_USER, 0);
    ShowInfoBox("%s", LongText(TEXT_WELCOME));
    if (GetControlValue(DC_INSTANT_PREVIEW))
        DispatchControlEvent(DC_INSTANT_PREVIEW, EV_COMMAND, 0);
    SetControlValue(DC_MODE, DPM_NOVICE);
    DispatchControlEvent(DC_MODE, EV_COMMAND, DPM_NOVICE);
    WriteSettingsFileNow(state);
}

} // namespace

int ProductInit(FilterState *state)
{
    QueryKeyState(VK_SHIFT);
    gProductLogCommand = DPCMD_WRITE_LOG;   // the host's command after each rendered save
    DepthonState &d = DepthonStateOf(state);
    if (state->previewFlag) {
        d.initialised = STATE_INITIALISED;
        SetHoverOnInactiveControls(0);
        ShowSizeGrip(1);
        CentreOn(DC_ZOOM, DC_ZOOM_OUT);

        d.activeTool = TOOL_HAND;
        DispatchControlEvent(DC_HAND_TOOL, EV_COMMAND, 0);
        d.selectedColorBox = 1;
        d.restoreWidth = d.restoreHeight = 0;
        d.stretchLow = d.stretchHigh = 0;
        SetControlZOrder(DC_PREVIEW_SLOTS, 0);
        d.splitOffsetX = d.splitOffsetY = 0;

        if (AllocArray(DP_ARRAY_PREVIEW_SLOTS, 257, 3, 0, CELL_I32))
            FillArray(DP_ARRAY_PREVIEW_SLOTS, 0);
        if (AllocArray(DP_ARRAY_LAYER_KEYS, LAYER_COUNT, LAYER_KEY_FIELDS, 0, CELL_I32))
            FillArray(DP_ARRAY_LAYER_KEYS, 0);
        d.ownDefaultsPath[0] = 0;

        const char *menuImage = AreVisualStylesActive() ? "buttonmenu_simple3.bmp" : "buttonmenu_simple2.bmp";
        for (int n : {(int)DC_PRESET_MENU_BUTTON, (int)DC_LAYER_MENU_BUTTON, (int)DC_GLOBAL_MENU_BUTTON})
            SetControlImage(n, menuImage, IMAGE_OPTION);
        SetEditApplyDelay(500);
        SetUserTimer(TIMER_KEYS, 25, 1);
        ChooseHostMask(state);

        int w, h;
        PlaceWindow(state, &w, &h);
        // the standalone edition's host puts Open, Save As and Exit where the manual button
        // sits: it moves into the gap between Save As and Exit
        PlaceBetweenHostButtons(DC_MANUAL);

        if (PutDataFilePath(state, DEPTHON_SETTINGS_FILE, 0) && DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0)) {
            DispatchControlEvent(DPCMD_LOAD_LANGUAGE, EV_USER, 0);
            RunStartUpChoice(state);
        } else {
            FirstRun(state);
        }
    }
    SetImageInfoText(DC_IMAGE_INFO);
    PumpMessages();
    return 0;
}
