// Grisella's preset menus and Save Preset dialog in its real window: each arrow's menu lists
// the rows of the section on screen (the film categories by maker), a choice applies its row
// on top of the settings; the dialog's texts, checks and messages in English and German.
#include "grisella_program_window.h"
#include "grisella_dialog_steps.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/tests/effects_preset_menu_items.h"
#include "products/effects/render/effects_render_state.h"
#include "imaging/arrays.h"

#include <functional>

using namespace grisella_test;
using namespace dialog_steps;

using namespace effects_preset_menus;

namespace {

int Start(int category) { return CategoryStartTable()[category]; }

std::vector<MenuItem> RowsOf(int first, int end, const std::string &path = "")
{
    std::vector<MenuItem> items;
    for (int row = first; row < end; row++)
        items.push_back({row, BuiltinPresetName(row), path});
    return items;
}

std::vector<MenuItem> Join(std::vector<MenuItem> a, const std::vector<MenuItem> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string Describe(const std::vector<MenuItem> &items)
{
    std::string s;
    for (const MenuItem &i : items)
        s += std::to_string(i.id) + " " + i.submenu + i.text + "\n";
    return s;
}

// The same items, separators compared by their text only (their ids are the menu's own).
bool Same(const std::vector<MenuItem> &a, const std::vector<MenuItem> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].text != b[i].text || a[i].submenu != b[i].submenu || (a[i].text != "---" && a[i].id != b[i].id))
            return false;
    return true;
}

const MenuItem kSeparator = {0, "---", ""};

std::string SubmenuOf(const std::vector<MenuItem> &items, const char *name)
{
    for (const MenuItem &i : items)
        if (i.text == name)
            return i.submenu;
    return "(missing)";
}

// With QV_WINDOW_PICTURES set, a picture of the window's client area to look at by eye (its
// path is printed).
void WindowPicture(HWND w, const std::string &name)
{
    if (!getenv("QV_WINDOW_PICTURES"))
        return;
    int width = 0, height = 0;
    const std::vector<uint32_t> px = testdriver::CaptureClient(w, &width, &height);
    qvfix::Image image;
    image.w = width;
    image.h = height;
    for (uint32_t p : px)
        image.px.insert(image.px.end(), {(uint16_t)((p >> 16) & 255), (uint16_t)((p >> 8) & 255), (uint16_t)(p & 255)});
    printf("picture: %s\n", hostfix::WritePng(name + ".png", image).c_str());
}

// The check boxes whose text is wider than the room beside their box (in the dialog's font).
std::string ClippedBoxes(HWND dialog)
{
    std::string clipped;
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(dialog, WM_GETFONT, 0, 0));
    for (int id = 1052; id <= 1083; id++) {
        HWND box = GetDlgItem(dialog, id);
        if (!box || !IsWindowVisible(box))
            continue;
        const std::string text = testdriver::WindowText(box);
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
        RECT r;
        GetClientRect(box, &r);
        if (size.cx + GetSystemMetrics(SM_CXMENUCHECK) + 4 > r.right)
            clipped += text + " ";
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return clipped;
}

// What the dialog showed: its texts and boxes at the start, and each message.
struct Seen {
    std::string caption, label, saveText, box57, name, empty, illegal, none, overwrite, clipped;
    bool groupTen = true, mainPage = false, fx1Page = true, dynamic = false;
};

// An empty name, a name with an illegal letter, and a name with no group ticked: each
// refused with its message, which lands in seen.
void AddRefusals(std::vector<Step> *steps, const char *caption, const char *illegal, Seen *seen)
{
    Append(steps, {
                                    Type(caption, ""),
                                    Click(caption, IDOK),
                                    Answer("Error", &seen->empty, IDOK),
                                    Type(caption, illegal),
                                    Click(caption, IDOK),
                                    Answer("Error", &seen->illegal, IDOK),
                                    Type(caption, "Taken"),
                                    Press(caption, 1006),   // Check None
                                    Click(caption, IDOK),
                                    Answer("Error", &seen->none, IDOK),
                                });
}

} // namespace

// Each arrow's menu in each Mode lists its section's rows; a choice lands on the settings.
TEST_F(GrisellaProgramTest, EachPresetMenuListsTheRowsOfItsSection)
{
    WriteSettings();
    Run({}, [] {
        SetPresetMenuChooserForTests(Choose);
        const EffectsWindow &window = *kBlackWhiteProfile.window;

        // Advanced Mode, FX1's first sheet: BW Filter, a separator, None and the Polarizer rows
        SetControlValue(EC_MODE, MODE_ADVANCED);
        SetControlValue(EC_MAIN_TAB, window.pages.fx1);
        SetControlValue(354, 0);
        EXPECT_EQ(GroupForPresetMenu(MODE_ADVANCED, 163), 0);
        std::vector<MenuItem> expected = Join(RowsOf(Start(5), Start(6)), {kSeparator});
        expected = Join(expected, RowsOf(Start(6), Start(6) + 4));
        std::vector<MenuItem> menu = MenuOf(163);
        EXPECT_TRUE(Same(menu, expected)) << Describe(menu);
        // the sub-sheets resolve to the first group of each
        const int fx1[] = {0, 2, 4, 6}, fx2[] = {18, 19, 21, 23};
        for (int item = 0; item < 4; item++) {
            SetControlValue(EC_MAIN_TAB, window.pages.fx1);
            SetControlValue(354, item);
            EXPECT_EQ(GroupForPresetMenu(MODE_ADVANCED, 163), fx1[item]) << item;
            SetControlValue(EC_MAIN_TAB, window.pages.fx2);
            SetControlValue(355, item);
            EXPECT_EQ(GroupForPresetMenu(MODE_ADVANCED, 164), fx2[item]) << item;
        }

        // FX2's Detail sheet: Paper, then Film Grain with its maker submenus
        SetControlValue(355, 2);
        menu = MenuOf(164);
        ASSERT_GT(menu.size(), 4u);
        EXPECT_EQ(menu[0].id, Start(12));
        EXPECT_EQ(SubmenuOf(menu, "BW Grain 400"), "Generic/");
        EXPECT_EQ(SubmenuOf(menu, "Ilford HP5+ 400"), "Ilford/");
        EXPECT_EQ(SubmenuOf(menu, "Illford HPS 800"), "Other/");
        EXPECT_EQ(SubmenuOf(menu, "Kodak TRI-X 400"), "Kodak/");
        int firstItems = 0;
        for (const MenuItem &i : menu)
            firstItems += i.id == 901;
        EXPECT_EQ(firstItems, 1);

        // Advanced+ Mode by the group combo: a group without a category offers only "None";
        // the ND-Grad leaves out the Polarizer rows; Color with Partial on lists Partial Color
        // (the Mode combo offers Advanced+ only once the Mode switch adds it: the value alone)
        gFilterState.controlValues[EC_MODE] = MODE_ADVANCED_PLUS;
        SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(3, 1));
        menu = MenuOf(163);
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_EQ(menu[0].id, 999);
        EXPECT_EQ(menu[0].text, "None");
        SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(6, 1));
        menu = MenuOf(163);
        std::vector<MenuItem> neutral = Join(RowsOf(Start(6), Start(6) + 1), RowsOf(Start(6) + 4, Start(7)));
        EXPECT_EQ(menu.size(), neutral.size() + 3) << "with the Neutral category's three separators";
        EXPECT_EQ(menu[0].id, Start(6));
        for (const MenuItem &i : menu)
            EXPECT_TRUE(i.id < Start(6) + 1 || i.id > Start(6) + 3 || i.text == "---") << i.text;
        SetControlValue(135, 1);
        SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(12, 1));
        menu = MenuOf(163);
        EXPECT_EQ(menu[0].id, Start(17));
        SetControlValue(135, 0);
        // the RGB curves: "None", a separator and the rows of exactly the three curve records
        SetControlValue(EC_GROUP_COMBO, MapGroupListIndex(15, 1));
        menu = MenuOf(160);
        ASSERT_GE(menu.size(), 2u);
        EXPECT_EQ(menu[0].id, 999);
        EXPECT_EQ(menu[1].text, "---");
        const BuiltinPresets *table = GetBuiltinPresets(kBlackWhiteProfile);
        for (size_t i = 2; i < menu.size(); i++) {
            const int *v = table->rows[menu[i].id].values;
            EXPECT_EQ(v[0], 3) << menu[i].text;
            EXPECT_EQ(v[1], 14) << menu[i].text;
        }

        // Easy Mode: no section, only "None"
        SetControlValue(EC_MODE, MODE_EASY);
        menu = MenuOf(160);
        ASSERT_EQ(menu.size(), 1u);
        EXPECT_EQ(menu[0].id, 999);

        // Quick Edit Mode: the Tone arrow lists Development alone, with its separators; its
        // "None (Standard)" resets the Tone curve and lands on the settings
        SetControlValue(EC_MODE, MODE_QUICK_EDIT);
        EXPECT_EQ(GroupForPresetMenu(MODE_QUICK_EDIT, 160), 11);
        SetControlValue(353, 1);
        EXPECT_EQ(GroupForPresetMenu(MODE_QUICK_EDIT, 161), 8);
        gCurvePointCounts[0] = 3;
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 0, 70);
        SetControlValue(21, 33);   // Paper, another group: kept
        menu = MenuOf(160, Start(8));
        int separators = 0;
        for (const MenuItem &i : menu)
            separators += i.text == "---";
        EXPECT_EQ(separators, 5);
        EXPECT_EQ(menu[0].id, Start(8));
        EXPECT_EQ(menu[1].text, "---") << "a separator after None";
        EXPECT_EQ(gCurvePointCounts[0], 2);
        EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 0), 159);
        EXPECT_EQ(GetControlValue(21), 33);

        // a BW Filter row chosen from the FX1 menu applies its values on top
        SetControlValue(EC_MODE, MODE_ADVANCED);
        SetControlValue(EC_MAIN_TAB, window.pages.fx1);
        SetControlValue(354, 0);
        const int red = Start(5) + 4;
        menu = MenuOf(163, red);
        EXPECT_EQ(GetControlValue(270), table->rows[red].values[3]);
        EXPECT_EQ(GetControlValue(50), table->rows[red].values[4]);
        EXPECT_EQ(GetControlValue(21), 33);
        SetPresetMenuChooserForTests(nullptr);
        SetControlValue(EC_MODE, MODE_ADVANCED);
    });
}

// The dialog's texts, its boxes from the flags, its page boxes and its messages, in English
// and German; Save keeps the name and the groups, an existing file asks first.
TEST_F(GrisellaProgramTest, TheSavePresetDialogChecksTheNameAndTheGroups)
{
    WriteSettings();
    CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
    CreateDirectoryA((appData + "\\Quorvane\\Grisella2").c_str(), nullptr);
    const std::string folder = appData + "\\Quorvane\\Grisella2\\Presets\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    FILE *f = fopen((folder + "Taken.gvp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("Grisella2.0\n0\n", f);
    fclose(f);
    Run({}, [&] {
        WindowPicture(gFilterWindow.window, "PresetsPage");
        snprintf(gPresetFolder, sizeof gPresetFolder, "%s", folder.c_str());
        for (int g = 0; g < EFFECT_GROUPS; g++)
            gPresetGroupFlags[g] = g == 2 || g == 10 || (g >= 11 && g <= 17);
        snprintf(gLastPresetName, sizeof gLastPresetName, "%s", "Preset 1");

        // English: the texts and the boxes as the flags left them, then each refusal
        Seen seen;
        std::vector<std::function<bool()>> steps({
            [&] {
                HWND d = Dialog("Save Preset");
                if (!d)
                    return false;
                WindowPicture(d, "SavePresetEnglish");
                seen.clipped = ClippedBoxes(d);
                seen.caption = testdriver::WindowText(d);
                seen.label = testdriver::ControlText(d, 1100);
                seen.saveText = testdriver::ControlText(d, IDOK);
                seen.box57 = testdriver::ControlText(d, 1057);
                seen.name = testdriver::ControlText(d, 1026);
                seen.groupTen = IsWindowVisible(GetDlgItem(d, 1067)) != 0;
                seen.mainPage = IsDlgButtonChecked(d, 1054) == BST_CHECKED;
                seen.fx1Page = IsDlgButtonChecked(d, 1052) == BST_CHECKED;
                seen.dynamic = IsDlgButtonChecked(d, 1059) == BST_CHECKED;
                return true;
            },
        });
        AddRefusals(&steps, "Save Preset", "Warm/Cold", &seen);
        Append(&steps, {
            Click("Save Preset", 1056),   // the Mask page: its three groups
            Click("Save Preset", IDOK),
            Answer(gFilterState.infoStrings[2], &seen.overwrite, IDNO),
            Type("Save Preset", "Fresh"),
            Click("Save Preset", IDOK),
        });
        RunSteps(steps);
        EXPECT_EQ(ShowSavePresetDialog(0), 1);
        EXPECT_EQ(gStep, gSteps.size()) << "the dialog ended at step " << gStep;
        EXPECT_EQ(seen.clipped, "");
        EXPECT_EQ(seen.caption, "Save Preset");
        EXPECT_EQ(seen.label, "Preset Name");
        EXPECT_EQ(seen.saveText, "Save");
        EXPECT_EQ(seen.box57, "B&&W");
        EXPECT_EQ(seen.name, "Preset 1");
        EXPECT_FALSE(seen.groupTen) << "the box of a group without a name is hidden";
        EXPECT_TRUE(seen.mainPage) << "the Main page's groups 11..17 are all flagged";
        EXPECT_FALSE(seen.fx1Page);
        EXPECT_TRUE(seen.dynamic);
        EXPECT_EQ(seen.empty, "Please enter a preset name!");
        EXPECT_EQ(seen.illegal, "The preset name contains an illegal letter.");
        EXPECT_EQ(seen.none, "Please activate at least one check box under Settings!");
        EXPECT_EQ(seen.overwrite, "Do you want to overwrite the existing preset with the same name?");
        EXPECT_STREQ(gLastPresetName, "Fresh");
        for (int g = 0; g < EFFECT_GROUPS; g++) {
            const int expected = g >= 24 || g == 10 || g == 17;   // the Mask page; hidden boxes keep theirs
            EXPECT_EQ(gPresetGroupFlags[g], expected) << g;
        }

        // German: its texts and messages; Yes overwrites; then Cancel ends with 0
        Seen german;
        steps.assign({
            [&] {
                HWND d = Dialog("Preset Speichern");
                if (!d)
                    return false;
                WindowPicture(d, "SavePresetGerman");
                german.clipped = ClippedBoxes(d);
                german.label = testdriver::ControlText(d, 1100);
                german.box57 = testdriver::ControlText(d, 1073);
                german.saveText = testdriver::ControlText(d, 1005);
                return true;
            },
        });
        AddRefusals(&steps, "Preset Speichern", "a:b", &german);
        Append(&steps, {
            Press("Preset Speichern", 1005),   // Check All
            Click("Preset Speichern", IDOK),
            Answer(gFilterState.infoStrings[2], &german.overwrite, IDYES),
        });
        RunSteps(steps);
        EXPECT_EQ(ShowSavePresetDialog(1), 1);
        EXPECT_EQ(gStep, gSteps.size()) << "the dialog ended at step " << gStep;
        EXPECT_EQ(german.clipped, "");
        EXPECT_EQ(german.label, "Presetname");
        EXPECT_EQ(german.box57, "Blau");
        EXPECT_EQ(german.saveText, "Alle W\xe4hlen");
        EXPECT_EQ(german.empty, "Bitte geben Sie einen Presetnamen ein!");
        EXPECT_EQ(german.illegal, "Der Presetname enth\xe4lt ein illegales Zeichen.");
        EXPECT_EQ(german.none, "Bitte aktivieren sie wenigstens ein K\xe4stchen unter Einstellungen!");
        EXPECT_EQ(german.overwrite,
                  "M\xf6" "chten Sie das bereits existierende Preset mit dem selben Namen \xfc" "berschreiben?");
        EXPECT_STREQ(gLastPresetName, "Taken");
        EXPECT_EQ(gPresetGroupFlags[0], 1);

        RunSteps({Press("Save Preset", IDCANCEL)});
        EXPECT_EQ(ShowSavePresetDialog(0), 0);
        EXPECT_STREQ(gLastPresetName, "Taken");
    });
}
