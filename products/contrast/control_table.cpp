// Depthon's controls, one row each in the order BuildControls creates them. Geometry is in
// dialog units of the client area (a slider's row gives its track of 94 x 7; the framework
// puts the label to the left and a value box of 18 x 9 to the right); a combo box's height is
// that of its opened list. Tab 7 holds the three contrast layers and their mix (sheets 0 Mix,
// 1 Dynamic, 2 Adaptive, 3 Local), tab 8 the global stages (0 Global, 1 Saturation, 2 Mask),
// tab 9 Help, Histo, Info and Prefs; the slot tab 230 above the preview has no sheets.
#include "products/contrast/control_table.h"
#include "products/contrast/control_ids.h"

namespace {

// Window style bits the rows add (their Win32 values; the rows stay free of Win32 headers).
enum {
    // The button toggles its own check mark when clicked. The button types are whole values in the
    // low bits and not separate flags, so CHECK and OWNER must not be combined.
    CHECK = 0x3,    // BS_AUTOCHECKBOX
    // Has the same value as CHECK but another meaning, since the window class decides how the low
    // style bits are read. The user can only pick a row, not type text.
    LIST = 0x3,     // CBS_DROPDOWNLIST
    // The parent window is asked to paint the button. The colour boxes, the histogram and the
    // pixel swatch use it.
    OWNER = 0xB,    // BS_OWNERDRAW
};

// A macro and not a constant, because only literals are joined with their neighbours at compile
// time.
#define DASH "--------------------"
// The row number is the value of control 0, so the order must match DepthonMode: the dashes are
// rows 1 and 6, and Expert Mode is row 7, the value the control starts with.
const char kModes[] = "Novice Mode\n" DASH "\nGlobal Contrast\nDynamic Contrast\nAdaptive Contrast\nLocal Contrast\n" DASH
                      "\nExpert Mode";
// Shared by the lists 74, 76 and 78. The rows are the MixMode values 0..4, so a new mode belongs
// at the end, or stored settings would change their meaning.
const char kMixModes[] = "Normal\nHighlights\nShadows\nEdges\nSurface";
// The dashes take up rows 1 and 5, which is why Median is 2 and Red is 6 in SaturationReference.
// Moving a row means changing that enum and kDepthonSeparators as well.
const char kSaturationReferences[] = "Normal\n" DASH "\nMedian\nLuminance\nAverage\n" DASH
                                     "\nRed\nGreen\nBlue\nCyan\nMagenta\nYellow";
// Rows 2..5 are the SplitView values that the renderer switches on; row 1 is the dash.
const char kSplitViews[] = "Split View Off\n" DASH "\nRight View\nLeft View\nBottom View\nTop View";
// Each percentage is 100 divided by the zoom divisor and cut to an integer: row 2 is 100 / 3 = 33.
// Row 12 stands for divisor 14 (7%) and row 13 for 16 (6%), so the two zoom functions below depend
// on this order. Row 14 is the dashes.
const char kZooms[] = "100%\n50%\n33%\n25%\n20%\n16%\n14%\n12%\n11%\n10%\n9%\n8%\n7%\n6%\n----------\nFit";
// Rows 0..14 without separators. The line break at the end of the first literal is needed, since
// the two are joined and Colors and Cyan would otherwise become one row.
const char kHistogramTypes[] = "RGB\nIntensity\nLuminosity\nRed\nGreen\nBlue\nHue\nSaturation\nLightness\nColors\n"
                               "Cyan\nMagenta\nYellow\nBlack\nWhite";
const char kHistogramStyles[] = "Filled\nGradient\nLine\nDot";
// The order differs from kOnReset: Previous Settings is row 0 here and row 1 there, Logged
// Settings 2 here and 3 there. A value of one list must not be used for the other.
const char kStartUp[] = "Previous Settings\nDefault Settings\nLogged Settings";
// Row 0, the default of this list, is Default Settings, while row 0 of the start-up list is
// Previous Settings.
const char kOnReset[] = "Default Settings\nPrevious Settings\nOwn Defaults\nLogged Settings";
// Row 0, English, is the value control 228 starts with.
const char kLanguages[] = "English\nGerman";
// The first content of text box 88. It mentions the check box at the right bottom, which is
// control 86, so the wording has to follow if that box moves.
const char kHelpIntro[] =
    "This text box displays useful information when moving the mouse over a control or when creating a sample "
    "area on the preview. If you know Depthon very well, you can deactivate the check box at the right bottom to "
    "keep this text box from updating.";

// The fields of a row go by position, so a field without a value needs this mark before a later
// one can be given. Detail, for example, leaves its gamma unset to reach the divisor 10.
const int U = CT_UNSET;
// Red is the low byte: 238 + 200 * 256 + 158 * 65536 = 10406126. Both protection boxes, 52 and 55,
// start with this back colour, and for them the back colour is the setting.
const int SKIN = 10406126;          // RGB 238, 200, 158 as 0x00BBGGRR
// 128 in each channel, 128 * (1 + 256 + 65536). The pixel swatch 207 has it both as its value and
// as its back colour, and the two should stay equal.
const int GREY_128 = 8421504;
const int WHITE = 0xFFFFFF, BLACK = 0;
// Refers to a system colour by its index instead of fixing an RGB value. It is the back colour of
// the histogram box.
const int BTNFACE = CT_SYSTEM_COLOUR(15);   // COLOR_BTNFACE
// Refers to the colour of tab control 9 instead of naming one. The RGB, HSL and position texts use
// it as their back colour, so they match the sheet they lie on.
const int INFO_SHEET = CT_COLOUR_OF(DC_INFO_TAB);

// For the three tool icons above the preview, which keep their distance from the right edge.
const int TOP_RIGHT = AF_RIGHT | AF_TOP;
// For the progress bar and the render time, which lie over each other at the left of the bottom
// row.
const int BOTTOM_LEFT = AF_LEFT | AF_BOTTOM;
// For the zoom controls and for the manual, Cancel and OK buttons.
const int BOTTOM_RIGHT = AF_RIGHT | AF_BOTTOM;
// For the split view list and its Multiple check box, which have to share one anchor to stay side
// by side.
const int BOTTOM_CENTRE = AF_CENTER_X | AF_BOTTOM;

const int LABEL = CTF_TEXT_RIGHT | CTF_NOTIFY;    // a label that answers double clicks
// For the captions of the three mix lists, each as wide as the list below it and centred over it.
const int CENTRED = CTF_TEXT_CENTER | CTF_NOTIFY;

// The second number is the position of the sheet in the text of the tab, counted from 0. Tab 7
// reads Mix, Dynamic, Adaptive, Local, so reordering that text without these constants would put
// the sliders on the wrong sheets.
constexpr ControlSheet kMix{7, 0}, kDynamic{7, 1}, kAdaptive{7, 2}, kLocal{7, 3};
// Follows the text of tab 8: Global, Saturation, Mask. Menu button 171 belongs to no sheet and
// therefore names none of these.
constexpr ControlSheet kGlobal{8, 0}, kSaturation{8, 1}, kMask{8, 2};
// Follows the text of tab 9: Help, Histo, Info, Prefs.
constexpr ControlSheet kHelp{9, 0}, kHisto{9, 1}, kInfo{9, 2}, kPrefs{9, 3};

// { n, kind, text, {x, y, w, h}, {tab, sheet}, anchors, {min, max}, value, default, gamma,
//   divisor, {line, page}, flags, image, label, style, {value box w, h}, extended style,
//   back colour, text colour }
const ControlRow kRows[] = {
    // above the preview: the slot tab and the tools; the preset menu, the mode and Reset
    {230, CK_TAB, "Preview &1\nPreview &2\nPreview &3", {24, 8, 120, 13}, {}, AF_LEFT, {}, 0, U, U, U, {},
     CTF_MENU_EVENTS},
    {199, CK_IMAGE, "", {295, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "hand_on.bmp"},
    {200, CK_IMAGE, "", {310, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "eyedropper_off.bmp"},
    {201, CK_IMAGE, "", {325, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "splitdrag_off.bmp"},
    {169, CK_IMAGE, "", {354, 5, 11, 11}, {}, 0, {}, U, U, U, U, {}, CTF_NOTIFY},
    {140, CK_TEXT, "Mode", {377, 6, -1, -1}},
    {0, CK_COMBOBOX, kModes, {404, 4, 80, 323}, {}, 0, {}, 7, U, U, U, {}, CTF_UPDATE, nullptr, nullptr, LIST},
    {84, CK_BUTTON, "&Reset", {490, 3, 35, 15}, {}, 0, {}, U, U, U, U, {}, CTF_MENU_EVENTS},
    {7, CK_TAB, "Mix\nDynamic\nAdaptive\nLocal", {353, 20, 174, 104}, {}, 0, {}, 0},
    {8, CK_TAB, "Global\nSaturation\nMask", {353, 128, 174, 83}, {}, 0, {}, 0},
    {9, CK_TAB, "Help\nHisto\nInfo\nPrefs", {353, 217, 174, 92}, {}, 0, {}, 0},
    {170, CK_IMAGE, "", {355, 34, 11, 11}, {}, 0, {}, U, U, U, U, {}, CTF_NOTIFY},

    // Mix (7/0): the three layers' strengths and mix modes in Novice and Expert mode
    {70, CK_SLIDER, "Dynamic", {405, 40, 94, 7}, kMix, 0, {0, 100}, 25, 25},
    {71, CK_SLIDER, "Adaptive", {405, 52, 94, 7}, kMix, 0, {0, 100}, 25, 25},
    {72, CK_SLIDER, "Local", {405, 64, 94, 7}, kMix, 0, {0, 100}, 25, 25},
    {73, CK_TEXT, "Dynamic Mix", {360, 89, 50, 10}, kMix, 0, {}, U, U, U, U, {}, CENTRED},
    {74, CK_COMBOBOX, kMixModes, {360, 99, 50, 200}, kMix, 0, {}, 0, 0, U, U, {}, CTF_UPDATE, nullptr, nullptr, LIST},
    {75, CK_TEXT, "Adaptive Mix", {415, 89, 50, 10}, kMix, 0, {}, U, U, U, U, {}, CENTRED},
    {76, CK_COMBOBOX, kMixModes, {415, 99, 50, 200}, kMix, 0, {}, 0, 0, U, U, {}, CTF_UPDATE, nullptr, nullptr, LIST},
    {77, CK_TEXT, "Local Mix", {470, 89, 50, 10}, kMix, 0, {}, U, U, U, U, {}, CENTRED},
    {78, CK_COMBOBOX, kMixModes, {470, 99, 50, 200}, kMix, 0, {}, 0, 0, U, U, {}, CTF_UPDATE, nullptr, nullptr, LIST},

    // Dynamic (7/1)
    {18, CK_SLIDER, "Intensity", {405, 37, 94, 7}, kDynamic, 0, {0, 100}, 50, 50},
    {10, CK_SLIDER, "Detail", {405, 47, 94, 7}, kDynamic, 0, {20, 320}, 80, 80, U, 10},
    {12, CK_SLIDER, "Strength", {405, 62, 94, 7}, kDynamic, 0, {0, 100}, 50, 50},
    {14, CK_SLIDER, "Variation", {405, 72, 94, 7}, kDynamic, 0, {0, 100}, 0, 0},
    {15, CK_SLIDER, "Highlights", {405, 87, 94, 7}, kDynamic, 0, {0, 100}, 0, 0},
    {16, CK_SLIDER, "Shadows", {405, 97, 94, 7}, kDynamic, 0, {0, 100}, 0, 0},

    // Adaptive (7/2)
    {37, CK_SLIDER, "Intensity", {405, 37, 94, 7}, kAdaptive, 0, {0, 100}, 50, 50},
    {30, CK_SLIDER, "Radius", {405, 47, 94, 7}, kAdaptive, 0, {5, 160}, 40, 40, U, 10},
    {36, CK_CHECKBOX, "", {367, 46, 10, 10}, kAdaptive, 0, {}, 1, 1, U, U, {}, 0, nullptr, nullptr, CHECK},
    {19, CK_CHECKBOX, "Speedup", {475, 56, 50, 8}, kAdaptive, 0, {}, 1, 1, U, U, {}, CTF_UPDATE, nullptr, nullptr,
     CHECK},
    {31, CK_SLIDER, "Range", {405, 67, 94, 7}, kAdaptive, 0, {1, 100}, 50, 50},
    {34, CK_SLIDER, "Boost", {405, 77, 94, 7}, kAdaptive, 0, {0, 100}, 50, 50},
    {38, CK_CHECKBOX, "", {367, 76, 10, 10}, kAdaptive, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, CHECK},
    {35, CK_SLIDER, "Soften", {405, 87, 94, 7}, kAdaptive, 0, {0, 100}, 50, 50},
    {32, CK_SLIDER, "Highlights", {405, 102, 94, 7}, kAdaptive, 0, {-100, 100}, 0, 0},
    {33, CK_SLIDER, "Shadows", {405, 112, 94, 7}, kAdaptive, 0, {-100, 100}, 0, 0},

    // Local (7/3)
    {29, CK_SLIDER, "Intensity", {405, 37, 94, 7}, kLocal, 0, {0, 100}, 50, 50},
    {22, CK_SLIDER, "Radius", {405, 47, 94, 7}, kLocal, 0, {0, 160}, 40, 40, U, 10},
    {20, CK_SLIDER, "Compress", {405, 62, 94, 7}, kLocal, 0, {0, 200}, 100, 100},
    {21, CK_SLIDER, "Expand", {405, 72, 94, 7}, kLocal, 0, {0, 200}, 100, 100},
    {24, CK_SLIDER, "Soft Light", {405, 87, 94, 7}, kLocal, 0, {0, 100}, 50, 50},
    {25, CK_SLIDER, "Shadows", {405, 97, 94, 7}, kLocal, 0, {0, 100}, 0, 0},

    // Global (8/0); the link box sits left of the two contrast labels, clear of their text
    {171, CK_IMAGE, "", {355, 143, 11, 11}, {}, 0, {}, U, U, U, U, {}, CTF_NOTIFY},
    {46, CK_SLIDER, "Brighten", {405, 144, 94, 7}, kGlobal, 0, {-300, 300}, 0, 0, 200, 100},
    {40, CK_SLIDER, "S-Contrast", {405, 157, 94, 7}, kGlobal, 0, {-100, 100}, 0, 0, 200},
    {44, CK_SLIDER, "H-Contrast", {405, 167, 94, 7}, kGlobal, 0, {-100, 100}, 0, 0, 200},
    {45, CK_CHECKBOX, "", {354, 162, 9, 10}, kGlobal, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, CHECK},
    {41, CK_SLIDER, "Stretch", {405, 177, 94, 7}, kGlobal, 0, {0, 128}, 0, 0, 200},
    {42, CK_SLIDER, "Equalize", {405, 190, 94, 7}, kGlobal, 0, {0, 100}, 0, 0},
    {43, CK_SLIDER, "Polarize", {405, 200, 94, 7}, kGlobal, 0, {-100, 100}, 0, 0},

    // Saturation (8/1); the Method label ends where the labels of the sliders end, clear of
    // the menu button and inside the tab
    {53, CK_TEXT, "Method", {367, 146, 33, 10}, kSaturation, 0, {}, U, U, U, U, {}, LABEL},
    {54, CK_COMBOBOX, kSaturationReferences, {405, 144, 60, 200}, kSaturation, 0, {}, 0, 0, U, U, {}, CTF_UPDATE,
     nullptr, nullptr, LIST},
    {59, CK_SLIDER, "Saturation", {405, 159, 94, 7}, kSaturation, 0, {-100, 100}, 10, 10, 200},
    {58, CK_SLIDER, "Sat. Mask", {405, 174, 94, 7}, kSaturation, 0, {0, 100}, 0, 0},

    // Mask (8/2)
    {64, CK_SLIDER, "Fade", {405, 145, 94, 7}, kMask, 0, {0, 100}, 0, 0},
    {60, CK_SLIDER, "Highlights", {405, 160, 94, 7}, kMask, 0, {0, 255}, 0, 0},
    {62, CK_SLIDER, "Shadows", {405, 170, 94, 7}, kMask, 0, {0, 255}, 0, 0},
    {52, CK_OWNERDRAW, "", {365, 183, 10, 10}, kMask, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, OWNER, {}, 0, SKIN},
    {51, CK_SLIDER, "Color1", {405, 185, 94, 7}, kMask, 0, {0, 128}, 0, 0},
    {55, CK_OWNERDRAW, "", {365, 195, 10, 10}, kMask, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, OWNER, {}, 0, SKIN},
    {50, CK_SLIDER, "Color2", {405, 196, 94, 7}, kMask, 0, {0, 128}, 0, 0},

    // Help (9/0)
    {87, CK_TEXT, "", {355, 231, 170, 76}, kHelp, 0, {}, U, U, U, U, {}, 0, nullptr, nullptr, 0, {}, 0, WHITE, BLACK},
    {88, CK_TEXT, kHelpIntro, {357, 232, 161, 74}, kHelp, 0, {}, U, U, U, U, {}, 0, nullptr, nullptr, 0, {}, 0, WHITE,
     BLACK},
    {86, CK_CHECKBOX, "", {514, 298, 9, 9}, kHelp, 0, {}, 1, 1, U, U, {}, CTF_NO_ACTION, nullptr, nullptr, CHECK},

    // Histo (9/1)
    {85, CK_OWNERDRAW, "", {354, 233, 171, 48}, kHisto, 0, {}, U, U, U, U, {}, CTF_NO_ACTION | CTF_DRAW_EVENTS, nullptr,
     nullptr, OWNER, {}, 0, BTNFACE},
    {202, CK_COMBOBOX, kHistogramTypes, {357, 284, 40, 200}, kHisto, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {203, CK_TEXT, "Peak: 0  Mean: 0", {402, 286, 100, 10}, kHisto},
    {204, CK_COMBOBOX, kHistogramStyles, {482, 284, 40, 200}, kHisto, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {205, CK_TEXT, "Shadows: 0%   Midtones: 0%   Highlights: 0%", {355, 299, 170, 10}, kHisto, 0, {}, U, U, U, U, {},
     CTF_TEXT_CENTER},

    // Info (9/2)
    {206, CK_CHECKBOX, "Show Blown Highlights", {358, 237, 138, 8}, kInfo, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr,
     CHECK},
    {207, CK_OWNERDRAW, "", {359, 262, 18, 18}, kInfo, 0, {0, 16777215}, GREY_128, U, U, U, {}, CTF_NO_HOVER, nullptr,
     nullptr, OWNER, {}, 0, GREY_128},
    {208, CK_TEXT, "RGB: 0,0,0", {381, 262, 100, 10}, kInfo, 0, {}, U, U, U, U, {}, CTF_NO_HOVER, nullptr, nullptr, 0,
     {}, 0, INFO_SHEET},
    {209, CK_TEXT, "HSL: 0,0,0", {381, 272, 100, 10}, kInfo, 0, {}, U, U, U, U, {}, CTF_NO_HOVER, nullptr, nullptr, 0,
     {}, 0, INFO_SHEET},
    {215, CK_TEXT, "x: 0\ny: 0", {486, 262, 35, 20}, kInfo, 0, {}, U, U, U, U, {}, CTF_NO_HOVER, nullptr, nullptr, 0,
     {}, 0, INFO_SHEET},
    {197, CK_TEXT, "", {361, 285, 160, 20}, kInfo, 0, {}, U, U, U, U, {}, CTF_NO_HOVER},

    // Prefs (9/3); the three lists wide enough for their longest rows
    {211, CK_TEXT, "On Start Up:", {355, 237, 50, 10}, kPrefs, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {212, CK_COMBOBOX, kStartUp, {409, 234, 84, 200}, kPrefs, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {213, CK_TEXT, "On Reset:", {355, 251, 50, 10}, kPrefs, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {214, CK_COMBOBOX, kOnReset, {409, 248, 84, 200}, kPrefs, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {227, CK_TEXT, "Language:", {355, 265, 50, 10}, kPrefs, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {228, CK_COMBOBOX, kLanguages, {409, 262, 84, 200}, kPrefs, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {219, CK_CHECKBOX, "Multi-CPU Off", {358, 278, 90, 8}, kPrefs, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, CHECK},
    {130, CK_CHECKBOX, "Instant Preview", {358, 288, 70, 8}, kPrefs, 0, {}, 0, 0, U, U, {}, CTF_NO_ACTION, nullptr,
     nullptr, CHECK},
    {132, CK_CHECKBOX, "FX Values", {444, 288, 60, 8}, kPrefs, 0, {}, 0, 0, U, U, {}, CTF_NO_ACTION, nullptr, nullptr,
     CHECK},
    {47, CK_CHECKBOX, "Histo Zoom", {358, 298, 55, 8}, kPrefs, 0, {}, 1, 1, U, U, {}, 0, nullptr, nullptr, CHECK},
    {138, CK_CHECKBOX, "Log Settings", {444, 298, 60, 8}, kPrefs, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, CHECK},

    // the bottom row
    {229, CK_CHECKBOX, "&Preview", {3, 317, 45, 8}, {}, AF_BOTTOM, {}, 1, 1, U, U, {}, 0, nullptr, nullptr, CHECK},
    {250, CK_PROGRESS, "", {52, 317, 68, 9}, {}, BOTTOM_LEFT, {}, U, U, U, U, {}, CTF_NO_HOVER},
    {210, CK_TEXT, "", {56, 317, 60, 10}, {}, BOTTOM_LEFT, {}, U, U, U, U, {}, CTF_TEXT_CENTER},
    {39, CK_COMBOBOX, kSplitViews, {132, 315, 65, 200}, {}, BOTTOM_CENTRE, {}, 0, U, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, LIST},
    {136, CK_CHECKBOX, "&Multiple", {200, 317, 37, 8}, {}, BOTTOM_CENTRE, {}, 0, U, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, CHECK},
    {137, CK_BUTTON, "Fit", {239, 315, 23, 13}, {}, BOTTOM_RIGHT, {}, 0},
    {139, CK_BUTTON, "100%", {266, 315, 23, 13}, {}, BOTTOM_RIGHT, {}, 0},
    {91, CK_BUTTON, "&-", {292, 315, 11, 13}, {}, BOTTOM_RIGHT},
    {129, CK_COMBOBOX, kZooms, {304, 315, 33, 200}, {}, BOTTOM_RIGHT, {}, DP_ZOOM_ROW_FIT, U, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, LIST},
    {92, CK_BUTTON, "&+", {338, 315, 11, 13}, {}, BOTTOM_RIGHT},
    // the manual, Cancel and OK stay in the bottom row as the window grows
    {89, CK_BUTTON, "&?", {409, 314, 15, 15}, {}, BOTTOM_RIGHT},
    {254, CK_BUTTON, "Cancel", {433, 314, 40, 15}, {}, BOTTOM_RIGHT},
    {255, CK_BUTTON, "OK", {478, 314, 40, 15}, {}, BOTTOM_RIGHT},
};

} // namespace

// Has to come after kRows, which it is built from. The rows have static storage, so they last as
// long as the table does.
const ControlTable kDepthonControlTable = MakeControlTable(kRows);

// Each entry holds the control, the number of its separator rows and those rows, which must be the
// positions of DASH in the texts above. No separator is the first or last row or next to another
// one; StepOverSeparator relies on this. The zoom list is not included, as ZoomDivisorOfRow
// answers its dashed row with 0.
const SeparatorRows kDepthonSeparators[3] = {
    {DC_MODE, 2, {1, 6}},
    {DC_SPLIT_VIEW, 1, {1}},
    {DC_SAT_METHOD, 2, {1, 5}},
};

// Replaces a separator row with a neighbour in the direction of the move. In the mode list, going
// from 7 up to 6 gives 5, and going from 5 down to 6 gives 7.
int StepOverSeparator(int control, int row, int previous)
{
    for (const SeparatorRows &s : kDepthonSeparators) {
        if (s.control != control)
            continue;
        // Only a step from the row directly below counts as moving up. A jump from elsewhere lands
        // on the row after the separator: row 6 picked while row 2 was current gives 7. Both
        // neighbours exist and are real entries, so the result needs no second check.
        for (int i = 0; i < s.count; i++)
            if (s.rows[i] == row)
                return previous == row + 1 ? row - 1 : row + 1;
    }
    // Ordinary rows and controls without separators come back unchanged.
    return row;
}

// Has three kinds of result: a positive divisor, -888 for Fit, and 0 for a row without a zoom. A
// caller has to sort out the last two before dividing by the result.
int ZoomDivisorOfRow(int row)
{
    // Tested before the range check, which would otherwise turn Fit into 0 because its row lies
    // beyond 13.
    if (row == DP_ZOOM_ROW_FIT)
        return -888;   // Fit
    // Catches the dashed row 14 as well as negative rows and rows past the end.
    if (row < 0 || row > 13)
        return 0;
    // Rows 0..11 are the divisors 1..12, so row 4 gives 5, shown as 20%. The last two rows leave
    // this pattern and are set one by one.
    return row < 12 ? row + 1 : row == 12 ? 14 : DP_ZOOM_LARGEST_DIVISOR;
}

// The reverse of ZoomDivisorOfRow for the listed divisors: row 12 gives 14, and 14 gives row 12
// again.
int ZoomRowOfDivisor(int divisor)
{
    // Covers the -888 of Fit, but 0 and other negative values end at Fit too, so the dashed row
    // does not survive a round trip.
    if (divisor < 1)
        return DP_ZOOM_ROW_FIT;
    // A divisor that is not listed goes to the next larger one: 13 gives row 12, which stands for
    // 14, and 15 gives row 13. Anything larger also stays at row 13, the strongest reduction in
    // the list.
    return divisor <= 12 ? divisor - 1 : divisor <= 14 ? 12 : 13;
}
