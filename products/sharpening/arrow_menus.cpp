// Keenwick's arrow menus: effect presets (96), image types (98), halo reduction (163), the
// Effect tab's effects (164), mask colours (165) and edge-mask styles (166). Each choice is a
// product command (EV_USER with the item id), so that a click and the live preview of a
// highlighted item (Interactive Menus on) run the same code; a menu dismissed without a choice
// puts back the snapshot of exactly the controls its command may change.
#include "products/sharpening/control_ids.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/product_texts.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/menus.h"
#include "framework/parameter_block.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"

#include <initializer_list>
#include <vector>
#include <windows.h>

namespace {

// The MENU_ values are also the control ids of the arrow buttons: HandleArrowMenus gets them as
// the control, and ArrowMenuCommand gets them back as the menu. MENU_X_FROM_RIGHT is a distance
// taken off the client width, not a control id.
enum {
    MENU_EFFECTS = 96,
    MENU_IMAGE_TYPE = 98,
    MENU_HALOS = 163,
    MENU_EFFECT_TAB = 164,
    MENU_MASK_COLOURS = 165,
    MENU_EDGE_MASK = 166,
    INTERACTIVE_MENUS = 140,
    MENU_X_FROM_RIGHT = 167,
    SUB_ART = 100,              // submenu ids, also their short texts less 60
    SUB_BLUR = 101,
    SUB_GLOW = 102,
    SUB_SHARP = 103,
};

int V(int n)
{
    return GetControlValue(n);
}

bool Interactive()
{
    return V(INTERACTIVE_MENUS) != 0;
}

// ------------------------------------------------------------------ effect presets

// The 20 controls of a preset row, in the order they are set.
const int kPresetControls[20] = {92, 93, 91, 0, 2, 10, 11, 42, 12, 68, 69, 78, 79, 8, 9, 5, 6, 7, 80, 20};
// Positions in kPresetControls whose controls need more than a plain value: index 7 is control 42,
// 13 is control 8 and 18 is control 80. Reordering that array means changing these and the columns
// of every preset row.
enum { COL_MEDIAN = 7, COL_VIEW = 13, COL_GLOW_COLOUR = 18 };

// v runs parallel to kPresetControls, so v[5] goes to control 10: Abstract Art puts 1000 there and
// 5 into control 2 (v[4]).
struct EffectPreset {
    int id, text, submenu;
    int v[20];
};

// Rows are found by id, so their order is free. The colour column is a COLORREF with blue in the
// high byte: 0xD00000 in Blue Sea is red 0, green 0, blue 208.
const EffectPreset kEffectPresets[] = {
    {1, 100, SUB_ART, {0, 0, 0, 0, 5, 1000, 2, 1, 4, 50, 0, 0, 0, 0, 0, 10, 16, 0, 0xFFFFFF, 100}},   // Abstract Art
    {2, 101, SUB_GLOW, {4, 4, 4, 120, 5, 60, 0, 0, 5, 0, 0, 0, 0, 0, 0, 70, 50, 0, 0xFFFFFF, 45}},   // Angel FX
    {3, 102, SUB_ART, {0, 0, 0, 345, 88, 0, 0, 0, 7, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0xFFFFFF, -100}},   // Black Painting
    {4, 103, SUB_ART, {4, 4, 4, 140, 5, 60, 0, 0, 5, 0, 0, 0, 0, 3, 200, 94, 100, 0, 0xFFFFFF, 0}},   // Black Smoke
    {5, 104, SUB_ART, {4, 6, 2, 120, 1, 85, 0, 0, 1, 0, 0, 0, 0, 0, 0, 94, 82, -50, 0xFFFFFF, -100}},   // Black Death
    {6, 105, SUB_GLOW, {4, 4, 3, 180, 3, 90, 0, 0, 3, 0, 0, 0, 0, 0, 0, 48, 16, -20, 0xFFFFFF, -100}},   // Black Glow
    {7, 106, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 0, 121, 4, -20, 0xFFFF80, -100}},   // Bloody Sunday
    {8, 107, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 0, 160, 0, 0, 0xD00000, 68}},   // Blue Sea
    {9, 108, SUB_SHARP, {0, 0, 0, 1000, 160, 0, 0, 0, 9, 91, 0, 0, 0, 0, 230, 0, 0, 23, 0xFFFFFF, 0}},   // Color Sketch
    {10, 109, SUB_SHARP, {0, 0, 0, 1000, 40, 0, 0, 0, 9, 91, 0, 0, 0, 0, 230, 0, 0, 23, 0xFFFFFF, 0}},   // Color Sketch 2
    {11, 110, SUB_SHARP, {0, 0, 0, 0, 8, 2000, 0, 0, 9, 65, 65, 0, 0, 0, 0, 20, 16, 0, 0xFFFFFF, 0}},   // Copperplate
    {12, 111, SUB_SHARP, {0, 0, 0, 0, 8, 2000, 0, 0, 9, 65, 65, 0, 0, 0, 200, 20, 16, 0, 0xFFFFFF, 0}},   // Copperplate 2
    {13, 114, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 0, 114, 32, 0, 0xFFFFFF, -50}},   // Dark Glass
    {14, 115, SUB_ART, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 6, 200, 114, 120, 0, 0xFFFFFF, 0}},   // Damaged Photo
    {15, 116, SUB_ART, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 3, 200, 94, 0, 45, 0xFFFFFF, 0}},   // Dirty Image
    {16, 117, SUB_SHARP, {0, 0, 0, 0, 9, 2000, 0, 0, 0, 65, 0, 0, 0, 0, 0, 20, 0, 0, 0xFFFFFF, 0}},   // Engraved
    {17, 118, SUB_ART, {0, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 80, 0xFFFFFF, -33}},   // Fine Drawing
    {18, 119, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 100, 48, 73, 0, 0x00FF00, 40}},   // Green Slime
    {19, 120, SUB_ART, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 4, 200, 0, 0, 52, 0xFFFFFF, 0}},   // Hard Drawing
    {20, 121, SUB_ART, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 4, 0, 94, 0, 45, 0xFFFFFF, 0}},   // Haze
    {21, 122, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 38, 0, 0, 0, 0x0000FF, 100}},   // Red
    {22, 123, SUB_ART, {0, 0, 0, 1000, 0, 1000, 36, 1, 8, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, -10}},   // Sculpture Art
    {23, 124, SUB_ART, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 4, 200, 42, 0, 52, 0xFFFFFF, 0}},   // Soft Drawing
    {24, 125, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 48, 94, 82, 0, 0xFFFFFF, 86}},   // Spots
    {25, 126, SUB_SHARP, {0, 0, 0, 0, 8, 2000, 0, 1, 4, 0, 128, 0, 0, 0, 200, 0, 0, 0, 0xFFFFFF, 0}},   // Stone Carved
    {26, 127, SUB_SHARP, {0, 0, 0, 0, 8, 2000, 0, 1, 4, 106, 0, 0, 0, 0, 200, 0, 0, 0, 0xFFFFFF, 0}},   // Stone Carved 2
    {27, 128, SUB_GLOW, {4, 4, 4, 120, 6, 60, 0, 0, 6, 0, 0, 0, 0, 0, 62, 0, 16, 0, 0xFFFFFF, 26}},   // Texturized Glow
    {28, 129, SUB_GLOW, {0, 0, 0, 2000, 80, 0, 0, 0, 9, 0, 0, 0, 0, 0, 200, 160, 32, 0, 0xFFFFFF, 0}},   // White Paint
    {29, 130, SUB_SHARP, {0, 0, 0, 0, 9, 2000, 0, 0, 80, 45, 45, 0, 0, 0, 0, 20, 16, 0, 0xFFFFFF, 0}},   // Woodcut
    {30, 133, SUB_BLUR, {0, 0, 0, 0, 9, 0, 75, 0, 85, 0, 0, 0, 0, 0, 200, 0, 12, 0, 0xFFFFFF, 0}},   // Extreme Contour
    {31, 134, SUB_BLUR, {0, 0, 0, 0, 9, 0, 44, 1, 4, 0, 0, 0, 0, 0, 100, 20, 16, 0, 0xFFFFFF, 0}},   // Median Blur
    {32, 135, SUB_BLUR, {0, 0, 0, 0, 9, 0, 49, 0, 80, 0, 0, 0, 0, 0, 100, 20, 16, 0, 0xFFFFFF, 0}},   // Soft Focus
    {33, 136, SUB_BLUR, {0, 0, 0, 0, 9, 0, 37, 0, 8, 0, 0, 0, 0, 0, 100, 20, 16, 0, 0xFFFFFF, 33}},   // Soft Glow
    {34, 137, SUB_BLUR, {0, 0, 0, 0, 9, 0, 26, 0, 8, 0, 0, 0, 0, 0, 200, 121, 16, 0, 0xFFFFFF, 59}},   // Soft Light
    {35, 138, SUB_BLUR, {0, 0, 0, 100, 34, 0, 100, 0, 34, 0, 0, 0, 0, 0, 100, 20, 16, 0, 0xFFFFFF, 0}},   // Soft
    {36, 139, SUB_BLUR, {0, 0, 0, 379, 55, 0, 85, 0, 70, 0, 0, 0, 0, 0, 69, 105, 16, 0, 0xFFFFFF, 48}},   // Special Soft Focus
    {37, 131, SUB_SHARP, {0, 0, 0, 500, 46, 250, 0, 0, 90, 0, 0, 0, 0, 0, 186, 99, 188, 93, 0xFFFFFF, 0}},   // Woodcut 2
    {38, 112, SUB_SHARP, {0, 0, 0, 0, 9, 2000, 0, 1, 8, 128, 0, 0, 0, 0, 200, 0, 0, 0, 0xFFFFFF, 0}},   // Cracks
    {39, 113, SUB_SHARP, {0, 0, 0, 0, 9, 2000, 0, 1, 1, 128, 0, 0, 0, 0, 200, 0, 255, 0, 0xFFFFFF, 0}},   // Cracks 2
    {40, 132, SUB_BLUR, {0, 0, 0, 400, 2, 0, 100, 1, 8, 0, 0, 0, 0, 0, 160, 18, 32, 0, 0xFFC0C0, -10}},   // Dreamvision
    {41, 140, SUB_BLUR, {0, 0, 0, 0, 9, 0, 64, 0, 10, 0, 0, 64, 64, 0, 200, 100, 16, 0, 0xFFFFFF, 0}},   // Smooth Skin
    {42, 141, SUB_BLUR, {0, 0, 0, 333, 10, 0, 66, 0, 80, 0, 0, 64, 64, 0, 100, 80, 0, 0, 0xFFFFFF, 0}},   // Smooth Skin 2
    {43, 142, SUB_BLUR, {0, 0, 0, 333, 10, 0, 33, 0, 80, 0, 0, 64, 64, 0, 100, 80, 0, 0, 0xFFFFFF, 0}},   // Smooth Skin 3
    {44, 143, SUB_BLUR, {0, 0, 0, 333, 10, 0, 40, 0, 80, 69, 0, 64, 64, 0, 100, 80, 0, 0, 0xFFFFFF, 0}},   // Smooth Skin 4
};

// The items of each submenu in the order they are listed.
const int kArt[] = {1, 3, 4, 5, 14, 15, 17, 19, 20, 22, 23};
// A preset appears in the menu through its id in one of these four lists. EffectPresetMenu uses
// the result of PresetOf without a null check, so each id listed here must have a row in
// kEffectPresets.
const int kBlur[] = {40, 30, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44};
const int kGlow[] = {2, 6, 7, 8, 13, 18, 21, 24, 27, 28};
const int kSharp[] = {9, 10, 11, 12, 38, 39, 16, 25, 26, 29, 37};

// Gives a pointer into the static table, or null for an id without a row; ApplyEffectPreset relies
// on the null to leave the controls alone.
const EffectPreset *PresetOf(int id)
{
    for (const EffectPreset &p : kEffectPresets)
        if (p.id == id)
            return &p;
    return nullptr;
}

// The edge-mask view's button on, through its reaction (the button group).
void ShowViewButton()
{
    const int view = V(KW_EDGE_MASK_VIEW);
    // The buttons follow control 149 in view order, so view 3 switches on control 152. View 0 has
    // no button and sends no event.
    if (view > 0) {
        SetControlValue(149 + view, 1);
        DispatchControlEvent(149 + view, EV_COMMAND, 0);
    }
}

void SetMedian(int on)
{
    // The old value has to be read before the new one is written, because the reaction receives it
    // as the event's value.
    const int before = V(KW_MEDIAN);
    SetControlValue(KW_MEDIAN, on);
    DispatchControlEvent(KW_MEDIAN, EV_USER, before);
}

// Runs for a click and for each highlighted preset. An unknown id counts as handled and changes
// nothing.
int ApplyEffectPreset(FilterState *, int id)
{
    const EffectPreset *p = PresetOf(id);
    if (!p)
        return 1;
    // The method goes first, with its reaction, so that the row written afterwards has the last
    // word over anything the reaction sets.
    SetControlValue(KW_METHOD, METHOD_DUAL);
    DispatchControlEvent(KW_METHOD, EV_COMMAND, 0);
    for (int i = 0; i < 20; i++) {
        const int n = kPresetControls[i];
        if (i == COL_MEDIAN) {
            // The reaction of Median runs only on a real change. It comes in the middle of the
            // row, so the controls from index 8 on are written after it.
            if (V(KW_MEDIAN) != p->v[i])
                SetMedian(p->v[i]);
        } else if (i == COL_GLOW_COLOUR) {
            // The colour is held twice, as the control's value and as its background, and the
            // snapshot saves both.
            SetControlValue(n, p->v[i]);
            SetControlBackColor(n, (COLORREF)p->v[i]);
        } else {
            SetControlValue(n, p->v[i]);
        }
        // ShowViewButton reads the view back from its control, so it can run only once this column
        // has been written.
        if (i == COL_VIEW)
            ShowViewButton();
    }
    // These two are not columns of the row, so every preset gets the same fixed values for them.
    SetControlValue(KW_CONTRAST, 0);
    SetControlValue(KW_EQUALIZE, -100);
    // A single update after the last control, so that this call sees the complete preset.
    UpdatePreview();
    return 1;
}

// ------------------------------------------------------------------ the smaller menus

struct ImageType {
    // The last three numbers are values for the Auto controls, not sharpening amounts; the amounts
    // are derived from them. Ids 11 and 15 are missing because the menu uses them for its dividing
    // entries.
    int id, sharpness, surface, details;
};
const ImageType kImageTypes[] = {
    {10, 4, 4, 3}, {12, 4, 3, 3}, {13, 4, 9, 4}, {14, 4, 8, 3}, {16, 4, 4, 2},
    {17, 4, 3, 4}, {18, 4, 4, 5}, {19, 4, 2, 3}, {20, 4, 9, 3},
};

// Shared by choosing an image type and by taking it back, so both go the same way: first the
// reaction to the surface, which may switch Method and Median, then the derivation from the Auto
// choices.
void SurfaceCommandAndDerive(FilterState *state)
{
    DispatchControlEvent(KW_AUTO_SURFACE, EV_COMMAND, 0);
    DeriveKeenwickSharpening(state);
}

// Item 13, for example, sets sharpness 4, surface 9 and details 4. All three are in place before
// the reaction and the derivation run. An id without a row keeps the present choices and derives
// from them again.
int ApplyImageType(FilterState *state, int id)
{
    for (const ImageType &t : kImageTypes)
        if (t.id == id) {
            SetControlValue(KW_AUTO_SHARPNESS, t.sharpness);
            SetControlValue(KW_AUTO_SURFACE, t.surface);
            SetControlValue(KW_AUTO_DETAILS, t.details);
        }
    SurfaceCommandAndDerive(state);
    return 1;
}

// One strength of halo reduction: item 5 sets both halo controls to 96 and both peak controls to
// 4, while item 3 sets all four to 0.
struct HaloRow {
    int id, whiteHalo, blackHalo, whitePeak, blackPeak;
};
const HaloRow kHaloRows[] = {{3, 0, 0, 0, 0}, {4, 64, 64, 0, 0}, {5, 96, 96, 4, 4}, {6, 112, 112, 32, 32}};

int ApplyHaloReduction(FilterState *, int id)
{
    // Item 0 means that nothing was chosen, so not even the preview is updated.
    if (id == 0)
        return 1;
    // Item 1 has no row of its own: it runs the command of control 228 and leaves the rest to that
    // handler, without the preview update below.
    if (id == 1) {
        DispatchControlEvent(228, EV_COMMAND, 0);
        return 1;
    }
    for (const HaloRow &h : kHaloRows)
        if (h.id == id) {
            SetControlValue(KW_WHITE_HALO, h.whiteHalo);
            SetControlValue(KW_BLACK_HALO, h.blackHalo);
            SetControlValue(KW_WHITE_PEAK, h.whitePeak);
            SetControlValue(KW_BLACK_PEAK, h.blackPeak);
        }
    UpdatePreview();
    return 1;
}

// Box and tolerance with the same index belong together; MaskColour.box and the index of
// SetBoxColour point into both arrays.
const int kColourBoxes[3] = {KW_PROTECT_COLOUR_1, KW_PROTECT_COLOUR_2, KW_PROTECT_COLOUR_3};
const int kTolerances[3] = {KW_PROTECT_TOLERANCE_1, KW_PROTECT_TOLERANCE_2, KW_PROTECT_TOLERANCE_3};

// The ids are the menu's item ids: 3 to 5 fill box 0, 7 to 9 box 1 and 11 to 13 box 2. The gaps at
// 6 and 10 are dividing entries.
struct MaskColour {
    int id, box, r, g, b;   // box 0..2
};
const MaskColour kMaskColours[] = {
    {3, 0, 185, 166, 150}, {4, 0, 238, 200, 158}, {5, 0, 137, 110, 94},
    {7, 1, 137, 173, 218}, {8, 1, 160, 190, 225}, {9, 1, 104, 138, 217},
    {11, 2, 120, 140, 70}, {12, 2, 155, 183, 72}, {13, 2, 108, 124, 35},
};

// Value and background must stay equal: the snapshot and TintTolerances read the background, and
// RestoreSnapshot writes the saved background into both.
void SetBoxColour(int index, int colour)
{
    SetControlBackColor(kColourBoxes[index], (COLORREF)colour);
    SetControlValue(kColourBoxes[index], colour);
}

// Gives each tolerance control the background of its colour box. It copies what the boxes show at
// the moment, so it has to follow any SetBoxColour. With visual styles active it does nothing.
void TintTolerances()
{
    if (AreVisualStylesActive())
        return;
    for (int i = 0; i < 3; i++)
        SetControlBackColor(kTolerances[i], GetControlBackColor(kColourBoxes[i]));
}

// Tells whether a change to all three colours calls for a preview update; with every tolerance at
// 0 the callers leave the preview as it is.
bool AnyTolerance()
{
    return V(kTolerances[0]) > 0 || V(kTolerances[1]) > 0 || V(kTolerances[2]) > 0;
}

int ApplyMaskColours(FilterState *, int id)
{
    // Item 1 fills all three boxes with the first colour of their groups, for example (185, 166,
    // 150) from item 3 into box 0. No row has id 1, so the loop below then finds nothing more to
    // set.
    if (id == 1) {
        for (int item : {3, 7, 11})
            for (const MaskColour &m : kMaskColours)
                if (m.id == item)
                    SetBoxColour(m.box, (int)RGB(m.r, m.g, m.b));
        if (AnyTolerance())
            UpdatePreview();
    }
    for (const MaskColour &m : kMaskColours)
        if (m.id == id) {
            SetBoxColour(m.box, (int)RGB(m.r, m.g, m.b));
            // A single colour depends on the tolerance of its own box alone, so a tolerance above
            // 0 on another box causes no update here.
            if (V(kTolerances[m.box]) > 0)
                UpdatePreview();
        }
    TintTolerances();
    return 1;
}

// The value is written before the command is sent, so the reaction finds the option already on.
void AutoIntensityOn()
{
    SetControlValue(KW_AUTO_INTENSITY, 1);
    DispatchControlEvent(KW_AUTO_INTENSITY, EV_COMMAND, 0);
}

// Writes the values in the order given and sends no events, so a control whose reaction is needed
// has to be dispatched separately, as AutoIntensityOn does.
void Set(std::initializer_list<std::pair<int, int>> values)
{
    for (auto [n, v] : values)
        SetControlValue(n, v);
}

// Items 1 and 6 switch Auto Intensity on through its reaction before Set, so the listed values
// override anything the reaction changed. Items 3, 4 and 8 switch it off by value and give the
// intensity themselves. Controls not listed in a case keep their values.
int ApplyEdgeMask(FilterState *, int id)
{
    switch (id) {
    case 1:
        AutoIntensityOn();
        Set({{KW_MASK_REMOVE, 8}, {KW_WIDTH, 20}, {KW_EQUALIZE, 0}, {KW_CONTRAST, 0}, {KW_LIGHTNESS, 0}});
        break;
    case 3:
        Set({{KW_AUTO_INTENSITY, 0}, {KW_INTENSITY, 240}, {KW_EQUALIZE, 0}, {KW_CONTRAST, 100}});
        break;
    case 4:
        Set({{KW_AUTO_INTENSITY, 0}, {KW_INTENSITY, 0}, {KW_EQUALIZE, -33}, {KW_CONTRAST, 0}});
        break;
    case 6:
        AutoIntensityOn();
        Set({{KW_MASK_REMOVE, 16}, {KW_WIDTH, 20}, {KW_EQUALIZE, -100}, {KW_CONTRAST, 0}, {KW_LIGHTNESS, 0}});
        break;
    // Changes the lightness alone, on top of whatever the other mask controls hold at that moment.
    case 7:
        Set({{KW_LIGHTNESS, -100}});
        break;
    case 8:
        Set({{KW_AUTO_INTENSITY, 0}, {KW_INTENSITY, 0}, {KW_MASK_REMOVE, 0}, {KW_WIDTH, 0}, {KW_EQUALIZE, -100},
             {KW_CONTRAST, 0}, {KW_LIGHTNESS, 0}});
        break;
    }
    UpdatePreview();
    return 1;
}

// ------------------------------------------------------------------ snapshots

// The values of the controls a menu's command may change, taken before it opens.
struct Snapshot {
    // Pairs of control id and value. The key -80 is not a control: it holds the background of the
    // glow colour box, next to the value saved under 80.
    std::vector<std::pair<int, int>> values;
    // Backgrounds of the three mask colour boxes, taken for every menu whatever list Take is
    // given.
    int colours[3];
    void Take(std::initializer_list<int> controls)
    {
        for (int n : controls)
            values.push_back({n, V(n)});
        for (int i = 0; i < 3; i++)
            colours[i] = (int)GetControlBackColor(kColourBoxes[i]);
    }
    int Saved(int n) const
    {
        for (auto [c, v] : values)
            if (c == n)
                return v;
        // A control that was not saved yields its present value, so restoring it changes nothing.
        // A number forgotten in TakeSnapshot therefore fails silently.
        return V(n);
    }
};

// Each list must cover what the menu's command changes, reactions included, and what
// RestoreSnapshot writes back for that menu.
Snapshot TakeSnapshot(int menu)
{
    Snapshot s;
    switch (menu) {
    case MENU_EFFECTS:
        s.Take({28, 92, 93, 91, 0, 2, 10, 11, 42, 12, 68, 69, 78, 79, 8, 9, 5, 6, 7, 80, 20, 30, 15});
        s.values.push_back({-80, (int)GetControlBackColor(KW_GLOW_COLOUR)});
        break;
    case MENU_IMAGE_TYPE:
        // the Auto choices, and what their mirrors, the Surface reaction and the derivations
        // change with them
        s.Take({92, 93, 91, 28, 42, 0, 2, 10, 11, 12, 16, 21, 22, 133, 190, 191, 192});
        break;
    case MENU_HALOS: s.Take({68, 69, 167, 168}); break;
    case MENU_EDGE_MASK: s.Take({5, 44, 9, 6, 15, 30, 7}); break;
    // The mask colours need only the three backgrounds, which Take saves even with an empty list.
    default: s.Take({}); break;
    }
    return s;
}

// Used when an interactive menu closes without a choice, after highlighted items may have changed
// the controls. The order follows the commands: a control with a reaction comes before the values
// that the reaction could overwrite.
void RestoreSnapshot(FilterState *state, int menu, const Snapshot &s)
{
    // Puts back plain values without events; controls whose reactions matter are handled
    // separately below.
    auto back = [&s](std::initializer_list<int> controls) {
        for (int n : controls)
            SetControlValue(n, s.Saved(n));
    };
    switch (menu) {
    case MENU_EFFECTS:
        SetControlValue(KW_METHOD, s.Saved(KW_METHOD));
        DispatchControlEvent(KW_METHOD, EV_COMMAND, 0);
        back({92, 93, 91, 0, 2, 10, 11});
        // Stands between the same controls as in ApplyEffectPreset, so that 12 and those after it
        // are restored after the reaction.
        SetMedian(s.Saved(KW_MEDIAN));
        back({12, 68, 69, 78, 79, 8});
        // Control 8 is back by now, so this switches on the button of the earlier view, not that
        // of the last highlighted preset.
        ShowViewButton();
        back({9, 5, 6, 7, 80});
        SetControlBackColor(KW_GLOW_COLOUR, (COLORREF)s.Saved(-80));
        back({20, 30, 15});
        UpdatePreview();
        break;
    case MENU_IMAGE_TYPE:
        // The Auto choices have to be back before the derivation, which would otherwise start from
        // the last highlighted image type.
        back({92, 93, 91});
        SurfaceCommandAndDerive(state);
        // the derivations give back what the Auto choices derive; what they left (values that
        // were set by hand with the choices off, Method and Median switched by a soft surface,
        // the mirrors) comes back from the snapshot
        if (V(KW_METHOD) != s.Saved(KW_METHOD)) {
            SetControlValue(KW_METHOD, s.Saved(KW_METHOD));
            DispatchControlEvent(KW_METHOD, EV_COMMAND, 0);
        }
        if (V(KW_MEDIAN) != s.Saved(KW_MEDIAN))
            SetMedian(s.Saved(KW_MEDIAN));
        // Comes last so that the saved values win over the derivation and over the reactions of
        // Method and Median.
        back({0, 2, 10, 11, 12, 16, 21, 22, 133, 190, 191, 192});
        break;
    case MENU_HALOS:
        back({68, 69, 167, 168});
        UpdatePreview();
        break;
    case MENU_MASK_COLOURS:
        for (int i = 0; i < 3; i++)
            SetBoxColour(i, s.colours[i]);
        if (AnyTolerance())
            UpdatePreview();
        // Needs the restored box backgrounds, so it follows the loop.
        TintTolerances();
        break;
    case MENU_EDGE_MASK:
        back({44, 9, 6, 5, 15, 30, 7});
        UpdatePreview();
        break;
    }
}

// ------------------------------------------------------------------ the menus

void Item(HMENU menu, int id, int text)
{
    // A negative text number makes a dividing entry; the others are looked up among the product's
    // short texts.
    InsertMenuEntrySimple(menu, id, text < 0 ? "---" : KeenwickShortText(text), 0, nullptr);
}

HMENU EffectPresetMenu()
{
    HMENU menu = CreatePopupMenu();
    struct Sub {
        int id;
        const int *items;
        size_t count;
    };
    const Sub subs[] = {{SUB_ART, kArt, sizeof kArt / sizeof *kArt},
                        {SUB_BLUR, kBlur, sizeof kBlur / sizeof *kBlur},
                        {SUB_GLOW, kGlow, sizeof kGlow / sizeof *kGlow},
                        {SUB_SHARP, kSharp, sizeof kSharp / sizeof *kSharp}};
    for (const Sub &sub : subs) {
        HMENU popup = CreatePopupMenu();
        for (size_t i = 0; i < sub.count; i++)
            Item(popup, sub.items[i], PresetOf(sub.items[i])->text);
        // The submenu id less 60 is its caption: 100 gives short text 40 and 103 gives 43. The id
        // also differs from every preset id, which end at 44.
        InsertMenuEntrySimple(menu, sub.id, KeenwickShortText(sub.id - 60), 0, popup);
    }
    return menu;
}

// Each pair is an item id and a short text number, or -1 for a dividing entry. Dividing entries
// use up an id as well.
HMENU ListMenu(std::initializer_list<std::pair<int, int>> items)
{
    HMENU menu = CreatePopupMenu();
    for (auto [id, text] : items)
        Item(menu, id, text);
    return menu;
}

// Builds a new menu for each opening, which the caller destroys. The ids must match those the
// Apply functions look for. A button without a menu gives null, which OpenArrowMenu turns into
// NOT_MINE.
HMENU MenuOf(int button)
{
    switch (button) {
    case MENU_EFFECTS:
        return EffectPresetMenu();
    case MENU_IMAGE_TYPE:
        return ListMenu({{10, 0}, {11, -1}, {12, 1}, {13, 2}, {14, 3}, {15, -1}, {16, 4}, {17, 5}, {18, 6}, {19, 7},
                         {20, 8}});
    case MENU_HALOS:
        return ListMenu({{1, 45}, {2, -1}, {3, 46}, {4, 47}, {5, 48}, {6, 49}});
    case MENU_EFFECT_TAB:
        return ListMenu({{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, -1}, {7, 15}, {8, 16}, {9, 17}, {10, 18},
                         {11, 19}});
    case MENU_MASK_COLOURS:
        return ListMenu({{1, 20}, {2, -1}, {3, 21}, {4, 22}, {5, 23}, {6, -1}, {7, 24}, {8, 25}, {9, 26}, {10, -1},
                         {11, 27}, {12, 28}, {13, 29}});
    case MENU_EDGE_MASK:
        return ListMenu({{1, 30}, {2, -1}, {3, 31}, {4, 32}, {5, -1}, {6, 33}, {7, 34}, {8, 35}});
    }
    return nullptr;
}

// Height at which the menu opens. Two of the menus depend on the classic mode; the effect presets,
// the Effect tab and the mask colours use 52.
int MenuY(int button)
{
    const bool classic = V(KW_MODE) == MODE_CLASSIC;
    switch (button) {
    case MENU_IMAGE_TYPE: return classic ? 36 : 72;
    case MENU_HALOS: return classic ? 100 : 48;
    case MENU_EDGE_MASK: return 127;
    }
    return 52;
}

// The Effect tab's effects: one effect's manual settings at a Very High strength.
int ApplyEffectTabChoice(FilterState *state, int choice)
{
    const bool creative = V(KW_WORKFLOW) == WORKFLOW_THREE_PASS_CREATIVE;
    // Outside the creative workflow the Auto choices and controls 190 to 192 are cleared first, so
    // that the chosen effect does not add to them; the creative workflow keeps them.
    if (!creative)
        for (int n : {92, 93, 91, 190, 191, 192})
            SetControlValue(n, 0);
    // The control counts from 0 and the dividing entry at 6 takes up a position too: choice 5
    // becomes 4 and choice 7 becomes 6.
    SetControlValue(131, choice - 1);
    // The user's strength is kept aside because 133 holds 6 only while the effect choices are
    // applied; afterwards the earlier value returns.
    const int strength = V(133);
    if (!creative)
        SetControlValue(133, 6);
    SetControlValue(135, 4);
    if (!creative)
        SetControlValue(137, 0);
    ApplyKeenwickEffectChoices(state);
    if (!creative)
        SetControlValue(133, strength);
    UpdatePreview();
    return 1;
}

int OpenArrowMenu(FilterState *state, int button)
{
    HMENU menu = MenuOf(button);
    if (!menu)
        return NOT_MINE;
    // Has to be taken before the menu opens, because highlighted items change the controls while
    // it is still open.
    const Snapshot snapshot = TakeSnapshot(button);
    // MenuItemHighlighted reads this to know which command to send. The Effect tab's menu sets 0,
    // so its items have no live preview and take effect only when chosen.
    gOpenMenuId = button == MENU_EFFECT_TAB ? 0 : button;
    const int choice = TrackPopupMenuAt(menu, 0, GetClientWidthDU() - MENU_X_FROM_RIGHT, MenuY(button), 0);
    DestroyPopupMenu(menu);
    gOpenMenuId = 0;
    // Leaves before the interactive handling: there is no live change to take back, and the choice
    // is applied directly instead of as a command.
    if (button == MENU_EFFECT_TAB)
        return choice > 0 ? ApplyEffectTabChoice(state, choice) : 1;
    // With Interactive Menus on, highlighting the item has already run its command, so the click
    // does not run it again.
    if (choice > 0 && !Interactive())
        DispatchControlEvent(button, EV_USER, choice);
    if (choice == 0 && Interactive())
        RestoreSnapshot(state, button, snapshot);
    if (Interactive() && button != MENU_IMAGE_TYPE)
        RedrawControl(KW_MAIN_TAB, 0);
    return 1;
}

}   // namespace

// Carries out a menu's command for a click or a highlight: menu 163 with item 5 applies the halo
// row with id 5. The Effect tab is not among them, since OpenArrowMenu applies its choice itself,
// so it gives 0 here.
int ArrowMenuCommand(FilterState *state, int menu, int item)
{
    switch (menu) {
    case MENU_EFFECTS: return ApplyEffectPreset(state, item);
    case MENU_IMAGE_TYPE: return ApplyImageType(state, item);
    case MENU_HALOS: return ApplyHaloReduction(state, item);
    case MENU_MASK_COLOURS: return ApplyMaskColours(state, item);
    case MENU_EDGE_MASK: return ApplyEdgeMask(state, item);
    }
    return 0;
}

// Sends the highlighted item as the command a click would send. Returns 0 when Interactive Menus
// is off or the open menu has no live preview, and 1 otherwise, even if the item itself changes
// nothing.
int MenuItemHighlighted(FilterState *state, int item, int opensSubmenu)
{
    if (!Interactive())
        return 0;
    const int menu = gOpenMenuId;
    if (menu != MENU_EFFECTS && menu != MENU_IMAGE_TYPE && menu != MENU_HALOS && menu != MENU_MASK_COLOURS &&
        menu != MENU_EDGE_MASK && menu != KW_MAIN_MENU)
        return 0;
    // No item, an entry that opens a submenu and the main menu's items below 6 are accepted
    // without running a command.
    if (item == 0 || opensSubmenu || (menu == KW_MAIN_MENU && item < 6))
        return 1;
    DispatchControlEvent(menu, EV_USER, item);
    if (menu == MENU_MASK_COLOURS)
        TintTolerances();
    (void)state;
    return 1;
}

// Takes only the click on an arrow button. The EV_USER commands sent to the same control ids get
// NOT_MINE here, so they do not open the menu again.
int HandleArrowMenus(FilterState *state, int control, int event, int)
{
    if (event != EV_COMMAND)
        return NOT_MINE;
    switch (control) {
    case MENU_EFFECTS:
    case MENU_IMAGE_TYPE:
    case MENU_HALOS:
    case MENU_EFFECT_TAB:
    case MENU_MASK_COLOURS:
    case MENU_EDGE_MASK:
        return OpenArrowMenu(state, control);
    }
    return NOT_MINE;
}
