// Grisella's filter window as BuildControls leaves it, in the visual-style branch of the Wine
// prefix the program runs in (the default prefix: the classic look; tools/themed-exec.sh: the
// user's visual style on): every control of the table with its kind, texts, place in dialog
// units and in the real window's pixels, range, value, default and the rest of its row; the
// controls that need a closer look, one by one with the values they must have; the sheets
// that show on each page; and the switch to German and back.
#include "effects_window_test.h"
#include "grisella_layout_checks.h"
#include "products/black_white/control_table.h"
#include "products/black_white/render_controls.h"

using namespace effects_window_test;

const char *GetAboutText() { return kBlackWhiteProfile.aboutText; }

namespace {

const EffectsWindow &kWindow = kBlackWhiteWindow;

struct GrisellaWindowTest : EffectsWindowTest {
    const EffectsProfile &Profile() const override { return kBlackWhiteProfile; }
};

TEST_F(GrisellaWindowTest, EveryControlOfTheTableStandsAsItsRowSays)
{
    gCheck = [] {
        // the 360 controls of the product, besides the template's items it places or hides
        CheckEveryRow(kWindow, 360, "Grisella 2.09");
        for (int n : {63, 81, 82, 83, 89, 102, 109, 133, 165, 168, 182, 183, 269, 307, 308, 309})
            EXPECT_FALSE(Entry(n).inUse) << n;
    };
    Run();
}

// The controls that need a closer look, one by one with the values they must have.
TEST_F(GrisellaWindowTest, TheSingledOutControlsHaveTheirGivenValues)
{
    gCheck = [] {
        const Branch branch = CurrentBranch();
        auto place = [](int n) {
            return std::vector<int>{GetControlPosition(n, 0), GetControlPosition(n, 1), GetControlPosition(n, 2),
                                    GetControlPosition(n, 3)};
        };
        using V = std::vector<int>;

        // the window set-up: WebDings in font slot 0 for the Reset arrow, the preview's place
        EXPECT_EQ(Entry(324).font, GetFontSlot(0));
        EXPECT_EQ(std::string(GetControlText(324)), "6");
        {
            // a down triangle whatever the system has: "6" in a symbol face that draws it as
            // one, else the triangle itself (the window's text), never the digit
            wchar_t shown[8] = L"";
            GetWindowTextW(MainWindowOf(324), shown, 8);
            const bool symbol = IsFontFaceInstalled("Webdings") || IsFontFaceInstalled("Marlett");
            EXPECT_EQ(std::wstring(shown), symbol ? L"6" : L"\u25BC");
        }
        EXPECT_EQ(place(HC_PREVIEW), (V{5, 22, 340, 287}));
        const int previewEvents = CP_DRAW_EVENTS | CP_HOVER_EVENTS | CP_MENU_EVENTS;
        EXPECT_EQ(gParameterBlock->controls[HC_PREVIEW].properties & previewEvents, previewEvents);
        EXPECT_TRUE(GetWindowLongA(gFilterWindow.window, GWL_STYLE) & WS_MAXIMIZEBOX);
        EXPECT_TRUE(GetWindowLongA(gFilterWindow.window, GWL_STYLE) & WS_MINIMIZEBOX);
        // the preview tabs lie on top of the window order
        EXPECT_EQ(GetWindow(gFilterWindow.window, GW_CHILD), MainWindowOf(141));

        // the curve editor
        EXPECT_EQ(GetControlKind(100), CK_OWNERDRAW);
        EXPECT_EQ(place(100), (V{395, 52, 112, 104}));
        EXPECT_EQ(Entry(100).properties & (CP_MOVE_EVENTS | CP_DRAW_EVENTS), CP_MOVE_EVENTS | CP_DRAW_EVENTS);
        EXPECT_EQ(GetControlBackColor(100), 0u);
        EXPECT_EQ(GetSheetOwner(100, 0), 310);
        EXPECT_EQ(GetSheetOwner(100, 1), 3);

        // the group panel: combo 303 with Prev and Next, hidden on page 1
        EXPECT_EQ(GetControlState(303), 0);
        EXPECT_STREQ(Entry(303).labelText, "Effect");
        EXPECT_EQ(GetControlItemCount(303), 29);
        char item[64];
        GetControlItemText(303, 26, item, sizeof item);
        EXPECT_STREQ(item, "Brush");
        EXPECT_EQ(place(303), (V{405, 36, 70, 400}));
        for (int n : {305, 306}) {
            EXPECT_EQ(GetControlState(n), 0);
            EXPECT_EQ(Entry(n).action, ACT_NONE);
        }
        EXPECT_EQ(std::string(GetControlText(305)), "Prev");

        // the bottom row
        EXPECT_EQ(GetControlValue(339), 1);
        EXPECT_EQ(GetControlDefault(339), -1);
        EXPECT_EQ(Entry(339).anchorFlags, AF_LEFT | AF_BOTTOM);
        EXPECT_EQ(place(HC_PROGRESS), (V{52, 317, 68, 9}));
        EXPECT_EQ(Entry(HC_PROGRESS).anchorFlags, AF_LEFT | AF_BOTTOM);
        EXPECT_TRUE(GetWindowLongA(MainWindowOf(315), GWL_STYLE) & SS_CENTER);
        EXPECT_EQ(Entry(39).anchorFlags, AF_BOTTOM | AF_CENTER_X);
        EXPECT_EQ(Entry(136).anchorFlags, AF_BOTTOM | AF_CENTER_X);
        EXPECT_EQ(GetControlState(HC_ZOOM), 0);
        EXPECT_EQ(GetControlValue(129), 26);
        GetControlItemText(129, 26, item, sizeof item);
        EXPECT_STREQ(item, "Fit");
        EXPECT_EQ(place(98), (V{404, 313, 15, 15}));
        EXPECT_EQ(Entry(HC_CANCEL).action, ACT_CANCEL);
        EXPECT_EQ(Entry(HC_OK).action, ACT_OK);
        EXPECT_EQ(place(HC_OK), (V{472, 313, 40, 15}));
        EXPECT_EQ(Entry(HC_OK).anchorFlags, AF_RIGHT | AF_BOTTOM);
        EXPECT_EQ(GetControlState(374), 0);
        EXPECT_EQ(GetControlValue(374), 1);
        EXPECT_FALSE(Entry(374).properties & CP_HOVER_EVENTS);

        // controls hidden at creation
        for (int n : {51, 52, 53, 125, 78, 47, 34, 207, 54, 150, 151, 152, 153, 154, 155, 156, 157, 158, 60, 61, 62,
                      64, 240, 67, 346, 377, 375, 170, 177, 181, 189, 200, 366, 367, 368, 369, 16, 58, 11, 12, 13,
                      14, 2, 239, 159, 6, 9, 8, 87, 86, 85, 237, 15, 4, 18, 238, 5, 7, 10})
            EXPECT_EQ(GetControlState(n), 0) << n;

        // what BuildControls sets before the language texts replace it
        EXPECT_EQ(GetControlItemCount(0), 4);
        EXPECT_EQ(GetControlValue(0), 3);
        GetControlItemText(310, 0, item, sizeof item);
        EXPECT_STREQ(item, "Presets");
        EXPECT_EQ(GetControlItemCount(352), 4);
        EXPECT_EQ(GetControlItemCount(353), 4);
        EXPECT_EQ(std::string(GetControlText(201)), "B&W");
        EXPECT_EQ(std::string(GetControlText(13)), "Ovality");
        EXPECT_EQ(std::string(GetControlText(101)), "Intensity");
        EXPECT_EQ(std::string(GetControlText(38)), "Sat Fix");
        EXPECT_STREQ(Entry(270).labelText, "Conversion");
        EXPECT_STREQ(Entry(227).labelText, "Type");

        // colours: the toning swatches, the filter swatch, the markers of the Select page
        EXPECT_EQ(GetControlValue(128), 0x0080FF);
        EXPECT_EQ(GetControlValue(123), 0x0080FF);
        EXPECT_EQ(GetControlValue(131), 0xFF8000);
        EXPECT_EQ(GetControlBackColor(231), 0x3FBE5Du);
        EXPECT_EQ(GetControlValue(219), 0x808080);
        EXPECT_EQ(GetControlBackColor(219), 0x0000FFu);
        EXPECT_EQ(GetControlBackColor(226), 0xAAAAAAu);
        EXPECT_EQ(GetControlValue(323), (int)GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(GetControlTextColor(189), 0xFF0000u);

        // the edge seed shows "0"; the tonal look starts on "Mid Hard" with Intensity 0
        EXPECT_EQ(WindowTextOf(MainWindowOf(279)), "0");
        EXPECT_EQ(GetControlValue(208), 1);
        GetControlItemText(208, 1, item, sizeof item);
        EXPECT_STREQ(item, "Mid Hard");
        EXPECT_EQ(GetControlValue(137), 0);
        // the cross option lies on the ND-Grad sheet
        EXPECT_EQ(GetSheetOwner(361, 0), 354);
        EXPECT_EQ(GetSheetOwner(361, 1), 3);
        // the Brush sheet's Opacity stands one unit below Amount's place
        EXPECT_EQ(GetControlPosition(346, 1), 156);
        EXPECT_EQ(GetControlPosition(347, 1), 157);
        // slider widths: 90 for the brush and fade sliders, 92 or 94 for the others; a slider
        // whose label needs more room starts further right and ends where the others end
        auto right = [](int n) { return GetControlPosition(n, 0) + GetControlPosition(n, 2); };
        for (int n : {99, 350, 345, 346, 377, 347, 203, 204, 241, 205})
            EXPECT_EQ(GetControlPosition(n, 2), 90) << n;
        for (int n : {19, 22, 245, 262, 142, 117, 97, 40, 184, 188, 137, 140, 30, 277, 11, 14})
            EXPECT_EQ(GetControlPosition(n, 2), 94) << n;
        for (int n : {76, 21, 73, 110, 282, 9, 10})
            EXPECT_EQ(GetControlPosition(n, 2), 92) << n;
        EXPECT_EQ(right(101), 405 + 90);
        for (int n : {264, 271, 272, 166, 167, 242, 55, 263, 121, 96})
            EXPECT_EQ(right(n), 405 + 92) << n;
        for (int n : {50, 232, 233, 51, 52, 53, 24, 42, 286, 56}) {
            EXPECT_EQ(right(n), 405 + 92) << n;
            EXPECT_EQ(GetControlPosition(n, 0), 415) << n << ": the Convert sheet's labels need the room";
        }
        // the list bars of the Main page: three colour names one below the other, the six
        // strengths of the last stroke side by side
        EXPECT_EQ((int)SendMessageA(MainWindowOf(370), LB_GETITEMHEIGHT, 0, 0) > 0, true);
        RECT first, second;
        SendMessageA(MainWindowOf(378), LB_GETITEMRECT, 0, (LPARAM)&first);
        SendMessageA(MainWindowOf(378), LB_GETITEMRECT, 1, (LPARAM)&second);
        EXPECT_EQ(second.top, first.top);
        EXPECT_EQ(second.left - first.left, DialogUnitsToPixelsX(15));
        EXPECT_STREQ(Entry(378).labelText, "Mask");
        // the preset list
        EXPECT_EQ(GetControlKind(124), CK_LISTVIEW);
        EXPECT_EQ(Entry(124).themeMode, TM_EXPLORER);
        EXPECT_EQ(Entry(124).anchorFlags, AF_RIGHT | AF_TOP | AF_BOTTOM);
        EXPECT_TRUE(GetWindowLongA(MainWindowOf(124), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

        // the visual-style branch
        if (branch.visualStyles) {
            EXPECT_EQ(place(357), (V{5, 6, 130, 13}));
            EXPECT_EQ(GetControlPosition(141, 1), 8);
            EXPECT_STREQ(GetControlImageName(313), "buttonmenu_simple3.bmp");
        } else {
            EXPECT_EQ(place(357), (V{5, 5, 130, 14}));
            EXPECT_EQ(GetControlPosition(141, 1), 9);
            for (int n : {313, 160, 161, 162, 163, 164})
                EXPECT_STREQ(GetControlImageName(n), "buttonmenu_simple2.bmp") << n;
        }
        EXPECT_EQ(GetControlState(126), branch.Classic() ? 0 : -1);
        EXPECT_EQ(GetControlPosition(19, 3), branch.Classic() ? 7 : 8);
        EXPECT_EQ(GetControlPosition(352, 2), branch.Classic() ? 147 : 145);
        const LONG bar = GetWindowLongA(MainWindowOf(352), GWL_STYLE), barEx = GetWindowLongA(MainWindowOf(352), GWL_EXSTYLE);
        if (branch.Classic()) {
            EXPECT_FALSE(bar & WS_BORDER);
            EXPECT_TRUE(barEx & (branch.visualStyles ? WS_EX_CLIENTEDGE : WS_EX_STATICEDGE));
        } else {
            EXPECT_TRUE(bar & WS_BORDER);
        }
        // one processor: "Multi-CPU Off" shown but disabled, value 0
        EXPECT_EQ(GetControlState(329), GetCpuCount() == 1 ? CS_VISIBLE : -1);
        EXPECT_EQ(GetControlValue(329), 0);
    };
    Run();
}

// Which controls show on each page with the values BuildControls gives.
TEST_F(GrisellaWindowTest, EachPageShowsItsFirstSheet)
{
    gCheck = [] {
        auto shown = [](int n) { return IsWindowVisible(MainWindowOf(n)) != 0; };
        // Presets page and Help page at start
        for (int n : {313, 349, 351, 331, 124, 326, 327, 328, 325})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {352, 100, 19, 353, 142, 354, 270, 355, 30, 356, 364, 337, 332, 316, 322})
            EXPECT_FALSE(shown(n)) << n;

        // Select page, Tonal layout: the Brightness sheet, markers, separator, Intensity,
        // Tolerance and the layout combo; the Color layout's controls stay hidden
        SetControlValue(310, 2);
        for (int n : {161, 353, 360, 219, 226, 127, 97, 40, 358, 142, 149})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {150, 157, 158, 60, 61, 62, 64, 240, 67, 211, 111})
            EXPECT_FALSE(shown(n)) << n;

        // Main page: Tone sheet; the Color sheet shows the Color sheet of 348
        SetControlValue(310, 3);
        for (int n : {160, 352, 100, 359, 169, 38, 19, 20, 25, 26, 27, 22})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {348, 44, 370, 245})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(352, 1);
        for (int n : {348, 128, 135, 44, 45, 46, 48, 49, 79})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {123, 131, 43, 19, 38})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(352, 0);

        // FX1 page: Convert at Color Filter with Hue, Saturation and Lightness; Split B&W's
        // sliders hidden. Retro: Intensity and Amount of the Lab effect.
        SetControlValue(310, 1);
        for (int n : {163, 354, 201, 270, 50, 231, 232, 233, 209, 24, 42, 286, 56})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {51, 52, 53, 303, 305, 306, 361, 227})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(354, 2);
        for (int n : {296, 36, 140, 132, 210, 298, 302, 299, 166, 300, 301})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {47, 34, 207, 54, 125, 78, 361})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(354, 3);
        for (int n : {361, 227, 228, 184, 234, 188})
            EXPECT_TRUE(shown(n)) << n;
        SetControlValue(354, 0);

        // Mask page: the Brush sheet without Amount and Tolerance; the Mask sheet shows only
        // its Method combo
        SetControlValue(310, 5);
        for (int n : {162, 356, 364, 365, 206, 57, 17, 99, 37, 202, 350, 345, 287, 378, 379, 376, 347, 288, 289})
            EXPECT_TRUE(shown(n)) << n;
        for (int n : {346, 377})
            EXPECT_FALSE(shown(n)) << n;
        SetControlValue(356, 1);
        EXPECT_TRUE(shown(1));
        for (size_t i = 0; i < kWindow.controlCount; i++) {
            const ControlRow &row = kWindow.controls[i].row;
            if (row.sheet.owner == 356 && row.sheet.index == 1 && row.n != 1) {
                EXPECT_FALSE(shown(row.n)) << row.n;
            }
        }
        SetControlValue(356, 0);

        // the info tab's pages
        SetControlValue(311, 4);
        for (int n : {322, 338, 381, 321, 323, 329, 372, 333, 335})
            EXPECT_TRUE(shown(n)) << n;
        EXPECT_FALSE(shown(375));
        SetControlValue(311, 3);
        for (int n : {316, 317, 318, 319, 336, 320})
            EXPECT_TRUE(shown(n)) << n;
        SetControlValue(311, 0);
        SetControlValue(310, 0);
    };
    Run();
}

// Nothing the window shows is cut: every slider's value box holds its widest values on its
// one line, and choosing the last sub-tab of a page leaves the first one in sight (before and
// after the language texts give the list bars their items).
TEST_F(GrisellaWindowTest, ValueBoxesAndSubTabsShowTheirWholeTexts)
{
    gCheck = [] { CheckValueBoxesAndSubTabs(kWindow); };
    Run();
}

// Switching to German re-captions every control that has a German row and keeps values and
// selections; switching back gives the English rows; controls without a row keep their text.
TEST_F(GrisellaWindowTest, GermanAndBackRecaptionsAndKeepsValues)
{
    gCheck = [] {
        // a few values and selections away from their start
        SetControlValue(310, 3);
        SetControlValue(311, 2);
        SetControlValue(352, 2);
        SetControlValue(0, 2);
        SetControlValue(129, 11);
        SetControlValue(19, -40);
        SetControlValue(39, 3);
        for (int german : {1, 0}) {
            CheckLanguageApplied(kWindow, german);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(310), TCM_GETCURSEL, 0, 0), 3);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(311), TCM_GETCURSEL, 0, 0), 2);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(0), CB_GETCURSEL, 0, 0), 2);
            EXPECT_EQ((int)SendMessageA(MainWindowOf(352), LB_GETCURSEL, 0, 0), 2);
            EXPECT_EQ(GetControlItemCount(0), 5) << "the language files give the fifth Mode";
        }
        char item[64];
        GetControlItemText(310, 0, item, sizeof item);
        EXPECT_STREQ(item, "Preset");
        EXPECT_EQ(std::string(GetControlText(13)), "Elliptical");
    };
    Run();
}

// No label crosses the frame of the group box around its control or the edge of the main tab,
// on any page or sheet, in the declared texts and in either language; the closed skin combo
// shows every scheme's name whole.
TEST_F(GrisellaWindowTest, LabelsStandInsideTheirFramesAndTheSkinNamesFit)
{
    gCheck = [] {
        std::string crossing, cut;
        VisitEveryPage(kWindow, [&](const std::string &name) {
            const std::string found = grisella_layout::LabelsCrossingTheirFrames(kWindow.mainTab);
            if (!found.empty())
                crossing += name + ": " + found + "\n";
            if (name.find("-info-4") != std::string::npos)
                cut += grisella_layout::ComboItemsCut(381);
        });
        EXPECT_EQ(crossing, "");
        EXPECT_EQ(cut, "");
    };
    Run();
}

// Pictures of every page and sheet in each language, for a look by eye; only when
// QV_WINDOW_PICTURES names the folder (a Windows path) to write them into.
TEST_F(GrisellaWindowTest, PicturesOfEveryPage)
{
    const char *folder = getenv("QV_WINDOW_PICTURES");
    if (!folder || !folder[0])
        GTEST_SKIP() << "QV_WINDOW_PICTURES names no folder";
    static std::string where;
    where = folder;
    gCheck = [] { WriteWindowPictures(kWindow, where, ThemedRun() ? "themed" : "classic"); };
    Run();
}

// The caption files carry exactly the table's rows, readable as the program reads them, with
// the same items and separators in both languages.
TEST(GrisellaCaptionFiles, HoldTheTablesRowsInBothLanguages)
{
    const QuotedRow kEnglish[] = {
        {0, "Easy Mode\\Quick Edit Mode\\Photography Mode\\Advanced Mode\\Advanced+ Mode"},
        {310, "Preset\\FX1\\Select\\Main\\FX2\\Mask"},
        {74, "Midtones "},
        {13, "Elliptical"},
        {399, "OK"},
    };
    const QuotedRow kGerman[] = {
        {311, "Hilfe\\Navigator\\Histo\\Info\\Prefs"},
        {246, "Farbe     "},
        {66, "Au\xDF" "en"},
        {356, "       Pinsel\\        Maske\\   Verblassen"},
        {398, "Abbruch"},
    };
    CheckCaptionFiles(kWindow, {0, 310, 352, 38, 353, 354, 201, 13, 101}, kEnglish, kGerman,
                      {200, 234, 304, 17, 370, 324, 349, 126, 326, 336, 139, 98, 169, 279, 305, 306});
}

} // namespace

namespace {

// The renderer reads its controls by number (render_controls.h): each is a control of the
// table, of a kind whose value it can read.
TEST(GrisellaControlTable, TheRenderersControlsAreInTheTable)
{
    const int kRenderControls[] = {
        RC_MASK_METHOD, RC_SHOW_MASK, RC_SHOW_BRUSH, RC_BRUSH_INTENSITY, RC_MASK_TONES, RC_MASK_TONE_SHADOWS,
        RC_MASK_TONE_MIDTONES, RC_MASK_TONE_HIGHLIGHTS, RC_SKY, RC_FOLIAGE, RC_SKIN, RC_COLOR_CONTRAST,
        RC_CONVERSION, RC_FILTER_HUE, RC_HIGHLIGHT_HUE, RC_SPLIT_THRESHOLD, RC_SPLIT_TRANSITION, RC_SATURATION,
        RC_LIGHTNESS, RC_TONAL_LOOK_TYPE, RC_TONAL_LOOK_INTENSITY, RC_SELECT_INTENSITY, RC_SELECT_TOLERANCE,
        RC_PAPER, RC_PAPER_SIZE, RC_DYNAMIC_CONTRAST, RC_DYNAMIC_DETAIL, RC_DYNAMIC_TONE_A, RC_DYNAMIC_TONE_B,
        RC_DYNAMIC_TONE_C, RC_DIFFUSION, RC_DIFFUSION_SIZE, RC_DIFFUSION_MASK, RC_DIFFUSION_SHADOWS,
        RC_DIFFUSION_HIGHLIGHTS, RC_GLOW, RC_GLOW_SIZE, RC_LAB, RC_GRAD_SHADOWS, RC_GRAD_HIGHLIGHTS, RC_VIGNETTE,
        RC_AGING, RC_AGING_SEED, RC_GRAIN, RC_GRAIN_SIZE, RC_GRAIN_HIGHLIGHTS, RC_GRAIN_SHADOWS, RC_GRAIN_MIDTONES,
        RC_GRAIN_COLOR, RC_GRAIN_SCALE_TO_IMAGE, RC_FRAME_INSIDE, RC_FRAME_OUTSIDE, RC_FRAME_BORDER,
        RC_FRAME_OUTER_EDGE, RC_FRAME_MIDDLE_EDGE, RC_FRAME_INNER_EDGE, RC_FRAME_CELL, RC_FRAME_EDGE_SEED,
        RC_FRAME_ROUNDNESS, RC_FRAME_SOFTNESS, RC_FRAME_PATTERN, RC_FRAME_RECTANGULAR, RC_FRAME_BORDER_ONLY,
        RC_SPLIT_VIEW, RC_SPLIT_SIDE_BY_SIDE, RC_INSTANT_PREVIEW, RC_PREVIEW, RC_MULTI_CPU_OFF, RC_TIMING_TEXT,
        RC_SHOW_BLOWN, RC_INFO_TAB, RC_MAIN_TAB, RC_HISTOGRAM, RC_HISTOGRAM_TYPE, RC_HISTOGRAM_STYLE,
        RC_HISTOGRAM_NO_GAPS, RC_HISTOGRAM_ZOOM,
        // the rest of those both effects products read alike (effects_render_controls.h)
        RC_MASK_INVERT, RC_MASK_COLOUR_INVERT, RC_MASK_SATURATION_INVERT, RC_MASK_BRIGHTNESS_INVERT,
        RC_MASK_SATURATION_LIMIT, RC_MASK_BRIGHTNESS_TONE, RC_MASK_BRIGHTNESS_LIMIT, RC_MASK_SATURATION_TONE,
        RC_MASK_OFFSET, RC_MASK_DENSITY, RC_MASK_ELLIPTICAL, RC_MASK_ROTATION, RC_MASK_KEY_COLOUR,
        RC_MASK_COLOUR_LIMIT, RC_BRUSH_INVERT, RC_BRUSH_AMOUNT, RC_BRUSH_OPACITY, RC_BRUSH_COLOUR,
        RC_BRUSH_TOLERANCE, RC_VIGNETTE_SIZE, RC_VIGNETTE_DENSITY, RC_VIGNETTE_SHAPE, RC_VIGNETTE_ROTATION,
        RC_VIGNETTE_COLOUR, RC_VIGNETTE_INVERT, RC_FADE_MAIN, RC_FADE_LUMINANCE, RC_FADE_COLOR,
        RC_FADE_SATURATION, RC_FADE_LIGHTNESS, RC_FRAME, RC_FRAME_COLOUR, RC_FRAME_BORDER_COLOUR,
    };
    for (int n : kRenderControls)
        EXPECT_NE(FindEffectsControl(kWindow, n), nullptr) << n;
}

} // namespace

namespace {

// Every bitmap the table names (and its classic variant) is a resource of the program.
TEST(GrisellaControlTable, EveryBitmapItNamesIsAResource)
{
    CheckBitmaps(kWindow, 33u);   // 27 pictures and the classic bitmap of the six page menus
}

} // namespace
