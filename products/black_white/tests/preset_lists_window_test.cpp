// Grisella's preset lists in its real window: the user's preset folder as the list shows it,
// the list in its categories and view modes, the category filter, the quick preset combos
// with their separator rows, the group combo with the groups in use, the quick panel, and
// the language switch of all of them.
#include "grisella_program_window.h"
#include "products/black_white/builtin_presets.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/control_entry.h"
#include "framework/visual_styles.h"
#include "framework/system_info.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

#include <algorithm>

using namespace grisella_test;

namespace {

std::string Item(int control, int item)
{
    char text[CONTROL_TEXT_CHARS] = "";
    GetControlItemText(control, item, text, sizeof text);
    return text;
}

std::string Label(int control)
{
    ControlEntry *c = GetUsedControl(control);
    return c ? c->labelText : "";
}

int Start(int category) { return CategoryStartTable()[category]; }
int Rows(int category) { return Start(category + 1) - Start(category); }

// Waits (on the window's thread) for a render after `before`.
bool RenderedSince(int before)
{
    DWORD start = GetTickCount();
    while (gRendersFinished == before && GetTickCount() - start < 60000)
        Pump(20);
    return gRendersFinished != before;
}

// The preset folder the test makes: names that need shortening, a file whose name only holds
// ".grp", a curves file, a file and a folder that are no presets, and more files than the
// list shows at once.
struct PresetFolder {
    std::string folder;
    std::vector<std::string> listed;   // in the order the list shows them
};

const char kLongName[] = "Landscape Enhancer With A Long Name";

} // namespace

struct GrisellaPresetListsTest : GrisellaProgramTest {
    PresetFolder MakePresetFolder()
    {
        PresetFolder p;
        CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
        CreateDirectoryA((appData + "\\Quorvane\\Grisella2").c_str(), nullptr);
        p.folder = appData + "\\Quorvane\\Grisella2\\Presets\\";
        CreateDirectoryA(p.folder.c_str(), nullptr);
        std::vector<std::string> files = {std::string(kLongName) + ".gvp", "old.grp.bak", "Curves.acv", "notes.txt",
                                          "bw.grp"};
        for (int i = 0; i < 40; i++)
            files.push_back("Preset " + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".gvp");
        for (const std::string &f : files) {
            FILE *file = fopen((p.folder + f).c_str(), "wb");
            EXPECT_NE(file, nullptr) << f;
            if (file) {
                fputs("Grisella2.0\n0\n", file);
                fclose(file);
            }
            if (f != "notes.txt")
                p.listed.push_back(f);
        }
        // a folder whose name looks like a preset is never listed
        CreateDirectoryA((p.folder + "folder.gvp").c_str(), nullptr);
        std::sort(p.listed.begin(), p.listed.end(),
                  [](const std::string &a, const std::string &b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
        return p;
    }
};

// The list from the built-in table and the test's preset folder, in every category and view
// mode; the category filter's mapping; choosing a row applies it, renders and lends its
// group's first controls to the quick panel.
TEST_F(GrisellaPresetListsTest, TheListShowsTheBuiltInRowsAndTheUsersFilesByCategory)
{
    WriteSettings();
    PresetFolder presets = MakePresetFolder();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [&] {
        const int files = (int)presets.listed.size();
        ASSERT_EQ(gOwnPresetCount, files);
        for (int k = 0; k < files; k++)
            EXPECT_EQ(OwnPresetPath(k), presets.folder + presets.listed[k]) << k;

        // Show All: "None", the user's files by their titles, then every built-in row
        const bool styledVista = AreVisualStylesActive() && GetWindowsVersionClass() >= 11;
        SetControlValue(EC_CATEGORY_COMBO, 0);
        SetControlValue(EC_PRESET_LIST_OPTIONS, 1 | 32 | 256);   // thumbnails, medium, labels
        FillPresetList(EC_PRESET_LIST);
        ASSERT_EQ(GetControlItemCount(EC_PRESET_LIST), BLACK_WHITE_BUILTIN_PRESETS + files);
        EXPECT_EQ(Item(EC_PRESET_LIST, 0), "None");
        const int longItem = 1 + (int)(std::find(presets.listed.begin(), presets.listed.end(),
                                                 std::string(kLongName) + ".gvp") -
                                       presets.listed.begin());
        // medium thumbnails cut a name to 15 characters
        EXPECT_EQ(Item(EC_PRESET_LIST, longItem), styledVista ? std::string(kLongName) : "Landscape Enhan...");
        auto shown = [&](const char *name) {
            char text[256];
            snprintf(text, sizeof text, "%s", name);
            if (!styledVista)
                ShortenPresetName(text, 1 | 32 | 256);
            return std::string(text);
        };
        EXPECT_EQ(Item(EC_PRESET_LIST, 1 + files), shown(BuiltinPresetName(1)));
        EXPECT_EQ(Item(EC_PRESET_LIST, files + BLACK_WHITE_BUILTIN_PRESETS - 1), shown(BuiltinPresetName(688)));

        // the selection's row: "None", a user file (none), a built-in row
        const int selections[][2] = {{0, 0}, {1, -1}, {files, -1}, {files + 1, 1}, {files + 300, 300}, {-1, -1}};
        for (const auto &s : selections) {
            SetControlValue(EC_PRESET_LIST, s[0]);
            EXPECT_EQ(GetSelectedPreset(), s[1]) << "item " << s[0];
        }
        SetControlValue(EC_PRESET_LIST, files + Start(5) + 2);
        EXPECT_EQ(NoneItemOfSelectedCategory(), files + Start(5));

        // list view without groups: each item names its category
        if (!(AreVisualStylesActive() && GetWindowsVersionClass() > 8)) {
            SetControlValue(EC_PRESET_LIST_OPTIONS, 4 | 256);
            FillPresetList(EC_PRESET_LIST);
            EXPECT_EQ(Item(EC_PRESET_LIST, 0), "Own Presets: None");
            EXPECT_EQ(Item(EC_PRESET_LIST, longItem), std::string("Own Presets: ") + kLongName) << "list view keeps names whole";
            EXPECT_EQ(Item(EC_PRESET_LIST, files + Start(3)), std::string("BW Film: ") + BuiltinPresetName(Start(3)));
        }
        SetControlValue(EC_PRESET_LIST_OPTIONS, 1 | 32 | 256);

        // the category filter: item -> category (separators 1, 5 and 18 map as the items above)
        const int filters[][2] = {{0, -1}, {1, -1}, {2, 0}, {4, 2}, {5, 2}, {6, 3}, {17, 14}, {18, 14}, {19, 15}, {25, 21}};
        for (const auto &f : filters) {
            SetControlValue(EC_CATEGORY_COMBO, f[0]);
            EXPECT_EQ(GetCategoryFilter(), f[1]) << "item " << f[0];
        }
        // one category: its rows alone; Own Presets: "None" and the files
        SetControlValue(EC_CATEGORY_COMBO, 6);   // BW Film
        FillPresetList(EC_PRESET_LIST);
        EXPECT_EQ(GetControlItemCount(EC_PRESET_LIST), Rows(3));
        SetControlValue(EC_PRESET_LIST, 2);
        EXPECT_EQ(GetSelectedPreset(), Start(3) + 2);
        SetControlValue(EC_CATEGORY_COMBO, 2);   // Own Presets
        FillPresetList(EC_PRESET_LIST);
        EXPECT_EQ(GetControlItemCount(EC_PRESET_LIST), 1 + files);
        SetControlValue(EC_PRESET_LIST, 2);
        EXPECT_EQ(GetSelectedPreset(), -1);

        // choosing a row of one group applies it, renders, and shows the group's first
        // controls under the list; a row of several groups shows the Main Intensity slider
        SetControlValue(EC_CATEGORY_COMBO, 0);
        FillPresetList(EC_PRESET_LIST);
        const BuiltinPresets *table = GetBuiltinPresets(kBlackWhiteProfile);
        int single = -1;
        for (int r = Start(5) + 1; r < Start(6) && single < 0; r++)
            if (table->rows[r].values[0] == 1 && table->rows[r].values[1] == 0)
                single = r;
        ASSERT_GE(single, 0) << "a BW Filter row of the B&W group alone";
        const int listHeight = GetControlPosition(EC_PRESET_LIST, 3);
        SetControlValue(EC_PRESET_LIST, PresetListItemOfRow(single));
        ASSERT_EQ(GetSelectedPreset(), single);
        int before = gRendersFinished;
        ApplyBuiltinPreset(GetSelectedPreset(), 0);
        LayoutGroupPanel(single);
        UpdatePreview();
        EXPECT_TRUE(RenderedSince(before));
        EXPECT_EQ(GetControlValue(270), table->rows[single].values[3]);
        EXPECT_EQ(gQuickPanelGroup, 0);
        EXPECT_EQ(GetSheetOwner(270, 0), EC_MAIN_TAB);
        EXPECT_EQ(GetSheetOwner(270, 1), kBlackWhiteWindow.pages.presets);
        EXPECT_LT(GetControlPosition(EC_PRESET_LIST, 3), listHeight);
        EXPECT_GT(GetControlPosition(270, 1), GetControlPosition(EC_PRESET_LIST, 1) + GetControlPosition(EC_PRESET_LIST, 3));
        LayoutGroupPanel(2);   // Aged Photo: several groups
        EXPECT_EQ(gQuickPanelGroup, -1);
        EXPECT_EQ(GetSheetOwner(270, 1), GetHomeSheet(270, 1)) << "the B&W controls went home";
        EXPECT_EQ(GetControlPosition(270, 1), GetControlHomeRect(270, 1));
        EXPECT_EQ(GetSheetOwner(101, 1), kBlackWhiteWindow.pages.presets);
        LayoutGroupPanel(-1);
        EXPECT_EQ(gQuickPanelGroup, -2);
        EXPECT_EQ(GetSheetOwner(101, 1), GetHomeSheet(101, 1));

        // the list half the window wide beside a narrower preview, and back beside the tab
        const int half = GetClientWidthDU() / 2;
        const int listRight = GetControlPosition(EC_PRESET_LIST, 0) + GetControlPosition(EC_PRESET_LIST, 2);
        const int previewWidth = GetControlPosition(EC_PREVIEW, 2);
        const int widening = half - 16 - GetControlPosition(EC_PRESET_LIST, 2);
        TogglePresetPanel(1, MARK_APPLY_QUIETLY);
        EXPECT_EQ(GetControlPosition(EC_PRESET_LIST, 2), half - 16);
        EXPECT_EQ(GetControlPosition(EC_PRESET_LIST, 0) + GetControlPosition(EC_PRESET_LIST, 2), listRight);
        EXPECT_EQ(GetControlPosition(EC_PREVIEW, 2), previewWidth - widening);
        TogglePresetPanel(0, MARK_APPLY_QUIETLY);
        EXPECT_EQ(GetControlPosition(EC_PRESET_LIST, 0), GetControlPosition(EC_MAIN_TAB, 0) + 4);
        EXPECT_EQ(GetControlPosition(EC_PRESET_LIST, 2), GetControlPosition(EC_MAIN_TAB, 2) - 9);
        EXPECT_EQ(GetControlPosition(EC_PREVIEW, 0) + GetControlPosition(EC_PREVIEW, 2),
                  GetControlPosition(EC_MAIN_TAB, 0) - 8);
    });
}

// The category filter, the twelve quick preset combos with their separator rows, the group
// combo with the groups in use, and the switch to German and back.
TEST_F(GrisellaPresetListsTest, TheCombosListTheirRowsWithSeparatorsInBothLanguages)
{
    WriteSettings();
    Run({}, [] {
        // the category filter
        ASSERT_EQ(GetControlItemCount(EC_CATEGORY_COMBO), 26);
        const std::string dashes29(29, '-');
        const std::pair<int, std::string> categoryItems[] = {
            {0, "Show All"}, {1, dashes29}, {2, "Own Presets"}, {4, "Vintage Toning"}, {5, dashes29},
            {6, "BW Film"},  {17, "Frame"}, {18, dashes29},     {19, "Aging"},         {25, "Mask"}};
        for (const auto &c : categoryItems)
            EXPECT_EQ(Item(EC_CATEGORY_COMBO, c.first), c.second) << c.first;

        // each quick combo: its category's label, its rows with a separator after each listed
        // position, and each item's row
        const int separators[12][5] = {{0, 5, 66, -1, -1}, {0, 7, -1, -1, -1}, {0, 3, 15, 18, -1},
                                       {0, 3, 7, 17, -1},  {0, 12, 16, 22, -1}, {0, 6, 12, 14, 20},
                                       {0, -1, -1, -1, -1}, {0, 5, 13, -1, -1}, {0, 25, -1, -1, -1},
                                       {0, 4, 8, 15, -1},  {0, 3, 6, 14, 17},  {0, 6, 12, -1, -1}};
        const std::string dashes46(46, '-');
        for (int k = 0; k < 12; k++) {
            const int combo = 170 + k, c = 3 + k;
            EXPECT_EQ(Label(combo), PresetCategoryName(c)) << combo;
            int item = 0, shown = 0;
            for (int offset = 0; offset < Rows(c); offset++, item++) {
                EXPECT_EQ(Item(combo, item), BuiltinPresetName(Start(c) + offset)) << combo << " item " << item;
                EXPECT_EQ(PresetComboRow(combo, item), Start(c) + offset) << combo << " item " << item;
                for (int s : separators[k])
                    if (s == offset) {
                        item++;
                        EXPECT_EQ(Item(combo, item), dashes46) << combo << " item " << item;
                        EXPECT_EQ(PresetComboRow(combo, item), -1);
                        shown++;
                    }
            }
            EXPECT_EQ(GetControlItemCount(combo), item) << combo;
            EXPECT_GE(shown, 1) << combo;
        }
        // the quick combos' edge cases: item 2 of 170 is the row after "None"
        EXPECT_EQ(PresetComboRow(170, 2), Start(3) + 1);
        EXPECT_EQ(PresetComboRow(170, 9999), -1);

        // the group combo: separators before 7, 11, 17 (then 18) and 24; no lines for 10 and 17
        ResetControlsToDefaults(0);
        ASSERT_EQ(FlagActiveGroups(), 1) << "the defaults use the B&W group alone";
        SetControlValue(76, 20);   // Dynamic Contrast
        FillGroupCombo(EC_GROUP_COMBO);
        ASSERT_EQ(GetControlItemCount(EC_GROUP_COMBO), 29);
        const std::string dashes38(38, '-');
        const std::pair<int, std::string> groupItems[] = {
            {0, "B&W *"},    {1, "Polarizer"}, {2, "Dynamic Contrast *"}, {7, dashes38}, {10, "Colorkey"},
            {11, dashes38},  {12, "Tone"},     {17, "Blue"},              {18, dashes38}, {19, "Diffusion"},
            {25, dashes38},  {28, "Fade"}};
        for (const auto &g : groupItems)
            EXPECT_EQ(Item(EC_GROUP_COMBO, g.first), g.second) << g.first;
        for (int g = 0; g < EFFECT_GROUPS; g++)
            if (g != 10 && g != 17)
                EXPECT_EQ(Item(EC_GROUP_COMBO, MapGroupListIndex(g, 1)).substr(0, 3),
                          std::string(GetGroupDisplayName(kBlackWhiteProfile, g, 0)).substr(0, 3) == "B&&"
                              ? "B&W"
                              : std::string(GetGroupDisplayName(kBlackWhiteProfile, g, 0)).substr(0, 3))
                    << g;

        // German and back: the filter, the combos, the list and the group combo follow
        SetPresetLanguage(1);
        EXPECT_EQ(Item(EC_CATEGORY_COMBO, 2), PresetCategoryName(0));
        EXPECT_EQ(Item(170, 0), BuiltinPresetName(Start(3)));
        EXPECT_EQ(Label(170), PresetCategoryName(3));
        EXPECT_EQ(Item(EC_PRESET_LIST, 0), "Aus");
        EXPECT_EQ(Item(EC_GROUP_COMBO, 28), GetGroupDisplayName(kBlackWhiteProfile, 26, 1));
        SetPresetLanguage(0);
        EXPECT_EQ(Item(EC_CATEGORY_COMBO, 2), "Own Presets");
        EXPECT_EQ(Item(EC_PRESET_LIST, 0), "None");
        EXPECT_EQ(Label(181), "Frame");
        SetControlValue(76, 0);
    });
}

// Which groups a state uses (and so goes into a saved preset), and what resetting a group
// leaves.
TEST_F(GrisellaPresetListsTest, TheGroupsInUseFollowTheirControlsSlotsAndCurves)
{
    WriteSettings();
    Run({}, [] {
        struct Case {
            const char *what;
            std::function<void()> set;
            int group;   // the group flagged besides B&W (-1 none)
        };
        auto curve = [](int c, std::vector<std::pair<int, int>> points) {
            for (size_t p = 0; p < points.size(); p++) {
                PutArrayCell(STATE_ARRAY_CURVE_POINTS, (int)p, 0, c, points[p].first);
                PutArrayCell(STATE_ARRAY_CURVE_POINTS, (int)p, 1, c, points[p].second);
            }
            gCurvePointCounts[c] = (int)points.size();
        };
        const Case cases[] = {
            {"nothing", [] {}, -1},
            {"Polarizer 286", [] { SetControlValue(286, 5); }, 1},
            {"ND-Grad contrast", [] { SetControlValue(185, -3); }, 6},
            {"Colorkey slot 8", [] { PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, 2, 0, 4); }, 9},
            {"Contrast slot 0", [] { PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 0, 1, 0, -4); }, 8},
            {"Tolerance alone", [] { PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 3, 4, 0, 80); }, -1},
            {"a Tone curve point", [&] { curve(0, {{0, 0}, {80, 100}, {159, 159}}); }, 11},
            {"a Red curve, more points after the reset two", [&] { curve(3, {{0, 0}, {159, 159}, {159, 159}}); }, -1},
            {"a changed Blue curve at Intensity -100", [&] { SetControlValue(257, -100); curve(5, {{0, 20}, {159, 159}}); }, -1},
            {"Bicolor strength", [] { SetControlValue(59, 30); }, 13},
            {"the mask method", [] { SetControlValue(1, 2); }, 25},
            {"Fade 241", [] { SetControlValue(241, 1); }, 26},
            {"Frame", [] { SetControlValue(110, 1); }, 23},
        };
        for (const Case &c : cases) {
            ResetControlsToDefaults(0);
            c.set();
            const int flagged = FlagActiveGroups();
            EXPECT_EQ(flagged, c.group < 0 ? 1 : 2) << c.what;
            EXPECT_EQ(gPresetGroupFlags[0], 1) << c.what;
            if (c.group >= 0)
                EXPECT_EQ(gPresetGroupFlags[c.group], 1) << c.what;
        }
        // a reset switches the group off, and the test then finds it unused
        struct Reset {
            int group;
            std::function<void()> set;
        };
        const Reset resets[] = {
            {11, [] { SetControlValue(20, 40); }},
            {1, [] { SetControlValue(24, 3); SetControlValue(56, 2); }},
            {7, [] { SetControlValue(143, 9); PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 1, 0, 0, 9); }},
            {26, [] { SetControlValue(203, 7); }},
        };
        for (const Reset &r : resets) {
            ResetControlsToDefaults(0);
            r.set();
            FlagActiveGroups();
            ASSERT_EQ(gPresetGroupFlags[r.group], 1) << r.group;
            ResetGroup(r.group);
            FlagActiveGroups();
            EXPECT_EQ(gPresetGroupFlags[r.group], 0) << r.group;
            if (r.group == 11)
                EXPECT_EQ(GetControlValue(19), -100) << "the Tone group is off at Intensity -100";
            if (r.group == 7)
                EXPECT_EQ(GetControlValue(143), 0) << "the Brightness slot sliders went to 0 with their column";
        }
        // B&W: back to the colour filter type at its defaults
        SetControlValue(270, 3);
        SetControlValue(50, 10);
        ResetGroup(0);
        EXPECT_EQ(GetControlValue(270), 0);
        EXPECT_EQ(GetControlValue(50), 75);
        ResetControlsToDefaults(0);
    });
}
