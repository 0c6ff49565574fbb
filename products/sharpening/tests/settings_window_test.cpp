// Keenwick's settings and start-up on its real window: the settings file read into the three
// preview slots and written back line for line, a restart that keeps every stored value (the
// mode's own presets included), a file of the first version, damaged files, presets, the
// workflow cycle, the window's size from "KWdialog.ini", and the first run with its welcome
// question in the language of the locale.
#include "keenwick_window_fixture.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/mode_layout.h"
#include "framework/window_operations.h"
#include "imaging/arrays.h"

#include <stdlib.h>
#include <set>

using namespace keenwick_test;

namespace {

// The settings file's value of control n in slot s (lines: tag, count, slot, 3 x 240, path).
int FileValue(const std::vector<std::string> &lines, int slot, int n)
{
    return atoi(lines.at(3 + slot * KW_FILE_VALUES + n).c_str());
}

TEST_F(KeenwickWindowTest, TheSettingsFileRoundTripsLineForLineAndARestartKeepsEveryValue)
{
    // three different slots, the second current; Special Effect with its Width and Glow, which
    // the mode's own presets would set back, and German
    KeenwickStore s = TableStore({{KW_MODE, MODE_SPECIAL_EFFECT}, {KW_WIDTH, 70}, {KW_GLOW, 30}, {216, 1},
                                  {KW_EDGE_SHARPEN, 321}, {KW_SOFTEN, 44}, {KW_RADIUS, 17}});
    s.cell[0][KW_EDGE_SHARPEN] = 100;
    s.cell[2][KW_EDGE_SHARPEN] = 900;
    s.cell[1][230] = 1;
    const std::string ownDefaults = "C:\\Looks\\Mine.kwp";
    WriteDataFile("Keenwick2.ini", SettingsText(s, 1, ownDefaults));
    std::string written;
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(230), 1);
        EXPECT_EQ(GetControlValue(KW_MODE), MODE_SPECIAL_EFFECT);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 70);
        EXPECT_EQ(GetControlValue(KW_GLOW), 30);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 321);
        EXPECT_EQ(GetControlValue(KW_SOFTEN), 44);
        EXPECT_EQ(GetControlValue(KW_RADIUS), 17);
        EXPECT_EQ(GetControlValue(216), 1);
        EXPECT_EQ(std::string(GetControlText(31)), "Modus");
        EXPECT_EQ(std::string(KeenwickStateOf(&gFilterState).ownDefaultsPath), ownDefaults);
        // OK keeps the settings (and the window's size)
        DispatchControlEvent(255, EV_COMMAND, 0);
        written = ReadDataFile("Keenwick2.ini");
    });
    EXPECT_EQ(Lines(written), Lines(SettingsText(s, 1, ownDefaults)));

    // the next start reads the same values and writes the same lines
    std::string again;
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(KW_WIDTH), 70);
        EXPECT_EQ(GetControlValue(KW_GLOW), 30);
        EXPECT_EQ(GetControlValue(KW_MODE), MODE_SPECIAL_EFFECT);
        EXPECT_EQ(ModeSheetShift(), -4);   // the Effect sheet under the tab's one item
        DispatchControlEvent(255, EV_COMMAND, 0);
        again = ReadDataFile("Keenwick2.ini");
    });
    EXPECT_EQ(Lines(again), Lines(written));
    const std::vector<std::string> dialog = Lines(ReadDataFile("KWdialog.ini"));
    ASSERT_GE(dialog.size(), 5u);
    EXPECT_EQ(dialog[0], "Keenwick2.0");
}

TEST_F(KeenwickWindowTest, CancelKeepsTheFileUnlessAPreferenceChanged)
{
    Run({Picture()}, [&] {
        SetControlValue(KW_EDGE_SHARPEN, 777);
        // the defaults send the Fix Halos command of the Prefs sheet: no change of the user's
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        DispatchControlEvent(254, EV_COMMAND, 0);
    });
    EXPECT_EQ(Lines(ReadDataFile("Keenwick2.ini")), Lines(SettingsText(TableStore())));
    Run({Picture()}, [&] {
        Choose(212, 0);   // On Start Up: Default Settings
        DispatchControlEvent(254, EV_COMMAND, 0);
    });
    EXPECT_EQ(FileValue(Lines(ReadDataFile("Keenwick2.ini")), 0, 212), 0);
}

// The standalone edition's Exit does the OK steps first: the settings file takes the values of
// the window (Escape, above, keeps it). OK while the final image renders writes neither file.
TEST_F(KeenwickWindowTest, ExitWritesTheSettingsAsOkDoes)
{
    Run({Picture()}, [&] {
        SetControlValue(KW_EDGE_SHARPEN, 777);
        for (const char *name : {"Keenwick2.ini", "KWdialog.ini"})
            DeleteFileA(DataFile(name).c_str());
        const int previewFlag = gFilterState.previewFlag;
        gFilterState.previewFlag = 0;
        DispatchControlEvent(255, EV_COMMAND, 0);
        gFilterState.previewFlag = previewFlag;
        for (const char *name : {"Keenwick2.ini", "KWdialog.ini"})
            EXPECT_EQ(GetFileAttributesA(DataFile(name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
        HWND exit = GetUsedControl(HC_CANCEL)->window;
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(testdriver::WindowText(exit), "Exit");
        testdriver::PressButton(gFilterWindow.window, GetDlgCtrlID(exit));   // a click, handled after the checks
    });
    EXPECT_EQ(FileValue(Lines(ReadDataFile("Keenwick2.ini")), 0, KW_EDGE_SHARPEN), 777);
}

TEST_F(KeenwickWindowTest, AFileOfTheFirstVersionReadsIntoTheRightControls)
{
    // no tag, two lines passed over, then controls 0..117: Mode 3 of the first version is
    // Easy Mode; Median 5 is on; Method and Workflow take this version's defaults
    std::string v1 = "12\n0\n";
    for (int n = 0; n < KW_V1_FILE_VALUES; n++) {
        int v = 0;
        switch (n) {
        case KW_MODE: v = 3; break;
        case KW_MEDIAN: v = 5; break;
        case KW_SURFACE_RADIUS: v = 6; break;
        case KW_METHOD: v = 2; break;
        case KW_WORKFLOW: v = 4; break;
        case KW_EDGE_SHARPEN: v = 240; break;
        case KW_EDGE_MASK_VIEW: v = 2; break;
        case 59: v = 1; break;
        }
        v1 += std::to_string(v) + "\n";
    }
    WriteDataFile("Keenwick2.ini", v1);
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(KW_MODE), MODE_EASY);
        EXPECT_EQ(GetControlValue(KW_METHOD), METHOD_DUAL);
        EXPECT_EQ(GetControlValue(KW_WORKFLOW), WORKFLOW_ONE_PASS_CLASSIC);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 1);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 0), 1);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 16);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 6);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 240);
        // the first version's conversions
        EXPECT_EQ(GetControlValue(KW_AUTO_INTENSITY), 1);
        EXPECT_EQ(GetControlValue(KW_EQUALIZE), -100);
        EXPECT_EQ(GetControlValue(KW_WHITE_PEAK), 0);
        EXPECT_EQ(GetControlValue(KW_FADE), 0);
        EXPECT_EQ(GetControlValue(151), 1);   // the view button of X-ray Positive
        // controls above 117 keep what they were
        EXPECT_EQ(GetControlValue(212), 2);
    });
}

TEST_F(KeenwickWindowTest, DamagedFilesLoadAsValidSettings)
{
    // out-of-range values, a slot and a mode no file should hold, words where numbers belong,
    // and a file that ends in the middle of the second slot
    std::string text = "Keenwick2.0\n3\n7\n";
    for (int n = 0; n < KW_FILE_VALUES + 40; n++) {
        std::string v = "0";
        switch (n) {
        case KW_EDGE_SHARPEN: v = "99999"; break;
        case KW_RADIUS: v = "-5"; break;
        case KW_MODE: v = "77"; break;
        case KW_WIDTH: v = "twenty"; break;
        case 4: v = "33"; break;
        case 216: v = "5"; break;
        case KW_ZOOM: v = "11"; break;
        }
        text += v + "\n";
    }
    WriteDataFile("Keenwick2.ini", text);
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(230), 2);
        EXPECT_EQ(GetControlValue(KW_MODE), MODE_ADVANCED);
        // slot 2 was never in the file: it holds the built values
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 2, 0), 150);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 0, 0), 99999);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_WIDTH, 0, 0), 33);
        // the first slot applied: held in the controls' ranges
        ApplySettingsSlot(ARRAY_SETTINGS_STORE, 0, 1, 0, 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 2000);
        EXPECT_EQ(GetControlValue(KW_RADIUS), 0);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 33);
        EXPECT_EQ(GetControlValue(216), 1);
    });
}

TEST_F(KeenwickWindowTest, APresetLeavesThePreferencesAloneAndNamesItselfInTheTitle)
{
    WriteSettings(TableStore({{212, 3}, {25, 2}, {38, 1}}));
    Run({Picture()}, [&] {
        // a preset of Preview 2 into Preview 3
        SetControlValue(230, 1);
        SetControlValue(KW_EDGE_SHARPEN, 600);
        SetControlValue(212, 0);
        SetControlValue(KW_EVALUATE, 1);
        const std::string preset = DataFile("Presets\\Look.kwp");
        ASSERT_EQ(WriteSettingsFile(&gFilterState, preset.c_str()), 1);
        std::vector<std::string> lines = Lines(ReadDataFile("Presets\\Look.kwp"));
        ASSERT_EQ(lines.size(), 3u + 240u + 1u);
        EXPECT_EQ(lines[1], "1");
        EXPECT_EQ(lines[2], "1");
        EXPECT_EQ(lines[3], "600");
        SetControlValue(230, 2);
        SetControlValue(KW_EDGE_SHARPEN, 10);
        SetControlValue(212, 3);
        SetControlValue(KW_EVALUATE, 0);
        SetControlValue(25, 3);
        ASSERT_EQ(ReadSettingsFile(&gFilterState, preset.c_str()), 1);
        EXPECT_EQ(GetControlValue(230), 2);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 600);
        EXPECT_EQ(GetControlValue(212), 3);   // the Prefs sheet stays
        EXPECT_EQ(GetControlValue(25), 3);    // and the split view
        EXPECT_EQ(GetControlValue(38), 1);
        EXPECT_EQ(KeenwickStateOf(&gFilterState).evaluateSwitchedOn, 1);
        char title[256] = "";
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_EQ(std::string(title), "Keenwick 2.09 - Last Preset: Look.kwp");
        // a file that is not there changes nothing
        EXPECT_EQ(ReadSettingsFile(&gFilterState, DataFile("Presets\\Missing.kwp").c_str()), 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 600);
    });
}

TEST_F(KeenwickWindowTest, TheCycleSwitchMovesTheWorkflowOnAtEachStart)
{
    WriteSettings(TableStore({{210, 1}, {KW_WORKFLOW, WORKFLOW_THREE_PASS_OUTPUT}}));
    Run({Picture()}, [&] {
        EXPECT_EQ(GetControlValue(KW_WORKFLOW), WORKFLOW_THREE_PASS_CAPTURE);
        EXPECT_EQ(GetControlValue(210), 1);
        DispatchControlEvent(255, EV_COMMAND, 0);
    });
    Run({Picture()}, [&] { EXPECT_EQ(GetControlValue(KW_WORKFLOW), WORKFLOW_THREE_PASS_CREATIVE); });
}

TEST_F(KeenwickWindowTest, TheDialogStateFileGivesTheWindowsSize)
{
    // too small: the design width and the fallback height
    WriteDataFile("KWdialog.ini", "Keenwick2.0\n300\n200\n0\n0\n");
    Run({Picture()}, [&] {
        EXPECT_EQ(GetClientWidthDU(), KEENWICK_WINDOW_WIDTH);
        EXPECT_EQ(GetClientHeightDU(), KEENWICK_FALLBACK_HEIGHT);
    });
    // a larger size is kept
    WriteDataFile("KWdialog.ini", "Keenwick2.0\n600\n400\n0\n0\n");
    Run({Picture()}, [&] {
        EXPECT_EQ(GetClientWidthDU(), 600);
        EXPECT_EQ(GetClientHeightDU(), 400);
    });
}

// (a start of its own: a program run opens one window, and the window state of an earlier run
// in this process is not the next program's)
TEST_F(KeenwickWindowTest, ARestoreSizeOpensTheWindowMaximised)
{
    // a restore size opens the window maximised and keeps the size to restore to
    WriteDataFile("KWdialog.ini", "Keenwick2.0\n600\n400\n560\n360\n");
    bool maximised = false;
    Run({Picture()}, [&] {
        maximised = IsZoomed(gFilterWindow.window) != 0;
        EXPECT_EQ(KeenwickStateOf(&gFilterState).restoreSize[0], 560);
        EXPECT_EQ(KeenwickStateOf(&gFilterState).restoreSize[1], 360);
    });
    EXPECT_TRUE(maximised);
}

TEST_F(KeenwickWindowTest, TheFirstRunSpeaksTheLocalesLanguageAsksOnceAndKeepsTheAnswer)
{
    char name[100] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, name, sizeof name);
    const bool german = strcmp(name, "German") == 0;
    char wanted[8] = "";
    if (GetEnvironmentVariableA("QV_KEENWICK_LOCALE_LANGUAGE", wanted, sizeof wanted))
        ASSERT_EQ(german ? 1 : 0, atoi(wanted)) << "the test does not run under the locale the build chose";
    DeleteFileA(DataFile("Keenwick2.ini").c_str());
    // English answers Yes, German No
    AnswerWelcomeQuestion(german ? IDNO : IDYES);
    int mode = -1, language = -1;
    std::string fileAtOnce;
    Run({Picture()}, [&] {
        mode = GetControlValue(KW_MODE);
        language = GetControlValue(216);
        fileAtOnce = ReadDataFile("Keenwick2.ini");
    });
    EXPECT_EQ(gQuestion.substr(0, gQuestion.find('\n')), german ? "Willkommen bei Keenwick!" : "Welcome to Keenwick!");
    EXPECT_EQ(language, german ? 1 : 0);
    EXPECT_EQ(mode, german ? MODE_ADVANCED : MODE_EASY);
    const std::vector<std::string> lines = Lines(fileAtOnce);
    ASSERT_EQ(lines.size(), 3u + 720u + 1u);
    EXPECT_EQ(FileValue(lines, 0, 216), language);
    EXPECT_EQ(FileValue(lines, 0, KW_MODE), mode);

    // the next start finds its settings file, asks nothing and speaks the same language
    bool asked = false;
    Run({Picture()}, [&] {
        asked = FindWelcomeBox() != nullptr;
        language = GetControlValue(216);
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(language, german ? 1 : 0);
}

}   // namespace
