// The settings state of the effects products on each product's control table: the record
// of 662 ints round-trips through the three slots, through undo and redo and through the
// settings file; a restore keeps what its kind of restore keeps; damaged columns and files
// come back as valid state; the reset gives the defaults and sends its events in order.
#include "effects_table_fixture.h"
#include "process_temp_folder.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "host/file_list.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <windows.h>

using namespace effects_test;

namespace {

// A look that differs from the defaults in every part of the record.
void MakeSomeLook()
{
    SetControlValue(EC_MODE, MODE_ADVANCED);
    SetControlValue(19, 40);          // Tone intensity
    SetControlValue(EC_SPLIT_VIEW, 2);
    SetControlValue(EC_ZOOM_COMBO, 5);
    SetControlValue(EC_MULTI, 1);
    SetControlValue(EC_PREVIEW_TABS, 1);
    SetControlValue(29, 0x123456);    // a colour box
    // The count is written directly beside the cells. Point 0 keeps its place, and rows 1 and 2
    // below supply the other two points, x in column 0 and y in column 1, so the count and the
    // cells agree.
    gCurvePointCounts[0] = 3;
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 0, 80);
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, 0, 96);
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, 2, 0, 0, 159);
    PutArrayCell(STATE_ARRAY_CURVE_POINTS, 2, 1, 0, 159);
    // Slot 3 and range slot 8 are changed in one cell each, so the stored record can be checked
    // both for changed cells and for neighbours still at their defaults.
    PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, 0, 0, -25);
    PutArrayCell(STATE_ARRAY_SELECTION_RANGES, 8, 6, 0, 17);
    gCrossCentres[4][0] = -120;
    gCrossCentres[4][1] = 75;
}

// One column of a slots array read cell by cell into the same shape LiveState() returns, so a
// stored slot and the live settings compare with a plain ==.
std::vector<int> Column(int array, int column)
{
    std::vector<int> out(SETTINGS_ROWS);
    for (int row = 0; row < SETTINGS_ROWS; row++)
        out[row] = GetArrayCell(array, row, column, 0);
    return out;
}

// Whether the product's rules recolour control n as a colour box when it is restored.
bool IsColourSwatch(int n)
{
    const EffectsStateRules *rules = BoundEffectsProfile().stateRules;
    // The swatch list ends at the first negative number. A product without rules, or without a
    // list, gives a null pointer and so has no swatches.
    for (const int *s = rules ? rules->colourSwatches : nullptr; s && *s >= 0; s++)
        if (*s == n)
            return true;
    return false;
}

// Adds nothing to the fixture; the type gives these tests a suite name of their own, to be
// instantiated below over the products.
struct SettingsStateTest : EffectsTableTest {};

// Stores a look in slot 2, changes the live settings away from it, restores the slot and compares
// whole records, so a part that is stored but not restored shows up as well.
TEST_P(SettingsStateTest, StoreAndRestoreRoundTripEveryPartOfTheRecord)
{
    MakeSomeLook();
    const std::vector<int> look = LiveState();
    ASSERT_EQ(1, StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 2));
    // A filled slot answers -1, not 1, and an empty one 0, so comparisons with 1 would fail.
    EXPECT_EQ(-1, IsSettingsSlotFilled(STATE_ARRAY_SETTINGS_SLOTS, 2));
    EXPECT_EQ(look, Column(STATE_ARRAY_SETTINGS_SLOTS, 2));
    // the stored layout: count then x, y pairs; slot s column k; the centre pairs
    EXPECT_EQ(3, look[311]);
    // Each curve takes 33 ints: its count, then room for 16 pairs. Curve 0 has its count at 311,
    // point 0 at 312 and 313, and point 1 at 314 and 315; curve 1 begins at 344.
    EXPECT_EQ(80, look[314]);
    EXPECT_EQ(96, look[315]);
    // The seven curves end at 311 + 7 * 33 = 542, where nine slots of 5 begin. Slot 3 column 0 is
    // row 557; the next line reads slot 8's untouched Tolerance.
    EXPECT_EQ(-25, look[542 + 5 * 3 + 0]);
    EXPECT_EQ(50, look[542 + 5 * 8 + 4]);
    // Nine slots of 5 end at 587, where nine ranges of 7 begin. Those end at 650, and six centre
    // pairs fill the record up to 662.
    EXPECT_EQ(17, look[587 + 7 * 8 + 6]);
    EXPECT_EQ(225, look[587 + 0]);
    EXPECT_EQ(-120, look[650 + 2 * 4]);
    EXPECT_EQ(75, look[651 + 2 * 4]);

    ResetControlsToDefaults(0);
    SetControlValue(EC_MODE, MODE_EASY);
    // A reset leaves the zoom alone, so it is moved by hand from the stored 5 to 9; otherwise the
    // check that a restore skips it would prove nothing.
    SetControlValue(EC_ZOOM_COMBO, 9);
    // Guards the test itself: if the live state still equalled the look, a restore that did
    // nothing would pass.
    ASSERT_NE(look, LiveState());
    ASSERT_EQ(1, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 2, 1));
    std::vector<int> back = LiveState();
    EXPECT_EQ(9, back[EC_ZOOM_COMBO]) << "the zoom is never restored";
    // The zoom is evened out before the comparison, so that the remaining rows can be compared as
    // one record.
    back[EC_ZOOM_COMBO] = look[EC_ZOOM_COMBO];
    EXPECT_EQ(look, back);
    if (IsColourSwatch(29)) {
        EXPECT_EQ((COLORREF)0x123456, GetControlBackColor(29)) << "a colour box shows its restored colour";
    }
}

TEST_P(SettingsStateTest, TheHostKeepsAnImagesSettingsThroughTheState)
{
    // the host's per-image copy of the slots: a column of another array
    ASSERT_TRUE(gProductSettingsHooks.StoreSettingsSlot && gProductSettingsHooks.RestoreSettingsSlot &&
                gProductSettingsHooks.InitUndo);
    // The array has the shape of the product's own slots array, a row per int of the record and a
    // column per set, because store and restore address it in the same way.
    ASSERT_EQ(1, AllocArray(45, SETTINGS_ROWS, SETTINGS_SETS, 1, CELL_I32));
    FillArray(45, 0);
    MakeSomeLook();
    const std::vector<int> look = LiveState();
    gProductSettingsHooks.StoreSettingsSlot(45, 1);
    ResetControlsToDefaults(0);
    gProductSettingsHooks.RestoreSettingsSlot(45, 1, 1);
    std::vector<int> back = LiveState();
    back[EC_ZOOM_COMBO] = look[EC_ZOOM_COMBO];
    EXPECT_EQ(look, back);
    gProductSettingsHooks.InitUndo();
    // The grey undo picture shows that the hook reached the product's InitUndo: right after it
    // there is no step to go back to.
    EXPECT_STREQ("undo_grey.bmp", GetControlImageName(EC_UNDO));
}

TEST_P(SettingsStateTest, APartialRestoreKeepsTheViewAndTheTabs)
{
    MakeSomeLook();
    StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0);
    SetControlValue(EC_SPLIT_VIEW, 0);
    SetControlValue(EC_MULTI, 0);
    SetControlValue(EC_PREVIEW_TABS, 2);
    SetControlValue(19, 0);
    // With 0 as the last argument the split view, Multi and the preview tab keep their live values
    // 0, 0 and 2, while control 19 still comes back as 40.
    ASSERT_EQ(1, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 0));
    EXPECT_EQ(0, GetControlValue(EC_SPLIT_VIEW));
    EXPECT_EQ(0, GetControlValue(EC_MULTI));
    EXPECT_EQ(2, GetControlValue(EC_PREVIEW_TABS));
    EXPECT_EQ(40, GetControlValue(19));
    // The same column restored with 1 brings the view back too, so the partial restore skipped
    // those values on reading; they were in the slot all along.
    ASSERT_EQ(1, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1));
    EXPECT_EQ(2, GetControlValue(EC_SPLIT_VIEW));
    EXPECT_EQ(1, GetControlValue(EC_MULTI));
    EXPECT_EQ(1, GetControlValue(EC_PREVIEW_TABS));
}

TEST_P(SettingsStateTest, AnEmptyOrMissingColumnRestoresNothing)
{
    MakeSomeLook();
    const std::vector<int> look = LiveState();
    // Slot 1 exists but was never stored into. The calls after it use columns on either side of
    // the three slots, then an array that was never made.
    EXPECT_EQ(0, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 1, 1));
    EXPECT_EQ(0, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 3, 1));
    EXPECT_EQ(0, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, -1, 1));
    EXPECT_EQ(0, RestoreSettingsSlot(55, 0, 1)) << "an array that does not exist";
    EXPECT_EQ(0, StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 3));
    EXPECT_EQ(look, LiveState());
    // The fixture clears the recorded calls at the end of its set-up, so an empty list means that
    // neither setting the look nor the refused restores sent an event.
    EXPECT_TRUE(SentEvents().empty());
}

TEST_P(SettingsStateTest, CurveCountsAreHeldToTheTable)
{
    struct Case {
        // Counts are held to 0..16: 17 and 1000 come back as 16, -3 and INT_MIN as 0.
        int stored, restored;
    } cases[] = {{0, 0}, {2, 2}, {16, 16}, {17, 16}, {1000, 16}, {-3, 0}, {INT_MIN, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0);
        // Row 311 + 33 * 5 = 476 holds curve 5's count, and row 477 the x of its first point. They
        // are written straight into the slot because the live state would not hold such values.
        PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, 311 + 33 * 5, 0, 0, c.stored);
        // coordinates outside the curve's range come back on its edge
        PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, 312 + 33 * 5, 0, 0, 400);
        ASSERT_EQ(1, RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1));
        EXPECT_EQ(c.restored, gCurvePointCounts[5]);
        // A curve restored with no points has no first point to look at.
        if (c.restored > 0) {
            EXPECT_EQ(159, GetArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 0, 5));
        }
        // Capturing the state again gives the held count, so a bad number does not travel on into
        // the next store.
        EXPECT_EQ(c.restored, LiveState()[311 + 33 * 5]);
    }
}

TEST_P(SettingsStateTest, AnEmptyHueEdgeInSlotsZeroToSixBringsBackEveryDefaultRange)
{
    // an empty edge in slot 7 is left alone; one in slot 3 resets slots 0..7
    for (int slot : {7, 3}) {
        SCOPED_TRACE(slot);
        StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0);
        const int row = 587 + 7 * slot;
        // Both edges at columns 2 and 3 become 60, which makes the range empty. For slot 3 these
        // are rows 610 and 611.
        PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, row + 2, 0, 0, 60);
        PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, row + 3, 0, 0, 60);
        // Slot 1 is not damaged itself. Its odd weight 11 tells the two outcomes apart: it
        // survives when only slot 7 is empty and turns into the default 66 when all ranges are
        // reset.
        PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, 587 + 7 * 1 + 4, 0, 0, 11);   // Orange's weight
        RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1);
        const bool reset = slot < 7;
        EXPECT_EQ(reset ? 66 : 11, GetArrayCell(STATE_ARRAY_SELECTION_RANGES, 1, 4, 0));
        EXPECT_EQ(reset ? kDefaultSelectionRanges[slot][2] : 60, GetArrayCell(STATE_ARRAY_SELECTION_RANGES, slot, 2, 0));
        // After the pass with slot 7 the live table still holds the 60s and the 11. Without this
        // the next pass would store them and start from a damaged table.
        ResetSelectiveTable();
    }
}

TEST_P(SettingsStateTest, TheModeComesFirstAndOnlyWhenItChangesOnceTheWindowIsShown)
{
    SetControlValue(EC_MODE, MODE_ADVANCED);
    StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0);
    // before the window was first shown the Mode's event is sent even for the same Mode
    RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1);
    // An ASSERT rather than an EXPECT, because front() on an empty vector is undefined.
    ASSERT_FALSE(SentEvents().empty());
    EXPECT_EQ((SentEvent{EC_MODE, EV_COMMAND, MODE_ADVANCED}), SentEvents().front());

    gFilterWindow.firstShown = 1;
    // Drops the events of the restore before, so that WasSent sees only those of the next one.
    ResetTestProduct();
    RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1);
    EXPECT_FALSE(WasSent(EC_MODE, EV_COMMAND));

    SetControlValue(EC_MODE, MODE_EASY);
    ResetTestProduct();
    RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1);
    ASSERT_FALSE(SentEvents().empty());
    // The third number of a recorded event is the value before the change. Here that is Easy,
    // although the control already reads Advanced when the restore is over.
    EXPECT_EQ((SentEvent{EC_MODE, EV_COMMAND, MODE_EASY}), SentEvents().front()) << "with the previous Mode";
    EXPECT_EQ(MODE_ADVANCED, GetControlValue(EC_MODE));

    // a Mode beyond the Modes there are comes back as the last one
    PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, EC_MODE, 0, 0, 99);
    RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1);
    EXPECT_EQ(MODE_ADVANCED_PLUS, GetControlValue(EC_MODE));
    PutArrayCell(STATE_ARRAY_SETTINGS_SLOTS, EC_MODE, 0, 0, -7);
    RestoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0, 1);
    EXPECT_EQ(MODE_EASY, GetControlValue(EC_MODE));
}

TEST_P(SettingsStateTest, UndoGoesOneStepBackAndRedoReturns)
{
    SetControlValue(19, 10);
    // Takes the present state, with control 19 at 10, as the base that the first recorded step is
    // compared with.
    InitUndo();
    EXPECT_FALSE(IsUndoAvailable());
    EXPECT_FALSE(IsRedoAvailable());
    EXPECT_STREQ("undo_grey.bmp", GetControlImageName(EC_UNDO));
    EXPECT_STREQ("redo_grey.bmp", GetControlImageName(EC_REDO));

    SetControlValue(19, 20);
    RecordUndoStep();
    EXPECT_TRUE(IsUndoAvailable());
    EXPECT_FALSE(IsRedoAvailable());
    SetControlValue(19, 30);
    // The history now goes 10, 20, 30, but only the step from 20 to 30 can be undone; the 10 is
    // out of reach.
    RecordUndoStep();

    UndoSettings();
    EXPECT_EQ(20, GetControlValue(19));
    EXPECT_FALSE(IsUndoAvailable()) << "one step only";
    EXPECT_TRUE(IsRedoAvailable());
    RecordUndoStep();   // the render after the undo records nothing
    EXPECT_FALSE(IsUndoAvailable());

    RedoSettings();
    EXPECT_EQ(30, GetControlValue(19));
    EXPECT_TRUE(IsUndoAvailable());
    EXPECT_FALSE(IsRedoAvailable());
    // Nothing changed since the redo, so this must not record 30 over the earlier state; the undo
    // that follows still finds 20.
    RecordUndoStep();
    UndoSettings();
    EXPECT_EQ(20, GetControlValue(19));
}

TEST_P(SettingsStateTest, RecordingBeforeInitUndoDoesNothing)
{
    SetControlValue(19, 20);
    RecordUndoStep();
    UndoSettings();
    RedoSettings();
    // The fixture makes the settings arrays but not the undo array, so its absence shows that none
    // of the three calls created it.
    EXPECT_EQ(nullptr, GetArrayData(STATE_ARRAY_UNDO));
    EXPECT_EQ(20, GetControlValue(19));
}

TEST_P(SettingsStateTest, AResetGivesTheDefaultsAndKeepsTheView)
{
    MakeSomeLook();
    // Two cases in one loop. Opacity 9 with argument 1 gives opacity 100 and no chosen preset
    // (-1); opacity 10 with argument 0 keeps both the 10 and preset 4.
    for (int opacity : {9, 10}) {
        SCOPED_TRACE(opacity);
        SetControlValue(EC_BRUSH_OPACITY, opacity);
        SetControlValue(EC_PRESET_LIST, 4);
        // Clears the record so that the commits read below come from this reset alone.
        ResetTestProduct();
        ResetControlsToDefaults(opacity == 9);
        EXPECT_EQ(opacity == 9 ? 100 : 10, GetControlValue(EC_BRUSH_OPACITY));
        EXPECT_EQ(opacity == 9 ? -1 : 4, GetControlValue(EC_PRESET_LIST));
        EXPECT_EQ(0, GetControlValue(19));
        EXPECT_EQ(2, GetControlValue(EC_SPLIT_VIEW));
        EXPECT_EQ(5, GetControlValue(EC_ZOOM_COMBO));
        EXPECT_EQ(2, gCurvePointCounts[0]);
        EXPECT_EQ(-1, gSelectedCurvePoint);
        EXPECT_EQ(0, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, 0, 0));
        EXPECT_EQ(50, GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, 4, 0));
        EXPECT_EQ(0, gCrossCentres[4][0]);
        const std::vector<int> commits = CommittedControls();
        std::vector<int> expected;
        // The expected list ends at a negative number and stays empty for a product without rules,
        // which must then send no commits. Comparing vectors checks the order as well as the
        // members.
        for (const int *n = Profile().stateRules ? Profile().stateRules->resetCommits : nullptr; n && *n >= 0; n++)
            expected.push_back(*n);
        EXPECT_EQ(expected, commits);
    }
}

// ------------------------------------------------------------------ the settings file

struct SettingsFileTest : EffectsTableTest {
    std::string appData, path;
    void SetUp() override
    {
        EffectsTableTest::SetUp();
        appData = ProcessTempFolder("qv_effects_state");
        // Sends the settings path to a temporary folder, so that a test neither reads nor
        // overwrites the user's own settings. TearDown takes the redirection away again.
        SetApplicationDataFolderForTests(appData.c_str());
        path = appData + "\\Quorvane\\" + Profile().dataFolder + "\\" + Profile().settingsFile;
        // Removes what an earlier test may have left, so each test begins as a first run without a
        // file.
        DeleteFileA(path.c_str());
    }
    void TearDown() override { SetApplicationDataFolderForTests(nullptr); }

    std::vector<std::string> FileLines()
    {
        std::ifstream in(path);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    void WriteFile(const std::vector<std::string> &lines)
    {
        // Binary mode keeps each line ending a bare line feed, with no carriage return added on
        // Windows.
        std::ofstream out(path, std::ios::binary);
        for (const std::string &line : lines)
            out << line << "\n";
    }
};

TEST_P(SettingsFileTest, AFirstRunWritesThreeEqualSlotsThatTheNextRunReads)
{
    EXPECT_EQ(0, LoadSettingsFile(0)) << "no file yet";
    MakeSomeLook();
    SetControlValue(EC_PREVIEW_TABS, 2);
    const std::vector<int> look = LiveState();
    ASSERT_EQ(1, SaveSettingsFile(0));
    std::vector<std::string> lines = FileLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Profile().fileHeader, lines[0]);
    EXPECT_EQ("3", lines[1]);
    EXPECT_EQ("2", lines[2]);
    // three sets of 310 values, 7 curves (count and pairs) and 120 table values
    const size_t set = 310 + (1 + 2 * 3) + 6 * (1 + 2 * 2) + 120;
    // The file holds only the points a curve has, not the 16 places of the record. One set is 310
    // + 7 + 30 + 120 = 467 lines, so the file has 3 + 3 * 467 = 1404.
    ASSERT_EQ(3 + 3 * set, lines.size());
    for (size_t i = 0; i < set; i++)
        ASSERT_EQ(lines[3 + i], lines[3 + 2 * set + i]) << "line " << i;

    // the next run: other settings, then the file
    FreeAllArrays();
    // Fresh, empty arrays stand in for a new run: whatever LoadSettingsFile puts into the slots
    // can only come from the file.
    ASSERT_EQ(1, CreateSettingsArrays());
    ResetControlsToDefaults(0);
    SetControlValue(EC_PREVIEW_TABS, 0);
    ASSERT_EQ(1, LoadSettingsFile(0));
    EXPECT_EQ(2, GetControlValue(EC_PREVIEW_TABS));
    std::vector<int> back = LiveState();
    back[EC_ZOOM_COMBO] = look[EC_ZOOM_COMBO];
    EXPECT_EQ(look, back);
}

TEST_P(SettingsFileTest, OKKeepsFilledSlotsOtherThanTheCurrentOne)
{
    SetControlValue(19, 11);
    StoreSettingsSlot(STATE_ARRAY_SETTINGS_SLOTS, 0);
    SetControlValue(19, 22);
    SetControlValue(EC_PREVIEW_TABS, 1);
    // Slot 0 is filled and not current, so it keeps 11. Slot 1 is the current tab and takes the
    // live 22, and so does the empty slot 2.
    ASSERT_EQ(1, SaveSettingsFile(0));
    EXPECT_EQ(11, GetArrayCell(STATE_ARRAY_SETTINGS_SLOTS, 19, 0, 0));
    EXPECT_EQ(22, GetArrayCell(STATE_ARRAY_SETTINGS_SLOTS, 19, 1, 0));
    EXPECT_EQ(22, GetArrayCell(STATE_ARRAY_SETTINGS_SLOTS, 19, 2, 0)) << "an empty slot takes the live state";
}

TEST_P(SettingsFileTest, ADamagedFileLoadsAsValidState)
{
    SetControlValue(19, 33);
    SetControlValue(EC_PREVIEW_TABS, 0);
    ASSERT_EQ(1, SaveSettingsFile(0));
    std::vector<std::string> lines = FileLines();
    const size_t first = 3;
    lines[2] = "7";                           // a slot beyond the three
    lines[first + 19] = "4x";                 // letters in a value: the value read before stays
    lines[first + 20] = "abc";
    lines[first + 310] = "99";                // Tone's curve count far above 16
    // The count claims 198 coordinates, and the file stops 30 lines after them, long before the
    // other curves and the 120 table values could be complete.
    lines.resize(first + 310 + 1 + 2 * 99 + 30);   // and the file ends inside the first set
    WriteFile(lines);

    FreeAllArrays();
    ASSERT_EQ(1, CreateSettingsArrays());
    // Differs from the 33 in the file, so a restore from the damaged set would show.
    SetControlValue(19, 5);
    ASSERT_EQ(1, LoadSettingsFile(0));
    EXPECT_EQ(2, GetControlValue(EC_PREVIEW_TABS)) << "the slot is held to the three tabs";
    for (int slot = 0; slot < 3; slot++)
        EXPECT_EQ(0, IsSettingsSlotFilled(STATE_ARRAY_SETTINGS_SLOTS, slot)) << "a set cut short is not taken";
    EXPECT_EQ(5, GetControlValue(19)) << "nothing restored";

    // the same damage with the rest of the file there: the set is taken, its curve keeps 16 points
    ASSERT_EQ(1, SaveSettingsFile(0));
    lines = FileLines();
    lines[2] = "-4";
    lines[first + 19] = "4x";
    lines[first + 310] = "20";
    std::vector<std::string> points;
    // Twenty points as 40 numbers. The first 32 are the 16 points to be kept; the 999s belong to
    // the four points beyond them and must be read past without being stored.
    for (int i = 0; i < 40; i++)
        points.push_back(std::to_string(i < 32 ? 3 * i : 999));
    // The saved curve had two points, so its four coordinates make way for the 40 that match the
    // new count of 20.
    lines.erase(lines.begin() + first + 311, lines.begin() + first + 311 + 4);
    lines.insert(lines.begin() + first + 311, points.begin(), points.end());
    WriteFile(lines);
    SetControlValue(19, 5);
    ASSERT_EQ(1, LoadSettingsFile(0));
    EXPECT_EQ(0, GetControlValue(EC_PREVIEW_TABS));
    EXPECT_EQ(-1, IsSettingsSlotFilled(STATE_ARRAY_SETTINGS_SLOTS, 0));
    EXPECT_EQ(5, GetControlValue(19)) << "the unreadable value keeps the value the slot held before";
    EXPECT_EQ(16, gCurvePointCounts[0]);
    // The last kept point has index 15, so its x is number 30 of the list, 90, and its y number
    // 31, 93.
    EXPECT_EQ(3 * 30, GetArrayCell(STATE_ARRAY_CURVE_POINTS, 15, 0, 0));
    EXPECT_EQ(3 * 31, GetArrayCell(STATE_ARRAY_CURVE_POINTS, 15, 1, 0));
    EXPECT_EQ(-1, IsSettingsSlotFilled(STATE_ARRAY_SETTINGS_SLOTS, 2)) << "the sets after the long curve keep their place";
}

// Both products: Huevara's table with the shared operations and no rules of its own yet.
const EffectsProfile *const kProfiles[] = {&kBlackWhiteProfile, &kColourEffectsProfile};

// GoogleTest builds the test names from this, so a productName must be unique here and hold only
// letters, digits and underscores.
std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

// TEST_P only registers a pattern; the tests run for the profiles given here. Each fixture type
// needs its own line, and a new product joins both through kProfiles.
INSTANTIATE_TEST_SUITE_P(Products, SettingsStateTest, ::testing::ValuesIn(kProfiles), ProfileName);
INSTANTIATE_TEST_SUITE_P(Products, SettingsFileTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
