// Radiora's mode layout: nine filters in one window. The mode combo decides which control
// groups show, which sheets of tabs 106 and 105 hold what, the tabs' captions and the tools
// that fit the mode; and the language load that re-runs it for the new captions.
#include "products/lighting/control_ids.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/settings_file.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/language_texts.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/host_texts.h"
#include "imaging/arrays.h"

#include <string.h>
#include <string>

namespace {

enum { SHOWN = -1, HIDDEN = 0 };
enum { TAB_SETS = 106, TAB_MASK = 105, LABEL_METHOD = 7 };
const int kToneExtras[] = {RC_AMPLIFY_A, RC_AMPLIFY_B, RC_LOCAL_CONTRAST_A, RC_LOCAL_CONTRAST_B,
                           RC_LOCAL_RADIUS_A, RC_LOCAL_RADIUS_B};
const int kMaskViews[] = {RC_VIEW_N, RC_VIEW_P, RC_VIEW_S, RC_VIEW_H};
const int kSpotGroup[] = {17, RC_SPOT_INTENSITY, RC_SPOT_SIZE, RC_SPOT_OVALITY, RC_SPOT_ANGLE,
                          RC_SPOT_HARDNESS, RC_SPOT_REFLECTION};
const int kColourGroup[] = {RC_COLOR_CHOICE, RC_INVERT, RC_COLOR_INTENSITY, RC_COLOR_IMPACT,
                            RC_COLOR_RADIUS, RC_COLOR_RANGE};

template <size_t N>
void SetStates(const int (&ids)[N], int state)
{
    for (int id : ids)
        SetControlState(id, state);
}

// Captions and selections of tabs 106 and 105 by mode (-1: the selection is kept).
struct TabRow {
    int mode;
    int setsText, setsSelection;
    int maskText, maskSelection;   // maskText 0: the tab is hidden
};
const TabRow kTabs[] = {
    {RDM_BRIGHTNESS_CONTRAST, TEXT_TABS_IMAGE, 0, 0, -1},
    {RDM_BRIGHTNESS_CONTRAST_PRO, TEXT_TABS_IMAGE, 0, 0, -1},
    {RDM_SHADOWS_HIGHLIGHTS, TEXT_TABS_SHADOWS_HIGHLIGHTS, 0, TEXT_TABS_AUTO_MASK, 0},
    {RDM_VIRTUAL_STUDIO, TEXT_TABS_SPOTS, 0, TEXT_TABS_SPOT_MASK, 0},
    {RDM_SHADOWS_HIGHLIGHTS_PRO, TEXT_TABS_SHADOWS_HIGHLIGHTS_PRO, -1, TEXT_TABS_AUTO_MASK_PRO, -1},
    {RDM_VIRTUAL_STUDIO_PRO, TEXT_TABS_VIRTUAL_STUDIO_PRO, -1, TEXT_TABS_SPOT_MASK_PRO, -1},
    {RDM_COLORS, TEXT_TABS_COLORS, 0, TEXT_TABS_COLOR_MASK, 0},
    {RDM_COLOR_REPLACE, TEXT_TABS_COLOR_REPLACE, 0, TEXT_TABS_COLOR_MASK, 0},
    {RDM_COLORS_PRO, TEXT_TABS_COLORS_PRO, -1, TEXT_TABS_COLOR_MASK, 0},
};

// A tab's items from a language text whose backslashes separate them.
void SetTabCaption(int tab, int text)
{
    std::string items = RadioraText(text);
    for (char &c : items)
        if (c == '\\')
            c = '\n';
    SetControlText(tab, items.c_str());
}

// Every control on sheet a of the tab moves to sheet b and every control on b to a.
void SwapSheets(int tab, int a, int b)
{
    for (int n = 0; n < 255; n++) {
        if (GetControlKind(n) == CK_NONE)
            continue;
        if (GetSheetOwner(n, 0) != tab)
            continue;
        const int sheet = GetSheetOwner(n, 1);
        if (sheet == a)
            PutControlOnSheet(n, tab, b);
        else if (sheet == b)
            PutControlOnSheet(n, tab, a);
    }
}

bool IsMode(int m, std::initializer_list<int> modes)
{
    for (int x : modes)
        if (x == m)
            return true;
    return false;
}

void ChooseTools(FilterState *state, int m)
{
    LightingState &product = LightingStateOf(state);
    // the cross places spots and picks colours; elsewhere it is greyed
    if (IsMode(m, {2, 6, 8, 9, 10}))
        DispatchControlEvent(RC_CROSS_TOOL, EV_COMMAND, 0);
    else if (product.activeTool == TOOL_CROSS)
        DispatchControlEvent(RC_HAND_TOOL, EV_COMMAND, 0);
    // the eyedropper takes colours into the colour boxes of modes 5, 6, 9 and 10
    if ((m <= 4 || m == 8) && product.activeTool == TOOL_EYEDROPPER)
        DispatchControlEvent(RC_HAND_TOOL, EV_COMMAND, 0);
    ShowToolBitmaps(state);
}

}   // namespace

bool RadioraTextsLoaded()
{
    return GetArrayInfo(ARRAY_LANGUAGE_TEXTS, 0) > 0;
}

const char *RadioraText(int n)
{
    return RadioraTextsLoaded() ? GetArrayText(ARRAY_LANGUAGE_TEXTS, n) : "";
}

int ApplyModeLayout(FilterState *state, int p)
{
    int m = GetControlValue(RC_MODE);
    // 1. the separators: on past them in the direction of travel
    if (m == 3 || m == 7) {
        m = p == m + 1 ? m - 1 : m + 1;
        SetControlValue(RC_MODE, m);
    }
    // 2. tools
    ChooseTools(state, m);
    // 3. tone extras
    if (IsMode(m, {0, 1, 2, 8})) {
        SetStates(kToneExtras, HIDDEN);
        SetControlValue(RC_AMPLIFY_A, 0);
        SetControlValue(RC_LOCAL_CONTRAST_A, 0);
        if (m == 1) {
            SetControlValue(RC_AMPLIFY_B, 0);
            SetControlValue(RC_LOCAL_CONTRAST_B, 0);
        }
    } else {
        SetStates(kToneExtras, SHOWN);
    }
    // 4. mask views
    if (m == 0 || m == 4) {
        SetControlState(TAB_MASK, HIDDEN);
        for (int view : kMaskViews) {
            SetControlValue(view, 0);
            SetControlState(view, HIDDEN);
        }
    } else {
        SetControlState(TAB_MASK, SHOWN);
        SetStates(kMaskViews, SHOWN);
    }
    // 5. auto mask
    if (m == 1 || m == 5) {
        SetStates(kSpotGroup, HIDDEN);
        SetStates(kColourGroup, HIDDEN);
        for (int id : {130, 131, 134, 140, 141, 144})
            SetControlState(id, SHOWN);
        const bool lowContrast = GetControlValue(131) == 1;
        SetControlState(132, lowContrast ? HIDDEN : SHOWN);
        SetControlState(142, lowContrast ? HIDDEN : SHOWN);
        SetControlState(133, lowContrast ? SHOWN : HIDDEN);
        SetControlState(143, lowContrast ? SHOWN : HIDDEN);
        SetControlState(135, m == 5 ? SHOWN : HIDDEN);
        SetControlState(145, m == 5 ? SHOWN : HIDDEN);
        if (m == 1) {
            SetControlValue(135, 1);   // Green
            SetControlValue(RC_COLOR_FILTER, 85);
        }
    } else {
        for (int id = 130; id <= 135; id++) {
            SetControlState(id, HIDDEN);
            SetControlState(id + 10, HIDDEN);
        }
    }
    // 6. spot group
    SetStates(kSpotGroup, m == 2 || m == 6 ? SHOWN : HIDDEN);
    SetControlState(RC_SPOT_REFLECTION, m == 6 ? SHOWN : HIDDEN);
    // 7. colour group, and the label beside the colour or method combo
    if (IsColourMode(m)) {
        PutControlOnSheet(LABEL_METHOD, TAB_MASK, 0);
        if (RadioraTextsLoaded())
            SetControlText(LABEL_METHOD, RadioraText(TEXT_LABEL_COLOR));
        SetStates(kColourGroup, SHOWN);
    } else {
        PutControlOnSheet(LABEL_METHOD, TAB_MASK, 1);
        if (RadioraTextsLoaded())
            SetControlText(LABEL_METHOD, RadioraText(TEXT_LABEL_METHOD));
        SetStates(kColourGroup, HIDDEN);
    }
    // 8. the saturation sliders
    if (m == 1) {
        if (RadioraTextsLoaded()) {
            SetControlText(RC_SATURATION_A, RadioraText(TEXT_SATURATION));
            SetControlText(RC_SATURATION_B, RadioraText(TEXT_SATURATION));
        }
        SetControlValue(RC_SAT_REFERENCE_A, SAT_NORMAL);
        SetControlValue(RC_SAT_REFERENCE_B, SAT_NORMAL);
    } else {
        SetControlText(RC_SATURATION_A, "");
        SetControlText(RC_SATURATION_B, "");
    }
    // 9. every control back on its home sheet; the label of step 7 stays where it was put, so
    // that the colour modes show it beside the colour combo
    // (a control without a home sheet has none recorded: its owner reads 0, which is no tab)
    for (int n = 0; n < 255; n++) {
        const int home = GetHomeSheet(n, 0);
        if (GetControlKind(n) != CK_NONE && n != LABEL_METHOD && GetControlKind(home) == CK_TAB)
            PutControlOnSheet(n, home, GetHomeSheet(n, 1));
    }
    // 10. sheet swaps on tab 106
    if (m == 1)
        SwapSheets(TAB_SETS, 1, 2);
    else if (m == 9)
        SwapSheets(TAB_SETS, 0, 1);
    // 11. captions and selections
    if (m == 1) {
        SetControlValue(RC_MASK_METHOD, MSK_LIGHT);
        SetControlValue(RC_STRETCH, 1);
    }
    if (m == 2 || m == 6)
        QueryKeyStateIfForeground(VK_DELETE);   // an earlier press deletes no spot
    for (const TabRow &row : kTabs) {
        if (row.mode != m)
            continue;
        if (RadioraTextsLoaded()) {
            SetTabCaption(TAB_SETS, row.setsText);
            if (row.maskText)
                SetTabCaption(TAB_MASK, row.maskText);
        }
        if (row.setsSelection >= 0)
            SetControlValue(TAB_SETS, row.setsSelection);
        if (row.maskSelection >= 0)
            SetControlValue(TAB_MASK, row.maskSelection);
    }
    RedrawFilterWindow();
    // the tabs whose captions and sheets changed paint now, and their sheets' controls after
    // them: a tab painted later would cover the sliders that stand on it
    RedrawControl(TAB_SETS, 0);
    if (GetControlState(TAB_MASK) != HIDDEN)
        RedrawControl(TAB_MASK, 0);
    return 1;
}

int LoadRadioraLanguage(FilterState *state)
{
    // new item lists lose the combo boxes' choices: keep them across the load
    int chosen[256];
    for (int n = 0; n < 256; n++)
        chosen[n] = GetControlKind(n) == CK_COMBOBOX ? GetControlValue(n) : -1;
    SetHostLanguage(GetControlValue(83));   // the host's own buttons and messages follow
    LoadLanguageTexts(GetControlValue(83), ARRAY_LANGUAGE_TEXTS, -1, ARRAY_LANGUAGE_SCRATCH, -1, TEXT_COUNT, 0);
    for (int n = 0; n < 256; n++)
        if (chosen[n] >= 0)
            SetControlValue(n, chosen[n]);
    ApplyModeLayout(state, GetControlValue(RC_MODE));
    // the Help, Histo, Info and Prefs tab has new captions too: it paints before its controls
    RedrawControl(RC_SETTINGS_TAB, 0);
    return 1;
}
