// Control states (shown, enabled), tab and list-bar sheets, home sheets and the sheet reset.
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/visual_styles.h"

using namespace controls;

enum {
    // Counts the sheet levels a walk may climb. A walk that uses them up answers 0, so a loop of
    // owners ends as hidden.
    MAX_SHEET_NESTING = 16,
};

// Works out what the user may see of n: its own two state bits, limited by each sheet owner above
// it. It answers 0 as soon as one owner in the chain shows another sheet.
int ComputeEffectiveState(int n, int depth)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || n == HC_PREVIEW || depth <= 0)
        return 0;
    int own = c->state & 3;
    if (c->sheetOwner < 0)
        return own;
    ControlEntry *owner = GetUsedControl(c->sheetOwner);
    if (!owner || !IsSheetOwnerKind(owner->kind) || owner->value != c->sheetIndex)
        return 0;
    int ownerState = ComputeEffectiveState(c->sheetOwner, depth - 1);
    // The smaller number wins: own state 3 on a tab in state 1 (shown but greyed) gives 1, so
    // greying or hiding a tab reaches its members without changing their stored states.
    return own < ownerState ? own : ownerState;
}

int GetEffectiveControlState(int n)
{
    return ComputeEffectiveState(n, MAX_SHEET_NESTING);
}

static void ShowAndEnable(HWND window, int state)
{
    if (!window)
        return;
    EnableWindow(window, (state & CS_ENABLED) ? TRUE : FALSE);
    // SW_SHOWNA shows the window without activating it, so a state change does not move the
    // activation.
    ShowWindow(window, (state & CS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
}

// depth bounds the walk through nested sheets, so that an owner loop made by mistake ends.
static void ApplyState(int n, int depth)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || n == HC_PREVIEW || depth <= 0)
        return;
    HWND w = FilterWindowHandle();
    HWND main = nullptr;
    if (w) {
        main = SlotChild(CONTROL_WINDOW_ID + n);
        if (!main)
            main = TemplateItem(n);
    }
    // The state comes from the whole owner chain, not from c->state, so members visited below are
    // hidden when their owner is.
    int s = GetEffectiveControlState(n);
    ShowAndEnable(main, s);
    if (n == HC_ZOOM && w) {
        ShowAndEnable(GetDlgItem(w, IDI_ZOOM_IN), s);
        ShowAndEnable(GetDlgItem(w, IDI_ZOOM_OUT), s);
    }
    if (IsSliderKind(c->kind))
        ShowAndEnable(ValueBoxWindow(n), s);
    if (HasLabel(c->kind))
        ShowAndEnable(LabelWindow(n), s);
    if (IsSheetOwnerKind(c->kind)) {
        // Visits only the members of the sheet that the owner's value names; windows on its other
        // sheets are left as they are.
        for (int i = 0; i < CONTROL_SLOTS; i++) {
            const ControlEntry &m = gParameterBlock->controls[i];
            if (i != n && m.inUse && m.sheetOwner == n && m.sheetIndex == c->value)
                ApplyState(i, depth - 1);
        }
    }
}

int ApplyControlState(int n)
{
    ApplyState(n, MAX_SHEET_NESTING + 1);
    return 0;
}

// Keeps the two low bits, so -1 is stored as 3 (shown and enabled). For the preview the state is
// only stored, since ApplyState returns at once for it.
int SetControlState(int n, int state)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    int previous = c->state;
    c->state = (uint8_t)(state & 3);
    ApplyControlState(n);
    return previous;
}

// Gives the control's own state, whatever its sheet shows. Full state 3 is reported as -1, which
// SetControlState turns back into 3.
int GetControlState(int n)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    int s = c->state & 3;
    return s == 3 ? -1 : s;
}

// The owner follows visual styles: explorer mode, or following the dialog while it is themed.
static bool OwnerThemed(const ControlEntry &owner)
{
    return owner.themeMode == TM_EXPLORER ||
           (owner.themeMode == TM_FOLLOW_DIALOG && gParameterBlock->themeFlag == 1);
}

// Links n to a sheet, lets some kinds take over the sheet's colour, then applies the state last,
// so that the control appears with its new background. Owner -1 takes it off its sheet and leaves
// the colours alone.
int PutControlOnSheet(int n, int owner, int sheet)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    if (owner == -1) {
        c->sheetOwner = -1;
        c->sheetIndex = sheet;
        ApplyControlState(n);
        return 1;
    }
    ControlEntry *o = GetUsedControl(owner);
    if (!o || !IsSheetOwnerKind(o->kind) || owner == n)
        return 0;
    c->sheetOwner = owner;
    c->sheetIndex = sheet;
    if (!FullSkinActive()) {
        switch (c->kind) {
        case CK_CHECKBOX:
        case CK_RADIO:
        case CK_OWNERDRAW:
            if (c->kind == CK_OWNERDRAW && !(c->properties & CP_DRAW_EVENTS))
                break;
            if (AreVisualStylesActive() && OwnerThemed(*o))
                SetControlBackColor(n, GetControlBackColor(owner));
            break;
        case CK_GROUPBOX:
            // A list bar is itself placed on a sheet, so a group box on it takes the colour of the
            // list bar's own owner.
            SetControlBackColor(n, GetControlBackColor(o->kind == CK_LISTBAR ? o->sheetOwner : owner));
            break;
        case CK_TRACKBAR:
        case CK_TRACKBAR_SLIDER:
            SetControlBackColor(n, GetControlBackColor(owner));
            break;
        }
    }
    ApplyControlState(n);
    return 1;
}

int GetSheetOwner(int n, int which)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return -1;
    return which ? c->sheetIndex : c->sheetOwner;
}

int SetHomeSheet(int n, int owner, int sheet)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    c->homeSheetOwner = owner;
    c->homeSheetIndex = sheet;
    return 1;
}

int GetHomeSheet(int n, int which)
{
    ControlEntry *c = AnySlot(n);
    if (!c)
        return 0;
    return which ? c->homeSheetIndex : c->homeSheetOwner;
}

int SetLinkedControl(int n, int target)
{
    ControlEntry *c = AnySlot(n);
    if (!c || !InTable(target))
        return 0;
    c->linkedControl = target;
    return 1;
}

// Puts back the defaults of the controls on the showing sheet of owner, then raises one reset
// event that carries the old value of the last control reset.
int ResetSheetToDefaults(int owner)
{
    if (!AnySlot(owner))
        return 0;
    ControlEntry *controls = gParameterBlock->controls;
    int s = gFilterState.controlValues[owner];
    int last = 0;
    bool update = false;
    for (int i = 0; i < CONTROL_SLOTS; i++) {
        ControlEntry &c = controls[i];
        if (!c.inUse || c.defaultValue == -1)
            continue;
        bool onShowingSheet = (c.state & 3) == 3 && c.sheetOwner == owner && c.sheetIndex == s;
        // Controls one level deeper, on a list bar or tab that sits on owner, are reset whatever
        // their state or sheet.
        bool ownerOnOwner = c.sheetOwner >= 0 && c.sheetOwner < CONTROL_SLOTS &&
                            controls[c.sheetOwner].sheetOwner == owner;
        if (!onShowingSheet && !ownerOnOwner)
            continue;
        // Read before SetControlValue overwrites it, because the events report the old value.
        last = c.value;
        SetControlValue(i, c.defaultValue);
        if (c.kind == CK_CHECKBOX || c.kind == CK_COMBOBOX)
            DispatchControlEvent(i, EV_COMMAND, last);
        else if (c.kind == CK_OWNERDRAW)
            SetControlBackColor(i, (COLORREF)c.defaultValue);
        // Only noted here, so that many controls cause one preview update, after the reset event.
        if (c.action == ACT_UPDATE_PREVIEW)
            update = true;
    }
    int r = DispatchControlEvent(owner, EV_SHEET_RESET, last);
    return update ? DoControlAction(ACT_UPDATE_PREVIEW) : r;
}
