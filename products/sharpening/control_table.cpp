// Keenwick's controls, one row each in the order BuildControls creates them. Places are in
// dialog units of the 529 x 332 design size (a slider's row gives its track: the framework puts
// its label to the left and its value box to the right; a combo box's height is that of its
// opened list). Tab 107 holds the sheets Auto, Manual, Fix, Mask and Effect, tab 109 Help,
// Navigator, Info, Calibrate and Prefs; tab 230 has no sheets. Every control on a sheet has it
// as its home sheet, to which the mode layouts bring it back.
#include "products/sharpening/control_table.h"
#include "framework/control_row_builder.h"

namespace {

using Row = ControlRowBuilder;

// Window style bits the rows add (their Win32 values; the rows stay free of Win32 headers).
enum {
    // The button types here (0x3, 0x7, 0x9, 0xB) are numbers in the low four bits, not flags of
    // their own. Two of them on one row would make a third: 0x3 | 0x9 gives 0xB, an owner-drawn
    // button instead of a check box or a radio button. The bits from 0x100 up can be combined with
    // a type.
    STYLE_AUTOCHECKBOX = 0x3,        // BS_AUTOCHECKBOX
    STYLE_GROUPBOX = 0x7,            // BS_GROUPBOX
    STYLE_AUTORADIOBUTTON = 0x9,     // BS_AUTORADIOBUTTON
    STYLE_OWNERDRAW_BUTTON = 0xB,    // BS_OWNERDRAW
    // The 0x3 here is the same number as the auto check box type; the window class it is given to
    // decides what it means. A list of this type takes no typed text, so its value is an item's
    // index. The scroll bar serves lists longer than their opened height.
    STYLE_DROPDOWNLIST = 0x3 | 0x00200000,   // CBS_DROPDOWNLIST | WS_VSCROLL
    // Static controls have their own type numbers in the low bits, so this one and STYLE_BITMAP
    // exclude each other as the button types do.
    STYLE_OWNERDRAW_STATIC = 0xD,    // SS_OWNERDRAW
    STYLE_BITMAP = 0xE,              // SS_BITMAP
    // A static control without this bit sends its parent no click messages, so picture rows and
    // the full-window bitmap need it to react to the mouse.
    STYLE_NOTIFY = 0x100,            // SS_NOTIFY
    // Centres the bitmap and keeps the control at the size of its row; a bitmap static without
    // this bit takes on the size of its picture.
    STYLE_CENTERIMAGE = 0x200,       // SS_CENTERIMAGE
    // Makes a check box or radio button look like a push button that stays pressed while it is on;
    // how it switches does not change.
    STYLE_PUSHLIKE = 0x1000,         // BS_PUSHLIKE
    // A group runs from the control with this bit to the next one that has it, and choosing one
    // auto radio button clears the others of its group. Display (60) carries the bit and Print
    // (61) does not, so Print has to stay after Display in the table for the two to exclude each
    // other.
    STYLE_GROUP = 0x00020000,        // WS_GROUP: the first radio button of a group
    // Extended styles are a separate set of bits and belong in ExStyle, not Style, because the
    // numbers overlap: 0x200 is also STYLE_CENTERIMAGE, and 0x20000 is also STYLE_GROUP.
    EXSTYLE_CLIENTEDGE = 0x200,      // WS_EX_CLIENTEDGE: a sunken edge
    EXSTYLE_STATICEDGE = 0x20000,    // WS_EX_STATICEDGE
};

constexpr int TOP_RIGHT = AF_RIGHT | AF_TOP;
// The bottom row is split among these three anchor pairs: the Preview check box and the text
// beside it on the left, the split view list and Multi in the centre, and Proof, 100% and the zoom
// controls on the right.
constexpr int BOTTOM_LEFT = AF_LEFT | AF_BOTTOM;
constexpr int BOTTOM_RIGHT = AF_RIGHT | AF_BOTTOM;
constexpr int BOTTOM_CENTRE = AF_CENTER_X | AF_BOTTOM;
// The highest 24-bit colour, 0xFFFFFF, used as the upper end of a colour box's range, so that a
// value put together by Rgb from parts of 0 to 255 fits.
constexpr int COLOUR_MAX = 16777215;
// White and black read the same in either byte order, so they can be written as plain numbers;
// other colours go through Rgb to get red into the lowest byte.
constexpr int WHITE = 0xFFFFFF;
constexpr int BLACK = 0;
// 0x00BBGGRR of r, g, b.
constexpr int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Each pair is a tab's control number and the zero-based place of a sheet among that tab's
// captions. The places must follow the order of the lines in row 107: Fix is its third line, hence
// 2. Reordering the captions alone would put the controls on the wrong sheets.
constexpr ControlSheet kAuto{107, 0}, kManual{107, 1}, kFix{107, 2}, kMask{107, 3}, kEffect{107, 4};
// The same rule holds for row 109. The event handler also tells the Navigator and Info sheets by
// the tab's value, so a new caption order has to be carried over there as well.
constexpr ControlSheet kHelp{109, 0}, kNavigator{109, 1}, kInfo{109, 2}, kCalibrate{109, 3}, kPrefs{109, 4};

// Separator items of the lists: a line of hyphens.
#define SEP "------------------------------"

// A combo box's value is the zero-based line of its list, and a separator counts as a line. Here
// the separators are 2 and 6, so Classic Mode is 7 and Advanced Mode is 8, the value row 99 starts
// with. Adding or removing a line shifts the meaning of the values after it.
constexpr const char *kModes = "Easy Mode\nUnsharp Mask\n" SEP "\nSoft Blur\nNoise Reduction\nSpecial Effect\n" SEP
                               "\nClassic Mode\nAdvanced Mode";
// With separators at 2 and 5, the two-pass items are 3 and 4 and the three-pass items 6 to 8. Row
// 36 starts at 0, One-Pass Classic.
constexpr const char *kWorkflows = "One-Pass Classic\nOne-Pass Pro\n" SEP "\nTwo-Pass: Capture\nTwo-Pass: Output\n" SEP
                                   "\nThree-Pass: Capture\nThree-Pass: Creative\nThree-Pass: Output";
// Off is 0 and the separator 1, so the strengths run from 2 to 6 and the 4 given to the rows with
// this list is Medium. Several rows share the list, so a changed line affects them together.
constexpr const char *kSharpness = "Off\n" SEP "\nVery Low\nLow\nMedium\nHigh\nVery High";
// Medium is 4 here as well. A second separator at 7 puts Soft at 8 and Very Soft at 9.
constexpr const char *kSurfaces = "Off\n" SEP "\nVery Light\nLight\nMedium\nStrong\nVery Strong\n" SEP "\nSoft\nVery Soft";
// The two rows with this list start differently: 91 with 3, Fine, and 135 with 4, Medium.
constexpr const char *kDetails = "Off\n" SEP "\nVery Fine\nFine\nMedium\nRough\nVery Rough";
// The only separator is 5, so the sharpening effects are 0 to 4 and the softening ones 6 to 10.
constexpr const char *kEffects = "Fine Sharpen\nEdge Sharpen\nAnti-Haze\nBoost\nGrain Sharp\n" SEP
                                 "\nSoft Focus\nDiffusion\nFog\nSurface Blur\nNoise Reduce";
// Off (0) and None (2) are two different choices with a separator between them; row 137 starts
// with None.
constexpr const char *kMasks = "Off\n" SEP "\nNone\nShadows\nHighlights\nSkin\nSky\nTrees";
// Row 57 starts with 2, which is DSLR; the separator at 4 moves the film formats to 5 to 8.
constexpr const char *kSources = "Mobile\nDigicam\nDSLR\nDigital Back\n" SEP "\nAPS\n35mm\nMedium Format\nLarge Format";
// Row 64 starts with 2, Display, the first item after the separator.
constexpr const char *kOutputs = "Off\n" SEP "\nDisplay\nContone\nHalftone\nInkjet\nInkjet Canon\nInkjet Epson\n"
                                 "Inkjet HP\nInkjet Lexmark";
// Default has to stay the fourth line, index 3, in this and the next three lists, because
// Calibration gives its combo boxes the value 3 whichever list they hold.
constexpr const char *kSharpnessCalibration = "+100%\n+50%\n+25%\nDefault\n-25%\n-33%\n-50%";
constexpr const char *kSoftproofCalibration = "+100%\n+66%\n+33%\nDefault\n-25%\n-50%\n-75%";
// The numbers rise, and Default stands where the Fix sheet's own halo value of 96 belongs, between
// 64 and 104.
constexpr const char *kHaloDefaults = "0\n32\n64\nDefault\n104\n112\n120";
// Default stands here for the 32 of the two peak sliders, between 24 and 48.
constexpr const char *kPeakDefaults = "0\n16\n24\nDefault\n48\n64\n128";
// On Start Up (212) and On Reset (214) share this list but not their default: 2 is Previous
// Settings for the first, 0 is Default Settings for the second. A new order of lines would change
// both.
constexpr const char *kStartChoices = "Default Settings\nVersion 1 Defaults\nPrevious Settings\nOwn Defaults\nLogged Settings";
// Separators take 1, 6 and 10: the plain split views are 2 to 5, the vertical comparisons 7 to 9
// and the horizontal ones 11 to 13.
constexpr const char *kSplitViews = "Split View Off\n" SEP "\nRight View\nLeft View\nBottom View\nTop View\n" SEP
                                    "\nSharpen Vert.\nEdges Vert.\nSurface Vert.\n" SEP
                                    "\nSharpen Horiz.\nEdges Horiz.\nSurface Horiz.";
// Separators are 10 and 25, which makes 100% item 11, Fit 26 and Softproof 27. LayoutChanged
// recognises Fit by its row number, so a zoom step added above it means that number has to change
// too.
constexpr const char *kZooms = "3200%\n1600%\n1200%\n800%\n700%\n600%\n500%\n400%\n300%\n200%\n" SEP
                               "\n100%\n50%\n33%\n25%\n20%\n16%\n14%\n12%\n11%\n10%\n9%\n8%\n7%\n6%\n" SEP "\nFit\nSoftproof";
constexpr const char *kMenuBitmap = "buttonmenu_simple2.bmp";

// A slider with its range and value (also its default).
constexpr Row Slider(int n, const char *label, int y, int w, int min, int max, int value, ControlSheet sheet)
{
    // The fixed x of 406 lines the tracks up in one column. Both sets value and default together;
    // row 9, which sets a value alone, and row 128, which has no sheet, are therefore written out
    // with Row.
    return Row(n, CK_SLIDER, label, 406, y, w, 7).Range(min, max).Both(value).Sheet(sheet);
}
// The sliders of the Fix and Mask sheets with their 17-wide value box.
constexpr Row FixSlider(int n, const char *label, int y, int min, int max, int value, ControlSheet sheet)
{
    // The tracks end at 406 + 92 = 498. The Edge Mask sliders (5, 6, 7, 15, 30) call Slider
    // directly and so do not get this box width.
    return Slider(n, label, y, 92, min, max, value, sheet).Box(17);
}
// listHeight measures the opened list, so a combo box may reach far over the rows below it in the
// table without covering them while it is closed. The long zoom list passes 250 instead of the
// usual 200.
constexpr Row Combo(int n, const char *items, int x, int y, int w, int listHeight = 200)
{
    // The items travel in the argument that holds the caption for other kinds of control, one item
    // to a line.
    return Row(n, CK_COMBOBOX, items, x, y, w, listHeight).Style(STYLE_DROPDOWNLIST);
}
// An Auto choice: a combo box with its context menu, its value also its default.
constexpr Row Choice(int n, const char *items, int y, int value)
{
    // Only y varies, so choices with the same y lie on top of each other as alternatives: 92, 190,
    // 192 and 131 all stand at 59, and only 92 starts visible. Code that shows one of them has to
    // hide the others at that place.
    return Combo(n, items, 422, y, 57).Both(value).Flags(CTF_MENU_EVENTS).Sheet(kAuto);
}
// A combo box of the Calibrate sheet (no hover help), "Default" chosen.
constexpr Row Calibration(int n, const char *items, int x, int y, int w)
{
    // The number of each row made here is also listed in kPreferences in event_handler.cpp. A new
    // calibration box needs its number there, or changing it and then pressing Cancel would not
    // make CloseWindow write the settings file.
    return Combo(n, items, x, y, w).Both(3).NoHover().Sheet(kCalibrate);
}
constexpr Row Check(int n, const char *caption, int x, int y, int w, int h)
{
    // The auto type lets Windows turn the check mark over at each click, so no handler has to do
    // it. The starting state is left to the caller, through Both or Value.
    return Row(n, CK_CHECKBOX, caption, x, y, w, h).Style(STYLE_AUTOCHECKBOX);
}
constexpr Row Text(int n, const char *text, int x, int y, int w, int h)
{
    // Neither sheet nor colours are set here. The help box uses two such texts: 59 spans 361 to
    // 523 across and lies within the empty white text 47, from 359 to 525, which leaves a white
    // margin round the words.
    return Row(n, CK_TEXT, text, x, y, w, h);
}
// The caption of a combo box: right-aligned; it reports clicks (a double click on some of them
// sets their choice back, the event handler's concern).
constexpr Row Caption(int n, const char *text, int x, int y, int w, int h)
{
    // What lines captions up is their right edge, x + w, not their x. On the Auto sheet 373 + 45
    // and 363 + 55 both give 418, four units before the choices at 422, so a caption made wider
    // for a longer word must start further left by the same amount.
    return Text(n, text, x, y, w, h).Flags(CTF_TEXT_RIGHT | CTF_NOTIFY);
}
constexpr Row Group(int n, const char *title, int x, int y, int w, int h, ControlSheet sheet)
{
    // A group box is only a drawn frame and does not own the controls inside it; moving one means
    // moving their rows as well. The Auto sheet's rows with an empty title and a height of 5 serve
    // as dividing lines.
    return Row(n, CK_GROUPBOX, title, x, y, w, h).Style(STYLE_GROUPBOX).Flags(CTF_CLASSIC).Sheet(sheet);
}
constexpr Row Button(int n, const char *caption, int x, int y, int w, int h)
{
    // No style is needed, as the plain push button is type 0. An ampersand in a caption marks the
    // next character as the access key, as in "&-" and "&+" beside the zoom list.
    return Row(n, CK_BUTTON, caption, x, y, w, h);
}
// A tool or menu button: an owner-drawn picture that reports clicks.
constexpr Row Picture(int n, int x, int y, int w, int h, const char *bitmap)
{
    // Both bits are needed: 0xD | 0x100 = 0x10D leaves the drawing to the parent window and
    // reports the clicks. The bitmap is only the picture at the start; of the three tools, the
    // hand begins with its "on" picture and the other two with "off".
    return Row(n, CK_IMAGE, "", x, y, w, h).Style(STYLE_OWNERDRAW_STATIC | STYLE_NOTIFY).Image(bitmap);
}
// An edge-mask view button "N", "P", "C¹" ...: push-like, in the classic look, with a thin edge.
// The buttons stand just above the top line of the group box they belong to (three dialog
// units higher than first drawn, where the group box's frame cut off their lower edge).
constexpr Row ViewButton(int n, const char *caption, int x, int y, ControlSheet sheet)
{
    // The height of 11 makes the lower edge meet the group box: 114 + 11 = 125 is the y of Edge
    // Mask, and 39 + 11 = 50 that of Glow. If either moves, the other has to follow. Check
    // supplies the auto check box type, so a button stays down until it is clicked again.
    return Check(n, caption, x, y, 12, 11)
        .Both(0)
        .Style(STYLE_PUSHLIKE)
        .ExStyle(EXSTYLE_STATICEDGE)
        .Flags(CTF_CLASSIC)
        .Sheet(sheet);
}
// A colour box (owner-drawn button): its value is the colour, shown as its background.
constexpr Row ColourBox(int n, int x, int y, int size, int colour)
{
    // Sets the value but, unlike Both, no default. The colour is one number with red lowest:
    // Rgb(185, 166, 150) is 0xB9 | 0xA600 | 0x960000 = 0x96A6B9.
    return Row(n, CK_OWNERDRAW, "", x, y, size, size)
        .Style(STYLE_OWNERDRAW_BUTTON)
        .Range(0, COLOUR_MAX)
        .Value(colour)
        .Flags(CTF_COLOUR_BOX);
}

// Place in the table and control number are independent: moving a row changes creation and
// z-order, while the event handler finds controls by number (255 is OK, 254 Cancel, 210 the cycle
// switch). Numbers must stay within 0 to 255, the span LoadKeenwickLanguage walks to save the
// combo boxes' choices. Hidden rows are created like the others, so that layouts can show them
// later. Being constexpr, the rows must be built from constants, and a helper that cannot run at
// compile time stops the build.
constexpr ControlRow kRows[] = {
    // ---------------------------------------------------------------- preview slots, tools, mode, Reset
    Row(230, CK_TAB, "Preview 1\nPreview 2\nPreview 3", 24, 8, 120, 13)
        .Value(0)
        .Flags(CTF_MENU_EVENTS)
        .Anchors(AF_LEFT),
    Picture(199, 295, 6, 13, 12, "hand_on.bmp").Anchors(TOP_RIGHT),
    Picture(200, 310, 6, 13, 12, "marqee_off.bmp").Anchors(TOP_RIGHT),
    Picture(201, 325, 6, 13, 12, "eyedropper_off.bmp").Anchors(TOP_RIGHT),
    Picture(169, 360, 5, 11, 11, kMenuBitmap),
    Text(31, "Mode", 380, 6, -1, -1),
    Combo(99, kModes, 405, 4, 75).Value(8).Update(),
    Button(97, "Reset", 491, 3, 35, 15).Flags(CTF_MENU_EVENTS),

    // ---------------------------------------------------------------- tab 107: Auto
    Row(107, CK_TAB, "Auto\nManual\nFix\nMask\nEffect", 358, 20, 169, 183).Value(0).Anchors(AF_RIGHT),
    Group(104, "", 362, 51, 161, 5, kAuto),
    Caption(37, "Workflow", 370, 41, 33, 10).Sheet(kAuto),
    Combo(36, kWorkflows, 407, 39, 85).Both(0).Update().Sheet(kAuto),
    Row(210, CK_BITMAP, "", 500, 39, 12, 11)
        .Style(STYLE_BITMAP | STYLE_NOTIFY)
        .Image("cycle_off.bmp")
        .Value(0)
        .NoAction()
        .Sheet(kAuto),
    Picture(98, 360, 60, 11, 11, kMenuBitmap).NoAction().Sheet(kAuto),
    Caption(90, "Sharpness", 373, 62, 45, 9).NoAction().Sheet(kAuto),
    Choice(92, kSharpness, 59, 4),
    Check(85, "Evaluate", 482, 61, 40, 10).Both(0).Sheet(kAuto),
    Check(105, "v1 Logic", 482, 71, 42, 10).Both(0).Sheet(kAuto),
    Caption(35, "Surface", 366, 76, 51, 9).NoAction().Sheet(kAuto),
    Choice(93, kSurfaces, 73, 4),
    Choice(190, kSharpness, 59, 4).Hidden(),
    Choice(191, kSurfaces, 73, 4).Hidden(),
    Choice(192, kSharpness, 59, 4).Hidden(),
    Caption(130, "Effect", 373, 62, 45, 9).Hidden().NoAction().Sheet(kAuto),
    Choice(131, kEffects, 59, 0).Hidden(),
    Caption(132, "(Un)Sharpness", 368, 76, 50, 9).Hidden().NoAction().Sheet(kAuto),
    Choice(133, kSharpness, 73, 4).Hidden(),
    Caption(134, "Details", 373, 90, 45, 9).Hidden().NoAction().Sheet(kAuto),
    Choice(135, kDetails, 87, 4).Hidden(),
    Caption(136, "Mask", 373, 104, 45, 9).Hidden().NoAction().Sheet(kAuto),
    Choice(137, kMasks, 101, 2).Hidden(),
    Group(101, "", 362, 84, 161, 5, kAuto),
    Caption(34, "Details", 373, 94, 45, 9).NoAction().Sheet(kAuto),
    Choice(91, kDetails, 91, 3),
    Caption(43, "Output", 373, 110, 45, 9).Hidden().Sheet(kAuto),
    Row(60, CK_RADIO, "Display", 422, 107, 30, 15)
        .Both(1)
        .Style(STYLE_AUTORADIOBUTTON | STYLE_PUSHLIKE | STYLE_GROUP)
        .Flags(CTF_CLASSIC | CTF_MENU_EVENTS)
        .Sheet(kAuto),
    Row(61, CK_RADIO, "Print", 457, 107, 30, 15)
        .Both(0)
        .Style(STYLE_AUTORADIOBUTTON | STYLE_PUSHLIKE)
        .Flags(CTF_CLASSIC | CTF_MENU_EVENTS)
        .Sheet(kAuto),
    Caption(56, "Source", 373, 108, 45, 9).Hidden().Sheet(kAuto),
    Choice(57, kSources, 105, 2).Hidden(),
    Group(102, "", 362, 116, 161, 5, kAuto).Hidden(),
    Caption(63, "Output", 367, 126, 51, 9).Hidden().Sheet(kAuto),
    Choice(64, kOutputs, 123, 2).Hidden(),
    Caption(94, "Type", 373, 140, 45, 9).Hidden().Sheet(kAuto),
    Choice(95, "Projector\nTV\nCRT\nPlasma\nLCD", 137, 4).Hidden(),
    Caption(52, "Print Resolution", 363, 154, 55, 9).Hidden().Sheet(kAuto),
    Choice(53, "80 dpi\n150 dpi\n200 dpi\n300 dpi\n400 dpi\n500 dpi", 151, 3).Hidden(),
    Caption(54, "Image Resolution", 363, 168, 55, 9).Hidden().Sheet(kAuto),
    Choice(184, "Auto\n80 ppi\n150 ppi\n200 ppi\n300 ppi\n400 ppi\n500 ppi", 165, 0).Hidden(),
    Caption(50, "Paper", 373, 140, 45, 9).Hidden().Sheet(kAuto),
    Choice(51, "Newspaper\nUncoated\nCoated\nHigh Gloss", 137, 2).Hidden(),
    Choice(49, "65 lpi\n85 lpi\n120 lpi\n133 lpi\n150 lpi\n175 lpi\n300 lpi", 151, 3).Hidden(),
    Choice(62, "Auto\nlpi * 2\nlpi * 1.5", 165, 0).Hidden(),
    Choice(46, "Plain\nCanvas\nFine Art\nMatte\nLuster\nGlossy", 137, 3).Hidden(),
    Choice(55, "300 dpi\n600 dpi\n1200 dpi\n2400 dpi\n4800+ dpi", 151, 2).Hidden(),
    Choice(84, "Auto\n150 ppi\n225 ppi\n300 ppi\n450 ppi\n600 ppi", 165, 0).Hidden(),
    Group(103, "", 362, 184, 161, 5, kAuto),
    Text(83, "", 360, 191, 165, 10).Flags(CTF_TEXT_CENTER).Sheet(kAuto),

    // ---------------------------------------------------------------- tab 107: Manual
    Picture(164, 360, 40, 11, 11, kMenuBitmap).NoAction().Sheet(kManual),
    Caption(27, "Method", 372, 41, 30, 10).Sheet(kManual),
    Combo(28, "Single Radius\nDual Radius\nAdaptive Radius", 407, 39, 85).Both(1).Update().Sheet(kManual),
    Group(119, " Edges ", 362, 59, 162, 43, kManual),
    Slider(0, "Sharpen", 70, 90, 0, 2000, 150, kManual).Gamma(200).Box(20),
    Slider(16, "Surface", 80, 92, 0, 100, 50, kManual).Hidden(),
    Slider(2, "Radius", 90, 92, 0, 320, 9, kManual).Divisor(10).Gamma(200),
    Slider(21, "Min Radius", 90, 92, 1, 320, 5, kManual).Divisor(10).Gamma(200).Hidden(),
    Slider(22, "Max Radius", 100, 92, 1, 320, 80, kManual).Divisor(10).Gamma(200).Hidden(),
    Group(120, " Surface ", 362, 111, 162, 55, kManual),
    Slider(10, "Sharpen", 122, 90, 0, 2000, 35, kManual).Gamma(200).Box(20),
    Slider(11, "Soften", 132, 92, 0, 100, 0, kManual),
    Slider(12, "Radius", 142, 92, 0, 320, 9, kManual).Divisor(10).Gamma(200),
    Check(42, "Median", 466, 152, 55, 10).Both(0).Sheet(kManual),
    Group(127, " Detail Map ", 362, 121, 162, 35, kManual).Hidden(),
    Slider(23, "Min <-> Max", 133, 92, 0, 100, 50, kManual).Hidden(),
    Slider(17, "Resolution", 143, 92, 0, 160, 40, kManual).Divisor(10).Hidden(),
    Row(128, CK_SLIDER, "Hidden Intensity", -1, -1, -1, -1).Range(0, 255).Both(0).Hidden(),

    // ---------------------------------------------------------------- tab 107: Fix
    Picture(163, 360, 36, 11, 11, kMenuBitmap).NoAction().Sheet(kFix),
    Group(121, " Halos ", 362, 37, 162, 52, kFix),
    FixSlider(68, "White Halo", 46, 0, 128, 96, kFix).Gamma(75),
    FixSlider(69, "Black Halo", 56, 0, 128, 96, kFix).Gamma(75),
    FixSlider(167, "White Peak", 66, 0, 255, 32, kFix).Gamma(200),
    FixSlider(168, "Black Peak", 76, 0, 255, 32, kFix).Gamma(200),
    Group(129, " Range ", 362, 104, 162, 42, kFix),
    FixSlider(78, "Highlights", 114, 0, 255, 0, kFix),
    FixSlider(79, "Shadows", 124, 0, 255, 0, kFix),
    FixSlider(198, "Fade", 134, 0, 100, 0, kFix),
    Group(124, " Color Noise ", 362, 143, 162, 44, kFix),
    FixSlider(81, "Remove", 153, 0, 100, 0, kFix),
    FixSlider(82, "Noise Size", 163, 0, 160, 30, kFix).Divisor(10),
    FixSlider(67, "Resaturate", 176, 0, 32, 0, kFix),

    // ---------------------------------------------------------------- tab 107: Mask
    Picture(165, 360, 40, 11, 11, kMenuBitmap).NoAction().Sheet(kMask),
    Group(123, " Color Protection ", 362, 50, 162, 44, kMask),
    ColourBox(141, 365, 59, 10, Rgb(185, 166, 150)).Sheet(kMask),
    FixSlider(142, "Color1", 60, 0, 100, 0, kMask),
    ColourBox(144, 365, 70, 10, Rgb(137, 173, 218)).Sheet(kMask),
    FixSlider(145, "Color2", 71, 0, 100, 0, kMask),
    ColourBox(147, 365, 81, 10, Rgb(120, 140, 70)).Sheet(kMask),
    FixSlider(148, "Color3", 82, 0, 100, 0, kMask),
    Picture(166, 360, 115, 11, 11, kMenuBitmap).NoAction().Sheet(kMask),
    Combo(8, "Off\nX-ray Negative\nX-ray Positive\nOutline Negative\nOutline Positive\nCartoon Negative\n"
             "Cartoon Positive",
          407, 39, 70)
        .Both(0)
        .Update()
        .Hidden(),
    ViewButton(150, "N", 497, 114, kMask),
    ViewButton(151, "P", 511, 114, kMask),
    Group(122, " Edge Mask ", 362, 125, 162, 72, kMask),
    Check(44, "", 364, 134, 10, 10).Value(1).Sheet(kMask),
    Row(9, CK_SLIDER, "Intensity", 406, 135, 92, 7).Range(0, 255).Value(0).Sheet(kMask),
    Slider(5, "Width", 145, 92, 0, 160, 20, kMask).Gamma(200),
    Slider(6, "Remove", 155, 92, 0, 255, 8, kMask).Gamma(200),
    Slider(15, "Equalize", 165, 92, -100, 100, 0, kMask),
    Slider(30, "Contrast", 175, 92, -100, 100, 0, kMask),
    Slider(7, "Lightness", 185, 92, -100, 100, 0, kMask),

    // ---------------------------------------------------------------- tab 107: Effect
    Picture(96, 360, 40, 11, 11, kMenuBitmap).Sheet(kEffect),
    ViewButton(152, "C\xB9", 468, 39, kEffect),
    ViewButton(153, "C\xB2", 482, 39, kEffect),
    ViewButton(154, "O\xB9", 496, 39, kEffect),
    ViewButton(155, "O\xB2", 510, 39, kEffect),
    Group(125, " Glow ", 362, 50, 162, 22, kEffect),
    ColourBox(80, 365, 60, 10, WHITE).ExStyle(EXSTYLE_CLIENTEDGE).Sheet(kEffect),
    Slider(20, "Glow", 61, 92, -100, 100, 0, kEffect).Gamma(150),
    Group(126, " Grain ", 362, 84, 162, 33, kEffect),
    Caption(24, "Distribution", 365, 94, 38, 9).NoAction().Sheet(kEffect),
    Combo(29, "Uniform\nGaussian\nLaplacian", 406, 91, 50).Both(0).Update().Sheet(kEffect),
    Slider(40, "Intensity", 106, 92, 0, 100, 0, kEffect),

    // ---------------------------------------------------------------- tab 109: Help, Navigator, Info
    Row(109, CK_TAB, "Help\nNavigator\nInfo\nCalibrate\nPrefs", 358, 217, 169, 92).Value(0).Anchors(AF_RIGHT),
    Text(47, "", 359, 231, 166, 76).Back(WHITE).Sheet(kHelp),
    Text(59,
         "This text box displays useful information when moving the mouse over a control or when creating a "
         "sample area on the preview. If you know Keenwick very well, you can deactivate the check box at the "
         "right bottom to keep this text box from updating.",
         361, 232, 162, 74)
        .Back(WHITE)
        .TextColour(BLACK)
        .Sheet(kHelp),
    Check(89, "", 515, 298, 9, 9).Value(1).NoAction().Sheet(kHelp),
    Row(204, CK_OWNERDRAW, "", 359, 232, 165, 74)
        .Style(STYLE_OWNERDRAW_BUTTON)
        .Flags(CTF_DRAW_EVENTS | CTF_MOVE_EVENTS)
        .NoAction()
        .Anchors(AF_RIGHT)
        .Sheet(kNavigator),
    Check(65, "Show Halos (High Pass)", 362, 232, 90, 13).Both(0).Sheet(kInfo),
    Check(39, "B/W", 362, 243, 28, 13).Both(0).Sheet(kInfo),
    ColourBox(207, 362, 262, 18, Rgb(128, 128, 128)).NoHover().Sheet(kInfo),
    Text(208, "RGB: 0,0,0", 382, 262, 100, 10).NoHover().Sheet(kInfo),
    Text(209, "HSL: 0,0,0", 382, 272, 100, 10).NoHover().Sheet(kInfo),
    Text(205, "x: 0\ny: 0", 487, 262, 35, 20).NoHover().Sheet(kInfo),
    Text(197, "", 362, 285, 79, 20).NoHover().Sheet(kInfo),
    Text(206, "No Sharpening", 445, 285, 100, 20).NoHover().Sheet(kInfo),

    // ---------------------------------------------------------------- tab 109: Calibrate
    Text(227, " Display                                     Print", 398, 232, 200, 10).NoHover().Sheet(kCalibrate),
    Caption(217, "Sharpness", 361, 243, 35, 10).NoAction().NoHover().Sheet(kCalibrate),
    Calibration(218, kSharpnessCalibration, 398, 241, 30),
    Calibration(220, kSharpnessCalibration, 428, 241, 32).Hidden(),
    Calibration(221, kSharpnessCalibration, 460, 241, 32).Hidden(),
    Calibration(222, kSharpnessCalibration, 492, 241, 32),
    Caption(223, "Softproof", 361, 256, 35, 10).NoAction().NoHover().Sheet(kCalibrate),
    Calibration(224, kSoftproofCalibration, 428, 254, 32).Hidden(),
    Calibration(225, kSoftproofCalibration, 460, 254, 32).Hidden(),
    Calibration(226, kSoftproofCalibration, 492, 254, 32),
    Text(196, " W.Halo    B.Halo    W.Peak    B.Peak", 398, 273, 200, 10).NoHover().Sheet(kCalibrate),
    Caption(236, "Fix Halos", 356, 284, 40, 10).NoAction().NoHover().Sheet(kCalibrate),
    Calibration(228, kHaloDefaults, 398, 282, 30),
    Calibration(229, kHaloDefaults, 428, 282, 32),
    Calibration(231, kPeakDefaults, 460, 282, 32),
    Calibration(233, kPeakDefaults, 492, 282, 32),

    // ---------------------------------------------------------------- tab 109: Prefs
    Caption(211, "On Start Up", 360, 238, 50, 10).NoAction().NoHover().Sheet(kPrefs),
    Combo(212, kStartChoices, 414, 234, 70).Both(2).NoHover().Sheet(kPrefs),
    Caption(213, "On Reset", 360, 252, 50, 10).NoAction().NoHover().Sheet(kPrefs),
    Combo(214, kStartChoices, 414, 248, 70).Both(0).NoHover().Sheet(kPrefs),
    Caption(215, "Language", 360, 266, 50, 10).NoHover().Sheet(kPrefs),
    Combo(216, "English\nDeutsch", 414, 262, 70).Both(0).NoHover().Sheet(kPrefs),
    Check(219, "Multi-CPU Off", 363, 278, 90, 8).Both(0).NoHover().Sheet(kPrefs),
    Check(203, "Instant Preview", 363, 288, 75, 8).Both(0).NoAction().NoHover().Sheet(kPrefs),
    Check(202, "Suppress Scripting", 445, 288, 80, 8).Both(0).NoAction().NoHover().Sheet(kPrefs),
    Check(140, "Interactive Menus", 363, 298, 75, 8).Both(0).NoAction().NoHover().Sheet(kPrefs),
    Check(38, "Log Settings", 445, 298, 55, 8).Both(0).NoAction().NoHover().Sheet(kPrefs),

    // ---------------------------------------------------------------- bottom row
    Check(58, "Preview", 3, 317, 50, 8).Both(1).Anchors(BOTTOM_LEFT),
    Text(111, "", 59, 317, 60, 10).Flags(CTF_TEXT_CENTER).Anchors(BOTTOM_LEFT),
    Combo(25, kSplitViews, 135, 315, 65).Value(0).Update().Anchors(BOTTOM_CENTRE),
    Check(26, "Multi", 203, 317, 32, 8).Value(0).NoAction().Anchors(BOTTOM_CENTRE),
    Button(138, "Proof", 243, 315, 23, 13).Value(0).Anchors(BOTTOM_RIGHT),
    Button(139, "100%", 270, 315, 23, 13).Value(0).Anchors(BOTTOM_RIGHT),
    Button(88, "&-", 296, 315, 11, 13).NoAction().Anchors(BOTTOM_RIGHT),
    Combo(87, kZooms, 308, 315, 33, 250).Value(8).Update().Anchors(BOTTOM_RIGHT),
    Button(86, "&+", 342, 315, 11, 13).Anchors(BOTTOM_RIGHT),
    Button(112, "?", 409, 314, 15, 15),
    Button(254, "Cancel", 433, 314, 40, 15),
    Button(255, "OK", 478, 314, 40, 15),
    Row(118, CK_BITMAP, "", 0, 0, 530, 332)
        .Style(STYLE_BITMAP | STYLE_NOTIFY | STYLE_CENTERIMAGE)
        .NoHover()
        .Hidden(),
};

}   // namespace

// A const object at namespace scope is private to its source file by default. The extern
// declaration in control_table.h, included above, is what lets other files link to this one, while
// the rows themselves stay hidden in the unnamed namespace.
const ControlTable kKeenwickControls = MakeControlTable(kRows);
