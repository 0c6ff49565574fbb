// Keenwick's reactions to its setting controls: the separator rule of the combo boxes, the
// layouts that Method, Workflow and Output impose on the Auto and Manual sheets, the Auto
// choices mirrored between the passes and derived into the manual values, the manual edits
// that switch the automatic choice off, the median radius, the view buttons, the glow colour,
// the calibration and Fix Halos choices and the double clicks on captions. Everything is read
// from and written to the control values, so a stored setting followed by the Workflow and
// Method commands gives back its layout.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/product_state.h"
#include "products/sharpening/product_texts.h"
#include "products/sharpening/render_state.h"
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/pointer.h"
#include "host/filter_record.h"
#include "host/views.h"
#include "framework/parameter_block.h"
#include "framework/window_layout.h"

#include <string.h>
#include <initializer_list>

namespace {

// Turns an event on one setting control into changes to the others. HandleSettingReaction sorts
// the events: a command first leaves any separator item and then goes to CommandReaction, a moved
// value goes to ValueMoved and a double click to CaptionDoubleClicked. The reactions share no
// variables of their own: they pass their results on through the control values, so a value must
// be stored before a command that reads it is sent. Some reactions send further commands through
// DispatchControlEvent, and the derived values and the preview update come last.
enum {
    SILENT = -123456,      // previous value of a command that wants no preview update
    SHOW = -1,
    HIDE = 0,
    SURFACE_SOFT = 8,      // Surface 93 and 191: 8 "Soft", 9 "Very Soft"
    SHORT_SINGLE = 50,     // group captions of the Edges group by Method
    SHORT_EDGES = 51,
    SHORT_SURFACE = 52,
    SHORT_ADAPTIVE = 53,
    SHORT_CHOOSE_COLOUR = 83,
    SHORT_CALIBRATE_CLASSIC = 92,
    SHORT_CALIBRATE_DEVICES = 93,
};

// The separator items of the combo boxes.
struct Separators {
    int control;
    // Item indices; -1 fills the unused places and is skipped by LeaveSeparator.
    int items[3];
};
// LeaveSeparator moves by a single item, so no row may hold two neighbouring indices or index 0,
// and it stops at the first row of a control, so each control has one row.
const Separators kSeparators[] = {
    {25, {1, 6, 10}}, {36, {2, 5, -1}},  {99, {2, 6, -1}},  {91, {1, -1, -1}},  {92, {1, -1, -1}},
    {190, {1, -1, -1}}, {192, {1, -1, -1}}, {93, {1, 7, -1}}, {191, {1, 7, -1}}, {57, {4, -1, -1}},
    {64, {1, -1, -1}},  {131, {5, -1, -1}}, {133, {1, -1, -1}}, {135, {1, -1, -1}}, {137, {1, -1, -1}},
};

void Set(std::initializer_list<int> controls, int state)
{
    for (int n : controls)
        SetControlState(n, state);
}

int V(int n)
{
    return GetControlValue(n);
}

// The union of what OutputChosen shows for the different outputs. A control added to one of its
// lists has to be added here too, or it stays visible when the output changes.
const int kOutputControls[] = {94, 95, 46, 54, 55, 84, 52, 53, 184, 50, 51, 49, 62};

void HideOutputControls()
{
    for (int n : kOutputControls)
        SetControlState(n, HIDE);
}

// Median on while a sharpening surface (2..7) is chosen: Median off, the radius in tenths.
void MedianOffForSharpeningSurface()
{
    // Item 7 is a separator, so the choices met here are 2..6. Off (0) and the two soft surfaces
    // (8 and 9) leave Median alone.
    auto sharpening = [](int v) { return v >= 2 && v <= 7; };
    if (V(KW_MEDIAN) && (sharpening(V(93)) || sharpening(V(191)))) {
        // The 0 is stored before the command goes out, because the radius conversion reads the
        // switch to learn its direction.
        SetControlValue(KW_MEDIAN, 0);
        DispatchControlEvent(KW_MEDIAN, EV_USER, 1);
    }
}

// The zoom at its entry 24 follows the print settings anew: the zoom's own command, which keeps
// from rendering when told the previous entry was the same; whether an update is still wanted.
bool PrintZoomFollows(int control, bool wanted)
{
    // At any other zoom the print settings don't affect the zoom, and the caller's wish passes
    // through unchanged.
    if (V(KW_ZOOM) != ZOOM_ROW_SMALLEST)
        return wanted;
    // The previous entry is given as 24, the same as the current one. The result then replaces the
    // caller's wish: 0 means that an update is still to be made, anything else that it is not.
    const int result = DispatchControlEvent(KW_ZOOM, EV_COMMAND, ZOOM_ROW_SMALLEST);
    SetControlFocus(control);
    return result == 0;
}

void SoftproofZoomFollows(FilterState *state)
{
    if (V(KW_ZOOM) != ZOOM_ROW_SOFTPROOF)
        return;
    // The zoom is set only when the computed factor differs from the current one.
    const int z = KeenwickSoftproofZoom(state);
    if (z != state->zoom)
        SetPreviewZoom(z, 1);
}

// A combo box's item list replaced, its choice kept.
void SetItems(int n, const char *items)
{
    // The choice is read first and written back last, so it survives the replacement of the list.
    // It is kept as an index, not as a text: with control 55 at item 1, "600 dpi" of output 5
    // becomes "Normal 720 dpi" of output 7.
    const int chosen = V(n);
    SetControlText(n, items);
    SetControlValue(n, chosen);
}

void SetItemsWithResolution(int n, const char *format, int ppi)
{
    // The same order as in SetItems; here the text is a format that takes the resolution.
    const int chosen = V(n);
    SetControlTextFormatted(n, format, ppi);
    SetControlValue(n, chosen);
}

int MethodChosen()
{
    // Height 43 and a hidden 127 are the state for Single and Dual. Adaptive, which has more rows
    // in the group, raises the height to 53 and shows 127 again below.
    SetControlPosition(119, -1, -1, -1, 43);
    SetControlState(127, HIDE);
    switch (V(KW_METHOD)) {
    case METHOD_SINGLE:
        // Single hides the surface amount, Soften and the surface radius, so a soft surface choice
        // (8 or 9) goes back to Off. The sharpening choices below 8 stay.
        if (V(93) >= SURFACE_SOFT)
            SetControlValue(93, 0);
        Set({KW_RADIUS}, SHOW);
        Set({21, 22, 17, 23, 10, 11, 12, 42}, HIDE);
        SetControlText(119, KeenwickShortText(SHORT_SINGLE));
        Set({120}, HIDE);
        Set({16}, SHOW);
        break;
    case METHOD_DUAL:
        Set({KW_RADIUS}, SHOW);
        Set({21, 22, 17, 23}, HIDE);
        Set({85, 10, 11, 12, 42}, SHOW);
        SetControlText(119, KeenwickShortText(SHORT_EDGES));
        SetControlText(120, KeenwickShortText(SHORT_SURFACE));
        Set({120}, SHOW);
        // Dual has a surface amount of its own in control 10, so the share of the edge sharpening
        // kept on surfaces is hidden here; Single and Adaptive show it.
        Set({16}, HIDE);
        break;
    case METHOD_ADAPTIVE:
        Set({KW_RADIUS}, HIDE);
        Set({21, 22, 17, 23}, SHOW);
        Set({85, 10, 11, 12, 42}, HIDE);
        SetControlText(119, KeenwickShortText(SHORT_ADAPTIVE));
        SetControlPosition(119, -1, -1, -1, 53);
        Set({16}, SHOW);
        Set({120}, HIDE);
        Set({17, 23, 127}, SHOW);
        break;
    }
    return 0;
}

int WorkflowChosen(FilterState *state)
{
    SetControlState(98, HIDE);
    Set({101, 102}, SHOW);
    // What depends on the workflow is hidden first, so each case below lists just what it shows
    // and need not know which workflow was chosen before.
    Set({105, 90, 92, 85, 35, 93, 34, 91, 60, 61, 43, 190, 191, 192, 63, 64, 56, 57}, HIDE);
    for (int n = 130; n <= 137; n++)
        SetControlState(n, HIDE);
    // These stay hidden in the capture, creative and classic workflows. The Pro and output
    // workflows bring back the ones that fit the current output by sending the Output command.
    HideOutputControls();
    const int workflow = V(KW_WORKFLOW);
    switch (workflow) {
    case WORKFLOW_ONE_PASS_CLASSIC:
        Set({98, 90, 92, 85, 105, 35, 93, 34, 91, 60, 61, 43}, SHOW);
        Set({102}, HIDE);
        break;
    case WORKFLOW_ONE_PASS_PRO:
        Set({98, 90, 92, 85, 35, 93, 34, 91, 56, 57, 63, 64}, SHOW);
        // The previous value passed is 0 and not SILENT, so the Output reaction may update the
        // preview by itself.
        DispatchControlEvent(KW_OUTPUT, EV_COMMAND, 0);
        break;
    case WORKFLOW_TWO_PASS_CAPTURE:
    case WORKFLOW_THREE_PASS_CAPTURE:
        Set({98, 90, 190, 85, 35, 191, 34, 91, 56, 57}, SHOW);
        break;
    case WORKFLOW_TWO_PASS_OUTPUT:
    case WORKFLOW_THREE_PASS_OUTPUT:
        Set({90, 192, 85, 63, 64}, SHOW);
        DispatchControlEvent(KW_OUTPUT, EV_COMMAND, 0);
        break;
    case WORKFLOW_THREE_PASS_CREATIVE:
        for (int n = 130; n <= 137; n++)
            SetControlState(n, SHOW);
        // Both were shown at the top for the other workflows; the creative pass shows 130..137
        // instead.
        Set({101, 102}, HIDE);
        break;
    }
    // the Calibrate sheet: one column for the classic pass, one per device otherwise
    const bool classic = workflow == WORKFLOW_ONE_PASS_CLASSIC;
    SetControlText(227, KeenwickShortText(classic ? SHORT_CALIBRATE_CLASSIC : SHORT_CALIBRATE_DEVICES));
    Set({220, 221, 224, 225}, classic ? HIDE : SHOW);
    // The sheet needs redrawing only while it is the page in front.
    if (V(KW_LOWER_TAB) == LOWER_TAB_CALIBRATE)
        RedrawControl(KW_LOWER_TAB, 0);
    // The creative pass takes its values from the effect choices 131..137, the other workflows
    // from the Auto choices and the print size.
    if (workflow == WORKFLOW_THREE_PASS_CREATIVE) {
        ApplyKeenwickEffectChoices(state);
    } else {
        DeriveKeenwickSharpening(state);
        UpdateKeenwickPrintSize(state);
    }
    return 0;
}

// The item lists an Output choice gives the print-resolution combos, in English and German:
// those that carry the image's resolution, and the inkjet printers' own resolutions (other
// outputs leave the printer list as it is). An ANY_OUTPUT row holds for every output without a
// row of its own for that control.
enum { ANY_OUTPUT = -1 };
// A text with %d is used as a format with the image resolution as its one argument, so it may hold
// that one conversion and no other.
struct OutputItems {
    int control, output;
    const char *english, *german;
};
// Lists for the same control have the same number of items, five for 55 and six for 84, so an
// index kept by SetItems still points at an item after the output changes. Keep the counts equal
// when a list is edited.
const OutputItems kOutputItems[] = {
    {184, OUTPUT_CONTONE, "Auto (%d ppi)\n80 ppi\n150 ppi\n200 ppi\n300 ppi\n400 ppi\n500 ppi",
     "Auto (%d ppi)\n80 ppi\n150 ppi\n200 ppi\n300 ppi\n400 ppi\n500 ppi"},
    {62, OUTPUT_HALFTONE, "Auto (%d ppi)\nlpi * 2\nlpi * 1.5", "Auto (%d ppi)\nlpi * 2\nlpi * 1,5"},
    {55, 5, "300 dpi\n600 dpi\n1200 dpi\n2400 dpi\n4800+ dpi", "300 dpi\n600 dpi\n1200 dpi\n2400 dpi\n4800+ dpi"},
    {55, 6, "Draft 300 dpi\nFast 600 dpi\nStd. 1200 dpi\nHigh 2400 dpi\nFine 4800+ dpi",
     "Entwurf 300 dpi\nSchnell 600 dpi\nStandard 1200 dpi\nHoch 2400 dpi\nFein 4800+ dpi"},
    {55, 7, "Draft 360 dpi\nNormal 720 dpi\nPhoto 1440 dpi\nBest 2880 dpi\nRPM 5760+ dpi",
     "Entwurf 360 dpi\nNormal 720 dpi\nFoto 1440 dpi\nOptimal 2880 dpi\nRPM 5760+ dpi"},
    {55, 8, "Draft 300 dpi\nFast 600 dpi\nNormal 1200 dpi\nBest 2400 dpi\nMax 4800+ dpi",
     "Entwurf 300 dpi\nSchnell 600 dpi\nNormal 1200 dpi\nOptimal 2400 dpi\nMax 4800+ dpi"},
    {55, 9, "Draft 300 dpi\nFast 600 dpi\nNormal 1200 dpi\nBest 2400 dpi\nMax 4800+ dpi",
     "Entwurf 300 dpi\nSchnell 600 dpi\nNormal 1200 dpi\nOptimal 2400 dpi\nMax 4800+ dpi"},
    {84, 7, "Auto (%d ppi)\n180 ppi\n270 ppi\n360 ppi\n540 ppi\n720 ppi",
     "Auto (%d ppi)\n180 ppi\n270 ppi\n360 ppi\n540 ppi\n720 ppi"},
    {84, ANY_OUTPUT, "Auto (%d ppi)\n150 ppi\n225 ppi\n300 ppi\n450 ppi\n600 ppi",
     "Auto (%d ppi)\n150 ppi\n225 ppi\n300 ppi\n450 ppi\n600 ppi"},
};

// Keeps an ANY_OUTPUT row from overwriting a specific one. For output 7 the 180..720 ppi list of
// control 84 is set first, and the general 150..600 ppi list further down the table must then be
// skipped.
bool HasOwnItems(int control, int output)
{
    for (const OutputItems &row : kOutputItems)
        if (row.control == control && row.output == output)
            return true;
    return false;
}

// Fills the lists first, then shows the controls of the output, brings the Display and Print
// buttons in line, and finally derives the sharpening and decides on a preview update.
int OutputChosen(FilterState *state, int previous)
{
    HideOutputControls();
    const int output = V(KW_OUTPUT);
    // The host gives the resolution as 16.16 fixed point: 19660800 / 65536 = 300 ppi. The cast
    // drops the fraction, and without a filter record the lists show 0 ppi.
    const int ppi = gFilterRecord ? (int)(gFilterRecord->imageHRes / 65536.0) : 0;
    const bool german = V(216) == 1;
    for (const OutputItems &row : kOutputItems) {
        if (row.output != output && row.output != ANY_OUTPUT)
            continue;
        if (row.output == ANY_OUTPUT && HasOwnItems(row.control, output))
            continue;
        const char *items = german ? row.german : row.english;
        if (strstr(items, "%d"))
            SetItemsWithResolution(row.control, items, ppi);
        else
            SetItems(row.control, items);
    }
    // Easy mode keeps these controls hidden, though their lists have been updated above all the
    // same.
    if (V(KW_MODE) != MODE_EASY) {
        if (output == OUTPUT_DISPLAY)
            Set({94, 95}, SHOW);
        else if (output == OUTPUT_CONTONE)
            Set({52, 53, 54, 184}, SHOW);
        else if (output == OUTPUT_HALFTONE)
            Set({50, 51, 52, 49, 54, 62}, SHOW);
        else if (output >= 5 && output <= 9)
            Set({50, 46, 52, 54, 55, 84}, SHOW);
    }
    // Outputs above 2 count as print. Output 0 matches neither branch and leaves both buttons as
    // they were.
    if (output > OUTPUT_DISPLAY) {
        SetControlValue(KW_DISPLAY, 0);
        SetControlValue(KW_PRINT, 1);
    } else if (output == OUTPUT_DISPLAY) {
        SetControlValue(KW_DISPLAY, 1);
        SetControlValue(KW_PRINT, 0);
    }
    UpdateKeenwickPrintSize(state);
    DeriveKeenwickSharpening(state);
    // Item 0 is Off and item 1 a separator, so an automatic choice counts from 2 upwards.
    bool wanted = V(92) > 1 || V(93) > 1 || V(91) > 1;
    // This runs before the SILENT test, so the zoom follows the print settings even when the
    // caller wants no preview update.
    wanted = PrintZoomFollows(KW_OUTPUT, wanted);
    if (wanted && output > 1 && previous != SILENT)
        UpdatePreview();
    return 0;
}

// CommandReaction asks this after its switch, so a control with a case of its own, such as 91 or
// 133, does not belong in the list.
bool IsAutoChoice(int n)
{
    for (int c : {92, 93, 190, 191, 192, 57, 60, 61, 46, 49, 51, 53, 55, 62, 84, 95, 184})
        if (c == n)
            return true;
    return false;
}

int AutoChoiceChosen(FilterState *state, int control)
{
    // Off (0) is not mirrored. Since 190 is read after 92 was copied into it, a nonzero 92 decides
    // 190, 133 and 192 together; with 92 at 0 and 190 at 3, 192 and 133 become 3.
    if (V(92) != 0) {
        for (int n : {190, 133, 192})
            SetControlValue(n, V(92));
    }
    if (V(93) != 0)
        SetControlValue(191, V(93));
    if (V(190) != 0) {
        SetControlValue(192, V(190));
        SetControlValue(133, V(190));
    }
    // The two buttons exclude each other and carry their choice into Output: Display gives 2,
    // Print gives 5. Only the value is written; the Output command is not sent.
    if (control == KW_DISPLAY) {
        SetControlValue(KW_PRINT, 0);
        SetControlValue(KW_DISPLAY, 1);
        SetControlValue(KW_OUTPUT, OUTPUT_DISPLAY);
    } else if (control == KW_PRINT) {
        SetControlValue(KW_DISPLAY, 0);
        SetControlValue(KW_PRINT, 1);
        SetControlValue(KW_OUTPUT, 5);
    }
    const bool printSetting = control == 60 || control == 61 || control == 84 || control == 184 || control == 49 ||
                              control == 62;
    if (printSetting)
        SoftproofZoomFollows(state);
    // Has to follow the mirroring, because it tests 191 as well as 93, and precede the derivation,
    // so that the radius is in tenths again by then.
    MedianOffForSharpeningSurface();
    UpdateKeenwickPrintSize(state);
    DeriveKeenwickSharpening(state);
    bool wanted = V(92) > 1 || V(93) > 1 || V(190) > 1 || V(191) > 1 || V(192) > 1;
    if (control == 60 || control == 61 || control == 84 || control == 53 || control == 62 || control == 49)
        wanted = PrintZoomFollows(control, wanted);
    if (wanted)
        UpdatePreview();
    return 1;
}

int DetailsChosen(FilterState *state, int previous)
{
    const int details = V(KW_AUTO_DETAILS);
    // A real Details choice (2 or more) sets radii in tenths, so Median and its whole-pixel radius
    // are switched off before DeriveKeenwickRadii runs.
    if (details > 1 && V(KW_MEDIAN)) {
        SetControlValue(KW_MEDIAN, 0);
        DispatchControlEvent(KW_MEDIAN, EV_USER, 1);
    }
    const int workflow = V(KW_WORKFLOW);
    // These are the workflows in which WorkflowChosen shows 56 and 57. With Details at Off the two
    // are taken off the sheet by page -1, otherwise they go on page 0.
    if (workflow == WORKFLOW_ONE_PASS_PRO || workflow == WORKFLOW_TWO_PASS_CAPTURE ||
        workflow == WORKFLOW_THREE_PASS_CAPTURE) {
        for (int n : {56, 57})
            PutControlOnSheet(n, KW_MAIN_TAB, details != 0 ? 0 : -1);
    }
    DeriveKeenwickRadii(state);
    if (details > 1 && previous != SILENT)
        UpdatePreview();
    return 0;
}

int EvaluateChosen(FilterState *state, int control)
{
    // With Sharpness at Off or on its separator the amounts are manual and must not be
    // overwritten.
    if (V(KW_AUTO_SHARPNESS) < 2)
        return 0;
    DeriveKeenwickEdgeSharpen(state);
    DeriveKeenwickSurfaceSharpen(state);
    // Control 105 affects the radii as well as the amounts; Evaluate affects the amounts alone.
    if (control == KW_V1_LOGIC)
        DeriveKeenwickRadii(state);
    UpdatePreview();
    return 1;
}

// The edge-mask view buttons work as one group: the button switched on picks its view.
int ViewButtonChosen(int control)
{
    if (V(control)) {
        // Switching one button on clears the other five, so at most one view is active.
        for (int n = 150; n <= 155; n++)
            SetControlValue(n, n == control ? 1 : 0);
        // Buttons 150..155 map to the EdgeMaskView values 1..6: button 152 gives 3, the negative
        // outline. Switching a button off gives 0, no mask view.
        SetControlValue(KW_EDGE_MASK_VIEW, control - 149);
    } else {
        SetControlValue(KW_EDGE_MASK_VIEW, 0);
    }
    return 0;
}

int GlowColourChosen()
{
    // The colour is held as the background colour of the box, not as its control value; -1 means
    // that no colour was chosen and leaves the old one.
    const int colour = ChooseColorSimple(GetControlBackColor(KW_GLOW_COLOUR), KeenwickShortText(SHORT_CHOOSE_COLOUR));
    if (colour != -1) {
        SetControlBackColor(KW_GLOW_COLOUR, (COLORREF)colour);
        RedrawControl(KW_MAIN_TAB, 0);
    }
    return 0;
}

// Fix Halos on the Prefs sheet: the halo limits of each choice.
const int kHaloLimits[7] = {0, 32, 64, 96, 104, 112, 120};
// Indexed like kHaloLimits: choice 3, the one a double click on caption 236 restores, stands for a
// peak limit of 32 beside a halo limit of 96.
const int kPeakLimits[7] = {0, 16, 24, 32, 48, 64, 128};

// Clamps the item to the table, so a value outside 0..6 cannot read past its ends: -1 gives entry
// 0, and 9 gives entry 6.
int Limit(const int (&table)[7], int item)
{
    return table[item < 0 ? 0 : item > 6 ? 6 : item];
}

// A change in one of the four combo boxes rewrites all four limits, including sliders that were
// moved by hand.
int FixHalosChosen()
{
    SetControlValue(KW_WHITE_HALO, Limit(kHaloLimits, V(228)));
    SetControlValue(KW_BLACK_HALO, Limit(kHaloLimits, V(229)));
    SetControlValue(KW_WHITE_PEAK, Limit(kPeakLimits, V(231)));
    SetControlValue(KW_BLACK_PEAK, Limit(kPeakLimits, V(233)));
    UpdatePreview();
    return 0;
}

int CommandReaction(FilterState *state, int control, int previous)
{
    switch (control) {
    case KW_MODE:
        ApplyModeLayout(V(KW_MODE), previous);
        return 0;
    // The separator rule has already been applied by HandleSettingReaction, so nothing is left to
    // do but claim the command.
    case KW_SPLIT_VIEW:
        return 0;
    case KW_MULTI:
        if (V(KW_SPLIT_VIEW) > 0)
            UpdatePreview();
        return 0;
    case KW_METHOD:
        return MethodChosen();
    case KW_WORKFLOW:
        return WorkflowChosen(state);
    case KW_OUTPUT:
        return OutputChosen(state, previous);
    case KW_AUTO_DETAILS:
        return DetailsChosen(state, previous);
    case KW_EVALUATE:
    case KW_V1_LOGIC:
        return EvaluateChosen(state, control);
    case KW_AUTO_INTENSITY:
        // Written whether the box was switched on or off, so a manual setting starts from the last
        // measured intensity.
        SetControlValue(KW_INTENSITY, gKeenwickRender.measuredIntensity);
        return 0;
    case 131:
    case 133:
    case 135:
    case 137:
        ApplyKeenwickEffectChoices(state);
        UpdatePreview();
        return 0;
    case KW_MEDIAN:
        // The box already holds its new state here; the command converts the surface radius to the
        // matching unit.
        DispatchControlEvent(KW_MEDIAN, EV_USER, 0);
        if (V(93) >= SURFACE_SOFT || V(191) >= SURFACE_SOFT) {
            SetControlValue(93, 0);
            SetControlValue(191, 0);
        }
        return 0;
    case KW_GLOW_COLOUR:
        return GlowColourChosen();
    case 218:
    case 220:
    case 221:
    case 222:
        // Choosing the same item again costs no new derivation or render.
        if (V(control) != previous) {
            DeriveKeenwickSharpening(state);
            UpdatePreview();
        }
        return 1;
    case 224:
    case 225:
    case 226:
        // The softproof calibration counts only while the zoom stands at its Softproof row.
        if (V(KW_ZOOM) == ZOOM_ROW_SOFTPROOF && V(control) != previous) {
            DeriveKeenwickSharpening(state);
            UpdatePreview();
        }
        return 1;
    case 228:
    case 229:
    case 231:
    case 233:
        return FixHalosChosen();
    }
    if (control >= 150 && control <= 155)
        return ViewButtonChosen(control);
    if (IsAutoChoice(control))
        return AutoChoiceChosen(state, control);
    return NOT_MINE;
}

// A manual value moved: the automatic choices that would overwrite it switch off.
int ValueMoved(int control)
{
    auto off = [](std::initializer_list<int> controls) {
        for (int n : controls)
            SetControlValue(n, 0);
    };
    switch (control) {
    case KW_EDGE_SHARPEN:
        off({133, 92, 190, 192});
        // In the other modes the surface choice survives a change of the edge amount.
        if (V(KW_MODE) == MODE_UNSHARP_MASK)
            off({93, 191});
        break;
    case KW_RADIUS:
    case KW_SURFACE_RADIUS:
        off({91, 135});
        // A sharpening surface stays chosen when a radius moves; only the soft ones are switched
        // off with it.
        if (V(93) >= SURFACE_SOFT || V(191) >= SURFACE_SOFT)
            off({93, 191});
        break;
    case KW_SURFACE_SHARPEN:
    case KW_SOFTEN:
    case KW_SURFACE_SHARE:
        off({133, 93, 191});
        break;
    case KW_MIN_RADIUS:
    case KW_MAX_RADIUS:
        off({135, 91});
        // Sent after 91 was set to 0, so DetailsChosen sees Off: it can take 56 and 57 off the
        // sheet and does not update the preview.
        DispatchControlEvent(KW_AUTO_DETAILS, EV_COMMAND, 0);
        break;
    case KW_INTENSITY:
        off({KW_AUTO_INTENSITY});
        break;
    case 142:
    case 145:
    case 148:
    case KW_HIGHLIGHTS:
    case KW_SHADOWS:
        off({137});
        break;
    }
    // Returned for controls without a case too, so a moved value never comes back as NOT_MINE.
    return 0;
}

// A combo box set back to its default through its own command and a preview update.
void ResetChoice(int n, int value)
{
    // A choice already at its default needs neither the command nor a render.
    if (V(n) == value)
        return;
    // Stored before the command, whose reaction reads the value from the control.
    SetControlValue(n, value);
    DispatchControlEvent(n, EV_COMMAND, 0);
    UpdatePreview();
}

int CaptionDoubleClicked(FilterState *state, int control)
{
    switch (control) {
    case 90:
        ResetChoice(92, 4);
        return 1;
    case 35:
        ResetChoice(93, 4);
        return 1;
    case 34:
        ResetChoice(91, 3);
        return 1;
    case 24:
        if (V(KW_GRAIN_DISTRIBUTION) != 0) {
            SetControlValue(KW_GRAIN_DISTRIBUTION, 0);
            UpdatePreview();
        }
        return 1;
    case 211:
        SetControlValue(KW_ON_START_UP, 2);
        return 1;
    case 213:
        SetControlValue(KW_ON_RESET, 0);
        return 1;
    case 217:
        for (int n : {218, 220, 221, 222})
            SetControlValue(n, 3);
        DeriveKeenwickSharpening(state);
        UpdatePreview();
        return 1;
    case 223:
        for (int n : {224, 225, 226})
            SetControlValue(n, 3);
        if (V(KW_ZOOM) == ZOOM_ROW_SOFTPROOF)
            UpdatePreview();
        return 1;
    case 236:
        for (int n : {228, 229, 231, 233})
            SetControlValue(n, 3);
        return 1;
    case KW_HAND_TOOL:
        SetControlValue(KW_ZOOM, ZOOM_ROW_FIT);
        DispatchControlEvent(KW_ZOOM, EV_COMMAND, 0);
        return 0;
    }
    return NOT_MINE;
}

}   // namespace

// Moves the control off a separator item and returns the value it ends on; a control without a row
// in kSeparators keeps its value. It must run before anything reads the new choice.
int LeaveSeparator(int control, int previous)
{
    int value = GetControlValue(control);
    for (const Separators &s : kSeparators) {
        if (s.control != control)
            continue;
        for (int item : s.items)
            if (item >= 0 && item == value) {
                // Continues in the direction of travel. Workflow has a separator at 2: coming from
                // 3 the choice goes on to 1, coming from 1 it goes to 3. A jump from further away,
                // or a previous value of SILENT, takes the next item.
                value = previous == value + 1 ? value - 1 : value + 1;
                SetControlValue(control, value);
                break;
            }
        break;
    }
    return value;
}

// Converts the surface radius between tenths and whole pixels. Median must already hold its new
// state, and the call may be made just once per change, as a second one would scale the radius
// again. The way back is not exact: 85 tenths become 8 pixels, which become 80 tenths.
int MedianRadiusCommand(FilterState *, int)
{
    if (GetControlValue(KW_MEDIAN)) {
        // Divided before the range narrows, so that 85 becomes 8 and is not measured against the
        // new upper end of 16.
        SetControlValue(KW_SURFACE_RADIUS, GetControlValue(KW_SURFACE_RADIUS) / 10);
        SetControlRange(KW_SURFACE_RADIUS, 1, 16);
        SetControlPageStep(KW_SURFACE_RADIUS, 1);
        SetControlDivisor(KW_SURFACE_RADIUS, 1);
    } else {
        // Widened before the multiplication, because 8 * 10 = 80 would lie outside 1..16.
        SetControlRange(KW_SURFACE_RADIUS, 0, 320);
        SetControlPageStep(KW_SURFACE_RADIUS, 10);
        SetControlValue(KW_SURFACE_RADIUS, GetControlValue(KW_SURFACE_RADIUS) * 10);
        SetControlDivisor(KW_SURFACE_RADIUS, 10);
    }
    return 1;
}

int HandleSettingReaction(FilterState *state, int control, int event, int previous)
{
    switch (event) {
    case EV_COMMAND:
        // The returned value is not needed: the reactions read the corrected choice from the
        // control, while previous still holds the item chosen before.
        LeaveSeparator(control, previous);
        return CommandReaction(state, control, previous);
    case EV_VALUE_CHANGED:
        return ValueMoved(control);
    case EV_DOUBLE_CLICK:
        return CaptionDoubleClicked(state, control);
    }
    // Other events, EV_USER among them, are left to the caller.
    return NOT_MINE;
}
