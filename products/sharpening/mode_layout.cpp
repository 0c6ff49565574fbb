// Keenwick's mode layouts. Every layout first rebuilds the Advanced Mode's panel, so that the
// panel is a function of the mode alone; then the mode's row of kModeRows takes controls off
// tab 107, moves groups between its sheets and places some elsewhere, and its preset function
// sets the values the mode starts from. Modes that drop the Auto sheet shift the sheet numbers
// of tab 107 down by one, so that the Manual sheet shows under the first tab item.
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/control_ids.h"
#include "products/sharpening/product_texts.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "imaging/threads.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/window_layout.h"
#include "framework/window_operations.h"
#include "host/views.h"
#include "imaging/arrays.h"

#include <initializer_list>

namespace {

int gSheetShift;     // ModeSheetShift
bool gKeepValues;    // RelayoutCurrentMode: no value presets

enum { TAB = KW_MAIN_TAB, FREE = -2, NONE = -1 };
// A place in dialog units; x below FROM_RIGHT_LIMIT counts from the client's right edge
// (x = W - d is written FromRight(d)); -1 keeps a coordinate.
constexpr int FROM_RIGHT_LIMIT = -1000;
constexpr int FromRight(int d) { return FROM_RIGHT_LIMIT - d; }

struct Place {
    int n, x, y, w, h;
};

// The Advanced Mode's places of the controls that any mode moves.
const Place kAdvancedPlaces[] = {
    {107, -1, 20, -1, 183},
    {104, FromRight(167), 51, 161, 5},
    {98, FromRight(169), 60, -1, -1},
    {60, FromRight(107), 107, 30, 15},
    {61, FromRight(72), 107, 30, 15},
    {85, FromRight(47), 61, -1, -1},
    {105, FromRight(47), 71, -1, -1},
    {90, -1, 62, -1, -1}, {92, -1, 59, -1, -1}, {35, -1, 76, -1, -1},
    {93, -1, 73, -1, -1}, {34, -1, 94, -1, -1}, {91, -1, 91, -1, -1},
    {119, -1, 59, -1, -1}, {0, -1, 70, -1, -1}, {2, -1, 90, -1, -1}, {120, -1, 111, -1, -1},
    {10, -1, 122, -1, -1}, {11, -1, 132, -1, -1}, {12, -1, 142, -1, -1}, {42, -1, 152, -1, -1},
    {163, -1, 36, -1, -1}, {121, -1, 46, -1, -1}, {68, -1, 56, -1, -1}, {69, -1, 66, -1, -1},
    {167, -1, 76, -1, -1}, {168, -1, 86, -1, -1},
    {129, -1, 104, -1, 42},
    {78, -1, 114, -1, -1}, {79, -1, 124, -1, -1}, {198, -1, 134, -1, -1},
    {124, -1, 152, -1, -1}, {81, -1, 162, -1, -1}, {82, -1, 172, -1, -1}, {67, -1, 185, -1, -1},
};

// The home sheets of tab 107 that the modes move controls away from.
struct HomeSheet {
    int sheet;
    std::initializer_list<int> controls;
};
const HomeSheet kHomeSheets[] = {
    {0, {36, 37, 210, 104, 98, 90, 92, 85, 105, 35, 93, 34, 91, 60, 61}},
    {1, {164, 27, 28, 119, 0, 2, 10, 11}},
    {2, {163, 121, 68, 69, 167, 168, 129, 78, 79, 198, 124, 81, 82, 67}},
    {3, {165, 123, 141, 142, 144, 145, 147, 148, 166, 150, 151, 122, 44, 9, 6, 5, 15, 30, 7}},
    {4, {126, 24, 29, 40}},
};

// How a mode ends with tab 107: the value set (with its command event) before the caption
// changes, the caption's short text, the sheet shift, the value set after the shift (-1 none)
// and whether the value's command event comes last (Advanced Mode).
struct TabSteps {
    int valueBefore, caption, shift, valueAfter;
    bool commandLast;
};

struct Move {
    int sheet;   // FREE: shown on every sheet (owner -1)
    std::initializer_list<int> controls;
};

struct ModeRow {
    int mode;
    std::initializer_list<int> takenOff;
    std::initializer_list<Move> moved;
    std::initializer_list<Place> places;
    TabSteps tab;
};

const ModeRow kModeRows[] = {
    {MODE_EASY, {36, 37, 210, 27, 28}, {}, {}, {0, SHORT_TABS_EASY, 0, -1, false}},
    {MODE_UNSHARP_MASK, {124, 81, 82, 67}, {}, {}, {1, SHORT_TABS_UNSHARP_MASK, -1, 0, false}},
    {MODE_SOFT_BLUR,
     {164, 119, 0, 2, 10, 27, 28, 163, 121, 68, 69, 167, 168, 198, 124, 81, 82, 67, 123, 141, 142, 144, 145, 147, 148},
     {{2, {166, 150, 151, 122, 44, 9, 6, 5, 15, 30, 7}}},
     {{129, -1, 75, -1, 32}, {78, -1, 85, -1, -1}, {79, -1, 95, -1, -1}},
     {1, SHORT_TABS_SOFT, -1, 0, false}},
    {MODE_NOISE_REDUCTION,
     {164, 27, 28, 119, 0, 2, 10, 163, 121, 68, 69, 167, 168, 198, 123, 141, 142, 144, 145, 147, 148},
     {{1, {124, 81, 82, 67}}, {2, {166, 150, 151, 122, 44, 9, 6, 5, 15, 30, 7}}},
     {{120, -1, 81, -1, -1}, {11, -1, 102, -1, -1}, {12, -1, 112, -1, -1}, {42, -1, 122, -1, -1},
      {129, -1, 75, -1, 32}, {78, -1, 85, -1, -1}, {79, -1, 95, -1, -1}},
     {1, SHORT_TABS_SOFT, -1, 0, false}},
    {MODE_SPECIAL_EFFECT,
     {198, 126, 24, 29, 40},
     {{4, {44, 122, 9, 6, 5, 15, 30, 7, 150, 151, 166}}},
     {},
     // the Effect sheet becomes sheet 0, under the tab's one item (with the value 4 and no
     // shift, a click on that item would show the Auto sheet)
     {4, SHORT_TABS_SPECIAL_EFFECT, -4, 0, false}},
    {MODE_CLASSIC,
     {164, 165, 36, 37, 27, 28, 124, 81, 82, 67, 123, 141, 142, 144, 145, 147, 148},
     {{FREE, {104, 98, 90, 92, 85, 105, 35, 93, 34, 91, 60, 61}}},
     {{104, FromRight(170), 17, 168, 49}, {98, -1, 24, -1, -1}, {90, -1, 26, -1, -1}, {92, -1, 23, -1, -1},
      {35, -1, 40, -1, -1}, {93, -1, 37, -1, -1}, {34, -1, 54, -1, -1}, {91, -1, 51, -1, -1},
      {60, FromRight(45), 24, 37, 13}, {61, FromRight(45), 39, 37, 13}, {85, FromRight(45), 55, -1, -1},
      {105, FromRight(45), 68, -1, -1}, {119, -1, 89, -1, -1}, {0, -1, 100, -1, -1}, {2, -1, 120, -1, -1},
      {120, -1, 141, -1, -1}, {10, -1, 152, -1, -1}, {11, -1, 162, -1, -1}, {12, -1, 172, -1, -1},
      {42, -1, 182, -1, -1}, {163, -1, 88, -1, -1}, {121, -1, 98, -1, -1}, {68, -1, 108, -1, -1},
      {69, -1, 118, -1, -1}, {167, -1, 128, -1, -1}, {168, -1, 138, -1, -1}, {129, -1, 156, -1, -1},
      {78, -1, 166, -1, -1}, {79, -1, 176, -1, -1}, {198, -1, 186, -1, -1}, {107, -1, 71, -1, 132}},
     {1, SHORT_TABS_CLASSIC, -1, 0, false}},
    {MODE_ADVANCED, {}, {}, {}, {-1, SHORT_TABS_ADVANCED, 0, 0, true}},
};

void Set(int n, int value)
{
    if (!gKeepValues)
        SetControlValue(n, value);
}

void Command(int n, int value = 0)
{
    DispatchControlEvent(n, EV_COMMAND, value);
}

void PlaceControl(const Place &p)
{
    int x = p.x;
    if (x <= FROM_RIGHT_LIMIT)
        x = GetClientWidthDU() - (FROM_RIGHT_LIMIT - x);
    SetControlPosition(p.n, x, p.y, p.w, p.h);
}

void SetTabValue(int value)
{
    SetControlValue(TAB, value);
    Command(TAB);
}

// A tab's items from the short-text table (its backslashes are line breaks there already).
void CaptionTab(int row)
{
    if (!KeenwickTextsLoaded())
        return;
    const int selected = GetControlValue(TAB);
    SetControlText(TAB, KeenwickShortText(row));
    SetControlValue(TAB, selected);
}

// The split view's list: without the strength views in the modes that blur.
void ChooseSplitViews()
{
    if (!KeenwickTextsLoaded())
        return;
    const int mode = GetControlValue(KW_MODE);
    const bool blurs = mode == MODE_SOFT_BLUR || mode == MODE_NOISE_REDUCTION || mode == MODE_SPECIAL_EFFECT;
    int view = GetControlValue(KW_SPLIT_VIEW);
    if (blurs && view > SPLIT_TOP)
        view = SPLIT_OFF;
    SetControlText(KW_SPLIT_VIEW, KeenwickLongText(blurs ? LONG_SPLIT_VIEWS_SHORT : LONG_SPLIT_VIEWS));
    SetControlValue(KW_SPLIT_VIEW, view);
}

// The Advanced layout every mode starts from (the common part).
void RestoreAdvancedLayout(int newMode, int oldMode)
{
    UndoModeSheetShift();
    if (oldMode == MODE_SPECIAL_EFFECT) {
        for (int n = 150; n <= 155; n++)
            SetControlValue(n, 0);
        SetControlValue(KW_EDGE_MASK_VIEW, MASK_VIEW_OFF);
    }
    for (const Place &p : kAdvancedPlaces)
        PlaceControl(p);
    for (const HomeSheet &home : kHomeSheets)
        for (int n : home.controls)
            PutControlOnSheet(n, TAB, home.sheet);
    ChooseSplitViews();
    Command(199);
    SetControlImage(200, "marqee_grey.bmp", 0);
    SetControlImage(201, "eyedropper_grey.bmp", 0);
    Set(KW_WIDTH, 20);
    if (newMode != MODE_SPECIAL_EFFECT && newMode != MODE_ADVANCED)
        Set(KW_GLOW, 0);
    if (newMode == MODE_SOFT_BLUR || newMode == MODE_NOISE_REDUCTION || newMode == MODE_SPECIAL_EFFECT) {
        for (int n : {92, 93, 190, 191, 192})
            Set(n, 0);
        Set(91, 0);
        Command(91, -123456);
        Set(KW_OUTPUT, OUTPUT_OFF);
        Command(KW_OUTPUT, -123456);
    }
}

// Soften 50 unless it is already set, the mode's first look of a blur.
void SoftenAtLeastHalf()
{
    if (GetControlValue(KW_SOFTEN) == 0)
        Set(KW_SOFTEN, 50);
}

// The values a mode presets before its tab steps (with their events).
void PresetBefore(int mode)
{
    switch (mode) {
    case MODE_EASY:
    case MODE_CLASSIC:
        Set(KW_WORKFLOW, WORKFLOW_ONE_PASS_CLASSIC);
        Command(KW_WORKFLOW);
        Set(KW_METHOD, METHOD_DUAL);
        Command(KW_METHOD);
        SetControlImage(200, "marqee_off.bmp", 0);
        break;
    case MODE_SOFT_BLUR:
        Set(KW_EDGE_SHARPEN, 0);
        Set(KW_SURFACE_SHARPEN, 0);
        SoftenAtLeastHalf();
        if (!gKeepValues && GetControlValue(KW_MEDIAN)) {
            SetControlValue(KW_MEDIAN, 0);
            DispatchControlEvent(KW_MEDIAN, EV_USER, 1);
        }
        Set(KW_SURFACE_RADIUS, 80);
        break;
    case MODE_NOISE_REDUCTION:
        Set(KW_EDGE_SHARPEN, 0);
        Set(KW_SURFACE_SHARPEN, 0);
        Set(KW_LIGHTNESS, 0);
        SoftenAtLeastHalf();
        Set(KW_EQUALIZE, 0);
        if (!gKeepValues) {
            SetControlValue(KW_MEDIAN, 1);
            DispatchControlEvent(KW_MEDIAN, EV_USER, 0);
        }
        Set(KW_SURFACE_RADIUS, 4);
        Set(KW_NOISE_REMOVE, 100);
        break;
    case MODE_SPECIAL_EFFECT:
        Set(KW_EDGE_SHARPEN, 0);
        Set(KW_SURFACE_SHARPEN, 0);
        Set(KW_SOFTEN, 0);
        Set(KW_WIDTH, 10);
        Set(KW_EQUALIZE, -100);
        break;
    case MODE_ADVANCED:
        SetControlImage(200, "marqee_off.bmp", 0);
        SetControlImage(201, "eyedropper_off.bmp", 0);
        break;
    }
}

// The values and events that follow the tab steps.
void PresetAfter(int mode)
{
    switch (mode) {
    case MODE_UNSHARP_MASK:
        RedrawControl(TAB, 0);
        Command(KW_METHOD);
        break;
    case MODE_SOFT_BLUR:
        Set(KW_WIDTH, 80);
        Set(KW_EQUALIZE, -100);
        Set(KW_METHOD, METHOD_DUAL);
        Command(KW_METHOD);
        break;
    case MODE_NOISE_REDUCTION:
        Set(KW_METHOD, METHOD_DUAL);
        Command(KW_METHOD);
        break;
    }
}

void ApplyTabSteps(const TabSteps &t)
{
    if (t.valueBefore >= 0)
        SetTabValue(t.valueBefore);
    CaptionTab(t.caption);
    if (t.shift) {
        ShiftTabSheetOffset(TAB, t.shift);
        gSheetShift = t.shift;
    }
    if (t.valueAfter >= 0) {
        SetControlValue(TAB, t.valueAfter);
        if (t.commandLast)
            Command(TAB);
    }
}

void ApplyModeRow(const ModeRow &row)
{
    PresetBefore(row.mode);
    for (int n : row.takenOff)
        PutControlOnSheet(n, TAB, NONE);
    for (const Move &move : row.moved)
        for (int n : move.controls) {
            if (move.sheet == FREE)
                PutControlOnSheet(n, -1, -1);
            else
                PutControlOnSheet(n, TAB, move.sheet);
        }
    if (row.mode == MODE_CLASSIC) {
        SetControlBackSysColor(KW_EVALUATE, COLOR_BTNFACE);
        SetControlBackSysColor(KW_V1_LOGIC, COLOR_BTNFACE);
    }
    for (const Place &p : row.places)
        PlaceControl(p);
    ApplyTabSteps(row.tab);
    PresetAfter(row.mode);
}

int Layout(int newMode, int oldMode)
{
    if (newMode == oldMode)
        return 0;
    RestoreAdvancedLayout(newMode, oldMode);
    for (const ModeRow &row : kModeRows)
        if (row.mode == newMode)
            ApplyModeRow(row);
    RedrawControl(TAB, 0);
    if (GetControlValue(KW_LOWER_TAB) == LOWER_TAB_NAVIGATOR) {
        PumpMessages();
        DrawNavigator(KW_NAVIGATOR, ARRAY_NAVIGATOR);
    }
    return 1;
}

}   // namespace

int ApplyModeLayout(int newMode, int oldMode)
{
    return Layout(newMode, oldMode);
}

int RelayoutCurrentMode()
{
    gKeepValues = true;
    const int result = Layout(GetControlValue(KW_MODE), -1);
    gKeepValues = false;
    return result;
}

int ModeSheetShift()
{
    return gSheetShift;
}

void UndoModeSheetShift()
{
    if (gSheetShift != 0) {
        ShiftTabSheetOffset(TAB, -gSheetShift);
        gSheetShift = 0;
    }
}

bool KeenwickTextsLoaded()
{
    return GetArrayInfo(ARRAY_LONG_TEXTS, 0) > 0 && GetArrayInfo(ARRAY_SHORT_TEXTS, 0) > 0;
}

const char *KeenwickLongText(int n)
{
    return GetArrayInfo(ARRAY_LONG_TEXTS, 0) > 0 ? GetArrayText(ARRAY_LONG_TEXTS, n) : "";
}

const char *KeenwickShortText(int n)
{
    return GetArrayInfo(ARRAY_SHORT_TEXTS, 0) > 0 ? GetArrayText(ARRAY_SHORT_TEXTS, n) : "";
}
