// Control texts: captions, labels, item lists, list views, toolbars and tooltips.
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/expand_text.h"
#include "framework/program.h"
#include "framework/skins.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

using namespace controls;

// While set, label changes and the preview's colour change skip their repaint; texts, sizes and
// colours are still stored.
static int gRedrawSuppressed;

void SetRedrawSuppressed(int on)
{
    gRedrawSuppressed = on ? 1 : 0;
}

int IsRedrawSuppressed()
{
    return gRedrawSuppressed;
}

namespace {

// Calls item (text, length) for every line of an item list: lines are separated by line
// feeds, and a final line feed starts no further line.
template <class F> void ForEachLine(const char *text, F item)
{
    // "A\n\nB\n" gives "A", an empty line and "B"; an empty text gives no call. A line is not
    // zero-terminated at its end, so item has to use the length.
    const char *p = text;
    while (*p) {
        const char *end = strchr(p, '\n');
        size_t length = end ? (size_t)(end - p) : strlen(p);
        item(p, length);
        if (!end)
            break;
        p = end + 1;
    }
}

// Copies a line as a terminated string and cuts it to size - 1 characters. The size must be at
// least 1, since size - 1 would wrap around for 0.
void CopyLine(char *out, size_t size, const char *line, size_t length)
{
    if (length >= size)
        length = size - 1;
    memcpy(out, line, length);
    out[length] = 0;
}

// Measures text in the label's device context with the control's font: the label's size
// in pixels (60 x 14 when it cannot be measured), limited by the control's maxima.
void MeasureLabel(int n, ControlEntry &c, const char *text)
{
    int width = 60, height = 14;
    HWND label = LabelWindow(n);
    HDC dc = label ? GetDC(label) : nullptr;
    if (dc) {
        // The control's font must be selected before measuring, or the size would be that of the
        // device context's default font. The old font goes back in before the context is released.
        HGDIOBJ old = c.font ? SelectObject(dc, c.font) : nullptr;
        RECT r = {0, 0, 0, 0};
        // DT_CALCRECT only works out the rectangle and draws nothing. DT_NOPREFIX counts an
        // ampersand as a character instead of an underline mark.
        if (DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX)) {
            width = r.right - r.left;
            height = r.bottom - r.top;
        }
        if (old)
            SelectObject(dc, old);
        ReleaseDC(label, dc);
    }
    // A maximum of 0 or less means no limit.
    if (c.maxLabelWidth > 0 && width > c.maxLabelWidth)
        width = c.maxLabelWidth;
    if (c.maxLabelHeight > 0 && height > c.maxLabelHeight)
        height = c.maxLabelHeight;
    c.labelWidth = width;
    c.labelHeight = height;
}

// Measures, places and captions the label of n with an expanded text; repaints the area of
// the label unless redraw is suppressed or the control is hidden (then 0).
int ShowLabel(int n, ControlEntry &c, const char *unexpanded)
{
    char expanded[CONTROL_TEXT_CHARS];
    CopyText(expanded, sizeof expanded, ExpandText(unexpanded));
    // Measured first, so that the entry holds the new label size when GetLabelRect runs.
    MeasureLabel(n, c, expanded);
    RECT r;
    GetLabelRect(n, c.x, c.y, c.w, c.h, &r);
    HWND label = LabelWindow(n);
    if (label) {
        // In this rectangle right and bottom hold the width and height, not edges. The move itself
        // does not repaint, as the area is repainted below.
        MoveWindow(label, r.left, r.top, r.right, r.bottom, FALSE);
        SetWindowTextA(label, expanded);
    }
    if (gRedrawSuppressed || GetEffectiveControlState(n) == 0)
        return 0;
    // Turns the width and height into edges for the repaint: left 10 with a width of 60 gives a
    // right edge of 70.
    RECT area = {r.left, r.top, r.left + r.right, r.top + r.bottom};
    return RepaintFilterArea(area);
}

int FontAverageWidth(HWND window, HFONT font)
{
    HDC dc = GetDC(window);
    if (!dc)
        return 0;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(window, dc);
    return tm.tmAveCharWidth;
}

// Replaces the window's items with the lines of c.text. Empty lines become items too, unlike in
// tabs, list views and toolbars, so item numbers match line numbers as long as the list does not
// sort.
void LoadListItems(int n, ControlEntry &c, HWND main)
{
    bool combo = c.kind == CK_COMBOBOX;
    SendMessageA(main, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    size_t longest = 0;
    int count = 0;
    ForEachLine(c.text, [&](const char *line, size_t length) {
        char item[CONTROL_TEXT_CHARS];
        CopyLine(item, sizeof item, line, length);
        SendMessageA(main, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, (LPARAM)item);
        if (length > longest)
            longest = length;
        count++;
    });
    if (combo)
        return;
    if (c.style & WS_HSCROLL) {
        // The scroll width is an estimate from the longest line: 20 characters at an average width
        // of 8 give (20 + 2) * (8 - 2) = 132 pixels. It turns negative when the font cannot be
        // measured, and 0 is then sent.
        int extent = (int)(longest + 2) * (FontAverageWidth(main, c.font) - 2);
        SendMessageA(main, LB_SETHORIZONTALEXTENT, extent > 0 ? extent : 0, 0);
    }
    if (c.kind == CK_LISTBAR && count > 0 && c.h < 20) {
        // the items share the width; a column never runs past the list's inner edge, where the
        // list would scroll the first items out of sight when the last one is chosen
        int width = DialogUnitsToPixelsX(c.w / count);
        RECT inside;
        if (GetClientRect(main, &inside) && inside.right > 0 && inside.right / count < width)
            width = inside.right / count;
        SendMessageA(main, LB_SETCOLUMNWIDTH, width, 0);
    }
    (void)n;
}

// Rebuilds the tab's items from the lines of c.text. Empty lines are skipped and take no index, so
// the sheet numbers count only lines with text.
void LoadTabItems(ControlEntry &c, HWND main)
{
    SendMessageA(main, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    ForEachLine(c.text, [&](const char *line, size_t length) {
        if (length == 0)
            return;
        char text[CONTROL_TEXT_CHARS];
        CopyLine(text, sizeof text, line, length);
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        SendMessageA(main, TCM_INSERTITEMA, index++, (LPARAM)&item);
    });
    // Without any usable line the tab still gets one item with an empty caption, so it has a sheet
    // that can be selected.
    if (index == 0) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = (char *)"";
        SendMessageA(main, TCM_INSERTITEMA, 0, (LPARAM)&item);
    }
    // the window shows the sheet the control's value names
    SendMessageA(main, TCM_SETCURSEL, (WPARAM)c.value, 0);
}

void LoadListViewItems(ControlEntry &c, HWND main)
{
    SendMessageA(main, LVM_DELETEALLITEMS, 0, 0);
    // The groups go too, so they have to be inserted again after the text of a list view is set.
    SendMessageA(main, LVM_REMOVEALLGROUPS, 0, 0);
    int index = 0;
    ForEachLine(c.text, [&](const char *line, size_t length) {
        if (length == 0)
            return;
        char text[CONTROL_TEXT_CHARS];
        CopyLine(text, sizeof text, line, length);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = index++;
        item.pszText = text;
        SendMessageA(main, LVM_INSERTITEMA, 0, (LPARAM)&item);
    });
}

// An empty text leaves the present buttons alone; otherwise they are replaced by one drop-down
// button for each line with text.
void LoadToolbarButtons(ControlEntry &c, HWND main)
{
    if (!c.text[0])
        return;
    // Deletes from the last button backwards, so that the indices still to come stay valid.
    for (int count = (int)SendMessageA(main, TB_BUTTONCOUNT, 0, 0); count > 0; count--)
        SendMessageA(main, TB_DELETEBUTTON, count - 1, 0);
    int index = 0;
    ForEachLine(c.text, [&](const char *line, size_t length) {
        if (length == 0)
            return;
        char text[CONTROL_TEXT_CHARS];
        CopyLine(text, sizeof text, line, length);
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        // The command number equals the button's index, because index only moves on for lines that
        // make a button.
        button.idCommand = index++;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_DROPDOWN | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        button.iString = (INT_PTR)text;
        SendMessageA(main, TB_ADDBUTTONSA, 1, (LPARAM)&button);
    });
    // Sent after the buttons are in, so that the toolbar fits itself to their new sizes.
    SendMessageA(main, TB_AUTOSIZE, 0, 0);
}

// The common entry check of the list view functions. It returns the entry only for a used list
// view that has a window; on null the caller must not use *main, which may not have been set.
ControlEntry *UsedListView(int n, HWND *main)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || c->kind != CK_LISTVIEW)
        return nullptr;
    *main = MainWindow(n);
    return *main ? c : nullptr;
}

} // namespace

// Stores the text first and then brings the window up to date in the way its kind needs. What the
// text means depends on the kind: a caption, a slider's label or a list of items. The result
// differs by kind as well, and is 0 for lists and tabs even when all went well.
int SetControlText(int n, const char *text)
{
    ControlEntry *cp = GetUsedControl(n);
    if (!cp)
        return 0;
    ControlEntry &c = *cp;
    // The text is stored unexpanded. Captions and slider labels are expanded each time they are
    // shown, while item lists go to the window as they are stored.
    CopyText(c.text, sizeof c.text, text);
#if QV_HAS_SKINS
    // A control that the skin paints (other than a slider) is painted from the stored text;
    // list items are then kept only there.
    if (gParameterBlock->skinActive && c.kind != CK_SLIDER && IsSkinnableControl(n)) {
        if (GetEffectiveControlState(n) != 0)
            PaintSkinnedControl(n, SKIN_PAINT);
        return 1;
    }
#endif
    HWND main = MainWindow(n);
    switch (c.kind) {
    case CK_SLIDER:
    case CK_TRACKBAR_SLIDER:
        return ShowLabel(n, c, c.text);
    case CK_CHECKBOX:
    case CK_RADIO:
    case CK_TEXT:
        SetWindowTextA(main, ExpandText(c.text));
        // A control without a background colour does not wipe out its old text, so the area of the
        // window behind it is repainted as well.
        if (c.backColor == COLOR_NONE && c.state != 0 && main)
            return RepaintFilterArea(ChildRect(main));
        return 1;
    case CK_EDIT:
        SetWindowTextA(main, ExpandText(c.text));
        if (c.state != 0)
            return UpdateWindow(main);
        return 1;
    case CK_LISTBOX:
    case CK_LISTBAR:
    case CK_COMBOBOX:
        if (main)
            LoadListItems(n, c, main);
        // Refilling the list has cleared its selection; setting the stored value again restores
        // it.
        SetControlValue(n, c.value);
        return 0;
    case CK_TAB:
        if (main)
            LoadTabItems(c, main);
        return 0;
    case CK_LISTVIEW:
        if (main)
            LoadListViewItems(c, main);
        return 0;
    case CK_TOOLBAR:
        if (main)
            LoadToolbarButtons(c, main);
        return 0;
    }
    return SetWindowTextA(main, ExpandText(c.text));
}

// Formats into a local buffer, which cuts text that is too long, and hands it to SetControlText. A
// null format gives an empty text. A literal per cent sign has to be doubled.
int SetControlTextFormattedV(int n, const char *format, va_list args)
{
    char text[CONTROL_TEXT_CHARS];
    vsnprintf(text, sizeof text, format ? format : "", args);
    return SetControlText(n, text);
}

int SetControlTextFormatted(int n, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int r = SetControlTextFormattedV(n, format, args);
    va_end(args);
    return r;
}

// Returns a pointer into the control's entry, so its content changes with the next SetControlText.
// An unused control gives a fixed message instead of null.
const char *GetControlText(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->text : "Not Available";
}

// Sets the caption beside a combo box or list bar, whose own text holds the items; a slider's
// label comes from SetControlText instead. The steps are those of ShowLabel, but the repaint
// depends on the control's own state, and the result is 1 when nothing is repainted.
int SetControlLabel(int n, const char *text)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || (c->kind != CK_COMBOBOX && c->kind != CK_LISTBAR))
        return 0;
    CopyText(c->labelText, sizeof c->labelText, text);
    char expanded[CONTROL_TEXT_CHARS];
    CopyText(expanded, sizeof expanded, ExpandText(c->labelText));
    MeasureLabel(n, *c, expanded);
    RECT r;
    GetLabelRect(n, c->x, c->y, c->w, c->h, &r);
    HWND label = LabelWindow(n);
    if (label) {
        MoveWindow(label, r.left, r.top, r.right, r.bottom, FALSE);
        SetWindowTextA(label, expanded);
    }
    if (!gRedrawSuppressed && c->state != 0) {
        RECT area = {r.left, r.top, r.left + r.right, r.top + r.bottom};
        return RepaintFilterArea(area);
    }
    return 1;
}

// ------------------------------------------------------------------ items

namespace {

#if QV_HAS_SKINS
// Under a full skin, combo boxes and tabs are owner-drawn windows: their items are kept only
// as lines of the stored text.
bool ItemsOnlyStored(const ControlEntry &c)
{
    return (c.kind == CK_COMBOBOX || c.kind == CK_TAB) && FullSkinActive();
}

// Item `item` of the stored lines into out: 1, or 0 when there is no such item.
int ReadStoredItem(int n, int item, char *out, int outSize)
{
    // Row -1 matches no line, so GetStoredItemText answers with the number of lines.
    if (item < 0 || item >= GetStoredItemText(n, -1, nullptr))
        return 0;
    GetStoredItemText(n, item, out, outSize);
    return 1;
}

// A skinned tab keeps its items only as lines of the stored text. Like the native tab:
// a position past the end (or below 0) appends an item, an existing position renames it, and
// the position just past the last item names none. The tab is painted again. Returns the
// new item's index, 1 for a rename, 0 for no item and -1 when the text is full.
int InsertSkinnedTabItem(int n, ControlEntry &c, int position, const char *text)
{
    // With "A\nB" stored and the text "X", position 1 stores "A\nX" and returns 1, position 2
    // changes nothing and returns 0, and position -1 or 5 stores "A\nB\nX" and returns 2.
    int count = GetStoredItemText(n, -1, nullptr);
    if (position == count)
        return 0;
    // The new list is built apart from c.text, so the stored items stay whole when the result does
    // not fit.
    char lines[CONTROL_TEXT_CHARS] = "";
    size_t used = 0;
    bool fits = true;
    auto add = [&](const char *line, size_t length) {
        size_t separator = used > 0 ? 1 : 0;
        // The comparison keeps one character free for the closing zero.
        if (used + separator + length >= sizeof lines) {
            fits = false;
            return;
        }
        if (separator)
            lines[used++] = '\n';
        memcpy(lines + used, line, length);
        used += length;
        lines[used] = 0;
    };
    int row = 0, result = 1;   // renamed, as the native tab answers
    ForEachLine(c.text, [&](const char *line, size_t length) {
        if (row < count) {
            if (row == position)
                add(text, strlen(text));
            else
                add(line, length);
        }
        row++;
    });
    if (position < 0 || position > count) {
        add(text, strlen(text));
        result = count;
    }
    if (!fits)
        return -1;   // the stored text has no room for it
    CopyText(c.text, sizeof c.text, lines);
    if (GetEffectiveControlState(n) != 0)
        PaintSkinnedControl(n, SKIN_PAINT);
    return result;
}
#endif

} // namespace

// Adds an item at a position; on a tab an existing position is renamed instead. The result is the
// window's answer for the kind at hand, and -1 for kinds without items. A null text counts as
// empty.
int InsertControlItem(int n, int position, const char *text)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    if (!text)
        text = "";
    HWND main = MainWindow(n);
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
        return (int)SendMessageA(main, LB_INSERTSTRING, (WPARAM)position, (LPARAM)text);
    case CK_COMBOBOX: {
        int r = (int)SendMessageA(main, CB_INSERTSTRING, (WPARAM)position, (LPARAM)text);
        size_t stored = strlen(c->text), added = strlen(text);
        if (stored + added + 1 < CONTROL_TEXT_CHARS) {
            memcpy(c->text + stored, text, added);
            c->text[stored + added] = '\n';
            c->text[stored + added + 1] = 0;
        }
        return r;
    }
    case CK_TAB: {
#if QV_HAS_SKINS
        if (ItemsOnlyStored(*c))
            return InsertSkinnedTabItem(n, *c, position, text);
#endif
        int count = (int)SendMessageA(main, TCM_GETITEMCOUNT, 0, 0);
        // A negative position is moved past the end, so that it reaches the insertion below. With
        // 3 items, -1 becomes 4 and appends, 3 names nothing, and 1 renames the second item.
        if (position < 0)
            position = count + 1;
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = (char *)text;
        if (position > count)
            return (int)SendMessageA(main, TCM_INSERTITEMA, (WPARAM)position, (LPARAM)&item);
        if (position == count)
            return 0;   // names no item
        return (int)SendMessageA(main, TCM_SETITEMA, (WPARAM)position, (LPARAM)&item);
    }
    case CK_LISTVIEW: {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = position;
        item.pszText = (char *)text;
        return (int)SendMessageA(main, LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    }
    return -1;
}

// Removes the item from the window only. The stored text keeps its line, so GetStoredItemText
// still counts it.
LRESULT DeleteControlItem(int n, int item)
{
    ControlEntry *c = GetUsedControl(n);
    HWND main = c ? MainWindow(n) : nullptr;
    if (!main)
        return 0;
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
        return SendMessageA(main, LB_DELETESTRING, (WPARAM)item, 0);
    case CK_COMBOBOX:
        return SendMessageA(main, CB_DELETESTRING, (WPARAM)item, 0);
    case CK_TAB:
        return SendMessageA(main, TCM_DELETEITEM, (WPARAM)item, 0);
    }
    return 0;
}

// Asks the window, not the stored text, except where a skin keeps the items only as text. The
// result is 0 for an unused control and -1 for a kind without items.
int GetControlItemCount(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
#if QV_HAS_SKINS
    if (ItemsOnlyStored(*c))
        return GetStoredItemText(n, -1, nullptr);
#endif
    HWND main = MainWindow(n);
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
        return (int)SendMessageA(main, LB_GETCOUNT, 0, 0);
    case CK_COMBOBOX:
        return (int)SendMessageA(main, CB_GETCOUNT, 0, 0);
    case CK_TAB:
        return (int)SendMessageA(main, TCM_GETITEMCOUNT, 0, 0);
    case CK_LISTVIEW:
        return (int)SendMessageA(main, LVM_GETITEMCOUNT, 0, 0);
    }
    return -1;
}

// Copies the text of one item into out, cut to outSize, and returns 1. The result is 0 for a
// missing window, an unusable buffer or a kind without items.
int GetControlItemText(int n, int item, char *out, int outSize)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || !out || outSize <= 0)
        return 0;
    HWND main = MainWindow(n);
    if (!main)
        return 0;
#if QV_HAS_SKINS
    if (ItemsOnlyStored(*c))   // a tab's item is cut to 255 characters, as the native tab's
        return ReadStoredItem(n, item, out, c->kind == CK_TAB && outSize > 256 ? 256 : outSize);
#endif
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
    case CK_COMBOBOX: {
        bool combo = c->kind == CK_COMBOBOX;
        // The list messages take no buffer size, so the length is asked first. It is negative when
        // there is no such item.
        int length = (int)SendMessageA(main, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, (WPARAM)item, 0);
        if (length < 0)
            return 0;
        // read whole, then cut to the caller's buffer
        char *whole = (char *)malloc((size_t)length + 1);
        if (!whole)
            return 0;
        int got = (int)SendMessageA(main, combo ? CB_GETLBTEXT : LB_GETTEXT, (WPARAM)item, (LPARAM)whole);
        if (got < 0) {
            free(whole);
            return 0;
        }
        whole[got <= length ? got : length] = 0;
        CopyText(out, (size_t)outSize, whole);
        free(whole);
        return 1;
    }
    case CK_TAB: {
        char text[256] = "";
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = text;
        tab.cchTextMax = sizeof text;
        if (!SendMessageA(main, TCM_GETITEMA, (WPARAM)item, (LPARAM)&tab))
            return 0;
        // The tab control may point pszText at its own text instead of filling the buffer, so the
        // copy is made from the pointer.
        CopyText(out, (size_t)outSize, tab.pszText);
        return 1;
    }
    case CK_LISTVIEW: {
        char text[255] = "";
        LVITEMA view = {};
        view.iSubItem = 0;
        view.pszText = text;
        view.cchTextMax = sizeof text;
        // The answer is not checked, so an item that does not exist gives an empty text and the
        // result 1.
        SendMessageA(main, LVM_GETITEMTEXTA, (WPARAM)item, (LPARAM)&view);
        CopyText(out, (size_t)outSize, text);
        return 1;
    }
    }
    return 0;
}

// Serves two purposes: it copies a line and returns its number, or returns the number of lines
// when row matches none. With "A\nB" stored, row 1 returns 1, while rows -1 and 5 return 2. Pass
// -1 to count; out may then be null.
int GetStoredItemText(int n, int row, char *out, int outSize)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    int lines = 0;
    bool found = false;
    ForEachLine(c->text, [&](const char *line, size_t length) {
        if (lines == row) {
            found = true;
            if (out && outSize > 0)
                CopyLine(out, (size_t)outSize, line, length);
        }
        lines++;
    });
    return found ? row : lines;
}

// Lists and combo boxes answer directly. For a list view the items are tried in order until one
// overlaps the visible area; the result is 0 when that is the last item, and the item count when
// none overlaps.
int GetControlTopItem(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    HWND main = MainWindow(n);
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
        return (int)SendMessageA(main, LB_GETTOPINDEX, 0, 0);
    case CK_COMBOBOX:
        return (int)SendMessageA(main, CB_GETTOPINDEX, 0, 0);
    case CK_LISTVIEW: {
        if (!main)
            return 0;
        int count = (int)SendMessageA(main, LVM_GETITEMCOUNT, 0, 0);
        RECT client;
        GetClientRect(main, &client);
        for (int i = 0; i < count; i++) {
            RECT r = {};
            // The message reads from left which rectangle is wanted before it fills the structure.
            r.left = LVIR_BOUNDS;
            if (!SendMessageA(main, LVM_GETITEMRECT, (WPARAM)i, (LPARAM)&r))
                continue;
            RECT overlap;
            if (IntersectRect(&overlap, &r, &client))
                return i == count - 1 ? 0 : i;
        }
        return count;
    }
    }
    return -1;
}

// Lists and combo boxes scroll item to the top. A list view only scrolls far enough to show the
// whole item, which may then stand anywhere in the window.
int SetControlTopItem(int n, int item)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    HWND main = MainWindow(n);
    if (!main)
        return 0;
    switch (c->kind) {
    case CK_LISTBOX:
    case CK_LISTBAR:
        return SendMessageA(main, LB_SETTOPINDEX, (WPARAM)item, 0) == LB_ERR ? 0 : 1;
    case CK_COMBOBOX:
        return SendMessageA(main, CB_SETTOPINDEX, (WPARAM)item, 0) == CB_ERR ? 0 : 1;
    case CK_LISTVIEW:
        return (int)SendMessageA(main, LVM_ENSUREVISIBLE, (WPARAM)item, FALSE);
    }
    return 0;
}

int IsComboDroppedDown(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || c->kind != CK_COMBOBOX)
        return 0;
    HWND main = MainWindow(n);
    return main ? (int)SendMessageA(main, CB_GETDROPPEDSTATE, 0, 0) : 0;
}

// ------------------------------------------------------------------ list views

int GetListViewMode(int n)
{
    HWND main;
    return UsedListView(n, &main) ? (int)SendMessageA(main, LVM_GETVIEW, 0, 0) : 0;
}

int InsertListViewGroup(int n, int groupId, const char *header)
{
    HWND main;
    if (!UsedListView(n, &main))
        return 0;
    wchar_t wide[512] = L"";
    if (header) {
        // at most 511 characters; a longer header is cut
        char cut[512];
        CopyText(cut, sizeof cut, header);
        // The 511 bytes left after the cut make at most 511 wide characters and the closing zero,
        // so the conversion fits into wide.
        MultiByteToWideChar(CP_ACP, 0, cut, -1, wide, 512);
        wide[511] = 0;
    }
    LVGROUP group = {};
    group.cbSize = sizeof group;
    group.mask = LVGF_HEADER | LVGF_GROUPID | LVGF_STATE;
    group.pszHeader = wide;
    group.iGroupId = groupId;
    group.stateMask = 0;
    group.state = 0;
    // Index -1 puts the group after the existing ones.
    return (int)SendMessageA(main, LVM_INSERTGROUP, (WPARAM)-1, (LPARAM)&group);
}

int SetListViewGroupState(int n, int groupId, int state)
{
    HWND main;
    if (!UsedListView(n, &main))
        return 0;
    LVGROUP group = {};
    group.cbSize = sizeof group;
    group.mask = LVGF_STATE;
    // Only bits in the mask are changed. State 0 needs the collapsed bit in the mask to expand the
    // group, as an empty mask would change nothing. Any other state is its own mask: setting
    // LVGS_FOCUSED leaves a collapsed group collapsed.
    group.stateMask = state == 0 ? LVGS_COLLAPSED : (UINT)state;
    group.state = (UINT)state;
    return (int)SendMessageA(main, LVM_SETGROUPINFO, (WPARAM)groupId, (LPARAM)&group);
}

// Reports only the collapsed, hidden and selected bits. A group that is not found also gives 0,
// the same as an expanded one.
int GetListViewGroupState(int n, int groupId)
{
    HWND main;
    if (!UsedListView(n, &main))
        return 0;
    LVGROUP group = {};
    group.cbSize = sizeof group;
    group.mask = LVGF_STATE;
    group.stateMask = LVGS_COLLAPSED | LVGS_HIDDEN | LVGS_SELECTED;
    if (SendMessageA(main, LVM_GETGROUPINFO, (WPARAM)groupId, (LPARAM)&group) == -1)
        return 0;
    return (int)(group.state & (LVGS_COLLAPSED | LVGS_HIDDEN | LVGS_SELECTED));
}

int GetListViewGroupCount(int n)
{
    HWND main;
    return UsedListView(n, &main) ? (int)SendMessageA(main, LVM_GETGROUPCOUNT, 0, 0) : 0;
}

int SetListViewItemGroup(int n, int item, int groupId)
{
    HWND main;
    if (!UsedListView(n, &main))
        return 0;
    LVITEMA view = {};
    view.mask = LVIF_GROUPID;
    view.iItem = item;
    view.iGroupId = groupId;
    return (int)SendMessageA(main, LVM_SETITEMA, 0, (LPARAM)&view);
}

// The image is an index into the list that SetListViewImageList attached.
int SetListViewItemImage(int n, int item, int image)
{
    HWND main;
    if (!UsedListView(n, &main))
        return 0;
    LVITEMA view = {};
    view.mask = LVIF_IMAGE;
    view.iItem = item;
    view.iImage = image;
    return (int)SendMessageA(main, LVM_SETITEMA, 0, (LPARAM)&view);
}

int SetListViewImageList(int n, int slot)
{
    HWND main;
    if (!UsedListView(n, &main))
        return 0;
    HIMAGELIST list = GetImageListSlot(slot);
    if (!list)
        return 0;
    SendMessageA(main, LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)list);
    return 1;
}

// A list view takes pixels, where -1 keeps the present distance; a toolbar takes dialog units as
// its button size and ignores adjust.
int SetControlItemSpacing(int n, int cx, int cy, int adjust)
{
    // The last label height that could be measured, shared by all list views. It stands in when
    // the list has no first item to measure.
    static int lastLabelHeight = 13;
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    HWND main = MainWindow(n);
    if (!main)
        return 0;
    if (c->kind == CK_LISTVIEW) {
        DWORD current = (DWORD)SendMessageA(main, LVM_GETITEMSPACING, FALSE, 0);
        if (cx == -1)
            cx = LOWORD(current);
        if (cy == -1)
            cy = HIWORD(current);
        if (adjust != 0) {
            RECT r = {};
            r.left = LVIR_LABEL;
            int height = 0;
            if (SendMessageA(main, LVM_GETITEMRECT, 0, (LPARAM)&r))
                height = r.bottom - r.top;
            if (height > 0)
                lastLabelHeight = height;
            else
                height = lastLabelHeight;
            // With cy at 80 and a label height of 13, a positive adjust gives 93 and a negative
            // one 67. Since cy may be the present spacing, repeated calls with -1 add up.
            cy += adjust > 0 ? height : -height;
        }
        return (int)SendMessageA(main, LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy));
    }
    if (c->kind == CK_TOOLBAR)
        return (int)SendMessageA(main, TB_SETBUTTONSIZE, 0,
                                 MAKELPARAM(DialogUnitsToPixelsX(cx), DialogUnitsToPixelsY(cy)));
    return 0;
}

// With a mask of 0 the bits become the whole extended style, so a style left out of bits is
// switched off.
int SetListViewExStyle(int n, int bits)
{
    HWND main;
    return UsedListView(n, &main) ? (int)SendMessageA(main, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, bits) : 0;
}

// Here bits is the mask and the new value is 0, so only these styles are cleared and the others
// stay.
int RemoveListViewExStyle(int n, int bits)
{
    HWND main;
    return UsedListView(n, &main) ? (int)SendMessageA(main, LVM_SETEXTENDEDLISTVIEWSTYLE, bits, 0) : 0;
}

int EnableListViewGroups(int n, int on)
{
    HWND main;
    return UsedListView(n, &main) ? (int)SendMessageA(main, LVM_ENABLEGROUPVIEW, on ? TRUE : FALSE, 0) : 0;
}

// Hides and shows a list view again so that its groups are drawn anew; it keeps its state.
static void Reshow(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return;
    // Saved first, because SetControlState overwrites it with 0.
    int state = c->state;
    SetControlState(n, 0);
    SetControlState(n, state);
}

// Adds keyboard and mouse handling for groups to a list view. Left and right collapse and expand
// the group in focus or step between items, and a click on a group header toggles it. Messages not
// used up here go on to the earlier window procedure, which must be stored in the window's user
// data.
LRESULT CALLBACK ListViewSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous = (WNDPROC)GetWindowLongPtrA(window, GWLP_USERDATA);
    int n = GetDlgCtrlID(window) - CONTROL_WINDOW_ID;
    ControlEntry *c = GetUsedControl(n);
    if (c && c->kind == CK_LISTVIEW && message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
        bool changed = false;
        int groups = GetListViewGroupCount(n);
        // The loop index is passed as the group id, so groups are found here when their ids run
        // from 0 to the count less one.
        for (int i = 0; i < groups; i++) {
            LVGROUP group = {};
            group.cbSize = sizeof group;
            group.mask = LVGF_STATE;
            group.stateMask = LVGS_COLLAPSED | LVGS_FOCUSED | LVGS_SELECTED;
            SendMessageA(window, LVM_GETGROUPINFO, (WPARAM)i, (LPARAM)&group);
            UINT s = group.state;
            if (!(s & (LVGS_SELECTED | LVGS_FOCUSED)))
                continue;
            // Right acts only on a collapsed group and left only on an open one. Otherwise the
            // search ends, and the key is used to move between items.
            if (wParam == VK_RIGHT && (s & LVGS_COLLAPSED))
                SetListViewGroupState(n, i, 0);
            else if (wParam == VK_LEFT && !(s & LVGS_COLLAPSED))
                SetListViewGroupState(n, i, LVGS_COLLAPSED);
            else
                break;
            changed = true;
            SetFocus(window);
            // Changing the collapsed bit does not carry the focus along, so it is set on the group
            // by its own call.
            SetListViewGroupState(n, i, LVGS_FOCUSED);
            Reshow(n);
            // Reshow disables and hides the window for a moment, which can cost it the keyboard
            // focus, so the focus is set once more.
            SetFocus(window);
            return 1;
        }
        if (!changed) {
            int current = gFilterState.controlValues[n];
            int count = (int)SendMessageA(window, LVM_GETITEMCOUNT, 0, 0);
            UINT direction = wParam == VK_RIGHT ? LVNI_TORIGHT : LVNI_TOLEFT;
            int neighbour = (int)SendMessageA(window, LVM_GETNEXTITEM, (WPARAM)current, direction);
            // At the end of a row there is no neighbour in that direction, so the move goes on by
            // index: with three items in a row, right on item 2 selects item 3. Where a neighbour
            // exists, the list view moves by itself through the earlier procedure.
            if (neighbour == -1 || neighbour == current) {
                int next = wParam == VK_RIGHT ? current + 1 : current - 1;
                if (next >= 0 && next < count) {
                    SetControlValue(n, next);
                    return 1;
                }
            }
        }
    } else if (c && c->kind == CK_LISTVIEW && message == WM_LBUTTONDOWN) {
        LVHITTESTINFO hit = {};
        // Read as signed numbers, since mouse coordinates can be negative.
        hit.pt.x = (short)LOWORD(lParam);
        hit.pt.y = (short)HIWORD(lParam);
        // Passing -1 asks the list view to test its groups as well; with a group header hit, the
        // answer is used as the group.
        int group = (int)SendMessageA(window, LVM_HITTEST, (WPARAM)-1, (LPARAM)&hit);
        if (group != -1 && (hit.flags & LVHT_EX_GROUP_HEADER)) {
            int state = GetListViewGroupState(n, group);
            SetListViewGroupState(n, group, state == 0 ? LVGS_COLLAPSED : 0);
            // This message comes back into this procedure, which does not handle double clicks,
            // and so reaches the earlier one.
            SendMessageA(window, WM_LBUTTONDBLCLK, wParam, lParam);
            Reshow(n);
            return 1;
        }
    }
    return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                    : DefWindowProcA(window, message, wParam, lParam);
}

// ------------------------------------------------------------------ toolbars

int GetToolbarButtonRect(int n, int button, int which)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || c->kind != CK_TOOLBAR || which < 0 || which > 3)
        return 0;
#if QV_HAS_SKINS
    // With a full skin the toolbar is a row of equal items: x is the button times the item
    // width, y is 0; width and height are not available.
    if (FullSkinActive())
        return which == 0 ? PixelsToDialogUnitsX(button * GetSkinTabItemWidth()) : 0;
#endif
    HWND main = MainWindow(n);
    RECT r = {};
    if (!main || !SendMessageA(main, TB_GETITEMRECT, (WPARAM)button, (LPARAM)&r))
        return 0;
    return RectPartInDialogUnits(r, which);
}

// Ends a press on a drop-down button: it makes that button the toolbar's value and raises the menu
// event. Without a waiting button only the answer to the click message is returned.
int FinishToolbarMenu(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    HWND main = MainWindow(n);
    // The point (-1, -1) lies outside the buttons, so this press hits none of them.
    int released = main ? (int)SendMessageA(main, WM_LBUTTONDOWN, 0, MAKELPARAM(-1, -1)) : 0;
    if (c->hotItem == -1)
        return released;
    int button = c->hotItem;
    // Cleared before the event, so that a handler that comes back here does not raise it a second
    // time.
    c->hotItem = -1;
    c->value = button;
    // The value is kept in two places, and both are set before the event so that its handler reads
    // the new button from either.
    gFilterState.controlValues[n] = button;
    return DispatchControlEvent(n, EV_MENU_REQUEST, 0);
}

// ------------------------------------------------------------------ tooltips

int SetControlTooltip(int n, const char *text, int flags)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    // Lets through only flags that concern the look and placing of the tip; those that say how the
    // tool is identified are added below.
    UINT f = (UINT)flags & (TTF_CENTERTIP | TTF_RTLREADING | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT);
    HWND tips = gFilterWindow.tooltipWindow;
    HWND owner = FilterWindowHandle();
    bool preview = n == HC_PREVIEW;
    // A slider has a second window, its value box, which shows the same tip.
    HWND windows[2] = {preview ? nullptr : MainWindow(n), IsSliderKind(c->kind) ? ValueBoxWindow(n) : nullptr};

    auto tool = [&](HWND window, UINT toolFlags, const char *toolText) {
        TOOLINFOA info = {};
        info.cbSize = sizeof info;
        info.uFlags = toolFlags;
        info.hwnd = owner;
        info.hinst = GetProgramInstance();
        info.lpszText = (char *)toolText;
        // The tooltip window knows a tool by its owner window and id, so adding, changing and
        // removing must build the same pair. The preview has no window of its own: its tool is a
        // rectangle in the filter window with n as id. Other tools use their window handle.
        if (preview) {
            info.uId = (UINT_PTR)n;
            FilterCallState *call = gFilterWindow.callState;
            if (call)
                info.rect = {call->previewLeft, call->previewTop, call->previewRight, call->previewBottom};
        } else {
            info.uId = (UINT_PTR)window;
        }
        return info;
    };

    int result = 1;
    bool hadTip = c->tooltip[0] != 0;
    // With neither an old nor a new text no message is sent, and the result stays 1.
    if (hadTip || (text && text[0])) {
        bool remove = hadTip && !(text && text[0]);
        // An old text alone means removal, an old and a new one an update, and a new one alone an
        // addition.
        UINT message = remove ? TTM_DELTOOLA : hadTip ? TTM_UPDATETIPTEXTA : TTM_ADDTOOLA;
        char expanded[EXPAND_TEXT_CHARS] = "";
        if (!remove)
            CopyText(expanded, sizeof expanded, ExpandText(text));
        UINT toolFlags = f | (preview ? 0 : TTF_IDISHWND);
        // Lets the tooltip window watch the mouse messages of the tool by itself; needed only when
        // the tool is added.
        if (message == TTM_ADDTOOLA)
            toolFlags |= TTF_SUBCLASS;
        bool first = true;
        for (int i = 0; i < (preview ? 1 : 2); i++) {
            HWND window = windows[i];
            if (!preview && !window)
                continue;
            TOOLINFOA info = tool(window, toolFlags, expanded);
            int r = tips ? (int)SendMessageA(tips, message, 0, (LPARAM)&info) : 0;
            // Only the first window's answer is returned, so a failure at a slider's value box
            // does not show in the result.
            if (first)
                result = r;
            first = false;
        }
    }
    // Stored unexpanded, so a text that is not empty but expands to nothing still counts as a tip
    // on the next call.
    if (text)
        CopyText(c->tooltip, sizeof c->tooltip, text);
    else
        c->tooltip[0] = 0;
    return result;
}
