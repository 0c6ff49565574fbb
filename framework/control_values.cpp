// Control values, ranges and sliders: the one road by which a value reaches a control.
#include "framework/controls_internal.h"
#include "framework/filter_state.h"
#include "framework/skins.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>

using namespace controls;

namespace {

// Applies the state of every member of every sheet of a tab or list bar, so that the old
// sheet's members disappear and the new sheet's appear.
void ApplySheetMembers(int owner)
{
    for (int i = 0; i < CONTROL_SLOTS; i++) {
        const ControlEntry &m = gParameterBlock->controls[i];
        if (m.inUse && m.sheetOwner == owner && m.sheetIndex != -1)
            ApplyControlState(i);
    }
}

// Despite the name, this checks only that the window's dialog ID maps to a slot of the control
// table. ClearRadioGroup tests the kind itself, so a check box inside the group is stepped over
// instead of ending the walk.
bool IsRadioControl(HWND window, int *index)
{
    int id = GetDlgCtrlID(window) - CONTROL_WINDOW_ID;
    if (id < 0 || id >= CONTROL_SLOTS)
        return false;
    *index = id;
    return true;
}

// The first window of the dialog group that holds window: the nearest window at or before it
// with WS_GROUP, or the first child.
HWND GroupStart(HWND window)
{
    HWND start = window;
    // The step limit ends the search even if the sibling list is rearranged while it is being
    // walked.
    for (int steps = 0; steps < 1000 && start; steps++) {
        if (GetWindowLongA(start, GWL_STYLE) & WS_GROUP)
            return start;
        HWND previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            return start;
        start = previous;
    }
    return start;
}

// The next window of window's dialog group, wrapping to the group's start.
HWND NextInGroup(HWND window)
{
    HWND next = GetWindow(window, GW_HWNDNEXT);
    // At the last sibling, or when the next window opens another group, the walk goes back to the
    // start, which makes the group a ring for ClearRadioGroup.
    if (!next || (GetWindowLongA(next, GWL_STYLE) & WS_GROUP))
        return GroupStart(window);
    return next;
}

// An automatic radio's group: every other radio control that is on gets value 0 and its
// check removed. The walk stops back at the radio itself, after 400 steps, or at a window
// that is no control.
void ClearRadioGroup(int n, HWND self)
{
    HWND window = self;
    for (int steps = 0; steps < 400; steps++) {
        window = NextInGroup(window);
        if (!window || window == self)
            return;
        int i;
        if (!IsRadioControl(window, &i))
            return;
        ControlEntry &other = gParameterBlock->controls[i];
        if (i == n || !other.inUse || other.kind != CK_RADIO || other.value == 0)
            continue;
        // The value lives in both the control entry and the filter state, and the two must change
        // together.
        other.value = 0;
        gFilterState.controlValues[i] = 0;
        SendMessageA(window, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Brings the slider position and the value box in line with v, without storing v. The box shows
// the value itself, while the position may be bent by gamma and mirrored.
void ShowSliderValue(int n, ControlEntry &c, int v)
{
    HWND main = MainWindow(n);
    int p = c.gamma != 100 ? MapSliderGamma(n, v, 0) : v;
    // The scroll range is set in ascending order, so a reversed slider has its position mirrored:
    // with min 100 and max 0, value 30 sits at position 70.
    if (c.max < c.min)
        p = c.min + c.max - p;
    if (main) {
        if (c.kind == CK_TRACKBAR_SLIDER)
            SendMessageA(main, TBM_SETPOS, TRUE, p);
        else
            SetScrollPos(main, SB_CTL, p, TRUE);
    }
    if (c.kind == CK_SCROLLBAR)
        return;
    HWND box = ValueBoxWindow(n);
    if (!box)
        return;
    // With a nonzero delay, rewriting the focused box would replace the text and move the caret in
    // the middle of an entry.
    if (gFilterWindow.editApplyDelay != 0 && GetFocus() == box)
        return;   // the user is typing a value
    char text[32];
    FormatValueBoxText(v, c.divisor, text, sizeof text);
    SetWindowTextA(box, text);
    UpdateWindow(box);
}

} // namespace

// The divisor chooses the number of decimals as well as the scale: 125 gives "12.5" with divisor
// 10 and "1.25" with 100, and 128 with divisor 255 gives "0.502". A divisor of 1 or less prints
// the plain integer.
void FormatValueBoxText(int v, int divisor, char *out, int outSize)
{
    if (divisor <= 1)
        snprintf(out, outSize, "%d", v);
    else if (divisor <= 10)
        snprintf(out, outSize, "%.1f", (double)v / divisor);
    else if (divisor <= 100)
        snprintf(out, outSize, "%.2f", (double)v / divisor);
    else
        snprintf(out, outSize, "%.3f", (double)v / divisor);
}

// Returns the value held before the call, or -1 for an unused slot; -1 can also be a genuine
// previous value, such as an empty list selection. The value stored may differ from v, because
// each kind clamps, masks or replaces it first.
int SetControlValue(int n, int v)
{
    ControlEntry *cp = GetUsedControl(n);
    if (!cp)
        return -1;
    ControlEntry &c = *cp;
    int previous = c.value;
    // Until the window is shown the value is only recorded, with no clamping and no message to a
    // control.
    if (gFilterState.windowShown == 0) {
        c.value = v;
        gFilterState.controlValues[n] = v;
        return previous;
    }
#if QV_HAS_SKINS
    // A control that the skin paints stores v and is painted from it; a skinned slider is
    // clamped first and goes on to its value box.
    if (gParameterBlock->skinActive && c.kind != CK_GROUPBOX && IsSkinnableControl(n)) {
        if (c.kind == CK_SLIDER) {
            int low = c.max < c.min ? c.max : c.min, high = c.max < c.min ? c.min : c.max;
            v = v < low ? low : v > high ? high : v;
        }
        c.value = v;
        gFilterState.controlValues[n] = v;
        if (GetEffectiveControlState(n) != 0)
            PaintSkinnedControl(n, SKIN_PAINT);
        if (c.kind == CK_SLIDER)
            ShowSliderValue(n, c, v);   // the owner-drawn window takes no scroll position
        return previous;
    }
#endif
    HWND main = MainWindow(n);
    switch (c.kind) {
    case CK_SLIDER:
    case CK_SCROLLBAR:
    case CK_TRACKBAR_SLIDER:
        // In a reversed range max is the lower bound and both steps are negative. With min 100 and
        // max 0, a v of 130 becomes 100 and a v of -5 becomes 0.
        if (c.max < c.min) {
            if (c.lineStep > 0)
                c.lineStep = -c.lineStep;
            if (c.pageStep > 0)
                c.pageStep = -c.pageStep;
            v = v < c.max ? c.max : v > c.min ? c.min : v;
        } else {
            if (c.lineStep < 0)
                c.lineStep = -c.lineStep;
            if (c.pageStep < 0)
                c.pageStep = -c.pageStep;
            v = v < c.min ? c.min : v > c.max ? c.max : v;
        }
        // Runs even when v is unchanged, since SetControlRange and SetSliderFactor pass the
        // current value again just to refresh the position and the text.
        ShowSliderValue(n, c, v);
        break;
    case CK_TRACKBAR:
        if (v != previous && main)
            SendMessageA(main, TBM_SETPOS, TRUE, v);
        break;
    case CK_CHECKBOX:
        // Keeps the two low bits, so 5 is stored as 1; 2 is the indeterminate state.
        v &= 3;
        // Asking the button first avoids a needless message when it already shows the wanted
        // check.
        if (v != previous && main && v != (int)SendMessageA(main, BM_GETCHECK, 0, 0))
            SendMessageA(main, BM_SETCHECK, v, 0);
        break;
    case CK_RADIO: {
        // Only the lowest bit counts, so 2 switches the radio off.
        v &= 1;
        if (v == previous || !main)
            break;
        // The button type sits in the low four bits of the style; the other bits are separate
        // flags.
        int buttonStyle = c.style & 0xF;
        if (buttonStyle == BS_GROUPBOX)
            break;
        if (buttonStyle == BS_AUTORADIOBUTTON) {
            if ((int)SendMessageA(main, BM_GETCHECK, 0, 0) != v)
                SendMessageA(main, BM_SETCHECK, v, 0);
            c.value = v;   // the walk must not meet this radio's old value
            ClearRadioGroup(n, main);
        } else {
            SendMessageA(main, BM_SETCHECK, v, 0);
        }
        break;
    }
    case CK_LISTBOX:
    case CK_LISTBAR:
        if (main) {
            // A multiple-selection list adds v to its selection and keeps v as given. A
            // single-selection list returns the index now selected, or -1 when v is out of range,
            // and that result is what gets stored.
            if (c.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
                SendMessageA(main, LB_SETSEL, TRUE, v);
            else
                v = (int)SendMessageA(main, LB_SETCURSEL, (WPARAM)v, 0);
        }
        // Stored ahead of the common store at the end, so that the new sheet index is already in
        // place while ApplySheetMembers runs.
        c.value = v;
        gFilterState.controlValues[n] = v;
        if (c.kind == CK_LISTBAR && v != -1)
            ApplySheetMembers(n);
        break;
    case CK_COMBOBOX:
        if (main)
            v = (int)SendMessageA(main, CB_SETCURSEL, (WPARAM)v, 0);
        break;
    case CK_TAB:
        // This message returns the previously selected tab, so its result must not replace v as it
        // does for the list and combo boxes.
        if (main)
            SendMessageA(main, TCM_SETCURSEL, (WPARAM)v, 0);
        c.value = v;
        gFilterState.controlValues[n] = v;
        if (v != -1)
            ApplySheetMembers(n);
        break;
    case CK_LISTVIEW:
        if (main) {
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            // A negative v clears the selection. The item to clear comes from the stored value,
            // which still holds the old index because the store happens after the switch.
            if (v < 0) {
                item.state = 0;
                SendMessageA(main, LVM_SETITEMSTATE, (WPARAM)gFilterState.controlValues[n], (LPARAM)&item);
            } else {
                item.state = LVIS_SELECTED | LVIS_FOCUSED;
                SendMessageA(main, LVM_SETITEMSTATE, (WPARAM)v, (LPARAM)&item);
            }
        }
        break;
    default:
        break;   // stored only
    }
    c.value = v;
    gFilterState.controlValues[n] = v;
    return previous;
}

// Stores the range, passes it to the window and applies the current value again. The result is
// that of SetScrollRange for scroll-bar kinds and 0 for the rest.
int SetControlRange(int n, int min, int max)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    c->min = min;
    c->max = max;
    HWND main = MainWindow(n);
    int result = 0;
    switch (c->kind) {
    case CK_SLIDER:
    case CK_SCROLLBAR:
        // The scroll bar gets its bounds in ascending order; the reversal survives only in min and
        // max, where ShowSliderValue reads it.
        result = main ? SetScrollRange(main, SB_CTL, min < max ? min : max, min < max ? max : min, TRUE) : 0;
        break;
    case CK_TRACKBAR:
    case CK_TRACKBAR_SLIDER:
        if (main) {
            SendMessageA(main, TBM_SETRANGEMIN, FALSE, min);
            SendMessageA(main, TBM_SETRANGEMAX, TRUE, max);
        }
        break;
    case CK_BUTTON:
    case CK_RADIO:
    case CK_GROUPBOX:
        // Bounds are narrowed to what the kind can hold: -5 to 10 becomes 0 to 1 here.
        c->min = c->min < 0 ? 0 : c->min;
        c->max = c->max > 1 ? 1 : c->max;
        break;
    case CK_CHECKBOX:
        c->min = c->min < 0 ? 0 : c->min;
        c->max = c->max > 2 ? 2 : c->max;
        break;
    case CK_LISTBOX:
    case CK_COMBOBOX:
    case CK_LISTBAR:
        c->min = c->min < -1 ? -1 : c->min;
        c->max = c->max > 65535 ? 65535 : c->max;
        break;
    }
    // Once the window is shown, this pulls a slider into its new range: 80 becomes 50 when the
    // range shrinks to 0 to 50. Other kinds keep their value, as only the slider kinds clamp to
    // min and max.
    SetControlValue(n, c->value);
    return result;
}

int GetControlRange(int n, int which)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // The progress bar's range is read from the window itself, not from the table, and is 0 while
    // there is no preview or no bar.
    if (n == HC_PROGRESS) {
        HWND bar = FilterWindowHandle() ? GetDlgItem(FilterWindowHandle(), IDI_PROGRESS_BAR) : nullptr;
        if (!gFilterState.previewFlag || !bar)
            return 0;
        return (int)SendMessageA(bar, PBM_GETRANGE, which == 0 ? TRUE : FALSE, 0);
    }
    return which == 0 ? c->min : c->max;
}

// Returns -1 for an unused slot, 0 for a control that is no slider or a factor outside 1 to 1000,
// and 1 on success. The lower limit keeps zero out of the divisions that use the factor.
static int SetSliderFactor(int n, int factor, bool gamma)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    if (!IsSliderKind(c->kind) || factor < 1 || factor > 1000)
        return 0;
    (gamma ? c->gamma : c->divisor) = factor;
    SetControlValue(n, c->value);
    return 1;
}

// Changes only the text in the value box: a value of 50 stays 50 but reads "5.0" with divisor 10.
int SetControlDivisor(int n, int divisor)
{
    return SetSliderFactor(n, divisor, false);
}

int SetControlGamma(int n, int gamma)
{
    return SetSliderFactor(n, gamma, true);
}

// Converts a value to a slider position, or back when toValue is nonzero. With range 0 to 101 and
// gamma 200, value 25 maps to position 50, and position 50 maps back to 25. Gamma 100 changes
// nothing.
int MapSliderGamma(int n, int v, int toValue)
{
    ControlEntry *c = AnySlot(n);
    if (!c || c->gamma == 100 || c->gamma <= 0)
        return v;
    double e = toValue ? c->gamma / 100.0 : 100.0 / c->gamma;
    // A reversed range bends between its lower and upper bound like a forward one.
    int lo = c->min < c->max ? c->min : c->max;
    int hi = c->min < c->max ? c->max : c->min;
    auto bend = [e](double part, double span) {
        double base = part / span;
        // A negative base with a fractional exponent would make pow return NaN.
        if (base < 0)
            base = 0;
        return (int)(pow(base, e) * span + 0.5);
    };
    if (lo >= 0) {
        double s = (double)hi - lo - 1;
        if (s <= 0)
            return v;   // a range one or two wide has nothing to bend
        return lo + bend((double)v - lo, s);
    }
    // When the range reaches below zero, each side is bent on its own span and zero stays fixed.
    // With -101 to 101 and gamma 200, value -25 goes to position -50.
    if (v >= 0) {
        double s = (double)hi - 1;
        return s > 0 ? bend(v, s) : v;
    }
    double s = -(double)lo - 1;
    return s > 0 ? -bend(-(double)v, s) : v;
}

// Places the box centred below the control when the lowest style bit is set, which is a vertical
// scroll bar, and otherwise to its right, centred on its height. Positions are in dialog units
// until the final conversion.
void GetValueBoxRect(int n, int x, int y, int w, int h, RECT *out)
{
    ControlEntry *c = AnySlot(n);
    int bw = c ? c->valueBoxWidth : 24, bh = c ? c->valueBoxHeight : 10;
    int left, top;
    if (c && (c->style & 1)) {
        left = x + (w - bw) / 2;
        top = y + h + 2;
    } else {
        left = x + w + 5;
        top = y + (h - bh) / 2;
    }
    *out = DialogRectToPixels(left, top, bw, bh);
}

int SetValueBoxSize(int n, int w, int h)
{
    if (!InTable(n))
        return 0;
    ControlEntry *c = GetUsedControl(n);
    if (!c || !IsSliderKind(c->kind))
        return 0;
    // The size is kept even when no box window exists yet, so a later GetValueBoxRect uses it.
    c->valueBoxWidth = w;
    c->valueBoxHeight = h;
    HWND box = ValueBoxWindow(n);
    if (box) {
        RECT r;
        GetValueBoxRect(n, c->x, c->y, c->w, c->h, &r);
        // The right and bottom fields serve as width and height here, not as edges.
        MoveWindow(box, r.left, r.top, r.right, r.bottom, TRUE);
    }
    return 1;
}

// A nonzero delay also stops ShowSliderValue from overwriting a box that has the focus; 0 lets it
// update the box at any time.
int SetEditApplyDelay(int milliseconds)
{
    gFilterWindow.editApplyDelay = milliseconds;
    return 1;
}
