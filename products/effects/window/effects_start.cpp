#include "products/effects/window/effects_start.h"
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "framework/window_layout.h"
#include "host/filter_record.h"
#include "host/file_list.h"
#include "host/host_controls.h"
#include "host/run_host.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/drawing_surface.h"
#include "imaging/progress.h"
#include "imaging/threads.h"

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <commctrl.h>
#include <windows.h>

namespace {

enum {
    EDIT_APPLY_DELAY_MS = 500,
    WELCOME_DELAY_MS = 100,
    TIMER_THUMBNAILS = 3,
    TIMER_WELCOME = 5,
    LIST_OPTION_THUMBNAILS = 1 << 0,
    LIST_OPTION_REPORT = 1 << 2,
    DIALOG_STATE_MAXIMISED = -2,
    SHOW_MAXIMISED = 3,
    SHORT_TEXTS = 25,
    SHORT_TEXT_MULTI_CPU = 170,    // "Multi-CPU Off (%d CPUs)"
    EDGE_SEED_RANGE = 1000000,
    NAVIGATOR_PAGE = 1,
    FRAME_WIDTH_DIVISOR = 4000,
};

int Value(const FilterState *state, int n)
{
    return state->controlValues[n];
}

// Centres a control vertically on a partner of the same row, in client pixels.
void CentreOn(int control, int partner)
{
    int top = GetControlWindowRect(partner, 1) + (GetControlWindowRect(partner, 3) - GetControlWindowRect(control, 3)) / 2;
    SetControlPositionPixels(control, -1, top, -1, -1);
}

// The skin restored from the dialog-state file: a scheme paints the curve on its sheet colour
// and shows the timing in the progress bar.
void FollowSkin(const FilterState *state)
{
    int skin = Value(state, EC_SKIN);
    if (skin > 0)
        gSkinInUse = 1;
    if (skin > 1) {
        SetControlBackColor(EC_CURVE, GetSkinSheetColor());
        SetLinkedControl(EC_PROGRESS, EC_TIMING_TEXT);
        SetControlState(EC_TIMING_TEXT, 0);
    }
}

// The histogram beside the info tab, a pixel or two in (by the screen's scale).
void PlaceHistogram()
{
    double sx = 1.0, sy = 1.0;
    GetDpiScale(&sx, &sy);
    int d = sx >= 1.5 ? (int)(2 * sx) : (int)sx;
    SetControlPositionPixels(EC_HISTOGRAM, GetControlWindowRect(EC_INFO_TAB, 0) + d, -1, -1, -1);
}

bool ThumbnailsWanted(const FilterState *state, const EffectsProfile &profile)
{
    return state->previewFlag && !PresetThumbnailsExist(profile) && GetListViewMode(EC_PRESET_LIST) == 0;
}

// The first run: Easy Mode, the welcome shortly after the window shows, the settings file
// written at once, and a seed for the frame edge.
void FirstRun()
{
    SetUserTimer(TIMER_WELCOME, WELCOME_DELAY_MS, 1);
    SetAndCommand(EC_MODE, MODE_EASY);
    SaveSettingsFile(IsLightroomEdition());
    int seed = (int)(time(nullptr) % EDGE_SEED_RANGE);
    SetControlValue(EC_EDGE_SEED, seed);
    SetControlTextFormatted(EC_EDGE_SEED, "%d", seed);
}

// A window that was closed maximised opens maximised again.
void OpenMaximised(FilterState *state, const EffectsProfile &profile)
{
    int w = GetClientWidthDU(), h = GetClientHeightDU();
    if (GetImageCount() == 0)
        ApplyAnchors(w, h);
    MaximizeFilterWindow(SHOW_MAXIMISED, w, h);
    RecomputeAnchors(w, h);
    DispatchControlEvent(0, EV_SIZE, 0);
    CommandOn(EC_ZOOM_COMBO);
    if (ThumbnailsWanted(state, profile))
        DispatchControlEvent(TIMER_THUMBNAILS, EV_TIMER, 0);
}

} // namespace

void CaptionMultiCpu()
{
    int cpus = GetCpuCount();
    if (cpus <= 1 || !GetArrayData(SHORT_TEXTS) || GetArrayInfo(SHORT_TEXTS, ARRAYINFO_WIDTH) <= SHORT_TEXT_MULTI_CPU)
        return;
    const char *format = GetArrayText(SHORT_TEXTS, SHORT_TEXT_MULTI_CPU);
    if (format && strstr(format, "%d") && !strchr(strstr(format, "%d") + 2, '%'))
        SetControlTextFormatted(EC_MULTI_CPU_OFF, format, cpus);
}

int FrameWidthPixels(int width, int height, int inside, int outside, int border)
{
    long long side = width < height ? width : height;
    return (int)(side * (inside + outside + border) / FRAME_WIDTH_DIVISOR);
}

int ThumbnailSizeOption(int listOptions, int keep)
{
    for (int option = 0; option < 5; option++)
        if (listOptions & (1 << (3 + option)))
            return option;
    return keep;
}

int EffectsProductInit(FilterState *state, const EffectsProfile &profile)
{
    SetRunningProfile(profile);
    BindEffectsState(profile);
    ResetModeLayout();
    const EffectsPages &pages = profile.window->pages;
    int lightroom = IsLightroomEdition();

    // 1. window and layout
    ShowSizeGrip(1);
    CentreOn(EC_ZOOM_COMBO, EC_ZOOM_OUT);
    CentreOn(EC_MODE, EC_RESET);
    CentreOn(EC_CATEGORY_COMBO, EC_PRESET_LIST_OPTIONS);
    CentreOn(EC_HISTOGRAM_CHANNEL, EC_HISTOGRAM_ZOOM);
    CentreOn(EC_HISTOGRAM_STYLE, EC_HISTOGRAM_ZOOM);
    SetImageInfoText(EC_IMAGE_INFO);

    // 2. folders, services and the preset state
    CreateDataFolders(profile.dataFolder);
    gUseHostMask = HostSupportsMask();
    SetEditApplyDelay(EDIT_APPLY_DELAY_MS);
    CreateWorkerPool();
    gRenderSeed = (int)time(nullptr);
    GetEffectsPresetFolder(profile, lightroom, gPresetFolder, sizeof gPresetFolder);
    snprintf(gLastPresetName, sizeof gLastPresetName, "%s", "Preset 1");
    for (int &flag : gPresetGroupFlags)
        flag = 1;
    ResetCategoryStarts();

    // 3. the working arrays
    CreateSettingsArrays();

    // 4. the window state
    char path[DATA_FILE_PATH_CHARS] = "";
    ResolveEffectsFile(profile, lightroom, EFFECTS_DIALOG_STATE_FILE, 0, path, sizeof path);
    int tool = 0;
    int placed = LoadDialogState(path, 1, &tool, gOwnDefaultsPath, 0, profile.window->languageCombo, gListGroupStates,
                                 PRESET_CATEGORIES, &gListTopItem);
    gActiveTool = tool >= TOOL_HAND && tool <= TOOL_SPLIT ? tool : TOOL_HAND;

    // 5. skin; 6. three switches
    FollowSkin(state);
    SetControlValue(EC_HOST_COLOUR_DIALOG, 0);
    if (Value(state, EC_PREVIEW_SWITCH) == 0)
        SetControlValue(EC_PREVIEW_SWITCH, 1);
    if (Value(state, EC_INSTANT_PREVIEW))
        CommandOn(EC_INSTANT_PREVIEW);

    // 7. the preset list
    int listOptions = Value(state, EC_PRESET_LIST_OPTIONS);
    gThumbnailSource = listOptions & LIST_OPTION_THUMBNAILS ? 0 : 1;
    gThumbnailSizeOption = ThumbnailSizeOption(listOptions, gThumbnailSizeOption);
    SetThumbnailSize(gThumbnailSizeOption);
    ScanPresetFolder(profile);
    // the list, the category filter, the quick preset combos and the group combo in the
    // language the window starts in
    SetPresetLanguage(Value(state, profile.window->languageCombo));

    // 8. language; 9. panel order and the main tab
    CommandOn(profile.window->languageCombo);
    CaptionMultiCpu();
    if (Value(state, EC_PANEL_ORDER))
        CommandOn(EC_PANEL_ORDER, MARK_APPLY_AGAIN);
    CommandOn(EC_MAIN_TAB);

    // 10. the histogram's place and the layout
    PlaceHistogram();
    DispatchControlEvent(0, EV_SIZE, 0);

    // 11. the preset list's view
    if (listOptions & LIST_OPTION_REPORT) {
        SetControlState(EC_PRESET_PANEL_WIDTH, 0);
        AddControlStyle(EC_PRESET_LIST, LVS_REPORT);
    } else if (Value(state, EC_MAIN_TAB) == pages.presets && Value(state, EC_PRESET_PANEL_WIDTH)) {
        CommandOn(EC_PRESET_PANEL_WIDTH, MARK_APPLY_AGAIN);
    }

    // 12. controls whose state needs their command
    if (Value(state, EC_COMBINE))
        CommandOn(EC_COMBINE);
    if (state->previewFlag && placed != DIALOG_STATE_MAXIMISED)
        CommandOn(EC_ZOOM_COMBO);
    if (Value(state, EC_SELECT_CONTROLS))
        CommandOn(EC_SELECT_CONTROLS);
    if (Value(state, EC_MASK_KEY_COLOUR))
        CommandOn(EC_MASK_KEY_COLOUR);

    // 13. the settings, or the first run
    if (!LoadSettingsFile(lightroom))
        FirstRun();

    // 14. the restored tool; 15. the start-up choice
    if (state->previewFlag)
        CommandOn(EC_HAND_TOOL + gActiveTool, MARK_APPLY_AGAIN);
    int startUp = Value(state, EC_ON_START_UP);
    if (startUp == 0 || startUp == 2 || startUp == 3)
        RunPresetCommand(startUp, 0, 1);

    // 16. the canvases and the undo snapshot
    if (GetControlState(EC_HUE_BAR) != 0)
        DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
    gCurveGraphReady = 1;
    if (Value(state, EC_MAIN_TAB) == pages.main)
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    InitUndo();

    // 17. a window closed maximised
    if (placed == DIALOG_STATE_MAXIMISED)
        OpenMaximised(state, profile);
    return 1;
}

int EffectsBeforeRender(FilterState *state, const EffectsProfile &profile)
{
    if (GetFilterWindowShowState() == SHOW_MAXIMISED && gThumbnailsPending && ThumbnailsWanted(state, profile))
        DispatchControlEvent(TIMER_THUMBNAILS, EV_TIMER, 0);
    gThumbnailsPending = 0;
    if (state->previewFlag && (!IsSkinActive() || gParameterBlock->skinScheme <= 0))
        RedrawControl(EC_PREVIEW_TABS, 0);
    return 0;
}

int EffectsAfterRender(FilterState *state, const EffectsProfile &)
{
    if (Value(state, EC_INFO_TAB) == NAVIGATOR_PAGE && !GetArrayData(ARRAY_NAVIGATOR_IMAGE)) {
        UpdateNavigatorImage(EC_NAVIGATOR, ARRAY_NAVIGATOR_IMAGE);
        DrawNavigator(EC_NAVIGATOR, ARRAY_NAVIGATOR_IMAGE);
    }
    // the whole image's size, also while only the preview renders
    int width = state->previewFlag ? state->imageWidth : state->areaWidth;
    int height = state->previewFlag ? state->imageHeight : state->areaHeight;
    SetControlTextFormatted(EC_FRAME_WIDTH_TEXT, "Frame Width: %d pixel",
                            FrameWidthPixels(width, height, Value(state, EC_FRAME_INSIDE),
                                             Value(state, EC_FRAME_OUTSIDE), Value(state, EC_FRAME_BORDER)));
    if (QueryKeyState(VK_LBUTTON) >= 0)
        RecordUndoStep();
    if (Value(state, EC_MODE) == MODE_ADVANCED_PLUS)
        FillGroupCombo(EC_GROUP_COMBO);
    ReportProgress(0, 100);
    gRendersFinished++;
    return 1;
}
