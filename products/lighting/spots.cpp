// The spot lights of the Virtual Studio modes as the window edits them: selecting a spot
// (its fields into the six spot sliders), deleting one, the sliders' values into the selected
// spot (control_links.cpp calls it on their changes), and the spots menu with its paste commands.
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "products/lighting/radiora_window.h"
#include "products/lighting/settings_file.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "imaging/arrays.h"

#include <stdio.h>
#include <string.h>

namespace {

// The spot sliders and the spot field each one edits, in the order of the paste items
// 101..106 of the spots menu ("Intensity", "Size", "Ovality", "Angle", "Hardness", "Reflection").
struct SpotSlider {
    int control, field, menuText;
};
// The index in this table is also the offset of the paste item, so entry 2 is item 103. Position
// is left out, which is why no paste command moves a spot.
const SpotSlider kSpotSliders[] = {
    {RC_SPOT_INTENSITY, SPOT_INTENSITY, 232}, {RC_SPOT_SIZE, SPOT_SIZE, 233},
    {RC_SPOT_OVALITY, SPOT_OVALITY, 234},     {RC_SPOT_ANGLE, SPOT_ANGLE, 235},
    {RC_SPOT_HARDNESS, SPOT_HARDNESS, 236},   {RC_SPOT_REFLECTION, SPOT_REFLECTION, 237},
};

// RunSpotsMenuChoice tells the commands apart by these id ranges alone, so they must not overlap.
// The range from 200 has no upper end and must stay the highest. 11 to 99 leaves room for 89 spots
// to select.
enum {
    MENU_MARKERS = 1,
    MENU_PASTE_TO_ALL = 3,
    MENU_PASTE_ALL_TO = 4,
    MENU_DELETE = 5,
    MENU_FIRST_SPOT = 11,
    MENU_LAST_SPOT = 99,          // the spot items stop here, below the paste items' ids
    MENU_PASTE_FIRST = 101,
    MENU_PASTE_ALL_PROPERTIES = 108,
    MENU_PASTE_TO_FIRST = 200,
    TEXT_HIDE_SPOTS = 226,
    TEXT_SHOW_SPOTS = 227,
    TEXT_PASTE_TO_ALL = 228,
    TEXT_PASTE_ALL_TO = 229,
    TEXT_ALL_PROPERTIES = 230,
    TEXT_SPOT_NUMBER = 231,
    TEXT_DELETE_SPOT = 238,
    MFS_GREY = 3,                 // MFS_GRAYED
    MFS_BOLD = 0x1000,            // MFS_DEFAULT
};

int Cell(int field, int row) { return GetArrayCell(ARRAY_SPOT_TABLE, field, row, 0); }
void PutCell(int field, int row, int v) { PutArrayCell(ARRAY_SPOT_TABLE, field, row, 0, v); }

void Render() { DoControlAction(ACT_UPDATE_PREVIEW); }

// "Spot %d" of the language texts with the spot's number.
std::string SpotItemText(int number)
{
    // The number is put in by text replacement, not by formatting, so other percent signs in a
    // translation stay as they are. A text without the placeholder gets the number at its end:
    // "Spot" with 3 gives "Spot 3".
    std::string text = RadioraText(TEXT_SPOT_NUMBER);
    const size_t at = text.find("%d");
    if (at == std::string::npos)
        return text + " " + std::to_string(number);
    return text.replace(at, 2, std::to_string(number));
}

// The value slider s gives field s.field of every spot but the selected one.
void PasteToAllSpots(const LightingState &product, const SpotSlider &s)
{
    // The value comes from the slider, not from the selected spot's row, so the paste does not
    // depend on that row being up to date.
    const int value = GetControlValue(s.control);
    for (int row = 0; row < SpotCount(); row++)
        if (row != product.selectedSpot)
            PutCell(s.field, row, value);
}

void PasteAllProperties(int row)
{
    // The row is computed from a menu id with no upper limit, so it is checked here against the
    // table.
    if (row < 0 || row >= SpotCount())
        return;
    for (const SpotSlider &s : kSpotSliders)
        PutCell(s.field, row, GetControlValue(s.control));
}

// Builds the menu afresh for each opening, because its texts, spot list and marks depend on the
// current table and selection. Rows count from 0 but are shown from 1: row 2 appears as number 3,
// with id 202 in the paste submenu and 13 in the select list. The selected spot is grey in the
// first, where it would be pasted onto itself, and bold in the second.
HMENU BuildSpotsMenu(const LightingState &product)
{
    HMENU menu = CreatePopupMenu();
    InsertMenuEntry(menu, MENU_MARKERS, RadioraText(GetControlValue(RC_SPOT_MARKERS) ? TEXT_HIDE_SPOTS : TEXT_SHOW_SPOTS),
                    0, 0, nullptr);
    InsertMenuEntry(menu, 2, "---", 0, 0, nullptr);
    HMENU paste = CreatePopupMenu();
    for (size_t i = 0; i < sizeof kSpotSliders / sizeof kSpotSliders[0]; i++)
        InsertMenuEntry(paste, MENU_PASTE_FIRST + (int)i, RadioraText(kSpotSliders[i].menuText), 0, 0, nullptr);
    InsertMenuEntry(paste, 107, "---", 0, 0, nullptr);
    InsertMenuEntry(paste, MENU_PASTE_ALL_PROPERTIES, RadioraText(TEXT_ALL_PROPERTIES), 0, 0, nullptr);
    InsertMenuEntry(menu, MENU_PASTE_TO_ALL, RadioraText(TEXT_PASTE_TO_ALL), 0, 0, paste);
    HMENU pasteTo = CreatePopupMenu();
    const int count = SpotCount();
    for (int row = 0; row < count; row++)
        InsertMenuEntry(pasteTo, MENU_PASTE_TO_FIRST + row, SpotItemText(row + 1).c_str(),
                        row == product.selectedSpot ? MFS_GREY : 0, 0, nullptr);
    InsertMenuEntry(menu, MENU_PASTE_ALL_TO, RadioraText(TEXT_PASTE_ALL_TO), 0, 0, pasteTo);
    InsertMenuEntry(menu, MENU_DELETE, RadioraText(TEXT_DELETE_SPOT), 0, 0, nullptr);
    InsertMenuEntry(menu, 6, "---", 0, 0, nullptr);
    // the spots to select; ids beyond 99 belong to the paste items, so the list ends there
    for (int row = 0; row < count && MENU_FIRST_SPOT + row <= MENU_LAST_SPOT; row++)
        InsertMenuEntry(menu, MENU_FIRST_SPOT + row, SpotItemText(row + 1).c_str(),
                        row == product.selectedSpot ? MFS_BOLD : 0, 0, nullptr);
    return menu;
}

// Carries out one menu id. Deleting and selecting are sent on as command events, while the paste
// commands write to the table directly. The preview is refreshed once at the end, after all cells
// are written.
void RunSpotsMenuChoice(FilterState *state, int id)
{
    LightingState &product = LightingStateOf(state);
    if (id == MENU_MARKERS) {
        SetControlValue(RC_SPOT_MARKERS, GetControlValue(RC_SPOT_MARKERS) ? 0 : 1);
    } else if (id == MENU_DELETE) {
        DispatchControlEvent(RDCMD_DELETE_SPOT, EV_USER, 0);
    } else if (id >= MENU_FIRST_SPOT && id <= MENU_LAST_SPOT) {
        DispatchControlEvent(RDCMD_SELECT_SPOT, EV_USER, id - MENU_FIRST_SPOT);
    } else if (id >= MENU_PASTE_FIRST && id < MENU_PASTE_ALL_PROPERTIES) {
        // The range also takes in separator 107, which gives index 6; the table ends at 5, so
        // nothing is pasted for it.
        const size_t i = (size_t)(id - MENU_PASTE_FIRST);
        if (i < sizeof kSpotSliders / sizeof kSpotSliders[0])
            PasteToAllSpots(product, kSpotSliders[i]);
    } else if (id == MENU_PASTE_ALL_PROPERTIES) {
        for (const SpotSlider &s : kSpotSliders)
            PasteToAllSpots(product, s);
    } else if (id >= MENU_PASTE_TO_FIRST) {
        PasteAllProperties(id - MENU_PASTE_TO_FIRST);
    }
    Render();
}

int SpotsMenu(FilterState *state)
{
    if (!IsSpotMode(state->controlValues[RC_MODE]))
        return 1;
    // Done before the menu is built, so that the grey and bold marks fall on an existing row.
    KeepSelectedSpotInTable(state);
    HMENU menu = BuildSpotsMenu(LightingStateOf(state));
    const int id = TrackPopupMenuAt(menu, 0, GetControlPosition(RC_SPOTS_MENU, 0),
                                    GetControlPosition(RC_SPOTS_MENU, 1) + 12, 0);
    // Only the id is needed from here on, so the menu is gone before a command changes the table
    // it was built from.
    DestroyPopupMenu(menu);
    if (id > 0)
        RunSpotsMenuChoice(state, id);
    return 1;
}

}   // namespace

int SpotCount()
{
    // The height is asked for only when the table has data; without a table there are 0 spots.
    return GetArrayData(ARRAY_SPOT_TABLE) ? GetArrayInfo(ARRAY_SPOT_TABLE, ARRAYINFO_HEIGHT) : 0;
}

// Brings the selection back into the table after the number of rows has changed: with 3 spots, a
// selection of 5 becomes 2. For an empty table the first test gives -1 and the second lifts it to
// 0, a row that does not exist, so callers must still compare with SpotCount before they use it.
void KeepSelectedSpotInTable(FilterState *state)
{
    LightingState &product = LightingStateOf(state);
    const int count = SpotCount();
    if (product.selectedSpot >= count)
        product.selectedSpot = count - 1;
    if (product.selectedSpot < 0)
        product.selectedSpot = 0;
}

// Writes the six sliders into the selected spot's row. With asMode set, plain Virtual Studio
// stores a reflection of 100 in place of the slider's value; AnySpotReflects counts only values
// below 100, so such a spot does not count as reflecting.
void StoreSpotSliders(FilterState *state, bool asMode)
{
    KeepSelectedSpotInTable(state);
    const int row = LightingStateOf(state).selectedSpot;
    if (row >= SpotCount())
        return;
    for (const SpotSlider &s : kSpotSliders)
        PutCell(s.field, row, GetControlValue(s.control));
    // Must follow the loop, which has just written the slider's own reflection value to this cell.
    if (asMode && state->controlValues[RC_MODE] == RDM_VIRTUAL_STUDIO)
        PutCell(SPOT_REFLECTION, row, 100);
}

int SelectSpotCommand(FilterState *state, int row)
{
    if (row < 0 || row >= SpotCount())
        return 1;
    // The sliders still show the spot being left, so they are stored while selectedSpot points to
    // it. After the change of row they would overwrite the newly chosen spot.
    StoreSpotSliders(state, true);
    LightingStateOf(state).selectedSpot = row;
    SetControlFocus(RC_PREVIEW_AREA);
    for (const SpotSlider &s : kSpotSliders)
        SetControlValue(s.control, Cell(s.field, row));
    return 1;
}

// Removes the selected spot, but does nothing while RC_MULTI is set and refuses to remove the last
// one. If the final row is selected, only the selection steps back; otherwise the later rows move
// up and the selection, left at the same index, now means the spot that followed.
int DeleteSpotCommand(FilterState *state, int)
{
    if (state->controlValues[RC_MULTI])
        return 1;
    const int count = SpotCount();
    if (count <= 1) {
        ShowErrorBox("%s", RadioraMessage(TEXT_LAST_SPOT).c_str());
        return 1;
    }
    KeepSelectedSpotInTable(state);
    LightingState &product = LightingStateOf(state);
    if (product.selectedSpot == count - 1) {
        product.selectedSpot--;
    } else {
        // Runs upwards so that each row is copied before it is overwritten. With 4 spots and row 1
        // selected, rows 2 and 3 move to 1 and 2, and the leftover row 3 is cut off by the smaller
        // allocation.
        for (int row = product.selectedSpot; row < count - 1; row++)
            for (int f = 0; f < SPOT_FIELDS; f++)
                PutCell(f, row, Cell(f, row + 1));
    }
    KeepArraysOnResize(0);
    AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, count - 1, 1, 4);
    KeepArraysOnResize(1);
    return 1;
}

// Takes only the click on the spots menu control; NOT_MINE leaves any other event to the caller.
int HandleSpotEvent(FilterState *state, int control, int event, int)
{
    if (event == EV_COMMAND && control == RC_SPOTS_MENU)
        return SpotsMenu(state);
    return NOT_MINE;
}
