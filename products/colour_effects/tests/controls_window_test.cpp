// Huevara's filter window as BuildControls leaves it, in the visual-style branch of the Wine
// prefix the program runs in (the default prefix: the classic look; tools/themed-exec.sh: the
// user's visual style on): every control of the table with its kind, texts, place in dialog
// units and in the real window's pixels, range, value, default and the rest of its row; the
// census of kinds; the controls that need a closer look, one by one with the values they must
// have; the sheets that show on each page; the switch to German and back; the caption files
// and bitmaps of the program.
#include "effects_window_test.h"
#include "effects_layout_checks.h"
#include "products/colour_effects/control_table.h"
#include "products/colour_effects/render_controls.h"

using namespace effects_window_test;

const char *GetAboutText() { return kColourEffectsProfile.aboutText; }

namespace {

const EffectsWindow &kWindow = kColourEffectsWindow;

struct HuevaraWindowTest : EffectsWindowTest {
    const EffectsProfile &Profile() const override { return kColourEffectsProfile; }
};

std::vector<int> Place(int n)
{
    return {GetControlPosition(n, 0), GetControlPosition(n, 1), GetControlPosition(n, 2), GetControlPosition(n, 3)};
}
using V = std::vector<int>;

bool Shown(int n)
{
    return IsWindowVisible(MainWindowOf(n)) != 0;
}

std::string Item(int n, int item)
{
    char text[256] = "";
    GetControlItemText(n, item, text, sizeof text);
    return text;
}

// The product's 367 controls by kind, as the window set-up gives their census.
TEST(HuevaraControlTable, HoldsTheKindsOfItsCensus)
{
    std::map<int, int> kinds;
    for (size_t i = 0; i < kWindow.controlCount; i++)
        if (!IsTemplateItem(kWindow.controls[i].row.kind))
            kinds[kWindow.controls[i].row.kind]++;
    const std::map<int, int> census = {
        {CK_SLIDER, 166}, {CK_CHECKBOX, 39}, {CK_OWNERDRAW, 34}, {CK_COMBOBOX, 32}, {CK_IMAGE, 27},
        {CK_TEXT, 25},    {CK_BUTTON, 17},   {CK_GROUPBOX, 13},  {CK_LISTBAR, 8},   {CK_TAB, 3},
        {CK_LISTVIEW, 1}, {CK_TOOLBAR, 1},   {CK_EDIT, 1},
    };
    EXPECT_EQ(kinds, census);
    // 295 settings controls (0..309) and 72 of window state (310..399)
    int settings = 0, state = 0;
    for (size_t i = 0; i < kWindow.controlCount; i++) {
        const ControlRow &row = kWindow.controls[i].row;
        if (!IsTemplateItem(row.kind))
            (row.n < 310 ? settings : state)++;
    }
    EXPECT_EQ(settings, 295);
    EXPECT_EQ(state, 72);
}

// The renderer reads its controls by number (render_controls.h): each is a control of the table.
TEST(HuevaraControlTable, TheRenderersControlsAreInTheTable)
{
    const int kRenderControls[] = {
        RC_MASK_METHOD, RC_MASK_INVERT, RC_MASK_COLOUR_INVERT, RC_MASK_SATURATION_INVERT, RC_MASK_BRIGHTNESS_INVERT,
        RC_MASK_SATURATION_LIMIT, RC_MASK_BRIGHTNESS_TONE, RC_MASK_BRIGHTNESS_LIMIT, RC_MASK_SATURATION_TONE,
        RC_MASK_OFFSET, RC_MASK_DENSITY, RC_MASK_ELLIPTICAL, RC_MASK_ROTATION, RC_MASK_KEY_COLOUR, RC_SHOW_MASK,
        RC_SHOW_BRUSH, RC_MASK_COLOUR_LIMIT, RC_MASK_TONE_SHADOWS, RC_MASK_TONE_MIDTONES, RC_MASK_TONE_HIGHLIGHTS,
        RC_MASK_TONES, RC_BRUSH_INTENSITY, RC_BRUSH_INVERT, RC_BRUSH_AMOUNT, RC_BRUSH_OPACITY, RC_BRUSH_COLOUR,
        RC_BRUSH_TOLERANCE, RC_VIGNETTE, RC_VIGNETTE_SIZE, RC_VIGNETTE_DENSITY, RC_VIGNETTE_SHAPE,
        RC_VIGNETTE_ROTATION, RC_VIGNETTE_COLOUR, RC_VIGNETTE_INVERT, RC_GRAIN, RC_GRAIN_SIZE, RC_GRAIN_HIGHLIGHTS,
        RC_GRAIN_SHADOWS, RC_GRAIN_MIDTONES, RC_GRAIN_COLOR, RC_GRAIN_SCALE_TO_IMAGE, RC_FADE_MAIN, RC_FADE_LUMINANCE,
        RC_FADE_COLOR, RC_FADE_SATURATION, RC_FADE_LIGHTNESS, RC_FRAME, RC_FRAME_COLOUR, RC_FRAME_BORDER_COLOUR,
        RC_FRAME_INSIDE, RC_FRAME_OUTSIDE, RC_FRAME_BORDER, RC_FRAME_OUTER_EDGE, RC_FRAME_MIDDLE_EDGE,
        RC_FRAME_INNER_EDGE, RC_FRAME_CELL, RC_FRAME_EDGE_SEED, RC_FRAME_ROUNDNESS, RC_FRAME_SOFTNESS,
        RC_FRAME_PATTERN, RC_FRAME_RECTANGULAR, RC_FRAME_BORDER_ONLY, RC_GLOW, RC_SPLIT_VIEW, RC_SPLIT_SIDE_BY_SIDE,
        RC_INSTANT_PREVIEW, RC_PREVIEW, RC_MULTI_CPU_OFF, RC_TIMING_TEXT, RC_SHOW_BLOWN, RC_INFO_TAB, RC_MAIN_TAB,
        RC_HISTOGRAM, RC_HISTOGRAM_TYPE, RC_HISTOGRAM_STYLE, RC_HISTOGRAM_NO_GAPS, RC_HISTOGRAM_ZOOM,
        // Huevara's own (render_controls.h)
        RC_COLORSHIFT, RC_COLORSHIFT_TYPE, RC_SHIFT_RED_HUE, RC_SHIFT_GREEN_HUE, RC_SHIFT_BLUE_HUE, RC_SHIFT_RED_SAT,
        RC_SHIFT_GREEN_SAT, RC_SHIFT_BLUE_SAT, RC_SUMMER, RC_WARMTH, RC_TINT, RC_SKY, RC_FOLIAGE, RC_SKIN,
        RC_POLARIZER_BRIGHTNESS, RC_GRAD_TYPE, RC_GRAD, RC_GRAD_OFFSET, RC_GRAD_DENSITY, RC_GRAD_ROTATION,
        RC_GRAD_BRIGHTNESS, RC_GRAD_COLOUR_1, RC_GRAD_COLOUR_2, RC_GRAD_COLOUR_3, RC_ND_BRIGHTNESS, RC_ND_CONTRAST,
        RC_ND_OFFSET, RC_ND_DENSITY, RC_ND_ROTATION, RC_ND_TYPE, RC_COLOR_COLOUR, RC_SELECT_INTENSITY,
        RC_SELECT_TOLERANCE, RC_PAPER, RC_PAPER_GLOSS, RC_PAPER_HIGHLIGHTS, RC_DIFFUSION, RC_DIFFUSION_RADIUS,
        RC_DIFFUSION_SHAPE, RC_DIFFUSION_OFFSET, RC_DIFFUSION_DENSITY, RC_DIFFUSION_ROTATION, RC_GLOW_RADIUS,
        RC_GLOW_COLOUR,
    };
    for (int n : kRenderControls)
        EXPECT_NE(FindEffectsControl(kWindow, n), nullptr) << n;
    // the five sliders of each Main group that switch the group on
    for (const auto &group : kMainGroupSliders)
        for (int n : group) {
            const EffectsControl *c = FindEffectsControl(kWindow, n);
            ASSERT_NE(c, nullptr) << n;
            EXPECT_EQ(c->row.kind, CK_SLIDER) << n;
        }
}

TEST_F(HuevaraWindowTest, EveryControlOfTheTableStandsAsItsRowSays)
{
    gCheck = [] {
        CheckEveryRow(kWindow, 367, "Huevara 1.09");
        // the ids the product leaves free keep their places in the settings vector
        for (int n : {89, 165, 183, 201, 210, 296, 297, 298, 299, 300, 301, 302, 307, 308, 309, 373, 380, 382, 383})
            EXPECT_FALSE(Entry(n).inUse) << n;
    };
    Run();
}

// The controls that need a closer look, one by one with the values they must have.
TEST_F(HuevaraWindowTest, TheSingledOutControlsHaveTheirGivenValues)
{
    gCheck = [] {
        const Branch branch = CurrentBranch();

        // the window set-up: WebDings in font slot 0 for the Reset arrow, the preview's place
        EXPECT_EQ(Entry(324).font, GetFontSlot(0));
        // in WebDings where the system has it, else in Marlett; a symbol face that is
        // installed is the one the arrow is drawn in
        LOGFONTA face = {};
        GetObjectA(GetFontSlot(0), sizeof face, &face);
        const bool webdings = IsFontFaceInstalled("Webdings");
        EXPECT_STREQ(face.lfFaceName, webdings ? "WebDings" : "Marlett");
        if (webdings || IsFontFaceInstalled("Marlett")) {
            HDC dc = GetDC(MainWindowOf(324));
            HGDIOBJ old = SelectObject(dc, GetFontSlot(0));
            char used[LF_FACESIZE] = "";
            GetTextFaceA(dc, sizeof used, used);
            SelectObject(dc, old);
            ReleaseDC(MainWindowOf(324), dc);
            EXPECT_STRCASEEQ(used, face.lfFaceName);
        }
        EXPECT_EQ(Place(HC_PREVIEW), (V{5, 22, 340, 287}));
        const int previewEvents = CP_DRAW_EVENTS | CP_HOVER_EVENTS | CP_MENU_EVENTS;
        EXPECT_EQ(Entry(HC_PREVIEW).properties & previewEvents, previewEvents);
        EXPECT_TRUE(GetWindowLongA(gFilterWindow.window, GWL_STYLE) & WS_MAXIMIZEBOX);
        EXPECT_TRUE(GetWindowLongA(gFilterWindow.window, GWL_STYLE) & WS_MINIMIZEBOX);
        EXPECT_EQ(GetWindow(gFilterWindow.window, GW_CHILD), MainWindowOf(141)) << "the preview tabs on top";

        // what BuildControls declares before the language texts replace it
        EXPECT_EQ(GetControlItemCount(0), 4);
        EXPECT_EQ(GetControlValue(0), 3);
        EXPECT_EQ(Item(310, 0), "Presets");
        EXPECT_EQ(Item(310, 1), "Main");
        EXPECT_EQ(Item(354, 1), "   Contrast");
        EXPECT_EQ(Item(75, 2), "Linear Middel");
        EXPECT_EQ(std::string(GetControlText(13)), "Ovality");
        EXPECT_EQ(std::string(GetControlText(208)), "Color");
        EXPECT_EQ(std::string(GetControlText(74)), "Midtones");
        EXPECT_NE(std::string(GetControlText(326)).find("Grisella"), std::string::npos) << "the declared help text";
        EXPECT_EQ(GetControlItemCount(168), 9) << "a final line break adds no item";
        EXPECT_EQ(std::string(GetControlText(340)), "");

        // the Main page: the effect-group combo with its 30 items, hidden with Prev and Next
        EXPECT_EQ(GetControlItemCount(303), 30);
        EXPECT_EQ(Item(303, 7), std::string(38, '-'));
        EXPECT_EQ(Item(303, 13), "Color Warmth");
        EXPECT_EQ(Item(303, 29), "Fade");
        EXPECT_STREQ(Entry(303).labelText, "Effect");
        for (int n : {303, 305, 306}) {
            EXPECT_EQ(GetControlState(n), 0) << n;
            EXPECT_EQ(GetHomeSheet(n, 0), 310) << n;
            EXPECT_EQ(GetHomeSheet(n, 1), 1) << n;
        }
        EXPECT_EQ(Place(100), (V{395, 52, 112, 104}));
        EXPECT_EQ(GetControlBackColor(100), 0u);
        // Color's box and Bicolor's first box share their place
        EXPECT_EQ(Place(128), Place(123));
        EXPECT_EQ(GetControlValue(128), 0x0080FF);
        EXPECT_EQ(GetControlValue(131), 0xFF8000);
        EXPECT_EQ(GetControlRange(20, 0), -300);
        EXPECT_EQ(Entry(20).divisor, 100);
        // the links of Shadows and Highlights keep no default
        for (int n : {27, 49, 118, 249, 255, 261, 57})
            EXPECT_EQ(GetControlDefault(n), -1) << n;

        // the quick preset combos and their links: hidden, on no sheet; 173 narrow with 182 beside it
        for (int n = 170; n <= 182; n++) {
            EXPECT_EQ(GetControlState(n), 0) << n;
            EXPECT_EQ(GetControlValue(n), 0) << n;
            EXPECT_EQ(GetSheetOwner(n, 0), -1) << n;
        }
        for (int n = 189; n <= 200; n++) {
            EXPECT_EQ(GetControlState(n), 0) << n;
            EXPECT_EQ(GetControlTextColor(n), 0xFF0000u) << n;
            EXPECT_EQ(std::string(GetControlText(n)), "More...");
        }
        EXPECT_EQ(Place(173), (V{403, 72, 60, 400}));
        EXPECT_EQ(Place(182), (V{464, 72, 35, 400}));
        EXPECT_STREQ(Entry(174).labelText, "Neutral Filter");
        EXPECT_EQ(Entry(182).labelText[0], '\0');
        for (int n : {170, 171, 172, 173, 176, 181})
            EXPECT_TRUE(Entry(n).style & WS_VSCROLL) << n;
        for (int n : {174, 175, 177, 178, 179, 180, 182})
            EXPECT_FALSE(Entry(n).style & WS_VSCROLL) << n;

        // the Select page: grey slot swatches on their slots' colours
        for (int n : {219, 226, 150, 157}) {
            EXPECT_EQ(GetControlValue(n), 0x808080) << n;
            EXPECT_EQ(GetControlRange(n, 1), 16777215) << n;
        }
        EXPECT_EQ(GetControlBackColor(219), 0x0000FFu);
        EXPECT_EQ(GetControlBackColor(225), 0xFF00FFu);
        EXPECT_EQ(GetControlBackColor(157), 0xAAAAAAu);
        EXPECT_EQ(GetControlPosition(157, 0), 498);
        EXPECT_EQ(Place(358), (V{405, 176, 70, 10}));
        EXPECT_EQ(GetControlRange(62, 0), -128);
        EXPECT_EQ(GetControlValue(64), 50);

        // FX1: the gamma of the colour filters' sliders, the Grad's colours
        for (int n : {132, 34, 24, 42, 286})
            EXPECT_EQ(Entry(n).gamma, 200) << n;
        EXPECT_EQ(GetControlValue(55), 50);
        EXPECT_EQ(GetControlValue(135), 0x0080FF);
        EXPECT_EQ(GetControlValue(35), 0x00FF00);
        EXPECT_EQ(GetControlValue(137), 0xFF8000);
        EXPECT_EQ(GetSheetOwner(361, 0), 354);
        EXPECT_EQ(GetSheetOwner(361, 1), 3);
        EXPECT_EQ(Item(76, 4), std::string(42, '-'));

        // FX2: the vignette shape at its minimum, the frame's scaled sliders, the seeds' buttons
        EXPECT_EQ(GetControlValue(95), -100);
        for (int n : {66, 65, 69}) {
            EXPECT_EQ(Entry(n).divisor, 10) << n;
            EXPECT_EQ(Entry(n).gamma, 200) << n;
        }
        EXPECT_EQ(Entry(273).gamma, 310);
        EXPECT_EQ(GetControlRange(273, 1), 1280);
        EXPECT_EQ(GetControlValue(90), 1);
        EXPECT_EQ(GetControlValue(278), 1);
        EXPECT_EQ(GetControlValue(120), 0xFFFFFF);
        EXPECT_EQ(GetControlValue(119), 0);
        EXPECT_EQ(WindowTextOf(MainWindowOf(279)), "0");

        // Mask: the last stroke's Opacity one unit below the hidden Amount; the Method's items
        EXPECT_EQ(GetControlPosition(346, 1), 156);
        EXPECT_EQ(GetControlPosition(347, 1), 157);
        EXPECT_EQ(GetControlItemCount(1), 5);
        EXPECT_EQ(Item(1, 4), "Circular");
        EXPECT_EQ(Item(378, 0), "  Off");
        EXPECT_STREQ(Entry(378).labelText, "Mask");
        RECT first, second;
        SendMessageA(MainWindowOf(378), LB_GETITEMRECT, 0, (LPARAM)&first);
        SendMessageA(MainWindowOf(378), LB_GETITEMRECT, 1, (LPARAM)&second);
        EXPECT_EQ(second.top, first.top);
        EXPECT_EQ(second.left - first.left, DialogUnitsToPixelsX(15));
        SendMessageA(MainWindowOf(370), LB_GETITEMRECT, 1, (LPARAM)&second);
        SendMessageA(MainWindowOf(370), LB_GETITEMRECT, 0, (LPARAM)&first);
        EXPECT_EQ(second.left, first.left) << "the RGB sub-tabs one below the other";
        EXPECT_GT(second.top, first.top);

        // the info panel and the preview's background
        EXPECT_EQ(GetControlValue(312), 9);
        EXPECT_EQ(GetControlValue(322), 1);
        EXPECT_EQ(GetControlValue(323), (int)GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(GetControlState(375), 0);
        EXPECT_EQ(GetControlState(374), 0);
        EXPECT_EQ(GetControlValue(374), 1);

        // controls hidden at creation
        for (int n : {303, 305, 306, 150, 157, 158, 60, 61, 62, 63, 64, 240, 67, 291, 292, 293, 36, 35, 137, 346, 377,
                      366, 367, 368, 369, 16, 11, 12, 13, 14, 2, 239, 159, 6, 9, 8, 87, 86, 85, 237, 15, 4, 18, 238,
                      5, 7, 10, 375, 374, 392})
            EXPECT_EQ(GetControlState(n), 0) << n;

        // the visual-style branch
        if (branch.visualStyles) {
            EXPECT_EQ(Place(357), (V{5, 6, 130, 13}));
            EXPECT_EQ(GetControlPosition(141, 1), 8);
            for (int n : {313, 160, 161, 162, 163, 164})
                EXPECT_STREQ(GetControlImageName(n), "buttonmenu_simple3.bmp") << n;
        } else {
            EXPECT_EQ(Place(357), (V{5, 5, 130, 14}));
            EXPECT_EQ(GetControlPosition(141, 1), 9);
            for (int n : {313, 160, 161, 162, 163, 164})
                EXPECT_STREQ(GetControlImageName(n), "buttonmenu_simple2.bmp") << n;
        }
        EXPECT_EQ(GetControlState(126), branch.Classic() ? 0 : -1);
        for (int n : {19, 142, 132, 30, 99})
            EXPECT_EQ(GetControlPosition(n, 3), branch.Classic() ? 7 : 8) << n;
        for (int n : {352, 353, 354, 355, 356})
            EXPECT_EQ(GetControlPosition(n, 2), branch.Classic() ? 147 : 145) << n;
        EXPECT_EQ(GetControlPosition(348, 2), branch.Classic() ? 37 : 35);
        EXPECT_EQ(GetControlPosition(378, 2), branch.Classic() ? 95 : 93);
        const LONG bar = GetWindowLongA(MainWindowOf(353), GWL_STYLE);
        const LONG barEx = GetWindowLongA(MainWindowOf(353), GWL_EXSTYLE);
        if (branch.Classic()) {
            EXPECT_FALSE(bar & WS_BORDER);
            EXPECT_TRUE(barEx & (branch.visualStyles ? WS_EX_CLIENTEDGE : WS_EX_STATICEDGE));
        } else {
            EXPECT_TRUE(bar & WS_BORDER);
        }
        EXPECT_EQ(GetControlState(329), GetCpuCount() == 1 ? CS_VISIBLE : -1);
    };
    Run();
}

// Which controls show on each page and sheet with the values BuildControls gives.
TEST_F(HuevaraWindowTest, EachPageShowsItsSheets)
{
    gCheck = [] {
        // Presets page and Help page at start
        for (int n : {313, 349, 351, 331, 124, 326, 327, 328, 325, 339, 39, 129, 399})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {352, 100, 19, 353, 142, 354, 132, 355, 30, 356, 364, 337, 332, 316, 322, 170, 189})
            EXPECT_FALSE(Shown(n)) << n;

        // Main: the Tone sheet; Color shows Color's sheet of 348; RGB the Red sheet; Saturation
        SetControlValue(310, 1);
        for (int n : {160, 352, 100, 359, 169, 38, 19, 20, 25, 26, 27, 22})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {348, 44, 370, 245, 269, 81, 303})
            EXPECT_FALSE(Shown(n)) << n;
        SetControlValue(352, 1);
        for (int n : {348, 128, 44, 45, 46, 48, 49, 79})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {123, 131, 43, 19, 38})
            EXPECT_FALSE(Shown(n)) << n;
        SetControlValue(348, 1);
        for (int n : {123, 131, 43, 59, 80, 88, 118, 130})
            EXPECT_TRUE(Shown(n)) << n;
        EXPECT_FALSE(Shown(128));
        SetControlValue(348, 0);
        SetControlValue(352, 2);
        for (int n : {370, 245, 246, 247, 248, 249, 250})
            EXPECT_TRUE(Shown(n)) << n;
        EXPECT_FALSE(Shown(251));
        SetControlValue(352, 3);
        for (int n : {269, 168, 81, 82, 83, 133, 57, 58})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(352, 0);

        // Select: Brightness with its grey slot, the swatches, separator and page-wide controls;
        // Hue has seven sliders and the grey swatch beside the empty place
        SetControlValue(310, 2);
        for (int n : {161, 353, 360, 142, 149, 219, 226, 127, 97, 40, 358})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {150, 157, 158, 60, 63, 64, 240, 67, 211, 111, 102})
            EXPECT_FALSE(Shown(n)) << n;
        SetControlValue(353, 2);
        for (int n : {111, 117, 226})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(353, 3);
        for (int n : {102, 109})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(353, 0);

        // FX1: the colour filters; Colorshift (Classic) without the saturations; Grad with its
        // first colour; ND-Grad with the cross option
        SetControlValue(310, 3);
        for (int n : {163, 354, 208, 132, 34, 207, 54, 55, 209, 24, 42, 286, 56})
            EXPECT_TRUE(Shown(n)) << n;
        EXPECT_FALSE(Shown(361));
        SetControlValue(354, 1);
        for (int n : {270, 50, 51, 52, 53, 47})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {291, 292, 293, 36})
            EXPECT_FALSE(Shown(n)) << n;
        SetControlValue(354, 2);
        for (int n : {76, 125, 77, 263, 242, 231, 232, 78, 140, 167, 166, 233, 135})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {35, 137, 361})
            EXPECT_FALSE(Shown(n)) << n;
        SetControlValue(354, 3);
        for (int n : {361, 227, 228, 184, 185, 229, 230, 186, 187, 234, 188})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(354, 0);

        // FX2: each sheet
        SetControlValue(310, 4);
        for (int n : {164, 355, 30, 31, 3, 243, 244, 371, 75, 280, 274, 275, 276, 277})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(355, 1);
        for (int n : {268, 362, 121, 122, 235, 32, 33, 120, 267, 363, 28, 93, 94, 95, 96, 119, 236})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(355, 2);
        for (int n : {265, 21, 23, 41, 266, 70, 71, 304, 134, 90, 72, 74, 73})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(355, 3);
        for (int n : {110, 66, 65, 69, 29, 68, 285, 283, 284, 264, 271, 272, 273, 281, 282, 278, 279, 290})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(355, 0);

        // Mask: the Brush sheet without Amount and Tolerance; the Mask sheet shows only its
        // Method combo; Fade
        SetControlValue(310, 5);
        for (int n : {162, 356, 364, 365, 206, 17, 99, 37, 202, 350, 345, 287, 378, 379, 376, 347, 288, 289})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {346, 377})
            EXPECT_FALSE(Shown(n)) << n;
        SetControlValue(356, 1);
        EXPECT_TRUE(Shown(1));
        for (size_t i = 0; i < kWindow.controlCount; i++) {
            const ControlRow &row = kWindow.controls[i].row;
            if (row.sheet.owner == 356 && row.sheet.index == 1 && row.n != 1) {
                EXPECT_FALSE(Shown(row.n)) << row.n;
            }
        }
        SetControlValue(356, 2);
        for (int n : {101, 203, 204, 241, 205})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(356, 0);

        // the info tab's pages
        SetControlValue(311, 1);
        EXPECT_TRUE(Shown(337));
        SetControlValue(311, 2);
        for (int n : {332, 312, 314, 334, 330})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(311, 3);
        for (int n : {316, 317, 318, 319, 336, 320})
            EXPECT_TRUE(Shown(n)) << n;
        SetControlValue(311, 4);
        for (int n : {322, 338, 381, 321, 323, 329, 372, 333, 335})
            EXPECT_TRUE(Shown(n)) << n;
        EXPECT_FALSE(Shown(375));
        SetControlValue(311, 0);
        SetControlValue(310, 0);
    };
    Run();
}

TEST_F(HuevaraWindowTest, ValueBoxesAndSubTabsShowTheirWholeTexts)
{
    gCheck = [] { CheckValueBoxesAndSubTabs(kWindow); };
    Run();
}

// Switching to German re-captions every control that has a German row and keeps values and
// selections; switching back gives the English rows; controls without a row keep their text.
TEST_F(HuevaraWindowTest, GermanAndBackRecaptionsAndKeepsValues)
{
    gCheck = [] {
        // a few values and selections away from their start
        SetControlValue(310, 4);
        SetControlValue(311, 2);
        SetControlValue(355, 3);
        SetControlValue(0, 1);
        SetControlValue(168, 4);
        SetControlValue(82, -150);
        SetControlValue(39, 2);
        for (int german : {1, 0}) {
            CheckLanguageApplied(kWindow, german);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(310), TCM_GETCURSEL, 0, 0), 4);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(311), TCM_GETCURSEL, 0, 0), 2);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(355), LB_GETCURSEL, 0, 0), 3);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(168), CB_GETCURSEL, 0, 0), 4);
            EXPECT_EQ(GetControlItemCount(0), 4) << "no Advanced+ Mode";
            EXPECT_EQ(GetControlItemCount(168), 9);
            EXPECT_EQ(std::string(GetControlText(234)), "Elliptical") << "no language row";
            EXPECT_EQ(Item(310, 1), german ? "Haupt" : "Main");
            EXPECT_EQ(std::string(GetControlText(337)), german ? "Sprache:" : "Language:");
        }
        EXPECT_EQ(Item(310, 0), "Preset");
        EXPECT_EQ(Item(75, 2), "Linear Middle");
        EXPECT_EQ(Item(354, 1), "  Colorshift");
        EXPECT_EQ(std::string(GetControlText(13)), "Elliptical");
        EXPECT_EQ(std::string(GetControlText(101)), "Main Intensity");
        EXPECT_EQ(std::string(GetControlText(208)), "Color Warmth");
        EXPECT_EQ(std::string(GetControlText(340)), "Red\nGreen\nBlue");
    };
    Run();
}

// No label crosses the frame of the group box around its control or the edge of the main tab,
// and no label or check box caption is covered by another control or cut by its own window,
// on any page or sheet (the Colorshift's saturation sliders shown as its types other than
// Classic show them), in the declared texts and in either language; the closed zoom and skin
// combos show every item whole.
TEST_F(HuevaraWindowTest, LabelsStandInsideTheirFramesUncoveredAndWhole)
{
    gCheck = [] {
        for (int n : {291, 292, 293, 36})
            SetControlState(n, 3);
        std::string crossing, covered, cut;
        VisitEveryPage(kWindow, [&](const std::string &name) {
            const std::string found = effects_layout::LabelsCrossingTheirFrames(kWindow.mainTab);
            if (!found.empty())
                crossing += name + ": " + found + "\n";
            const std::string captions = effects_layout::CaptionsCoveredOrCut(kWindow.mainTab);
            if (!captions.empty())
                covered += name + ": " + captions + "\n";
            if (name.find("-info-4") != std::string::npos)
                cut += effects_layout::ComboItemsCut(381) + effects_layout::ComboItemsCut(129);
        });
        EXPECT_EQ(crossing, "");
        EXPECT_EQ(covered, "");
        EXPECT_EQ(cut, "");
    };
    Run();
}

// Pictures of every page and sheet in each language, for a look by eye; only when
// QV_WINDOW_PICTURES names the folder (a Windows path) to write them into.
TEST_F(HuevaraWindowTest, PicturesOfEveryPage)
{
    const char *folder = getenv("QV_WINDOW_PICTURES");
    if (!folder || !folder[0])
        GTEST_SKIP() << "QV_WINDOW_PICTURES names no folder";
    static std::string where;
    where = folder;
    gCheck = [] { WriteWindowPictures(kWindow, where, ThemedRun() ? "themed" : "classic"); };
    Run();
}

TEST(HuevaraCaptionFiles, HoldTheTablesRowsInBothLanguages)
{
    const QuotedRow kEnglish[] = {
        {0, "Easy Mode\\Quick Edit Mode\\Photography Mode\\Advanced Mode"},
        {310, "Preset\\Main\\Select\\FX1\\FX2\\Mask"},
        {340, "Red\\Green\\Blue"},
        {354, "     Filter\\  Colorshift\\     Grad\\  ND-Grad"},
        {75, "None\\Linear\\Linear Middle\\Circular"},
        {74, "Midtones "},
        {291, "Red Sat."},
        {337, "Language:"},
    };
    const QuotedRow kGerman[] = {
        {310, "Preset\\Haupt\\Wahl\\FX1\\FX2\\Maske"},
        {82, "S\xE4ttigung "},
        {291, "S\xE4t. Rot "},
        {341, "S\xE4t\\Tonal S\xE4t"},
        {355, "  Diffusion\\     Halo\\    Detail\\   Rahmen"},
        {120, "Off\\----------------------------------------------------\\Helles Gl\xFChen\\Dunkles Gl\xFChen"},
        {323, "Bei Reset:"},
    };
    CheckCaptionFiles(kWindow, {340, 341, 310, 168, 354, 208, 291, 292, 293, 75, 120, 74, 378, 13, 101, 337, 323},
                      kEnglish, kGerman,
                      {200, 234, 304, 279, 290, 17, 324, 349, 126, 326, 336, 139, 98, 169, 182, 47, 36, 27,
                       303, 305, 306, 89, 201});
}

// Every bitmap the table names (and its classic variant) is a resource of the program.
TEST(HuevaraControlTable, EveryBitmapItNamesIsAResource)
{
    CheckBitmaps(kWindow, 33u);   // 27 pictures and the classic bitmap of the six page menus
}

} // namespace
