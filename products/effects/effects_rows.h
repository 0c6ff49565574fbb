// The rows that both effects products' control tables share: the makers of the controls that
// recur on their pages (preset combos and their links, curve-group sliders, Select slot
// sliders and colour markers, tool options, mask buttons) and the blocks of rows that stand
// the same in both windows (the Presets page, the ND-Grad and Frame sheets, the ranges of the
// selection mask, the Fade sheet, the info tab and the row below the preview). A block is a
// macro that expands to its rows in creation order, so that a product's table places it where
// its own order wants it.
#pragma once
#include "products/effects/effects_controls.h"

namespace effects_rows {

// The anchors of the tool pictures in EFFECTS_TOOL_BUTTONS, from the eyedropper to redo. The row
// macros further down write this and the other names here with the effects_rows:: prefix because a
// macro is expanded in the table that places it, where this namespace need not be open; an
// unprefixed name would compile only inside it. The preset list 124 does not use this constant: it
// adds AF_BOTTOM to the same two flags so that it is tied to the bottom edge as well.
constexpr int TOP_RIGHT = AF_RIGHT | AF_TOP;
// How far the Halo sheet's sliders start right of the slider column.
constexpr int HALO_LABEL_ROOM = 4;
// The left part of EFFECTS_BOTTOM_ROW: the Preview box 339, the progress bar 394 and the render
// time 315. The last two occupy the same place (x 52 to 120 and x 56 to 116, both at y 317), so
// they need the same anchors; if one were anchored differently, they would drift apart when the
// window is resized.
constexpr int BOTTOM_LEFT = AF_LEFT | AF_BOTTOM;
// Carried by each row of EFFECTS_INFO_TAB, the tab itself included. The contents are placed in
// window coordinates and not relative to the tab, so a row added there needs these anchors too, or
// it leaves the tab's area once the window changes size. In EFFECTS_BOTTOM_ROW it holds the right
// part together, from Fit at x 239 to OK at x 472; the buttons 91 and 92 stand directly beside the
// zoom combo 129 (292 to 303, 304 to 349, 350 to 361) and must move with it.
constexpr int BOTTOM_RIGHT = AF_RIGHT | AF_BOTTOM;
// For the Split View combo 39 and the Multi box 136, which stand between the left and the right
// part of the bottom row. The preview tabs 141 above the preview use AF_CENTER_X with AF_TOP in
// the same way, so both centred parts follow a change of the window's width alike.
constexpr int BOTTOM_CENTRE = AF_BOTTOM | AF_CENTER_X;

// The picture of the preset menu button 313 in EFFECTS_PRESETS_PAGE. It is the look with visual
// styles: without them kEffectsClassic puts "buttonmenu_simple2.bmp" in its place for the controls
// 313 and 160 to 164, found by number. A menu button under another number therefore needs its own
// entry in that list, or it keeps this bitmap while the others change.
constexpr const char *kMenuButton = "buttonmenu_simple3.bmp";

// Colours of the eight Select slots: red, orange, yellow, green, cyan, blue, magenta, grey;
// the y of their sliders and markers, the x of the slot boxes of the Color layout.
constexpr int kSlotColours[8] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xAAAAAA};
// Indexed by slot in the order of kSlotColours, so entry n of both arrays belongs to the same slot
// and a reordering has to change them together. SlotSlider and EFFECTS_SLOT_SWATCHES both read
// their y from here, which keeps a slider level with its swatch: orange is slot 1, so its slider
// and swatch 220 both stand at 62. Seven slots follow each other in steps of 10, which leaves 2
// units between swatches 8 high; grey comes 12 below magenta and so stands a little apart. Its
// swatch ends at 132, above the separator group 127 at 141.
constexpr int kMarkerY[8] = {52, 62, 72, 82, 92, 102, 112, 124};
// Same slot order as kSlotColours. The boxes are 15 wide and the steps 16, so neighbours are 1
// unit apart: red covers 380 to 395 and orange starts at 396. Grey starts 22 right of magenta,
// which leaves a gap of 7 before it. The frame 158 in EFFECTS_SLOT_BOXES is declared at 380, 39
// with size 15, exactly over the red box, and has the value 0, the red slot's index; whoever moves
// the first entry has to move that frame as well, since its position is written out and not taken
// from here.
constexpr int kColourBoxX[8] = {380, 396, 412, 428, 444, 460, 476, 498};

// A preset combo of the quick modes and its "More..." link: hidden until a Mode shows them.
constexpr Ctl PresetCombo(int n, const char *label, int y, bool scrolls, int x = 403, int width = 95)
{
    // The combo starts with the single item "None" chosen. A combo's value is the zero-based index
    // of an item, and separator lines count: Both(26) on the zoom combo 129 means "Fit" because
    // the two dashed rows take the indices 10 and 25. Inserting an item before the chosen one
    // therefore means raising the number too. The default place runs from 403 to 498 and ends 5
    // units before the link that MoreLink puts at 503; a caller that passes its own x and width
    // has to keep their sum below 503 where a link follows on the same row. Passing scrolls as
    // false adds no style bit.
    return Combo(n, "None", x, y, width, 400)
        .AddStyle(scrolls ? STYLE_VSCROLL : 0)
        .Both(0)
        .Update()
        .Hidden()
        .Label(label);
}
// Only the number and the row vary; the x is fixed so that the links stand in one column to the
// right of the combos. The y is passed separately from the combo's, so moving a combo means moving
// its link by hand. EffectsPresetControls keeps just the first link's number and finds the others
// by counting on in combo order, so the numbers given here have to be consecutive and in the order
// of the combos. Its groups array has 12 entries, which is the limit for links counted this way.
constexpr Ctl MoreLink(int n, int y)
{
    // A Windows static text reports clicks to its parent only with the notify style; without
    // STYLE_NOTIFY the link would be drawn but would not react. The text colour is blue, not red:
    // colours here keep red in the lowest byte, as in kSlotColours, where 0x0000FF is the red slot
    // and 0xFF0000 the blue one. The link starts hidden like its combo, so code that shows one has
    // to show the other as well.
    return Text(n, "More...", 503, y, 25, 10).TextColour(0xFF0000).AddStyle(STYLE_NOTIFY).Hidden();
}
// The check box that links a curve group's Shadows and Highlights into one contrast control.
constexpr Ctl LinkCheck(int n, ControlSheet sheet)
{
    // The place is fixed to suit EFFECTS_RGB_CURVE_GROUP: there Shadows is at y 181 and Highlights
    // at 191, and the box at 185 stands to the left between the two sliders that it links. The
    // caption is empty because the column left of the sliders has no room for one. Moving these
    // two sliders means changing the 185 too, for all sheets that use the box at once. In that
    // macro the box takes the number first + 4, between Highlights at first + 3 and Amplify at
    // first + 5, so a group uses up six consecutive numbers.
    return Check(n, "", 356, 185, 10, 10).Value(0).Page(sheet);
}
// The "M" push button that shows a mask in the preview.
constexpr Ctl MaskButton(int n)
{
    // With the push-like style the check box looks like a button but keeps its checked state, so
    // it stays pressed while it is on; a plain push button would hold no such state. Both(0)
    // starts it released. The result names no sheet, so the caller has to add Page:
    // EFFECTS_BRUSH_SETTINGS does so for 17, and EFFECTS_MASK_METHOD for 16, which it also hides
    // until a method is chosen. The two share the same place, at x 508 to 519 and y 51 to 62, and
    // only their different sheets keep them from lying on top of each other.
    return Check(n, "M", 508, 51, 11, 11)
        .AddStyle(STYLE_PUSHLIKE)
        .ExStyle(EXSTYLE_STATICEDGE)
        .Flags(CTF_CLASSIC)
        .Both(0);
}
// A tool-option picture on a page.
constexpr Ctl ToolOption(int n, int x, int y, const char *bitmap, ControlSheet sheet)
{
    // The starting value 0 goes with the bitmap that the caller names: the rows here pass the
    // "_off" pictures, so a row that passed the picture of the active state would start with image
    // and value in disagreement. The size of 13 by 12 is that of the pictures in
    // EFFECTS_TOOL_BUTTONS. At x 358 a picture reaches to 371 and takes room from the caption of a
    // slider on the same row, which is why the sliders of the Halo sheet carry HALO_LABEL_ROOM.
    // The sheet is set here, but visibility is not: EFFECTS_MASK_METHOD adds Hidden to its four
    // pictures itself.
    return Picture(n, x, y, 13, 12, bitmap).Both(0).Page(sheet);
}
// A colour swatch with a sunken edge.
constexpr Ctl EdgedSwatch(int n, int x, int y, int size, int colour)
{
    // One size serves as width and height, so the swatch is square. Unlike ToolOption and
    // ColourMarker this maker takes no sheet, and the caller has to add Page, as the rows below
    // do. The colour has red in its lowest byte: 0xFF8000, which swatches 15 and 376 start with,
    // is blue 255, green 128 and red 0, a light blue, while orange is 0x0080FF as in kSlotColours.
    // Reading such a value as a web colour would swap the two. White and black, used by the other
    // rows, read the same either way.
    return Swatch(n, x, y, size, size, colour).ExStyle(EXSTYLE_CLIENTEDGE);
}
// A colour marker of the Select page: grey value, the colour of its slot as background.
constexpr Ctl ColourMarker(int n, int x, int y, int size, int colour, ControlSheet sheet)
{
    // The marker holds two colours: its value, which starts as mid grey, and its background, which
    // tells the slot. The value is a whole colour packed into one number, 0x808080 being 8421504,
    // so the range has to span all colours and not a slider's few hundred steps. Code that reads
    // or resets a marker has to leave the background alone, or the slot can no longer be told by
    // its colour. The size is the caller's: EFFECTS_SLOT_SWATCHES uses 8 to fit the slider rows,
    // EFFECTS_SLOT_BOXES uses 15 and hides the boxes at first.
    return OwnerDrawn(n, x, y, size, size).Range(0, COLOUR_RANGE_MAX).Value(0x808080).Back(colour).Page(sheet);
}
// A Select slot slider (captions padded with blanks as the files hold them).
constexpr Ctl SlotSlider(int n, const char *caption, const char *german, int row, int min, int max,
                         ControlSheet sheet)
{
    // The row is the slot's index and must lie in 0 to 7, since it is used on kMarkerY without a
    // check: in a constant expression a row of 8 does not compile, elsewhere it reads past the
    // array. EFFECTS_COLOUR_SLOT_SLIDERS gives the slider of row r the number first + r, so with
    // first 20 yellow would be 22, at y 72. Inserting a slot thus shifts the numbers of those
    // after it. The slider starts at 0, so min and max have to enclose 0. The blanks at the end of
    // a caption are part of the text and must survive any tidying.
    return Slider(n, caption, kMarkerY[row], 94, min, max, 0).Page(sheet).German(german);
}


// Without visual styles the menu bar and the preview tabs sit lower, and the preset-menu
// buttons take the classic bitmap.
inline constexpr ClassicVariant kEffectsClassic[] = {
    {357, {5, 5, 130, 14}, nullptr},
    {141, {-1, 9, -1, -1}, nullptr},
    {313, {}, "buttonmenu_simple2.bmp"},
    {160, {}, "buttonmenu_simple2.bmp"},
    {161, {}, "buttonmenu_simple2.bmp"},
    {162, {}, "buttonmenu_simple2.bmp"},
    {164, {}, "buttonmenu_simple2.bmp"},
    {163, {}, "buttonmenu_simple2.bmp"},
};

// An effects product's window: its table and pages with what both products share (the main
// and info tabs, the classic variants, the Mode and language combos, the language files'
// arrays and last rows with the preview tabs taking the language's width, the "-" button of
// the preset list that needs visual styles on Windows Vista or later, "Multi-CPU Off").
template <size_t N>
constexpr EffectsWindow MakeEffectsWindow(const EffectsControl (&controls)[N], EffectsPages pages,
                                          const int *pageMenuButtons, const int *pageListBars)
{
    // The values are matched to the members of EffectsWindow by position, so a member added or
    // moved there has to be followed here. N is deduced from the array and the classic list is
    // counted with sizeof, so both counts follow when rows are added. The other numbers are
    // control numbers that must agree with the row macros: 338 is the Language combo, 126 the "-"
    // button, 329 "Multi-CPU Off", and 141 in the braces the preview tabs. Renumbering one of
    // those rows means changing it here too. The info tab is 311, so a table has to pass 311 as
    // infoTab to EFFECTS_INFO_TAB.
    return EffectsWindow{controls, N, kEffectsClassic, sizeof kEffectsClassic / sizeof kEffectsClassic[0], 310, 311,
                         pages, pageMenuButtons, pageListBars, 0, 338, {24, 25, 99, 141, 415, 175}, 126, 329};
}

} // namespace effects_rows

// The row above the preview, left: the menu bar and the tabs of the three preview sets.
#define EFFECTS_MENU_BAR_AND_PREVIEW_TABS                                                                           \
    Ctl(357, CK_TOOLBAR, "Preset\nShow\nDisable\nHelp", 5, 6, 130, 13)                                              \
        .Anchors(AF_LEFT | AF_TOP)                                                                                  \
        .German("Preset\\Zeigen\\Aus\\Hilfe"),                                                                      \
        Tab(141, "Preview 1\nPreview 2\nPreview 3", 140, 8, 120, 13)                                                \
            .Value(0)                                                                                               \
            .Flags(CTF_MENU_EVENTS | CTF_ON_TOP)                                                                    \
            .Anchors(AF_TOP | AF_CENTER_X)                                                                          \
            .German("Vorschau1\\Vorschau2\\Vorschau3")

// The row above the preview, right of the hand tool: the eyedropper, cross, brush and
// split-line tools, undo and redo. The caption rows of the eyedropper (which shows no text)
// are the product's: null where its files have none.
#define EFFECTS_TOOL_BUTTONS(eyedropperEnglish, eyedropperGerman)                                                   \
    Picture(341, 288, 6, 13, 12, "eyedropper2_off.bmp")                                                             \
        .Value(1)                                                                                                   \
        .Anchors(effects_rows::TOP_RIGHT)                                                                           \
        .English(eyedropperEnglish)                                                                                 \
        .German(eyedropperGerman),                                                                                  \
        Picture(342, 303, 6, 13, 12, "cross2_off.bmp").Value(1).Anchors(effects_rows::TOP_RIGHT),                   \
        Picture(343, 318, 6, 13, 12, "brush2_off.bmp").Value(1).Anchors(effects_rows::TOP_RIGHT),                   \
        Picture(344, 333, 6, 13, 12, "splitdrag_off.bmp").Anchors(effects_rows::TOP_RIGHT),                         \
        Picture(294, 352, 5, 13, 12, "undo_grey.bmp").Anchors(effects_rows::TOP_RIGHT),                             \
        Picture(295, 365, 5, 13, 12, "redo_grey.bmp").Anchors(effects_rows::TOP_RIGHT)

// Reset and its menu's arrow ("6" in WebDings, font slot 0, is the drop-down glyph).
#define EFFECTS_RESET_BUTTONS                                                                                       \
    Button(84, "Reset", 483, 3, 32, 15).German("Reset"),                                                            \
        Button(324, "6", 515, 3, 11, 15).Value(0).NoAction().Font(0)

// The seven colour slots' sliders of one Select sheet, numbered from first (the grey slot's
// slider, where the sheet has one, follows on its own).
#define EFFECTS_COLOUR_SLOT_SLIDERS(first, min, max, sheet)                                                         \
    effects_rows::SlotSlider(first, "Red    ", "Rot    ", 0, min, max, sheet),                                      \
        effects_rows::SlotSlider(first + 1, "Orange    ", "Orange    ", 1, min, max, sheet),                        \
        effects_rows::SlotSlider(first + 2, "Yellow    ", "Gelb    ", 2, min, max, sheet),                          \
        effects_rows::SlotSlider(first + 3, "Green    ", "Grün    ", 3, min, max, sheet),                           \
        effects_rows::SlotSlider(first + 4, "Cyan    ", "Cyan    ", 4, min, max, sheet),                            \
        effects_rows::SlotSlider(first + 5, "Blue    ", "Blau    ", 5, min, max, sheet),                            \
        effects_rows::SlotSlider(first + 6, "Magenta    ", "Magenta    ", 6, min, max, sheet)
// Row 7 puts the slider at y 124. That is also where EFFECTS_SELECT_PAGE_END has the Hue Range
// caption 240 (y 120) and its bar 67 (y 122); those start hidden, and on a sheet with both only
// one of the two may be shown at a time. The number is passed in full because grey need not follow
// magenta's first + 6. Like the other row macros this one ends without a comma, so the table
// writes one after it. Remarks inside the macros have to be block comments: a line comment would
// swallow the continued lines after it.
#define EFFECTS_GREY_SLOT_SLIDER(n, min, max, sheet)                                                                \
    effects_rows::SlotSlider(n, "Gray    ", "Grau    ", 7, min, max, sheet)

// The Select page's swatches of the eight slots beside the sliders: grey values on the
// slots' colours.
#define EFFECTS_SLOT_SWATCHES(sheet)                                                                                \
    effects_rows::ColourMarker(219, 395, effects_rows::kMarkerY[0], 8, effects_rows::kSlotColours[0], sheet),       \
        effects_rows::ColourMarker(220, 395, effects_rows::kMarkerY[1], 8, effects_rows::kSlotColours[1], sheet),   \
        effects_rows::ColourMarker(221, 395, effects_rows::kMarkerY[2], 8, effects_rows::kSlotColours[2], sheet),   \
        effects_rows::ColourMarker(222, 395, effects_rows::kMarkerY[3], 8, effects_rows::kSlotColours[3], sheet),   \
        effects_rows::ColourMarker(223, 395, effects_rows::kMarkerY[4], 8, effects_rows::kSlotColours[4], sheet),   \
        effects_rows::ColourMarker(224, 395, effects_rows::kMarkerY[5], 8, effects_rows::kSlotColours[5], sheet),   \
        effects_rows::ColourMarker(225, 395, effects_rows::kMarkerY[6], 8, effects_rows::kSlotColours[6], sheet),   \
        effects_rows::ColourMarker(226, 395, effects_rows::kMarkerY[7], 8, effects_rows::kSlotColours[7], sheet)

// The slot boxes of the per-slot controls (hidden until those are chosen) and the frame that
// marks the chosen one.
#define EFFECTS_SLOT_BOXES(sheet)                                                                                   \
    effects_rows::ColourMarker(150, effects_rows::kColourBoxX[0], 39, 15, effects_rows::kSlotColours[0], sheet).Hidden(), \
        effects_rows::ColourMarker(151, effects_rows::kColourBoxX[1], 39, 15, effects_rows::kSlotColours[1], sheet).Hidden(), \
        effects_rows::ColourMarker(152, effects_rows::kColourBoxX[2], 39, 15, effects_rows::kSlotColours[2], sheet).Hidden(), \
        effects_rows::ColourMarker(153, effects_rows::kColourBoxX[3], 39, 15, effects_rows::kSlotColours[3], sheet).Hidden(), \
        effects_rows::ColourMarker(154, effects_rows::kColourBoxX[4], 39, 15, effects_rows::kSlotColours[4], sheet).Hidden(), \
        effects_rows::ColourMarker(155, effects_rows::kColourBoxX[5], 39, 15, effects_rows::kSlotColours[5], sheet).Hidden(), \
        effects_rows::ColourMarker(156, effects_rows::kColourBoxX[6], 39, 15, effects_rows::kSlotColours[6], sheet).Hidden(), \
        effects_rows::ColourMarker(157, effects_rows::kColourBoxX[7], 39, 15, effects_rows::kSlotColours[7], sheet).Hidden(), \
        Text(158, "", 380, 39, 15, 15).Value(0).ExStyle(EXSTYLE_DLGMODALFRAME).NoHover().Hidden().Page(sheet)

// The Select page below the per-slot sliders: the caption and bar of the slot's hue range
// (hidden with them), then the separator and the controls of the whole page.
#define EFFECTS_SELECT_PAGE_END(sheet)                                                                              \
    Text(240, "Hue Range", 360, 120, 40, 10).Flags(CTF_TEXT_RIGHT).Hidden().Page(sheet).German("Farbumfang"),       \
        OwnerDrawn(67, 405, 122, 116, 10).Flags(CTF_DRAW_EVENTS | CTF_MOVE_EVENTS).Hidden().Page(sheet),            \
        /* below a separator line: what applies to the whole page */                                                \
        Group(127, "", 357, 141, 166, 5).Flags(CTF_CLASSIC).Page(sheet),                                            \
        Slider(97, "Intensity", 151, 94, -100, 100, 0).Page(sheet).German("Intensität"),                            \
        Slider(40, "Tolerance", 161, 94, -50, 50, 0).Page(sheet).German("Toleranz"),                                \
        Combo(358, "Tonal\nColor", 405, 176, 70, 10)                                                                \
            .Value(0)                                                                                               \
            .Update()                                                                                               \
            .Label("Controls")                                                                                      \
            .Page(sheet)                                                                                            \
            .German("Tonal\\Farbe")

// The six controls of an RGB curve group (red, green or blue): the same places on each sheet.
#define EFFECTS_RGB_CURVE_GROUP(first, sheet)                                                                       \
    Slider(first, "Intensity", 159, 94, -100, 100, 0).Page(sheet).German("Intensität"),                             \
        Slider(first + 1, "Color", 171, 94, -300, 300, 0).Divisor(100).Page(sheet).German("Farbe     "),            \
        Slider(first + 2, "Shadows", 181, 94, -100, 100, 0).Page(sheet).German("Schatten  "),                       \
        Slider(first + 3, "Highlights", 191, 94, -100, 100, 0).Page(sheet).German("Lichter   "),                    \
        effects_rows::LinkCheck(first + 4, sheet),                                                                  \
        Slider(first + 5, "Amplify", 201, 94, -127, 128, 0).Page(sheet).German("Verstärken")

// The Presets page below the main tab (its tab first): page menu, category filter, the
// expand button of the list's groups, Combine, the panel arrow and the preset list.
#define EFFECTS_PRESETS_PAGE(sheet)                                                                                 \
    Picture(313, 356, 38, 11, 11, effects_rows::kMenuButton).Value(289).Sheet(sheet),                               \
        Combo(349, "Show All", 370, 36, 58, 300).Both(0).Sheet(sheet),                                              \
        Button(126, "-", 439, 37, 12, 12).NoAction().Sheet(sheet),                                                  \
        Check(351, "Combine", 460, 39, 50, 8).Value(0).NoAction().Sheet(sheet).German("Kombinieren"),               \
        Picture(331, 511, 39, 10, 10, "arrow_left.bmp").Value(0).Sheet(sheet),                                      \
        Ctl(124, CK_LISTVIEW, "", 357, 53, 165, 155, STYLE_VSCROLL | STYLE_HSCROLL | STYLE_SINGLESEL)               \
            .ExStyle(EXSTYLE_CLIENTEDGE)                                                                            \
            .Flags(CTF_MENU_EVENTS | CTF_EXPLORER)                                                                  \
            .Anchors(AF_RIGHT | AF_TOP | AF_BOTTOM)                                                                 \
            .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_WINDOW))                                                           \
            .Both(-1)                                                                                               \
            .Update()                                                                                               \
            .Sheet(sheet)

// The ND-Grad sheet: type, Invert, brightness curve, protections and the geometry.
#define EFFECTS_ND_GRAD_SHEET(sheet)                                                                                \
    Combo(227, "Linear\nLinear Middle\nCircular", 405, 51, 70, 200)                                                 \
        .Both(0)                                                                                                    \
        .Update()                                                                                                   \
        .Label("Type")                                                                                              \
        .Page(sheet)                                                                                                \
        .German("Linear\\Linear Mittig\\Kreisförmig"),                                                              \
        Check(228, "Invert", 480, 53, 43, 8).Both(0).Page(sheet).German("Umkehren"),                                \
        Slider(184, "Brightness", 68, 94, -300, 300, 0).Divisor(100).Page(sheet).German("Helligkeit"),              \
        Slider(185, "Contrast", 78, 94, -128, 128, 0).Page(sheet).German("Kontrast"),                               \
        Slider(229, "Shadows", 91, 94, 0, 128, 0).Page(sheet).German("Schatten"),                                   \
        Slider(230, "Highlights", 101, 94, 0, 128, 0).Page(sheet).German("Lichter"),                                \
        Slider(186, "Offset", 114, 94, 0, 255, 128).Page(sheet).German("Versatz"),                                  \
        Slider(187, "Density", 124, 94, 0, 255, 128).Page(sheet).German("Dichte"),                                  \
        Slider(234, "Elliptical", 134, 94, 0, 100, 0).Page(sheet), /* no language row */                            \
        Slider(188, "Rotation", 144, 94, -180, 180, 0).Page(sheet).German("Rotation")

// The Diffusion sheet with its gradient mask; the declared items of the Gradient combo and its
// English row (null: the items) are the product's.
#define EFFECTS_DIFFUSION_SHEET(sheet, gradientItems, gradientEnglish)                                              \
    Slider(30, "Intensity", 52, 94, 0, 100, 0).Page(sheet).German("Intensität"),                                    \
        Slider(31, "Radius", 62, 94, 1, 100, 25).Page(sheet).German("Radius"),                                      \
        Slider(3, "Opacity", 72, 94, 0, 100, 50).Page(sheet).German("Deckkraft"),                                   \
        Slider(243, "Brightness", 85, 94, -300, 300, 0).Divisor(100).Page(sheet).German("Helligkeit"),              \
        Slider(244, "Contrast", 95, 94, -128, 128, 0).Page(sheet).German("Kontrast"),                               \
        effects_rows::ToolOption(371, 358, 111, "cross_off.bmp", sheet),                                            \
        Combo(75, gradientItems, 405, 110, 50, 200)                                                                 \
            .Both(0)                                                                                                \
            .Update()                                                                                               \
            .Label("Gradient")                                                                                      \
            .Page(sheet)                                                                                            \
            .English(gradientEnglish)                                                                               \
            .German("Aus\\Linear\\Linear Mittig\\Kreisförmig"),                                                     \
        Check(280, "Invert", 480, 112, 43, 8).Both(0).Page(sheet).German("Umkehren"),                               \
        Slider(274, "Offset", 125, 94, 0, 255, 128).Page(sheet).German("Versatz"),                                  \
        Slider(275, "Density", 135, 94, 0, 255, 128).Page(sheet).German("Dichte"),                                  \
        Slider(276, "Elliptical", 145, 94, 0, 100, 0).Page(sheet).German("Elliptisch"),                             \
        Slider(277, "Rotation", 155, 94, -180, 180, 0).Page(sheet).German("Rotation")

// The Halo sheet: Glow and Vignette in their group boxes. The caption rows of the glow colour
// box (which shows no text) are the product's: null where its files have none.
// (the sliders start HALO_LABEL_ROOM right of the column: "Intensität" needs the room beside
// the tool options)
#define EFFECTS_HALO_SHEET(sheet, glowColourEnglish, glowColourGerman)                                              \
    Group(268, "Glow", 357, 52, 166, 70).PageSheetOnly(sheet).German("Glühen"),                                     \
        effects_rows::ToolOption(362, 358, 62, "eyedropper_off.bmp", sheet),                                        \
        Slider(121, "Intensity", 62, 92, 0, 100, 0).LabelRoom(effects_rows::HALO_LABEL_ROOM)                        \
            .Page(sheet).German("Intensität"),                                                                      \
        Slider(122, "Radius", 72, 92, 1, 100, 50).LabelRoom(effects_rows::HALO_LABEL_ROOM)                          \
            .Page(sheet).German("Radius"),                                                                          \
        Slider(235, "Exposure", 85, 92, -128, 128, 0).LabelRoom(effects_rows::HALO_LABEL_ROOM)                      \
            .Page(sheet).German("Belichtung"),                                                                      \
        Slider(32, "Limit", 98, 92, 0, 255, 48).LabelRoom(effects_rows::HALO_LABEL_ROOM)                            \
            .Page(sheet).German("Limit"),                                                                           \
        Slider(33, "Tone", 108, 92, 0, 255, 255).LabelRoom(effects_rows::HALO_LABEL_ROOM)                           \
            .Page(sheet).German("Ton"),                                                                             \
        effects_rows::EdgedSwatch(120, 359, 100, 14, 0xFFFFFF)                                                      \
            .Page(sheet)                                                                                            \
            .English(glowColourEnglish)                                                                             \
            .German(glowColourGerman),                                                                              \
        Group(267, "Vignette", 357, 131, 166, 74).PageSheetOnly(sheet).German("Vignette"),                          \
        effects_rows::ToolOption(363, 358, 141, "cross_off.bmp", sheet),                                            \
        Slider(28, "Intensity", 142, 92, 0, 100, 0).LabelRoom(effects_rows::HALO_LABEL_ROOM)                        \
            .Page(sheet).German("Intensität"),                                                                      \
        Slider(93, "Size", 152, 92, 1, 255, 128).LabelRoom(effects_rows::HALO_LABEL_ROOM)                           \
            .Page(sheet).German("Größe"),                                                                           \
        Slider(94, "Density", 162, 92, 0, 255, 128).LabelRoom(effects_rows::HALO_LABEL_ROOM)                        \
            .Page(sheet).German("Dichte"),                                                                          \
        Slider(95, "Shape", 172, 92, -100, 100, -100).LabelRoom(effects_rows::HALO_LABEL_ROOM)                      \
            .Page(sheet).German("Form"),                                                                            \
        Slider(96, "Rotation", 182, 92, -90, 90, 0).LabelRoom(effects_rows::HALO_LABEL_ROOM)                        \
            .Page(sheet).German("Rotation"),                                                                        \
        effects_rows::EdgedSwatch(119, 359, 159, 14, 0x000000).Page(sheet),                                         \
        Check(236, "Invert", 405, 192, 43, 8).Both(0).Page(sheet).German("Umkehren")

// The Detail sheet: Paper and Grain in their group boxes; the grain's Midtones caption as
// declared and its English row (null: the caption) are the product's.
#define EFFECTS_DETAIL_SHEET(sheet, midtonesCaption, midtonesEnglish)                                               \
    Group(265, "Paper", 357, 52, 166, 43).PageSheetOnly(sheet).German("Papier"),                                    \
        Slider(21, "Intensity", 62, 92, 0, 100, 0).Page(sheet).German("Intensität"),                                \
        Slider(23, "Gloss", 72, 92, 0, 100, 0).Page(sheet).German("Glanz"),                                         \
        Slider(41, "Highlights", 82, 92, 0, 128, 64).Page(sheet).German("Lichter"),                                 \
        Group(266, "Grain", 357, 107, 166, 89).PageSheetOnly(sheet).German("Korn"),                                 \
        Slider(70, "Intensity", 117, 92, 0, 200, 0).Page(sheet).German("Intensität"),                               \
        Slider(71, "Size", 127, 92, 0, 40, 0).Divisor(10).Page(sheet).German("Größe"),                              \
        Check(304, "Scale to Image Size", 405, 137, 90, 10).Both(0).Page(sheet), /* no language row */              \
        Slider(134, "Color", 150, 92, 0, 100, 0).Page(sheet).German("Farbe"),                                       \
        Button(90, "Rand", 359, 136, 25, 12).Value(1).Page(sheet).German("Zufall"), /* a new grain texture */       \
        Slider(72, "Highlights", 163, 92, -100, 100, 0).Page(sheet).German("Lichter"),                              \
        Slider(74, midtonesCaption, 173, 92, -100, 100, 0)                                                          \
            .Page(sheet)                                                                                            \
            .English(midtonesEnglish)                                                                               \
            .German("Mitteltöne"),                                                                                  \
        Slider(73, "Shadows", 183, 92, -100, 100, 0).Page(sheet).German("Schatten")

// The Frame sheet; the frame's widths in tenths of a percent.
#define EFFECTS_FRAME_SHEET(sheet, mainTab)                                                                         \
    Slider(110, "Intensity", 52, 92, 0, 100, 0).Page(sheet).German("Intensität"),                                   \
        Slider(66, "Outside", 65, 92, 0, 1000, 250).Box(20).Divisor(10).Gamma(200).Page(sheet).German("Außen"),             \
        Slider(65, "Inside", 75, 92, 0, 1000, 80).Box(20).Divisor(10).Gamma(200).Page(sheet).German("Innen"),               \
        Slider(69, "Border", 85, 92, 0, 1000, 20).Box(20).Divisor(10).Gamma(200).Page(sheet).German("Rand"),                \
        effects_rows::EdgedSwatch(29, 359, 67, 14, 0xFFFFFF).Page(sheet),                                           \
        effects_rows::EdgedSwatch(68, 359, 82, 14, 0x000000).Page(sheet),                                           \
        Check(285, "Border Only", 405, 95, 60, 8).Both(0).Page(sheet).German("Nur Rand"),                           \
        Combo(283, "None\nWave 1\nWave 2\nPetal 1\nPetal 2\nTriangle\nRandom", 405, 110, 50, 200)                   \
            .Both(0)                                                                                                \
            .Update()                                                                                               \
            .Label("Edge")                                                                                          \
            .Page(sheet)                                                                                            \
            .German("Aus\\Welle 1\\Welle 2\\Blatt 1\\Blatt 2\\Dreieck\\Zufall"),                                    \
        Check(284, "Rectangular", 465, 112, 60, 8).Both(0).Page(sheet).German("Rechteckig"),                        \
        /* the edge pattern's three sliders leave "Muster Außen" room */                                            \
        Slider(264, "Outer Edge", 126, 92, 0, 100, 0).LabelRoom(4).Page(sheet).German("Muster Außen"),              \
        Slider(271, "Middle Edge", 136, 92, 0, 100, 0).LabelRoom(4).Page(sheet).German("Muster Mitte"),             \
        Slider(272, "Inner Edge", 146, 92, 0, 100, 0).LabelRoom(4).Page(sheet).German("Muster Innen"),              \
        Slider(273, "Size", 158, 92, 10, 1280, 160).Box(20).Divisor(10).Gamma(310).Page(sheet).German("Größe"),             \
        Slider(281, "Roundness", 168, 92, 10, 320, 10).Divisor(10).Page(sheet).German("Rundung"),                   \
        Slider(282, "Softness", 178, 92, -100, 100, 0).Page(sheet).German("Weichheit"),                             \
        Button(278, "Rand", 375, 190, 25, 12).Value(1).Page(sheet).German("Zufall"), /* a new edge seed */          \
        /* the edge seed of the Random pattern, shown as its number */                                              \
        Ctl(279, CK_EDIT, "0", 405, 191, 30, 10).ExStyle(EXSTYLE_CLIENTEDGE).Back(CT_COLOUR_OF(mainTab)).Page(sheet), \
        Text(290, "", 405, 203, 90, 8).Page(sheet) /* "Frame Width: %d pixel" after each render */

// The Brush sheet from the mask view button to the group of the tool settings.
#define EFFECTS_BRUSH_SETTINGS(sheet)                                                                               \
    effects_rows::MaskButton(17).Page(sheet), /* no language row */                                                 \
        Slider(99, "Intensity", 69, 90, 0, 100, 100).Page(sheet).German("Intensität"),                              \
        Check(37, "Invert", 405, 80, 50, 8).Both(0).Page(sheet).German("Umkehren"),                                 \
        Group(202, "Tool Settings", 357, 94, 166, 32).Page(sheet).German("Werkzeugeinstellungen"),                  \
        Slider(350, "Size", 104, 90, 1, 500, 50).Gamma(300).NoAction().Page(sheet).German("Größe"),                 \
        Slider(345, "Hardness", 114, 90, 0, 100, 50).NoAction().Page(sheet).German("Härte"),                        \
        Group(287, "Last Brush Stroke", 357, 134, 166, 50).Page(sheet).German("Letzter Pinselstrich")

// The Brush sheet after the list bar of the last stroke's colour masking.
#define EFFECTS_LAST_STROKE(sheet)                                                                                  \
    Check(379, "", 505, 144, 10, 8).Value(0).NoAction().Page(sheet),                                                \
        effects_rows::EdgedSwatch(376, 360, 143, 13, 0xFF8000).Page(sheet),                                         \
        Slider(346, "Amount", 156, 90, 0, 100, 0).Hidden().Page(sheet).German("Stärke"),                            \
        Slider(377, "Tolerance", 166, 90, -100, 100, 0).Hidden().Page(sheet).German("Toleranz"),                    \
        Slider(347, "Opacity", 157, 90, 0, 100, 100).Page(sheet).German("Deckkraft"),                               \
        Button(288, "Apply", 405, 169, 40, 12).Both(0).NoAction().Page(sheet).German("Anwenden"),                   \
        Button(289, "Remove", 450, 169, 40, 12).Both(0).NoAction().Page(sheet).German("Entfernen")

// The Mask sheet's tool options, mask view button and Method combo: only the combo shows
// until a method is chosen.
#define EFFECTS_MASK_METHOD(sheet)                                                                                  \
    effects_rows::ToolOption(366, 359, 75, "eyedropper_off.bmp", sheet).Hidden(),                                   \
        effects_rows::ToolOption(367, 385, 133, "eyedropper_off.bmp", sheet).Hidden(),                              \
        effects_rows::ToolOption(368, 359, 174, "eyedropper_off.bmp", sheet).Hidden(),                              \
        effects_rows::ToolOption(369, 356, 51, "cross_off.bmp", sheet).Hidden(),                                    \
        effects_rows::MaskButton(16).Hidden().Page(sheet).German("M"),                                              \
        Combo(1, "Off\n----------------------------------------------------\nTonal\nLinear\nCircular", 405, 51, 50, \
              400)                                                                                                  \
            .Both(0)                                                                                                \
            .Update()                                                                                               \
            .Label("Method")                                                                                        \
            .Page(sheet)                                                                                            \
            .German("Aus\\----------------------------------------------------\\Tonal\\Linear\\Kreisförmig")

// The Mask sheet's geometry (Linear and Circular) and the Tonal ranges of brightness, colour
// and saturation, all hidden at start.
#define EFFECTS_MASK_RANGES(sheet)                                                                                  \
    Slider(11, "Offset", 69, 94, 0, 255, 128).Hidden().Page(sheet).German("Versatz"),                               \
        Slider(12, "Density", 79, 94, 0, 255, 128).Hidden().Page(sheet).German("Dichte"),                           \
        Slider(13, "Ovality", 89, 94, 0, 100, 0).Hidden().Page(sheet).English("Elliptical").German("Elliptisch"),   \
        Slider(14, "Rotation", 99, 94, -180, 180, 0).Hidden().Page(sheet).German("Rotation"),                       \
        Check(2, "Invert", 405, 109, 45, 8).Both(0).Hidden().Page(sheet).German("Umkehren"),                        \
        Group(239, "Brightness", 357, 66, 166, 57).Hidden().Page(sheet).German("Helligkeit"),                       \
        Combo(159, "Range\nTones", 405, 74, 50, 200)                                                                \
            .Both(0)                                                                                                \
            .Update()                                                                                               \
            .Label("Type")                                                                                          \
            .Hidden()                                                                                               \
            .Page(sheet)                                                                                            \
            .German("Umfang\\Töne"),                                                                                \
        Check(6, "Invert", 460, 76, 45, 8).Both(0).Hidden().Page(sheet).German("Umkehren"),                         \
        Slider(9, "Limit", 90, 92, 0, 255, 0).Hidden().Page(sheet).German("Limit"),                                 \
        Slider(8, "Tone", 100, 92, 0, 255, 0).Hidden().Page(sheet).German("Ton"),                                   \
        Slider(87, "Highlights", 90, 92, 0, 255, 0).Hidden().Page(sheet).German("Lichter"),                         \
        Slider(86, "Midtones", 100, 92, 0, 255, 0).Hidden().Page(sheet).German("Mitteltöne"),                       \
        Slider(85, "Shadows", 110, 92, 0, 255, 0).Hidden().Page(sheet).German("Schatten"),                          \
        Group(237, "Color", 357, 127, 166, 33).Hidden().Page(sheet).German("Farbe"),                                \
        effects_rows::EdgedSwatch(15, 360, 136, 20, 0xFF8000).Hidden().Page(sheet),                                 \
        Check(4, "Invert", 460, 135, 45, 8).Both(0).Hidden().Page(sheet).German("Umkehren"),                        \
        Slider(18, "Limit", 145, 92, 0, 255, 0).Hidden().Page(sheet).German("Limit"),                               \
        Group(238, "Saturation", 357, 164, 166, 43).Hidden().Page(sheet).German("Sättigung"),                       \
        Check(5, "Invert", 460, 172, 45, 8).Both(0).Hidden().Page(sheet).German("Umkehren"),                        \
        Slider(7, "Limit", 184, 92, 0, 255, 0).Hidden().Page(sheet).German("Limit"),                                \
        Slider(10, "Tone", 194, 92, 0, 255, 0).Hidden().Page(sheet).German("Ton")

// The Fade sheet.
#define EFFECTS_FADE_SHEET(sheet)                                                                                   \
    Slider(101, "Intensity", 52, 90, -100, 100, 0).LabelRoom(6).Page(sheet).English("Main Intensity")            \
        .German("Hauptintensität"),                                                                                 \
        Slider(203, "Luminance", 67, 90, -100, 100, 0).Page(sheet).German("Luminanz"),                              \
        Slider(204, "Color", 77, 90, -100, 100, 0).Page(sheet).German("Farbe"),                                     \
        Slider(241, "Lightness", 89, 90, -100, 100, 0).Page(sheet).German("Helligkeit (L)"),                        \
        Slider(205, "Saturation", 99, 90, -100, 100, 0).Page(sheet).German("Sättigung")

// The info tab (right, bottom) with its pages Help, Navigator, Histo, Info and Prefs. The
// caption rows of the navigator and the preview colour box (drawn controls, which show no
// text) are the product's: null where its files have none.
#define EFFECTS_INFO_TAB(infoTab, navigatorEnglish, navigatorGerman, previewColourEnglish, previewColourGerman)     \
    Tab(infoTab, "Help\nNavigator\nHisto\nInfo\nPrefs", 353, 217, 174, 93)                                          \
        .Value(0)                                                                                                   \
        .Anchors(effects_rows::BOTTOM_RIGHT)                                                                        \
        .German("Hilfe\\Navigator\\Histo\\Info\\Prefs"),                                                            \
        /* the panel-order toggle (on no sheet): arrow up while the info tab is below the main tab */               \
        Picture(325, 515, 218, 10, 10, "arrow_up.bmp").Anchors(effects_rows::BOTTOM_RIGHT),                         \
        /* Help page: the hover help on a white frame, and the box that stops its updates */                        \
        Text(327, "", 355, 231, 170, 76)                                                                            \
            .Back(0xFFFFFF)                                                                                         \
            .TextColour(0)                                                                                          \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 0}),                                                                       \
        Text(326,                                                                                                   \
             "This text box displays useful information when moving the mouse over a control or when creating a "   \
             "sample area on the preview. If you know Grisella very well, you can deactivate the check box at the " \
             "right bottom to keep this text box from updating.",                                                   \
             357, 232, 165, 74)                                                                                     \
            .Back(0xFFFFFF)                                                                                         \
            .TextColour(0)                                                                                          \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 0}),                                                                       \
        Check(328, "", 514, 298, 9, 9).Both(1).NoAction().Anchors(effects_rows::BOTTOM_RIGHT).Sheet(                \
            ControlSheet{infoTab, 0}),                                                                              \
        /* Navigator and Histo pages */                                                                             \
        OwnerDrawn(337, 357, 233, 165, 74)                                                                          \
            .Flags(CTF_MOVE_EVENTS | CTF_DRAW_EVENTS)                                                               \
            .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_BUTTON_FACE))                                                      \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 1})                                                                        \
            .English(navigatorEnglish)                                                                              \
            .German(navigatorGerman),                                                                               \
        OwnerDrawn(332, 354, 233, 171, 58)                                                                          \
            .Flags(CTF_DRAW_EVENTS)                                                                                 \
            .Back(CT_SYSTEM_COLOUR(SYSTEM_COLOUR_BUTTON_FACE))                                                      \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 2}),                                                                       \
        Combo(312,                                                                                                  \
              "RGB\nIntensity\nLuminosity\nRed\nGreen\nBlue\nHue\nSaturation\nLightness\nColors\nCyan\nMagenta\n"   \
              "Yellow\nBlack\nWhite",                                                                               \
              357, 293, 40, 200)                                                                                    \
            .Both(9)                                                                                                \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 2})                                                                        \
            .German("RGB\\Intensität\\Luminanz\\Rot\\Grün\\Blau\\Farbton\\Sättigung\\Helligkeit\\Farben\\Cyan\\"    \
                    "Magenta\\Gelb\\Schwarz\\Weiss"),                                                               \
        Combo(314, "Filled\nGradient\nLine\nDot", 482, 293, 40, 200)                                                \
            .Both(0)                                                                                                \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 2})                                                                        \
            .German("Gefüllt\\Gradient\\Linie\\Punkt"),                                                             \
        Check(334, "Zoom", 402, 296, 33, 8)                                                                         \
            .Both(1)                                                                                                \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 2})                                                                        \
            .German("Zoom"),                                                                                        \
        Check(330, "No Gaps", 436, 296, 43, 8)                                                                      \
            .Both(0)                                                                                                \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 2})                                                                        \
            .German("Lückenlos"),                                                                                   \
        /* Info page: blown highlights, the colour under the pointer, its readouts, the image */                    \
        Check(316, "Show Blown Highlights", 358, 237, 138, 8)                                                       \
            .Both(0)                                                                                                \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 3})                                                                        \
            .German("Zeige Überbelichtung"),                                                                        \
        Swatch(317, 357, 262, 18, 18, 0x808080)                                                                     \
            .Range(0, COLOUR_RANGE_MAX)                                                                             \
            .NoHover()                                                                                              \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 3}),                                                                       \
        Text(318, "RGB: 0,0,0", 377, 262, 100, 10)                                                                  \
            .Back(CT_COLOUR_OF(infoTab))                                                                            \
            .NoHover()                                                                                              \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 3})                                                                        \
            .German("RGB: 0,0,0"),                                                                                  \
        Text(319, "HSL: 0,0,0", 377, 272, 100, 10)                                                                  \
            .Back(CT_COLOUR_OF(infoTab))                                                                            \
            .NoHover()                                                                                              \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 3})                                                                        \
            .German("HSL: 0,0,0"),                                                                                  \
        Text(336, "x: 0\ny: 0", 482, 262, 35, 20)                                                                   \
            .Back(CT_COLOUR_OF(infoTab))                                                                            \
            .NoHover()                                                                                              \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 3}),                                                                       \
        Text(320, "", 357, 285, 160, 20).NoHover().Anchors(effects_rows::BOTTOM_RIGHT).Sheet(ControlSheet{infoTab, 3}), \
        /* Prefs page */                                                                                            \
        Combo(322, "Default Settings\nPrevious Settings\nOwn Defaults\nLogged Settings", 405, 234, 80, 200)         \
            .Both(1)                                                                                                \
            .Label("On Start Up")                                                                                   \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Standardwerte\\Vorherige Werte\\Eigene Werte\\Geloggte Werte"),                                \
        Combo(338, "English\nGerman", 405, 248, 80, 200)                                                            \
            .Both(0)                                                                                                \
            .Label("Language")                                                                                      \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Englisch\\Deutsch"),                                                                           \
        Combo(381,                                                                                                  \
              "None\nSliders Only\nLightroom\nPhotoshop Dark\nPhotoshop Light\nPhotoshop Classic\nElements Light\n" \
              "Elements Dark\nPaintShop Dark\nPaintShop Medium\nPaintShop Light\nPaintShop Blue\nAero Dark\n"       \
              "Aero Light\nVimbrel Medium",                                                                         \
              405, 262, 96, 200)                                                                                    \
            .Label("Skin")                                                                                          \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Aus\\Nur Regler\\Lightroom\\Photoshop Dunkel\\Photoshop Hell\\Photoshop Klassisch\\"           \
                    "Elements Hell\\Elements Dunkel\\PaintShop Dunkel\\PaintShop Mittel\\PaintShop Hell\\"          \
                    "PaintShop Blau\\Aero Dunkel\\Aero Hell\\Vimbrel Medium"),                                      \
        Text(321, "Preview:", 485, 234, 34, 10)                                                                     \
            .Flags(CTF_TEXT_CENTER)                                                                                 \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Vorschau:"),                                                                                   \
        /* the preview's background: the button face colour as value and background */                              \
        Swatch(323, 495, 244, 15, 15, CT_SYSTEM_COLOUR(SYSTEM_COLOUR_BUTTON_FACE))                                  \
            .Range(0, COLOUR_RANGE_MAX)                                                                             \
            .ExStyle(EXSTYLE_CLIENTEDGE)                                                                            \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .English(previewColourEnglish)                                                                          \
            .German(previewColourGerman),                                                                           \
        Check(375, "Host Color Dialog", 450, 278, 70, 8)                                                            \
            .Both(0)                                                                                                \
            .NoAction()                                                                                             \
            .Hidden()                                                                                               \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Gast-Farbdialog"),                                                                             \
        /* shown disabled on a one-processor machine (the builder) */                                               \
        Check(329, "Multi-CPU Off", 358, 288, 90, 8)                                                                \
            .Both(0)                                                                                                \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Multi-CPU Aus"),                                                                               \
        Check(372, "Anti-Aliased Curve", 450, 288, 73, 8)                                                           \
            .Both(1)                                                                                                \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Weiche Kurve"),                                                                                \
        Check(333, "Instant Preview", 358, 298, 70, 8)                                                              \
            .Both(1)                                                                                                \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Sofort-Vorschau"),                                                                             \
        Check(335, "Log Settings", 450, 298, 60, 8)                                                                 \
            .Both(0)                                                                                                \
            .NoAction()                                                                                             \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .Sheet(ControlSheet{infoTab, 4})                                                                        \
            .German("Werte Loggen")

// The row below the preview (on no sheet), then the hidden preview switch of the colour
// dialog.
#define EFFECTS_BOTTOM_ROW                                                                                          \
    Check(339, "Preview", 3, 317, 45, 8).Value(1).Anchors(effects_rows::BOTTOM_LEFT).German("Vorschau"),            \
        Ctl(394, CK_PROGRESS, "", 52, 317, 68, 9).Anchors(effects_rows::BOTTOM_LEFT), /* the template's */          \
        Text(315, "", 56, 317, 60, 10).Flags(CTF_TEXT_CENTER).Anchors(effects_rows::BOTTOM_LEFT), /* render time */ \
        Combo(39,                                                                                                   \
              "Split View Off\n------------------------------\nRight View\nLeft View\nBottom View\nTop View", 132,  \
              315, 65, 200)                                                                                         \
            .Both(0)                                                                                                \
            .Update()                                                                                               \
            .Anchors(effects_rows::BOTTOM_CENTRE)                                                                   \
            .German("Split View Aus\\------------------------------\\Rechts\\Links\\Unten\\Oben"),                  \
        Check(136, "Multi", 200, 317, 37, 8).Value(0).Anchors(effects_rows::BOTTOM_CENTRE).German("Multi"),         \
        Button(138, "Fit", 239, 315, 23, 13).Value(0).Anchors(effects_rows::BOTTOM_RIGHT).German("Pass."),          \
        Button(139, "100%", 266, 315, 23, 13).Value(0).Anchors(effects_rows::BOTTOM_RIGHT),                         \
        /* the template's zoom group gives way to the product's buttons 91, 92 and combo 129 */                     \
        Ctl(392, CK_ZOOM, "", -1, -1, -1, -1).Hidden().Anchors(effects_rows::BOTTOM_RIGHT),                         \
        Button(91, "-", 292, 315, 11, 13).Anchors(effects_rows::BOTTOM_RIGHT).German("-"),                          \
        Combo(129,                                                                                                  \
              "3200%\n1600%\n1200%\n800%\n700%\n600%\n500%\n400%\n300%\n200%\n---------------\n100%\n50%\n33%\n"    \
              "25%\n20%\n16%\n14%\n12%\n11%\n10%\n9%\n8%\n7%\n6%\n---------------\nFit",                            \
              304, 315, 45, 200)   /* "Passend" and "3200%" whole */                                                                                    \
            .Both(26)                                                                                               \
            .Update()                                                                                               \
            .Anchors(effects_rows::BOTTOM_RIGHT)                                                                    \
            .German("3200%\\1600%\\1200%\\800%\\700%\\600%\\500%\\400%\\300%\\200%\\---------------\\100%\\50%\\"   \
                    "33%\\25%\\20%\\16%\\14%\\12%\\11%\\10%\\9%\\8%\\7%\\6%\\---------------\\Passend"),            \
        Button(92, "+", 350, 315, 11, 13).Anchors(effects_rows::BOTTOM_RIGHT).German("+"),                          \
        Button(98, "?", 404, 313, 15, 15).Anchors(effects_rows::BOTTOM_RIGHT), /* the manual */                     \
        Button(398, "Cancel", 428, 313, 40, 15).Anchors(effects_rows::BOTTOM_RIGHT).German("Abbruch"),              \
        Button(399, "OK", 472, 313, 40, 15).Anchors(effects_rows::BOTTOM_RIGHT).German("OK"),                       \
        /* the preview switch that the colour dialog with live preview is given */                                  \
        Check(374, "", -1, -1, -1, -1).Value(1).NoHover().Hidden()
