// The commands of the controls that arrange the effects products' window rather than the
// effect: the main tab and the info tab with its Navigator, Histo, Info and Prefs pages, the
// histogram options, the split view and "Multi", the zoom controls below the preview, the
// Prefs choices Skin, "Instant Preview" and Language, and the manual button.
#include "products/effects/window/effects_view_commands.h"
#include "products/effects/window/effects_handler.h"
#include "products/effects/window/effects_menus.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_start.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_view_rules.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_drawing.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_tools.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/language_texts.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "framework/system_info.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/host_controls.h"
#include "host/run_host.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <stdio.h>

namespace {

enum {
    INFO_NAVIGATOR_PAGE = 1,
    INFO_HISTO_PAGE = 2,
    INFO_INFO_PAGE = 3,
    INFO_PREFS_PAGE = 4,
    CURSOR_WAIT_ARROW = 32650,     // the arrow with the hourglass
    CURSOR_SPLIT_SIDE = 107,       // the split line of the side-by-side views
    CURSOR_SPLIT_STACKED = 108,    // of the views one above the other
    CURSOR_SPLIT_MULTI = 110,      // "Multi": the same part in every view
    SKIN_SLIDERS_ONLY = 1,
    SKIN_FIRST_SCHEME = 2,
    IMAGE_OPTION = 66,
    STATE_SHOWN = -1,
    STATE_DISABLED = 1,
    // short texts
    TEXT_TAB_EASY = 0,             // "Preset"
    TEXT_TAB_ADVANCED_PLUS = 4,    // "Preset\Adjust"
    TEXT_MENU_BAR = 64,            // "File\Preset\Show\Disable\Help"
    // long texts
    TEXT_MANUAL_MISSING = 407,
    INSTALL_PATH_CHARS = 257,      // InstallPath: at most 256 characters
    MASK_SHEET_COLUMN_DU = 48,     // the Mask page's sub-tabs without visual styles
    WINDOWS_VISTA_CLASS = 11,
    MENU_BAR_MAX_BUTTONS = 16,
};

int Value(int n)
{
    return GetControlValue(n);
}

const EffectsPages &Pages(const EffectsProfile &profile)
{
    return profile.window->pages;
}

bool Shown(int n)
{
    return GetControlState(n) != 0;
}

// A tab's items anew, its page kept.
void SetTabText(int tab, const char *text)
{
    const int page = Value(tab);
    SetControlText(tab, text);
    SetControlValue(tab, page);
}

// SplitPosition: the centre of the rendered part in full-image pixels.
void CentreSplitPosition(const FilterState *state)
{
    const int scale = state->zoom >= 1 ? state->zoom : 1;
    const WorkRect &w = state->workRect;
    gSplitPosition[0] = (w.left + (w.right - w.left) / 2) * scale;
    gSplitPosition[1] = (w.top + (w.bottom - w.top) / 2) * scale;
}

// The split-line tool's preview cursor for split view v: 0 when v names none.
int SplitCursor(int v)
{
    if (Value(EC_MULTI))
        return CURSOR_SPLIT_MULTI;
    switch (v) {
    case 2: case 3: case 7: case 8:
        return CURSOR_SPLIT_SIDE;
    case 4: case 5: case 9: case 10:
        return CURSOR_SPLIT_STACKED;
    default:
        return 0;
    }
}

// The labels that the language's short texts give (the rows after the control texts).
struct LabelRow {
    int control, text;
    const char *english;
    bool afterUnlock;   // with a full skin scheme set once the window draws again
};
const LabelRow kLabels[] = {
    {EC_MODE, 40, "Mode", false},
    {EC_SELECT_CONTROLS, 41, "Controls", false},
    {EC_CONVERSION_TYPE, 46, "Type", false},
    {76, 42, "Gradient", false},
    {227, 43, "Gradient", false},
    {75, 44, "Gradient", false},
    {EC_MASK_METHOD, 45, "Method", false},
    {159, 46, "Type", false},
    {EC_ON_START_UP, 47, "On Start Up", true},
    {EC_LANGUAGE, 48, "Language", true},
    {283, 49, "Edge", false},
    {EC_MASK_PRESET_BAR, 50, "Mask", false},
    {EC_SKIN, 51, "Skin", false},
};

void SetLabels(const EffectsProfile &profile, bool afterUnlock)
{
    for (const LabelRow &l : kLabels)
        if (l.afterUnlock == afterUnlock)
            SetControlLabel(l.control, ShortText(profile, l.text, l.english));
}

bool FullSkinInForce()
{
    return IsSkinActive() && gParameterBlock->skinScheme >= 1;
}

// The menu bar as wide as its buttons: the language's five buttons (File first) need more
// room than the bar's table width gives four under some fonts. A full scheme paints the bar
// as a row of equal items of its own.
void FitMenuBarToButtons()
{
    if (FullSkinInForce())
        return;
    int right = 0;
    for (int b = 0; b < MENU_BAR_MAX_BUTTONS; b++) {
        const int w = GetToolbarButtonRect(EC_MENU_BAR, b, 2);
        if (w <= 0)
            break;
        right = GetToolbarButtonRect(EC_MENU_BAR, b, 0) + w;
    }
    if (right > GetControlPosition(EC_MENU_BAR, 2))
        SetControlPosition(EC_MENU_BAR, -1, -1, right, -1);
}

} // namespace

// ------------------------------------------------------------------ the two tabs

int MainTabCommand(FilterState *, const EffectsProfile &profile, int, int previous)
{
    const EffectsPages &pages = Pages(profile);
    LayoutInfoPanel(profile, 1, previous);
    if (GetControlState(EC_MAIN_TAB) != 0) {
        PumpMessages();
        DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    }
    if (Value(EC_PRESET_PANEL_WIDTH) == 1) {
        if (Value(EC_MAIN_TAB) == pages.presets)
            TogglePresetPanel(1, MARK_APPLY_AGAIN);
        else if (previous == pages.presets)
            TogglePresetPanel(0, MARK_APPLY_AGAIN);
    }
    if (Shown(EC_HUE_BAR))
        DrawHueRangeBar(EC_HUE_BAR, GetControlTextColor(EC_SLOT_COLOUR_TEXT));
    return 0;
}

int InfoTabCommand(FilterState *state, const EffectsProfile &profile, int, int)
{
    switch (Value(EC_INFO_TAB)) {
    case INFO_NAVIGATOR_PAGE:
        if (!GetArrayData(profile.navigatorArray)) {
            UpdateNavigatorImage(EC_NAVIGATOR, profile.navigatorArray);
            DrawNavigator(EC_NAVIGATOR, profile.navigatorArray);
        }
        break;
    case INFO_HISTO_PAGE:
        // once per rendered preview
        if (HistogramMarker(*state) != HISTOGRAM_MARKER_CURRENT) {
            const intptr_t cursor = GetCursorId();
            SetCursorShape(CURSOR_WAIT_ARROW);
            ComputeHistograms(ARRAY_HISTOGRAM_DATA, Value(EC_HISTOGRAM_ZOOM), Value(EC_HISTOGRAM_NO_GAPS));
            HistogramMarker(*state) = HISTOGRAM_MARKER_CURRENT;
            SetCursorShape(cursor);
        }
        break;
    case INFO_INFO_PAGE:
        SetImageInfoText(EC_IMAGE_INFO);
        break;
    case INFO_PREFS_PAGE:
        SetControlState(EC_MULTI_CPU_OFF, GetCpuCount() >= 2 ? STATE_SHOWN : STATE_DISABLED);
        break;
    default:
        break;
    }
    return 1;
}

int HistogramViewCommand(FilterState *, const EffectsProfile &, int, int)
{
    SetControlBackColor(EC_HISTOGRAM, GetControlBackColor(EC_MAIN_TAB));
    DrawHistogram(ARRAY_HISTOGRAM_DATA, EC_HISTOGRAM, Value(EC_HISTOGRAM_CHANNEL), Value(EC_HISTOGRAM_STYLE), -1, -1,
                  0, -1, 0, Value(EC_HISTOGRAM_ZOOM));
    return 1;
}

int NavigatorCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    return ScrollToNavigatorPoint(EC_NAVIGATOR, profile.navigatorArray, 0);
}

// ------------------------------------------------------------------ split view and zoom

int SplitViewCommand(FilterState *, const EffectsProfile &, int, int previous)
{
    int v = Value(EC_SPLIT_VIEW);
    if (v == 1) {   // the separator: on in the direction of the move
        v = previous == 2 ? 0 : 2;
        SetControlValue(EC_SPLIT_VIEW, v);
    }
    if (gActiveTool != TOOL_SPLIT)
        return 0;
    if (!Value(EC_MULTI) && v <= 1) {
        DispatchControlEvent(EC_HAND_TOOL, EV_COMMAND, 0);
        return 0;
    }
    if (const int cursor = SplitCursor(v))
        SetCursorShape(cursor);
    return 0;
}

int MultiCommand(FilterState *state, const EffectsProfile &, int, int)
{
    if (Value(EC_MULTI)) {
        CentreSplitPosition(state);
    } else {
        gSplitPosition[0] = gSplitPosition[1] = 0;
    }
    if (Value(EC_SPLIT_VIEW) >= 2 && gActiveTool == TOOL_SPLIT)
        if (const int cursor = SplitCursor(Value(EC_SPLIT_VIEW)))
            SetCursorShape(cursor);
    return 0;
}

int ZoomComboCommand(FilterState *state, const EffectsProfile &, int, int previous)
{
    if (Value(EC_MULTI))
        CentreSplitPosition(state);
    SetControlFocus(EC_ZOOM_COMBO);
    return HandleZoomCombo(EC_ZOOM_COMBO, EC_ZOOM_IN, EC_ZOOM_OUT, previous);
}

// (the split focus follows as for the combo; the keyboard focus stays where it is)
int ZoomButtonCommand(FilterState *state, const EffectsProfile &, int control, int)
{
    if (Value(EC_MULTI))
        CentreSplitPosition(state);
    return HandleZoomButtons(control, EC_ZOOM_COMBO, EC_ZOOM_IN, EC_ZOOM_OUT);
}

int ZoomPresetCommand(FilterState *, const EffectsProfile &, int control, int)
{
    const int row = control == EC_ZOOM_FIT ? ZOOM_ROW_FIT : ZOOM_ROW_FULL_SIZE;
    if (Value(EC_ZOOM_COMBO) != row) {
        SetControlValue(EC_ZOOM_COMBO, row);
        DispatchControlEvent(EC_ZOOM_COMBO, EV_COMMAND, 0);
    }
    return 1;
}

// ------------------------------------------------------------------ Prefs

// A full scheme converts controls for good: going back to the standard controls (None, or
// Sliders Only after a full scheme) takes a restart, which the skin file written at OK or
// Cancel brings.
int SkinCommand(FilterState *, const EffectsProfile &profile, int, int previous)
{
    const int s = Value(EC_SKIN);
    if (s == previous)
        return 0;
    if (s == 0 || (s == SKIN_SLIDERS_ONLY && gSkinInUse && gParameterBlock->skinScheme >= 1)) {
        ShowInfoBox("Please exit and restart to see the standard controls.");
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        SetControlValue(EC_PREVIEW_BACKGROUND, (int)face);
        SetControlBackColor(EC_PREVIEW_BACKGROUND, face);
        return 0;
    }
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    LockFilterWindowUpdate(1);
    ApplySkin(s);
    if (s >= SKIN_FIRST_SCHEME) {
        const COLORREF back = GetControlBackColor(EC_PREVIEW);
        SetControlValue(EC_PREVIEW_BACKGROUND, (int)back);
        SetControlBackColor(EC_PREVIEW_BACKGROUND, back);
        SetControlBackColor(EC_CURVE, GetSkinSheetColor());
        SetLinkedControl(EC_PROGRESS, EC_TIMING_TEXT);   // the bar draws the timing text
        SetControlState(EC_TIMING_TEXT, 0);
        DispatchControlEvent(EC_HAND_TOOL + gActiveTool, EV_COMMAND, 0);
        if (Value(EC_MAIN_TAB) == Pages(profile).main)
            DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
        if (Shown(EC_HUE_BAR))
            DispatchControlEvent(EC_HUE_BAR, EV_DRAW, 0);
        if (Value(EC_MAIN_TAB) == Pages(profile).presets)
            SetControlImage(EC_PRESET_PANEL_WIDTH, Value(EC_PRESET_PANEL_WIDTH) ? "arrow_right.bmp" : "arrow_left.bmp",
                            IMAGE_OPTION);
        SetControlImage(EC_PANEL_ORDER, Value(EC_PANEL_ORDER) ? "arrow_down.bmp" : "arrow_up.bmp", IMAGE_OPTION);
    }
    LockFilterWindowUpdate(0);
    if (s < SKIN_FIRST_SCHEME)
        RedrawFilterWindow();
    SetCursor(before);
    gSkinInUse = 1;
    return 0;
}

int InstantPreviewCommand(FilterState *, const EffectsProfile &, int, int)
{
    const bool on = Value(EC_INSTANT_PREVIEW) != 0;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        if (on)
            SetControlProperties(n, CP_DRAG_MODE);
        else
            ClearControlProperties(n, CP_DRAG_MODE);
    }
    return 0;
}

int LanguageCommand(FilterState *, const EffectsProfile &profile, int, int)
{
    const int language = Value(EC_LANGUAGE);
    if (gFilterWindow.firstShown)
        SaveListGroupStates();   // the folded groups outlive the list's refill

    LockFilterWindowUpdate(1);
    const EffectsLanguage &l = profile.window->language;
    LoadLanguageTexts(language, l.textArray, l.shortTextArray, l.scratchArray, l.widthControl, l.maxText,
                      l.maxShortText);
    SetPresetLanguage(language);
    SetControlText(EC_MENU_BAR, ShortText(profile, TEXT_MENU_BAR, "File\nPreset\nShow\nDisable\nHelp"));
    FitMenuBarToButtons();
    const int mode = Value(EC_MODE);
    if (mode == MODE_EASY)
        SetTabText(EC_MAIN_TAB, ShortText(profile, TEXT_TAB_EASY, "Preset"));
    else if (mode == MODE_ADVANCED_PLUS)
        SetTabText(EC_MAIN_TAB, ShortText(profile, TEXT_TAB_ADVANCED_PLUS, "Preset\nAdjust"));
    const bool fullSkin = FullSkinInForce();
    SetLabels(profile, false);
    if (!fullSkin)
        SetLabels(profile, true);
    LockFilterWindowUpdate(0);
    if (fullSkin)
        SetLabels(profile, true);
    // the window whole again: the system does not repaint every re-captioned control that the
    // lock kept from drawing
    if (gFilterWindow.firstShown)
        RedrawFilterWindow();

    CaptionMultiCpu();
    const bool styles = AreVisualStylesActive() != 0;
    RedrawControl(styles ? EC_INFO_TAB : EC_PREVIEW_TABS, 0);
    if (!styles || GetWindowsVersionClass() < WINDOWS_VISTA_CLASS) {
        ControlEntry *bar = GetUsedControl(EC_MASK_SHEETS);
        if (bar && bar->window)
            SendMessageA(bar->window, LB_SETCOLUMNWIDTH, (WPARAM)DialogUnitsToPixelsX(MASK_SHEET_COLUMN_DU), 0);
    }
    return 0;
}

// The HTML manual, or the PDF one for the Help menu's marker: beside the program, else in the
// install folder that the registry names; a manual that cannot be opened is reported.
int ManualCommand(FilterState *, const EffectsProfile &profile, int, int previous)
{
    const char *name = previous == MARK_PDF_MANUAL && profile.view ? profile.view->pdfManualFile : profile.manualFile;
    char path[PATH_CHARS];
    JoinFolderAndName(GetProgramFolder(), name, path, sizeof path);
    FILE *file = path[0] ? fopen(path, "rb") : nullptr;
    if (file) {
        fclose(file);
    } else {
        char install[INSTALL_PATH_CHARS];
        if (ReadInstallPath(EffectsRegistryKey(profile, IsLightroomEdition()), install, sizeof install))
            JoinFolderAndName(install, name, path, sizeof path);
    }
    if (!path[0] || !OpenEffectsDocument("open", path, nullptr, GetProgramFolder()))
        ShowErrorBox("%s", LongText(profile, TEXT_MANUAL_MISSING,
                                    "The HTML Manual can't be found.\nMake sure that it is installed."));
    return 0;
}
