#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/window_layout.h"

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

static bool Set(int v) { return v != CT_UNSET; }

int CreateControlFromRow(const ControlRow &row)
{
    const int n = row.n;
    const int state = (row.flags & CTF_HIDDEN) ? 0 : (row.flags & CTF_DISABLED) ? CS_VISIBLE : -1;
    const ControlPlace &p = row.place;
    if (!CreateControl(n, row.kind, row.text ? row.text : "", p.x, p.y, p.w, p.h, RowStyle(row), 0,
                       RowProperties(row), state))
        return 0;
    if (row.label)
        SetControlLabel(n, row.label);
    if (Set(row.range.min) && Set(row.range.max))
        SetControlRange(n, row.range.min, row.range.max);
    if (Set(row.divisor))
        SetControlDivisor(n, row.divisor);
    if (Set(row.gamma))
        SetControlGamma(n, row.gamma);
    if (Set(row.steps.line))
        SetControlLineStep(n, row.steps.line);
    if (Set(row.steps.page))
        SetControlPageStep(n, row.steps.page);
    if (Set(row.value)) {
        SetControlValue(n, row.value);
        if (row.flags & CTF_COLOUR_BOX)
            SetControlBackColor(n, (COLORREF)row.value);
    }
    if (Set(row.defaultValue))
        SetControlDefault(n, row.defaultValue);
    if (row.flags & CTF_UPDATE)
        SetControlAction(n, ACT_UPDATE_PREVIEW);
    else if (row.flags & CTF_NO_ACTION)
        SetControlAction(n, ACT_NONE);
    if (row.kind == CK_SLIDER || row.kind == CK_TRACKBAR_SLIDER)
        SetValueBoxSize(n, row.valueBox.w, row.valueBox.h);
    if (row.sheet.owner != -1)
        PutControlOnSheet(n, row.sheet.owner, row.sheet.index);
    if (row.flags & CTF_HOME) {
        SetHomeSheet(n, row.sheet.owner, row.sheet.index);
        SetControlHomeRect(n, p.x, p.y, -1, -1);
    }
    if (row.flags & CTF_CLASSIC)
        SetControlTheme(n, TM_CLASSIC);
    if (row.anchors)
        SetControlAnchor(n, row.anchors);
    if (row.image)
        SetControlImage(n, row.image, 0);
    return 1;
}

int CreateControlsFromTable(const ControlTable &table)
{
    int created = 0;
    for (size_t i = 0; i < table.count; i++)
        created += CreateControlFromRow(table.rows[i]);
    return created;
}
