/*
 * Turns the rows of a control table into live controls. CreateControlsFromTable hands each row to
 * CreateControlFromRow, which works out the style and property bits, creates the control and
 * passes the other fields on through the setters of the control API. Rows for items that the
 * window template already made take a shorter path that only places, anchors and shows or hides
 * them. Sheet owners and borrowed colours are looked up while a row is handled, so the rows they
 * name must come earlier in the table.
 */
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/controls_internal.h"
#include "framework/events.h"
#include "framework/window_layout.h"

// Searches from the start, so the first row wins if a number occurs twice.
const ControlRow *FindControlRow(const ControlTable &table, int n)
{
    for (size_t i = 0; i < table.count; i++)
        if (table.rows[i].n == n)
            return &table.rows[i];
    return nullptr;
}

static int RowProperties(const ControlRow &row)
{
    int properties = RowHasHoverHelp(row) ? CP_HOVER_EVENTS : 0;
    if (row.flags & CTF_MENU_EVENTS)
        properties |= CP_MENU_EVENTS;
    if (row.flags & CTF_DRAW_EVENTS)
        properties |= CP_DRAW_EVENTS;
    if (row.flags & CTF_MOVE_EVENTS)
        properties |= CP_MOVE_EVENTS;
    return properties;
}

// The SS_ bits have this meaning for static controls only; other window classes read the same low
// bits differently.
static int RowStyle(const ControlRow &row)
{
    int style = row.style;
    if (row.flags & CTF_TEXT_RIGHT)
        style |= SS_RIGHT;
    if (row.flags & CTF_TEXT_CENTER)
        style |= SS_CENTER;
    if (row.flags & CTF_NOTIFY)
        style |= SS_NOTIFY;
    return style;
}

// CT_UNSET is INT_MIN, so 0 and -1 count as given values.
static bool Set(int v) { return v != CT_UNSET; }

int ResolveRowColour(int colour)
{
    // Negative values leave first because their high bits are set: -1 would otherwise pass the
    // system colour test below. CT_COLOUR_OF(12), 0x2000000C, goes on and yields the background of
    // control 12.
    if (colour == CT_UNSET || colour < 0)
        return colour;
    if (colour & CT_SYSTEM_COLOUR_BIT)
        return (int)GetSystemColor(colour & ~CT_SYSTEM_COLOUR_BIT);
    if (colour & CT_COLOUR_OF_BIT)
        return (int)GetControlBackColor(colour & ~CT_COLOUR_OF_BIT);
    return colour;
}

// The template's own items (preview, progress bar, zoom group) exist before any row: their
// rows only place them, anchor them and show or hide them.
static bool IsTemplateKind(int kind)
{
    return kind == CK_PREVIEW || kind == CK_PROGRESS || kind == CK_ZOOM;
}

static int PlaceTemplateSlot(const ControlRow &row, int state)
{
    const ControlPlace &p = row.place;
    // One given coordinate is enough for a move; the others go along as -1.
    if (p.x >= 0 || p.y >= 0 || p.w >= 0 || p.h >= 0)
        SetControlPosition(row.n, p.x, p.y, p.w, p.h);
    if (row.anchors)
        SetControlAnchor(row.n, row.anchors);
    if (state != -1)
        SetControlState(row.n, state);
    return 1;
}

int CreateControlFromRow(const ControlRow &row)
{
    const int n = row.n;
    // Hidden wins over disabled when a row has both flags. For a template item -1 means that its
    // state is left alone.
    const int state = (row.flags & CTF_HIDDEN) ? 0 : (row.flags & CTF_DISABLED) ? CS_VISIBLE : -1;
    if (IsTemplateKind(row.kind))
        return n >= 0 && n < CONTROL_SLOTS ? PlaceTemplateSlot(row, state) : 0;
    const ControlPlace &p = row.place;
    if (!CreateControl(n, row.kind, row.text ? row.text : "", p.x, p.y, p.w, p.h, RowStyle(row), row.exStyle,
                       RowProperties(row), state))
        return 0;
    if (row.flags & CTF_ADD_BORDER)
        AddControlStyle(n, WS_BORDER);
    // edit boxes and list views show no text given at creation
    if ((row.kind == CK_EDIT || row.kind == CK_LISTVIEW) && row.text && row.text[0])
        SetControlText(n, row.text);
    if (row.label)
        SetControlLabel(n, row.label);
    if (Set(row.range.min) && Set(row.range.max))
        SetControlRange(n, row.range.min, row.range.max);
    if (Set(row.divisor))
        SetControlDivisor(n, row.divisor);
    if (Set(row.gamma))
        SetControlGamma(n, row.gamma);
    // Comes after the range, since SetStep takes the sign of the stored step from min and max.
    if (Set(row.steps.line))
        SetControlLineStep(n, row.steps.line);
    if (Set(row.steps.page))
        SetControlPageStep(n, row.steps.page);
    if (Set(row.value)) {
        // Resolved once, so that the value and the background get the same colour.
        const int value = (row.flags & CTF_COLOUR_BOX) ? ResolveRowColour(row.value) : row.value;
        SetControlValue(n, value);
        if (row.flags & CTF_COLOUR_BOX)
            SetControlBackColor(n, (COLORREF)value);
    }
    if (Set(row.defaultValue))
        SetControlDefault(n, row.defaultValue);
    if (row.flags & CTF_UPDATE)
        SetControlAction(n, ACT_UPDATE_PREVIEW);
    else if (row.flags & CTF_NO_ACTION)
        SetControlAction(n, ACT_NONE);
    if (row.kind == CK_SLIDER || row.kind == CK_TRACKBAR_SLIDER)
        SetValueBoxSize(n, row.valueBox.w, row.valueBox.h);
    // Fails when the owner is not in use yet, so the tab or list bar needs an earlier row.
    if (row.sheet.owner != -1)
        PutControlOnSheet(n, row.sheet.owner, row.sheet.index);
    if (row.flags & (CTF_HOME | CTF_HOME_SHEET | CTF_HOME_SIZE))
        SetHomeSheet(n, row.sheet.owner, row.sheet.index);
    if (row.flags & CTF_HOME)
        SetControlHomeRect(n, p.x, p.y, -1, -1);
    else if (row.flags & CTF_HOME_SIZE)
        SetControlHomeRect(n, -1, -1, p.w, p.h);
    if (row.flags & CTF_CLASSIC)
        SetControlTheme(n, TM_CLASSIC);
    else if (row.flags & CTF_EXPLORER)
        SetControlTheme(n, TM_EXPLORER);
    if (row.flags & CTF_ON_TOP)
        SetControlZOrder(n, 0);
    if (row.anchors)
        SetControlAnchor(n, row.anchors);
    // Comes after PutControlOnSheet, which may have given the control its sheet's colour, so that
    // the row's own colour wins.
    if (Set(row.backColor))
        SetControlBackColor(n, (COLORREF)ResolveRowColour(row.backColor));
    if (Set(row.textColor))
        SetControlTextColor(n, (COLORREF)ResolveRowColour(row.textColor));
    if (Set(row.fontSlot))
        SetControlFont(n, row.fontSlot);
    // Only list bars take a column width, and the message wants pixels, hence the conversion.
    if (Set(row.columnWidth) && row.kind == CK_LISTBAR)
        if (HWND list = controls::MainWindow(n))
            SendMessageA(list, LB_SETCOLUMNWIDTH, DialogUnitsToPixelsX(row.columnWidth), 0);
    if (row.image)
        SetControlImage(n, row.image, row.imageOption);
    return 1;
}

// A row that fails adds 0 and does not stop the rows after it.
int CreateControlsFromTable(const ControlTable &table)
{
    int created = 0;
    for (size_t i = 0; i < table.count; i++)
        created += CreateControlFromRow(table.rows[i]);
    return created;
}
