/*
 * Turns command, notify and scroll messages into stored control values and control events. A
 * window id is mapped to a control index, the new value is stored, and the event is then raised
 * with the value that was there before. Scrolling and delayed typed values end in one shared
 * timer, which a further change restarts, so a burst runs one action. Flags in gFilterWindow link
 * messages that arrive separately: a typed value not yet applied, a tab change seen before its
 * click, and a click still being handled.
 */
#include "framework/notifications.h"
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/host_services.h"
#include "framework/pointer.h"
#include "framework/skins.h"

#include <commctrl.h>
#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

using namespace controls;

namespace {

int gDroppedClicks;       // clicks dropped by the click guard
int gApplyingTypedValue;  // a typed value is being applied (its own echoes are ignored)

bool ShiftHeld()
{
    // The high bit of the result means the key is down and makes the number negative; the toggle
    // bit alone leaves it positive.
    return GetKeyState(VK_SHIFT) < 0;
}

// Lets the list view tell a focus move made by keyboard from one made by a mouse button, which its
// click notifications report.
bool MouseButtonHeld()
{
    return QueryKeyState(VK_LBUTTON) < 0 || QueryKeyState(VK_RBUTTON) < 0;
}

int ActionOf(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->action : ACT_NONE;
}

int KindOf(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->kind : CK_NONE;
}

bool IsButtonKind(int kind)
{
    // A range test, so it depends on the order of the CK_ constants: a kind added between these
    // two counts as a button. IsStaticKind works the same way.
    return kind >= CK_BUTTON && kind <= CK_OWNERDRAW;
}

bool IsStaticKind(int kind)
{
    return kind >= CK_TEXT && kind <= CK_METAFILE;
}

// Fires an event with the usual arguments: the message WM_COMMAND and the notification code
// as extra value, default result 1, not forced.
int Fire(int n, int event, int previousValue, int code, int runAction, UINT message = WM_COMMAND)
{
    return FireControlEvent(n, event, previousValue, (int)message, code, runAction, 1, 0);
}

// ------------------------------------------------------------------ labels

INT_PTR OnLabel(int n, int code)
{
    ControlEntry *c = GetUsedControl(n);
    if (code == STN_CLICKED)
        return Fire(n, EV_COMMAND, 0, code, 0);
    if (code != STN_DBLCLK || !c)
        return 0;
    // -1 is the default that a slot starts with. There is nothing to reset to, so the double click
    // just raises the command with its action.
    if (c->defaultValue == -1)
        return Fire(n, EV_COMMAND, 0, code, 1);
    HWND box = ValueBoxWindow(n);
    HWND main = MainWindow(n);
    // The focus moves to the control unless its own value box has it. An edit box that loses the
    // focus reports EN_KILLFOCUS during this call, so a value typed there is applied before the
    // reset below.
    if (main && (!box || GetFocus() != box))
        SetFocus(main);
    if (c->value == c->defaultValue)
        return Fire(n, EV_COMMAND, 0, code, 0);
    // With value 40 and default 10 this stores 10 and returns 40, which the change event carries
    // as the previous value. That event has runAction 0 and the command after it has 1, so the
    // action is requested once.
    int old = SetControlValue(n, c->defaultValue);
    FireControlEvent(n, EV_VALUE_CHANGED, old, WM_COMMAND, 1, 0, 1, 0);
    return Fire(n, EV_COMMAND, 0, code, 1);
}

// ------------------------------------------------------------------ control commands

// The buttons' styles that keep the check state as the control's value.
bool StoresCheckState(HWND window)
{
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    switch (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    }
    return false;
}

INT_PTR OnClick(int n, int kind, int code)
{
    // The guard stays raised while the event below runs. If its handlers let messages through, a
    // second click ends here, counted and reported as handled, instead of starting a nested
    // command.
    if (gFilterWindow.clickGuard > 0) {
        gDroppedClicks++;   // a click arriving while another is being recorded
        return 1;
    }
    gFilterWindow.clickGuard++;
    int previous = 0;
    HWND main = MainWindow(n);
    // Other button kinds keep no value and report 0 as the previous one. Ticking an empty check
    // box reads state 1 here, stores it and reports 0.
    if ((kind == CK_CHECKBOX || kind == CK_RADIO) && main && StoresCheckState(main)) {
        int state = (int)SendMessageA(main, BM_GETCHECK, 0, 0);
        previous = SetControlValue(n, state);
    }
    Fire(n, EV_COMMAND, previous, code, 1);
    gFilterWindow.clickGuard--;
    return 1;
}

// The number an item's text starts with.
int LeadingNumber(const char *text)
{
    // "12 Blur" gives 12; a text that starts with no number gives 0.
    return atoi(text);
}

INT_PTR OnListSelection(int n, ControlEntry &c)
{
    HWND main = MainWindow(n);
    // Without a selection the list box answers LB_ERR, which is -1, and that is stored as the
    // value too.
    int row = main ? (int)SendMessageA(main, LB_GETCURSEL, 0, 0) : -1;
    int old = SetControlValue(n, row);
    // A list bar can drive a second control by the number in front of the row's text: choosing "3
    // Colours" sets the linked control to 3. No event is raised here for that control.
    if (c.kind == CK_LISTBAR && c.linkedControl >= 0 && row >= 0) {
        char text[CONTROL_TEXT_CHARS] = "";
        if (GetControlItemText(n, row, text, sizeof text))
            SetControlValue(c.linkedControl, LeadingNumber(text));
    }
    // The controls that name this list as their sheet owner are refreshed after the new row is
    // stored and before the event is raised, so handlers of the event find both done.
    if (c.kind == CK_LISTBAR)
        for (int i = 0; i < CONTROL_SLOTS; i++) {
            const ControlEntry &member = gParameterBlock->controls[i];
            if (member.inUse && member.sheetOwner == n)
                ApplyControlState(i);
        }
    return Fire(n, EV_COMMAND, old, LBN_SELCHANGE, 1);
}

INT_PTR OnEditCommand(int n, ControlEntry &c, int code)
{
    switch (code) {
    case EN_CHANGE: {
        HWND main = MainWindow(n);
        if (main)
            GetWindowTextA(main, c.text, CONTROL_TEXT_CHARS);
        // Keeps the slot's text terminated, also when there is no window to read from.
        c.text[CONTROL_TEXT_CHARS - 1] = 0;
        // The previous-value argument carries the length of the new text here, not an earlier
        // value: "abc" reports 3.
        return Fire(n, EV_VALUE_CHANGED, (int)strlen(c.text), code, 0);
    }
    case EN_SETFOCUS:
        return Fire(n, EV_EDIT_FOCUS, 0, code, 0);
    case EN_KILLFOCUS:
        return Fire(n, EV_EDIT_UNFOCUS, 0, code, 0);
    case EN_MAXTEXT: {
        HWND main = MainWindow(n);
        int length = main ? GetWindowTextLengthA(main) : 0;
        return Fire(n, EV_VALUE_CHANGED, length, code, 0);
    }
    }
    return Fire(n, EV_NOTIFY, 0, code, 0);
}

#if QV_HAS_SKINS
// A click (notification 0) on a control that the skin paints. True when handled here; else
// *event becomes the event the control raises instead of EV_NOTIFY.
bool OnSkinnedClick(HWND window, int n, ControlEntry &c, int code, int *event)
{
    // Read before anything is painted or changed, so the event can report the value from before
    // the click.
    int old = c.value;
    switch (c.kind) {
    case CK_SLIDER:
    case CK_TRACKBAR_SLIDER:
        // A click that leaves the slider where it was still counts as handled, but raises no event
        // and schedules no action.
        if (!SliderValueFromMouse(n) || c.value == old)
            return true;
        Fire(n, EV_VALUE_CHANGED, old, code, 0);
        ScheduleControlAction(window, n, 20);
        return true;
    case CK_BUTTON:
    case CK_COMBOBOX:
        PaintSkinnedControl(n, SKIN_CLICK);   // performs the click
        Fire(n, EV_COMMAND, old, code, 1);
        return true;
    case CK_CHECKBOX:
        c.value = !c.value;
        // This path does not go through SetControlValue, so the slot and the controlValues array
        // are both written; GetControlValue reads the array.
        gFilterState.controlValues[n] = c.value;
        PaintSkinnedControl(n, SKIN_CLICK);
        Fire(n, EV_COMMAND, old, code, 1);
        return true;
    case CK_TOOLBAR:
        PaintSkinnedControl(n, SKIN_CLICK);
        return true;
    }
    *event = EV_COMMAND;
    return false;
}
#endif

INT_PTR OnControlCommand(HWND window, int n, int code)
{
    ControlEntry *c = GetUsedControl(n);
    int kind = c ? c->kind : CK_NONE;
    int other = EV_NOTIFY;   // the event of notifications without one of their own
#if QV_HAS_SKINS
    if (c && code == 0 && IsSkinActive() && IsSkinnableControl(n) && OnSkinnedClick(window, n, *c, code, &other))
        return 1;
#else
    (void)window;
#endif
    if (IsButtonKind(kind) || IsStaticKind(kind)) {
        // BN_CLICKED and STN_CLICKED are both 0, so buttons and static controls share this path.
        if (code == 0)
            return OnClick(n, kind, code);
        // The kind has to be tested with the code because the numbers differ: a double click is 5
        // from a button and 1 from a static control, while 1 from a button is BN_PAINT.
        if ((IsButtonKind(kind) && code == BN_DOUBLECLICKED) || (IsStaticKind(kind) && code == STN_DBLCLK))
            return Fire(n, EV_DOUBLE_CLICK, 0, code, 0);
        return Fire(n, other, 0, code, 0);
    }
    // The kinds handled below come from a slot in use, so c is not null in these cases.
    switch (kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
        if (code == LBN_SELCHANGE)
            return OnListSelection(n, *c);
        if (code == LBN_DBLCLK)
            return Fire(n, EV_DOUBLE_CLICK, 0, code, 0);
        return Fire(n, other, 0, code, 0);
    case CK_COMBOBOX:
        switch (code) {
        // Sent when the user accepts a row. A cancelled list sends CBN_SELENDCANCEL instead, which
        // leaves the value alone and falls through to the general event.
        case CBN_SELENDOK: {
            HWND main = MainWindow(n);
            int row = main ? (int)SendMessageA(main, CB_GETCURSEL, 0, 0) : -1;
            int old = SetControlValue(n, row);
            return Fire(n, EV_COMMAND, old, code, 1);
        }
        case CBN_DBLCLK:
            return Fire(n, EV_DOUBLE_CLICK, 0, code, 0);
        case CBN_DROPDOWN:
            return Fire(n, EV_DROPDOWN_OPEN, 0, code, 0);
        case CBN_CLOSEUP:
            return Fire(n, EV_DROPDOWN_CLOSE, 0, code, 0);
        }
        return Fire(n, other, 0, code, 0);
    case CK_EDIT:
        return OnEditCommand(n, *c, code);
    }
    return Fire(n, other, 0, code, 0);
}

// ------------------------------------------------------------------ typed values

void ApplyTypedValue(HWND window, int n, int code)
{
    ControlEntry *c = GetUsedControl(n);
    HWND box = ValueBoxWindow(n);
    if (!c)
        return;
    char text[64] = "";
    if (box)
        GetWindowTextA(box, text, sizeof text);
    // A text that gives no value arrives as TYPED_VALUE_INVALID and is passed on like a number.
    int value = ParseValueBoxText(text, c->divisor);
    // Storing the value can rewrite the box, which sends EN_CHANGE back into OnValueBox. The
    // raised counter makes that echo return at once, where it would otherwise be taken for new
    // typing.
    gApplyingTypedValue++;
    int old = SetControlValue(n, value);
    gApplyingTypedValue--;
    FireControlEvent(n, EV_VALUE_CHANGED, old, WM_COMMAND, code, 0, 1, 0);
    FilterWindowState &w = gFilterWindow;
    // During a pan the value is stored and its event raised, but neither the action nor the
    // preview is started from here.
    if (!w.panning) {
        if (code == EN_CHANGE) {
            // A delay of 1 means at once, without the timer; larger delays restart it with each
            // change.
            if (w.editApplyDelay == 1)
                DoControlAction(ActionOf(n));
            else
                ScheduleControlAction(window, n, (UINT)w.editApplyDelay);
        } else if (w.callState && w.callState->result == 0) {
            // the user left the box or filled it: the preview follows at once
            if (gHostServices.RenderPreview)
                gHostServices.RenderPreview(w.callState);
            InvalidatePreview(window, 0);
        }
    }
    // The text is now in the control, so leaving the box later does not apply it a second time.
    w.typedValue = 0;
}

INT_PTR OnValueBox(HWND window, int n, int code)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
#if QV_HAS_SKINS
    // A skinned tab uses its value box as its header strip.
    if (code == 0 && c->kind == CK_TAB && c->state && IsSkinActive() && IsSkinnableControl(n)) {
        int old = c->value;
        int item = GetSkinTabItemAtMouse(n);
        // Clicking another tab selects it. Shift with a click on the tab already chosen resets its
        // sheet instead, so Shift on a different tab just switches.
        if (item >= 0 && item != old) {
            c->value = item;
            gFilterState.controlValues[n] = item;
            ApplyControlState(n);   // the chosen sheet shows
            PaintSkinnedControl(n, SKIN_PAINT);
        } else if (item >= 0 && ShiftHeld()) {
            ResetSheetToDefaults(n);
        }
        return Fire(n, EV_COMMAND, old, code, 1);
    }
#endif
    FilterWindowState &w = gFilterWindow;
    bool hoverEvents = (c->properties & CP_HOVER_EVENTS) != 0;
    switch (code) {
    case EN_CHANGE:
        if (gApplyingTypedValue)
            return 0;   // the box showing the value just applied
        w.typedValue = 1;
        // With a delay of 0 the typed text waits: typedValue stays 1 until Enter is pressed or the
        // box loses the focus. With other delays ApplyTypedValue runs now and clears it.
        if (w.editApplyDelay != 0)
            ApplyTypedValue(window, n, code);
        return 0;
    case EN_SETFOCUS:
        // Text already in the box when the focus arrives does not count as typed, so passing
        // through without a change applies nothing.
        w.typedValue = 0;
        if (hoverEvents)
            Fire(n, EV_EDIT_FOCUS, 0, 0, 0);
        return 0;
    case EN_KILLFOCUS:
        if (hoverEvents)
            Fire(n, EV_EDIT_UNFOCUS, 0, 0, 0);
        // The unfocus event has been raised by now, so its handlers run before the typed value is
        // stored.
        if (w.typedValue)
            ApplyTypedValue(window, n, code);
        return 0;
    case EN_MAXTEXT:
        // The box is full, so the value is applied now whatever the delay is; a code other than
        // EN_CHANGE also makes the preview follow at once.
        w.typedValue = 1;
        ApplyTypedValue(window, n, code);
        return 0;
    }
    return 0;
}

} // namespace

LRESULT CALLBACK ValueBoxSubclassProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR n, DWORD_PTR)
{
    switch (message) {
    case WM_KEYDOWN:
        if (wParam != VK_RETURN)
            break;
        if (gFilterWindow.typedValue) {
            ApplyTypedValue(GetParent(box), (int)n, EN_KILLFOCUS);   // as leaving the box does
        } else if (KillTimer(GetParent(box), TID_DELAYED_ACTION)) {
            // the value is in already; the action that waited for the apply delay runs now
            DoControlAction(ActionOf(gFilterWindow.delayedActionControl));
        }
        return 0;
    case WM_CHAR:
        // WM_KEYDOWN for Enter is consumed above, but the message loop still produces a WM_CHAR
        // for it, which has to be swallowed separately.
        if (wParam == '\r' || wParam == '\n')
            return 0;   // a value box holds one line
        break;
    case WM_SETFONT: {
        // A value box is as narrow as its widest value ("-100", "-3.00"): the margins that an
        // edit box takes from its font (Wine's substitute fonts give a few pixels) would wrap
        // the value's last characters onto a line that is never seen.
        LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        // Has to follow the default handling, because that is where the edit box sets margins from
        // the new font.
        SendMessageA(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
        return result;
    }
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message of the window, so the subclass is taken off here and
        // the message still passed on below.
        RemoveWindowSubclass(box, ValueBoxSubclassProc, n);
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

int GetDroppedClickCount()
{
    return gDroppedClicks;
}

void ScheduleControlAction(HWND window, int n, UINT milliseconds)
{
    FilterWindowState &w = gFilterWindow;
    // One timer id and one index serve the whole window: a new call restarts the wait and replaces
    // the control that was waiting. Five scroll steps 10 ms apart with a delay of 20 thus run one
    // action, about 20 ms after the last.
    w.delayedActionControl = n;
    if (!window || !SetTimer(window, TID_DELAYED_ACTION, milliseconds, nullptr))
        DoControlAction(ActionOf(n));
}

int ParseValueBoxText(const char *text, int divisor)
{
    if (!text || !text[0])
        return TYPED_VALUE_INVALID;
    // Divisors of 0 and below also take the whole-number path. " 12 " gives 12, while "12a" and
    // "1.5" are invalid because something other than blanks follows the digits.
    if (divisor <= 1) {
        // a signed integer with nothing else but blanks around it
        const char *p = text;
        while (isspace((unsigned char)*p))
            p++;
        char *end = nullptr;
        // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
        // reject a good number.
        errno = 0;
        long v = strtol(p, &end, 10);
        if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX)
            return TYPED_VALUE_INVALID;
        while (isspace((unsigned char)*end))
            end++;
        if (*end)
            return TYPED_VALUE_INVALID;
        return (int)v;
    }
    char head[32];
    strncpy(head, text, 31);
    head[31] = 0;
    char *end = nullptr;
    double v = strtod(head, &end);
    // No number at the start, an infinity or a NaN counts as 0 here, unlike the whole-number path,
    // which reports such a text as invalid.
    if (end == head || !isfinite(v))
        v = 0;
    double scaled = v * divisor;
    // With divisor 10, "1.25" scales to 12.5 and floor(13.0) gives 13; "-1.25" scales to -12.5 and
    // ceil(-13.0) gives -13.
    scaled = scaled < 0 ? ceil(scaled - 0.5) : floor(scaled + 0.5);
    // Limited before the cast, because converting a double outside the range of int is undefined.
    if (scaled < INT_MIN)
        return INT_MIN;
    if (scaled > INT_MAX)
        return INT_MAX;
    return (int)scaled;
}

INT_PTR HandleCommandMessage(HWND window, WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // Ids 1 and 2 are the system's IDOK and IDCANCEL and raise no menu event. The message is not
    // finished after the event: the id is still looked up as a control below.
    if (lParam == 0 && id >= 3) {
        // a menu (code 0) or accelerator (code 1) command; ids of 400 and more raise nothing
        FireControlEvent(id, EV_MENU_COMMAND, 0, WM_COMMAND, code, 0, 1, 0);
    }
    int part = -1;
    // Id 2005 is the main window of control 5, 5005 its value box and 6005 its label.
    int n = ControlFromWindowId(id, &part);
    if (n < 0)
        return 0;
    switch (part) {
    case 0:
        return OnControlCommand(window, n, code);
    case 1:
        return OnValueBox(window, n, code);
    case 2:
        return OnLabel(n, code);
    }
    return 0;
}

INT_PTR HandleNotifyMessage(HWND window, WPARAM, LPARAM lParam)
{
    const NMHDR *header = (const NMHDR *)lParam;
    if (!header)
        return 0;
    // Just the main window's id range is accepted, so notifications from value boxes and labels
    // end here.
    int n = (int)header->idFrom - CONTROL_WINDOW_ID;
    if (n < 0 || n >= CONTROL_SLOTS)
        return 0;
    // Nothing here refuses a notification (a non-zero answer would stop, for example, a tab
    // change or a hot-item change).
    SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
    FilterWindowState &w = gFilterWindow;
    int kind = KindOf(n);
    HWND from = header->hwndFrom;
    switch (header->code) {
    case TBN_HOTITEMCHANGE:
        if (kind == CK_TOOLBAR) {
            ControlEntry *c = GetUsedControl(n);
            if (c && (c->properties & CP_HOVER_EVENTS))
                FireControlEvent(n, EV_MOUSE_ENTER, ((const NMTBHOTITEM *)lParam)->idNew, WM_NOTIFY,
                                 (int)header->code, 0, 1, 0);
            return 1;
        }
        return 1;
    case TBN_DROPDOWN:
        if (kind == CK_TOOLBAR) {
            ControlEntry *c = GetUsedControl(n);
            // The toolbar names the button by command id; the value kept is its position, stored
            // before the event so that a handler can tell which button's menu is wanted.
            int index = (int)SendMessageA(from, TB_COMMANDTOINDEX, ((const NMTOOLBARA *)lParam)->iItem, 0);
            c->value = index;
            gFilterState.controlValues[n] = index;
            return FireControlEvent(n, EV_MENU_REQUEST, 0, WM_NOTIFY, (int)header->code, 0, 1, 0);
        }
        return 1;
    case TCN_SELCHANGE:
        if (kind == CK_TAB) {
            int tab = (int)SendMessageA(from, TCM_GETCURSEL, 0, 0);
            if (tab >= 0) {
                // Tells the NM_CLICK of the same mouse click that it changed the tab. Without
                // this, Shift with a click on another tab would switch to its sheet and then reset
                // it.
                w.tabSelectionChanged = 1;
                int old = SetControlValue(n, tab);
                return FireControlEvent(n, EV_COMMAND, old, WM_NOTIFY, (int)header->code, 0, 1, 0);
            }
            // no tab selected: as a click
            if (ShiftHeld() && !w.tabSelectionChanged)
                ResetSheetToDefaults(n);
            w.tabSelectionChanged = 0;
            return 1;
        }
        return 1;
    case NM_CLICK:
        if (kind == CK_TAB) {
            if (ShiftHeld() && !w.tabSelectionChanged)
                ResetSheetToDefaults(n);
            // Cleared for the next click, so that a Shift click on the tab now selected does reset
            // its sheet.
            w.tabSelectionChanged = 0;
            return 1;
        }
        if (kind != CK_LISTVIEW)
            return 1;
        // a list view: as a right click
        [[fallthrough]];
    case NM_RCLICK:
        if (kind == CK_LISTVIEW) {
            int item = ((const NMITEMACTIVATE *)lParam)->iItem;
            int old = SetControlValue(n, item);
            // Waiting messages are handled after the value is stored, so code they run finds the
            // new row already in place.
            PumpMessages();
            return FireControlEvent(n, EV_COMMAND, old, WM_NOTIFY, (int)header->code, 1, 1, 0);
        }
        return 1;
    case LVN_ITEMCHANGED:
        if (kind == CK_LISTVIEW) {
            ControlEntry *c = GetUsedControl(n);
            int focused = (int)SendMessageA(from, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_FOCUSED);
            // Catches focus moves made without a mouse button. One key press can bring several of
            // these notifications; once the new row is stored, the later ones find it equal to the
            // value and raise nothing. -1 means that no row has the focus.
            if (focused != c->value && focused != -1 && !MouseButtonHeld()) {
                SetFocus(from);
                int old = SetControlValue(n, focused);
                PumpMessages();
                return FireControlEvent(n, EV_COMMAND, old, WM_NOTIFY, (int)header->code, 1, 1, 0);
            }
        }
        return 1;
    }
    return 1;
}

INT_PTR HandleScrollMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND from = (HWND)lParam;
    // Without a control handle the message comes from the window's own scroll bars.
    if (!from)
        return 0;
    int part = -1;
    int n = ControlFromWindowId(GetDlgCtrlID(from), &part);
    // An id that matches nothing leaves part at -1, so the unusable index is not looked up.
    ControlEntry *c = part == 0 ? GetUsedControl(n) : nullptr;
    if (!c)
        return 0;
    int code = LOWORD(wParam);
    int old = c->value;
    int value = old;
    switch (code) {
    case SB_LINEUP:
        value = old - c->lineStep;
        break;
    case SB_LINEDOWN:
        value = old + c->lineStep;
        break;
    case SB_PAGEUP:
        value = old - c->pageStep;
        break;
    case SB_PAGEDOWN:
        value = old + c->pageStep;
        break;
    case SB_TOP:
        value = c->min;
        break;
    case SB_BOTTOM:
        value = c->max;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        int position;
        if (c->kind == CK_TRACKBAR || c->kind == CK_TRACKBAR_SLIDER) {
            position = (int)SendMessageA(from, TBM_GETPOS, 0, 0);
        } else {
            SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
            // SIF_TRACKPOS gives the full 32-bit thumb position; the message itself holds 16 bits,
            // read as signed, and serves when the query fails.
            position = GetScrollInfo(from, SB_CTL, &info) ? info.nTrackPos : (short)HIWORD(wParam);
        }
        bool mirrored = c->kind == CK_SLIDER || c->kind == CK_SCROLLBAR || c->kind == CK_TRACKBAR_SLIDER;
        // A control with min above max runs backwards, so the position is mirrored: with min 100
        // and max 0, position 30 becomes 0 + 100 - 30 = 70.
        if (mirrored && c->min > c->max)
            position = c->max + c->min - position;
        value = position;
        // A gamma of 100, the slot's initial setting, leaves the position itself as the value.
        if (value != old && c->gamma != 100 && IsSliderKind(c->kind))
            value = MapSliderGamma(n, position, 1);
        break;
    }
    default:
        return 0;   // end of scrolling: nothing more
    }
    if (value != old) {
        SetControlValue(n, value);
        FireControlEvent(n, EV_VALUE_CHANGED, old, (int)message, code, 0, 1, 0);
    }
    // While the thumb is dragged the preview follows it only when Shift differs from the
    // control's drag mode; otherwise the action waits for the thumb's release.
    if (code == SB_THUMBTRACK && ShiftHeld() == ((c->properties & CP_DRAG_MODE) != 0))
        return 1;
    // Reached without a value change too. Releasing the thumb can report the value that the last
    // drag step already stored, and the action held back during the drag still has to run.
    ScheduleControlAction(window, n, 20);
    return 1;
}
