// Tintora's window as the user meets it, run in this process: every control of the table, the
// Easy and Expert layouts, the settings file read into the controls and written back, the
// window-size file, OK and Cancel with the files they leave, the keys, the zoom, the hover
// help and the language switch.
#include "tintora_window_fixture.h"
#include "products/colour_correction/control_table.h"
#include "products/colour_correction/settings_file.h"
#include "host/host_texts.h"
#include "imaging/arrays.h"

using namespace tintora_test;

namespace {

const ControlEntry &Entry(int n)
{
    return gParameterBlock->controls[n];
}

int ClientW()
{
    return GetClientWidthDU();
}

// ------------------------------------------------------------------ the controls

TEST_F(TintoraWindowTest, EveryRowOfTheTableIsAControlWithItsFields)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        const ControlTable &t = kTintoraControlTable;
        for (size_t i = 0; i < t.count; i++) {
            const ControlRow &row = t.rows[i];
            SCOPED_TRACE(row.n);
            ASSERT_EQ(GetControlKind(row.n), row.kind);
            const ControlEntry &c = Entry(row.n);
            if (row.place.w >= 0) {
                EXPECT_EQ(c.w, row.place.w);
                EXPECT_EQ(c.h, row.place.h);
            }
            EXPECT_EQ(c.sheetOwner, row.sheet.owner);
            bool hover = (c.properties & CP_HOVER_EVENTS) != 0;
            EXPECT_EQ(hover, RowHasHoverHelp(row));
            if (row.range.min != CT_UNSET && row.n != TC_COLOUR_SLIDER_1) {
                EXPECT_EQ(GetControlRange(row.n, 0), row.range.min);
                EXPECT_EQ(GetControlRange(row.n, 1), row.range.max);
            }
            if (row.defaultValue != CT_UNSET) {
                EXPECT_EQ(GetControlDefault(row.n), row.defaultValue);
            }
        }
        // hidden: the method and the picture; the histogram box draws, Reset has its menu
        EXPECT_EQ(GetControlState(TC_MEASURE_METHOD), 0);
        EXPECT_EQ(GetControlState(TC_PICTURE), 0);
        EXPECT_TRUE(Entry(TC_HISTOGRAM_BOX).properties & CP_DRAW_EVENTS);
        EXPECT_TRUE(Entry(TC_RESET).properties & CP_MENU_EVENTS);
        EXPECT_EQ(Entry(HC_OK).action, ACT_OK);
        EXPECT_EQ(Entry(HC_CANCEL).action, ACT_CANCEL);
        EXPECT_EQ(Entry(TC_CAST_TYPE_LABEL).action, ACT_NONE);
        // the link is a classic push-like check box in the bold font slot 0
        EXPECT_TRUE(GetWindowLongA(Entry(TC_LINK_BOXES).window, GWL_STYLE) & BS_PUSHLIKE);
        EXPECT_EQ(Entry(TC_LINK_BOXES).font, GetFontSlot(0));
        EXPECT_TRUE(GetWindowLongA(Entry(TC_SOURCE_BOX).window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_EQ(Entry(TC_HELP_TEXT).backColor, RGB(255, 255, 255));
        EXPECT_EQ(Entry(TC_COLOUR_NAME).textColor, (COLORREF)4210752);
        // the start-up: gammas, the zoom at Fit, the histogram box on the Cast tab's colour
        EXPECT_EQ(Entry(TC_CONTRAST).gamma, 300);
        EXPECT_EQ(Entry(TC_EXPOSURE).gamma, 200);
        EXPECT_EQ(Entry(TC_SATURATION).gamma, 200);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 15);
        EXPECT_EQ(GetControlBackColor(TC_HISTOGRAM_BOX), GetControlBackColor(TC_CAST_TAB));
        EXPECT_EQ(std::string(gFilterState.infoStrings[2]), "Tintora 2.09");
        EXPECT_EQ(GetArrayInfo(ARRAY_CAST_UNDO_SNAPSHOT, ARRAYINFO_WIDTH), 129);
        EXPECT_EQ(GetArrayInfo(ARRAY_CAST_UNDO_SNAPSHOT, ARRAYINFO_HEIGHT), 2);
        // the manual button sits between the host's Save As and Exit, clear of both
        int okRight = GetControlPosition(HC_OK, 0) + GetControlPosition(HC_OK, 2);
        EXPECT_GE(GetControlPosition(TC_MANUAL, 0), okRight);
        EXPECT_LE(GetControlPosition(TC_MANUAL, 0) + GetControlPosition(TC_MANUAL, 2), GetControlPosition(HC_CANCEL, 0));
        // the preview fills the left part
        EXPECT_EQ(GetControlPosition(HC_PREVIEW, 0), 5);
    });
}

// ------------------------------------------------------------------ layouts

TEST_F(TintoraWindowTest, EasyModeKeepsTheMainSettingsAndExpertModeShowsTheTabs)
{
    WriteSettings(SettingsText().Set(TC_SPLIT_VIEW, SPLIT_HUE_GRID).Set(TC_AUTO_CONTRAST, ACON_MANUAL).Set(TC_BW_VIEW, 1));
    Run({Picture()}, [] {
        int w = ClientW();
        // Expert from the file
        EXPECT_TRUE(Shown(TC_CAST_TAB));
        EXPECT_TRUE(Shown(TC_BRIGHTNESS_TAB));
        EXPECT_EQ(GetSheetOwner(TC_AUTO_1, 0), TC_CAST_TAB);
        EXPECT_EQ(GetControlItemCount(TC_SPLIT_VIEW), 17);
        EXPECT_EQ(GetControlItemCount(TC_AUTO_CONTRAST), 9);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_HUE_GRID);

        // Easy: the tabs go, Auto1..Auto3, Cast Type, Auto Contrast, Boost and Exposure Fix stay
        Choose(TC_MODE, MODE_EASY);
        EXPECT_FALSE(Shown(TC_CAST_TAB));
        EXPECT_FALSE(Shown(TC_BRIGHTNESS_TAB));
        for (int n : {(int)TC_AUTO_1, (int)TC_AUTO_2, (int)TC_AUTO_3, (int)TC_CAST_TYPE, (int)TC_CAST_TYPE_LABEL,
                      (int)TC_AUTO_CONTRAST, (int)TC_BOOST, (int)TC_EXPOSURE_FIX, (int)TC_EXPOSURE_FIX_LABEL}) {
            EXPECT_TRUE(Shown(n)) << n;
            EXPECT_EQ(GetSheetOwner(n, 0), -1) << n;
        }
        for (int n : {77, 78, (int)TC_ADJUST_CAST, (int)TC_CONTRAST, (int)TC_EXPOSURE, (int)TC_SATURATION})
            EXPECT_FALSE(Shown(n)) << n;
        EXPECT_EQ(GetControlPosition(TC_AUTO_1, 0), w - 133);
        EXPECT_EQ(GetControlPosition(TC_AUTO_2, 0), w - 102);
        EXPECT_EQ(GetControlPosition(TC_AUTO_3, 0), w - 71);
        EXPECT_EQ(GetControlPosition(TC_AUTO_1, 1), 38);   // vertical places stay
        // no test patterns and no Manual contrast in Easy mode
        EXPECT_EQ(GetControlItemCount(TC_SPLIT_VIEW), 6);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF);
        EXPECT_EQ(GetControlItemCount(TC_AUTO_CONTRAST), 7);
        EXPECT_EQ(GetControlValue(TC_AUTO_CONTRAST), ACON_NORMAL);
        EXPECT_EQ(GetControlRange(TC_CONTRAST, 1), 1500);
        EXPECT_EQ(GetControlValue(TC_CONTRAST), 20);
        EXPECT_EQ(GetControlValue(TC_BW_VIEW), 0);

        // the same mode again changes nothing
        SetControlValue(TC_SPLIT_VIEW, SPLIT_TOP);
        DispatchControlEvent(TNCMD_APPLY_MODE_LAYOUT, EV_USER, MODE_EASY);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_TOP);

        // Expert again: everything back on its sheet, the full lists
        Choose(TC_MODE, MODE_EXPERT);
        EXPECT_TRUE(Shown(TC_CAST_TAB));
        EXPECT_EQ(GetSheetOwner(TC_AUTO_1, 0), TC_CAST_TAB);
        EXPECT_EQ(GetSheetOwner(TC_EXPOSURE_FIX, 0), TC_BRIGHTNESS_TAB);
        EXPECT_EQ(GetControlPosition(TC_AUTO_1, 0), w - 168);
        EXPECT_TRUE(Shown(77));
        EXPECT_EQ(GetControlItemCount(TC_SPLIT_VIEW), 17);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_TOP);
    });
}

// ------------------------------------------------------------------ control reactions

TEST_F(TintoraWindowTest, SeparatorsAreSteppedOverAndLabelsResetTheirSetting)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        // a choice on a separator moves on in the direction of travel
        SetControlValue(TC_CAST_TYPE, CAST_OFF);
        Choose(TC_CAST_TYPE, 1);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_AUTODETECT);
        Choose(TC_CAST_TYPE, 1);   // from row 2, below it
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_OFF);
        SetControlValue(TC_SPLIT_VIEW, 16);
        Choose(TC_SPLIT_VIEW, 15);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), 14);
        Choose(TC_COLOUR_MODEL, MODEL_SEPARATOR);   // from RGB
        EXPECT_EQ(GetControlValue(TC_COLOUR_MODEL), MODEL_COLOR_TEMPERATURE);
        EXPECT_EQ(GetControlRange(TC_COLOUR_SLIDER_1, 1), 9000);
        Choose(TC_COLOUR_MODEL, MODEL_SEPARATOR);   // from colour temperature
        EXPECT_EQ(GetControlValue(TC_COLOUR_MODEL), MODEL_YCBCR);
        EXPECT_STREQ(GetControlText(TC_COLOUR_SLIDER_1), "Luminancy");

        // a cast type chosen ends the cast-type pattern
        SetControlValue(TC_SPLIT_VIEW, SPLIT_CAST_TYPES_HORIZ);
        Choose(TC_CAST_TYPE, CAST_EXTREME);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF);

        // label double clicks
        SetControlValue(TC_AUTO_CONTRAST, ACON_MANUAL);
        FireControlEvent(TC_CONTRAST_LABEL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_AUTO_CONTRAST), ACON_NORMAL);
        EXPECT_EQ(GetControlValue(TC_CONTRAST), 20);
        SetControlValue(TC_EXPOSURE_FIX, EXFIX_OFF);
        FireControlEvent(TC_EXPOSURE_FIX_LABEL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_EXPOSURE_FIX), EXFIX_AUTODETECT);
        SetControlValue(TC_SAT_METHOD, SAT_BLUE);
        FireControlEvent(TC_SAT_METHOD_LABEL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_SAT_METHOD), SAT_NORMAL);
        FireControlEvent(TC_CAST_TYPE_LABEL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_AUTODETECT);
        // a double click on the hand tool fits the photo
        Choose(TC_ZOOM, 0);
        FireControlEvent(TC_HAND_TOOL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 15);
    });
}

TEST_F(TintoraWindowTest, AutoContrastAndTheContrastSliderFollowEachOther)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        const int kLevels[][2] = {{ACON_OFF, 0}, {ACON_MILD, 1}, {ACON_NORMAL, 20}, {ACON_STRONG, 100},
                                  {ACON_INTENSE, 500}, {ACON_EXTREME, 1000}};
        for (auto &l : kLevels) {
            Choose(TC_AUTO_CONTRAST, l[0]);
            EXPECT_EQ(GetControlValue(TC_CONTRAST), l[1]) << l[0];
        }
        Choose(TC_AUTO_CONTRAST, ACON_MANUAL);
        EXPECT_EQ(GetControlRange(TC_CONTRAST, 0), -100);
        EXPECT_EQ(GetControlRange(TC_CONTRAST, 1), 100);
        EXPECT_EQ(Entry(TC_CONTRAST).divisor, 1);
        EXPECT_EQ(GetControlValue(TC_CONTRAST), 0);
        // Manual: the combo stays whatever the slider does
        SetControlValue(TC_CONTRAST, 60);
        FireControlEvent(TC_CONTRAST, EV_VALUE_CHANGED, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_AUTO_CONTRAST), ACON_MANUAL);
        // otherwise the combo follows the slider: 0 Off, 1 Mild, to 59 Normal, to 249 Strong,
        // to 749 Intense, above Extreme
        Choose(TC_AUTO_CONTRAST, ACON_NORMAL);
        const int kValues[][2] = {{0, ACON_OFF}, {1, ACON_MILD}, {2, ACON_NORMAL},     {59, ACON_NORMAL},
                                  {60, ACON_STRONG}, {249, ACON_STRONG}, {250, ACON_INTENSE}, {749, ACON_INTENSE},
                                  {750, ACON_EXTREME}, {1500, ACON_EXTREME}};
        for (auto &v : kValues) {
            SetControlValue(TC_CONTRAST, v[0]);
            FireControlEvent(TC_CONTRAST, EV_VALUE_CHANGED, 0, 0, 0, 1, 0, 1);
            EXPECT_EQ(GetControlValue(TC_AUTO_CONTRAST), v[1]) << v[0];
        }
        // sliders whose pattern they make pointless end it
        SetControlValue(TC_SPLIT_VIEW, SPLIT_ADJUST_CAST);
        FireControlEvent(TC_ADJUST_CAST, EV_VALUE_CHANGED, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF);
        SetControlValue(TC_SPLIT_VIEW, SPLIT_EXPOSURE_STRIPES);
        FireControlEvent(TC_EXPOSURE, EV_VALUE_CHANGED, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF);
        // Instant Preview gives every slider the drag mode, and takes it away again
        Choose(TC_INSTANT_PREVIEW, 1);
        EXPECT_TRUE(Entry(TC_SATURATION).properties & CP_DRAG_MODE);
        Choose(TC_INSTANT_PREVIEW, 0);
        EXPECT_FALSE(Entry(TC_SATURATION).properties & CP_DRAG_MODE);
    });
}

// ------------------------------------------------------------------ the settings file

// A settings file whose every value differs from the start-up values and means something.
SettingsText DistinctSettings()
{
    SettingsText s;
    s.method = MEAS_AUTO3;
    s.source[0] = 200, s.source[1] = 150, s.source[2] = 90;
    s.target[0] = 140, s.target[1] = 140, s.target[2] = 140;
    s.Set(TC_ADJUST_CAST, -37).Set(5, 200).Set(6, 150).Set(7, 90).Set(TC_EXPOSURE, 125).Set(TC_EXPOSURE_FIX, 9)
        .Set(TC_ON_START_UP, 0).Set(TC_MULTI, 1).Set(TC_SENSITIVITY, -44).Set(TC_AUTO_CONTRAST, 5)
        .Set(TC_PRECISE, 0).Set(TC_LINK_BOXES, 0).Set(TC_HISTO_FIX, 1).Set(TC_SPLIT_VIEW, 3)
        .Set(TC_INSTANT_PREVIEW, 0).Set(TC_MODE, 1).Set(TC_NEUTRAL, 1).Set(TC_SOURCE_BOX, 0x5A96C8)
        .Set(TC_MEASURE_METHOD, MEAS_AUTO3).Set(TC_TARGET_BOX, 0x8C8C8C).Set(TC_BOOST, 1).Set(TC_ON_RESET, 2)
        .Set(TC_LOG_SETTINGS, 1).Set(TC_BW_VIEW, 0).Set(TC_CONTRAST, 777).Set(TC_HIGHLIGHTS, 12)
        .Set(TC_SHADOWS, -9).Set(TC_SAT_FIX, 1).Set(TC_H_CONTRAST, 7).Set(TC_S_CONTRAST, -5).Set(TC_SAT_METHOD, 9)
        .Set(TC_SATURATION, 33).Set(TC_HISTO_ZOOM, 0).Set(TC_HELP_UPDATING, 1).Set(TC_CAST_TYPE, 8)
        .Set(TC_COLOUR_MODEL, 0).Set(TC_LANGUAGE, 0).Set(TC_CAST_HIGHLIGHTS, 41).Set(TC_CAST_SHADOWS, -23)
        .Set(TC_BW_BEFORE_CORRECTION, 1).Set(TC_ZOOM, 15).Set(TC_HISTOGRAM_STYLE, 2).Set(TC_HISTOGRAM_TYPE, 4)
        .Set(TC_CAST_TAB, 0).Set(TC_BRIGHTNESS_TAB, 1).Set(TC_SETTINGS_TAB, 0);
    s.ownDefaults = "C:\\Presets\\Mine.tnp";
    return s;
}

TEST_F(TintoraWindowTest, TheSettingsFileRoundTripsLineForLine)
{
    std::string written = DistinctSettings().Text();
    WriteDataFile("Tintora.ini", written);
    Run({Picture()}, [] {
        EXPECT_EQ(GetControlValue(TC_CONTRAST), 777);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), 8);
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_AUTO3);
        EXPECT_EQ(GetControlBackColor(TC_SOURCE_BOX), (COLORREF)0x5A96C8);
        EXPECT_EQ(TintoraStateOf(&gFilterState).sourceColor, 0x5A96C8);
        EXPECT_STREQ(TintoraStateOf(&gFilterState).ownDefaultsPath, "C:\\Presets\\Mine.tnp");
        Press(HC_CANCEL);   // the standalone's Exit: OK's steps, then Cancel
    });
    EXPECT_EQ(Lines(ReadDataFile("Tintora.ini")), Lines(written));
}

TEST_F(TintoraWindowTest, AnOlderFileHasItsModeTurnedRound)
{
    struct Case {
        const char *tag;
        int stored, shown;
    } cases[] = {{"Tintora2.02", 1, MODE_EASY}, {"Tintora2.02", 0, MODE_EXPERT}, {"Tintora2.03", 0, MODE_EASY},
                 {"Tintora2.03", 1, MODE_EXPERT}, {"Tintora1", 1, MODE_EASY}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.stored));
        SettingsText s;
        s.tag = c.tag;
        s.Set(TC_MODE, c.stored);
        WriteSettings(s);
        int mode = -1;
        bool tabs = false;
        Run({Picture()}, [&] {
            mode = GetControlValue(TC_MODE);
            tabs = Shown(TC_CAST_TAB);
        });
        EXPECT_EQ(mode, c.shown);
        EXPECT_EQ(tabs, c.shown == MODE_EXPERT);
    }
}

TEST_F(TintoraWindowTest, AFileOfTheNineHeaderLinesSetsTheBoxesAndTheMethodOnly)
{
    SettingsText s;
    s.withValues = false;
    s.method = MEAS_SAMPLE_AREA;   // the boxes stand for the measured cast
    s.source[0] = 180, s.source[1] = 120, s.source[2] = 60;
    WriteSettings(SettingsText().Set(TC_CAST_TYPE, CAST_OFF).Set(TC_MODE, MODE_EASY));
    Run({Picture()}, [] {});
    WriteSettings(s);
    // the header-only file read into a window whose Cast Type is Off
    Run({Picture()}, [] {
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_MANUAL);
        EXPECT_EQ(TintoraStateOf(&gFilterState).sourceColor, 0x3C78B4);
        EXPECT_EQ(GetControlValue(TC_SOURCE_BOX), 0x3C78B4);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_AUTODETECT);
        EXPECT_EQ(GetControlValue(TC_MODE), MODE_EXPERT);   // no control value was applied
    });
}

TEST_F(TintoraWindowTest, DamagedFilesLoadAsValidSettings)
{
    std::vector<std::string> files = {
        // values beyond every range, words, a file cut off in the middle of its values
        "Tintora2.03\n99\n999\n-5\n128\n128\n128\nx\n1\n12345678\n-99999\n88888\n77777\n",
        "Tintora2.03\n5\n128\n128\n128\n128\n128\n128\n1\n0\n0\n0\n0\n5000\n1\n0\n0\n0\n6\n",
        "garbage\r\nmore garbage\r\n\r\n",
        "",
    };
    // every combo on a separator row and every other value far beyond its range
    std::string separators = "Tintora2.03\n5\n128\n128\n128\n128\n128\n128\n1\n";
    for (int n = 0; n < 120; n++)
        separators += (n == 9 || n == 20 || n == 25 || n == 54 || n == 60 ? "1" : n == 62 ? "4" : "999999") + std::string("\n");
    files.push_back(separators);
    for (const std::string &text : files) {
        SCOPED_TRACE(text.substr(0, 40));
        WriteDataFile("Tintora.ini", text);
        Run({Picture()}, [] {
            const ControlTable &t = kTintoraControlTable;
            for (size_t i = 0; i < t.count; i++) {
                int n = t.rows[i].n, v = GetControlValue(n);
                if (t.rows[i].kind == CK_SLIDER) {
                    EXPECT_GE(v, GetControlRange(n, 0)) << n;
                    EXPECT_LE(v, GetControlRange(n, 1)) << n;
                }
                if (t.rows[i].kind == CK_COMBOBOX) {
                    EXPECT_GE(v, 0) << n;
                    EXPECT_LT(v, GetControlItemCount(n)) << n;
                    EXPECT_FALSE(IsSeparatorRow(n, v)) << n;
                }
            }
            const TintoraState &s = TintoraStateOf(&gFilterState);
            EXPECT_EQ(s.sourceColor & ~0xFFFFFF, 0);
            EXPECT_EQ(s.targetColor & ~0xFFFFFF, 0);
        });
    }
}

TEST_F(TintoraWindowTest, APresetLeavesTheInterfaceAloneAndNamesItselfInTheTitle)
{
    WriteSettings(SettingsText().Set(TC_MULTI, 0).Set(TC_LANGUAGE, 0).Set(TC_HELP_UPDATING, 1));
    SettingsText preset = DistinctSettings();
    preset.Set(TC_LANGUAGE, 1).Set(TC_HELP_UPDATING, 0).Set(TC_ON_RESET, 4);
    preset.ownDefaults = "C:\\elsewhere.tnp";
    std::string path = appData + "\\look.tnp";
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string text = preset.Text();
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    Run({Picture()}, [&] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        snprintf(t.settingsPath, sizeof t.settingsPath, "%s", path.c_str());
        EXPECT_EQ(DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0), 1);
        // the correction comes from the preset ...
        EXPECT_EQ(GetControlValue(TC_CONTRAST), 777);
        EXPECT_EQ(GetControlValue(TC_SATURATION), 33);
        // ... the view and the preferences stay as they were
        for (int n : {(int)TC_MULTI, (int)TC_SPLIT_VIEW, (int)TC_LANGUAGE, (int)TC_HELP_UPDATING, (int)TC_ON_RESET,
                      (int)TC_LOG_SETTINGS, (int)TC_NEUTRAL, (int)TC_HISTO_ZOOM, (int)TC_BW_BEFORE_CORRECTION})
            EXPECT_EQ(GetControlValue(n), SettingsText().values[n]) << n;
        // a preset never sets the Own Defaults preset
        EXPECT_STREQ(t.ownDefaultsPath, "");
        char title[200];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, "Tintora 2.09 - Last Preset: look.tnp");
        // a file that does not open: 0
        snprintf(t.settingsPath, sizeof t.settingsPath, "%s", (appData + "\\missing.tnp").c_str());
        EXPECT_EQ(DispatchControlEvent(TNCMD_READ_SETTINGS, EV_USER, 0), 0);
    });
}

// ------------------------------------------------------------------ OK, Cancel and the window size

TEST_F(TintoraWindowTest, EscapeLeavesTheSettingsFileAsItWas)
{
    // the Prefs sheet shown from the start: the program's own start-up events change nothing
    std::string written = SettingsText().Set(TC_SATURATION, 10).Set(TC_SETTINGS_TAB, SHEET_PREFS).Text();
    WriteDataFile("Tintora.ini", written);
    Run({Picture()}, [] {
        SetControlValue(TC_SATURATION, 70);
        Choose(TC_CAST_TYPE, CAST_OLD_PHOTO);
    });
    EXPECT_EQ(ReadDataFile("Tintora.ini"), written);
    EXPECT_EQ(Lines(ReadDataFile("TNdialog.ini")), (std::vector<std::string>{"Tintora2.0", "529", "332", "0", "0"}));
}

TEST_F(TintoraWindowTest, EscapeAfterAPreferenceChangeWritesTheSettingsFile)
{
    WriteDataFile("Tintora.ini", SettingsText().Text());
    Run({Picture()}, [] {
        Choose(TC_SETTINGS_TAB, SHEET_PREFS);
        Choose(TC_LOG_SETTINGS, 1);
    });
    std::vector<std::string> lines = Lines(ReadDataFile("Tintora.ini"));
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines[TC_LOG_SETTINGS + 9], "1");
}

TEST_F(TintoraWindowTest, ExitWritesTheSettingsAndAMaximisedWindowComesBackMaximised)
{
    WriteDataFile("Tintora.ini", SettingsText().Text());
    WriteDataFile("TNdialog.ini", "Tintora2.0\n600\n400\n0\n0\n");
    Run({Picture()}, [] {
        EXPECT_EQ(GetClientWidthDU(), 600);
        EXPECT_EQ(GetClientHeightDU(), 400);
        SetControlValue(TC_SATURATION, -45);
        ShowWindow(gFilterWindow.window, SW_MAXIMIZE);
        Pump(300);
        Press(HC_CANCEL);   // Exit
    });
    EXPECT_EQ(Lines(ReadDataFile("Tintora.ini"))[TC_SATURATION + 9], "-45");
    std::vector<std::string> size = Lines(ReadDataFile("TNdialog.ini"));
    ASSERT_EQ(size.size(), 5u);
    EXPECT_EQ(size[3], "600");   // the size to restore to
    EXPECT_EQ(size[4], "400");
    bool maximised = false;
    int restoredW = 0;
    Run({Picture()}, [&] {
        maximised = IsZoomed(gFilterWindow.window) != 0;
        ShowWindow(gFilterWindow.window, SW_RESTORE);
        Pump(300);
        restoredW = GetClientWidthDU();
    });
    EXPECT_TRUE(maximised);
    EXPECT_EQ(restoredW, 600);
    // a width below the smallest window opens the default width
    WriteDataFile("TNdialog.ini", "Tintora2.0\n100\n332\n0\n0\n");
    int w = 0;
    Run({Picture()}, [&] { w = GetClientWidthDU(); });
    EXPECT_EQ(w, 529);
}

} // namespace

namespace {

// ------------------------------------------------------------------ languages

TEST_F(TintoraWindowTest, TheLanguageSwitchRecaptionsTheWindowAndItsTexts)
{
    WriteSettings(SettingsText().Set(TC_MODE, MODE_EASY));
    Run({Picture()}, [] {
        Choose(TC_COLOUR_MODEL, MODEL_HSL);
        Choose(TC_LANGUAGE, 1);
        // captions, the tabs (with the sheet kept), the mode's lists and the model's labels
        EXPECT_STREQ(GetControlText(TC_CONTRAST_LABEL), "Autokontrast");
        EXPECT_STREQ(GetControlText(TC_SETTINGS_TAB), "Hilfe\nHisto\nInfo\nOptionen");
        EXPECT_EQ(GetControlValue(TC_SETTINGS_TAB), 0);
        EXPECT_EQ(GetControlItemCount(TC_SPLIT_VIEW), 6);   // Easy mode's list
        char item[64];
        GetControlItemText(TC_SPLIT_VIEW, 2, item, sizeof item);
        EXPECT_STREQ(item, "Rechts");
        EXPECT_STREQ(GetControlText(TC_COLOUR_SLIDER_1), "Farbton");   // HSL stays HSL
        // the language list keeps every language in its own words
        GetControlItemText(TC_LANGUAGE, 3, item, sizeof item);
        EXPECT_STREQ(item, "Fran\xE7" "ais");
        // the help texts and the host's own controls follow
        EXPECT_EQ(std::string(GetArrayText(ARRAY_LANGUAGE_TEXTS, 256)).substr(0, 6), "F\xFChren");
        EXPECT_STREQ(GetControlText(HC_OPEN), "\xD6" "ffnen...");
        // Dutch: the host speaks it too; French: the host speaks English
        Choose(TC_LANGUAGE, 2);
        EXPECT_STREQ(GetControlText(TC_CONTRAST_LABEL), "Autocontrast");
        EXPECT_STREQ(GetControlText(HC_OPEN), "Openen...");
        EXPECT_STREQ(GetControlText(HC_CANCEL), "Afsluiten");
        Choose(TC_LANGUAGE, 3);
        EXPECT_STREQ(GetControlText(TC_CONTRAST_LABEL), "Contraste auto");
        EXPECT_STREQ(GetControlText(HC_OPEN), "Open...");
        for (int language = 0; language < 7; language++) {
            Choose(TC_LANGUAGE, language);
            EXPECT_GT(strlen(GetArrayText(ARRAY_LANGUAGE_TEXTS, 249)), 20u) << language;
            EXPECT_EQ(GetControlItemCount(TC_AUTO_CONTRAST), 7) << language;
        }
    });
}

} // namespace

namespace {

// ------------------------------------------------------------------ per-image settings

TEST_F(TintoraWindowTest, EachImageKeepsItsOwnSettingsAndSampleAreas)
{
    WriteSettings(SettingsText());
    std::string a = hostfix::WritePng("image-a.png", hostfix::Distinct8(60, 40));
    std::string b = hostfix::WritePng("image-b.png", hostfix::Distinct8(50, 30));
    Run({a, b}, [] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        auto chooseImage = [](int i) { Choose(HC_IMAGE_LIST, i); };
        // image a: its own correction, a source box of its own and a sample area
        SetControlValue(TC_SATURATION, 40);
        t.sourceColor = 0x3366CC;
        SetControlValue(TC_SOURCE_BOX, 0x3366CC);
        SetControlBackColor(TC_SOURCE_BOX, 0x3366CC);
        t.sampleArea1[0] = 5, t.sampleArea1[1] = 25, t.sampleArea1[2] = 6, t.sampleArea1[3] = 30;
        t.sampleAreaCount = 1;
        SetControlValue(TC_MULTI, 1);
        chooseImage(1);
        // image b has no settings of its own: the controls stay, the sample area does not
        EXPECT_EQ(GetControlValue(TC_SATURATION), 40);
        EXPECT_EQ(t.sampleArea1[1], 0);
        SetControlValue(TC_SATURATION, -20);
        Choose(TC_MODE, MODE_EASY);
        chooseImage(0);
        EXPECT_EQ(GetControlValue(TC_SATURATION), 40);
        EXPECT_EQ(GetControlValue(TC_MODE), MODE_EXPERT);
        EXPECT_TRUE(Shown(TC_CAST_TAB));   // the layout followed the stored mode
        EXPECT_EQ(t.sourceColor, 0x3366CC);
        EXPECT_EQ(GetControlBackColor(TC_SOURCE_BOX), (COLORREF)0x3366CC);
        EXPECT_EQ(t.sampleArea1[0], 5);
        EXPECT_EQ(t.sampleArea1[1], 25);
        EXPECT_EQ(t.sampleArea1[2], 6);
        EXPECT_EQ(t.sampleArea1[3], 30);
        EXPECT_EQ(GetControlValue(TC_MULTI), 1);   // the view is not part of an image's settings
        chooseImage(1);
        EXPECT_EQ(GetControlValue(TC_SATURATION), -20);
        EXPECT_EQ(GetControlValue(TC_MODE), MODE_EASY);
        EXPECT_FALSE(Shown(TC_CAST_TAB));
        // the preview's slider tints follow the values shown (no visual styles under test)
        DoControlAction(ACT_UPDATE_PREVIEW);
        EXPECT_EQ(GetControlBackColor(TC_SATURATION), RGB((-20 + 100) * 128 / 200 + 127, 128, 128));
    });
}

} // namespace
