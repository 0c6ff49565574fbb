// Radiora's controls, one row each in the order BuildControls creates them. Geometry is in
// dialog units of the client area (a slider's row gives its track; the framework puts the
// label to the left and the value box to the right); a combo box's height is that of its
// opened list. Tab 106 holds the two adjustment sets (sheets 0 and 1 set A's tone and colour,
// 2 and 3 set B's), tab 105 the mask (0 Auto Mask with the spot and colour controls, 1
// Fine-Tune), tab 107 Help, Histo, Info and Prefs. The mode layouts move controls between
// these sheets and show one group at a time; every control on a sheet has it as its home.
#include "products/lighting/control_table.h"
#include "products/lighting/control_ids.h"
#include "framework/control_row_builder.h"

namespace {

// Window style bits the rows add (their Win32 values; the rows stay free of Win32 headers).
enum {
    STYLE_AUTOCHECKBOX = 0x3,       // BS_AUTOCHECKBOX
    STYLE_DROPDOWNLIST = 0x3,       // CBS_DROPDOWNLIST
    STYLE_OWNERDRAW_BUTTON = 0xB,   // BS_OWNERDRAW
    STYLE_OWNERDRAW_STATIC = 0xD,   // SS_OWNERDRAW
    STYLE_BITMAP = 0xE,             // SS_BITMAP
    STYLE_NOTIFY = 0x100,           // SS_NOTIFY
    STYLE_CENTERIMAGE = 0x200,      // SS_CENTERIMAGE
    STYLE_PUSHLIKE = 0x1000,        // BS_PUSHLIKE
    EXSTYLE_STATICEDGE = 0x20000,   // WS_EX_STATICEDGE
};

constexpr int TOP_RIGHT = AF_RIGHT | AF_TOP;
constexpr int BOTTOM_LEFT = AF_LEFT | AF_BOTTOM;
constexpr int BOTTOM_RIGHT = AF_RIGHT | AF_BOTTOM;
constexpr int BOTTOM_CENTRE = AF_CENTER_X | AF_BOTTOM;
constexpr int GREY_128 = 8421504;
constexpr int COLOUR_MAX = 16777215;

constexpr ControlSheet kToneA{106, 0}, kColourA{106, 1}, kToneB{106, 2}, kColourB{106, 3};
constexpr ControlSheet kAutoMask{105, 0}, kFineTune{105, 1};
constexpr ControlSheet kHelp{107, 0}, kHisto{107, 1}, kInfo{107, 2}, kPrefs{107, 3};

using Row = ControlRowBuilder;

// A slider with its range and value (also its default); value box 18 x 9.
constexpr Row Slider(int n, const char *label, int x, int y, int w, int min, int max, int value)
{
    return Row(n, CK_SLIDER, label, x, y, w, 7).Range(min, max).Both(value);
}
// The 92-wide sliders with a 22-wide value box (radii, spot and colour sliders, Fade).
constexpr Row WideBoxSlider(int n, const char *label, int x, int y, int min, int max, int value)
{
    return Slider(n, label, x, y, 92, min, max, value).Box(22);
}
constexpr Row Combo(int n, const char *rows, int x, int y, int w)
{
    return Row(n, CK_COMBOBOX, rows, x, y, w, 200).Style(STYLE_DROPDOWNLIST);
}
constexpr Row Check(int n, const char *caption, int x, int y, int w, int h)
{
    return Row(n, CK_CHECKBOX, caption, x, y, w, h).Style(STYLE_AUTOCHECKBOX);
}
constexpr Row Text(int n, const char *text, int x, int y, int w, int h)
{
    return Row(n, CK_TEXT, text, x, y, w, h);
}
// A right-aligned label that reports clicks (the Method and Auto Mask labels).
constexpr Row Label(int n, const char *text, int x, int y, int w, int h)
{
    return Text(n, text, x, y, w, h).Flags(CTF_TEXT_RIGHT | CTF_NOTIFY);
}
constexpr Row Button(int n, const char *caption, int x, int y, int w, int h)
{
    return Row(n, CK_BUTTON, caption, x, y, w, h);
}
// A tool or menu button: an owner-drawn picture that reports clicks.
constexpr Row Picture(int n, int x, int y, int w, int h, const char *bitmap)
{
    return Row(n, CK_IMAGE, "", x, y, w, h).Style(STYLE_OWNERDRAW_STATIC | STYLE_NOTIFY).Image(bitmap);
}
// A mask-view button N, P, S or H: push-like, in the classic look.
constexpr Row ViewButton(int n, const char *caption, int x)
{
    return Check(n, caption, x, 108, 11, 11).Style(STYLE_PUSHLIKE).ExStyle(EXSTYLE_STATICEDGE).Flags(CTF_CLASSIC);
}
// A colour box (owner-drawn button): its value is the colour, shown as its background.
constexpr Row ColourBox(int n, int x, int y, int size, ControlSheet sheet)
{
    return Row(n, CK_OWNERDRAW, "", x, y, size, size)
        .Style(STYLE_OWNERDRAW_BUTTON)
        .Range(0, COLOUR_MAX)
        .Value(GREY_128)
        .Flags(CTF_COLOUR_BOX)
        .Sheet(sheet);
}

// One adjustment set: the tone sliders on its tone sheet, the colour controls on its colour
// sheet. Set B's ids are set A's plus 20.
// (Local Contrast's track starts a little right of the others so that its long label stays
// inside the tab; its value box stays in line with theirs.)
#define ADJUSTMENT_SET(b, tone, colour)                                                                \
    Slider(24 + (b), "Brightness", 405, 46, 94, -500, 500, 0).Divisor(100).Box(20).Sheet(tone),      \
        Slider(27 + (b), "Contrast", 405, 56, 96, -100, 100, 0).Sheet(tone),                          \
        Slider(23 + (b), "Amplify", 405, 66, 96, -127, 128, 0).Sheet(tone),                           \
        Slider(20 + (b), "Local Contrast", 409, 81, 92, 0, 100, 0).Sheet(tone),                       \
        Slider(21 + (b), "Radius", 405, 91, 92, 80, 1000, 300).Divisor(10).Box(22).Sheet(tone),       \
        Label(29 + (b), "Method", 373, 39, 28, 10).Sheet(colour),                                     \
        Combo(35 + (b), "Normal\n--------------------\nStandard\nLinear\nSoft", 405, 36, 50)          \
            .Both(0).Update().Sheet(colour),                                                          \
        Slider(34 + (b), "Adjust", 405, 51, 96, -100, 100, 0).Sheet(colour),                          \
        Slider(31 + (b), "Red", 405, 61, 96, -127, 128, 0).Sheet(colour),                             \
        Slider(32 + (b), "Green", 405, 70, 96, -127, 128, 0).Sheet(colour),                           \
        Slider(33 + (b), "Blue", 405, 79, 96, -127, 128, 0).Sheet(colour),                            \
        ColourBox(36 + (b), 356, 66, 15, colour),                                                     \
        Combo(22 + (b), kSaturationRows, 356, 88, 48).Both(0).Update().Sheet(colour),                 \
        Slider(26 + (b), "", 405, 91, 96, -100, 100, 0).Sheet(colour)

constexpr const char *kSaturationRows =
    "Saturation\n--------------------\nMedian Sat.\nLumi Sat.\nAverage Sat.\n--------------------\n"
    "Red Sat.\nGreen Sat.\nBlue Sat.\nCyan Sat.\nMagenta Sat.\nYellow Sat.";
constexpr const char *kColourRows = "Red\nGreen\nBlue\nCyan\nMagenta\nYellow";
constexpr const char *kMenuBitmap = "buttonmenu_simple2.bmp";

constexpr ControlRow kRows[] = {
    // ---------------------------------------------------------------- tools, mode and Reset
    Picture(199, 280, 6, 13, 12, "hand_on.bmp").Anchors(TOP_RIGHT),
    Picture(200, 295, 6, 13, 12, "cross_grey.bmp").Anchors(TOP_RIGHT),
    Picture(201, 310, 6, 13, 12, "eyedropper_grey.bmp").Anchors(TOP_RIGHT),
    Picture(202, 325, 6, 13, 12, "splitdrag_off.bmp").Anchors(TOP_RIGHT),
    Picture(13, 352, 4, 11, 11, kMenuBitmap),
    // the mode list wide enough for its longest rows ("Brightness/Contrast Pro"), its label a
    // little to the left for it
    Text(75, "Mode", 363, 6, 25, 10).Flags(CTF_TEXT_RIGHT),
    Combo(RC_MODE,
          "Brightness/Contrast\nShadows/Highlights\nVirtual Studio\n--------------------\n"
          "Brightness/Contrast Pro\nShadows/Highlights Pro\nVirtual Studio Pro\n--------------------\n"
          "Colors\nColor Replace\nColors Pro",
          391, 4, 98)
        .Value(RDM_SHADOWS_HIGHLIGHTS_PRO)
        .Update(),
    Button(82, "&Reset", 491, 3, 35, 15).Flags(CTF_MENU_EVENTS),

    // ---------------------------------------------------------------- adjustment sets (tab 106)
    Row(106, CK_TAB, "Shadows\nS-Color\nHighlights\nH-Color", 353, 21, 174, 83).Value(0).Anchors(AF_RIGHT),
    ADJUSTMENT_SET(0, kToneA, kColourA),
    ADJUSTMENT_SET(RC_SET_B_OFFSET, kToneB, kColourB),

    // ---------------------------------------------------------------- mask views and tab 105
    ViewButton(RC_VIEW_N, "N", 479),
    ViewButton(RC_VIEW_P, "P", 491),
    ViewButton(RC_VIEW_S, "S", 503),
    ViewButton(RC_VIEW_H, "H", 515),
    Row(105, CK_TAB, "Auto Mask\nFine-Tune", 353, 108, 174, 89).Value(0).Anchors(AF_RIGHT),
    // Auto Mask: presets for the Fine-Tune sliders
    Label(140, "Shadow Depth", 353, 126, 56, 10).Sheet(kAutoMask),
    Combo(130, "Very Deep\nDeep\nNormal\nFlat\nVery Flat", 415, 123, 70).Both(2).Update().Sheet(kAutoMask),
    Label(141, "Image Type", 353, 140, 56, 10).Sheet(kAutoMask),
    Combo(131, "High Contrast\nLow Contrast", 415, 137, 70).Both(0).Update().Sheet(kAutoMask),
    Label(142, "Anti-Halo", 353, 154, 56, 10).Sheet(kAutoMask),
    Combo(132,
          "Off\nMethod 1 Weak\nMethod 1 Normal\nMethod 1 Strong\nMethod 2 Weak\nMethod 2 Strong\n"
          "Combined Weak\nCombined Strong",
          415, 151, 70)
        .Both(0)
        .Update()
        .Sheet(kAutoMask),
    Label(143, "Shadow Shift", 353, 154, 56, 10).Hidden().Sheet(kAutoMask),
    Combo(133, "Off\nWeak\nNormal\nStrong", 415, 151, 70).Both(0).Update().Hidden().Sheet(kAutoMask),
    Label(144, "Details", 353, 168, 56, 10).Sheet(kAutoMask),
    Combo(134, "Very Fine\nFine\nNormal\nLarge\nVery Large", 415, 165, 70).Both(2).Update().Sheet(kAutoMask),
    Label(145, "Color Filter", 353, 182, 56, 10).Sheet(kAutoMask),
    Combo(135, kColourRows, 415, 179, 70).Both(1).Update().Sheet(kAutoMask),
    // the spot lights of the Virtual Studio modes
    Picture(17, 357, 126, 11, 11, kMenuBitmap).Hidden().Sheet(kAutoMask),
    Check(RC_SPOT_MARKERS, "+", 358, 126, 10, 10)
        .Style(STYLE_PUSHLIKE)
        .ExStyle(EXSTYLE_STATICEDGE)
        .Value(1)
        .Hidden()
        .Sheet(kAutoMask),
    WideBoxSlider(RC_SPOT_INTENSITY, "Intensity", 405, 127, -255, 255, 255).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_SPOT_SIZE, "Size", 405, 137, 0, 10000, 2000)
        .Divisor(100)
        .PageStep(100)
        .Hidden()
        .Sheet(kAutoMask),
    WideBoxSlider(RC_SPOT_OVALITY, "Ovality", 405, 147, 0, 100, 0).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_SPOT_ANGLE, "Angle", 405, 157, -90, 90, 0).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_SPOT_HARDNESS, "Hardness", 405, 167, 0, 512, 0).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_SPOT_REFLECTION, "Reflection", 405, 177, -100, 100, 0).Hidden().Sheet(kAutoMask),
    // the colour mask of the Colors modes
    Combo(RC_COLOR_CHOICE, kColourRows, 405, 123, 60).Both(0).Update().Hidden().Sheet(kAutoMask),
    Check(RC_INVERT, "Invert", 470, 125, 50, 10).Both(0).Update().Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_COLOR_INTENSITY, "Intensity", 405, 138, 0, 255, 0).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_COLOR_IMPACT, "Impact", 405, 148, 0, 100, 0).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_COLOR_RADIUS, "Radius", 405, 158, 0, 1000, 0).Divisor(10).Hidden().Sheet(kAutoMask),
    WideBoxSlider(RC_COLOR_RANGE, "Range", 405, 168, -100, 100, 0).Hidden().Sheet(kAutoMask),
    // Fine-Tune
    Label(7, "Method", 372, 126, 28, 9).Sheet(kFineTune),
    Combo(RC_MASK_METHOD,
          "Contrast Mask\nBrightness Mask\nB/W Mask\n--------------------\nLight Mask", 405, 123, 70)
        .Both(MSK_LIGHT)
        .Update()
        .Sheet(kFineTune),
    Check(RC_STRETCH, "Stretch", 480, 125, 43, 10).Value(1).Update().Sheet(kFineTune),
    Slider(RC_THRESHOLD, "Threshold", 405, 138, 96, 0, 255, 85).Sheet(kFineTune),
    Slider(RC_LIGHT_RANGE, "Range", 405, 147, 96, 0, 100, 0).Sheet(kFineTune),
    Slider(RC_MASK_RANGE, "Range", 405, 157, 96, 0, 100, 50).Hidden().Sheet(kFineTune),
    Slider(RC_SHIFT, "Shift", 405, 157, 96, 0, 100, 0).Sheet(kFineTune),
    Slider(RC_ANTI_HALO, "Anti-Halo", 405, 166, 96, 0, 100, 0).Sheet(kFineTune),
    WideBoxSlider(RC_MASK_RADIUS, "Radius", 405, 176, 0, 1000, 600).Divisor(10).Sheet(kFineTune),
    Slider(RC_COLOR_FILTER, "Color Filter", 405, 186, 96, 0, 255, 85).Sheet(kFineTune),
    WideBoxSlider(RC_FADE, "Fade", 405, 203, 0, 100, 100),

    // ---------------------------------------------------------------- Help, Histo, Info, Prefs (tab 107)
    Row(RC_SETTINGS_TAB, CK_TAB, "Help\nHisto\nInfo\nPrefs", 353, 218, 174, 92).Value(0).Anchors(AF_RIGHT),
    Text(68, "", 354, 231, 170, 76).Back(0xFFFFFF).TextColour(0).Sheet(kHelp),
    Text(69,
         "This text box displays useful information when moving the mouse over a control or when creating a "
         "sample area on the preview. If you know Radiora very well, you can deactivate the check box at the "
         "right bottom to keep this text box from updating.",
         359, 233, 160, 72)
        .Back(0xFFFFFF)
        .TextColour(0)
        .Sheet(kHelp),
    Check(59, "", 514, 298, 9, 9).Both(1).NoAction().Sheet(kHelp),
    Row(94, CK_OWNERDRAW, "", 354, 233, 171, 48)
        .Style(STYLE_OWNERDRAW_BUTTON)
        .Flags(CTF_DRAW_EVENTS)
        .NoAction()
        .Back(15)
        .Sheet(kHisto),
    Combo(93,
          "RGB\nIntensity\nLuminosity\nRed\nGreen\nBlue\nHue\nSaturation\nLightness\nColors\nCyan\nMagenta\n"
          "Yellow\nBlack\nWhite\nShadows\nHighlights",
          357, 284, 40)
        .Both(0)
        .Sheet(kHisto),
    Text(92, "Peak: 0  Mean: 0", 402, 286, 100, 10).Sheet(kHisto),
    Combo(89, "Filled\nGradient\nLine\nDot", 482, 284, 40).Both(0).Sheet(kHisto),
    Text(88, "Shadows: 0%   Midtones: 0%   Highlights: 0%", 355, 299, 170, 10).Flags(CTF_TEXT_CENTER).Sheet(kHisto),
    Check(RC_SHOW_BLOWN, "Show Blown Highlights", 358, 237, 128, 8).Both(0).NoHover().Sheet(kInfo),
    Check(RC_BW, "B/W", 358, 245, 28, 13).Both(0).NoHover().Sheet(kInfo),
    Row(66, CK_OWNERDRAW, "", 357, 262, 18, 18)
        .Style(STYLE_OWNERDRAW_BUTTON)
        .Range(0, COLOUR_MAX)
        .Value(GREY_128)
        .Flags(CTF_COLOUR_BOX)
        .NoHover()
        .Sheet(kInfo),
    Text(67, "RGB: 0,0,0", 377, 262, 100, 10).Back(CT_COLOUR_OF(107)).NoHover().Sheet(kInfo),
    Text(57, "HSL: 0,0,0", 377, 272, 100, 10).Back(CT_COLOUR_OF(107)).NoHover().Sheet(kInfo),
    Text(218, "x: 0\ny: 0", 482, 262, 35, 20).Back(CT_COLOUR_OF(107)).NoHover().Sheet(kInfo),
    Text(197, "", 357, 285, 160, 20).NoHover().Sheet(kInfo),
    // the three lists wide enough for their longest German rows
    Text(85, "On Start Up:", 356, 237, 50, 10).Flags(CTF_TEXT_RIGHT).Sheet(kPrefs),
    Combo(81, "Previous Settings\nDefault Settings\nLogged Settings", 409, 234, 84).Both(0).Sheet(kPrefs),
    Text(86, "On Reset:", 356, 251, 50, 10).Flags(CTF_TEXT_RIGHT).Sheet(kPrefs),
    Combo(79, "Default Settings\nPrevious Settings\nOwn Defaults\nLogged Settings", 409, 248, 84)
        .Both(0)
        .Sheet(kPrefs),
    Text(78, "Language:", 356, 265, 50, 10).Flags(CTF_TEXT_RIGHT).Sheet(kPrefs),
    Combo(83, "English\nDeutsch", 409, 262, 84).Both(0).Sheet(kPrefs),
    Check(RC_MULTI_CPU_OFF, "Multi-CPU Off", 358, 278, 90, 8).Both(0).Sheet(kPrefs),
    Check(RC_INSTANT_PREVIEW, "Instant Preview", 358, 288, 65, 8).Both(0).NoAction().Sheet(kPrefs),
    Check(77, "Histo Zoom", 358, 298, 55, 8).Both(1).NoAction().Sheet(kPrefs),
    Check(RC_LOG_SETTINGS, "Log Settings", 450, 298, 60, 8).Both(0).NoAction().Sheet(kPrefs),

    // ---------------------------------------------------------------- bottom row
    Check(RC_PREVIEW, "&Preview", 3, 317, 45, 8).Value(1).Anchors(BOTTOM_LEFT),
    Row(250, CK_PROGRESS, "", 52, 317, 68, 9).Anchors(BOTTOM_LEFT).NoHover(),   // the host's help
    Text(RC_RENDER_TIME, "", 56, 317, 60, 10).Flags(CTF_TEXT_CENTER).Anchors(BOTTOM_LEFT),
    Combo(RC_SPLIT_VIEW,
          "Split View Off\n--------------------\nRight View\nLeft View\nBottom View\nTop View", 132, 315, 65)
        .Value(SPLIT_OFF)
        .Update()
        .Anchors(BOTTOM_CENTRE),
    Check(RC_MULTI, "&Multi", 200, 317, 37, 8).Value(0).Update().Anchors(BOTTOM_CENTRE),
    Button(138, "Fit", 239, 315, 23, 13).Value(0).Anchors(BOTTOM_RIGHT),
    Button(139, "100%", 266, 315, 23, 13).Value(0).Anchors(BOTTOM_RIGHT),
    Button(90, "&-", 292, 315, 11, 13).Anchors(BOTTOM_RIGHT),
    Combo(RC_ZOOM,
          "100%\n50%\n33%\n25%\n20%\n16%\n14%\n12%\n11%\n10%\n9%\n8%\n7%\n6%\n--------------------\nFit", 304,
          315, 33)
        .Value(15)
        .Update()
        .Anchors(BOTTOM_RIGHT),
    Button(91, "&+", 338, 315, 11, 13).Anchors(BOTTOM_RIGHT),
    Row(203, CK_BITMAP, "", 4, 3, 351, 304)
        .Style(STYLE_BITMAP | STYLE_NOTIFY | STYLE_CENTERIMAGE)
        .NoHover()
        .Hidden(),
    Button(80, "&?", 409, 314, 15, 15),
    Button(254, "Cancel", 433, 314, 40, 15),
    Button(255, "OK", 478, 314, 40, 15),
};

}   // namespace

const ControlTable kRadioraControls = MakeControlTable(kRows);
