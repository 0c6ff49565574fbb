// Huevara's preset lists on its control table: which groups are in use and what switching one
// off changes, the user's preset files of the preset folder, and the quick panel under the
// preset list.
#include "effects_table_fixture.h"
#include "process_temp_folder.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/window/effects_window_state.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/window_layout.h"

#include <algorithm>
#include <functional>
#include <string>
#include <windows.h>

using namespace effects_test;

namespace {

// Runs the code behind the preset lists against the real control table, once for each profile in
// kProfiles. Each test sets controls, curves or slot cells, calls one step and reads back what it
// left in globals (gPresetGroupFlags, gOwnPresetCount, gQuickPanelGroup) and in the controls
// themselves. The flags are only as fresh as the last FlagActiveGroups call, so the tests call it
// again after each change. Controls and globals outlive a case, so cases that change settings
// start from ResetControlsToDefaults, and the tests that redirect a folder or bind another profile
// put it back at their end.
enum { MAIN_TAB = 310, CURVE = 100, MASK_METHOD = 1, MAIN_INTENSITY = 101 };

// Adds nothing to the fixture; the separate name gives these tests a suite of their own to
// instantiate.
struct HuevaraPresetListsTest : EffectsTableTest {};

// Turns the flags into group numbers in ascending order, so the expected lists must be ascending
// too.
std::vector<int> Flagged()
{
    std::vector<int> out;
    for (int g = 0; g < EFFECT_GROUPS; g++)
        if (gPresetGroupFlags[g])
            out.push_back(g);
    return out;
}

TEST_P(HuevaraPresetListsTest, TheActiveTestFlagsTheGroupsInUse)
{
    ResetControlsToDefaults(0);
    EXPECT_EQ(0, FlagActiveGroups());
    EXPECT_TRUE(Flagged().empty()) << "the defaults hold no effect";

    const struct Case {
        const char *what;
        std::function<void()> make;
        std::vector<int> flagged;
    } cases[] = {
        {"Tone Shadows", [] { SetControlValue(25, 10); }, {0}},
        {"Tone at -100 with Shadows and a curve",
         [] {
             // -100 switches the whole group off, even with Shadows and a curve set; the case at
             // -99 below pins the limit from the other side.
             SetControlValue(19, -100);
             SetControlValue(25, 10);
             SetCurve(0, {{0, 0}, {80, 100}, {159, 159}});
         },
         {}},
        {"Tone at -99 with Shadows", [] { SetControlValue(19, -99), SetControlValue(25, 10); }, {0}},
        {"a Bicolor curve of three points", [] { SetCurve(2, {{0, 0}, {80, 100}, {159, 159}}); }, {2}},
        {"the default curve with Sat Fix", [] { SetControlValue(38, 1); }, {}},
        {"a Saturation curve starting above 0", [] { SetCurve(6, {{0, 10}, {159, 159}}); }, {6}},
        {"Saturation amplify", [] { SetControlValue(58, 5); }, {6}},
        {"Gray of Select Saturation", [] { PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 3, 0, -20); }, {10}},
        {"slot 7 of Select Hue", [] { PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 7, 2, 0, 4); }, {9}},
        {"only a Tolerance", [] { PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 2, 4, 0, 90); }, {}},
        {"Green/Magenta", [] { SetControlValue(34, -3); }, {11}},
        {"Summer", [] { SetControlValue(54, 1); }, {12}},
        {"Polarizer Skin", [] { SetControlValue(286, 1); }, {13}},
        {"Colorshift", [] { SetControlValue(50, 30); }, {14}},
        {"Grad, ND-Grad contrast", [] { SetControlValue(77, 40), SetControlValue(185, 5); }, {16, 17}},
        {"FX2 intensities", [] {
             // Six controls, one for each of the groups 18 to 23; a value of 1 is already enough
             // to count as in use.
             for (int n : {30, 121, 28, 21, 70, 110})
                 SetControlValue(n, 1);
         }, {18, 19, 20, 21, 22, 23}},
        {"the brush's intensity", [] { SetControlValue(99, 50); }, {}},
        {"the mask method", [] { SetControlValue(MASK_METHOD, 3); }, {25}},
        {"Fade lightness", [] { SetControlValue(241, -1); }, {26}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetControlsToDefaults(0);
        c.make();
        // The returned count and the flags are checked separately, since either could be wrong
        // alone.
        EXPECT_EQ((int)c.flagged.size(), FlagActiveGroups());
        EXPECT_EQ(c.flagged, Flagged());
    }
}

// Switching a group off changes exactly what makes it fail the test; the rest of the group
// stays, so that switching it on again restores it.
TEST_P(HuevaraPresetListsTest, SwitchingAGroupOffChangesOnlyWhatTheTestLooksAt)
{
    const struct Case {
        int group;
        std::function<void()> make;
        // Ascending, because the comparison below collects the changed controls by rising number.
        std::vector<int> changedControls;   // what the switch changes
    } cases[] = {
        {2, [] {
             // Only control 43 may change: 59, the colour in 123 and the three-point curve must
             // survive, though the curve alone would flag the group at the default Intensity.
             SetControlValue(43, 20), SetControlValue(59, 30), SetControlValue(123, 0x0000FF);
             SetCurve(2, {{0, 0}, {70, 90}, {159, 159}});
         }, {43}},
        {10, [] {
             // All nine slots are filled, so a reset that missed the last one (8, Gray) would show
             // up in the table check below.
             for (int s = 0; s < 9; s++)
                 PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, 3, 0, 5 + s);
             PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 4, 2, 0, 9);   // Hue: not this group
             for (int n = 102; n <= 109; n++)
                 SetControlValue(n, 7);
             SetControlValue(97, 1);
         }, {102, 103, 104, 105, 106, 107, 108, 109}},
        {9, [] {
             for (int n = 111; n <= 117; n++)
                 SetControlValue(n, 4);
             PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 1, 2, 0, 4);
             SetControlValue(109, 3);   // Saturation's Gray: not this group's
         }, {111, 112, 113, 114, 115, 116, 117}},
        {13, [] { SetControlValue(24, 10), SetControlValue(56, -10); }, {24, 56}},
        {26, [] { SetControlValue(101, 50), SetControlValue(205, 20); }, {101, 205}},
        {25, [] { SetControlValue(MASK_METHOD, 4), SetControlValue(2, 1); }, {MASK_METHOD}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        ResetControlsToDefaults(0);
        c.make();
        FlagActiveGroups();
        // Stops here if the group was not in use, as switching it off would then prove nothing.
        ASSERT_TRUE(gPresetGroupFlags[c.group]);
        const std::vector<int> before = LiveState();
        // The tab has to be set before the switch, because whether the curve is redrawn depends on
        // the page showing. The snapshot is already taken at this point.
        SetControlValue(MAIN_TAB, 1);
        ResetTestProduct();
        ResetGroup(c.group);
        FlagActiveGroups();
        EXPECT_FALSE(gPresetGroupFlags[c.group]);
        std::vector<int> after = LiveState();
        std::vector<int> changed;
        for (int n = 0; n < SETTINGS_CONTROL_ROWS; n++)
            if (after[n] != before[n])
                changed.push_back(n);
        EXPECT_EQ(c.changedControls, changed);
        // of the tables only the group's own column changes
        for (int s = 0; s < SELECTION_SLOTS; s++)
            for (int k = 0; k < SELECTION_SLOT_COLUMNS; k++) {
                // The slot table lies flat in the state, one slot after another. With five
                // columns, slot 4 has its Hue at offset 4 * 5 + 2 = 22 and its Saturation at 23:
                // switching group 10 off clears 23 and leaves the 9 at 22.
                const int row = SETTINGS_SELECTION_ROW + SELECTION_SLOT_COLUMNS * s + k;
                // The conditional takes the whole && chain as its condition. Groups 7 to 10 own
                // columns 0 to 3; column 4, the Tolerance, belongs to none of them and has to
                // stay.
                EXPECT_EQ(c.group >= 7 && c.group <= 10 && k == c.group - 7 ? 0 : before[row], after[row]);
            }
        for (int row = SETTINGS_FILLED_ROW + 1; row < SETTINGS_SELECTION_ROW; row++)
            EXPECT_EQ(before[row], after[row]) << "the curves stay";
        // Compared both ways: group 2 must send the redraw, and the other groups here must not.
        EXPECT_EQ(c.group <= 6, WasSent(CURVE, EV_DRAW)) << "a Main group redraws the curve on the Main page";
    }
    ResetControlsToDefaults(0);
    SetControlValue(43, 20);
    ResetGroup(2);
    EXPECT_EQ(-100, GetControlValue(43)) << "a Main group's Intensity at -100 is off";
    // groups without a test change nothing
    ResetControlsToDefaults(0);
    const std::vector<int> before = LiveState();
    // 15 and 24 are groups without a test; -1 and 27 lie just outside the groups used in the cases
    // and must be ignored as well.
    for (int g : {15, 24, -1, 27})
        ResetGroup(g);
    EXPECT_EQ(before, LiveState());
}

// The preset folder lists every entry whose name holds ".hvp" or ".acv" (with case), never a
// folder, and no other product's presets.
TEST_P(HuevaraPresetListsTest, ThePresetFolderListsHvpAndAcvFiles)
{
    const std::string appData = ProcessTempFolder("qv_huevara_scan");
    SetApplicationDataFolderForTests(appData.c_str());
    std::string folder = appData + "\\Quorvane";
    // CreateDirectoryA makes one level at a time, so each parent comes first. Its result is not
    // looked at, as a folder that already exists will do.
    CreateDirectoryA(folder.c_str(), nullptr);
    folder += "\\Huevara";
    CreateDirectoryA(folder.c_str(), nullptr);
    folder += "\\Presets\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    // "old.hvp.bak" and "a.hvpx" show that the ending may stand anywhere in the name, "LOUD.HVP"
    // that case counts. The files stay empty, so the listing rests on names alone.
    for (const char *name : {"warm.hvp", "old.hvp.bak", "curves.acv", "grisella.gvp", "notes.txt", "LOUD.HVP",
                             "a.hvpx"}) {
        HANDLE f = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, f) << name;
        CloseHandle(f);
    }
    // The name would match, so only the check for a folder can keep it out.
    CreateDirectoryA((folder + "sub.hvp").c_str(), nullptr);

    ScanPresetFolder(Profile());
    std::vector<std::string> listed;
    for (int k = 0; k < gOwnPresetCount; k++)
        listed.push_back(OwnPresetPath(k));
    // The order counts too: alphabetical, not the order in which the files were made.
    const std::vector<std::string> expected = {folder + "a.hvpx", folder + "curves.acv", folder + "old.hvp.bak",
                                               folder + "warm.hvp"};
    EXPECT_EQ(expected, listed);
    // Ends the redirection, so that later tests in this process do not use the temporary folder.
    SetApplicationDataFolderForTests(nullptr);
}

// The quick panel lends a group's first controls (never more than the group saves) or the
// Fade's Main Intensity to the Presets page and gives them back.
TEST_P(HuevaraPresetListsTest, TheQuickPanelLendsAGroupsFirstControlsOrTheMainIntensity)
{
    const EffectsPages pages = Profile().window->pages;
    const struct {
        int group;
        std::vector<int> shown;
    } cases[] = {{20, {28, 93, 94, 95, 96, 119}}, {14, {270, 50}}, {-1, {MAIN_INTENSITY}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        int bottom = 0;
        for (int n : c.shown)
            bottom = std::max(bottom, GetControlHomeRect(n, 1) + GetControlHomeRect(n, 3));
        ShowGroupControls(c.group, bottom);
        EXPECT_EQ(c.group, gQuickPanelGroup);
        const int tabBottom = GetControlPosition(MAIN_TAB, 1) + GetControlPosition(MAIN_TAB, 3);
        for (int n : c.shown) {
            EXPECT_EQ(MAIN_TAB, GetSheetOwner(n, 0)) << n;
            EXPECT_EQ(pages.presets, GetSheetOwner(n, 1)) << n;
            // The block moves as a whole, its lowest edge 5 above the tab's bottom. With the tab's
            // bottom at 600, a block bottom of 200 and a home top of 170, the control lands at 595
            // + 170 - 200 = 565.
            EXPECT_EQ(tabBottom - 5 + GetControlHomeRect(n, 1) - bottom, GetControlPosition(n, 1)) << n;
        }
        HideGroupControls(c.group);
        // -2 means that nothing is lent, while -1 stands for the Main Intensity.
        EXPECT_EQ(-2, gQuickPanelGroup);
        for (int n : c.shown) {
            EXPECT_EQ(GetHomeSheet(n, 0), GetSheetOwner(n, 0)) << n;
            EXPECT_EQ(GetControlHomeRect(n, 1), GetControlPosition(n, 1)) << n;
        }
    }
    EXPECT_EQ(0, GetQuickPanelCount(Profile(), 15)) << "the empty group lends nothing";
}

// A built-in preset of one group lends that group's first controls; one of several groups, or
// of the Mask group, or of a group too tall to leave a row of thumbnails, the Main Intensity.
// (Huevara's own rows join with its table; the test gives the profile four rows of its own.)
TEST_P(HuevaraPresetListsTest, TheQuickPanelFollowsTheChosenBuiltInPreset)
{
    // The first number of a row's data is its count of groups and the second its first group: row
    // 1 holds groups 20 and 21. Rows 0 and 3 share group 20, which the repeat check below needs.
    static const BuiltinPresetRow kRows[] = {
        {"Vignette", "Vignette", {1, 20, 1, 50}},
        {"Two", "Zwei", {2, 20, 1, 50, 21, 1, 40}},
        {"Mask", "Maske", {1, 25, 1, 3}},
        {"Vignette 2", "Vignette 2", {1, 20, 1, 70}},
    };
    static const PresetCategoryRow kCategories[] = {{"None", "Aus"}};
    static const BuiltinPresets kPresets = {kRows, 4, kCategories, 1, -1, -1, -1, 170};
    // The rules and the profile are copied, so the shared profile keeps its own presets.
    EffectsPresetRules rules = *Profile().presets;
    rules.builtin = &kPresets;
    EffectsProfile profile = Profile();
    profile.presets = &rules;
    BindEffectsState(profile);

    SetControlValue(MAIN_TAB, Profile().window->pages.presets);
    const int listTop = GetControlPosition(EC_PRESET_LIST, 1);
    // The list's full height when nothing is lent: from its top to 3 above the tab's bottom.
    const int room = GetControlPosition(MAIN_TAB, 1) + GetControlPosition(MAIN_TAB, 3) - listTop - 3;
    // A tiny thumbnail leaves room for a row beside the group, so height cannot force the Main
    // Intensity here.
    gThumbnailEdge = 1;
    LayoutGroupPanel(0);
    EXPECT_EQ(20, gQuickPanelGroup);
    EXPECT_EQ(Profile().window->pages.presets, GetSheetOwner(28, 1));
    const int y28 = GetControlPosition(28, 1);
    const int listHeight = GetControlPosition(EC_PRESET_LIST, 3);
    EXPECT_LT(listHeight, room);
    LayoutGroupPanel(3);   // the same group again: nothing moves
    EXPECT_EQ(y28, GetControlPosition(28, 1));
    EXPECT_EQ(listHeight, GetControlPosition(EC_PRESET_LIST, 3));
    for (int row : {1, 2}) {
        LayoutGroupPanel(row);
        EXPECT_EQ(-1, gQuickPanelGroup) << row;
        EXPECT_EQ(Profile().window->pages.presets, GetSheetOwner(MAIN_INTENSITY, 1));
        // the slider ends 5 units above the tab's bottom, 3 below the list
        const int y = GetControlPosition(MAIN_INTENSITY, 1);
        // room + listTop + 3 is the tab's bottom again. With a bottom of 600 and a list top of
        // 100, room is 497 and the slider has to end at 595.
        EXPECT_EQ(room + listTop + 3 - 5, y + GetControlPosition(MAIN_INTENSITY, 3));
        EXPECT_EQ(listTop + GetControlPosition(EC_PRESET_LIST, 3) + 3, y);
        EXPECT_EQ(GetHomeSheet(28, 0), GetSheetOwner(28, 0)) << "the Vignette's controls went home";
    }
    gThumbnailEdge = 100000;   // no room for a row of thumbnails beside any group
    LayoutGroupPanel(0);
    EXPECT_EQ(-1, gQuickPanelGroup);
    // No row chosen: the panel gives back what it lent and the list grows to its full height.
    LayoutGroupPanel(-1);
    EXPECT_EQ(-2, gQuickPanelGroup);
    EXPECT_EQ(room, GetControlPosition(EC_PRESET_LIST, 3)) << "the list takes the whole height";
    EXPECT_EQ(GetHomeSheet(MAIN_INTENSITY, 0), GetSheetOwner(MAIN_INTENSITY, 0));
    gThumbnailEdge = 100;
    // Binds the shared profile again, since the copy with the four rows ends with this test.
    BindEffectsState(Profile());
}

const EffectsProfile *const kProfiles[] = {&kColourEffectsProfile};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a productName used here must fit that.
std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, HuevaraPresetListsTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
