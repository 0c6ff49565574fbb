// Radiora's window as the user meets it, run in this process: every control of the table, the
// mode layouts, the Auto Mask combos and the sliders they follow, the mask method, the hover
// help, Reset, and OK and Cancel with the files they leave.
#include "radiora_window_fixture.h"
#include "products/lighting/control_link_rules.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "framework/control_table.h"
#include "imaging/arrays.h"

#include <algorithm>
#include <set>

using namespace radiora_test;

namespace {

const ControlEntry &Entry(int n)
{
    return gParameterBlock->controls[n];
}

// Texts that the window sets itself after BuildControls: the labels and captions the mode
// layout and the language give, and the read-outs.
bool TextSetByWindow(int n)
{
    const int kSet[] = {RC_METHOD_LABEL, RC_SATURATION_A, RC_SATURATION_B, RC_HELP_TEXT, RC_HISTOGRAM_PEAK,
                        RC_HISTOGRAM_PERCENTS, RC_PIXEL_RGB, RC_PIXEL_HSL, RC_PIXEL_POSITION, 197, RC_RENDER_TIME,
                        RC_SETS_TAB, RC_MASK_TAB, 250};
    for (int k : kSet)
        if (n == k)
            return true;
    return false;
}

// ------------------------------------------------------------------ the controls

TEST_F(RadioraWindowTest, EveryRowOfTheTableIsAControlWithItsFields)
{
    WriteSettings(Settings());
    Run({Picture()}, [] {
        ASSERT_EQ(GetClientWidthDU(), RADIORA_WINDOW_WIDTH);
        const ControlTable &t = kRadioraControls;
        for (size_t i = 0; i < t.count; i++) {
            const ControlRow &row = t.rows[i];
            SCOPED_TRACE(row.n);
            ASSERT_EQ(GetControlKind(row.n), row.kind);
            // (the host captions OK and Cancel of the standalone edition, the framework Multi-CPU Off)
            if (!TextSetByWindow(row.n) && row.kind != CK_COMBOBOX && row.kind != CK_IMAGE && row.n < RC_CANCEL &&
                row.n != RC_MULTI_CPU_OFF)
                EXPECT_STREQ(GetControlText(row.n), row.text);
            // the window at its first size: every control where the table puts it
            // (the zoom list is centred on the height of "-"; the host places its own buttons and
            // the "?" button between them)
            if (row.n != RC_ZOOM && row.n < RC_CANCEL && row.n != RC_MANUAL) {
                EXPECT_EQ(GetControlPosition(row.n, 0), row.place.x);
                EXPECT_EQ(GetControlPosition(row.n, 1), row.place.y);
            }
            EXPECT_EQ(GetControlPosition(row.n, 2), row.place.w);
            if (row.kind != CK_SLIDER)
                EXPECT_EQ(GetControlPosition(row.n, 3), row.place.h);
            EXPECT_EQ(Entry(row.n).sheetOwner, row.sheet.owner);
            if (row.range.min != CT_UNSET && row.n != RC_MASK_RADIUS && row.n != RC_LOCAL_RADIUS_A &&
                row.n != RC_LOCAL_RADIUS_B && row.n != RC_COLOR_RADIUS) {
                EXPECT_EQ(GetControlRange(row.n, 0), row.range.min);
                EXPECT_EQ(GetControlRange(row.n, 1), row.range.max);
            }
            if (row.defaultValue != CT_UNSET)
                EXPECT_EQ(GetControlDefault(row.n), row.defaultValue);
            // the values of the settings file, which holds the table's values
            // (a radius beyond the picture's range is held at its maximum)
            if (row.value != CT_UNSET && row.n < SETTINGS_STORED_VALUES && row.n != RC_ZOOM && row.n != RC_PREVIEW &&
                row.n != RC_SETS_TAB && row.n != RC_MASK_TAB)
                EXPECT_EQ(GetControlValue(row.n), std::min(row.value, GetControlRange(row.n, 1)));
            EXPECT_EQ((Entry(row.n).properties & CP_HOVER_EVENTS) != 0, RowHasHoverHelp(row));
        }
        // the radii reach a quarter of the shorter side: 10 * min(299 / 4, 199 / 4) = 490
        for (int n : {(int)RC_MASK_RADIUS, (int)RC_LOCAL_RADIUS_A, (int)RC_LOCAL_RADIUS_B, (int)RC_COLOR_RADIUS})
            EXPECT_EQ(GetControlRange(n, 1), 490) << n;
        EXPECT_EQ(GetControlRange(RC_LOCAL_RADIUS_A, 0), 80);
        EXPECT_EQ(GetControlState(RC_PICTURE), 0);
        EXPECT_TRUE(Entry(RC_HISTOGRAM_BOX).properties & CP_DRAW_EVENTS);
        EXPECT_TRUE(Entry(RC_RESET).properties & CP_MENU_EVENTS);
        EXPECT_EQ(Entry(RC_OK).action, ACT_OK);
        EXPECT_EQ(Entry(RC_CANCEL).action, ACT_CANCEL);
        EXPECT_EQ(GetControlValue(RC_ZOOM), 15);
        EXPECT_EQ(std::string(gFilterState.infoStrings[2]), RADIORA_TITLE);
        // the hand tool at start
        EXPECT_EQ(LightingStateOf(&gFilterState).activeTool, TOOL_HAND);
        EXPECT_STREQ(GetControlImageName(RC_HAND_TOOL), "hand_on.bmp");
        EXPECT_STREQ(GetControlImageName(RC_CROSS_TOOL), "cross_grey.bmp");
        EXPECT_STREQ(GetControlImageName(RC_EYEDROPPER_TOOL), "eyedropper_off.bmp");
        EXPECT_STREQ(GetControlImageName(RC_SPLIT_TOOL), "splitdrag_off.bmp");
        // the "?" button lies clear of the host's buttons of the bottom row
        RECT help, other;
        GetWindowRect(Entry(RC_MANUAL).window, &help);
        for (int n = 0; n < 256; n++) {
            if (n == RC_MANUAL || !Shown(n) || GetSheetOwner(n, 0) > 0)
                continue;
            GetWindowRect(Entry(n).window, &other);
            RECT overlap;
            EXPECT_FALSE(IntersectRect(&overlap, &help, &other)) << "the \"?\" button under control " << n;
        }
    });
}

// ------------------------------------------------------------------ mode layouts

struct ModeRow {
    int mode;
    bool toneExtras, maskViews, autoMask, spots, colours;
    int setsCaption, maskCaption;   // 0: the tab is hidden
};
const ModeRow kModes[] = {
    {0, false, false, false, false, false, 183, 0},
    {1, false, true, true, false, false, 184, 187},
    {2, false, true, false, true, false, 189, 188},
    {4, true, false, false, false, false, 183, 0},
    {5, true, true, true, false, false, 194, 195},
    {6, true, true, false, true, false, 156, 198},
    {8, false, true, false, false, true, 191, 190},
    {9, true, true, false, false, true, 192, 190},
    {10, true, true, false, false, true, 193, 190},
};

TEST_F(RadioraWindowTest, EachModeShowsItsControlsAndTabCaptions)
{
    WriteSettings(Settings());
    Run({Picture()}, [] {
        for (const ModeRow &m : kModes) {
            SCOPED_TRACE(m.mode);
            // the sheets that hold each group are shown, so that Shown tells the state
            Choose(RC_MODE, m.mode);
            EXPECT_EQ(GetControlValue(RC_MODE), m.mode);
            SetControlValue(RC_MASK_TAB, 0);
            SetControlValue(RC_SETS_TAB, GetSheetOwner(RC_AMPLIFY_A, 1));
            EXPECT_EQ(Shown(RC_AMPLIFY_A), m.toneExtras);
            EXPECT_EQ(Shown(RC_LOCAL_CONTRAST_A), m.toneExtras);
            EXPECT_EQ(Shown(RC_MASK_TAB), m.maskViews);
            for (int v : {RC_VIEW_N, RC_VIEW_P, RC_VIEW_S, RC_VIEW_H})
                EXPECT_EQ(Shown(v), m.maskViews) << v;
            EXPECT_EQ(Shown(130), m.autoMask);
            EXPECT_EQ(Shown(134), m.autoMask);
            EXPECT_EQ(Shown(135), m.autoMask && m.mode == 5);
            EXPECT_EQ(Shown(RC_SPOTS_MENU), m.spots);
            EXPECT_EQ(Shown(RC_SPOT_SIZE), m.spots);
            EXPECT_EQ(Shown(RC_SPOT_REFLECTION), m.mode == 6);
            EXPECT_EQ(Shown(RC_COLOR_CHOICE), m.colours);
            EXPECT_EQ(Shown(RC_COLOR_INTENSITY), m.colours);
            EXPECT_EQ(std::string(GetControlText(RC_SETS_TAB)), Caption(m.setsCaption));
            if (m.maskCaption)
                EXPECT_EQ(std::string(GetControlText(RC_MASK_TAB)), Caption(m.maskCaption));
            // the tools of the mode
            const bool cross = m.spots || m.colours;
            EXPECT_EQ(LightingStateOf(&gFilterState).activeTool, cross ? TOOL_CROSS : TOOL_HAND);
            const bool dropper = m.mode == 5 || m.mode == 6 || m.mode == 9 || m.mode == 10;
            EXPECT_STREQ(GetControlImageName(RC_EYEDROPPER_TOOL), dropper ? "eyedropper_off.bmp" : "eyedropper_grey.bmp");
        }
        // the separators are stepped over in the direction of travel
        Choose(RC_MODE, 2);
        Choose(RC_MODE, 3);
        EXPECT_EQ(GetControlValue(RC_MODE), 4);
        Choose(RC_MODE, 3);
        EXPECT_EQ(GetControlValue(RC_MODE), 2);
        Choose(RC_MODE, 8);
        Choose(RC_MODE, 7);
        EXPECT_EQ(GetControlValue(RC_MODE), 6);
    });
}

// ------------------------------------------------------------------ control links

TEST_F(RadioraWindowTest, AutoMaskChoicesSetTheSlidersAndTheSlidersSetThemBack)
{
    WriteSettings(Settings().Set(RC_MASK_METHOD, MSK_BW).Set(RC_STRETCH, 0), 400);
    Run({Picture(500, 400)}, [] {
        // Details "Very Large": Radius at its maximum 10 * min(499 / 4, 399 / 4) = 990
        Choose(134, 4);
        EXPECT_EQ(GetControlValue(RC_MASK_RADIUS), 990);
        EXPECT_EQ(GetControlValue(134), 4);
        EXPECT_EQ(GetControlValue(RC_MASK_METHOD), MSK_LIGHT);
        EXPECT_EQ(GetControlValue(RC_STRETCH), 1);
        Slide(RC_MASK_RADIUS, 990);
        EXPECT_EQ(GetControlValue(134), 3);   // Large
        // Shadow Depth from Threshold
        const struct {
            int threshold, row;
        } depth[] = {{100, 2}, {150, 4}, {130, 3}, {31, 0}, {32, 1}};
        for (auto &d : depth) {
            Slide(RC_THRESHOLD, d.threshold);
            EXPECT_EQ(GetControlValue(130), d.row) << d.threshold;
        }
        // Anti-Halo from Anti-Halo and Shift
        Slide(RC_SHIFT, 0);
        Slide(RC_ANTI_HALO, 60);
        EXPECT_EQ(GetControlValue(132), 4);   // Method 2 Weak
        Slide(RC_ANTI_HALO, 62);
        EXPECT_EQ(GetControlValue(132), 5);   // Method 2 Strong
        // choices set their sliders
        Choose(132, 6);
        EXPECT_EQ(GetControlValue(RC_ANTI_HALO), 50);
        EXPECT_EQ(GetControlValue(RC_SHIFT), 25);
        Choose(135, 3);
        EXPECT_EQ(GetControlValue(RC_COLOR_FILTER), 128);
        Choose(130, 0);
        EXPECT_EQ(GetControlValue(RC_THRESHOLD), 21);
        // Image Type swaps Anti-Halo for Shadow Shift
        SetControlValue(RC_MASK_TAB, 0);
        Choose(131, 1);
        EXPECT_EQ(GetControlValue(RC_LIGHT_RANGE), 100);
        EXPECT_FALSE(Shown(132));
        EXPECT_TRUE(Shown(133));
        Slide(RC_LIGHT_RANGE, 49);
        EXPECT_EQ(GetControlValue(131), 0);

        // the mask method shows its sliders
        SetControlValue(RC_MASK_TAB, 1);
        Choose(RC_MASK_METHOD, MSK_BW);
        for (int n : {(int)RC_THRESHOLD, (int)RC_SHIFT, (int)RC_MASK_RADIUS})
            EXPECT_TRUE(Shown(n)) << n;
        for (int n : {(int)RC_ANTI_HALO, (int)RC_LIGHT_RANGE, (int)RC_MASK_RANGE, (int)RC_COLOR_FILTER})
            EXPECT_FALSE(Shown(n)) << n;
        EXPECT_EQ(std::string(GetControlText(RC_HELP_TEXT)), Text(74));   // the method's help
        Choose(RC_MASK_METHOD, 3);   // the separator, coming from B/W: on to Light Mask
        EXPECT_EQ(GetControlValue(RC_MASK_METHOD), MSK_LIGHT);
        EXPECT_TRUE(Shown(RC_COLOR_FILTER));   // mode 5
        EXPECT_FALSE(Shown(RC_MASK_RANGE));
        Choose(RC_MASK_METHOD, 3);
        EXPECT_EQ(GetControlValue(RC_MASK_METHOD), MSK_BW);

        // the colour sliders paint their box; the views exclude each other
        Slide(RC_RED_B, 100);
        EXPECT_EQ(GetControlValue(RC_COLOR_BOX_B), (int)RGB(227, 127, 127));
        EXPECT_EQ(GetControlBackColor(RC_COLOR_BOX_B), RGB(227, 127, 127));
        Choose(RC_VIEW_N, 1);
        Choose(RC_VIEW_S, 1);
        EXPECT_EQ(GetControlValue(RC_VIEW_N), 0);
        Choose(RC_VIEW_S, 0);
        EXPECT_EQ(GetControlValue(RC_VIEW_S), 0);
        // separators of the other combos
        Choose(RC_SAT_REFERENCE_A, 5);
        EXPECT_EQ(GetControlValue(RC_SAT_REFERENCE_A), 6);
        Choose(RC_SAT_REFERENCE_A, 5);
        EXPECT_EQ(GetControlValue(RC_SAT_REFERENCE_A), 4);
        Choose(RC_COLOR_METHOD_B, 1);
        EXPECT_EQ(GetControlValue(RC_COLOR_METHOD_B), 2);
        Choose(RC_COLOR_METHOD_B, 1);
        EXPECT_EQ(GetControlValue(RC_COLOR_METHOD_B), 0);
    });
}

TEST_F(RadioraWindowTest, TheColourComboKeepsEachColoursSliders)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_COLORS_PRO));
    Run({Picture()}, [] {
        Choose(RC_COLOR_CHOICE, 2);   // Blue
        Slide(RC_COLOR_INTENSITY, 200);
        Slide(RC_COLOR_RANGE, -40);
        EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, 2, COLOR_INTENSITY, 0), 200);
        Choose(RC_COLOR_CHOICE, 4);   // Magenta: its own (empty) column
        EXPECT_EQ(GetControlValue(RC_COLOR_INTENSITY), 0);
        EXPECT_EQ(GetControlValue(RC_COLOR_RANGE), 0);
        Choose(RC_COLOR_CHOICE, 2);
        EXPECT_EQ(GetControlValue(RC_COLOR_INTENSITY), 200);
        EXPECT_EQ(GetControlValue(RC_COLOR_RANGE), -40);
        // a Shift-click on the colour sheet's tab resets it, and its box turns grey with it
        Choose(RC_SETS_TAB, 1);
        Slide(RC_RED_A, 50);
        EXPECT_NE(GetControlValue(RC_COLOR_BOX_A), GREY_BOX);
        ResetSheetToDefaults(RC_SETS_TAB);
        EXPECT_EQ(GetControlValue(RC_RED_A), 0);
        EXPECT_EQ(GetControlValue(RC_COLOR_BOX_A), GREY_BOX);
    });
}

// ------------------------------------------------------------------ hover help

TEST_F(RadioraWindowTest, HoverHelpShowsEachControlsTextByMode)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_BRIGHTNESS_CONTRAST));
    Run({Picture()}, [] {
        EXPECT_EQ(HoverHelp(RC_BRIGHTNESS_A), Text(44));   // set A shows set B's text
        EXPECT_FALSE(Text(44).empty());
        EXPECT_EQ(HoverHelp(RC_METHOD_LABEL), Text(TEXT_NO_DESCRIPTION));
        EXPECT_EQ(HoverHelp(75), Text(0));
        EXPECT_EQ(HoverHelp(RC_SETS_TAB), Text(218));
        EXPECT_EQ(HoverHelp(141), Text(131));
        Choose(RC_MODE, RDM_SHADOWS_HIGHLIGHTS_PRO);
        Choose(RC_MASK_METHOD, MSK_LIGHT);
        EXPECT_EQ(HoverHelp(RC_METHOD_LABEL), Text(212));
        EXPECT_EQ(HoverHelp(RC_SETS_TAB), Text(215));
        Choose(RC_MODE, RDM_COLOR_REPLACE);
        EXPECT_EQ(HoverHelp(RC_COLOR_BOX_B), Text(36));
        EXPECT_EQ(HoverHelp(RC_COLOR_CHOICE), Text(213));
        // the host's own controls show the host's texts; switched off, nothing changes
        SetControlValue(RC_HELP_UPDATING, 0);
        EXPECT_EQ(HoverHelp(RC_CONTRAST_A), "");
        SetControlValue(RC_HELP_UPDATING, 1);
        // the preview in a spot mode tells what a click does there
        Choose(RC_MODE, RDM_VIRTUAL_STUDIO);
        EXPECT_EQ(HoverHelp(RC_PREVIEW_AREA), Text(204) + Text(208));
        Choose(RC_SPLIT_VIEW, SPLIT_RIGHT);
        EXPECT_EQ(HoverHelp(RC_PREVIEW_AREA), Text(204) + Text(206));
    });
}

// ------------------------------------------------------------------ reset, undo, zoom

TEST_F(RadioraWindowTest, ResetSetsTheDefaultsOfTheModeAndKeepsTheInterface)
{
    WriteSettings(Settings()
                      .Set(RC_MODE, RDM_VIRTUAL_STUDIO)
                      .Set(RC_BRIGHTNESS_B, 300)
                      .Set(RC_LOCAL_RADIUS_A, 450)
                      .Set(RC_VIEW_P, 1)
                      .Set(RC_FADE, 40)
                      .Set(RC_SPLIT_VIEW, SPLIT_LEFT)
                      .Set(RC_SPOT_INTENSITY, -100)
                      .Spot(20, 30)
                      .Spot(120, 60)
                      .Spot(200, 150));
    Run({Picture()}, [] {
        LightingState &st = LightingStateOf(&gFilterState);
        ASSERT_EQ(SpotCount(), 3);
        st.selectedSpot = 2;
        SetControlValue(RC_INSTANT_PREVIEW, 1);
        Press(RC_RESET);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_B), 0);
        EXPECT_EQ(GetControlValue(RC_LOCAL_RADIUS_A), 300);
        EXPECT_EQ(GetControlValue(RC_VIEW_P), 0);
        EXPECT_EQ(GetControlValue(RC_FADE), 100);
        EXPECT_EQ(GetControlValue(RC_SPOT_INTENSITY), 255);
        // one spot in the middle, and the selection on it
        ASSERT_EQ(SpotCount(), 1);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_X, 0, 0), 150);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, 0, 0), 100);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_REFLECTION, 0, 0), 100);
        EXPECT_EQ(st.selectedSpot, 0);
        // what it leaves: mode, split view, Prefs
        EXPECT_EQ(GetControlValue(RC_MODE), RDM_VIRTUAL_STUDIO);
        EXPECT_EQ(GetControlValue(RC_SPLIT_VIEW), SPLIT_LEFT);
        EXPECT_EQ(GetControlValue(RC_INSTANT_PREVIEW), 1);

        // On Reset "Previous Settings": the settings file read as a preset
        SetControlValue(RC_ON_RESET, 1);
        SetControlValue(RC_VIEW_N, 1);
        Press(RC_RESET);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_B), 300);
        EXPECT_EQ(GetControlValue(RC_VIEW_N), 1);           // a preset leaves the views
        EXPECT_EQ(GetControlValue(RC_INSTANT_PREVIEW), 1);  // and the Prefs
        EXPECT_EQ(SpotCount(), 3);
        char title[200];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, RADIORA_TITLE " - Last Preset: Radiora.ini");
    });
}

// ------------------------------------------------------------------ OK and Cancel

TEST_F(RadioraWindowTest, CancelAfterASliderLeavesTheSettingsFileAndAfterTheLanguageWritesIt)
{
    WriteSettings(Settings());
    const std::string before = ReadDataFile("Radiora.ini");
    Run({Picture()}, [] { Slide(RC_BRIGHTNESS_A, 250); });
    EXPECT_EQ(ReadDataFile("Radiora.ini"), before);
    EXPECT_FALSE(ReadDataFile("RDdialog.ini").empty());

    Run({Picture()}, [] {
        Choose(RC_SETTINGS_TAB, SHEET_PREFS);
        Choose(RC_LANGUAGE, 1);
        EXPECT_STREQ(GetControlText(RC_INSTANT_PREVIEW), "Sofortvorschau");
    });
    LightingSettings s;
    ASSERT_TRUE(ReadLightingSettingsFile(DataFile("Radiora.ini").c_str(), &s, 200, -1, true));
    EXPECT_EQ(s.values[RC_LANGUAGE], 1);
    EXPECT_EQ(s.values[RC_BRIGHTNESS_A], 0);
}

// Exit, the standalone edition's Cancel, runs the OK steps first.
TEST_F(RadioraWindowTest, ExitWritesTheSettingsWithTheSpots)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_VIRTUAL_STUDIO_PRO).Spot(50, 40).Spot(250, 160));
    Run({Picture()}, [] {
        LightingState &st = LightingStateOf(&gFilterState);
        st.selectedSpot = 1;
        Slide(RC_SPOT_ANGLE, 45);
        Slide(RC_SPOT_REFLECTION, -30);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_ANGLE, 1, 0), 45);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_REFLECTION, 1, 0), -30);
        DispatchControlEvent(RDCMD_SELECT_SPOT, EV_USER, 0);
        EXPECT_EQ(GetControlValue(RC_SPOT_ANGLE), 0);
        Press(RC_CANCEL);   // Exit
    });
    LightingSettings s;
    ASSERT_TRUE(ReadLightingSettingsFile(DataFile("Radiora.ini").c_str(), &s, 200, -1, true));
    ASSERT_EQ(s.spots.size(), 2u);
    EXPECT_EQ(s.spots[1].field[SPOT_ANGLE], 45);
    EXPECT_EQ(s.spots[1].field[SPOT_REFLECTION], -30);
    EXPECT_EQ(s.spots[1].field[SPOT_X], 250);
}

} // namespace

namespace {

// ------------------------------------------------------------------ per-image settings

TEST_F(RadioraWindowTest, EachImageKeepsItsOwnSettingsSpotsAndColoursAndTheTintsFollow)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_VIRTUAL_STUDIO_PRO).Spot(30, 20), 40);
    std::string a = hostfix::WritePng("image-a.png", hostfix::Distinct8(60, 40));
    std::string b = hostfix::WritePng("image-b.png", hostfix::Distinct8(120, 80));
    Run({a, b}, [] {
        auto chooseImage = [](int i) { Choose(HC_IMAGE_LIST, i); };
        // image a: a second spot and a darker set B
        ASSERT_EQ(SpotCount(), 1);
        KeepArraysOnResize(0);
        AllocArray(ARRAY_SPOT_TABLE, SPOT_FIELDS, 2, 1, 4);
        KeepArraysOnResize(1);
        const int second[SPOT_FIELDS] = {10, 30, 1500, 20, 0, -100, 45, -20};
        for (int f = 0; f < SPOT_FIELDS; f++)
            PutArrayCell(ARRAY_SPOT_TABLE, f, 1, 0, second[f]);
        Slide(RC_BRIGHTNESS_B, -200);
        chooseImage(1);
        // image b: Colors with a colour of its own
        Choose(RC_MODE, RDM_COLORS);
        Choose(RC_COLOR_CHOICE, 3);
        Slide(RC_COLOR_INTENSITY, 180);
        Slide(RC_BRIGHTNESS_B, 300);
        chooseImage(0);
        EXPECT_EQ(GetControlValue(RC_MODE), RDM_VIRTUAL_STUDIO_PRO);
        EXPECT_TRUE(Shown(RC_SPOTS_MENU));   // the layout followed the stored mode
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_B), -200);
        ASSERT_EQ(SpotCount(), 2);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_X, 1, 0), 10);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, 1, 0), 30);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_INTENSITY, 1, 0), -100);
        EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, 3, COLOR_INTENSITY, 0), 0);
        chooseImage(1);
        EXPECT_EQ(GetControlValue(RC_MODE), RDM_COLORS);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_B), 300);
        EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, 3, COLOR_INTENSITY, 0), 180);
        // PushImageSettings gives image 0's values and tables back to the controls
        PushImageSettings(0);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_B), -200);
        EXPECT_EQ(SpotCount(), 2);
        // the preview's slider tints follow the values shown (no visual styles under test):
        // Brightness (v / 100) * 25 + 127, Spot Angle |v| * 255 / 90, Red of set B v + 127 in red
        Slide(RC_SPOT_ANGLE, -45);
        Slide(RC_RED_B, 73);
        DoControlAction(ACT_UPDATE_PREVIEW);
        EXPECT_EQ(GetControlBackColor(RC_BRIGHTNESS_B), RGB(77, 77, 77));   // -200 / 100 * 25 + 127
        EXPECT_EQ(GetControlBackColor(RC_SPOT_ANGLE), RGB(127, 127, 127));  // 45 * 255 / 90
        EXPECT_EQ(GetControlBackColor(RC_RED_B), RGB(200, 0, 0));
        Slide(RC_FADE, 40);
        EXPECT_EQ(GetControlBackColor(RC_FADE), RGB(102, 102, 102));        // 40 * 255 / 100
    });
}

} // namespace

namespace {

// ------------------------------------------------------------------ how the window looks

// The window of each mode with a smooth picture, in English and in German: no black area in
// the control column (every control drew). With QV_SCREENSHOTS set to a folder the
// captures are written there as PPM files, to be looked at.
// Whether control n shows on the window as something drawn: more than one colour inside its
// rectangle (a control that a tab painted over shows the tab's plain page).
bool Painted(const std::vector<uint32_t> &px, int w, int h, int n)
{
    RECT r;
    GetWindowRect(Entry(n).window, &r);
    MapWindowPoints(nullptr, gFilterWindow.window, (POINT *)&r, 2);
    std::set<uint32_t> colours;
    for (int y = std::max(0, (int)r.top); y < std::min(h, (int)r.bottom); y++)
        for (int x = std::max(0, (int)r.left); x < std::min(w, (int)r.right); x++)
            colours.insert(px[(size_t)y * w + x] & 0xFFFFFF);
    return colours.size() > 1;
}

TEST_F(RadioraWindowTest, TheControlsOnTheTabsStayPaintedAfterAModeOrLanguageChange)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_SHADOWS_HIGHLIGHTS_PRO), 300);
    Run({Picture()}, [] {
        // the window as the user leaves it: no repaint of the whole window forced afterwards
        auto check = [](std::initializer_list<int> controls) {
            Pump(300);
            int w = 0, h = 0;
            std::vector<uint32_t> px = testdriver::CaptureClient(gFilterWindow.window, &w, &h);
            ASSERT_GT(w, 0);
            for (int n : controls)
                EXPECT_TRUE(Painted(px, w, h, n)) << n;
        };
        for (int mode : {RDM_BRIGHTNESS_CONTRAST_PRO, RDM_COLORS_PRO, RDM_SHADOWS_HIGHLIGHTS}) {
            SCOPED_TRACE(mode);
            Choose(RC_MODE, mode);
            check({RC_BRIGHTNESS_A, 27});
        }
        Choose(RC_SETTINGS_TAB, 3);
        Choose(RC_LANGUAGE, 1);   // German
        check({79, 81, 83});
    });
}

TEST_F(RadioraWindowTest, TheModesDrawTheirControlColumnInBothLanguages)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_SHADOWS_HIGHLIGHTS_PRO), 300);
    char folder[MAX_PATH] = "";
    GetEnvironmentVariableA("QV_SCREENSHOTS", folder, sizeof folder);
    Run({hostfix::WritePng("smooth.png", hostfix::Smooth8(450, 300))}, [&] {
        const struct {
            int mode, language, sheet;
            const char *name;
        } shots[] = {{5, 0, 1, "mode5"},  {8, 0, 0, "mode8"},  {9, 0, 0, "mode9"},
                     {10, 0, 1, "mode10"}, {6, 1, 0, "mode6-german"}, {5, 1, 1, "mode5-german"}};
        for (const auto &s : shots) {
            SCOPED_TRACE(s.name);
            if (GetControlValue(RC_LANGUAGE) != s.language)
                Choose(RC_LANGUAGE, s.language);
            Choose(RC_MODE, s.mode);
            Choose(RC_SETS_TAB, s.sheet);
            RedrawWindow(gFilterWindow.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Pump(200);
            int w = 0, h = 0;
            std::vector<uint32_t> px = testdriver::CaptureClient(gFilterWindow.window, &w, &h);
            ASSERT_GT(w, 0);
            // the control column right of the preview: no black area (a part that never drew),
            // here a block of 40 x 14 pixels, larger than a slider's tinted track
            const int left = GetControlWindowRect(RC_SETS_TAB, 0);
            auto black = [&](int x, int y) { return (px[(size_t)y * w + x] & 0xFFFFFF) == 0; };
            int blackBlocks = 0;
            for (int y = 0; y + 14 <= h; y += 4)
                for (int x = left; x + 40 <= w; x += 4) {
                    bool all = true;
                    for (int dy = 0; dy < 14 && all; dy++)
                        for (int dx = 0; dx < 40 && all; dx++)
                            all = black(x + dx, y + dy);
                    blackBlocks += all;
                }
            EXPECT_EQ(blackBlocks, 0);
            if (folder[0]) {
                // a binary PPM: the plainest picture file any viewer reads
                std::string bytes = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
                for (uint32_t p : px)
                    bytes += std::string{(char)((p >> 16) & 255), (char)((p >> 8) & 255), (char)(p & 255)};
                FILE *f = fopen((std::string(folder) + "\\" + s.name + ".ppm").c_str(), "wb");
                if (f) {
                    fwrite(bytes.data(), 1, bytes.size(), f);
                    fclose(f);
                }
            }
        }
    });
}

} // namespace

