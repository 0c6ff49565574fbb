// Huevara's preset files on its control table: the exact bytes of a preset, the state read
// back with and without keeping the other settings, records by key and number, the Select
// records with and without 97 and 40, Photoshop curves files scaled to the curve range, the
// reader in ThumbnailMode, and a table of damaged .hvp and .acv files that each load as valid
// state with the message, after which Huevara.ini is written and read back whole.
#include "effects_preset_file_helpers.h"
#include "effects_table_fixture.h"
#include "process_temp_folder.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/window_layout.h"
#include "window_driver.h"

#include <string>
#include <windows.h>

using namespace effects_test;

namespace {

std::string TempPath(const char *name) { return ProcessTempFolder("qv_huevara_presets") + "\\" + name; }

// n lines holding value (or value + i when step is set).
std::string Values(int n, int value, int step = 0)
{
    std::string out;
    // Each value ends its own line, so results can be joined directly: Values(9, 10, 1) gives 10
    // to 18 and Values(34, 0, 4) gives 0, 4, 8 up to 132.
    for (int i = 0; i < n; i++)
        out += std::to_string(value + step * i) + "\n";
    return out;
}

// Every curve has 1..16 points, sorted by distinct x, inside 0..159; every hue range slot has
// edges of some width.
void ExpectValidTables()
{
    for (int c = 0; c < EFFECTS_CURVES; c++) {
        SCOPED_TRACE(c);
        // A failed ASSERT leaves only this function, not the calling test; both stand before the
        // loop so that Point is not asked for an index past the sixteenth.
        ASSERT_GE(gCurvePointCounts[c], 1);
        ASSERT_LE(gCurvePointCounts[c], 16);
        for (int p = 0; p < gCurvePointCounts[c]; p++) {
            EXPECT_GE(Point(c, p, 0), 0);
            EXPECT_LE(Point(c, p, 0), 159);
            EXPECT_GE(Point(c, p, 1), 0);
            EXPECT_LE(Point(c, p, 1), 159);
            if (p > 0) {
                EXPECT_LT(Point(c, p - 1, 0), Point(c, p, 0));
            }
        }
    }
    // Slots 0 to 7 only: the records below fill the ninth row of ranges with zeros, whose edges
    // have no width. Edge 0 is compared with 1 and edge 2 with 3.
    for (int s = 0; s < 8; s++)
        for (int edge : {0, 2}) {
            EXPECT_NE(GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, edge, 0),
                      GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, edge + 1, 0))
                << "slot " << s;
        }
}

struct HuevaraPresetFileTest : EffectsTableTest {
    // A member and not a local of SetUp, so the folder's characters stay alive until TearDown
    // withdraws the path.
    std::string appData;
    void SetUp() override
    {
        EffectsTableTest::SetUp();
        gThumbnailMode = 0;
        ResetControlsToDefaults(0);
        ResetTestProduct();
        appData = ProcessTempFolder("qv_huevara_ini");
        // Sends Huevara.ini to a folder of this process, so the tests neither read nor overwrite
        // the user's own settings.
        SetApplicationDataFolderForTests(appData.c_str());
    }
    void TearDown() override
    {
        // ThumbnailMode is a global that one test leaves on, and TearDown runs after a failed
        // ASSERT too, so the next test starts with it off.
        gThumbnailMode = 0;
        SetApplicationDataFolderForTests(nullptr);
    }
};

TEST_P(HuevaraPresetFileTest, APresetOfTheToneGroupAloneHasExactlyTheseBytes)
{
    // The order of a record: tone[i] becomes line i of its values, so these six must stand as the
    // group's row lists them for the bytes below to match.
    const int tone[6] = {19, 20, 25, 26, 22, 38};
    const int values[6] = {40, -25, 10, 0, 5, 1};
    for (int i = 0; i < 6; i++)
        SetControlValue(tone[i], values[i]);
    FlagOnly({0});
    const std::string path = TempPath("tone.hvp");
    ASSERT_EQ(1, SavePresetFile(path.c_str()));
    // text mode: every line ends CR LF; ten values: six controls and the default curve
    EXPECT_EQ("Huevara1.0\r\n1\r\ngGenTone\r\n10\r\n40\r\n-25\r\n10\r\n0\r\n5\r\n1\r\n0\r\n0\r\n159\r\n159\r\n",
              ReadAll(path));

    // keepOthers 0: every other setting back to its default first; 1: every other setting stays
    const std::vector<int> look = LiveState();
    ResetControlsToDefaults(0);
    SetControlValue(21, 60);   // Paper
    // Paper and curve 3 lie outside the Tone group, so they show what each keepOthers value does:
    // the first load leaves them, the second puts them back to their defaults.
    SetCurve(3, {{0, 20}, {159, 159}});
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_EQ(60, GetControlValue(21));
    EXPECT_EQ(20, Point(3, 0, 1));
    EXPECT_EQ(-25, GetControlValue(20));
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    // Equal to the whole state at the time of saving, since everything outside the Tone group
    // stood at its default then.
    EXPECT_EQ(look, LiveState());
    EXPECT_FALSE(LastPresetFileWasDamaged());
    EXPECT_STREQ("Huevara 1.09 - Last Preset: tone", gParameterBlock->title);
}

// With every flag set (as after start-up) every group but the empty one is written, and the
// file brings back the whole look.
TEST_P(HuevaraPresetFileTest, EveryGroupRoundTripsButTheEmptyOneIsNeverWritten)
{
    SetControlValue(44, 30);
    SetControlValue(128, 0x3366CC);
    SetCurve(6, {{0, 0}, {60, 90}, {120, 130}, {159, 150}});
    PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 0, 0, -40);     // Gray of Brightness
    PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 5, 4, 0, 80);
    PutArrayCell(STATE_ARRAY_SELECTION_RANGES, 7, 6, 0, 12);
    SetControlValue(149, -40);
    SetControlValue(97, 1);
    SetControlValue(40, 2);
    SetControlValue(76, 4);
    SetControlValue(135, 0x00AA00);
    SetControlValue(78, 33);
    SetControlValue(279, 4242);
    SetControlValue(1, 3);
    SetControlValue(347, 55);
    for (int &f : gPresetGroupFlags)
        f = 1;
    const std::string path = TempPath("all.hvp");
    ASSERT_EQ(1, SavePresetFile(path.c_str()));
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(0u, bytes.find("Huevara1.0\r\n26\r\ngGenTone\r\n"));
    EXPECT_EQ(std::string::npos, bytes.find("gFX1ColorContrast"));
    // 7 controls + 4 points x 2 numbers = 15 values.
    EXPECT_NE(std::string::npos, bytes.find("gGenSaturation\r\n15\r\n")) << "7 controls and 4 points";
    // 83 values: nine sliders, nine more slot values, 9 rows x 7 range numbers = 63, then 97 and
    // 40, so 9 + 9 + 63 + 2.
    EXPECT_NE(std::string::npos, bytes.find("gSelHue\r\n83\r\n"));
    EXPECT_NE(std::string::npos, bytes.find("gSelMask\r\n19\r\n3\r\n0\r\n33\r\n")) << "the Grad's offset at 3";

    const std::vector<int> look = LiveState();
    ResetControlsToDefaults(0);
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    // The load resets whatever the file lacks, so this holds only if every setting changed above
    // is saved by some group; a new one outside the groups would fail here.
    EXPECT_EQ(look, LiveState());
    EXPECT_FALSE(LastPresetFileWasDamaged());
}

// The Mask record holds the Grad's offset, density, elliptical and rotation; the mask's own
// geometry sliders 11 to 14 are in no group and keep their values.
TEST_P(HuevaraPresetFileTest, TheMaskGroupCarriesTheGradsGeometry)
{
    const int grad[4] = {78, 140, 167, 166}, mask[4] = {11, 12, 13, 14};
    SetControlValue(1, 3);
    // The three sets of numbers can be told apart: 10 to 13 must come back from the file, 20 to 23
    // must not appear again, and 30 to 33 must survive the load.
    for (int i = 0; i < 4; i++) {
        SetControlValue(grad[i], 10 + i);
        SetControlValue(mask[i], 20 + i);
    }
    FlagOnly({25});
    const std::string path = TempPath("mask.hvp");
    ASSERT_EQ(1, SavePresetFile(path.c_str()));
    for (int i = 0; i < 4; i++) {
        SetControlValue(grad[i], 0);
        SetControlValue(mask[i], 30 + i);
    }
    // With keepOthers 0 the mask sliders would go back to their defaults, so only a load with 1
    // can show that the record leaves them alone.
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(10 + i, GetControlValue(grad[i])) << grad[i];
        EXPECT_EQ(30 + i, GetControlValue(mask[i])) << mask[i];
    }
    EXPECT_EQ(3, GetControlValue(1));
}

TEST_P(HuevaraPresetFileTest, RecordsByKeyOrNumberAndTheirEvents)
{
    // "16" is the Grad; a Main record sends no events; a Grad record commits its type; the
    // Mask record commits the method, and once more after the record
    const std::string path = TempPath("records.hvp");
    WriteAll(path, Lines({"Huevara1.0", "3", "16", "14", "2", "1", "60", "0", "0", "0", "0", "10", "20", "30", "40",
                          "255", "65280", "16711680", "gGenRed", "9", "50", "1", "2", "3", "4", "0", "0", "159",
                          "159", "gSelMask", "19"}) +
                       Values(19, 0));
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_FALSE(LastPresetFileWasDamaged());
    EXPECT_EQ(2, GetControlValue(76));
    // The third of the Grad's fourteen values; the last, 16711680, is 0xFF0000 and goes to 137.
    EXPECT_EQ(60, GetControlValue(77));
    EXPECT_EQ(0xFF0000, GetControlValue(137));
    EXPECT_EQ(50, GetControlValue(245));
    EXPECT_EQ(4, GetControlValue(250));
    std::vector<int> commits = CommittedControls();
    EXPECT_EQ((std::vector<int>{76, 1, 1}), commits);
    EXPECT_STREQ("Huevara 1.09 - Last Preset: records", gParameterBlock->title);

    // a Select Hue record of 81 values leaves 97 and 40; of 83 values it sets them
    SetControlValue(97, 2);
    SetControlValue(40, 4);
    SetControlValue(EC_SELECTED_SLOT, 3);
    // A record of 81 values: nine slider values 10 to 18, nine of 60, and nine rows of seven range
    // numbers, the ninth all zeros because the defaults are read for eight rows only.
    std::string hue = "gSelHue\n81\n" + Values(9, 10, 1) + Values(9, 60) + [] {
        std::string ranges;
        for (int s = 0; s < 9; s++)
            for (int k = 0; k < 7; k++)
                ranges += std::to_string(s < 8 ? kDefaultSelectionRanges[s][k] : 0) + "\n";
        return ranges;
    }();
    WriteAll(path, "Huevara1.0\n1\n" + hue);
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_EQ(2, GetControlValue(97));
    EXPECT_EQ(4, GetControlValue(40));
    EXPECT_EQ(10, GetControlValue(111)) << "slot 0's slider";
    EXPECT_EQ(16, GetControlValue(117)) << "slot 6's slider";
    EXPECT_EQ(13, GetControlValue(62)) << "the selected slot's Hue slider";
    // The ninth slider value, 10 + 8 = 18: Hue keeps its sliders in column 2 of the slots and the
    // nine values of 60 in column 4.
    EXPECT_EQ(18, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 2, 0));
    EXPECT_EQ(60, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 4, 0));
    // The count line comes right after the key, so this finds it first; the newlines on both sides
    // keep it from matching part of a longer number.
    hue.replace(hue.find("\n81\n"), 4, "\n83\n");
    // The two added lines are 97 and 40, which makes the values match the new count: 81 + 2 = 83.
    WriteAll(path, "Huevara1.0\n1\n" + hue + "0\n1\n");
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_EQ(0, GetControlValue(97));
    EXPECT_EQ(1, GetControlValue(40));
    EXPECT_FALSE(LastPresetFileWasDamaged());

    // the Gray slider of Select Saturation shows slot 8
    std::string saturation = hue;
    saturation.replace(0, 7, "gSelSaturation");
    WriteAll(path, "Huevara1.0\n1\n" + saturation + "0\n1\n");
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_EQ(18, GetControlValue(109));
    EXPECT_EQ(16, GetControlValue(108));
}

TEST_P(HuevaraPresetFileTest, CurvesFilesScaleToTheCurveRange)
{
    SetControlValue(44, 10);
    const std::vector<int> before = LiveState();
    const std::string path = TempPath("curves.acv");
    // composite: (output 0, input 0), (128, 255); red: output 300 counts as 255; green and blue
    WriteAll(path, Words({4, 4, 2, 0, 0, 128, 255, 2, 0, 0, 300, 64, 2, 10, 20, 250, 240, 2, 0, 0, 51, 102}));
    // The file's four curves go to tables 0, 3, 4 and 5, and the other tables get nothing. Each
    // point in the file is output first, input second, so the pair is swapped on its way to x and
    // y.
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_FALSE(LastPresetFileWasDamaged());
    // x = 159 x 255 / 255 = 159, y = 159 x 128 / 255 = 79
    EXPECT_EQ(159, Point(0, 1, 0));
    // The division drops the fraction: 159 x 128 / 255 = 79.8 becomes 79.
    EXPECT_EQ(79, Point(0, 1, 1));
    // input 64 -> 39; output 300 -> 255 -> 159
    EXPECT_EQ(39, Point(3, 1, 0));
    EXPECT_EQ(159, Point(3, 1, 1));
    // (10, 20) -> (12, 6); (250, 240) -> (149, 155)
    EXPECT_EQ(12, Point(4, 0, 0));
    EXPECT_EQ(6, Point(4, 0, 1));
    EXPECT_EQ(149, Point(4, 1, 0));
    EXPECT_EQ(155, Point(4, 1, 1));
    EXPECT_EQ(63, Point(5, 1, 0));
    EXPECT_EQ(31, Point(5, 1, 1));
    // In this copy the four curves are overwritten with their old rows, so one comparison then
    // covers every other setting in the state.
    std::vector<int> after = LiveState();
    for (int c : {0, 3, 4, 5})
        for (int row = 0; row < SETTINGS_CURVE_STRIDE; row++)
            after[SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c + row] =
                before[SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c + row];
    EXPECT_EQ(before, after) << "only the Tone, Red, Green and Blue curves change";

    // x.ACV is a text preset: the bytes are no preset, the curves stay
    const std::string upper = TempPath("x.ACV");
    WriteAll(upper, ReadAll(path));
    ResetControlsToDefaults(0);
    // The extension is matched with its case, so the same bytes go to the text reader. The last
    // argument keeps the message box away, which would otherwise wait for an answer.
    ASSERT_EQ(1, LoadPresetFileQuietly(upper.c_str(), 0, 1));
    EXPECT_TRUE(LastPresetFileWasDamaged());
    EXPECT_EQ(159, Point(0, 1, 1));
}

TEST_P(HuevaraPresetFileTest, ThumbnailsChangeOnlyTheValuesAndTables)
{
    const std::string path = TempPath("thumb.hvp");
    WriteAll(path, Lines({"Huevara1.0", "3", "gFX1Grad", "14", "3", "0", "70", "0", "0", "0", "0", "0", "0", "0", "0",
                          "255", "255", "255", "gGenTone", "10", "5", "6", "7", "8", "9", "0", "0", "0", "100", "159",
                          "gSelMask", "19"}) +
                       Values(19, 2));
    const char *titleBefore = "untouched";
    SetFilterWindowTitle(titleBefore);
    SetControlValue(77, 1);
    gThumbnailMode = 1;
    ResetTestProduct();
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    EXPECT_TRUE(SentEvents().empty());
    EXPECT_STREQ(titleBefore, gParameterBlock->title);
    // In ThumbnailMode a loaded value goes to gFilterState and not to the control, so code that
    // reads the control after such a load sees the old value.
    EXPECT_EQ(70, gFilterState.controlValues[77]);
    EXPECT_EQ(1, gParameterBlock->controls[77].value) << "the control itself keeps its value";
    EXPECT_EQ(100, Point(0, 1, 0)) << "curves are written as usual";
}

// A table of damaged files: each loads what was whole as valid state and says so; the settings
// file written afterwards holds a whole, readable state.
TEST_P(HuevaraPresetFileTest, DamagedFilesLoadAsValidStateWithTheMessage)
{
    // The marker for how far reading got: its first value goes to control 21, so 11 afterwards
    // means that the Paper record was applied.
    const std::string paper = "gFX2Paper\n3\n11\n12\n13\n";
    const std::string tone6 = "gGenTone\n";
    // n is passed apart from the points, so a case can state a false count. A true one is 6
    // controls + 2 numbers a point: 40 for 17 points, 8 for one, 6 for none.
    auto toneWith = [](int n, const std::string &points) { return "gGenTone\n" + std::to_string(n) + "\n" + Values(6, 1) + points; };
    // A whole Brightness record of 83 values in which one slot's first two edges are replaced;
    // start equal to end gives the zero width that ExpectValidTables rejects.
    auto selectWithRange = [](int slot, int start, int end) {
        std::string s = "gSelBrightness\n83\n" + Values(9, 3) + Values(9, 50);
        for (int r = 0; r < 9; r++)
            for (int k = 0; k < 7; k++) {
                int v = r < 8 ? kDefaultSelectionRanges[r][k] : 0;
                if (r == slot && k == 0)
                    v = start;
                if (r == slot && k == 1)
                    v = end;
                s += std::to_string(v) + "\n";
            }
        return s + "1\n2\n";
    };
    struct Case {
        const char *name;
        const char *file;
        std::string body;
        bool damaged;
        int paper;   // value of 21 afterwards (-1: the default)
    } cases[] = {
        {"cut short in a record", "a.hvp", "Huevara1.0\n2\n" + paper + tone6 + "10\n1\n2\n", true, 11},
        {"no record count", "b.hvp", "Huevara1.0\n", true, -1},
        {"an empty file", "c.hvp", "", true, -1},
        {"17 curve points", "d.hvp", "Huevara1.0\n2\n" + paper + toneWith(40, Values(34, 0, 4)), true, 11},
        {"a curve of no points", "e.hvp", "Huevara1.0\n2\n" + paper + toneWith(6, ""), true, 11},
        {"a curve of one point", "f.hvp", "Huevara1.0\n2\n" + paper + toneWith(8, "5\n5\n"), false, 11},
        {"two points at one x", "g.hvp", "Huevara1.0\n1\n" + toneWith(12, "0\n0\n80\n90\n80\n20\n159\n159\n"), true, -1},
        {"points in reverse order", "h.hvp", "Huevara1.0\n1\n" + toneWith(12, "159\n159\n80\n90\n0\n0\n"), false, -1},
        {"points outside the range", "i.hvp", "Huevara1.0\n1\n" + toneWith(10, "-40\n900\n400\n-7\n"), false, -1},
        {"a record count of 99", "j.hvp", "Huevara1.0\n99\n" + paper, true, 11},
        {"a record count of -1", "k.hvp", "Huevara1.0\n-1\n" + paper, true, -1},
        {"unknown keys and numbers", "l.hvp",
         "Huevara1.0\n4\ngNoSuchGroup\n1\n5\n27\n2\n1\n1\n-1\n1\n7\n" + paper, true, 11},
        {"a key with blanks around it", "l2.hvp", "Huevara1.0\n1\n  gFX2Paper \t\n3\n11\n0\n0\n", false, 11},
        {"the empty group", "m.hvp", "Huevara1.0\n3\ngFX1ColorContrast\n0\n15\n0\n" + paper, false, 11},
        {"a 300-character key", "n.hvp", "Huevara1.0\n2\n" + std::string(300, 'g') + "\n2\n5\n5\n" + paper, true, 11},
        {"a 2000-character first line", "o.hvp", std::string(2000, 'H') + "\n1\n" + paper, false, 11},
        {"letters in a value", "p.hvp", "Huevara1.0\n2\n" + paper + tone6 + "10\n1\n2x\n", true, 11},
        {"a value count of a million", "q.hvp", "Huevara1.0\n2\n" + paper + tone6 + "1000000\n1\n", true, 11},
        {"a numeral too long for an int", "r.hvp", "Huevara1.0\n1\ngFX2Paper\n3\n99999999999999999999\n0\n0\n", false,
         100},
        {"an empty hue edge in slot 3", "s.hvp", "Huevara1.0\n2\n" + selectWithRange(3, 40, 40) + paper, false, 11},
        {"an empty hue edge in slot 7", "t.hvp", "Huevara1.0\n2\n" + selectWithRange(7, 9, 9) + paper, false, 11},
        {"hue edges beyond the circle", "u.hvp", "Huevara1.0\n1\n" + selectWithRange(2, -30, 900), false, -1},
        {"binary bytes", "v.hvp", std::string("\x00\xFF\x01\r\r\n\x7F", 7), true, -1},
        {"curves cut short", "w.acv", Words({4, 4, 2, 0, 0, 255}), true, -1},
        {"curves of 17 points", "x.acv", Words({4, 1, 17}) + [] {
             // Points (0, 0), (15, 15) up to (240, 240), one more than a table holds; three short
             // curves follow, so a reader that loses its place would show.
             std::string s;
             for (int p = 0; p < 17; p++)
                 s += Words({15 * p, 15 * p});
             return s + Words({2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255});
         }(), true, -1},
        {"a curve of no points", "y.acv", Words({4, 4, 0, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255}),
         true, -1},
        {"two points at one input", "z.acv",
         Words({4, 4, 3, 0, 0, 100, 128, 200, 128, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255}), true, -1},
        {"only a header", "header.acv", Words({4, 4}), true, -1},
    };
    // A count of 99 with one record behind it still applies that record, while a count of -1
    // applies none; both are reported as damaged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetControlsToDefaults(0);
        SetCurve(4, {{0, 0}, {70, 80}, {159, 159}});
        const std::string path = TempPath(c.file);
        WriteAll(path, c.body);
        ASSERT_EQ(1, LoadPresetFileQuietly(path.c_str(), 0, 1));
        EXPECT_EQ(c.damaged, LastPresetFileWasDamaged() != 0);
        EXPECT_EQ(c.paper < 0 ? GetControlDefault(21) : c.paper, GetControlValue(21));
        ExpectValidTables();

        // Huevara.ini written now holds the state whole and reads back the same
        const std::vector<int> loaded = LiveState();
        SetControlValue(EC_PREVIEW_TABS, 0);
        ASSERT_EQ(1, SaveSettingsFile(0));
        ResetControlsToDefaults(0);
        // The controls are reset and the arrays made anew, so a value that differs from its
        // default below can only have come from Huevara.ini.
        FreeAllArrays();
        ASSERT_EQ(1, CreateSettingsArrays());
        ASSERT_EQ(1, LoadSettingsFile(0));
        std::vector<int> back = LiveState();
        // The zoom is left out of the comparison by giving both sides the same value; the state is
        // indexed by control number here.
        back[EC_ZOOM_COMBO] = loaded[EC_ZOOM_COMBO];
        EXPECT_EQ(loaded, back);
    }

    // the named cases' points
    WriteAll(TempPath("h.hvp"), "Huevara1.0\n1\n" + toneWith(12, "159\n159\n80\n90\n0\n0\n"));
    ASSERT_EQ(1, LoadPresetFileQuietly(TempPath("h.hvp").c_str(), 0, 1));
    EXPECT_EQ(90, Point(0, 1, 1)) << "sorted by x";
    WriteAll(TempPath("x.acv"), ReadAll(TempPath("x.acv")));
    ASSERT_EQ(1, LoadPresetFileQuietly(TempPath("x.acv").c_str(), 0, 1));
    EXPECT_EQ(16, gCurvePointCounts[0]);
    // Point 15 has input 15 x 15 = 225, and 225 x 159 / 255 = 140.3 is stored as 140.
    EXPECT_EQ(15 * 15 * 159 / 255, Point(0, 15, 0));
    // The 17th pair has to be read past even though it is dropped, or the next curve's count would
    // be taken from it.
    EXPECT_EQ(2, gCurvePointCounts[3]) << "the file's place after the long curve is kept";
}

TEST_P(HuevaraPresetFileTest, ADamagedFileIsReportedUnlessQuiet)
{
    const std::string path = TempPath("report.hvp");
    WriteAll(path, "Huevara1.0\n1\ngFX2Paper\n3\n1\n");
    // Stands ready before the load, because the load does not return until its message box is
    // answered.
    testdriver::MessageBoxAnswerer answerer(IDOK, {"Error"});
    // A damaged file still returns 1; 0 is the answer for a file that is not there.
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    const std::vector<testdriver::SeenBox> seen = answerer.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].text.find("damaged")) << seen[0].text;
    EXPECT_NE(std::string::npos, seen[0].text.find("report.hvp")) << seen[0].text;
    EXPECT_EQ(GetControlDefault(21), GetControlValue(21)) << "a record cut short is not applied";
    EXPECT_EQ(0, LoadPresetFile(TempPath("missing.hvp").c_str(), 0)) << "a file that is not there";
    EXPECT_EQ(0, SavePresetFile(TempPath("no such folder\\x.hvp").c_str())) << "a file that cannot be written";
}

const EffectsProfile *const kProfiles[] = {&kColourEffectsProfile};

std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

// Without this line none of the TEST_P bodies above would run; another profile in kProfiles would
// run them all against numbers that belong to Huevara's table.
INSTANTIATE_TEST_SUITE_P(Products, HuevaraPresetFileTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
