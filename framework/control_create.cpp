// Control creation and destruction, the kinds' windows, fonts, styles, themes and actions.
#include "framework/controls_internal.h"
#include "framework/events.h"
#include "framework/expand_text.h"
#include "framework/notifications.h"
#include "framework/parameter_block.h"
#include "framework/program.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"

#include <commctrl.h>
#include <initializer_list>
#include <string.h>

using namespace controls;

// ------------------------------------------------------------------ shared helpers

namespace controls {

// Finds the filter window's own dialog items that stand for four special slots; other slots give
// null. The zoom slot gives its readout here, whereas MainWindow prefers the zoom-in button.
HWND TemplateItem(int n)
{
    HWND w = FilterWindowHandle();
    if (!w)
        return nullptr;
    if (n == HC_PROGRESS)
        return GetDlgItem(w, IDI_PROGRESS_BAR);
    if (n == HC_PREVIEW_FRAME)
        return GetDlgItem(w, IDI_PREVIEW_FRAME);
    if (n == HC_ZOOM)
        return GetDlgItem(w, IDI_ZOOM_READOUT);
    if (n == HC_PREVIEW)
        return GetDlgItem(w, IDI_PREVIEW_AREA);
    return nullptr;
}

// The windows of the control slots (main window, value box, label) of the present filter
// window, by part and slot. Wine's GetDlgItem asks the server for the list of all the
// window's children on every call, so that looking them up by identifier cost a building
// window of several hundred controls seconds. The index is taken from the window's children
// once per filter window and then kept by CreateChild, which makes every slot window; a
// lookup checks that the handle is still that live child.
static HWND gSlotWindows[3][CONTROL_SLOTS];
// The filter window that the index describes; another handle makes IndexSlotWindows rebuild it.
static HWND gIndexedWindow;

static BOOL CALLBACK IndexSlotWindow(HWND child, LPARAM parent)
{
    int part = 0;
    int n = ControlFromWindowId(GetDlgCtrlID(child), &part);
    // The enumeration also visits children of children, so the parent is checked; of two windows
    // with the same identifier the first one found is kept.
    if (n >= 0 && GetParent(child) == (HWND)parent && !gSlotWindows[part][n])
        gSlotWindows[part][n] = child;
    return TRUE;
}

// Makes the index that of filter window w.
static void IndexSlotWindows(HWND w)
{
    if (gIndexedWindow == w)
        return;
    // The old handles are cleared even when w is null, so an index never outlives a change of
    // window.
    memset(gSlotWindows, 0, sizeof gSlotWindows);
    gIndexedWindow = w;
    if (w)
        EnumChildWindows(w, IndexSlotWindow, (LPARAM)w);
}

// Finds a child by its window identifier, through the index for control slots and with GetDlgItem
// for the rest, such as the template's items.
HWND SlotChild(int id)
{
    HWND w = FilterWindowHandle();
    if (!w)
        return nullptr;
    int part = 0;
    int n = ControlFromWindowId(id, &part);
    if (n < 0)
        return GetDlgItem(w, id);
    IndexSlotWindows(w);
    HWND h = gSlotWindows[part][n];
    // Destroying a window doesn't clear its index entry, and Windows may give the handle to a new
    // window, so being a live window isn't enough: parent and identifier must match too.
    if (h && IsWindow(h) && GetParent(h) == w && GetDlgCtrlID(h) == id)
        return h;
    return nullptr;
}

// A window created in the slot goes before the template item that the slot otherwise stands for.
HWND MainWindow(int n)
{
    if (!FilterWindowHandle() || !InTable(n))
        return nullptr;
    HWND child = SlotChild(CONTROL_WINDOW_ID + n);
    if (child)
        return child;
    if (n == HC_ZOOM)
        return GetDlgItem(FilterWindowHandle(), IDI_ZOOM_IN);
    return TemplateItem(n);
}

HWND ValueBoxWindow(int n)
{
    return InTable(n) ? SlotChild(VALUE_BOX_WINDOW_ID + n) : nullptr;
}

HWND LabelWindow(int n)
{
    return InTable(n) ? SlotChild(LABEL_WINDOW_ID + n) : nullptr;
}

// Erases and repaints the area before returning, rather than when the next paint message arrives;
// 0 without a filter window.
int RepaintFilterArea(const RECT &r)
{
    HWND w = FilterWindowHandle();
    if (!w)
        return 0;
    return RedrawWindow(w, &r, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

// The child's outer rectangle in the filter window's client coordinates; all zeros when either
// window is missing.
RECT ChildRect(HWND child)
{
    RECT r = {};
    if (child && FilterWindowHandle()) {
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, FilterWindowHandle(), (POINT *)&r, 2);
    }
    return r;
}

// Copies at most size - 1 characters and always ends the text when there is room for anything:
// "abcdef" into 4 bytes gives "abc". Null counts as empty text, and memmove allows source and
// target to overlap.
void CopyText(char *out, size_t size, const char *text)
{
    if (!out || size == 0)
        return;
    if (!text)
        text = "";
    size_t length = strnlen(text, size - 1);
    memmove(out, text, length);
    out[length] = 0;
}

// Creates a child of the filter window and records it in the slot index. px isn't an ordinary
// rectangle: right and bottom hold the width and height.
HWND CreateChild(DWORD exStyle, const char *cls, const char *text, DWORD style, const RECT &px, int id)
{
    // Brings the index to the present filter window first, so that the new handle isn't entered
    // among those of an earlier one.
    IndexSlotWindows(FilterWindowHandle());
    HWND child = CreateWindowExA(exStyle, cls, text, style, px.left, px.top, px.right, px.bottom,
                                 FilterWindowHandle(), (HMENU)(INT_PTR)id, GetProgramInstance(), nullptr);
    int part = 0;
    int n = ControlFromWindowId(id, &part);
    if (child && n >= 0)
        gSlotWindows[part][n] = child;
    return child;
}

} // namespace controls

// ------------------------------------------------------------------ kinds

namespace {

struct KindSize {
    int w, h;
};

// Sizes in dialog units, used by CreateControl for a negative width or height. Scroll bars and
// trackbars swap their sides when vertical, each kind tested with its own style bit.
KindSize DefaultSize(int kind, int style)
{
    switch (kind) {
    case CK_SLIDER:
    case CK_SCROLLBAR:
        return (style & SBS_VERT) ? KindSize{8, 90} : KindSize{90, 8};
    case CK_TRACKBAR:
    case CK_TRACKBAR_SLIDER:
        return (style & TBS_VERT) ? KindSize{10, 90} : KindSize{90, 10};
    case CK_BUTTON:
        return {34, 14};
    case CK_GROUPBOX:
        return {100, 32};
    case CK_LISTBOX:
    case CK_COMBOBOX:
    case CK_LISTVIEW:
        return {90, 32};
    case CK_STATIC_ALT1:
    case CK_STATIC_ALT2:
    case CK_IMAGE:
    case CK_BITMAP:
    case CK_ICON:
    case CK_METAFILE:
    case CK_PLACEHOLDER:
        return {32, 32};
    case CK_PREVIEW:
        return {228, 154};
    case CK_TAB:
        return {120, 60};
    case CK_LISTBAR:
        return {90, 10};
    case CK_TOOLBAR:
        return {150, 13};
    }
    return {90, 8};   // check boxes, radios, owner-drawn buttons, edit boxes, texts, unknown
}

// The range test depends on the order of the CK_ constants: a kind inserted between CK_STATIC_ALT1
// and CK_METAFILE becomes a picture kind.
bool IsPictureKind(int kind)
{
    return (kind >= CK_STATIC_ALT1 && kind <= CK_METAFILE) || kind == CK_PLACEHOLDER;
}

// Kinds not listed, unknown ones included, update the preview. CreateControl overrides this for
// the Cancel and OK slots.
int DefaultAction(int kind)
{
    switch (kind) {
    case CK_RADIO:
    case CK_GROUPBOX:
    case CK_LISTBOX:
    case CK_COMBOBOX:
    case CK_EDIT:
    case CK_TAB:
    case CK_LISTVIEW:
    case CK_TOOLBAR:
        return ACT_NONE;
    }
    return ACT_UPDATE_PREVIEW;
}

// The window class and the style bits the kind adds; null class for kinds without a window.
const char *KindClass(int kind, int *adds)
{
    // CreateKindWindows joins the added bits to the caller's style, so a caller can add to them
    // but not take one away.
    const int base = WS_CHILD | WS_VISIBLE;
    switch (kind) {
    case CK_SLIDER:
    case CK_SCROLLBAR:
        *adds = base | WS_TABSTOP;
        return "SCROLLBAR";
    case CK_TRACKBAR:
    case CK_TRACKBAR_SLIDER:
        *adds = base | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS;
        return TRACKBAR_CLASSA;
    case CK_BUTTON:
    case CK_CHECKBOX:
    case CK_OWNERDRAW:
        *adds = base | WS_TABSTOP;
        return "BUTTON";
    case CK_RADIO:
    case CK_GROUPBOX:
        *adds = base;
        return "BUTTON";
    case CK_LISTBOX:
        *adds = base | WS_TABSTOP | LBS_NOTIFY;
        return "LISTBOX";
    case CK_COMBOBOX:
        *adds = base | WS_TABSTOP;
        return "COMBOBOX";
    case CK_EDIT:
        *adds = base | WS_TABSTOP;
        return "EDIT";
    case CK_TEXT:
    case CK_STATIC_ALT1:
    case CK_STATIC_ALT2:
    case CK_BITMAP:
    case CK_ICON:
    case CK_METAFILE:
        *adds = base;
        return "STATIC";
    case CK_IMAGE:
        *adds = base | SS_OWNERDRAW;
        return "STATIC";
    case CK_TAB:
        *adds = base | WS_CLIPSIBLINGS;
        return WC_TABCONTROLA;
    case CK_LISTBAR:
        // exactly as high as given: a bordered bar of several rows one below the other keeps
        // them all (a bar rounded to whole rows loses its last row to the room that a
        // multi-column list keeps for a scroll bar)
        *adds = base | WS_TABSTOP | LBS_NOTIFY | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT;
        return "LISTBOX";
    case CK_LISTVIEW:
        // created hidden and shown by its state; it only borrows the image lists it shows
        *adds = WS_CHILD | LVS_NOCOLUMNHEADER | LVS_AUTOARRANGE | LVS_NOLABELWRAP | LVS_SHAREIMAGELISTS;
        return WC_LISTVIEWA;
    case CK_TOOLBAR:
        *adds = base | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
        return TOOLBARCLASSNAMEA;
    }
    *adds = 0;
    return nullptr;
}

// Kinds whose window shows the given text as its caption from the start.
bool TakesCaption(int kind)
{
    switch (kind) {
    case CK_BUTTON:
    case CK_CHECKBOX:
    case CK_RADIO:
    case CK_GROUPBOX:
    case CK_OWNERDRAW:
    case CK_TEXT:
    case CK_STATIC_ALT1:
    case CK_STATIC_ALT2:
    case CK_IMAGE:
    case CK_BITMAP:
    case CK_ICON:
    case CK_METAFILE:
        return true;
    }
    return false;
}

// Registers the common controls' window classes; creating a window of such a class fails if this
// hasn't been done before.
void InitCommonClasses(DWORD classes)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, classes};
    InitCommonControlsEx(&icc);
}


// Windows caches a window's frame, so a changed border style shows after SWP_FRAMECHANGED has made
// it calculate the frame again.
void RefreshFrame(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A vertical scroll-bar slider: the label above and centred, the value box below.
bool IsVerticalStyle(const ControlEntry &c)
{
    // Bit 1 is SBS_VERT for a scroll bar, but CBS_SIMPLE for a combo box and LBS_NOTIFY for a
    // list, and KindClass gives the latter to every list bar; hence the two exceptions.
    return (c.style & 1) != 0 && c.kind != CK_COMBOBOX && c.kind != CK_LISTBAR;
}

// The entry owns its brush, so each replacement has to pass through here first or the old one
// leaks.
void DeleteBrush(ControlEntry &c)
{
    if (c.backBrush)
        DeleteObject(c.backBrush);   // stock brushes ignore this
    c.backBrush = nullptr;
}

// Colour and brush are set together, so that the stored backColor matches what the brush paints.
void UseButtonFaceBrush(ControlEntry &c)
{
    c.backColor = GetSysColor(COLOR_BTNFACE);
    DeleteBrush(c);
    c.backBrush = CreateSolidBrush(c.backColor);
}

// Destroys the child window id of the filter window when it exists.
void DestroyChild(int id)
{
    // Slot windows and template items both work, since SlotChild falls back to GetDlgItem for
    // identifiers outside the slots.
    HWND child = SlotChild(id);
    if (child)
        DestroyWindow(child);
}

// Creates the windows of a kind. false when a window could not be created.
bool CreateKindWindows(int n, ControlEntry &c, const char *text)
{
    int adds = 0;
    const char *cls = KindClass(c.kind, &adds);
    RECT px = DialogRectToPixels(c.x, c.y, c.w, c.h);
    // Keeps the caller's own bits apart from the added ones; the label later takes its border from
    // them.
    int given = c.style;
    c.style = given | adds;
    int style = c.style;
    if (c.kind == CK_SLIDER)
        style &= ~WS_BORDER;   // the scroll bar of a slider has no border; its label may

    // The class must be registered before CreateChild runs; the other kinds use classes built into
    // the system.
    if (c.kind == CK_TRACKBAR || c.kind == CK_TRACKBAR_SLIDER || c.kind == CK_TOOLBAR)
        InitCommonClasses(ICC_BAR_CLASSES);
    else if (c.kind == CK_TAB)
        InitCommonClasses(ICC_TAB_CLASSES);
    else if (c.kind == CK_LISTVIEW)
        InitCommonClasses(ICC_LISTVIEW_CLASSES);

    char caption[CONTROL_TEXT_CHARS] = "";
    // Kinds that take no caption start empty here, and CreateControl gives several of them their
    // text afterwards through SetControlText.
    if (TakesCaption(c.kind))
        CopyText(caption, sizeof caption, ExpandText(text));
    HWND main = CreateChild((DWORD)c.exStyle, cls, caption, (DWORD)style, px, CONTROL_WINDOW_ID + n);
    if (!main)
        return false;
    c.window = main;

    if (c.kind == CK_TRACKBAR_SLIDER) {
        // Marked as in use early because SetControlTheme looks the control up with GetUsedControl.
        c.inUse = 1;
        SetControlTheme(n, c.themeMode);
    }
    if (c.kind == CK_TRACKBAR || c.kind == CK_TRACKBAR_SLIDER) {
        UseButtonFaceBrush(c);
        if (style & TBS_TOOLTIPS) {
            // Top is the default side; if several properties are set, bottom goes before right and
            // right before left.
            WPARAM side = TBTS_TOP;
            if (c.properties & CP_TIP_BOTTOM)
                side = TBTS_BOTTOM;
            else if (c.properties & CP_TIP_RIGHT)
                side = TBTS_RIGHT;
            else if (c.properties & CP_TIP_LEFT)
                side = TBTS_LEFT;
            SendMessageA(main, TBM_SETTIPSIDE, side, 0);
        }
    }
    if (c.kind == CK_LISTBOX || c.kind == CK_LISTBAR || c.kind == CK_LISTVIEW)
        UseButtonFaceBrush(c);
    if (c.kind == CK_COMBOBOX && (c.properties & CP_EXTENDED_UI))
        SendMessageA(main, CB_SETEXTENDEDUI, TRUE, 0);
    if (c.kind == CK_TOOLBAR) {
        // The toolbar must know the structure's size before buttons are added to it.
        SendMessageA(main, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        // Makes the filter window the receiver of the toolbar's notifications.
        SendMessageA(main, TB_SETPARENT, (WPARAM)FilterWindowHandle(), 0);
        SendMessageA(main, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
        // buttons without images keep no room for one, and a narrow margin around their
        // texts, so that a menu bar's drop-down buttons fit its width
        SendMessageA(main, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
        SendMessageA(main, TB_SETPADDING, 0, MAKELPARAM(2, 6));
    }
    // tabs as wide as their texts with a narrow margin, so that a strip of short page names
    // shows whole without scroll arrows (the common controls' minimum tab width is wider than
    // most page names)
    if (c.kind == CK_TAB) {
        SendMessageA(main, TCM_SETMINTABWIDTH, 0, 0);
        SendMessageA(main, TCM_SETPADDING, 0, MAKELPARAM(4, 3));
    }
    if (c.kind == CK_LISTVIEW) {
        SendMessageA(main, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
        LVCOLUMNA column = {};
        column.mask = LVCF_WIDTH;
        // px.right is the control's width, so the single column comes out 9 pixels wider than the
        // control.
        column.cx = px.right + 9;
        SendMessageA(main, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
        if (AreVisualStylesActive()) {
            LONG_PTR previous = SetWindowLongPtrA(main, GWLP_WNDPROC, (LONG_PTR)ListViewSubclassProc);
            // The replaced window procedure is kept in the window's user data, which therefore
            // can't hold anything else.
            SetWindowLongPtrA(main, GWLP_USERDATA, previous);
        }
    }

    if (IsSliderKind(c.kind)) {
        DWORD boxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN;
        // Tests both vertical bits, 1 for scroll bars (SBS_VERT) and 2 for trackbars (TBS_VERT),
        // and centres the number in the box.
        if (c.style & 3)
            boxStyle |= ES_CENTER;
        RECT box;
        GetValueBoxRect(n, c.x, c.y, c.w, c.h, &box);
        HWND valueBox = CreateChild((DWORD)c.valueBoxExStyle, "EDIT", "", boxStyle, box, VALUE_BOX_WINDOW_ID + n);
        if (!valueBox)
            return false;
        c.valueBoxWindow = valueBox;
        // The slot number is the subclass identifier, which tells the shared procedure whose value
        // box it serves.
        SetWindowSubclass(valueBox, ValueBoxSubclassProc, (UINT_PTR)n, 0);
        // The border is added after creation, so RefreshFrame has to follow before it counts.
        SetWindowLongA(valueBox, GWL_STYLE, GetWindowLongA(valueBox, GWL_STYLE) | WS_BORDER);
        c.valueBoxStyle = WS_BORDER;
        RefreshFrame(valueBox);
    }
    if (HasLabel(c.kind)) {
        // A static control sends no click messages without SS_NOTIFY. The border comes from the
        // caller's style, which is how a slider's label can have one while its scroll bar doesn't.
        DWORD labelStyle = (DWORD)c.labelStyle | WS_CHILD | WS_VISIBLE | SS_NOTIFY | (given & WS_BORDER);
        labelStyle |= IsVerticalStyle(c) ? SS_CENTER : SS_RIGHT;
        RECT label;
        GetLabelRect(n, c.x, c.y, c.w, c.h, &label);
        HWND labelWindow = CreateChild((DWORD)c.labelExStyle, "STATIC", "", labelStyle, label, LABEL_WINDOW_ID + n);
        if (!labelWindow)
            return false;
        c.labelWindow = labelWindow;
    }
    return true;
}

// The kind's text-bearing windows get the filter window's font.
void SendWindowFont(int n, ControlEntry &c)
{
    HWND w = FilterWindowHandle();
    HFONT font = w ? (HFONT)SendMessageA(w, WM_GETFONT, 0, 0) : nullptr;
    // Without a filter window font the entry keeps the default GUI font that CreateControl stored.
    if (!font)
        return;
    c.font = font;
    HWND targets[2] = {};
    switch (c.kind) {
    case CK_SLIDER:
    case CK_TRACKBAR_SLIDER:
        // A slider's bar shows no text, so its value box and label get the font; a plain scroll
        // bar or trackbar has neither and gets none.
        targets[0] = ValueBoxWindow(n);
        targets[1] = LabelWindow(n);
        break;
    case CK_COMBOBOX:
    case CK_LISTBAR:
        targets[0] = MainWindow(n);
        targets[1] = LabelWindow(n);
        break;
    case CK_SCROLLBAR:
    case CK_TRACKBAR:
        break;
    default:
        targets[0] = MainWindow(n);
    }
    for (HWND target : targets)
        if (target)
            SendMessageA(target, WM_SETFONT, (WPARAM)font, FALSE);
}

// Picture kinds made in the slot of the Images tab are 43 units high by default.
bool IsAboutSlot(int n)
{
    return n == HC_IMAGES_TAB;
}

} // namespace

// ------------------------------------------------------------------ creation

int CreateControl(int n, int kind, const char *text, int x, int y, int w, int h, int style, int exStyle,
                  int properties, int state)
{
    // Returns 1 when the control exists afterwards, or 0 for a slot outside the table, a missing
    // parameter block or a window that couldn't be created.
    if (!InTable(n) || !gParameterBlock)
        return 0;
    ControlEntry &c = gParameterBlock->controls[n];
    // the text may live in the slot that is about to be reset
    char given[CONTROL_TEXT_CHARS];
    CopyText(given, sizeof given, text);
    // A slot holds one control, so the old one's windows, tooltip, image and brush go before the
    // entry is overwritten.
    if (c.inUse)
        DestroyControl(n);

    c.kind = kind;
    c.window = c.valueBoxWindow = c.labelWindow = nullptr;
    CopyText(c.text, sizeof c.text, given);

    // Negative position or size values ask for a default; 0 is taken as given.
    KindSize size = DefaultSize(kind, style);
    if (IsAboutSlot(n) && IsPictureKind(kind))
        size.h = 43;
    if (w < 0)
        w = size.w;
    if (h < 0)
        h = size.h;
    // Default places step with the slot number: slot 23 gets x = 350 - 5 * 2 = 340 and y = 5 + 10
    // * 3 = 35. Hundreds are ignored, so slot 123 lands on the same place.
    if (x < 0)
        x = n == HC_PREVIEW ? 5 : n == HC_CANCEL ? 446 : n == HC_OK ? 408 : 350 - 5 * ((n / 10) % 10);
    if (y < 0)
        y = n == HC_PREVIEW ? 5 : (n == HC_CANCEL || n == HC_OK) ? 160 : 5 + 10 * (n % 10);

    c.action = DefaultAction(kind);
    if (n == HC_CANCEL)
        c.action = ACT_CANCEL;
    if (n == HC_OK)
        c.action = ACT_OK;

    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.style = style;
    c.exStyle = exStyle;
    c.properties = properties;
    // The old brush is freed before the stock hollow brush replaces it; deleting that stock brush
    // later does no harm.
    DeleteBrush(c);
    c.backBrush = (HBRUSH)GetStockObject(NULL_BRUSH);
    c.backColor = kind == CK_GROUPBOX ? GetSysColor(COLOR_BTNFACE) : COLOR_NONE;
    c.labelBackColor = c.valueBoxBackColor = c.valueBoxTextColor = COLOR_NONE;
    c.textColor = GetSysColor(COLOR_WINDOWTEXT);
    c.font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    // The entry keeps the two low bits; SetControlState gets the caller's full value further down.
    c.state = (uint8_t)(state & 3);
    c.value = 0;
    c.min = 0;
    c.max = 255;
    c.lineStep = 1;
    c.pageStep = 10;
    c.divisor = 1;
    c.tooltip[0] = 0;
    c.imageName[0] = 0;
    c.imageOption = 0;
    c.pictureFailed = 0;
    // Lists start at -1, no entry chosen, and their range must include it. The button kinds allow
    // 0 to 2, the range test again depending on the order of the CK_ constants.
    if (IsListKind(kind)) {
        c.value = -1;
        c.min = -1;
        c.max = 65535;
    } else if (kind >= CK_BUTTON && kind <= CK_OWNERDRAW) {
        c.max = 2;
    }
    if (HasLabel(kind))
        c.labelWidth = c.labelHeight = 0;
    if (kind == CK_SLIDER || kind == CK_TRACKBAR_SLIDER || kind == CK_COMBOBOX)
        c.maxLabelWidth = c.maxLabelHeight = 0;
    if (kind == CK_IMAGE) {
        c.pictureDC = c.maskDC = nullptr;
        c.pictureBitmap = c.maskBitmap = nullptr;
        c.pictureOldObject = c.maskOldObject = nullptr;
    }

    int adds = 0;
    // A kind without a window class skips window, theme, font and text, yet still becomes a used
    // control with range, value and state.
    if (KindClass(kind, &adds)) {
        if (!CreateKindWindows(n, c, given))
            return 0;
        // Set before the theme and text calls, since SetControlTheme works on controls found by
        // GetUsedControl.
        c.inUse = 1;
        if (kind != CK_SCROLLBAR)
            SetControlTheme(n, c.themeMode);
        SendWindowFont(n, c);
        switch (kind) {
        case CK_SLIDER:
        case CK_TRACKBAR_SLIDER:
            // A slider's text is expanded here and set if it isn't empty. The list, tab and
            // toolbar kinds below pass theirs on unexpanded, even when empty.
            if (given[0]) {
                char expanded[CONTROL_TEXT_CHARS];
                CopyText(expanded, sizeof expanded, ExpandText(given));
                SetControlText(n, expanded);
            }
            break;
        case CK_LISTBOX:
        case CK_LISTBAR:
        case CK_COMBOBOX:
        case CK_TAB:
        case CK_TOOLBAR:
            SetControlText(n, given);
            break;
        }
    }

    c.inUse = 1;
    c.sheetOwner = c.sheetIndex = -1;

    // The fields already hold these numbers; the calls go through the common setters now that the
    // windows exist. The range comes before the value, so that a list's -1 meets a range that
    // includes it.
    SetControlRange(n, c.min, c.max);
    SetControlLineStep(n, c.lineStep);
    SetControlPageStep(n, c.pageStep);
    SetControlValue(n, IsListKind(kind) ? -1 : 0);
    SetControlState(n, state);
    SetControlAnchor(n, AF_RIGHT);

    if (IsAboutSlot(n))
        SetControlTooltip(n, "About this filter", 0);
    return 1;
}

// Gives 1 when nothing is left to destroy, so a repeated call does no harm; 0 means a slot outside
// the table or no parameter block.
int DestroyControl(int n)
{
    if (!InTable(n) || !gParameterBlock)
        return 0;
    ControlEntry &c = gParameterBlock->controls[n];
    // These slots stand for items of the dialog template, whose windows exist without
    // CreateControl, so they are handled before the inUse test. The zoom slot has three: the
    // readout and its two buttons.
    if (n == HC_PROGRESS || n == HC_PREVIEW_FRAME || n == HC_ZOOM) {
        HWND w = FilterWindowHandle();
        if (w) {
            if (n == HC_PROGRESS)
                DestroyChild(IDI_PROGRESS_BAR);
            else if (n == HC_PREVIEW_FRAME)
                DestroyChild(IDI_PREVIEW_FRAME);
            else
                for (int item : {IDI_ZOOM_READOUT, IDI_ZOOM_IN, IDI_ZOOM_OUT})
                    DestroyChild(item);
        }
        // a control created in the slot after its template item goes too
        for (int base : {CONTROL_WINDOW_ID, VALUE_BOX_WINDOW_ID, LABEL_WINDOW_ID})
            DestroyChild(base + n);
        c.window = c.valueBoxWindow = c.labelWindow = nullptr;
        c.state = 0;
        return 1;
    }
    if (!c.inUse)
        return 1;
    // Tooltip and image are removed while the windows exist and the slot still counts as used;
    // inUse is cleared last.
    SetControlTooltip(n, nullptr, 0);
    SetControlImage(n, nullptr, 0);
    for (int base : {CONTROL_WINDOW_ID, VALUE_BOX_WINDOW_ID, LABEL_WINDOW_ID})
        DestroyChild(base + n);
    c.window = c.valueBoxWindow = c.labelWindow = nullptr;
    DeleteBrush(c);
    c.inUse = 0;
    return 1;
}

// ------------------------------------------------------------------ fonts

int SetControlFont(int n, int slot)
{
    // Slot -1 is the default GUI font and 0 to FONT_SLOTS - 1 are the font slots. If no font
    // results, 0 is returned and the entry's font is null, while the window keeps the font it had.
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    c->font = nullptr;
    HFONT font = nullptr;
    if (slot == -1)
        font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    else if (slot >= 0 && slot < FONT_SLOTS)
        font = GetFontSlot(slot);
    if (!font)
        return 0;
    c->font = font;
    // For these kinds the font applies to the label alone; value box and combo box keep theirs.
    if (c->kind == CK_SLIDER || c->kind == CK_TRACKBAR_SLIDER || c->kind == CK_COMBOBOX) {
        HWND label = LabelWindow(n);
        if (label)
            SendMessageA(label, WM_SETFONT, (WPARAM)font, TRUE);
        return 1;
    }
    HWND main = MainWindow(n);
    if (main)
        SendMessageA(main, WM_SETFONT, (WPARAM)font, TRUE);
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTVIEW: {
        // hidden and shown again so that the items are measured with the new font; the
        // control keeps the state it had
        int state = c->state;
        SetControlState(n, 0);
        SetControlState(n, state);
        break;
    }
    case CK_LISTBAR:
        SetControlPosition(n, -1, -1, -1, c->h);
        break;
    default:
        // Setting the stored text again shows it in the new font.
        SetControlText(n, c->text);
    }
    return 1;
}

// ------------------------------------------------------------------ colours

int SetControlTextColor(int n, COLORREF colour)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    // A list view paints its own texts, so it has to be told the colour by message; the other
    // kinds take it up when their text is set again.
    if (c->kind == CK_LISTVIEW) {
        c->textColor = colour;
        HWND main = MainWindow(n);
        if (main) {
            SendMessageA(main, LVM_SETTEXTCOLOR, 0, (LPARAM)colour);
            InvalidateRect(main, nullptr, TRUE);
        }
        return 1;
    }
    c->textColor = colour;
    return SetControlText(n, c->text);
}

// Records the colour without touching the window, unlike SetControlTextColor, which also refreshes
// the text.
int StoreControlTextColor(int n, COLORREF colour)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    c->textColor = colour;
    return 1;
}

// Stores the colour without repainting, so a box already on screen isn't redrawn by this call;
// SetValueBoxTextColor works the same way.
int SetValueBoxBackColor(int n, COLORREF colour)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    c->valueBoxBackColor = colour;
    return 1;
}

int SetValueBoxTextColor(int n, COLORREF colour)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    c->valueBoxTextColor = colour;
    return 1;
}

COLORREF GetSystemColor(int index)
{
    return GetSysColor(index);
}

// ------------------------------------------------------------------ styles

static int ChangeStyle(int n, int bits, bool extended, bool add)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // The same change is made to the stored style and to the window's. They are kept apart because
    // they can differ: a slider's entry may have a border bit that its scroll bar was created
    // without.
    int32_t &stored = extended ? c->exStyle : c->style;
    stored = add ? (stored | bits) : (stored & ~bits);
    HWND main = MainWindow(n);
    if (main) {
        int which = extended ? GWL_EXSTYLE : GWL_STYLE;
        LONG now = GetWindowLongA(main, which);
        SetWindowLongA(main, which, add ? (now | bits) : (now & ~bits));
    }
    if (extended && add && c->kind == CK_LISTBAR)
        SetControlPosition(n, -1, -1, -1, c->h);
    // The new bits affect the frame once it is recalculated. The result of this call is what the
    // four style functions return, so it is 0 when the control has no main window.
    return SetWindowPos(main, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int AddControlStyle(int n, int bits)
{
    return ChangeStyle(n, bits, false, true);
}

int RemoveControlStyle(int n, int bits)
{
    return ChangeStyle(n, bits, false, false);
}

int AddControlExStyle(int n, int bits)
{
    return ChangeStyle(n, bits, true, true);
}

int RemoveControlExStyle(int n, int bits)
{
    return ChangeStyle(n, bits, true, false);
}

// ------------------------------------------------------------------ themes and actions

static int ApplyTheme(HWND window, int mode)
{
    // A missing window gives 0, so SetControlTheme can pass on value boxes and labels without
    // testing them.
    if (!window)
        return 0;
    bool dialogThemed = gParameterBlock && gParameterBlock->themeFlag == 1;
    if (mode == TM_EXPLORER)
        return CallSetWindowTheme(window, L"explorer", nullptr);
    if (mode == TM_FOLLOW_DIALOG && dialogThemed)
        return CallSetWindowTheme(window, nullptr, nullptr);
    // Two empty names switch visual styles off for the window, while the null names above give it
    // back the default theme. Following a dialog that isn't themed therefore ends here, as the
    // classic mode does.
    return CallSetWindowTheme(window, L"", L"");
}

int SetControlTheme(int n, int mode)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    // Modes other than these two are taken as explorer, and the entry stores the corrected mode.
    if (mode != TM_FOLLOW_DIALOG && mode != TM_CLASSIC)
        mode = TM_EXPLORER;
    c->themeMode = mode;
    // For a zoom slot without a created window, MainWindow would give the zoom-in button; the
    // readout is named here and both buttons follow below.
    HWND main = n == HC_ZOOM && !SlotChild(CONTROL_WINDOW_ID + n) ? TemplateItem(n)
                                                                                          : MainWindow(n);
    // The result reports on the main window; those for value box, label and zoom buttons are
    // dropped.
    int result = ApplyTheme(main, mode);
    if (IsSliderKind(c->kind)) {
        ApplyTheme(ValueBoxWindow(n), mode);
        ApplyTheme(LabelWindow(n), mode);
    }
    if (n == HC_ZOOM && FilterWindowHandle()) {
        ApplyTheme(GetDlgItem(FilterWindowHandle(), IDI_ZOOM_IN), mode);
        ApplyTheme(GetDlgItem(FilterWindowHandle(), IDI_ZOOM_OUT), mode);
    }
    // A themed check box without a back colour gets the window colour. When it loses its theme,
    // the button face colour is taken away again; another colour set by the program stays in both
    // cases.
    if (c->kind == CK_CHECKBOX) {
        bool themed = mode == TM_EXPLORER || (mode == TM_FOLLOW_DIALOG && gParameterBlock->themeFlag == 1);
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        if (AreVisualStylesActive() && themed) {
            if (c->backColor == COLOR_NONE)
                SetControlBackColor(n, gParameterBlock->windowColor);
        } else if (!themed && c->backColor == face) {
            SetControlBackColor(n, COLOR_NONE);
        }
    }
    return result;
}

// Returns the action it replaces, so that a caller can put it back later; 0 when the control isn't
// in use.
int SetControlAction(int n, int action)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    int previous = c->action;
    c->action = action;
    return previous;
}

int SetControlMarker(int n, int on)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // Any value other than 0 is stored as 1.
    c->marker = on ? 1 : 0;
    return 1;
}
