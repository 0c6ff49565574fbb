// A product's controls as data: one ControlRow per control, in creation order, transcribed
// from the product's control table and created by one walker through the control API. The
// same rows feed the text-resource checks of the tests and the manual generator, so the rows
// use no Win32 types (a native build tool can read them).
//
// A row, field by field (trailing fields may be left out; a left-out field keeps what the
// framework gives the kind):
//   { n, kind, text, {x, y, w, h}, {sheet owner, sheet}, anchors, {min, max}, value,
//     default, gamma, divisor, {line step, page step}, flags, image, label, style,
//     {value box w, h}, extended style, back colour, text colour, font slot, image option,
//     column width }
// - text: the caption, a slider's label, or the items of a list, combo box or tab separated
//   by '\n' (the language files separate them by backslashes);
// - place in dialog units; -1 takes the kind's default size or the slot's default place; a
//   row of a template item (CK_PREVIEW, CK_PROGRESS, CK_ZOOM) only places, anchors and shows
//   or hides the item that the window template made;
// - sheet: the tab or list bar whose sheet shows the control; owner -1 is no sheet (shown on
//   every sheet), an owner with sheet -1 keeps the control hidden;
// - anchors: AF_ bits; 0 keeps the framework's AF_RIGHT;
// - range, value, default, gamma, divisor and steps: CT_UNSET leaves them to the framework
//   (a range needs both ends);
// - flags: CTF_ bits below;
// - image: the bitmap an image or bitmap control shows; label: a combo box's or list bar's
//   label; style: window style bits added at creation; value box: a slider's value-box
//   size, 18 x 9 dialog units unless given;
// - extended style: extended window style bits added at creation;
// - colours: a colour 0x00BBGGRR, a system colour (CT_SYSTEM_COLOUR) or the background of
//   another control at the time the row is created (CT_COLOUR_OF, e.g. a tab's sheet colour);
//   a colour box's value may be given the same way;
// - font slot: the FontSlots entry the control's text is drawn in;
// - image option: stored with the image (SetControlImage's third argument);
// - column width: a list bar's column width in dialog units.
#pragma once
#include <limits.h>
#include <stddef.h>

#include "framework/control_kinds.h"

enum { CT_UNSET = INT_MIN };

// Colours of a row besides plain 0x00BBGGRR values (which never reach these bits).
enum { CT_SYSTEM_COLOUR_BIT = 0x40000000, CT_COLOUR_OF_BIT = 0x20000000 };
constexpr int CT_SYSTEM_COLOUR(int index) { return CT_SYSTEM_COLOUR_BIT | index; }
constexpr int CT_COLOUR_OF(int control) { return CT_COLOUR_OF_BIT | control; }

enum ControlRowFlag {
    CTF_HIDDEN = 0x1,          // created with state 0; layouts and handlers show it
    CTF_DISABLED = 0x2,        // created shown but greyed (state 1)
    CTF_NO_HOVER = 0x4,        // without CP_HOVER_EVENTS, which every kind but group boxes gets
    CTF_MENU_EVENTS = 0x8,     // CP_MENU_EVENTS (a context menu)
    CTF_DRAW_EVENTS = 0x10,    // CP_DRAW_EVENTS
    CTF_MOVE_EVENTS = 0x20,    // CP_MOVE_EVENTS
    CTF_UPDATE = 0x40,         // action ACT_UPDATE_PREVIEW
    CTF_NO_ACTION = 0x80,      // action ACT_NONE
    CTF_CLASSIC = 0x100,       // classic look (TM_CLASSIC)
    CTF_HOME = 0x200,          // its sheet is also its home sheet, its x, y its home place
    CTF_COLOUR_BOX = 0x400,    // the value is a colour 0x00BBGGRR, also shown as background
    CTF_TEXT_RIGHT = 0x800,    // a right-aligned static (SS_RIGHT)
    CTF_TEXT_CENTER = 0x1000,  // a centred static (SS_CENTER)
    CTF_NOTIFY = 0x2000,       // a static that reports clicks (SS_NOTIFY)
    CTF_EXPLORER = 0x4000,     // the explorer look (TM_EXPLORER)
    CTF_ON_TOP = 0x8000,       // first in the window order (SetControlZOrder 0)
    CTF_HOME_SHEET = 0x10000,  // its sheet is also its home sheet (no home place)
    CTF_HOME_SIZE = 0x20000,   // its sheet is its home sheet, its w, h its home size (no place)
    CTF_ADD_BORDER = 0x40000,  // WS_BORDER added after creation, so that its label takes none
};

struct ControlPlace {
    int x = -1, y = -1, w = -1, h = -1;
};
struct ControlSheet {
    int owner = -1, index = -1;
};
struct ControlRange {
    int min = CT_UNSET, max = CT_UNSET;
};
struct ControlSteps {
    int line = CT_UNSET, page = CT_UNSET;
};
struct ControlBoxSize {
    int w = 18, h = 9;
};

struct ControlRow {
    int n;
    int kind;
    const char *text = "";
    ControlPlace place;
    ControlSheet sheet;
    int anchors = 0;
    ControlRange range;
    int value = CT_UNSET;
    int defaultValue = CT_UNSET;
    int gamma = CT_UNSET;
    int divisor = CT_UNSET;
    ControlSteps steps;
    int flags = 0;
    const char *image = nullptr;
    const char *label = nullptr;
    int style = 0;
    ControlBoxSize valueBox;
    int exStyle = 0;
    int backColor = CT_UNSET;
    int textColor = CT_UNSET;
    int fontSlot = CT_UNSET;
    int imageOption = 0;
    int columnWidth = CT_UNSET;
};

// A table and its length, for code that takes any product's table.
struct ControlTable {
    const ControlRow *rows;
    size_t count;
};

template <size_t N>
constexpr ControlTable MakeControlTable(const ControlRow (&rows)[N])
{
    return ControlTable{rows, N};
}

// Whether hovering over the row's control raises the events that show its help text (and so
// whether the product's help texts need a row for it).
inline bool RowHasHoverHelp(const ControlRow &row)
{
    return row.kind != CK_GROUPBOX && !(row.flags & CTF_NO_HOVER);
}

// The row of control n, null when the table has none.
const ControlRow *FindControlRow(const ControlTable &table, int n);

// A row's colour as 0x00BBGGRR (CT_SYSTEM_COLOUR and CT_COLOUR_OF looked up now).
int ResolveRowColour(int colour);

// Creates the control of one row and applies its fields in this order: creation (kind, text,
// place, style, extended style, properties, state), the border added afterwards, label, range, divisor, gamma, steps, value
// (and a colour box's background), default, action, value box, sheet, home sheet and place,
// look, window order, anchors, colours, font, column width, image. 1, or 0 when the control
// could not be created (nothing else is applied then).
int CreateControlFromRow(const ControlRow &row);
// Every row in order; the number of controls created.
int CreateControlsFromTable(const ControlTable &table);
