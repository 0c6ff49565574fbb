/*
 * Describes the whole filter window as constant data and answers which combo rows are dashes. The
 * item strings come first because kRows points at them; an item's position in its string is the
 * value its control holds, so code that compares such values depends on the order here. kRows
 * becomes kTintoraControlTable, while kTintoraSeparators records separately where the dashes
 * stand, and the two must change together. On a command event LeaveSeparator calls
 * StepOverSeparator, which asks IsSeparatorRow, which finds the combo's entry through
 * SeparatorRowsOf. Nothing here changes at run time.
 */
#include "products/colour_correction/control_table.h"

namespace {

// Separator rows: dashes, as long as the lists' widest items.
#define DASH40 "----------------------------------------"
// The dashes are macros, not arrays, because only literals standing side by side are joined into
// one string at compile time. Their length affects just the look of a row; the line breaks around
// them decide the row numbers.
#define DASH31 "-------------------------------"
#define DASH30 "------------------------------"
#define DASH28 "----------------------------"
#define DASH10 "----------"

// Items count from 0 and the dashes count too: Autodetect is row 2, the value and default of combo
// 60. One more item before the second dashes would move them from row 6 to 7, and the entry for 60
// in kTintoraSeparators would have to follow.
const char kCastTypes[] = "Off\n" DASH40 "\nAutodetect\nStandard\nGreen Cast\nRed/Orange Cast\n" DASH40
                          "\nStandard Light\nSpecial Case\nOld Photo\nExtreme Cast";
// The row is not the number in the name: Auto1 to Auto3 are rows 1 to 3, but row 4 is Auto5 and
// Auto4 is row 7. Combo 31 starts on row 5, the color boxes.
const char kMethods[] = "Sample Area\nAuto1 - Full Range\nAuto2 - Midtones\nAuto3 - Highlight\nAuto5 - Weighted Mid\n"
                        "Manual - Color Boxes\nPreset\nAuto4 - Multiple";
// Row 0, RGB, is the start of combo 62 and agrees with the starting captions of sliders 5 to 7,
// Red, Green and Blue from 0 to 255. The dashes are row 4, so ColorTemperature is 5.
const char kColourModels[] = "RGB\nHSL\nLab\nYCbCr\n" DASH28 "\nColorTemperature";
// Rows 0 to 6 are also the indexes of kContrastOfLevel, so the order must match that array.
// Normal, row 3, gives 20 there, which is the starting value of slider 40 as well. Manual comes
// after the second dashes, as row 8.
const char kAutoContrast[] = "Off\n" DASH31 "\nMild\nNormal\nStrong\nIntense\nExtreme\n" DASH31 "\nManual";
// The two groups between the dashes are computed differently: AnalyseExposureFix sends Autodetect
// to Fix Highlights to the histogram search by a range test, and Mild to Extreme to the
// calculation from the mean. The first four must therefore stay next to each other.
const char kExposureFix[] = "Off\n" DASH31 "\nAutodetect\nEnhance Shadows\nBalance Midtones\nFix Highlights\n" DASH31
                            "\nMild\nNormal\nStrong\nIntense\nExtreme";
// Normal, row 0, is both the start of combo 54 and the first row above the dashes; the dashes at
// rows 1 and 5 set off the averaging methods from the single colors.
const char kSaturationMethods[] = "Normal\n" DASH31 "\nMedian\nLuminance\nAverage\n" DASH31
                                  "\nRed\nGreen\nBlue\nCyan\nMagenta\nYellow";
// Four dash rows, at 1, 6, 10 and 15, fill all the places in SeparatorRows::rows. A further group
// would need a longer array there and a higher limit in IsSeparatorRow.
const char kSplitViews[] = "Split View Off\n" DASH30 "\nRight View\nLeft View\nBottom View\nTop View\n" DASH30
                           "\nCast Types Vert.\nCast Types Horiz.\nAdjust Cast\n" DASH30
                           "\nHue Stripes\nColor Temp. Stripes\nHue Grid\nColor Temp. Grid\n" DASH30 "\nExposure Stripes";
// Combo 28 starts with value 1, so the window's starting row is Expert Mode.
const char kModes[] = "Easy Mode\nExpert Mode";
const char kStartUp[] = "Previous Settings\nDefault Settings\nOriginal Image\nLogged Settings\nAuto1\nAuto2\nAuto3\nAuto4";
// This list shares names with kStartUp but not their numbers: Previous Settings is row 0 there and
// 2 here, Logged Settings row 3 there and 4 here. A value from one list must not be used for the
// other.
const char kOnReset[] = "Default Settings\nOriginal Image\nPrevious Settings\nOwn Defaults\nLogged Settings";
// each language in its own words (Windows-1252)
const char kLanguages[] = "English\nDeutsch\nNederlands\nFran\xE7" "ais\nEspa\xF1ol\nPortugu\xEAs\nRom\xE2na";
// The dashes are row 14 and Fit is row 15, the number HandleDoubleClick sends to the zoom for the
// hand tool. Adding or removing a step above Fit would make that number choose something else.
const char kZooms[] = "100%\n50%\n33%\n25%\n20%\n16%\n14%\n12%\n11%\n10%\n9%\n8%\n7%\n6%\n" DASH10 "\nFit";
const char kHistogramTypes[] = "RGB\nIntensity\nLuminosity\nRed\nGreen\nBlue\nHue\nSaturation\nLightness\nColors\n"
                               "Cyan\nMagenta\nYellow\nBlack\nWhite";
const char kHistogramStyles[] = "Filled\nGradient\nLine\nDot";

// Keeps the positional rows short. A row must fill the columns before the one it needs, and U
// marks those as unset where a 0 would be a real value.
const int U = CT_UNSET;
// The three bytes are equal, so the value reads the same in either byte order: 128 * 65536 + 128 *
// 256 + 128 = 8421504.
const int WHITE_GREY = 8421504;   // grey 128, 0x00BBGGRR
// The largest 24-bit color, 0xFFFFFF: the color boxes keep a whole color as their value, so their
// range must reach this far.
const int COLOUR_MAX = 16777215;

// Anchors of the bottom row and the tool buttons.
const int BOTTOM_LEFT = AF_LEFT | AF_BOTTOM;
const int BOTTOM_RIGHT = AF_RIGHT | AF_BOTTOM;
const int BOTTOM_CENTRE = AF_CENTER_X | AF_BOTTOM;
const int TOP_RIGHT = AF_RIGHT | AF_TOP;

// CHECK and LIST are the same number, 3, because button and combo box styles are numbered
// separately in Win32. The kind in the row gives the number its meaning, so one must not be used
// on the other's rows.
const int CHECK = STYLE_AUTO_CHECKBOX;
const int LIST = STYLE_DROPDOWN_LIST;
const int OWNER = STYLE_OWNERDRAW_BUTTON;
// Carried by rows 61, 26, 45 and 53, the captions beside the Cast Type, Auto Contrast, Exposure
// Fix and Sat. Method lists. HandleDoubleClick looks the label up in kLabelResets to find the
// setting to put back.
const int LABEL = CTF_TEXT_RIGHT | CTF_NOTIFY | CTF_NO_ACTION;   // a label that answers double clicks

// { n, kind, text, {x, y, w, h}, {tab, sheet}, anchors, {min, max}, value, default, gamma,
//   divisor, {line, page}, flags, image, label, style, {value box w, h} }
const ControlRow kRows[] = {
    // tool buttons over the preview, the preset menu, the mode and Reset
    {199, CK_IMAGE, "", {280, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "hand_off.bmp"},
    {200, CK_IMAGE, "", {295, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "marqee_on.bmp"},
    {201, CK_IMAGE, "", {310, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "eyedropper_off.bmp"},
    {202, CK_IMAGE, "", {325, 6, 13, 12}, {}, TOP_RIGHT, {}, U, U, U, U, {}, CTF_NOTIFY, "splitdrag_off.bmp"},
    {68, CK_IMAGE, "", {355, 5, 11, 11}, {}, 0, {}, U, U, U, U, {}, CTF_NOTIFY, "buttonmenu_simple2.bmp"},
    {64, CK_TEXT, "Mode", {377, 6, -1, -1}, {}, 0, {}, U, U, U, U, {}, CTF_NO_HOVER},
    {28, CK_COMBOBOX, kModes, {405, 4, 70, 200}, {}, 0, {}, 1, U, U, U, {}, 0, nullptr, nullptr, LIST},
    {73, CK_BUTTON, "&Reset", {491, 3, 35, 15}, {}, 0, {}, U, U, U, U, {}, CTF_MENU_EVENTS},
    {31, CK_COMBOBOX, kMethods, {405, 3, 90, 200}, {}, 0, {}, 5, U, U, U, {}, CTF_UPDATE | CTF_HIDDEN, nullptr,
     nullptr, LIST},

    // tab 109: Cast
    {109, CK_TAB, "Cast\nColor", {353, 21, 174, 92}, {}, AF_RIGHT, {}, 0},
    {74, CK_BUTTON, "Auto&1", {360, 38, 28, 14}, {109, 0}, 0, {}, 0},
    {75, CK_BUTTON, "Auto&2", {391, 38, 28, 14}, {109, 0}, 0, {}, 0},
    {76, CK_BUTTON, "Auto&3", {422, 38, 28, 14}, {109, 0}, 0, {}, 0},
    {77, CK_BUTTON, "Auto&4", {463, 38, 28, 14}, {109, 0}, 0, {}, 0},
    {78, CK_BUTTON, "Auto&5", {494, 38, 28, 14}, {109, 0}, 0, {}, 0},
    {61, CK_TEXT, "Cast Type", {355, 57, 50, 10}, {109, 0}, 0, {}, U, U, U, U, {}, LABEL},
    {60, CK_COMBOBOX, kCastTypes, {409, 55, 60, 200}, {109, 0}, 0, {}, 2, 2, U, U, {}, CTF_UPDATE, nullptr, nullptr,
     LIST},
    {21, CK_CHECKBOX, "Precise", {479, 56, 42, 10}, {109, 0}, 0, {}, 1, U, U, U, {}, 0, nullptr, nullptr, CHECK},
    {4, CK_SLIDER, "Adjust Cast", {405, 71, 94, 7}, {109, 0}, 0, {-100, 100}, 0, 0},
    {81, CK_SLIDER, "Highlights", {405, 81, 94, 7}, {109, 0}, 0, {-100, 100}, 0, 0},
    {82, CK_SLIDER, "Shadows", {405, 91, 94, 7}, {109, 0}, 0, {-100, 100}, 0, 0},
    {94, CK_TEXT, "", {355, 103, 170, 8}, {109, 0}},

    // tab 109: Color
    {46, CK_TEXT, "Source:", {375, 43, 30, 10}, {109, 1}, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {30, CK_OWNERDRAW, "", {409, 40, 15, 15}, {109, 1}, 0, {0, COLOUR_MAX}, WHITE_GREY, WHITE_GREY, U, U, {},
     CTF_COLOUR_BOX, nullptr, nullptr, OWNER},
    {23, CK_CHECKBOX, "<->", {439, 43, 20, 10}, {109, 1}, 0, {}, 1, U, U, U, {}, CTF_CLASSIC, nullptr, nullptr,
     CHECK | STYLE_PUSH_LIKE},
    {48, CK_TEXT, "Target:", {463, 43, 30, 10}, {109, 1}, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {32, CK_OWNERDRAW, "", {496, 40, 15, 15}, {109, 1}, 0, {0, COLOUR_MAX}, WHITE_GREY, WHITE_GREY, U, U, {},
     CTF_COLOUR_BOX, nullptr, nullptr, OWNER},
    {63, CK_TEXT, "Color Model", {355, 66, 50, 10}, {109, 1}, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {62, CK_COMBOBOX, kColourModels, {409, 63, 60, 200}, {109, 1}, 0, {}, 0, 0, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, LIST},
    {44, CK_TEXT, "-----", {474, 65, 50, 10}, {109, 1}, 0, {}, U, U, U, U, {}, CTF_TEXT_CENTER},
    {5, CK_SLIDER, "Red", {405, 80, 92, 7}, {109, 1}, 0, {0, 255}, 128, 128, U, U, {}, CTF_UPDATE, nullptr, nullptr,
     0, {20, 9}},
    {6, CK_SLIDER, "Green", {405, 90, 92, 7}, {109, 1}, 0, {0, 255}, 128, 128, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, 0, {20, 9}},
    {7, CK_SLIDER, "Blue", {405, 100, 92, 7}, {109, 1}, 0, {0, 255}, 128, 128, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, 0, {20, 9}},

    // tab 110: Brightness
    {110, CK_TAB, "Brightness\nExtras", {353, 119, 174, 95}, {}, AF_RIGHT, {}, 0},
    {26, CK_TEXT, "Auto Contrast", {355, 139, 50, 10}, {110, 0}, 0, {}, U, U, U, U, {}, LABEL},
    {20, CK_COMBOBOX, kAutoContrast, {409, 136, 65, 200}, {110, 0}, 0, {}, 3, 3, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, LIST},
    {33, CK_CHECKBOX, "Boost", {479, 137, 42, 10}, {110, 0}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, CHECK},
    {40, CK_SLIDER, "Contrast (%)", {405, 151, 90, 7}, {110, 0}, 0, {0, 1500}, 20, 20, U, 100, {}, 0, nullptr,
     nullptr, 0, {22, 9}},
    {45, CK_TEXT, "Exposure Fix", {355, 166, 50, 10}, {110, 0}, 0, {}, U, U, U, U, {}, LABEL},
    {9, CK_COMBOBOX, kExposureFix, {409, 164, 65, 200}, {110, 0}, 0, {}, 2, 2, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, LIST},
    // (Exposure's track starts a little right of the others so that its long label stays inside
    // the tab; its value box stays in line with theirs)
    {8, CK_SLIDER, "Exposure (EV)", {410, 179, 87, 7}, {110, 0}, 0, {-300, 300}, 0, 0, U, 100, {}, 0, nullptr,
     nullptr, 0, {20, 9}},
    {13, CK_SLIDER, "Sensitivity", {405, 189, 92, 7}, {110, 0}, 0, {-100, 100}, 0, 0, U, U, {}, 0, nullptr,
     nullptr, 0, {20, 9}},
    {49, CK_CHECKBOX, "Sat &Fix", {405, 201, 42, 10}, {110, 0}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, CHECK},
    {24, CK_CHECKBOX, "Histo Fix", {449, 201, 75, 10}, {110, 0}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr,
     CHECK},

    // tab 110: Extras
    {41, CK_SLIDER, "Highlights", {405, 136, 94, 7}, {110, 1}, 0, {-64, 64}, 0, 0},
    {51, CK_SLIDER, "H-Contrast", {405, 146, 94, 7}, {110, 1}, 0, {-64, 64}, 0, 0},
    {43, CK_SLIDER, "Shadows", {405, 161, 94, 7}, {110, 1}, 0, {-64, 64}, 0, 0},
    {52, CK_SLIDER, "S-Contrast", {405, 172, 94, 7}, {110, 1}, 0, {-64, 64}, 0, 0},
    {53, CK_TEXT, "Sat. Method", {355, 188, 50, 10}, {110, 1}, 0, {}, U, U, U, U, {}, LABEL},
    {54, CK_COMBOBOX, kSaturationMethods, {409, 186, 60, 200}, {110, 1}, 0, {}, 0, 0, U, U, {}, CTF_UPDATE,
     nullptr, nullptr, LIST},
    {55, CK_SLIDER, "Saturation", {405, 201, 94, 7}, {110, 1}, 0, {-100, 100}, 0, 0},

    // tab 111: Help
    {111, CK_TAB, "Help\nHisto\nInfo\nPrefs", {353, 218, 174, 92}, {}, AF_RIGHT, {}, 0},
    {42, CK_TEXT, "", {354, 231, 171, 76}, {111, 0}},
    {47, CK_TEXT, "", {359, 232, 161, 74}, {111, 0}},
    {59, CK_CHECKBOX, "", {514, 297, 9, 9}, {111, 0}, 0, {}, 1, 1, U, U, {}, 0, nullptr, nullptr, CHECK},

    // tab 111: Histo
    {98, CK_OWNERDRAW, "", {354, 233, 171, 48}, {111, 1}, 0, {}, U, U, U, U, {},
     CTF_NO_HOVER | CTF_DRAW_EVENTS | CTF_NO_ACTION, nullptr, nullptr, OWNER},
    {93, CK_COMBOBOX, kHistogramTypes, {357, 284, 40, 200}, {111, 1}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr,
     LIST},
    {92, CK_TEXT, "Peak: 0  Mean: 0", {407, 286, 100, 10}, {111, 1}},
    {89, CK_COMBOBOX, kHistogramStyles, {482, 284, 40, 200}, {111, 1}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr,
     LIST},
    {88, CK_TEXT, "Shadows: 0%   Midtones: 0%   Highlights: 0%", {355, 299, 170, 10}, {111, 1}},

    // tab 111: Info
    {17, CK_CHECKBOX, "Show Blown Highlights", {358, 237, 138, 8}, {111, 2}, 0, {}, 0, 0, U, U, {}, CTF_NO_HOVER,
     nullptr, nullptr, CHECK},
    {39, CK_CHECKBOX, "B/W", {358, 245, 28, 13}, {111, 2}, 0, {}, 0, 0, U, U, {}, CTF_NO_HOVER, nullptr, nullptr,
     CHECK},
    {29, CK_CHECKBOX, "Neutral", {403, 245, 50, 13}, {111, 2}, 0, {}, 0, 0, U, U, {}, CTF_NO_HOVER, nullptr, nullptr,
     CHECK},
    {18, CK_OWNERDRAW, "", {357, 262, 18, 18}, {111, 2}, 0, {0, COLOUR_MAX}, WHITE_GREY, U, U, U, {},
     CTF_COLOUR_BOX | CTF_NO_HOVER, nullptr, nullptr, OWNER},
    {95, CK_TEXT, "RGB: 0,0,0", {377, 262, 100, 10}, {111, 2}, 0, {}, U, U, U, U, {}, CTF_NO_HOVER},
    {96, CK_TEXT, "HSL: 0,0,0", {377, 272, 100, 10}, {111, 2}, 0, {}, U, U, U, U, {}, CTF_NO_HOVER},
    {84, CK_TEXT, "x: 0\ny: 0", {482, 262, 35, 20}, {111, 2}, 0, {}, U, U, U, U, {}, CTF_NO_HOVER},
    {197, CK_TEXT, "", {357, 285, 160, 20}, {111, 2}, 0, {}, U, U, U, U, {}, CTF_NO_HOVER},

    // tab 111: Prefs (the three lists wide enough for their longest rows in every language)
    {85, CK_TEXT, "On Start Up:", {355, 238, 50, 10}, {111, 3}, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {11, CK_COMBOBOX, kStartUp, {409, 236, 84, 200}, {111, 3}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {86, CK_TEXT, "On Reset:", {355, 253, 50, 10}, {111, 3}, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {34, CK_COMBOBOX, kOnReset, {409, 250, 84, 200}, {111, 3}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {69, CK_TEXT, "Language:", {355, 267, 50, 10}, {111, 3}, 0, {}, U, U, U, U, {}, CTF_TEXT_RIGHT},
    {79, CK_COMBOBOX, kLanguages, {409, 264, 84, 200}, {111, 3}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr, LIST},
    {27, CK_CHECKBOX, "Instant Preview", {358, 288, 67, 8}, {111, 3}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr,
     CHECK},
    {83, CK_CHECKBOX, "B/W Before Correction", {435, 288, 90, 8}, {111, 3}, 0, {}, 0, 0, U, U, {}, 0, nullptr,
     nullptr, CHECK},
    {56, CK_CHECKBOX, "Histo Zoom", {358, 298, 55, 8}, {111, 3}, 0, {}, 1, 1, U, U, {}, 0, nullptr, nullptr, CHECK},
    {38, CK_CHECKBOX, "Log Settings", {435, 298, 70, 8}, {111, 3}, 0, {}, 0, 0, U, U, {}, 0, nullptr, nullptr,
     CHECK},

    // the bottom row (the framework's progress bar is placed before 97)
    {229, CK_CHECKBOX, "&Preview", {3, 317, 45, 8}, {}, BOTTOM_LEFT, {}, 1, U, U, U, {}, 0, nullptr, nullptr, CHECK},
    {97, CK_TEXT, "", {56, 317, 60, 10}, {}, BOTTOM_LEFT},
    {25, CK_COMBOBOX, kSplitViews, {132, 315, 65, 200}, {}, BOTTOM_CENTRE, {}, 0, U, U, U, {}, CTF_UPDATE, nullptr,
     nullptr, LIST},
    {12, CK_CHECKBOX, "&Multi", {200, 317, 37, 10}, {}, BOTTOM_CENTRE, {}, 0, U, U, U, {}, 0, nullptr, nullptr,
     CHECK},
    {138, CK_BUTTON, "Fit", {239, 315, 23, 13}, {}, BOTTOM_RIGHT, {}, 0},
    {139, CK_BUTTON, "100%", {266, 315, 23, 13}, {}, BOTTOM_RIGHT, {}, 0},
    {91, CK_BUTTON, "&-", {292, 315, 11, 13}, {}, BOTTOM_RIGHT},
    {87, CK_COMBOBOX, kZooms, {304, 315, 33, 200}, {}, BOTTOM_RIGHT, {}, 0, U, U, U, {}, CTF_UPDATE, nullptr, nullptr,
     LIST},
    {90, CK_BUTTON, "&+", {338, 315, 11, 13}, {}, BOTTOM_RIGHT},
    {99, CK_BITMAP, "", {4, 3, 351, 304}, {}, 0, {}, U, U, U, U, {}, CTF_HIDDEN | CTF_NO_HOVER | CTF_NOTIFY, nullptr,
     nullptr, STYLE_BITMAP | STYLE_CENTER_IMAGE},
    // the manual, Cancel and OK stay in the bottom row as the window grows
    {100, CK_BUTTON, "&?", {409, 314, 15, 15}, {}, BOTTOM_RIGHT},
    {254, CK_BUTTON, "Cancel", {433, 314, 40, 15}, {}, BOTTOM_RIGHT},
    {255, CK_BUTTON, "OK", {478, 314, 40, 15}, {}, BOTTOM_RIGHT},
};

} // namespace

// A const at namespace scope would be private to this file; the extern declaration in the included
// header is what lets other files link to it.
const ControlTable kTintoraControlTable = MakeControlTable(kRows);

// The numbers are positions in the item strings above. For combo 25, Split View Off is 0, the
// first dashes 1, four views take 2 to 5 and the next dashes are 6. Nothing checks them against
// the strings, so recount after each edit.
const SeparatorRows kTintoraSeparators[] = {
    {9, {1, 6, -1, -1}},  {20, {1, 7, -1, -1}}, {25, {1, 6, 10, 15}},
    {54, {1, 5, -1, -1}}, {60, {1, 6, -1, -1}}, {62, {4, -1, -1, -1}},
};
// The header declares the array without a length, so other files can't use sizeof or a range loop
// on it and need this count.
const int kTintoraSeparatorCount = sizeof kTintoraSeparators / sizeof kTintoraSeparators[0];

// Looks through the entries in order and returns a pointer into the constant array, which the
// caller must not free.
const SeparatorRows *SeparatorRowsOf(int control)
{
    // The loop variable has to be a reference: the address returned is then that of the array
    // element, not of a copy that ends with the loop.
    for (const SeparatorRows &s : kTintoraSeparators)
        if (s.control == control)
            return &s;
    // The normal answer for controls without a listed entry, such as buttons and the zoom combo
    // 87, since LeaveSeparator asks for each command event.
    return nullptr;
}

// False both for an ordinary row and for a control with no entry, so callers need no check of
// their own.
bool IsSeparatorRow(int control, int row)
{
    const SeparatorRows *s = SeparatorRowsOf(control);
    // Three things end the loop: no entry, four places read, or the first -1. The limit of 4
    // matters for combo 25, which has no -1 to stop at. Since the loop stops before comparing a
    // -1, a row of -1 never matches.
    for (int i = 0; s && i < 4 && s->rows[i] >= 0; i++)
        if (s->rows[i] == row)
            return true;
    return false;
}

// In combo 25, going from row 7 up to the dashes at 6 gives 5, and going from 5 down to them gives
// 7. The result is a real item because no list starts or ends with dashes or has two dash rows
// together.
int StepOverSeparator(int control, int row, int previous)
{
    // LeaveSeparator compares the result with the value it passed in, so an unchanged row means
    // that it sets nothing.
    if (!IsSeparatorRow(control, row))
        return row;
    // Only a step from the row directly below moves up. A jump, such as from row 9 to the dashes
    // at 6, goes on to 7 although the user came from below.
    return previous == row + 1 ? row - 1 : row + 1;
}
