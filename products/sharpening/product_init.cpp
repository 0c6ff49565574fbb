// Keenwick's start-up (ProductInit): the window's tools and timers, its size and place from
// "KWdialog.ini", the settings file "Keenwick2.ini" or the first run's welcome, the interface
// language and the mode's layout, the On Start Up choice and the Auto derivation.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/control_table.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/product_state.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "imaging/threads.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/pointer.h"
#include "framework/product.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"
#include "products/sharpening/product_texts.h"
#include "products/sharpening/settings_file.h"
#include "framework/messages.h"
#include "framework/utilities.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_controls.h"
#include "host/run_host.h"
#include "imaging/arrays.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

const int kMenuButtons[] = {169, 98, 163, 164, 165, 166, 96};

// The preview's tools, the menu buttons' look and the key-polling timer.
void PrepareWindow(KeenwickState &product)
{
    product.windowReady = WINDOW_READY;
    ShowSizeGrip(1);
    // the zoom combo centred on the height of the "-" button
    const int top = GetControlWindowRect(88, 1) + (GetControlWindowRect(88, 3) - GetControlWindowRect(87, 3)) / 2;
    SetControlPositionPixels(87, -1, top, -1, -1);
    SetHoverOnInactiveControls(0);
    const char *menuBitmap = AreVisualStylesActive() ? "buttonmenu_simple3.bmp" : "buttonmenu_simple2.bmp";
    for (int n : kMenuButtons)
        SetControlImage(n, menuBitmap, 0);
    SetControlProperties(251, CP_HOVER_EVENTS | CP_MOVE_EVENTS);
    SetControlZOrder(230, 0);
    SetControlState(248, 0);   // the framework's zoom group: Keenwick has its own
    product.interactionState = INTERACTION_IDLE;
    product.eyedropperTarget = 0;
    product.currentTool = 0;
    product.toolCursor = 103;
    product.historyCount = 0;
    SetPreviewPanMode(0);
}

// The window's size from "KWdialog.ini": header, client width and height, and the restore size
// of a maximised window, in dialog units. A width or height below 640 x 455 pixels gives the
// design width or the fallback height; a size beyond the work area is held to it. False when
// the file does not open (the design size then).
bool ReadDialogState(KeenwickState &product, int *w, int *h)
{
    *w = KEENWICK_WINDOW_WIDTH;
    *h = KEENWICK_WINDOW_HEIGHT;
    product.restoreSize[0] = product.restoreSize[1] = 0;
    char path[DATA_FILE_PATH_CHARS];
    if (!ResolveDataFilePath(path, KEENWICK_DATA_FOLDER, "KWdialog.ini", 0, KeenwickInstallKey()))
        return false;
    FILE *f = fopen(path, "r");
    if (!f)
        return false;
    char header[256];
    int v[4] = {0, 0, 0, 0};
    if (fgets(header, 255, f))
        for (int &x : v)
            if (fscanf(f, "%d", &x) != 1)
                break;
    fclose(f);
    *w = v[0] < PixelsToDialogUnitsX(640) ? KEENWICK_WINDOW_WIDTH : v[0];
    *h = v[1] < PixelsToDialogUnitsY(455) ? KEENWICK_FALLBACK_HEIGHT : v[1];
    const int maxW = GetWorkAreaSizeDU(0), maxH = GetWorkAreaSizeDU(1);
    if (maxW > KEENWICK_WINDOW_WIDTH && *w > maxW)
        *w = maxW;
    if (maxH > KEENWICK_WINDOW_HEIGHT && *h > maxH)
        *h = maxH;
    if (v[2] > 0 && v[3] > 0) {
        product.restoreSize[0] = v[2] < maxW || maxW <= 0 ? v[2] : maxW;
        product.restoreSize[1] = v[3] < maxH || maxH <= 0 ? v[3] : maxH;
    }
    return true;
}

// Places the window from the dialog state (maximised when it was) and lets the anchors follow.
void PlaceWindow(KeenwickState &product, bool haveFile, int w, int h)
{
    SetFilterWindowSizeLimits(KEENWICK_WINDOW_WIDTH, KEENWICK_WINDOW_HEIGHT, 0, 0);
    RecomputeAnchors(KEENWICK_WINDOW_WIDTH, KEENWICK_WINDOW_HEIGHT);
    product.placementMarker = WINDOW_PLACED;
    if (haveFile && product.restoreSize[0] > 0) {
        PlaceFilterWindow(0, -1, -1, (int)product.restoreSize[0], (int)product.restoreSize[1]);
        ShowFilterWindow(SW_SHOWMAXIMIZED);
    } else {
        PlaceFilterWindow(1, -1, -1, w, h);
    }
    ApplyAnchors(GetClientWidthDU(), GetClientHeightDU());
    SuspendAnchorLayout(0);
    DispatchControlEvent(0, EV_SIZE, 0);
    SetPreviewZoom(1, 1);
    // the standalone edition's Save As reaches over the manual button's place
    PlaceBetweenHostButtons(112);
    if (gFileList.count < 2)
        SetControlPosition(251, 5, 22, w - 184, h - 45);
}

// The selection mask of the hosts that give one is used when the record has a mask.
void ChooseHostMask(const FilterState *state, KeenwickState &product)
{
    // 0x0055098C, 'DAD6', 'PSPI', 'UP20' and '8BIM'
    static const uint32_t kMaskHosts[] = {0x0055098C, 0x44414436, 0x50535049, 0x55503230, 0x3842494D};
    for (uint32_t signature : kMaskHosts)
        if ((uint32_t)state->hostSignature == signature)
            product.hostMaskFlag = -1;
    if (!(gFilterRecord && gFilterRecord->haveMask && state->previewFlag))
        product.hostMaskFlag = 0;
}

// The first run: the language of the user's locale, the welcome question (Yes: Easy Mode),
// and the settings file at once, so that the next start asks nothing.
void FirstRun(FilterState *state)
{
    char language[64] = "";
    QueryLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language);
    SetControlValue(216, strcmp(language, "German") == 0 ? 1 : 0);
    LoadKeenwickLanguage();
    const int welcome = IsLightroomEdition() ? LONG_WELCOME_LIGHTROOM : LONG_WELCOME;
    if (AskYesNo("%s", KeenwickLongText(welcome)) == IDYES) {
        SetControlValue(KW_MODE, MODE_EASY);
        ApplyModeLayout(MODE_EASY, -1);
    }
    if (GetControlValue(203))
        DispatchControlEvent(203, EV_COMMAND, 0);
    WriteKeenwickSettings(state);
}

// On Start Up: Previous Settings are the file's; the other choices reset to their kind.
void StartUpChoice()
{
    const int choice = GetControlValue(212);
    if (choice == 2)
        return;
    if (choice == 4) {
        char image[DATA_FILE_PATH_CHARS];
        GetCurrentFileName(image);
    }
    DispatchControlEvent(KW_RESET, EV_USER, choice);
}

}   // namespace

const char *KeenwickInstallKey()
{
    return IsLightroomEdition() ? "Software\\Quorvane\\Keenwick2LR" : "Software\\Quorvane\\Keenwick2ST";
}

int ProductInit(FilterState *state)
{
    if (!state->previewFlag)
        return 0;
    KeenwickState &product = KeenwickStateOf(state);
    DispatchControlEvent(KWCMD_RENDER_PADDING, EV_USER, 0);
    PrepareWindow(product);
    AllocArray(ARRAY_SETTINGS_STORE, KW_STORE_ROWS, KW_SLOT_COUNT, 0, 4);
    FillArray(ARRAY_SETTINGS_STORE, 0);
    // the history starts empty, so that an undo before the first render sets nothing strange
    AllocArray(ARRAY_SETTINGS_HISTORY, HISTORY_CELLS, 2, 0, 4);
    FillArray(ARRAY_SETTINGS_HISTORY, 0);
    product.ownDefaultsPath[0] = 0;
    SetUserTimer(1, 25, 1);
    ChooseHostMask(state, product);
    SetControlDivisor(KW_WIDTH, 10);
    CreateDataFolders(KEENWICK_DATA_FOLDER);
    int w, h;
    const bool haveFile = ReadDialogState(product, &w, &h);
    PlaceWindow(product, haveFile, w, h);

    char path[DATA_FILE_PATH_CHARS];
    const bool read = ResolveDataFilePath(path, KEENWICK_DATA_FOLDER, "Keenwick2.ini", 0, KeenwickInstallKey()) &&
                      ReadSettingsFile(state, path);
    if (read)
        LoadKeenwickLanguage();
    else
        FirstRun(state);
    StartUpChoice();
    SetControlValue(KW_ZOOM, 11);
    DeriveKeenwickSharpening(state);
    UpdateKeenwickPrintSize(state);
    return 0;
}
