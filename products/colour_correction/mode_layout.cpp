// The Easy and Expert layouts of the Mode combo 28. Expert shows the Cast and Color tab 109
// and the Brightness and Extras tab 110 with everything on them; Easy hides both tabs and
// keeps on the window only Auto1 to Auto3, the Cast Type, Auto Contrast with Boost and
// Exposure Fix, moved off their sheets (vertical places stay as they are). The mode also
// decides the items of the split view and Auto Contrast combos: Easy offers no test patterns
// and no Manual contrast.
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/tintora_window.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

#include <initializer_list>

namespace {

// Rows of the language texts that hold the mode's item lists.
enum {
    TEXT_SPLIT_VIEWS_EASY = 245,
    TEXT_SPLIT_VIEWS_EXPERT = 246,
    TEXT_AUTO_CONTRAST_EASY = 247,
    TEXT_AUTO_CONTRAST_EXPERT = 248,
    EASY_LAST_SPLIT_VIEW = SPLIT_TOP,       // 5
    EASY_LAST_AUTO_CONTRAST = ACON_EXTREME, // 6
};

struct MovedControl {
    int control;
    int tab;           // the tab whose sheet 0 holds it in Expert mode
    int expertRight;   // Auto buttons: x = client width - this (0: the place stays)
    int easyRight;
};

// What Easy mode keeps on the window when it hides the two tabs.
const MovedControl kKeptInEasyMode[] = {
    {TC_AUTO_1, TC_CAST_TAB, 168, 133},
    {TC_AUTO_2, TC_CAST_TAB, 137, 102},
    {TC_AUTO_3, TC_CAST_TAB, 106, 71},
    {TC_CAST_TYPE_LABEL, TC_CAST_TAB, 0, 0},
    {TC_CAST_TYPE, TC_CAST_TAB, 0, 0},
    {TC_CONTRAST_LABEL, TC_BRIGHTNESS_TAB, 0, 0},
    {TC_AUTO_CONTRAST, TC_BRIGHTNESS_TAB, 0, 0},
    {TC_BOOST, TC_BRIGHTNESS_TAB, 0, 0},
    {TC_EXPOSURE_FIX_LABEL, TC_BRIGHTNESS_TAB, 0, 0},
    {TC_EXPOSURE_FIX, TC_BRIGHTNESS_TAB, 0, 0},
};

void ShowTab(int tab, bool shown)
{
    SetControlState(tab, shown ? -1 : 0);
    ApplyControlState(tab);
    RedrawControl(tab, 0);
}

void ExpertLayout()
{
    int w = GetClientWidthDU();
    for (const MovedControl &m : kKeptInEasyMode) {
        if (m.expertRight)
            SetControlPosition(m.control, w - m.expertRight, -1, -1, -1);
        PutControlOnSheet(m.control, m.tab, 0);
    }
    ShowTab(TC_CAST_TAB, true);
    ShowTab(TC_BRIGHTNESS_TAB, true);
}

void EasyLayout()
{
    int w = GetClientWidthDU();
    for (int tab : {(int)TC_CAST_TAB, (int)TC_BRIGHTNESS_TAB}) {
        if (GetControlValue(tab) != 0)
            SetControlValue(tab, 0);
        ShowTab(tab, false);
    }
    for (const MovedControl &m : kKeptInEasyMode) {
        PutControlOnSheet(m.control, -1, -1);
        if (m.easyRight)
            SetControlPosition(m.control, w - m.easyRight, -1, -1, -1);
        SetControlState(m.control, -1);
        ApplyControlState(m.control);
    }
    // Boost off its sheet takes the window's colour again
    SetControlBackColor(TC_BOOST, (COLORREF)-1);
}

} // namespace

void SetModeItemLists(int mode)
{
    if (!GetArrayData(ARRAY_LANGUAGE_TEXTS))
        return;
    bool easy = mode == MODE_EASY;
    int split = GetControlValue(TC_SPLIT_VIEW), contrast = GetControlValue(TC_AUTO_CONTRAST);
    SetControlText(TC_SPLIT_VIEW, LanguageText(easy ? TEXT_SPLIT_VIEWS_EASY : TEXT_SPLIT_VIEWS_EXPERT));
    SetControlText(TC_AUTO_CONTRAST, LanguageText(easy ? TEXT_AUTO_CONTRAST_EASY : TEXT_AUTO_CONTRAST_EXPERT));
    if (easy && split > EASY_LAST_SPLIT_VIEW)
        split = SPLIT_OFF;
    if (easy && contrast > EASY_LAST_AUTO_CONTRAST)
        contrast = ACON_NORMAL;
    SetControlValue(TC_SPLIT_VIEW, split);
    SetControlValue(TC_AUTO_CONTRAST, contrast);
}

int ApplyModeLayout(FilterState *state, int previous)
{
    int mode = state->controlValues[TC_MODE];
    if (previous == mode)
        return 1;
    if (mode == MODE_EXPERT)
        ExpertLayout();
    else
        EasyLayout();
    SetModeItemLists(mode);
    if ((mode == MODE_EASY && state->controlValues[TC_BW_VIEW]) || state->controlValues[TC_SHOW_BLOWN]) {
        SetControlValue(TC_BW_VIEW, 0);
        SetControlValue(TC_SHOW_BLOWN, 0);
    }
    return 1;
}

void LabelColourSliders()
{
    if (!GetArrayData(ARRAY_LANGUAGE_TEXTS))
        return;
    const ColourModelSliders &set = GetColourModelSliders(GetControlValue(TC_COLOUR_MODEL));
    static const int kSliders[3] = {TC_COLOUR_SLIDER_1, TC_COLOUR_SLIDER_2, TC_COLOUR_SLIDER_3};
    for (int k = 0; k < 3; k++)
        SetControlText(kSliders[k], LanguageText(set.labelRow[k]));
}
