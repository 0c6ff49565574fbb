// The preset files of the effects products on Grisella's table: the exact bytes of a written
// preset, the state read back, records by key and by number, curves files scaled to the
// curve range, the older format in its three sizes, and damaged files that load as valid
// state with the damage reported.
#include "effects_preset_file_helpers.h"
#include "effects_table_fixture.h"
#include "process_temp_folder.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/render/effects_render_state.h"
#include "products/black_white/older_presets.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_window_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "window_driver.h"

#include <string>
#include <windows.h>

using namespace effects_test;

namespace {

// These tests drive saving and loading of preset files through files in a temporary folder and
// judge the result on the live state shared by the whole process. A round trip fills the controls,
// tables and curves, flags groups with FlagOnly, saves, takes a LiveState snapshot, resets to the
// defaults, loads and compares. The other tests write the file's text or words themselves, so a
// layout is checked without help from the saving code. The snapshot has to come before the reset,
// and LastPresetFileWasDamaged is read after the load it speaks of.
std::string TempPath(const char *name) { return ProcessTempFolder("qv_preset_files") + "\\" + name; }

// Puts the shared state back to a known start before a test, after the base fixture's own set-up.
// Without it the controls and curves left by one test would leak into the comparisons of the next.
struct PresetFileTest : EffectsTableTest {
    void SetUp() override
    {
        EffectsTableTest::SetUp();
        gThumbnailMode = 0;
        ResetControlsToDefaults(0);
        ResetTestProduct();
    }
};

// A look in three kinds of record: Aging with its centre, the Tone curve, Paper.
void MakeLook()
{
    // Values and ids are paired by index, and their order is the order the Aging record has in the
    // file, which is why the ids do not ascend. Reordering one array alone breaks the expected
    // bytes.
    const int aging[10] = {1, 2, 3, 20, 200, 50, 1, 0, 1374782426, 8421504};
    const int agingIds[10] = {298, 302, 299, 166, 167, 242, 55, 263, 300, 301};
    for (int i = 0; i < 10; i++)
        SetControlValue(agingIds[i], aging[i]);
    // The two centre coordinates are no controls. The record carries them after its ten control
    // values, which makes its count 12, and the negative one shows that the sign survives.
    gCrossCentres[0][0] = -120;
    gCrossCentres[0][1] = 75;
    const int tone[6] = {19, 20, 25, 26, 22, 38};
    // The first five controls get 10, 20, 30, 40 and 50 and the sixth gets 1, so a value written
    // in the wrong place shows up in the file.
    for (int i = 0; i < 6; i++)
        SetControlValue(tone[i], i == 5 ? 1 : 10 * (i + 1));
    // Three points on top of six controls give the Tone record its count of 6 + 3 x 2 = 12. The
    // number of points is not stored on its own; it follows from that count.
    SetCurve(0, {{0, 0}, {80, 96}, {159, 159}});
    SetControlValue(21, 100);
    SetControlValue(23, 0);
    SetControlValue(41, 64);
}

TEST_P(PresetFileTest, WritesTheFlaggedGroupsExactlyAndReadsThemBack)
{
    MakeLook();
    // Three flagged groups give the record count 3 in the second line of the file, and the records
    // follow in the order Aging, Tone, Paper.
    FlagOnly({5, 11, 21});
    const std::string path = TempPath("look.gvp");
    ASSERT_EQ(1, SavePresetFile(path.c_str()));
    // text mode: every line ends CR LF
    const std::string expected =
        "Grisella2.0\r\n3\r\n"
        "gFX1Aging\r\n12\r\n1\r\n2\r\n3\r\n20\r\n200\r\n50\r\n1\r\n0\r\n1374782426\r\n8421504\r\n-120\r\n75\r\n"
        "gGenTone\r\n12\r\n10\r\n20\r\n30\r\n40\r\n50\r\n1\r\n0\r\n0\r\n80\r\n96\r\n159\r\n159\r\n"
        "gFX2Paper\r\n3\r\n100\r\n0\r\n64\r\n";
    EXPECT_EQ(expected, ReadAll(path));

    // Taken while the look is still live. The inequality after the reset proves that the defaults
    // differ from the look, so the equality after the load cannot hold merely because nothing was
    // changed.
    const std::vector<int> look = LiveState();
    ResetControlsToDefaults(0);
    ASSERT_NE(look, LiveState());
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    EXPECT_EQ(look, LiveState());
    EXPECT_FALSE(LastPresetFileWasDamaged());
    // The title takes the preset's name from the file name without folder and extension: look.gvp
    // gives "look".
    EXPECT_STREQ("Grisella 2.09 - Last Preset: look", gParameterBlock->title);
}

TEST_P(PresetFileTest, SelectionRecordsRoundTripTheirTablesAnd97And40)
{
    // Written straight into the slot table, so slider 213, which shows this cell, keeps its
    // default in the snapshot taken below.
    PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 2, 1, 0, -33);    // Contrast of Yellow
    PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 4, 0, 70);     // Tolerance of Gray
    PutArrayCell(STATE_ARRAY_SELECTION_RANGES, 5, 6, 0, 77);
    SetControlValue(97, 1);
    SetControlValue(40, 3);
    FlagOnly({8});
    const std::string path = TempPath("select.gvp");
    ASSERT_EQ(1, SavePresetFile(path.c_str()));
    const std::vector<int> look = LiveState();
    ResetControlsToDefaults(0);
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    std::vector<int> read = LiveState();
    EXPECT_EQ(-33, GetControlValue(213)) << "slot 2's slider of Contrast follows its slot";
    // The load moved the slider to -33 while the snapshot still has its old value. This one
    // expected difference is levelled at index 213, so that the comparison covers the rest of the
    // state.
    read[213] = look[213];
    EXPECT_EQ(look, read);
}

TEST_P(PresetFileTest, RecordsByKeyAndNumberWithAndWithoutCombine)
{
    SetControlValue(19, 77);   // Tone intensity, not in the file
    const std::string paper = TempPath("paper.gvp");
    // The first line may be any text here, as the load does not insist on a product name. Then
    // come the record count, the key, the value count 3 and the values, of which 55 goes to
    // control 21 and 12 to control 41.
    WriteAll(paper, Lines({"anything", "1", "gFX2Paper", "3", "55", "7", "12"}));
    ASSERT_EQ(1, LoadPresetFile(paper.c_str(), 1));
    EXPECT_EQ(77, GetControlValue(19)) << "combine keeps what the file does not hold";
    EXPECT_EQ(55, GetControlValue(21));
    ASSERT_EQ(1, LoadPresetFile(paper.c_str(), 0));
    EXPECT_EQ(GetControlDefault(19), GetControlValue(19)) << "without combine the rest is reset";
    EXPECT_EQ(12, GetControlValue(41));

    // a key written as a number; a Tone record with v = 10: six controls and two points
    const std::string numbered = TempPath("numbered.gvp");
    // The key 21 stands for the same Paper group as gFX2Paper, so 1 and 3 reach controls 21 and
    // 41. In the Tone record the values 5, 6, 7, 8, 9, 0 go to controls, with 9 for control 22,
    // and the remaining four make the points (0, 10) and (159, 150).
    WriteAll(numbered, Lines({"Grisella2.0", "2", "21", "3", "1", "2", "3", "gGenTone", "10", "5", "6", "7", "8",
                              "9", "0", "0", "10", "159", "150"}));
    ASSERT_EQ(1, LoadPresetFile(numbered.c_str(), 0));
    EXPECT_EQ(1, GetControlValue(21));
    EXPECT_EQ(3, GetControlValue(41));
    EXPECT_EQ(9, GetControlValue(22));
    EXPECT_EQ(2, gCurvePointCounts[0]);
    EXPECT_EQ(10, Point(0, 0, 1));
    EXPECT_EQ(150, Point(0, 1, 1));
    EXPECT_FALSE(LastPresetFileWasDamaged());

    // a selection record of 81 values leaves 97 and 40; one of 83 sets them
    SetControlValue(97, 2);
    // Both controls start at values that the longer record below does not hold, so keeping them
    // and setting them can be told apart.
    SetControlValue(40, 4);
    std::string body = "gSelColorkey\n81\n";
    // Gives 40 once, 50 seventeen times and 100 for the other 63 values. The leading 40 is unlike
    // its neighbours, so the check of control 111 shows where the first value went.
    for (int i = 0; i < 81; i++)
        body += (i == 0 ? "40" : i < 18 ? "50" : "100") + std::string("\n");
    WriteAll(numbered, "Grisella2.0\n1\n" + body);
    ASSERT_EQ(1, LoadPresetFile(numbered.c_str(), 1));
    EXPECT_EQ(2, GetControlValue(97));
    EXPECT_EQ(4, GetControlValue(40));
    EXPECT_EQ(40, GetControlValue(111)) << "slot 0's Colorkey slider";
    // The line breaks in the search text make sure that the count line is what gets replaced. The
    // body already ends with a line break, so the two values appended next become the 82nd and
    // 83rd: 0 for control 97, then 1 for control 40.
    body.replace(body.find("\n81\n"), 4, "\n83\n");
    WriteAll(numbered, "Grisella2.0\n1\n" + body + "0\n1\n");
    ASSERT_EQ(1, LoadPresetFile(numbered.c_str(), 1));
    EXPECT_EQ(0, GetControlValue(97));
    EXPECT_EQ(1, GetControlValue(40));
}

TEST_P(PresetFileTest, CurvesFilesScaleToTheCurveRangeAndChangeOnlyFourCurves)
{
    SetControlValue(21, 100);
    SetCurve(1, {{0, 10}, {159, 140}});   // Color: not a target
    // Snapshot for the comparison after the load, which runs with combine and so has to leave
    // everything but the four target curves as it is.
    const std::vector<int> before = LiveState();
    const std::string path = TempPath("curves.acv");
    // version 4, five curves: composite (2 points), red (3), green (2), blue (1), a fifth
    WriteAll(path, Words({4, 5, 2, 0, 0, 255, 255, 3, 0, 0, 128, 255, 300, 64, 2, 10, 20, 250, 240, 1, 51, 102,
                          2, 0, 0, 1, 1}));
    // The file's first four curves go to state curves 0, 3, 4 and 5, and the fifth is passed over.
    // A point is stored as output before input, while the state holds x (input) before y (output),
    // so the two swap places on the way in.
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 1));
    EXPECT_FALSE(LastPresetFileWasDamaged());
    EXPECT_EQ(2, gCurvePointCounts[0]);
    EXPECT_EQ(159, Point(0, 1, 0));   // (255, 255) -> (159, 159)
    EXPECT_EQ(159, Point(0, 1, 1));
    // the red curve's points come sorted by x:
    // output 300 counts as 255 (y 159); input 64 -> 64 * 159 / 255 = 39
    EXPECT_EQ(39, Point(3, 1, 0));
    // The file lists red as (0, 0), (128, 255), (300, 64). Swapped, scaled with the fraction
    // dropped and sorted, that becomes (0, 0), (39, 159), (159, 79), so the file's last point is
    // now the middle one.
    EXPECT_EQ(159, Point(3, 1, 1));
    // (output 128, input 255) -> x 159, y 128 * 159 / 255 = 79
    EXPECT_EQ(159, Point(3, 2, 0));
    EXPECT_EQ(79, Point(3, 2, 1));
    EXPECT_EQ(3, gCurvePointCounts[3]);
    EXPECT_EQ(2, gCurvePointCounts[4]);
    // (output 10, input 20) -> x 20 x 159 / 255 = 12, y 10 x 159 / 255 = 6
    EXPECT_EQ(12, Point(4, 0, 0));
    EXPECT_EQ(6, Point(4, 0, 1));
    // A curve of a single point stays a single point; no end points are added to it.
    EXPECT_EQ(1, gCurvePointCounts[5]);
    // input 102 -> 63, output 51 -> 31
    EXPECT_EQ(63, Point(5, 0, 0));
    EXPECT_EQ(31, Point(5, 0, 1));
    // nothing else changed: controls, the Color curve, the tables
    std::vector<int> after = LiveState();
    // Copies the four target curves back from the earlier snapshot. Curve c starts at
    // SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c, so what can still differ afterwards is a
    // change outside these curves.
    for (int c : {0, 3, 4, 5})
        for (int row = 0; row < SETTINGS_CURVE_STRIDE; row++)
            after[SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c + row] =
                before[SETTINGS_CURVE_ROW + SETTINGS_CURVE_STRIDE * c + row];
    EXPECT_EQ(before, after);

    // the same bytes named .ACV are read as a preset file: damaged, the curves untouched
    const std::string upper = TempPath("curves2.ACV");
    WriteAll(upper, ReadAll(path));
    ResetControlsToDefaults(0);
    // The extension is compared with its case, so this name does not select the curves reader. The
    // load still answers 1, and the damage is told through LastPresetFileWasDamaged alone.
    ASSERT_EQ(1, LoadPresetFileQuietly(upper.c_str(), 0, 1));
    EXPECT_TRUE(LastPresetFileWasDamaged());
    EXPECT_EQ(2, gCurvePointCounts[3]);
    EXPECT_EQ(159, Point(3, 1, 1));
}

// An older preset of the given size with the fields the tests look at.
std::string OlderPreset(int size, bool vignette, bool frame)
{
    // Positions not set below stay 0. The size decides which parts exist, and a size above 257 has
    // to reach at least 268, because position 267 is written in that branch.
    std::vector<int> p(size, 0);
    p[4] = 5;                        // Infra-Red
    p[44] = 33;                      // its hue
    p[6] = 3;                        // colour selection
    p[149] = 1;                      // brightness not halved
    p[5] = 6;                        // bicolor toning
    p[50] = 0, p[51] = 20, p[52] = 100, p[53] = 170;
    p[57] = 32, p[59] = 128;
    p[8] = 2;                        // Lab effect 0
    p[20] = -9;                      // brightness
    p[21] = 5;                       // paper strength
    p[71] = 24;                      // grain, carried to 71
    if (size > 257) {
        p[34] = vignette ? 1 : 0;
        p[256] = 140, p[257] = 90, p[259] = 12, p[260] = 30, p[261] = 0x00FF00;
        p[217] = frame ? 1 : 0;
        p[262] = 60, p[263] = 9, p[264] = 33, p[266] = 1, p[267] = 0x102030;
    }
    if (size == 350) {
        // Nine slots of five values fill positions 269 to 313. Brightness, contrast and tolerance
        // differ from slot to slot, so an import from the wrong slot gives a wrong number; the two
        // values between them stay 0.
        for (int slot = 0; slot < 9; slot++) {
            p[269 + 5 * slot] = 10 + slot;        // brightness
            p[269 + 5 * slot + 1] = -(20 + slot); // contrast
            p[269 + 5 * slot + 4] = 40 + slot;    // tolerance
        }
        // Fills the last 36 positions, 314 to 349, with values from 2 up to 2 + 7 x 35 = 247.
        for (int i = 0; i < 36; i++)
            p[314 + i] = 2 + 7 * i % 250;
    }
    // One heading line comes first, then one value per line, so position 0 is on the second line
    // of the file.
    std::string out = "old preset\n";
    for (int v : p)
        out += std::to_string(v) + "\n";
    return out;
}

TEST_P(PresetFileTest, OlderPresetsImportThePartsTheirSizeHolds)
{
    const std::string path = TempPath("old.grp");
    for (int size : {OLDER_PRESET_SHORT, OLDER_PRESET_MEDIUM, OLDER_PRESET_LONG}) {
        SCOPED_TRACE(size);
        WriteAll(path, OlderPreset(size, true, true));
        ResetControlsToDefaults(0);
        // Set to a mode other than the expected one, so that MODE_ADVANCED_PLUS after the load can
        // only come from the import.
        SetControlValue(EC_MODE, MODE_EASY);
        // Read after the reset. The short size holds neither vignette nor frame, so these two
        // controls have to come out of its load unchanged.
        const int vignetteBefore = GetControlValue(93), frameBefore = GetControlValue(66);
        ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
        EXPECT_FALSE(LastPresetFileWasDamaged());
        EXPECT_EQ(MODE_ADVANCED_PLUS, GetControlValue(EC_MODE));
        EXPECT_EQ(6, GetControlValue(EC_CONVERSION_TYPE));
        EXPECT_EQ(33, GetControlValue(EC_CONVERSION_HUE));
        EXPECT_EQ(-3, GetControlValue(20)) << "-9 / 3";
        EXPECT_EQ(20, GetControlValue(21)) << "4 x 5";
        EXPECT_EQ(24, GetControlValue(71));
        EXPECT_EQ(1, GetControlValue(EC_SELECT_CONTROLS));
        // the bicolor curve: R = 159 x 128 / 255 = 79, U = 29, Q = 32:
        // I = 79 + 80 x 32 / 128 + 1 = 100, h = 79 - 32 x 79 / 128 - 1 = 59,
        // m = min(159, 129) = 129, H = max(0, 59 - 29) = 30
        ASSERT_EQ(5, gCurvePointCounts[2]);
        const int expected[5][2] = {{0, 0}, {59, 30}, {79, 79}, {100, 129}, {159, 159}};
        for (int k = 0; k < 5; k++) {
            EXPECT_EQ(expected[k][0], Point(2, k, 0));
            EXPECT_EQ(expected[k][1], Point(2, k, 1));
        }
        // The test asks for vignette and frame at all three sizes, but OlderPreset writes them
        // just for the two larger ones, and the expectations split the same way.
        if (size == OLDER_PRESET_SHORT) {
            EXPECT_EQ(vignetteBefore, GetControlValue(93));
            EXPECT_EQ(frameBefore, GetControlValue(66));
        } else {
            EXPECT_EQ(140, GetControlValue(93));
            EXPECT_EQ(70, GetControlValue(28)) << "100 - 30";
            EXPECT_EQ(120, GetControlValue(66)) << "2 x 60";
            EXPECT_EQ(4, GetControlValue(69)) << "9 / 2";
            // strength inverted (position 266 non-zero): outside the complement, inside the colour
            EXPECT_EQ(0xFFFFFF - 0x102030, GetControlValue(29));
            // The frame colour arrives unchanged, while the vignette control above gets the
            // complement: 0xFFFFFF - 0x102030 = 0xEFDFCF.
            EXPECT_EQ(0x102030, GetControlValue(68));
        }
        if (size == OLDER_PRESET_LONG) {
            // Slot 3 was written as brightness 10 + 3 = 13 and contrast -(20 + 3) = -23. Gray has
            // tolerance 40 + 8 = 48, while slot 7 stays at 50 instead of taking its 47.
            EXPECT_EQ(13, GetControlValue(145)) << "slot 3's brightness";
            EXPECT_EQ(-23, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, 1, 0));
            EXPECT_EQ(48, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 4, 0)) << "the old Gray slot";
            EXPECT_EQ(50, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 7, 4, 0)) << "the old slot 7 is not imported";
        } else {
            EXPECT_EQ(0, GetControlValue(145));
            EXPECT_EQ(50, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, 4, 0));
        }
    }
}

// Every damaged file loads what came before its damage as valid state and says so.
TEST_P(PresetFileTest, DamagedFilesLoadAsValidStateWithTheMessage)
{
    const std::string paper = "gFX2Paper\n3\n11\n12\n13\n";
    const std::string key300(300, 'g');
    // One damaged body with what must survive it. Records with an unknown or overlong key are
    // skipped by their count, so a Paper record after them is still read. The 17 points run from 0
    // to 144 and are in range, so their number is the damage, and 16 are kept. Where the Tone
    // record yields no points, the curve has its default two.
    struct Case {
        const char *name;
        std::string body;
        bool paperRead;      // the Paper record before the damage is loaded
        int toneCurvePoints; // the Tone curve's points after the load
    } cases[] = {
        {"cut short in a record", "Grisella2.0\n2\n" + paper + "gGenTone\n12\n1\n2\n3\n", true, 2},
        {"cut short before the count", "Grisella2.0\n", false, 2},
        {"17 curve points", "Grisella2.0\n2\n" + paper + "gGenTone\n40\n" + [] {
             std::string s = "1\n2\n3\n4\n5\n0\n";
             for (int p = 0; p < 17; p++)
                 s += std::to_string(p * 9) + "\n" + std::to_string(p * 9) + "\n";
             return s;
         }(), true, 16},
        {"a count of -1", "Grisella2.0\n2\n" + paper + "gGenTone\n-1\n", true, 2},
        {"a record count of -1", "Grisella2.0\n-1\n" + paper, false, 2},
        {"a 300-character key", "Grisella2.0\n2\n" + key300 + "\n2\n5\n5\n" + paper, true, 2},
        {"unknown groups", "Grisella2.0\n3\ngNoSuchGroup\n1\n5\n99\n2\n1\n1\n" + paper, true, 2},
        {"letters in numbers", "Grisella2.0\n2\n" + paper + "gGenTone\n6\n1\n2x\n", true, 2},
        {"points outside the range", "Grisella2.0\n2\n" + paper + "gGenTone\n10\n1\n2\n3\n4\n5\n0\n-40\n900\n400\n-7\n",
         true, 2},
    };
    const std::string path = TempPath("damaged.gvp");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetControlsToDefaults(0);
        WriteAll(path, c.body);
        ASSERT_EQ(1, LoadPresetFileQuietly(path.c_str(), 0, 1));
        // The case is recognised by its name, so renaming it in the table changes what is expected
        // here. Points outside the range are brought into it without being reported as damage.
        const bool outOfRange = std::string(c.name) == "points outside the range";
        EXPECT_EQ(!outOfRange, LastPresetFileWasDamaged() != 0);
        EXPECT_EQ(c.paperRead ? 11 : GetControlDefault(21), GetControlValue(21));
        EXPECT_EQ(c.toneCurvePoints, gCurvePointCounts[0]);
        // Covers the curves the file did not name too, since a bad record must not leave a point
        // outside 0 to EFFECTS_CURVE_RANGE in one of them.
        for (int curve = 0; curve < EFFECTS_CURVES; curve++)
            for (int p = 0; p < gCurvePointCounts[curve]; p++)
                for (int xy = 0; xy < 2; xy++) {
                    EXPECT_GE(Point(curve, p, xy), 0);
                    EXPECT_LE(Point(curve, p, xy), EFFECTS_CURVE_RANGE);
                }
    }
}

TEST_P(PresetFileTest, DamagedFilesAreReportedUnlessQuiet)
{
    const std::string path = TempPath("report.gvp");
    // The record promises three values and holds one, which makes it cut short.
    WriteAll(path, "Grisella2.0\n1\ngFX2Paper\n3\n1\n");
    // Has to exist before the load, because the message box is modal and would otherwise wait for
    // a user.
    testdriver::MessageBoxAnswerer answerer(IDOK, {"Error"});
    ASSERT_EQ(1, LoadPresetFile(path.c_str(), 0));
    const std::vector<testdriver::SeenBox> seen = answerer.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_NE(std::string::npos, seen[0].text.find("damaged")) << seen[0].text;
    EXPECT_NE(std::string::npos, seen[0].text.find("report.gvp")) << seen[0].text;
    // A missing file answers 0, unlike a damaged one, which answers 1. The boxes were counted
    // before this load, so one shown here does not disturb the count.
    EXPECT_EQ(0, LoadPresetFile(TempPath("missing.gvp").c_str(), 0)) << "a file that is not there";
}

TEST_P(PresetFileTest, LoggedSettingsAreNamedAfterTheImage)
{
    char out[512];
    ASSERT_EQ(1, LoggedSettingsPath("C:\\logs\\", "C:\\Photos\\a.jpg", out, sizeof out));
    EXPECT_STREQ("C:\\logs\\a.jpg.gvp", out);
    ASSERT_EQ(1, LoggedSettingsPath("C:\\logs\\", "", out, sizeof out));
    EXPECT_STREQ("C:\\logs\\.gvp", out);
    // The full path needs 17 characters and its terminator, far more than the 8 given. The call
    // then answers 0 and leaves an empty string instead of a shortened path.
    EXPECT_EQ(0, LoggedSettingsPath("C:\\logs\\", "C:\\a.jpg", out, 8)) << "a path that does not fit";
    EXPECT_STREQ("", out);
}

TEST_P(PresetFileTest, OwnDefaultsAtStartUpLoadQuietlyOrDoNothing)
{
    SetControlValue(21, 100);
    // An empty path means that no Own Defaults are set; the command still answers 1.
    gOwnDefaultsPath[0] = 0;
    ASSERT_EQ(1, RunPresetCommand(2, 0, 1));
    EXPECT_EQ(100, GetControlValue(21)) << "no Own Defaults: nothing happens";

    const std::string own = TempPath("own.gvp");
    WriteAll(own, Lines({"Grisella2.0", "1", "gFX2Paper", "3", "40", "5", "6"}));
    snprintf(gOwnDefaultsPath, sizeof gOwnDefaultsPath, "%s", own.c_str());
    // Control 19 is not in the file, so its return to the default shows that the command resets
    // before it loads.
    SetControlValue(19, 50);
    ASSERT_EQ(1, RunPresetCommand(2, 0, 1));
    EXPECT_EQ(40, GetControlValue(21));
    EXPECT_EQ(GetControlDefault(19), GetControlValue(19)) << "loaded onto the defaults";

    // a missing file at start-up: nothing shown, the path kept
    const std::string missing = TempPath("gone.gvp");
    // Makes sure the file is absent even if an earlier run left one behind.
    DeleteFileA(missing.c_str());
    snprintf(gOwnDefaultsPath, sizeof gOwnDefaultsPath, "%s", missing.c_str());
    ASSERT_EQ(1, RunPresetCommand(2, 0, 1));
    EXPECT_STREQ(missing.c_str(), gOwnDefaultsPath);
    // the same from the Reset button: the box, then the path is cleared
    {
        // The last argument 0 lets the command report the failure, so the box needs an answerer,
        // which lives just for this block.
        testdriver::MessageBoxAnswerer answerer(IDOK);
        ASSERT_EQ(1, RunPresetCommand(2, 0, 0));
        const std::vector<testdriver::SeenBox> seen = answerer.Seen();
        ASSERT_EQ(1u, seen.size());
        EXPECT_NE(std::string::npos, seen[0].text.find("gone.gvp")) << seen[0].text;
    }
    EXPECT_STREQ("", gOwnDefaultsPath);
}

// The suite runs once per profile listed. The expected texts name Grisella and its title, so a
// further profile would need expectations of its own.
const EffectsProfile *const kPresetProfiles[] = {&kBlackWhiteProfile};

// GoogleTest builds the test's name from this, so the product name may hold just letters, digits
// and underscores and must be unique in the list.
std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, PresetFileTest, ::testing::ValuesIn(kPresetProfiles), ProfileName);

} // namespace
