// The colour schemes, ApplySkin with the one-way conversion of the controls into owner-drawn
// windows, and the window procedures of skinned sliders and option rows.
#include "framework/skins.h"

#if QV_HAS_SKINS
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/pointer.h"
#include "framework/program.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "imaging/drawing_surface.h"

#include <stdio.h>
#include <string.h>

using namespace controls;

// Turns the selected skin into palette values and gives the dialog's controls windows that are
// painted in those values. ApplySkin has LoadSkinScheme fill SkinPalette, then walks the control
// slots; skinnable controls go through MakeSkinnedControl the first time and are only recoloured
// afterwards. The two conversion flags remember what has been replaced, since a replaced window is
// not turned back. The palette has to be loaded before the conversion, which takes combo box and
// tab strip heights from it. Later, mouse drags reach SkinSliderProc, which sets the value through
// SliderValueFromMouse and raises the change event, while HoverRepaintProc repaints toolbars as
// the pointer comes and goes.
SkinPaletteData SkinPalette;

namespace {

const COLORREF NONE = COLOR_NONE;

// One full scheme as the table gives it.
struct SchemeRow {
    // COLORREF keeps red in the low byte, so the constants read blue, green, red. Scheme 10's
    // window colour 0xEBD1BE is red BE, green D1, blue EB: a light blue, not a beige.
    COLORREF previewBack, window, sheet, tab, combo, check, face, shadow, thumb;
    // Signed steps with the same amount in each colour byte. Rows 12 and 13 have a negative dark
    // step, so the sign has to survive any change of type.
    int darkDelta, lightDelta;
    COLORREF gradientA[4];
    int gradientAKinds;
    COLORREF gradientB[4];
    int gradientBKinds;
    COLORREF listBack, listText, text, activeText, tabText, editBack, editText;
    int edgeStyle, roundCorners, innerShadow, comboSeparator, comboArrow, darkSkin;
    const char *font;
    int fontHeight;   // 0: 12 below a DPI factor of 1.25, else 14
    int hot[3], focus[3];
};

// Schemes 1..13: Lightroom, Photoshop Dark, Photoshop Light, Photoshop Classic, Elements Light,
// Elements Dark, PaintShop Dark, PaintShop Medium, PaintShop Light, PaintShop Blue, Aero Dark,
// Aero Light, Vimbrel Medium.
const SchemeRow kSchemes[13] = {
    // 1
    {0x7F7F7F, 0x292929, 0x474747, 0x292929, 0x3A3A3A, 0x333333, 0x565656, 0x000000, 0x979797,
     0x101010, 0x404040,
     {0x626262, 0x565656, 0x4E4E4E, 0x424242}, 1,
     {NONE, NONE, NONE, NONE}, 0,
     0x7F7F7F, 0xFFFFFF, 0xC6C6C6, 0xFFFFFF, 0xC6C6C6, 0x3A3A3A, 0xFFFFFF,
     1, 0, 0, 1, 2, 1, "Tahoma", 13, {-10,10,30}, {-20,20,60}},
    // 2
    {0x282828, 0x393939, 0x535353, 0x464646, 0x747474, 0x747474, 0x747474, 0x272727, 0xA0A0A0,
     0x101010, 0x404040,
     {0x606060, 0x787878, NONE, NONE}, 11,
     {0x3D3D3D, 0x373737, NONE, NONE}, 4,
     0x747474, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xB5B5B5, 0x3A3A3A, 0xFFFFFF,
     0, 1, 0, 0, 2, 1, "Arial", 14, {-10,10,30}, {-20,20,60}},
    // 3
    {0x939393, 0xC6C6C6, 0xD6D6D6, 0xA5A5A5, 0xF6F6F6, 0xF6F6F6, 0xF6F6F6, 0x888888, 0xF6F6F6,
     0x101010, 0x202020,
     {0xFFFFFF, 0xE7E7E7, NONE, NONE}, 11,
     {0x999999, 0x909090, NONE, NONE}, 4,
     0xC6C6C6, 0x000000, 0x000000, 0x000000, 0x353535, 0xFFFFFF, 0x000000,
     0, 1, 0, 0, 2, 0, "Arial", 14, {-10,0,10}, {-30,-10,10}},
    // 4
    {0xBFBFBF, 0xD6D6D6, 0xD6D6D6, 0x909090, 0xFFFFFF, 0xF6F6F6, 0xF6F6F6, 0x686868, 0xF6F6F6,
     0x101010, 0x202020,
     {NONE, NONE, NONE, NONE}, 15,
     {0x9A9A9A, 0x828282, NONE, NONE}, 4,
     0xBFBFBF, 0x000000, 0x000000, 0x000000, 0x353535, 0xFFFFFF, 0x000000,
     0, 1, 0, 0, 0, 0, "Arial", 14, {-10,0,10}, {-30,-10,10}},
    // 5
    {0x6E6E6E, 0xCCCCCC, 0xE0DEDC, 0xDDDDDD, 0xDEDEDE, 0xEEEEEE, 0xFFFFFF, 0x9B9A9A, 0xC0C0C0,
     0x101010, 0x404040,
     {0xE6E3E2, 0xD2D1D1, NONE, NONE}, 3,
     {0xDEDEDE, 0xD9D9D9, NONE, NONE}, 4,
     0xE0DEDC, 0x000000, 0x000000, 0x000000, 0x404040, 0xFFFFFF, 0x000000,
     1, 0, 0, 0, 0, 0, "Tahoma", 13, {-5,5,15}, {-20,0,20}},
    // 6
    {0x808080, 0x585858, 0x474747, 0x2B2B2B, 0x545454, 0x505050, 0x6D6D6D, 0x000000, 0x545454,
     0x101010, 0x404040,
     {0x7D7D7D, 0x595959, NONE, NONE}, 3,
     {0x3E3E3E, 0x343434, NONE, NONE}, 4,
     0x808080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xB5B5B5, 0x2B2B2B, 0xFFFFFF,
     1, 0, 0, 0, 0, 1, "Tahoma", 13, {-10,10,30}, {-20,20,60}},
    // 7
    {0x292929, 0x292929, 0x3D3D3D, 0x292929, 0x595959, 0x595959, 0x595959, 0x141414, 0x878787,
     0x101010, 0x404040,
     {0x5A5A5A, 0x3F3F3F, NONE, NONE}, 7,
     {NONE, NONE, NONE, NONE}, 0,
     0x878787, 0xFFFFFF, 0xCCCCCC, 0xFFFFFF, 0xCCCCCC, 0x292929, 0xFFFFFF,
     2, 1, 0, 0, 0, 1, "Tahoma", 13, {-10,10,30}, {-20,20,60}},
    // 8
    {0x3D3D3D, 0x5C5C5C, 0x707070, 0x606060, 0x878787, 0x878787, 0x878787, 0x141414, 0x878787,
     0x101010, 0x404040,
     {0x8D8D8D, 0x696969, NONE, NONE}, 7,
     {NONE, NONE, NONE, NONE}, 0,
     0x909090, 0xFFFFFF, 0xF0F0F0, 0xFFFFFF, 0xF0F0F0, 0x5C5C5C, 0xFFFFFF,
     2, 1, 0, 0, 0, 1, "Tahoma", 13, {-10,10,30}, {-20,20,60}},
    // 9
    {0x292929, 0xB8B8B8, 0xADADAD, 0x999999, 0xCBCBCB, 0xCBCBCB, 0xCBCBCB, 0x707070, 0x878787,
     0x101010, 0x404040,
     {0xDEDEDE, 0xBBBBBB, NONE, NONE}, 7,
     {NONE, NONE, NONE, NONE}, 0,
     0xADADAD, 0x000000, 0x1F1F1F, 0x000000, 0x292929, 0xE0E0E0, 0x000000,
     2, 1, 0, 0, 0, 0, "Tahoma", 13, {-5,5,15}, {-10,10,30}},
    // 10
    {0x292929, 0xEBD1BE, 0xE0C6B4, 0xCBB4A4, 0xFBE8DA, 0xFBE8DA, 0xFBE8DA, 0x707070, 0x878787,
     0x101010, 0x404040,
     {0xFDEBDE, 0xE7CDBB, NONE, NONE}, 7,
     {NONE, NONE, NONE, NONE}, 0,
     0xE0C6B4, 0x000000, 0x1F1F1F, 0x000000, 0x292929, 0xFFEFE3, 0x000000,
     2, 1, 0, 0, 0, 0, "Tahoma", 13, {-5,5,15}, {-10,10,30}},
    // 11
    {0x202020, 0x202020, 0x505050, 0x404040, 0x808080, 0x404040, 0x808080, 0x272727, 0xA0A0A0,
     0x141414, 0x141414,
     {0x606060, 0x585858, 0x383838, 0x303030}, 15,
     {NONE, NONE, NONE, NONE}, 0,
     0x808080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xCFCFCF, 0x404040, 0xFFFFFF,
     2, 1, 1, 0, 0, 1, "MS Sans Serif", 0, {-10,10,30}, {-20,20,60}},
    // 12
    {0xF0F0F0, 0xF0F0F0, 0xFFFFFF, 0xE8E8E8, 0xE8E8E8, 0xE8E8E8, 0xE8E8E8, 0x707070, 0xF0F0F0,
     -0x0C0C0C, -0x030303,
     {0xF4F4F4, 0xEBEBEB, 0xDDDDDD, 0xD1D1D1}, 15,
     {NONE, NONE, NONE, NONE}, 0,
     0xFFFFFF, 0x000000, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0x000000,
     2, 1, 1, 0, 0, 0, "MS Sans Serif", 0, {-5,5,15}, {-10,10,30}},
    // 13
    {0x808080, 0x404040, 0x585858, 0x505050, 0x606060, 0x606060, 0x808080, 0x202020, 0x808080,
     -0x101010, 0x404040,
     {0x808080, 0x303030, NONE, NONE}, 15,
     {NONE, NONE, NONE, NONE}, 0,
     0x909090, 0xFFFFFF, 0xF0F0F0, 0xFFFFFF, 0xB0B0B0, 0x404040, 0xFFFFFF,
     1, 1, 0, 1, 2, 1, "Tahoma", 13, {-10,10,30}, {-20,20,60}},
};

// The one-way conversion: sliders converted (sliders only or a full scheme) and all controls
// converted (a full scheme).
bool gSlidersConverted, gAllConverted;

// Cuts off the fraction instead of rounding: 13 at 1.25 gives 16.25 and so 16, and 21 at 1.5 gives
// 31.
int Scaled(int v, double k)
{
    return (int)(v * k);
}

} // namespace

namespace {
double gDpiScaleForTests;   // 0: the screen's
}

// A positive scale replaces the screen's; 0 or less goes back to it. Metrics already in
// SkinPalette keep their sizes until the next LoadSkinScheme.
void SetSkinDpiScaleForTests(double scale)
{
    gDpiScaleForTests = scale;
}

// Gives the factor for the skin's pixel metrics and font heights. The screen is asked only when no
// test scale is set, and a failed query counts as 1.0.
double GetSkinDpiFactor()
{
    double k = gDpiScaleForTests;
    if (k <= 0 && !GetDpiScale(&k, nullptr))
        k = 1.0;
    // From 2.0 upwards the factor is cut by a twelfth, so 2.0 becomes about 1.833 and the 13 unit
    // check box 23 pixels instead of 26. A test scale goes through the same cut.
    if (k >= 2.0)
        k -= k / 12.0;
    return k;
}

// Fills SkinPalette for scheme 0 (sliders only) or a table row 1..13. Fields that the chosen path
// does not set keep their earlier values; scheme 0, for one, leaves the font and text colours
// alone. The result is the scaled font height for a table row and the visual styles state
// otherwise.
int LoadSkinScheme(int scheme)
{
    SkinPaletteData &p = SkinPalette;
    double k = GetSkinDpiFactor();
    // metrics
    p.checkSize = Scaled(13, k);
    p.comboHeight = Scaled(21, k);
    // Entry i is the width of one tab when the control has i + 1 tabs: up to four tabs take 59
    // each, five take 48, six or more take 43. GetSkinTabWidthForCount picks from the scaled
    // copies.
    static const int kTabWidths[6] = {59, 59, 59, 59, 48, 43};
    for (int i = 0; i < 6; i++)
        p.tabItemWidths[i] = Scaled(kTabWidths[i], k);
    p.tabHeaderHeight = Scaled(20, k);
    p.optionItemWidth = Scaled(39, k);
    p.thumbWidth = Scaled(12, k);
    // defaults
    p.gradientA[0] = NONE;
    p.gradientAKinds = 15;
    p.gradientB[0] = NONE;
    p.gradientBKinds = 0;
    p.roundCorners = 0;
    // The table has no column for this, so 1 holds for all its rows; only scheme 0 sets it to 0
    // further down.
    p.thumbStyle = 1;
    p.innerShadow = 0;
    p.comboArrow = 2;
    p.comboSeparator = 0;
    p.editBackColor = 0xFFFFFF;
    p.editTextColor = 0x000000;
    p.darkSkin = 0;
    // IsSkinnableControl decides by this number, so it must be stored before the controls are
    // walked. It also overwrites the previous scheme, which ApplySkin therefore reads before
    // calling here.
    if (gParameterBlock)
        gParameterBlock->skinScheme = scheme;

    // Shades for schemes without a table row; a row brings its own pair.
    static const int kHot[3] = {-5, 5, 15}, kFocus[3] = {-10, 10, 30};
    if (scheme >= 1 && scheme <= 13) {
        // Schemes count from 1 and rows from 0, so scheme 13 uses the last row, index 12. A new
        // row needs the array size and the range check above raised together.
        const SchemeRow &s = kSchemes[scheme - 1];
        p.previewBackColor = s.previewBack;
        p.windowColor = s.window;
        p.sheetColor = s.sheet;
        p.tabColor = s.tab;
        p.comboColor = s.combo;
        p.checkColor = s.check;
        p.faceColor = s.face;
        p.shadowColor = s.shadow;
        p.thumbColor = s.thumb;
        p.darkEdgeDelta = s.darkDelta;
        p.lightEdgeDelta = s.lightDelta;
        // The size comes from the palette's array, so the row's array must be at least as long.
        // The same holds for the shade copies below.
        memcpy(p.gradientA, s.gradientA, sizeof p.gradientA);
        p.gradientAKinds = s.gradientAKinds;
        memcpy(p.gradientB, s.gradientB, sizeof p.gradientB);
        p.gradientBKinds = s.gradientBKinds;
        p.listBackColor = s.listBack;
        p.listTextColor = s.listText;
        p.textColor = s.text;
        p.activeTextColor = s.activeText;
        p.tabTextColor = s.tabText;
        p.editBackColor = s.editBack;
        p.editTextColor = s.editText;
        p.edgeStyle = s.edgeStyle;
        p.roundCorners = s.roundCorners;
        p.innerShadow = s.innerShadow;
        p.comboSeparator = s.comboSeparator;
        p.comboArrow = s.comboArrow;
        p.darkSkin = s.darkSkin;
        snprintf(p.fontFace, sizeof p.fontFace, "%s", s.font);
        // Rows 11 and 12 leave the height at 0 and take it from the DPI factor: at 1.0 it is 12,
        // at 1.5 it is 14 * 1.5 = 21. The factor is applied to fixed heights too, so 13 becomes 19
        // at 1.5.
        int height = s.fontHeight ? s.fontHeight : (k < 1.25 ? 12 : 14);
        p.fontHeight = Scaled(height, k);
        memcpy(p.hotShade, s.hot, sizeof p.hotShade);
        memcpy(p.focusShade, s.focus, sizeof p.focusShade);
        return p.fontHeight;
    }

    // Sliders only, and any number outside the table: the system's colours.
    if (scheme == 0) {
        bool styles = AreVisualStylesActive() != 0;
        p.windowColor = gParameterBlock ? gParameterBlock->windowColor : GetSysColor(COLOR_BTNFACE);
        // The sheet colour follows the first tab control in slot order; NONE remains if the dialog
        // has no tab control.
        p.sheetColor = NONE;
        for (int n = 0; n < CONTROL_SLOTS; n++) {
            if (GetControlKind(n) == CK_TAB) {
                p.sheetColor = GetControlBackColor(n);
                break;
            }
        }
        p.faceColor = p.thumbColor = GetSysColor(COLOR_BTNFACE);
        p.shadowColor = GetSysColor(COLOR_3DDKSHADOW);
        // The dark step is negative here: 3 per colour byte with visual styles, 32 without.
        p.darkEdgeDelta = styles ? -0x030303 : -0x202020;
        p.lightEdgeDelta = 0x202020;
        p.edgeStyle = 1;
        p.roundCorners = styles ? 1 : 0;
        p.thumbStyle = 0;
        p.innerShadow = 1;
    }
    memcpy(p.hotShade, kHot, sizeof p.hotShade);
    memcpy(p.focusShade, kFocus, sizeof p.focusShade);
    return AreVisualStylesActive();
}

// ------------------------------------------------------------------ questions

int IsSkinActive()
{
    return gParameterBlock ? gParameterBlock->skinActive : 0;
}

// Tells whether the loaded scheme paints this control itself. The answer depends on the scheme
// number in the parameter block, so the same slot can give 0 under scheme 0 and 1 under a full
// scheme. An unused slot or a negative scheme gives 0.
int IsSkinnableControl(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c || !gParameterBlock)
        return 0;
    int scheme = gParameterBlock->skinScheme;
    int kind = GetControlKind(n);
    if (scheme == 0)
        return kind == CK_SLIDER;
    if (scheme < 1)
        return 0;
    switch (kind) {
    case CK_SLIDER:
    case CK_BUTTON:
    case CK_CHECKBOX:
    case CK_GROUPBOX:
    case CK_COMBOBOX:
    case CK_PROGRESS:
    case CK_TAB:
    case CK_TOOLBAR:
        return 1;
    case CK_IMAGE:
        // Matches the name anywhere in the image path. Conversion turns such an image into a
        // button, which keeps the slot skinnable on later calls.
        return strstr(c->imageName, "buttonmenu") ? 1 : 0;
    case CK_OWNERDRAW:
        // Reads the stored style, not the window's. MakeSkinnedControl removes the edge from the
        // window only, so the answer stays 1 after the conversion.
        return (c->exStyle & WS_EX_CLIENTEDGE) ? 1 : 0;
    }
    return 0;
}

// Climbs the sheetOwner chain and answers 1 if it meets a tab control. Only list bars are passed
// through: a text in a list bar on a tab sheet finds the bar at level 0 and the tab at level 1.
int IsInTabSheet(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    int owner = c->sheetOwner;
    // At most three owners are looked at, which also ends the search if list bars name each other
    // as owners.
    for (int level = 0; level < 3; level++) {
        ControlEntry *o = GetUsedControl(owner);
        if (!o)
            return 0;
        if (o->kind == CK_TAB)
            return 1;
        if (o->kind != CK_LISTBAR)
            return 0;
        owner = o->sheetOwner;
    }
    return 0;
}

COLORREF GetSkinSheetColor() { return SkinPalette.sheetColor; }
COLORREF GetSkinShadowColor() { return SkinPalette.shadowColor; }
COLORREF GetSkinFaceColor() { return SkinPalette.faceColor; }
COLORREF GetSkinTextColor() { return SkinPalette.textColor; }
COLORREF GetSkinPreviewBackColor() { return SkinPalette.previewBackColor; }
COLORREF GetSkinListBackColor() { return SkinPalette.listBackColor; }
int IsSkinDark() { return SkinPalette.darkSkin; }
int GetSkinComboHeight() { return SkinPalette.comboHeight; }
int GetSkinTabHeaderHeight() { return SkinPalette.tabHeaderHeight; }
// Returns the fixed option item width, not the width that depends on the number of tabs; that one
// comes from GetSkinTabWidthForCount.
int GetSkinTabItemWidth() { return SkinPalette.optionItemWidth; }
int GetSkinThumbWidth() { return SkinPalette.thumbWidth; }

// Index -1 with no buffer asks the stored text for the number of items. For a converted tab
// control that text is what KeepTabItems saved; an unused slot counts as 0.
int GetSkinItemCount(int n)
{
    return GetUsedControl(n) ? GetStoredItemText(n, -1, nullptr) : 0;
}

// A positive count is taken as it stands; 0 or less means the control's own number of items.
int GetSkinTabWidthForCount(int n, int count)
{
    if (count <= 0)
        count = GetSkinItemCount(n);
    if (count <= 0)
        return SkinPalette.comboHeight;   // entry 0 of the metric table
    // Counts above six share the last width: 8 is cut to 6 and reads index 5, the scaled 43.
    return SkinPalette.tabItemWidths[(count > 6 ? 6 : count) - 1];
}

// ------------------------------------------------------------------ conversion

namespace {

// Windows keeps using the old frame after a style change until SWP_FRAMECHANGED makes it
// recalculate. Position, size and order stay as they are.
void RefreshFrame(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The captions of a tab control's items, kept in the stored text once its window is gone.
void KeepTabItems(ControlEntry &c, HWND tab)
{
    // With no window or no items the stored text is left untouched.
    int count = tab ? (int)SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0) : 0;
    if (count <= 0)
        return;
    char text[CONTROL_TEXT_CHARS] = "";
    size_t used = 0;
    for (int i = 0; i < count; i++) {
        char item[256] = "";
        TCITEMA info = {};
        info.mask = TCIF_TEXT;
        info.pszText = item;
        info.cchTextMax = sizeof item;
        SendMessageA(tab, TCM_GETITEMA, (WPARAM)i, (LPARAM)&info);
        // Each caption ends with a line feed, so "A" and "BC" become "A\nBC\n" and used goes 0, 2,
        // 5. snprintf returns the length it wanted to write; a value that reaches the space left
        // means the caption was cut, and the loop stops before used could run past the buffer.
        int written = snprintf(text + used, sizeof text - used, "%s\n", item);
        if (written < 0 || (size_t)written >= sizeof text - used)
            break;
        used += (size_t)written;
    }
    CopyText(c.text, sizeof c.text, text);
}


// Puts proc in front of the window's procedure and keeps the old one in GWLP_USERDATA, where
// ControlOfWindow finds it. That slot is therefore taken on such windows. The check for proc being
// installed already matters: a second round would save proc as its own predecessor, and PassOn
// would call it without end.
void SubclassWindow(HWND window, WNDPROC proc)
{
    if (!window || (WNDPROC)GetWindowLongPtrA(window, GWLP_WNDPROC) == proc)
        return;
    LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)proc);
    SetWindowLongPtrA(window, GWLP_USERDATA, previous);
}

} // namespace

// Replaces the control's main window with an owner-drawn one in the same slot, place and Z order;
// an edged owner-drawn control only loses its window edge. Returns 0 if the slot or filter window
// is absent, the kind is not convertible, or creation fails. Afterwards callers must fetch the
// window handle again, and the kind too, since an image becomes a button.
int MakeSkinnedControl(int n)
{
    ControlEntry *cp = GetUsedControl(n);
    HWND filter = FilterWindowHandle();
    if (!cp || !filter)
        return 0;
    ControlEntry &c = *cp;
    int kind = GetControlKind(n);
    const char *cls = "BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    switch (kind) {
    case CK_OWNERDRAW: {
        if (!(c.exStyle & WS_EX_CLIENTEDGE))
            return 0;
        // the painter draws the edge; the stored style keeps it
        HWND main = MainWindow(n);
        if (main) {
            SetWindowLongA(main, GWL_EXSTYLE, GetWindowLongA(main, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
            RefreshFrame(main);
        }
        return 1;
    }
    case CK_IMAGE:
        if (!strstr(c.imageName, "buttonmenu"))
            return 0;
        SetControlImage(n, "", 0);
        // Only the stored kind changes; the local one stays CK_IMAGE for the rest of this call.
        c.kind = CK_BUTTON;
        c.style = WS_CHILD | WS_VISIBLE;
        CopyText(c.text, sizeof c.text, "6");   // the painter shows it as a menu arrow
        break;
    case CK_CHECKBOX:
        c.exStyle &= ~WS_EX_STATICEDGE;
        break;
    case CK_COMBOBOX:
        // This changes the stored style only. The window created below gets its style from the
        // local variable, while its extended style does come from the entry.
        c.style &= ~WS_VSCROLL;
        break;
    case CK_PROGRESS:
    case CK_TOOLBAR:
        c.style = WS_CHILD | WS_VISIBLE;
        break;
    case CK_SLIDER:
    case CK_BUTTON:
        break;
    case CK_GROUPBOX:
    case CK_TAB:
        // Group boxes and tab sheets become statics without a tab stop, so they take no keyboard
        // focus.
        cls = "STATIC";
        style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;
        break;
    default:
        return 0;
    }

    HWND old = MainWindow(n);
    // Here right and bottom hold width and height, not edges, as the conversion from ChildRect
    // below shows. An item at 10..60 is stored as left 10, right 50.
    RECT px;
    if (c.x >= 0 && c.y >= 0 && c.w >= 0 && c.h >= 0) {
        px = DialogRectToPixels(c.x, c.y, c.w, c.h);
    } else {
        // a template slot keeps the place of its template item
        RECT r = ChildRect(old);
        px = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    if (kind == CK_COMBOBOX) {
        px.bottom = SkinPalette.comboHeight;
        // The stored height is in dialog units and has to follow the pixel height just set, or the
        // entry would describe the old size.
        c.h = PixelsToDialogUnitsY(SkinPalette.comboHeight);
    }
    // The captions live in the old tab window, so they must be saved before it is destroyed. The
    // same goes for the neighbour and the font read next.
    if (kind == CK_TAB)
        KeepTabItems(c, old);
    HWND before = old ? GetWindow(old, GW_HWNDPREV) : nullptr;
    HFONT font = old ? (HFONT)SendMessageA(old, WM_GETFONT, 0, 0) : nullptr;
    if (old)
        DestroyWindow(old);
    // Cleared before creation, so a failure leaves the slot without a window instead of with a
    // dead handle.
    c.window = nullptr;
    HWND main = CreateChild((DWORD)c.exStyle, cls, "", style, px, CONTROL_WINDOW_ID + n);
    if (!main)
        return 0;
    c.window = main;
    // WM_GETFONT gives null when the old window used the system font; the entry's own font is used
    // then.
    SendMessageA(main, WM_SETFONT, (WPARAM)(font ? font : c.font), FALSE);
    // Goes back right behind the window that preceded the old one, which keeps both the overlap
    // and the Tab key order. With no predecessor it goes to the top.
    SetWindowPos(main, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (kind == CK_COMBOBOX)
        SetControlAnchor(n, -1);
    if (kind == CK_TAB) {
        // A skinned tab control keeps its header strip in the value box slot, so an earlier window
        // there is destroyed before the slot is overwritten.
        if (HWND strip = ValueBoxWindow(n))
            DestroyWindow(strip);
        RECT strip = {px.left, px.top, px.right, SkinPalette.tabHeaderHeight};
        // The strip covers the sheet's top edge at full width and header height. A static reports
        // clicks to its parent only with SS_NOTIFY, which the sheet itself does not have.
        c.valueBoxWindow = CreateChild(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, strip,
                                            VALUE_BOX_WINDOW_ID + n);
        if (c.valueBoxWindow)
            SetWindowPos(c.valueBoxWindow, main, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The new window was created visible whatever the old one was, so the slot's state is applied
    // last, when all its windows exist.
    ApplyControlState(n);
    return 1;
}

void SkinSlidersOnly()
{
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        if (GetControlKind(n) != CK_SLIDER)
            continue;
        // The subclassing has to follow the conversion, which destroys the old window and any
        // procedure set on it.
        if (MakeSkinnedControl(n))
            SubclassWindow(MainWindow(n), SkinSliderProc);
    }
}

// Clears the flags and nothing else: windows, palette and the stored scheme number stay. If
// converted windows were still there, the next full scheme would convert them again.
void ResetSkinConversion()
{
    gSlidersConverted = false;
    gAllConverted = false;
}

// Takes the selector value, which is the scheme number plus one: 1 is sliders only, 2 is scheme 1
// and 14 is scheme 13. Values out of range, or the scheme already set, change nothing.
void ApplySkin(int skinValue)
{
    ParameterBlock *pb = gParameterBlock;
    if (!pb || skinValue < 1 || skinValue > SKIN_SELECTOR_MAX)
        return;
    if (skinValue - 1 == pb->skinScheme)
        return;
    gSkinnedProgressPainter = PaintSkinnedProgress;
    if (skinValue == 1) {
        // Once all controls are converted there is no way back to sliders only. Returning before
        // LoadSkinScheme keeps the full scheme's palette and number in force.
        if (gAllConverted)
            return;
        LoadSkinScheme(0);
        if (!gSlidersConverted) {
            SkinSlidersOnly();
            gSlidersConverted = true;
        }
        pb->skinActive = 1;
        return;
    }

    // LoadSkinScheme overwrites the face, the height and the scheme number, so all three are saved
    // first for the font comparison.
    char oldFace[SKIN_FACE_CHARS];
    CopyText(oldFace, sizeof oldFace, SkinPalette.fontFace);
    int oldHeight = SkinPalette.fontHeight;
    bool hadScheme = pb->skinScheme >= 1;
    LoadSkinScheme(skinValue - 1);
    const SkinPaletteData &p = SkinPalette;
    // the filter window's background; the window repaints once the controls are done
    pb->windowColor = p.windowColor;
    pb->windowColor2 = (int)p.windowColor;
    pb->windowColorMode = 0;
    SetControlBackColor(HC_PREVIEW, p.previewBackColor);
    // The font is rebuilt only if needed. Going from scheme 1 to 5 at the same DPI keeps Tahoma
    // 13; going from 1 to 2 changes to Arial 14. Heights are compared after scaling, so a new DPI
    // factor counts as a change too.
    bool fontChanged = !hadScheme || !GetFontSlot(SKIN_FONT_SLOT) || strcmp(oldFace, p.fontFace) != 0 ||
                       oldHeight != p.fontHeight;
    if (fontChanged)
        SetFontSlot(SKIN_FONT_SLOT, p.fontHeight, 0, 0, p.fontFace);
    SetControlState(HC_PREVIEW_FRAME, 0);   // the painter draws the preview frame itself
    // Must be matched by the call with 0 after the loop, so the loop may not return early.
    SetRedrawSuppressed(1);

    bool slidersBefore = gSlidersConverted, allBefore = gAllConverted;
    for (int n = 0; n < CONTROL_SLOTS; n++) {
        ControlEntry *c = GetUsedControl(n);
        if (!c)
            continue;
        int kind = GetControlKind(n);
        if (IsSkinnableControl(n)) {
            // After a full conversion nothing is replaced again; after sliders only, everything
            // but the sliders still is.
            if (!allBefore && (kind != CK_SLIDER || !slidersBefore)) {
                MakeSkinnedControl(n);
                // Asked again because a menu button image has just become a button.
                kind = GetControlKind(n);
                if (kind == CK_TAB && c->h < 14) {
                    RECT r = ChildRect(MainWindow(n));
                    SetWindowPos(MainWindow(n), nullptr, r.left, r.top + 2, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
            }
            // Runs at each change of scheme, not only at the conversion, so the colours follow the
            // new palette.
            switch (kind) {
            case CK_GROUPBOX:
                SetControlBackColor(n, COLOR_NONE);
                // A group box overlaps the controls it frames; at the bottom of the Z order it
                // cannot cover them.
                if (HWND main = MainWindow(n))
                    SetWindowPos(main, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            case CK_COMBOBOX:
                if (fontChanged)
                    SetControlFont(n, SKIN_FONT_SLOT);
                StoreControlTextColor(n, p.textColor);
                SetControlLabel(n, c->labelText);
                break;
            case CK_SLIDER:
                if (fontChanged)
                    SetControlFont(n, SKIN_FONT_SLOT);
                StoreControlTextColor(n, p.textColor);
                SetControlText(n, c->text);
                SetValueBoxBackColor(n, p.editBackColor);
                SetValueBoxTextColor(n, p.editTextColor);
                // Sliders from an earlier conversion already have the procedure, so only windows
                // made in this pass need it.
                if (!slidersBefore && !allBefore)
                    SubclassWindow(MainWindow(n), SkinSliderProc);
                break;
            case CK_TOOLBAR:
                if (!allBefore)
                    SubclassWindow(MainWindow(n), HoverRepaintProc);
                break;
            }
            continue;
        }
        // These kinds keep their windows and only take the scheme's colours, fonts and edges.
        switch (kind) {
        case CK_LISTVIEW:
            SetControlBackColor(n, p.listBackColor);
            SetControlTextColor(n, p.listTextColor);
            break;
        case CK_LISTBOX:
            if (fontChanged)
                SetControlFont(n, SKIN_FONT_SLOT);
            SetControlBackColor(n, p.listBackColor);
            StoreControlTextColor(n, p.listTextColor);
            break;
        case CK_TEXT:
            if (fontChanged)
                SetControlFont(n, SKIN_FONT_SLOT);
            // A text with any extended style keeps its own colours. The others take the background
            // they stand on, the tab sheet's or the window's.
            if (c->exStyle == 0) {
                SetControlBackColor(n, IsInTabSheet(n) ? p.sheetColor : p.windowColor);
                StoreControlTextColor(n, p.textColor);
            }
            break;
        case CK_LISTBAR:
            if (fontChanged)
                SetControlFont(n, SKIN_FONT_SLOT);
            SetControlBackColor(n, p.faceColor);
            StoreControlTextColor(n, p.activeTextColor);
            if (GetWindowsVersionClass() > 10 && !AreVisualStylesActive() && (c->exStyle & WS_EX_CLIENTEDGE)) {
                RemoveControlExStyle(n, WS_EX_CLIENTEDGE);
                AddControlExStyle(n, WS_EX_STATICEDGE);
            }
            break;
        case CK_EDIT:
            RemoveControlExStyle(n, WS_EX_CLIENTEDGE);
            AddControlStyle(n, WS_BORDER);
            SetControlBackColor(n, p.editBackColor);
            StoreControlTextColor(n, p.editTextColor);
            break;
        }
    }
    SetRedrawSuppressed(0);
    pb->skinActive = 1;
    // A full scheme includes the sliders, so both flags are set.
    gSlidersConverted = gAllConverted = true;
    if (HWND w = FilterWindowHandle())
        RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// ------------------------------------------------------------------ mouse

int SliderValueFromMouse(int n)
{
    // Sets the slider's value from the current pointer position. Returns 0 and leaves the value
    // alone if the pointer is outside the client area or there is no window.
    ControlEntry *c = GetUsedControl(n);
    HWND main = MainWindow(n);
    if (!c || !main)
        return 0;
    POINT pt;
    ReadPointerPosition(&pt);
    ScreenToClient(main, &pt);
    RECT r;
    GetClientRect(main, &r);
    if (!PtInRect(&r, pt))
        return 0;
    int w = r.right, t = SkinPalette.thumbWidth;
    int d = 0;
    // Left of half a thumb d stays 0, which gives min. With w 212, thumb 12 and range 0..100, x =
    // 100 gives d = 96 and the value 96 * 100 / 200 = 48. With the range reversed to 100..0 the
    // same spot gives 100 - 48 = 52.
    if (pt.x >= t / 2) {
        d = pt.x - t / 2 + 2;
        if (d > w - t / 2)
            d = w - t / 2;
    }
    // Signed, so that a backwards range (max below min) also runs from min at the left to max
    // at the right instead of being clamped to min everywhere.
    int span = c->max - c->min;
    // The product is formed in 64 bits because a wide range times the pixel offset can exceed an
    // int. A control no wider than its thumb has no travel and gives min, which also avoids
    // dividing by zero.
    int value = c->min + (w - t > 0 ? (int)((long long)d * span / (w - t)) : 0);
    if (c->gamma != 100 && c->gamma != 0)
        value = MapSliderGamma(n, value, 1);
    SetControlValue(n, value);
    return 1;
}

namespace {

// Returns the control slot, or -1 if the window is not the control's main part, and hands back the
// procedure that SubclassWindow saved.
int ControlOfWindow(HWND window, WNDPROC *previous)
{
    *previous = (WNDPROC)GetWindowLongPtrA(window, GWLP_USERDATA);
    int part;
    int n = ControlFromWindowId(GetDlgCtrlID(window), &part);
    return part == 0 ? n : -1;
}

// CallWindowProcA is needed because the saved value may be a handle that Windows has to translate,
// not a plain function address.
LRESULT PassOn(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                    : DefWindowProcA(window, message, wParam, lParam);
}

// The slider on which the button went down. Moves count only for that window, so a drag begun
// elsewhere does not change a slider it passes over.
HWND gDraggedSlider;

} // namespace

// Adds dragging to a converted slider. Messages still go on to the previous procedure, except
// moves that SliderValueFromMouse turns down.
LRESULT CALLBACK SkinSliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous;
    int n = ControlOfWindow(window, &previous);
    switch (message) {
    case WM_LBUTTONDOWN:
        gDraggedSlider = window;
        break;
    case WM_LBUTTONUP:
        gDraggedSlider = nullptr;
        break;
    case WM_MOUSEMOVE: {
        ControlEntry *c = GetUsedControl(n);
        // The button state is checked as well, because the release may have gone to another window
        // and left gDraggedSlider set.
        if (gDraggedSlider != window || !c || !(wParam & MK_LBUTTON))
            break;
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Shift reverses the control's drag mode. If exactly one of the two is on, the filter
        // window gets a command as from a click; if both or neither are on, the value is set right
        // here.
        if (shift != ((c->properties & CP_DRAG_MODE) != 0)) {
            SendMessageA(FilterWindowHandle(), WM_COMMAND, MAKEWPARAM(CONTROL_WINDOW_ID + n, 0), (LPARAM)window);
            break;
        }
        // Saved first because SliderValueFromMouse stores the new value, and the event has to
        // carry the old one.
        int before = c->value;
        if (!SliderValueFromMouse(n))
            return 0;   // a move outside the control is swallowed
        DispatchControlEvent(n, EV_VALUE_CHANGED, before);
        break;
    }
    }
    return PassOn(previous, window, message, wParam, lParam);
}

// Repaints the control on pointer moves and once more when the pointer leaves, then passes the
// message on.
LRESULT CALLBACK HoverRepaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC previous;
    int n = ControlOfWindow(window, &previous);
    if (message == WM_MOUSEMOVE) {
        // Windows sends WM_MOUSELEAVE only on request, and each request is used up by one leave,
        // so every move asks again.
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        PaintSkinnedControl(n, SKIN_PAINT);
    } else if (message == WM_MOUSELEAVE) {
        PaintSkinnedControl(n, SKIN_PAINT);
    }
    return PassOn(previous, window, message, wParam, lParam);
}

#endif
