// Depthon's window as the user meets it, run in this process: every control of the table, the
// six mode layouts, the settings file read into the three preview slots and written back, the
// slot switch, presets, the reset by mode, the zoom and
// the tools, and OK with the Cloak Mode question and Cancel with the files they leave.
#include "depthon_window_fixture.h"
#include "products/contrast/menu_rows.h"
#include "imaging/arrays.h"

using namespace depthon_test;

namespace {

const ControlEntry &Entry(int n)
{
    return gParameterBlock->controls[n];
}

int Slot(int slot, int entry)
{
    return GetArrayCell(DP_ARRAY_PREVIEW_SLOTS, entry, slot, 0);
}

// ------------------------------------------------------------------ the controls

TEST_F(DepthonWindowTest, EveryRowOfTheTableIsAControlWithItsFields)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture()}, [] {
        const ControlTable &t = kDepthonControlTable;
        for (size_t i = 0; i < t.count; i++) {
            const ControlRow &row = t.rows[i];
            SCOPED_TRACE(row.n);
            ASSERT_EQ(GetControlKind(row.n), row.kind);
            const ControlEntry &c = Entry(row.n);
            if (row.kind == CK_PROGRESS)
                continue;
            bool hover = (c.properties & CP_HOVER_EVENTS) != 0;
            EXPECT_EQ(hover, RowHasHoverHelp(row));
            if (row.range.min != CT_UNSET) {
                EXPECT_EQ(GetControlRange(row.n, 0), row.range.min);
                EXPECT_EQ(GetControlRange(row.n, 1), row.range.max);
            }
            if (row.defaultValue != CT_UNSET) {
                EXPECT_EQ(GetControlDefault(row.n), row.defaultValue);
            }
            // Expert mode takes the three Intensity sliders off their sheets
            if (row.sheet.owner >= 0 && row.n != 18 && row.n != 37 && row.n != 29) {
                EXPECT_EQ(c.sheetOwner, row.sheet.owner);
            }
        }
        for (int n : {197, 207, 208, 209, 215})
            EXPECT_FALSE(Entry(n).properties & CP_HOVER_EVENTS) << n;
        EXPECT_TRUE(Entry(DC_RESET).properties & CP_MENU_EVENTS);
        EXPECT_TRUE(Entry(DC_PREVIEW_SLOTS).properties & CP_MENU_EVENTS);
        EXPECT_TRUE(Entry(DC_HISTOGRAM_BOX).properties & CP_DRAW_EVENTS);
        EXPECT_EQ(Entry(HC_PREVIEW).properties & (CP_DRAW_EVENTS | CP_MOVE_EVENTS | CP_HOVER_EVENTS),
                  CP_DRAW_EVENTS | CP_MOVE_EVENTS | CP_HOVER_EVENTS);
        // the colour boxes hold 0 and show skin; the swatch shows grey
        EXPECT_EQ(GetControlBackColor(DC_COLOR1_BOX), RGB(238, 200, 158));
        EXPECT_EQ(GetControlBackColor(DC_COLOR2_BOX), RGB(238, 200, 158));
        EXPECT_EQ(GetControlBackColor(DC_PIXEL_SWATCH), RGB(128, 128, 128));
        EXPECT_EQ(std::string(gFilterState.infoStrings[2]), "Depthon 1.09");
        EXPECT_EQ(GetArrayInfo(DP_ARRAY_PREVIEW_SLOTS, ARRAYINFO_WIDTH), 257);
        EXPECT_EQ(GetArrayInfo(DP_ARRAY_PREVIEW_SLOTS, ARRAYINFO_HEIGHT), 3);
        EXPECT_EQ(GetControlValue(DC_ZOOM), DP_ZOOM_ROW_FIT);
        EXPECT_EQ(GetControlPosition(HC_PREVIEW, 0), 5);
        // the manual button sits between the host's Save As and Exit, clear of both
        int okRight = GetControlPosition(HC_OK, 0) + GetControlPosition(HC_OK, 2);
        EXPECT_GE(GetControlPosition(DC_MANUAL, 0), okRight);
        EXPECT_LE(GetControlPosition(DC_MANUAL, 0) + GetControlPosition(DC_MANUAL, 2), GetControlPosition(HC_CANCEL, 0));
    });
}

// ------------------------------------------------------------------ the mode layouts

struct ModeCase {
    int mode;
    bool layerTab;                 // tab 7 shown
    int layerItems, layerSheet;    // its items left and the sheet it shows
    int globalItems;               // items of tab 8
    bool intensities;              // 18, 37, 29 on their sheets
    bool mixModes;                 // 73..78
    int saturationSheet;           // the sheet of tab 8 that holds Saturation 59
};

const ModeCase kModes[] = {
    {DPM_NOVICE, true, 1, SHEET_MIX, 1, true, false, SHEET_GLOBAL},
    {DPM_GLOBAL_CONTRAST, false, 4, -1, 3, true, true, SHEET_SATURATION},
    {DPM_DYNAMIC_CONTRAST, true, 1, SHEET_DYNAMIC, 3, true, true, SHEET_SATURATION},
    {DPM_ADAPTIVE_CONTRAST, true, 1, SHEET_ADAPTIVE, 3, true, true, SHEET_SATURATION},
    {DPM_LOCAL_CONTRAST, true, 1, SHEET_LOCAL, 3, true, true, SHEET_SATURATION},
    {DPM_EXPERT, true, 4, SHEET_MIX, 3, false, true, SHEET_SATURATION},
};

TEST_F(DepthonWindowTest, EachModeShowsTheSheetsAndControlsOfItsLayout)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture()}, [] {
        for (const ModeCase &m : kModes) {
            SCOPED_TRACE(m.mode);
            Choose(DC_MODE, DPM_EXPERT);
            Choose(DC_MODE, m.mode);
            EXPECT_EQ(GetControlValue(DC_MODE), m.mode);
            EXPECT_EQ(Shown(DC_LAYER_TAB), m.layerTab);
            EXPECT_EQ(Shown(DC_LAYER_MENU_BUTTON), m.mode != DPM_GLOBAL_CONTRAST);
            if (m.layerTab) {
                EXPECT_EQ(GetControlItemCount(DC_LAYER_TAB), m.layerItems);
                EXPECT_EQ(GetControlValue(DC_LAYER_TAB), m.layerSheet);
            }
            EXPECT_EQ(GetControlItemCount(DC_GLOBAL_TAB), m.globalItems);
            for (int n : {18, 37, 29}) {
                EXPECT_EQ(GetControlState(n) != 0, m.intensities) << n;
                EXPECT_EQ(GetSheetOwner(n, 0), m.intensities ? DC_LAYER_TAB : -1) << n;
            }
            for (int n = 73; n <= 78; n++)
                EXPECT_EQ(GetControlState(n) != 0, m.mixModes) << n;
            EXPECT_EQ(GetSheetOwner(DC_SATURATION, 1), m.saturationSheet);
            EXPECT_EQ(GetControlPosition(DC_SATURATION, 1), m.mode == DPM_NOVICE ? 182 : 161);
            // the one sheet of a layer mode shows its layer's controls
            if (m.mode == DPM_DYNAMIC_CONTRAST) {
                EXPECT_TRUE(Shown(DC_DETAIL));
                EXPECT_FALSE(Shown(DC_MIX_DYNAMIC));
                // a click on the single item keeps the layer's sheet
                Choose(DC_LAYER_TAB, 0);
                EXPECT_EQ(GetControlValue(DC_LAYER_TAB), SHEET_DYNAMIC);
                EXPECT_TRUE(Shown(DC_DETAIL));
            }
            if (m.mode == DPM_NOVICE) {
                for (int n : {41, 42, 43})
                    EXPECT_FALSE(Shown(n)) << n;
                EXPECT_STREQ(GetControlImageName(DC_EYEDROPPER_TOOL), "eyedropper_grey.bmp");
            }
        }
        // Novice gives back the Saturation and Mask items and Stretch, Equalize and Polarize
        Choose(DC_MODE, DPM_NOVICE);
        Choose(DC_MODE, DPM_LOCAL_CONTRAST);
        EXPECT_EQ(GetControlItemCount(DC_GLOBAL_TAB), 3);
        EXPECT_EQ(GetSheetOwner(DC_SATURATION, 1), SHEET_SATURATION);
        Choose(DC_GLOBAL_TAB, SHEET_GLOBAL);
        for (int n : {41, 42, 43})
            EXPECT_TRUE(Shown(n)) << n;

        // the separators step on in the direction the user moved
        struct Step {
            int from, to, expected;
        } steps[] = {{0, 1, 2}, {2, 1, 0}, {5, 6, 7}, {7, 6, 5}};
        for (const Step &s : steps) {
            Choose(DC_MODE, s.from);
            Choose(DC_MODE, s.to);
            EXPECT_EQ(GetControlValue(DC_MODE), s.expected) << s.from << " -> " << s.to;
        }
    });
}

// ------------------------------------------------------------------ files and slots

TEST_F(DepthonWindowTest, TheSettingsFileFillsThreeSlotsAndIsWrittenBackLineForLine)
{
    SettingsText s;
    s.current = 1;
    s.SetAll(DC_MODE, DPM_EXPERT);
    s.Set(DC_DETAIL, 150, 0).Set(DC_DETAIL, 200, 1).Set(DC_DETAIL, 250, 2);
    s.Set(DC_FADE, 30, 1).Set(DC_COLOR1_BOX, 0x00336699, 1);
    s.Set(DC_ZOOM, 3, 1);   // never read
    s.ownDefaults = "C:\\Presets\\mine.dpp";
    WriteSettings(s);
    std::string written;
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(DC_PREVIEW_SLOTS), 1);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 200);
        EXPECT_EQ(GetControlValue(DC_FADE), 30);
        EXPECT_EQ(GetControlBackColor(DC_COLOR1_BOX), (COLORREF)0x00336699);
        EXPECT_EQ(GetControlValue(DC_ZOOM), DP_ZOOM_ROW_FIT);
        EXPECT_STREQ(DepthonStateOf(&gFilterState).ownDefaultsPath, "C:\\Presets\\mine.dpp");
        for (int slot = 0; slot < 3; slot++)
            EXPECT_EQ(Slot(slot, DC_DETAIL), 150 + 50 * slot);

        // the slot switch keeps three independent settings
        SetControlValue(DC_DETAIL, 90);
        Choose(DC_PREVIEW_SLOTS, 2);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 250);
        EXPECT_EQ(GetControlValue(DC_FADE), 0);
        EXPECT_EQ(Slot(1, DC_DETAIL), 90);
        Choose(DC_PREVIEW_SLOTS, 0);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 150);
        Choose(DC_PREVIEW_SLOTS, 1);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 90);
        EXPECT_EQ(GetControlValue(DC_FADE), 30);
        SetControlValue(DC_DETAIL, 200);
        // the product's OK steps (the standalone host's own OK is Save As)
        DispatchControlEvent(HC_OK, EV_COMMAND, 0);
    });
    std::vector<std::string> lines = Lines(ReadDataFile(DEPTHON_SETTINGS_FILE));
    ASSERT_EQ(lines.size(), 775u);
    std::vector<std::string> expected = Lines(s.Text());
    expected[3 + SLOT_ENTRIES + DC_ZOOM] = std::to_string(DP_ZOOM_ROW_FIT);   // the zoom as it is
    // what the controls hold besides the file's values: the image's info, the readouts
    for (size_t i = 0; i < lines.size(); i++) {
        int entry = ((int)i - 3) % SLOT_ENTRIES;
        if (i >= 3 && i < 774 && (entry == DC_ZOOM || entry == DC_LAYER_TAB))
            continue;
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

TEST_F(DepthonWindowTest, APresetFillsTheCurrentSlotAndLeavesTheViewAndPrefs)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT).SetAll(DC_CONTRAST_LINK, 1));
    std::string preset = appData + "\\look.dpp";
    SettingsText p;
    p.current = 2;
    p.Set(DC_MODE, DPM_ADAPTIVE_CONTRAST, 2).Set(DC_ADAPTIVE_RADIUS, 120, 2);
    p.Set(DC_CONTRAST_LINK, 0, 2).Set(DC_S_CONTRAST, 25, 2).Set(DC_H_CONTRAST, -40, 2);
    p.Set(DC_INSTANT_PREVIEW, 1, 2).Set(DC_LANGUAGE, 1, 2).Set(DC_SPLIT_VIEW, SPLIT_LEFT, 2).Set(DC_MULTI, 1, 2);
    WriteFileText(preset, p.Text(false));
    Run({Picture()}, [&] {
        Choose(DC_PREVIEW_SLOTS, 2);
        snprintf(PathBuffer(&gFilterState), DATA_FILE_PATH_CHARS, "%s", preset.c_str());
        ASSERT_EQ(DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0), 1);
        EXPECT_EQ(GetControlValue(DC_MODE), DPM_ADAPTIVE_CONTRAST);
        EXPECT_EQ(GetControlValue(DC_LAYER_TAB), SHEET_ADAPTIVE);
        EXPECT_EQ(GetControlValue(DC_ADAPTIVE_RADIUS), 120);
        // a file with the link off keeps its own H-Contrast
        EXPECT_EQ(GetControlValue(DC_CONTRAST_LINK), 0);
        EXPECT_EQ(GetControlValue(DC_S_CONTRAST), 25);
        EXPECT_EQ(GetControlValue(DC_H_CONTRAST), -40);
        EXPECT_STREQ(GetControlText(DC_S_CONTRAST), "S-Contrast");
        // the Prefs, the view and the language stay
        EXPECT_EQ(GetControlValue(DC_INSTANT_PREVIEW), 0);
        EXPECT_EQ(GetControlValue(DC_LANGUAGE), 0);
        EXPECT_EQ(GetControlValue(DC_SPLIT_VIEW), SPLIT_OFF);
        EXPECT_EQ(GetControlValue(DC_MULTI), 0);
        EXPECT_EQ(GetControlValue(DC_PREVIEW_SLOTS), 2);
        // only the current slot's column changed
        EXPECT_EQ(Slot(2, DC_ADAPTIVE_RADIUS), 120);
        EXPECT_EQ(Slot(0, DC_ADAPTIVE_RADIUS), 40);
        EXPECT_EQ(Slot(2, DC_PREVIEW_SLOTS), 2);
        char title[256];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, "Depthon 1.09 - Last Preset: look.dpp");

        // a slot never filled keeps the settings shown
        FillArray(DP_ARRAY_PREVIEW_SLOTS, 0);
        Choose(DC_PREVIEW_SLOTS, 0);
        EXPECT_EQ(GetControlValue(DC_ADAPTIVE_RADIUS), 120);
        EXPECT_EQ(Slot(2, DC_ADAPTIVE_RADIUS), 120);

        // a preset that cannot be opened changes nothing
        snprintf(PathBuffer(&gFilterState), DATA_FILE_PATH_CHARS, "%s", (preset + "x").c_str());
        EXPECT_EQ(DispatchControlEvent(DPCMD_READ_SETTINGS, EV_USER, 0), 0);
    });
}

TEST_F(DepthonWindowTest, DamagedFilesLoadAsValidSettings)
{
    // a current slot of -3, a mode on no row, a separator as the saturation method, a Detail
    // beyond its range, a line without a number, and a file that ends after control 59
    std::string text = "Depthon1.0\n3\n-3\n" "99\n";
    for (int e = 1; e < 60; e++)
        text += e == DC_SAT_METHOD ? "5\n" : e == DC_DETAIL ? "1000\n" : e == DC_SPLIT_VIEW ? "zzz\n" : "x\n";
    WriteSettings(SettingsText());   // replaced below
    WriteDataFile(DEPTHON_SETTINGS_FILE, text);
    Run({Picture()}, [] {
        EXPECT_EQ(GetControlValue(DC_PREVIEW_SLOTS), 0);
        EXPECT_EQ(GetControlValue(DC_MODE), DPM_EXPERT);        // the built mode
        EXPECT_EQ(GetControlValue(DC_SAT_METHOD), 6);           // past the separator
        EXPECT_EQ(GetControlValue(DC_DETAIL), 320);             // held to the range
        EXPECT_EQ(GetControlValue(DC_FADE), 0);                 // past the end: the built value
        EXPECT_EQ(GetControlValue(DC_SATURATION), 10);
        EXPECT_EQ(GetControlBackColor(DC_COLOR1_BOX), RGB(238, 200, 158));
        // a store of the current slot still lands in its column
        SetControlValue(DC_FADE, 44);
        snprintf(PathBuffer(&gFilterState), DATA_FILE_PATH_CHARS, "%s", "C:\\nowhere\\x\\y.dpp");
        Choose(DC_PREVIEW_SLOTS, 1);
        EXPECT_EQ(Slot(0, DC_FADE), 44);
    });
}

// ------------------------------------------------------------------ the link, menus and reset

struct ResetCase {
    int mode;
    bool dynamic, adaptive, local, mix;
};

TEST_F(DepthonWindowTest, TheResetGivesEachModeItsValues)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture()}, [] {
        const ResetCase cases[] = {
            {DPM_NOVICE, true, true, true, true},       {DPM_GLOBAL_CONTRAST, false, false, false, false},
            {DPM_DYNAMIC_CONTRAST, true, false, false, false}, {DPM_ADAPTIVE_CONTRAST, false, true, false, false},
            {DPM_LOCAL_CONTRAST, false, false, true, false},   {DPM_EXPERT, true, true, true, true},
        };
        for (const ResetCase &c : cases) {
            SCOPED_TRACE(c.mode);
            Choose(DC_MODE, c.mode);
            for (int n : {10, 18, 37, 30, 35, 31, 29, 22, 20, 70, 71, 72, 46, 40, 59, 64, 51})
                SetControlValue(n, 77);
            SetControlValue(DC_COLOR2_BOX, 0x123456);
            SetControlBackColor(DC_COLOR2_BOX, 0x123456);
            SetControlValue(DC_CONTRAST_LINK, 1);
            SetControlValue(DC_SHOW_BLOWN, 1);
            DispatchControlEvent(DPCMD_RESET, EV_USER, 0);
            EXPECT_EQ(GetControlValue(DC_DETAIL), c.dynamic ? 80 : 77);
            EXPECT_EQ(GetControlValue(DC_DYNAMIC_INTENSITY), c.dynamic ? 50 : 77);
            EXPECT_EQ(GetControlValue(DC_SOFTEN), c.adaptive ? 50 : 77);
            EXPECT_EQ(GetControlValue(DC_RANGE), c.adaptive ? 50 : 77);
            EXPECT_EQ(GetControlValue(DC_LOCAL_RADIUS), c.local ? 40 : 77);
            EXPECT_EQ(GetControlValue(DC_MIX_ADAPTIVE), c.mix ? 25 : 77);
            for (int n : {46, 40, 64, 51, 206})
                EXPECT_EQ(GetControlValue(n), 0) << n;
            EXPECT_EQ(GetControlValue(DC_SATURATION), 10);
            // the link, the colours and the mode stay
            EXPECT_EQ(GetControlValue(DC_CONTRAST_LINK), 1);
            EXPECT_EQ(GetControlBackColor(DC_COLOR2_BOX), (COLORREF)0x123456);
            EXPECT_EQ(GetControlValue(DC_MODE), c.mode);
            SetControlValue(DC_CONTRAST_LINK, 0);
        }
        // the Adaptive menu's own Reset gives Soften 100 and Range 64
        ApplyBuiltInRow(&gFilterState, kBuiltInMenus[MENU_ADAPTIVE].rows[0]);
        EXPECT_EQ(GetControlValue(DC_SOFTEN), 100);
        EXPECT_EQ(GetControlValue(DC_RANGE), 64);
        // a reset with another tool active chooses the hand
        Choose(DC_MODE, DPM_EXPERT);
        Press(DC_SPLIT_TOOL);
        EXPECT_EQ(DepthonStateOf(&gFilterState).activeTool, TOOL_SPLIT);
        DispatchControlEvent(DPCMD_RESET, EV_USER, 0);
        EXPECT_EQ(DepthonStateOf(&gFilterState).activeTool, TOOL_HAND);
    });
}

TEST_F(DepthonWindowTest, OwnDefaultsThatAreMissingAreReportedAndChangeNothing)
{
    SettingsText s;
    s.SetAll(DC_MODE, DPM_EXPERT).SetAll(DC_ON_RESET, 2);
    s.ownDefaults = "C:\\gone\\mine.dpp";
    WriteSettings(s);
    BoxAnswerer answerer;
    Run({Picture()}, [&] {
        SetControlValue(DC_DETAIL, 99);
        Press(DC_RESET);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 99);
        // choosing Own Defaults and cancelling the dialog keeps the combo and the path
        BoxAnswerer cancel(IDCANCEL, {"Select Preset (To be used as your default)"});
        Choose(DC_ON_RESET, 0);
        Choose(DC_ON_RESET, 2);
        EXPECT_EQ(GetControlValue(DC_ON_RESET), 0);
        EXPECT_STREQ(DepthonStateOf(&gFilterState).ownDefaultsPath, "C:\\gone\\mine.dpp");
    });
    std::vector<testdriver::SeenBox> boxes = answerer.Seen();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("C:\\gone\\mine.dpp"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("Own Defaults"), std::string::npos) << boxes[0].text;
}

// ------------------------------------------------------------------ zoom and tools

SHORT gHeld;
SHORT WINAPI HeldKeys(int key)
{
    return key == gHeld ? (SHORT)0x8000 : 0;
}

TEST_F(DepthonWindowTest, ZoomButtonsStepAlongTheListAndTheToolsFollowTheMode)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_NOVICE));
    Run({Picture(600, 400)}, [] {
        SetKeyStateReaderForTests(HeldKeys);
        gHeld = VK_SHIFT;
        Press(DC_ZOOM_IN);
        EXPECT_EQ(GetControlValue(DC_ZOOM), 0);   // 100 %
        EXPECT_EQ(GetControlState(DC_ZOOM_IN), CS_VISIBLE);
        Press(DC_ZOOM_OUT);
        EXPECT_EQ(GetControlValue(DC_ZOOM), DP_ZOOM_ROW_FIT);
        gHeld = 0;
        Choose(DC_ZOOM, 12);   // 14 %
        Press(DC_ZOOM_OUT);
        EXPECT_EQ(GetControlValue(DC_ZOOM), 13);   // 6 %
        EXPECT_EQ(gFilterState.zoom, 16);
        EXPECT_EQ(GetControlState(DC_ZOOM_OUT), CS_VISIBLE);
        Press(DC_FIT);
        EXPECT_EQ(GetControlValue(DC_ZOOM), DP_ZOOM_ROW_FIT);
        Press(DC_ZOOM_100);
        EXPECT_EQ(gFilterState.zoom, 1);
        SetKeyStateReaderForTests(nullptr);

        // the eyedropper does nothing in Novice mode
        Press(DC_EYEDROPPER_TOOL);
        EXPECT_EQ(DepthonStateOf(&gFilterState).activeTool, TOOL_HAND);
        // the split tool with the split view off turns on Right View
        Press(DC_SPLIT_TOOL);
        EXPECT_EQ(GetControlValue(DC_SPLIT_VIEW), SPLIT_RIGHT);
        EXPECT_EQ(DepthonStateOf(&gFilterState).previewCursor, CURSOR_SPLIT_VERTICAL);
        Choose(DC_SPLIT_VIEW, SPLIT_BOTTOM);
        EXPECT_EQ(DepthonStateOf(&gFilterState).previewCursor, CURSOR_SPLIT_HORIZONTAL);
        Choose(DC_SPLIT_VIEW, 1);   // the separator, coming from below: Top View's neighbour above
        EXPECT_EQ(GetControlValue(DC_SPLIT_VIEW), SPLIT_RIGHT);

        // Color2's box with the eyedropper on Color1 selects Color2 and keeps the eyedropper
        Choose(DC_MODE, DPM_EXPERT);
        Press(DC_EYEDROPPER_TOOL);
        EXPECT_EQ(GetControlValue(DC_GLOBAL_TAB), SHEET_MASK);
        EXPECT_EQ(DepthonStateOf(&gFilterState).selectedColorBox, 1);
        Press(DC_COLOR2_BOX);
        EXPECT_EQ(DepthonStateOf(&gFilterState).selectedColorBox, 2);
        EXPECT_EQ(DepthonStateOf(&gFilterState).activeTool, TOOL_EYEDROPPER);
        EXPECT_TRUE(GetWindowLongA(Entry(DC_COLOR2_BOX).window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_FALSE(GetWindowLongA(Entry(DC_COLOR1_BOX).window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    });
}

// ------------------------------------------------------------------ OK and Cancel

TEST_F(DepthonWindowTest, CancelLeavesTheSettingsFileAsItWas)
{
    SettingsText s;
    s.SetAll(DC_MODE, DPM_EXPERT);
    WriteSettings(s);
    std::string before = ReadDataFile(DEPTHON_SETTINGS_FILE);
    Run({Picture()}, [] { SetControlValue(DC_DETAIL, 300); });   // ended with Escape
    EXPECT_EQ(ReadDataFile(DEPTHON_SETTINGS_FILE), before);
    EXPECT_EQ(Lines(ReadDataFile(DEPTHON_WINDOW_SIZE_FILE))[0], "Depthon1.0");
}

TEST_F(DepthonWindowTest, TheCloakModeQuestionOnOkWithCtrl)
{
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
        DeleteFileA(DataFile(DEPTHON_CLOAK_FILE).c_str());
        BoxAnswerer answerer(answer);
        Run({Picture()}, [] {
            SetControlValue(DC_DETAIL, 300);
            gHeld = VK_CONTROL;
            SetKeyStateReaderForTests(HeldKeys);
            DispatchControlEvent(HC_OK, EV_COMMAND, 0);
            SetKeyStateReaderForTests(nullptr);
        });
        std::vector<testdriver::SeenBox> boxes = answerer.Seen();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("Do you want to activate Cloak Mode?"), std::string::npos);
        // the settings are written with either answer
        EXPECT_EQ(Lines(ReadDataFile(DEPTHON_SETTINGS_FILE))[3 + DC_DETAIL], "300");
        std::string cloak = ReadDataFile(DEPTHON_CLOAK_FILE);
        if (answer == IDYES) {
            EXPECT_EQ(Lines(cloak), std::vector<std::string>{"111111"});
        } else {
            EXPECT_EQ(cloak, "");
        }
    }
}

} // namespace
