// Grisella's menus and the commands of its preset list, panels, settings slots, view and
// preference controls, in its real window: the menu bar's Preset, Show, Disable and Help menus,
// the Copy Settings menu of the preview tabs, the preset list's group menu, the preview
// background menu, the reset source, slots, undo and redo, the category combo's separators,
// the panel swap, split view, zoom, the language switch, the manual and the skin. The popup
// menus are read and answered through the menus' tracking function, so that every entry of
// a table is seen and chosen without the system's menu loop.
#include "grisella_program_window.h"
#include "grisella_dialog_steps.h"
#include "products/effects/tests/effects_control_places.h"
#include "products/effects/tests/effects_menu_answers.h"
#include "products/effects/window/effects_menus.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_ok_cancel.h"
#include "products/effects/window/effects_texts.h"
#include "products/effects/window/effects_thumbnails.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_groups.h"
#include "framework/expand_text.h"
#include "framework/skins.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

using namespace grisella_test;

namespace {

// The shell calls made since the last reset; the shell "opens" everything.
struct ShellCall {
    std::string verb, file, folder;
};
std::vector<ShellCall> gShellCalls;
int RecordingShell(const char *verb, const char *file, const char *, const char *folder)
{
    gShellCalls.push_back({verb ? verb : "", file ? file : "", folder ? folder : ""});
    return -1;
}

// The menu bar's menu of button v, as the bar requests it.
void OpenBarMenu(int button)
{
    SetControlValue(EC_MENU_BAR, button);
    DispatchControlEvent(EC_MENU_BAR, EV_MENU_REQUEST, 0);
}

bool Sent(int control, int previous)
{
    for (const auto &c : gCommands)
        if (c.first == control && c.second == previous)
            return true;
    return false;
}

// Answers the information and error boxes of the window (never the window itself, whose
// caption is the product title too) and records them.
struct BoxAnswerer : testdriver::MessageBoxAnswerer {
    BoxAnswerer()
        : MessageBoxAnswerer(IDOK, {"Grisella 2.09", "Error"}, [](HWND w) { return w == gFilterWindow.window; })
    {
    }
};

struct GrisellaMenusTest : GrisellaProgramTest {
    void SetUp() override
    {
        GrisellaProgramTest::SetUp();
        gMenus.clear();
        gShellCalls.clear();
        gCommands.clear();
        Answer("");
        SetMenuTrackerForTests(TestTracker);
        SetShellOpenerForTests(RecordingShell);
    }
    void TearDown() override
    {
        SetMenuTrackerForTests(nullptr);
        SetShellOpenerForTests(nullptr);
        GrisellaProgramTest::TearDown();
    }
};

// The Show menu's id of a group: groups 0-6 ids 1-7, 7-10 ids 9-12, 11-17 ids 14-20, 18-23
// ids 22-27, 24-26 ids 29-31.
int ShowId(int g)
{
    return g < 7 ? g + 1 : g < 11 ? g + 2 : g < 18 ? g + 3 : g < 24 ? g + 4 : g + 5;
}

// The buttons of the menu bar (its text, one line a button).
int BarButtons()
{
    const std::string text = GetControlText(EC_MENU_BAR);
    return 1 + (int)std::count(text.begin(), text.end(), '\n');
}

// A click on a button as the window reports it: 1 when the product handled its command.
int Click(int control)
{
    return FireControlEvent(control, EV_COMMAND, GetControlValue(control), 0, 0, 1, 0, 1);
}

std::string ReadFile(const std::string &path)
{
    std::vector<uint8_t> bytes = hostfix::ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string Title()
{
    char text[256] = "";
    GetWindowTextA(gFilterWindow.window, text, sizeof text);
    return text;
}

} // namespace

// ------------------------------------------------------------------ the menu bar and context menus

TEST_F(GrisellaMenusTest, EveryMenuOfTheBarAndTheContextMenusDoesWhatItsEntriesSay)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [] {
        SetEventWatcherForTests(RecordCommand);
        const EffectsProfile &profile = RunningProfile();
        // the language applied at start gives the bar its five buttons, File the host's, each
        // whole within the bar
        EXPECT_EQ(BarButtons(), 5) << GetControlText(EC_MENU_BAR);
        EXPECT_LE(GetToolbarButtonRect(EC_MENU_BAR, 4, 0) + GetToolbarButtonRect(EC_MENU_BAR, 4, 2),
                  GetControlPosition(EC_MENU_BAR, 2));
        EXPECT_GT(GetToolbarButtonRect(EC_MENU_BAR, 4, 2), 0);

        // Preset (button 1 behind the host's File): the file entries, then the categories
        // with a separator before categories 3 and 15, each a submenu of its rows
        Answer("");
        OpenBarMenu(1);
        ASSERT_EQ(gMenus.size(), 1u);
        const std::vector<MenuEntry> &preset = gMenus[0].entries;
        ASSERT_GE(preset.size(), 5u + 22 + 2);
        const std::vector<std::string> presetTexts = Texts(preset);
        EXPECT_EQ(std::vector<std::string>(presetTexts.begin(), presetTexts.begin() + 5),
                  (std::vector<std::string>{"Open Preset...", "Save Preset...", "Save Preset As...",
                                            "Reset Preset Folder", "---"}));
        const BuiltinPresets *presets = GetBuiltinPresets(profile);
        ASSERT_NE(presets, nullptr);
        const int *starts = CategoryStartTable();
        int at = 5;
        for (int k = 0; k < presets->categoryCount; k++) {
            if (k == 3 || k == 15) {
                EXPECT_TRUE(preset[at].separator) << "before category " << k;
                EXPECT_EQ(preset[at].id, at + 1);
                at++;
            }
            const MenuEntry &category = preset[at++];
            EXPECT_EQ(category.text, PresetCategoryName(k));
            EXPECT_EQ(category.id, at) << "the separators take ids too";
            if (k == 0) {
                ASSERT_GE(category.sub.size(), 1u);
                EXPECT_EQ(category.sub[0].id, 100);
                EXPECT_EQ(category.sub[0].text, BuiltinPresetName(0));
                EXPECT_EQ((int)category.sub.size(), 1 + gOwnPresetCount);
            } else {
                ASSERT_EQ((int)category.sub.size(), starts[k + 1] - starts[k]) << "category " << k;
                EXPECT_EQ(category.sub.front().id, 100 + starts[k]);
                EXPECT_EQ(category.sub.back().id, 100 + starts[k + 1] - 1);
                EXPECT_EQ(category.sub.back().text, BuiltinPresetName(starts[k + 1] - 1));
            }
        }
        EXPECT_EQ(gMenus[0].atCursor, 0) << "below the pressed button";
        EXPECT_EQ(gMenus[0].y, GetControlPosition(EC_MENU_BAR, 1) + GetControlPosition(EC_MENU_BAR, 3) + 3);

        // a built-in row applies and renders; the title names it
        const int row = starts[1] + 1;
        int renders = gRendersFinished;
        AnswerId(100 + row);
        OpenBarMenu(1);
        EXPECT_NE(Title().find(BuiltinPresetName(row)), std::string::npos) << Title();
        EXPECT_GT(gRendersFinished, renders);

        // Reset Preset Folder: the open and save dialogs start in the preset folder again
        snprintf(gOpenPresetPath, sizeof gOpenPresetPath, "%s", "C:\\elsewhere\\x.gvp");
        snprintf(gSavePresetPath, sizeof gSavePresetPath, "%s", "C:\\elsewhere\\y.gvp");
        Answer("Reset Preset Folder");
        OpenBarMenu(1);
        char folder[PRESET_FOLDER_CHARS];
        GetEffectsPresetFolder(profile, 0, folder, sizeof folder);
        EXPECT_STREQ(gOpenPresetPath, folder);
        EXPECT_STREQ(gSavePresetPath, folder);

        // the bar's value 0 reaching the product without the host's File menu (the Lightroom
        // edition's bar) opens the Preset menu
        gStandaloneShellControls = 0;
        Answer("");
        OpenBarMenu(0);
        gStandaloneShellControls = 1;
        ASSERT_EQ(gMenus.size(), 1u);
        EXPECT_EQ(gMenus[0].entries[0].text, "Open Preset...");

        // Disable: one checked entry per group in use, id g + 1
        Answer("");
        OpenBarMenu(3);
        ASSERT_EQ(gMenus.size(), 1u);
        int inUse = 0;
        for (int g = 0; g < EFFECT_GROUPS; g++)
            inUse += gPresetGroupFlags[g] != 0;
        EXPECT_GE(inUse, 1) << "group 0 is always in use";
        ASSERT_EQ((int)gMenus[0].entries.size(), inUse);
        for (const MenuEntry &e : gMenus[0].entries) {
            EXPECT_TRUE(gPresetGroupFlags[e.id - 1]) << e.text;
            EXPECT_EQ(e.text, GetGroupDisplayName(profile, e.id - 1, 0));
            EXPECT_TRUE(e.state & MFS_CHECKED) << e.text;
        }

        // Help: the manuals through the manual button, the product page through the shell
        Answer("");
        OpenBarMenu(4);
        ASSERT_EQ(gMenus.size(), 1u);
        EXPECT_EQ(Texts(gMenus[0].entries), (std::vector<std::string>{"HTML Manual...", "PDF Manual...", "---",
                                                                      "Product Page...", "---", "About..."}));
        gCommands.clear();
        Answer("HTML Manual...");
        OpenBarMenu(4);
        EXPECT_TRUE(Sent(EC_MANUAL, 0));
        gCommands.clear();
        Answer("PDF Manual...");
        OpenBarMenu(4);
        EXPECT_TRUE(Sent(EC_MANUAL, MARK_PDF_MANUAL));
        gShellCalls.clear();
        Answer("Product Page...");
        OpenBarMenu(4);
        ASSERT_EQ(gShellCalls.size(), 1u);
        EXPECT_EQ(gShellCalls[0].verb, "open");
        EXPECT_EQ(gShellCalls[0].file, "https://www.quorvane.example/grisella");
        // About: the product's box over the window, closed again
        std::string aboutCaption = "-";
        std::vector<std::string> aboutTexts;
        dialog_steps::RunSteps({dialog_steps::ReadAndClose(&aboutCaption, &aboutTexts)});
        Answer("About...");
        OpenBarMenu(4);
        EXPECT_TRUE(dialog_steps::Done()) << "the About box came up and closed";
        ASSERT_EQ(aboutTexts.size(), 1u);
        EXPECT_EQ(aboutTexts[0], "Quorvane\nGrisella 2.09\nB&W Effects\nhttps://www.quorvane.example");

        // the preview tabs: Copy Settings To Preview n, the current slot greyed; the current
        // settings go into the current slot, then into the chosen one; the preview stays
        const int current = GetControlValue(EC_PREVIEW_TABS);
        ASSERT_EQ(current, 0);
        SetControlValue(EC_CONVERSION_HUE, 37);
        Answer("Copy Settings To Preview 2");
        DispatchControlEvent(EC_PREVIEW_TABS, EV_MENU_REQUEST, 0);
        ASSERT_EQ(gMenus.size(), 1u);
        ASSERT_EQ(gMenus[0].entries.size(), 3u);
        EXPECT_EQ(gMenus[0].atCursor, 1);
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(gMenus[0].entries[k].text, "Copy Settings To Preview " + std::to_string(k + 1));
            EXPECT_EQ((gMenus[0].entries[k].state & MFS_GRAYED) != 0, k == current) << k;
        }
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_SLOTS, EC_CONVERSION_HUE, 0, 0), 37);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_SLOTS, EC_CONVERSION_HUE, 1, 0), 37);
        const int rows = GetArrayInfo(ARRAY_SETTINGS_SLOTS, ARRAYINFO_WIDTH);
        for (int r = 0; r < rows; r++)
            ASSERT_EQ(GetArrayCell(ARRAY_SETTINGS_SLOTS, r, 1, 0), GetArrayCell(ARRAY_SETTINGS_SLOTS, r, 0, 0)) << r;
        EXPECT_EQ(GetControlValue(EC_PREVIEW_TABS), 0);
        // switching slots restores them: Preview 2 holds the copy, Preview 1 what was set since
        SetControlValue(EC_CONVERSION_HUE, 80);
        product_window::Choose(EC_PREVIEW_TABS, 1);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), 37);
        EXPECT_FALSE(IsUndoAvailable()) << "a new undo history";
        product_window::Choose(EC_PREVIEW_TABS, 0);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), 80);

        // the preview beside the image: the preview background menu; on the image nothing
        RECT r;
        GetWindowRect(WindowOf(EC_PREVIEW), &r);
        SetCursorPos(r.left + 3, r.top + 3);
        Pump(50);
        if (GetPreviewMouseX() >= 0 || GetPreviewMouseY() >= 0) {
            Answer("White");
            DispatchControlEvent(EC_PREVIEW, EV_MENU_REQUEST, 0);
            ASSERT_EQ(gMenus.size(), 1u);
            EXPECT_EQ(gMenus[0].entries[0].text, "Reset Color");
            EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), 0xFFFFFF);
            SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            Pump(50);
            if (GetPreviewMouseX() >= 0) {
                Answer("Black");
                DispatchControlEvent(EC_PREVIEW, EV_MENU_REQUEST, 0);
                EXPECT_TRUE(gMenus.empty()) << "on the image";
                EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), 0xFFFFFF);
            }
        }

        // the preset list: one entry per group in use, "..." after its name; a choice shows it
        Answer("");
        DispatchControlEvent(EC_PRESET_LIST, EV_MENU_REQUEST, 0);
        ASSERT_EQ(gMenus.size(), 1u);
        ASSERT_EQ((int)gMenus[0].entries.size(), inUse);
        for (const MenuEntry &e : gMenus[0].entries)
            EXPECT_EQ(e.text, std::string(GetGroupDisplayName(profile, e.id - 1, 0)) + "...");

        // Show: every group with a name, the separators' ids kept, those in use checked; a
        // choice shows the group (on the group panel of Advanced+ Mode)
        Answer("");
        OpenBarMenu(2);
        ASSERT_EQ(gMenus.size(), 1u);
        std::map<int, MenuEntry> byId;
        for (const MenuEntry &e : gMenus[0].entries)
            byId[e.id] = e;
        for (int id : {8, 13, 21, 28})
            EXPECT_TRUE(byId.count(id) && byId[id].separator) << id;
        for (int g = 0; g < EFFECT_GROUPS; g++) {
            const std::string name = GetGroupDisplayName(profile, g, 0);
            if (name.empty()) {
                EXPECT_EQ(byId.count(ShowId(g)), 0u) << "group " << g << " has no name";
                continue;
            }
            ASSERT_EQ(byId.count(ShowId(g)), 1u) << g;
            EXPECT_EQ(byId[ShowId(g)].text, name);
            EXPECT_EQ((byId[ShowId(g)].state & MFS_CHECKED) != 0, gPresetGroupFlags[g] != 0) << name;
        }
        // (in Advanced Mode on its page and sheet, in the other modes on the group panel)
        const int vignette = 20;
        const bool advanced = GetControlValue(EC_MODE) == MODE_ADVANCED;
        AnswerId(ShowId(vignette));
        OpenBarMenu(2);
        if (advanced) {
            const GroupTabPlace &place = GetEffectGroup(profile, vignette)->tab;
            EXPECT_EQ(GetControlValue(EC_MAIN_TAB), place.page);
            EXPECT_EQ(GetControlValue(place.listBar), place.item);
        } else {
            EXPECT_EQ(GetControlValue(EC_MODE), MODE_ADVANCED_PLUS);
            EXPECT_EQ(GetControlValue(EC_GROUP_COMBO), MapGroupListIndex(vignette, 1));
        }
    });
}

// ------------------------------------------------------------------ panels, slots and history

TEST_F(GrisellaMenusTest, ThePanelBackgroundResetSourceUndoAndGroupCommandsDoWhatTheirRowsSay)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [] {
        SetEventWatcherForTests(RecordCommand);
        using product_window::Choose;
        using product_window::Press;

        // the preview background menu: each colour of its table; a dismissed menu keeps it
        struct ColourCase {
            const char *entry;
            int colour;
        };
        const ColourCase colours[] = {
            {"Black", 0},
            {"Dark Gray", 0x404040},
            {"Mid Gray", 0x808080},
            {"Light Gray", 0xC0C0C0},
            {"White", 0xFFFFFF},
            {"Reset Color", (int)GetFilterWindowColor()},   // no skin
        };
        for (const ColourCase &c : colours) {
            Answer(c.entry);
            Press(EC_PREVIEW_BACKGROUND);
            ASSERT_EQ(gMenus.size(), 1u) << c.entry;
            EXPECT_EQ(Texts(gMenus[0].entries),
                      (std::vector<std::string>{"Reset Color", "---", "Black", "Dark Gray", "Mid Gray", "Light Gray",
                                                "White", "---", "Choose Color"}));
            EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), c.colour) << c.entry;
            EXPECT_EQ((int)GetControlBackColor(EC_PREVIEW), c.colour) << c.entry;
        }
        Answer("Black");
        Press(EC_PREVIEW_BACKGROUND);
        Answer("");
        Press(EC_PREVIEW_BACKGROUND);
        EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), 0) << "dismissed";
        // Choose Color: the system's colour dialog with the prompt (Host Color Dialog on) or the
        // product's own; a cancelled dialog keeps the colour
        struct ChooseCase {
            int hostDialog;
            COLORREF colour;
            bool cancel;
        };
        const ChooseCase chosen[] = {
            {1, RGB(10, 20, 30), false}, {0, RGB(40, 50, 60), false}, {1, RGB(1, 2, 3), true}, {0, RGB(4, 5, 6), true}};
        COLORREF shown = 0;
        for (const ChooseCase &c : chosen) {
            SetControlValue(EC_HOST_COLOUR_DIALOG, c.hostDialog);
            std::string caption;
            dialog_steps::RunSteps({c.cancel ? dialog_steps::CancelColour(&caption)
                                             : dialog_steps::AnswerColour(c.colour, &caption)});
            Answer("Choose Color");
            Press(EC_PREVIEW_BACKGROUND);
            EXPECT_TRUE(dialog_steps::Done()) << c.hostDialog;
            if (!c.cancel)
                shown = c.colour;
            EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), (int)shown) << c.hostDialog << c.cancel;
            EXPECT_EQ(GetControlBackColor(EC_PREVIEW), shown) << c.hostDialog << c.cancel;
            if (c.hostDialog) {
                EXPECT_EQ(caption, "Please choose a color:");
            } else {
                EXPECT_FALSE(caption.empty());
            }
        }
        SetControlValue(EC_HOST_COLOUR_DIALOG, 0);

        // the reset source: four radio entries with the current one checked, then "Define Own
        // Defaults"; Default Settings resets and becomes the source
        SetControlValue(EC_RESET_SOURCE, 1);
        SetControlValue(EC_CONVERSION_HUE, 33);
        SetFilterWindowTitle("changed");
        Answer("Default Settings");
        Press(EC_RESET_SOURCE);
        ASSERT_EQ(gMenus.size(), 1u);
        EXPECT_EQ(Texts(gMenus[0].entries), (std::vector<std::string>{"Default Settings", "Previous Settings",
                                                                      "Own Defaults", "Logged Settings", "---",
                                                                      "Define Own Defaults"}));
        EXPECT_TRUE(gMenus[0].entries[1].state & MFS_CHECKED);
        EXPECT_FALSE(gMenus[0].entries[0].state & MFS_CHECKED);
        EXPECT_EQ(gMenus[0].flags & TPM_RIGHTALIGN, (unsigned)TPM_RIGHTALIGN);
        EXPECT_EQ(gMenus[0].x, GetControlPosition(EC_RESET_SOURCE, 0) + GetControlPosition(EC_RESET_SOURCE, 2) + 2);
        EXPECT_EQ(GetControlValue(EC_RESET_SOURCE), 0);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), GetControlDefault(EC_CONVERSION_HUE));
        EXPECT_EQ(Title(), "Grisella 2.09");
        // Previous Settings: the settings file's slot again
        SetControlValue(EC_CONVERSION_HUE, 33);
        Answer("Previous Settings");
        Press(EC_RESET_SOURCE);
        EXPECT_EQ(GetControlValue(EC_RESET_SOURCE), 1);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), GrisellaSettings().Set()[EC_CONVERSION_HUE]);

        // undo and redo step once; a grey button changes nothing
        DoControlAction(ACT_UPDATE_PREVIEW);
        InitUndo();
        const int before = GetControlValue(EC_CONVERSION_HUE);
        SetControlValue(EC_CONVERSION_HUE, before + 25);
        DoControlAction(ACT_UPDATE_PREVIEW);
        ASSERT_TRUE(IsUndoAvailable());
        EXPECT_EQ(Click(EC_UNDO), 1);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), before);
        EXPECT_FALSE(IsUndoAvailable());
        EXPECT_TRUE(IsRedoAvailable());
        EXPECT_EQ(Click(EC_REDO), 1);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), before + 25);
        EXPECT_FALSE(IsRedoAvailable());
        EXPECT_TRUE(IsUndoAvailable());
        EXPECT_EQ(Click(EC_REDO), 0) << "grey: not handled";
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), before + 25);

        // Prev and Next along the group combo stop at its ends
        const int groups = GetControlItemCount(EC_GROUP_COMBO);
        ASSERT_GE(groups, 2);
        SetControlValue(EC_GROUP_COMBO, 0);
        gCommands.clear();
        Press(EC_GROUP_PREV);
        EXPECT_EQ(GetControlValue(EC_GROUP_COMBO), 0);
        EXPECT_FALSE(Sent(EC_GROUP_COMBO, 0));
        Press(EC_GROUP_NEXT);
        EXPECT_EQ(GetControlValue(EC_GROUP_COMBO), 1);
        EXPECT_TRUE(Sent(EC_GROUP_COMBO, 0));
        SetControlValue(EC_GROUP_COMBO, groups - 1);
        gCommands.clear();
        Press(EC_GROUP_NEXT);
        EXPECT_EQ(GetControlValue(EC_GROUP_COMBO), groups - 1);
        EXPECT_TRUE(gCommands.size() == 1) << "only the button's own command";

        // the fold button folds and unfolds, its caption saying which comes next
        ASSERT_STREQ(GetControlText(EC_PRESET_FILTER_BUTTON), "-");
        Press(EC_PRESET_FILTER_BUTTON);
        EXPECT_STREQ(GetControlText(EC_PRESET_FILTER_BUTTON), "+");
        Press(EC_PRESET_FILTER_BUTTON);
        EXPECT_STREQ(GetControlText(EC_PRESET_FILTER_BUTTON), "-");

        // the preset panel arrow toggles, but not for the apply-again marker
        SetControlValue(EC_PRESET_PANEL_WIDTH, 0);
        Press(EC_PRESET_PANEL_WIDTH);
        EXPECT_EQ(GetControlValue(EC_PRESET_PANEL_WIDTH), 1);
        DispatchControlEvent(EC_PRESET_PANEL_WIDTH, EV_COMMAND, MARK_APPLY_AGAIN);
        EXPECT_EQ(GetControlValue(EC_PRESET_PANEL_WIDTH), 1);
        Press(EC_PRESET_PANEL_WIDTH);
        EXPECT_EQ(GetControlValue(EC_PRESET_PANEL_WIDTH), 0);

        // the info panel arrow puts the info tab on top below Reset, and back below the main
        // tab: the window as it started, the main tab in its place of the control table
        ASSERT_EQ(GetControlValue(EC_PANEL_ORDER), 0);
        const std::vector<effects_test::PlacedControl> panels = effects_test::PlacedControls();
        const int mainY = GetControlPosition(EC_MAIN_TAB, 1), infoY = GetControlPosition(EC_INFO_TAB, 1);
        const int helpY = GetControlPosition(EC_HELP_TEXT, 1);
        EXPECT_EQ(mainY, 20);
        EXPECT_EQ(infoY, mainY + GetControlPosition(EC_MAIN_TAB, 3) + 5);
        Press(EC_PANEL_ORDER);
        EXPECT_EQ(GetControlValue(EC_PANEL_ORDER), 1);
        EXPECT_STREQ(GetControlImageName(EC_PANEL_ORDER), "arrow_down.bmp");
        const int resetBottom = GetControlPosition(EC_RESET, 1) + GetControlPosition(EC_RESET, 3);
        EXPECT_EQ(GetControlPosition(EC_INFO_TAB, 1), resetBottom + 3);
        EXPECT_EQ(GetControlPosition(EC_MAIN_TAB, 1),
                  GetControlPosition(EC_INFO_TAB, 1) + GetControlPosition(EC_INFO_TAB, 3) + 4);
        EXPECT_EQ(GetControlPosition(EC_HELP_TEXT, 1) - GetControlPosition(EC_INFO_TAB, 1), helpY - infoY)
            << "the info tab's controls move with it";
        Press(EC_PANEL_ORDER);
        EXPECT_EQ(GetControlValue(EC_PANEL_ORDER), 0);
        EXPECT_STREQ(GetControlImageName(EC_PANEL_ORDER), "arrow_up.bmp");
        EXPECT_EQ(GetControlPosition(EC_MAIN_TAB, 1), mainY);
        EXPECT_EQ(GetControlPosition(EC_INFO_TAB, 1), infoY);
        EXPECT_EQ(GetControlPosition(EC_HELP_TEXT, 1), helpY);
        for (const std::string &change : effects_test::PlacementChanges(panels, effects_test::PlacedControls()))
            ADD_FAILURE() << "the arrow twice: " << change;

        // the category combo passes over its separator rows in the direction of the move, and
        // the fold button works only while every category shows
        if (GetControlItemCount(EC_CATEGORY_COMBO) >= 20) {
            struct SeparatorCase {
                int from, to, lands;
            };
            const SeparatorCase separators[] = {{4, 5, 6}, {6, 5, 4}, {0, 1, 2}, {2, 1, 0}, {17, 18, 19}, {19, 18, 17}};
            for (const SeparatorCase &c : separators) {
                SetControlValue(EC_CATEGORY_COMBO, c.from);
                Choose(EC_CATEGORY_COMBO, c.to);
                EXPECT_EQ(GetControlValue(EC_CATEGORY_COMBO), c.lands) << c.from << " -> " << c.to;
                EXPECT_EQ(GetControlState(EC_PRESET_FILTER_BUTTON), c.lands == 0 ? -1 : 1) << c.lands;
            }
        }

        // the histogram options recompute the histogram of the preview
        FreeArray(ARRAY_HISTOGRAM_DATA);
        Choose(EC_HISTOGRAM_NO_GAPS, 1);
        EXPECT_NE(GetArrayData(ARRAY_HISTOGRAM_DATA), nullptr);
        Choose(EC_HISTOGRAM_NO_GAPS, 0);
    });
}

// ------------------------------------------------------------------ view and preferences

TEST_F(GrisellaMenusTest, TheViewControlsLanguageManualAndSkinDoWhatTheirRowsSay)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    // a manual beside the program, and one in an install folder of its own
    const std::string programFolder = GetProgramFolder();
    const std::string html = programFolder + "ManualGR2.htm";
    const std::string installFolder = appData + "\\install";
    CreateDirectoryA(installFolder.c_str(), nullptr);
    const std::string pdf = installFolder + "\\Grisella2Manual.pdf";
    for (const std::string &file : {html, pdf}) {
        FILE *f = fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr) << file;
        fputs("manual", f);
        fclose(f);
    }
    DeleteFileA((programFolder + "Grisella2Manual.pdf").c_str());
    HKEY machine = nullptr;
    const std::string machinePath = registryPath + "-machine";
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, machinePath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &machine,
                              nullptr),
              ERROR_SUCCESS);
    HKEY product = nullptr;
    ASSERT_EQ(RegCreateKeyExA(machine, "Software\\Quorvane\\Grisella2ST", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &product, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(product, "InstallPath", 0, REG_SZ, (const BYTE *)installFolder.c_str(),
                   (DWORD)installFolder.size() + 1);
    RegCloseKey(product);
    ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine), ERROR_SUCCESS);
    const std::string skinFile = appData + "\\Quorvane\\skinST.ini";

    Run({photo}, [&] {
        SetEventWatcherForTests(RecordCommand);
        using product_window::Choose;
        using product_window::Press;
        const EffectsProfile &profile = RunningProfile();

        // the split view passes over its separator in the direction of the move; off with the
        // split-line tool active takes the hand
        struct SplitCase {
            int from, lands;
        };
        for (const SplitCase &c : {SplitCase{0, 2}, SplitCase{2, 0}}) {
            SetControlValue(EC_SPLIT_VIEW, c.from);
            Choose(EC_SPLIT_VIEW, 1);
            EXPECT_EQ(GetControlValue(EC_SPLIT_VIEW), c.lands) << c.from;
        }
        gActiveTool = TOOL_SPLIT;
        gCommands.clear();
        Choose(EC_SPLIT_VIEW, 0);
        EXPECT_TRUE(Sent(EC_HAND_TOOL, 0));
        gActiveTool = TOOL_HAND;

        // Multi: the split focus is the centre of the rendered part in image pixels, off (0, 0)
        Choose(EC_MULTI, 1);
        const FilterState &s = gFilterState;
        const int scale = s.zoom >= 1 ? s.zoom : 1;
        EXPECT_EQ(gSplitPosition[0], (s.workRect.left + (s.workRect.right - s.workRect.left) / 2) * scale);
        EXPECT_EQ(gSplitPosition[1], (s.workRect.top + (s.workRect.bottom - s.workRect.top) / 2) * scale);
        EXPECT_GT(gSplitPosition[0], 0);
        Choose(EC_MULTI, 0);
        EXPECT_EQ(gSplitPosition[0], 0);
        EXPECT_EQ(gSplitPosition[1], 0);

        // Fit and 100% choose their zoom row, once
        for (int button : {EC_ZOOM_100, EC_ZOOM_FIT}) {
            const int row = button == EC_ZOOM_FIT ? 26 : 11;
            gCommands.clear();
            EXPECT_EQ(Click(button), 1);
            EXPECT_EQ(GetControlValue(EC_ZOOM_COMBO), row);
            EXPECT_TRUE(Sent(EC_ZOOM_COMBO, 0));
            gCommands.clear();
            Press(button);
            EXPECT_FALSE(Sent(EC_ZOOM_COMBO, 0)) << "already there";
        }

        // the Histo page computes the histogram once per preview
        Choose(EC_INFO_TAB, 2);
        EXPECT_EQ(HistogramMarker(gFilterState), HISTOGRAM_MARKER_CURRENT);
        ASSERT_NE(GetArrayData(ARRAY_HISTOGRAM_DATA), nullptr);
        FillArray(ARRAY_HISTOGRAM_DATA, 0);
        Choose(EC_INFO_TAB, 0);
        Choose(EC_INFO_TAB, 2);
        EXPECT_EQ(GetArrayCell(ARRAY_HISTOGRAM_DATA, 256, 0, 0), 0) << "not computed again";
        // Prefs: Multi-CPU Off is available with more than one processor
        Choose(EC_INFO_TAB, 4);
        EXPECT_EQ(GetControlState(EC_MULTI_CPU_OFF), GetCpuCount() >= 2 ? -1 : 1);
        Choose(EC_INFO_TAB, 0);

        // Instant Preview: every control's action runs while dragging, or none
        Choose(EC_INSTANT_PREVIEW, 1);
        EXPECT_TRUE(GetUsedControl(EC_CONVERSION_HUE)->properties & CP_DRAG_MODE);
        Choose(EC_INSTANT_PREVIEW, 0);
        EXPECT_FALSE(GetUsedControl(EC_CONVERSION_HUE)->properties & CP_DRAG_MODE);

        // the language re-captions the window and the help texts, and back
        const std::string englishTab = GetControlText(EC_MAIN_TAB);
        const std::string englishHelp = LongText(profile, EC_CONVERSION_HUE, "");
        Choose(EC_LANGUAGE, 1);
        EXPECT_STREQ(GetControlText(EC_COMBINE), "Kombinieren");
        EXPECT_EQ(BarButtons(), 5);
        if (GetControlValue(EC_MODE) >= MODE_QUICK_EDIT && GetControlValue(EC_MODE) <= MODE_ADVANCED)
            EXPECT_NE(std::string(GetControlText(EC_MAIN_TAB)).find("Wahl"), std::string::npos);
        if (!englishHelp.empty())
            EXPECT_NE(LongText(profile, EC_CONVERSION_HUE, ""), englishHelp);
        Choose(EC_LANGUAGE, 0);
        EXPECT_STREQ(GetControlText(EC_COMBINE), "Combine");
        EXPECT_EQ(GetControlText(EC_MAIN_TAB), englishTab);
        EXPECT_EQ(LongText(profile, EC_CONVERSION_HUE, ""), englishHelp);
        EXPECT_STREQ(GetUsedControl(EC_LANGUAGE)->labelText, ShortText(profile, 48, "Language"));

        // the manual: beside the program; the PDF one from the install folder, joined with one
        // backslash; with none to be found, the message
        gShellCalls.clear();
        Press(EC_MANUAL);
        ASSERT_EQ(gShellCalls.size(), 1u);
        EXPECT_EQ(gShellCalls[0].file, html);
        EXPECT_EQ(gShellCalls[0].folder, programFolder);
        gShellCalls.clear();
        DispatchControlEvent(EC_MANUAL, EV_COMMAND, MARK_PDF_MANUAL);
        ASSERT_EQ(gShellCalls.size(), 1u);
        EXPECT_EQ(gShellCalls[0].file, pdf);
        DeleteFileA(html.c_str());
        SetShellOpenerForTests(nullptr);   // the system's shell finds nothing
        {
            BoxAnswerer boxes;
            Press(EC_MANUAL);
            std::vector<testdriver::SeenBox> seen = boxes.Seen();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].caption, "Error");
            EXPECT_NE(seen[0].text.find("The HTML Manual can't be found."), std::string::npos) << seen[0].text;
        }
        SetShellOpenerForTests(RecordingShell);

        // the skin: the same choice again does nothing; Sliders Only applies at once; None asks
        // for a restart; a full scheme applies at once and then Sliders Only asks for a restart
        BoxAnswerer boxes;
        const int skin = GetControlValue(EC_SKIN);
        Choose(EC_SKIN, skin);
        Choose(EC_SKIN, 1);
        EXPECT_EQ(gParameterBlock->skinScheme, 0);
        EXPECT_TRUE(boxes.Seen().empty());
        Choose(EC_SKIN, 0);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, "Please exit and restart to see the standard controls.");
        EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), (int)GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(GetControlValue(EC_SKIN), 0) << "kept for the skin file";
        Choose(EC_SKIN, 12);
        EXPECT_EQ(gParameterBlock->skinScheme, 11);
        EXPECT_TRUE(IsSkinActive());
        EXPECT_EQ(GetControlValue(EC_PREVIEW_BACKGROUND), (int)GetControlBackColor(EC_PREVIEW));
        EXPECT_EQ(boxes.Seen().size(), 1u);
        // OK writes the skin in force and the swatch into the skin file
        HandleEffectsEvent(&gFilterState, profile, 399, EV_COMMAND, 0);
        EXPECT_EQ(product_window::Lines(ReadFile(skinFile)),
                  (std::vector<std::string>{"Skin1.1", "12", std::to_string(GetControlValue(EC_PREVIEW_BACKGROUND))}));
        Choose(EC_SKIN, 1);
        EXPECT_EQ(boxes.Seen().size(), 2u) << "from a full scheme";
        EXPECT_EQ(gParameterBlock->skinScheme, 11) << "until the restart";
        EXPECT_EQ(GetControlValue(EC_SKIN), 1);
        // Cancel writes the choice for the next start too
        HandleEffectsEvent(&gFilterState, profile, 398, EV_COMMAND, 0);
        EXPECT_EQ(product_window::Lines(ReadFile(skinFile)),
                  (std::vector<std::string>{"Skin1.1", "1", std::to_string(GetControlValue(EC_PREVIEW_BACKGROUND))}));
    });
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(machine);
    RegDeleteTreeA(HKEY_CURRENT_USER, machinePath.c_str());
    DeleteFileA(pdf.c_str());
}

// ------------------------------------------------------------------ presets saved, listed and applied

namespace {

namespace ds = dialog_steps;

enum {
    TONE_SLIDER = 20,    // Tone "Brightness": the Tone group
    PAPER_SLIDER = 21,   // a slider of another group
};

// A real click on the preset list at a point of its client area (button down and up there),
// as the mouse gives it.
void ClickListAt(POINT p)
{
    HWND list = WindowOf(EC_PRESET_LIST);
    const LPARAM at = MAKELPARAM(p.x, p.y);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    Pump(30);
}

// The middle of an item of the list, brought into sight first.
POINT ListItemPoint(int item)
{
    HWND list = WindowOf(EC_PRESET_LIST);
    SendMessageA(list, LVM_ENSUREVISIBLE, item, FALSE);
    RECT r = {};
    r.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, item, (LPARAM)&r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string ListItemText(int item)
{
    char text[256] = "";
    LVITEMA li = {};
    li.iSubItem = 0;
    li.pszText = text;
    li.cchTextMax = sizeof text;
    SendMessageA(WindowOf(EC_PRESET_LIST), LVM_GETITEMTEXTA, item, (LPARAM)&li);
    return text;
}

bool RenderedSince(int before)
{
    const DWORD since = GetTickCount();
    while (gRendersFinished == before && GetTickCount() - since < 60000)
        Pump(20);
    return gRendersFinished != before;
}

bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The dialog of that caption: the name it offers into *offered, then the name typed and Save.
std::vector<ds::Step> SaveAs(const char *name, std::string *offered)
{
    return {
        [=] {
            HWND d = ds::Dialog("Save Preset");
            if (!d)
                return false;
            *offered = testdriver::ControlText(d, 1026);
            return true;
        },
        ds::Type("Save Preset", name),
        ds::Click("Save Preset", IDOK),
    };
}

int gOptionChoice;
int ChooseOptionEntry(void *)
{
    return gOptionChoice;
}

} // namespace

// Save Preset through its dialog from the Preset menu and from the list's options menu, with
// the names the dialog refuses and a file that cannot be written; the saved file in the list
// and in the Preset menu's Own Presets, each applying it; the list applying a click on a row;
// Open Preset, Define Own Defaults, "On Start Up" and Reset with their dialogs.
TEST_F(GrisellaMenusTest, APresetSavedThroughItsDialogIsListedAndAppliesFromTheListAndTheMenu)
{
    WriteSettings();
    CreateDirectoryA((appData + "\\Quorvane").c_str(), nullptr);
    CreateDirectoryA((appData + "\\Quorvane\\Grisella2").c_str(), nullptr);
    const std::string folder = appData + "\\Quorvane\\Grisella2\\Presets\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string broken = appData + "\\Broken.gvp";
    {
        FILE *f = fopen(broken.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fputs("no preset\n", f);
        fclose(f);
    }
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [&] {
        using product_window::Choose;
        using product_window::Press;
        const EffectsProfile &profile = RunningProfile();
        const EffectsPages &pages = profile.window->pages;
        const std::string soft = folder + "Soft Tone.gvp";
        ASSERT_EQ(gOwnPresetCount, 0);
        Choose(EC_MAIN_TAB, pages.presets);
        SetControlValue(EC_CATEGORY_COMBO, 0);
        FillPresetList(EC_PRESET_LIST);

        // Save Preset from the Preset menu: into the preset folder (whatever the last folder
        // was), under the name typed; the list and the menu then hold it
        SetControlValue(TONE_SLIDER, 40);
        snprintf(gLastPresetFolder, sizeof gLastPresetFolder, "%s", "C:\\elsewhere\\");
        snprintf(gLastPresetName, sizeof gLastPresetName, "%s", "Preset 1");
        std::string offered;
        ds::RunSteps(SaveAs("Soft Tone", &offered));
        AnswerId(2);
        OpenBarMenu(1);
        EXPECT_TRUE(ds::Done()) << "the dialog ended at step " << ds::gStep;
        EXPECT_EQ(offered, "Preset 1");
        ASSERT_TRUE(Exists(soft)) << soft;
        EXPECT_EQ(std::string(gLastPresetFolder), folder);
        EXPECT_STREQ(gLastPresetName, "Soft Tone");
        ASSERT_EQ(gOwnPresetCount, 1) << "the folder scanned again";
        EXPECT_EQ(ListItemText(1), "Soft Tone");
        const std::string saved = ReadFile(soft);

        // the options menu's Save Preset: a name Windows refuses gets the message and the dialog
        // stays; Cancel then writes nothing
        SetListOptionsChooserForTests(ChooseOptionEntry);
        gOptionChoice = 2;
        std::string illegal;
        ds::RunSteps({ds::Type("Save Preset", "Soft|Tone"), ds::Click("Save Preset", IDOK),
                      ds::Answer("Error", &illegal, IDOK), ds::Press("Save Preset", IDCANCEL)});
        Press(EC_PRESET_LIST_OPTIONS);
        EXPECT_TRUE(ds::Done()) << "the dialog ended at step " << ds::gStep;
        EXPECT_EQ(illegal, "The preset name contains an illegal letter.");
        EXPECT_EQ(gOwnPresetCount, 1);
        // a file that cannot be replaced: the overwrite question, then the message; the old
        // file stays as it was
        SetFileAttributesA(soft.c_str(), FILE_ATTRIBUTE_READONLY);
        SetControlValue(TONE_SLIDER, 55);
        std::string overwrite, failed;
        ds::RunSteps({ds::Type("Save Preset", "Soft Tone"), ds::Click("Save Preset", IDOK),
                      ds::Answer(gFilterState.infoStrings[2], &overwrite, IDYES), ds::Answer("Error", &failed, IDOK)});
        Press(EC_PRESET_LIST_OPTIONS);
        EXPECT_TRUE(ds::Done()) << "the dialog ended at step " << ds::gStep;
        EXPECT_EQ(overwrite, "Do you want to overwrite the existing preset with the same name?");
        EXPECT_EQ(failed, "Failed to save preset file.");
        EXPECT_EQ(ReadFile(soft), saved);
        SetFileAttributesA(soft.c_str(), FILE_ATTRIBUTE_NORMAL);
        SetListOptionsChooserForTests(nullptr);

        // the Preset menu's Own Presets: "None", then the user's file by its title; choosing it
        // loads it, with Combine keeping the other groups or not
        Answer("");
        OpenBarMenu(1);
        ASSERT_EQ(gMenus.size(), 1u);
        ASSERT_GT(gMenus[0].entries.size(), 5u);
        const MenuEntry &own = gMenus[0].entries[5];
        EXPECT_EQ(own.text, PresetCategoryName(0));
        ASSERT_EQ(own.sub.size(), 2u);
        EXPECT_EQ(own.sub[0].id, 100);
        EXPECT_EQ(own.sub[1].id, 1000);
        EXPECT_EQ(own.sub[1].text, "Soft Tone");
        struct CombineCase {
            int combine, paper;
        };
        for (const CombineCase &c : {CombineCase{1, 33}, CombineCase{0, GetControlDefault(PAPER_SLIDER)}}) {
            SetControlValue(TONE_SLIDER, 0);
            SetControlValue(PAPER_SLIDER, 33);
            SetControlValue(EC_COMBINE, c.combine);
            const int renders = gRendersFinished;
            AnswerId(1000);
            OpenBarMenu(1);
            EXPECT_EQ(GetControlValue(TONE_SLIDER), 40) << c.combine;
            EXPECT_EQ(GetControlValue(PAPER_SLIDER), c.paper) << c.combine;
            EXPECT_TRUE(RenderedSince(renders));
        }

        // a click on the list: the user's file (item 1) and a built-in row apply and render and
        // become the name and folder Save Preset proposes; Ctrl combines; a click beside the
        // items does nothing
        const int *starts = CategoryStartTable();
        const int row = starts[5] + 4;   // a BW Filter row
        const BuiltinPresets *table = GetBuiltinPresets(profile);
        char presetFolder[PRESET_FOLDER_CHARS];
        GetEffectsPresetFolder(profile, 0, presetFolder, sizeof presetFolder);
        struct ClickCase {
            int item;
            std::set<int> held;
            int tone, type, paper;   // -1: not checked
            std::string name, folder;
        };
        const ClickCase clicks[] = {
            {1, {}, 40, -1, GetControlDefault(PAPER_SLIDER), "Soft Tone", folder},
            {PresetListItemOfRow(row), {}, GetControlDefault(TONE_SLIDER), table->rows[row].values[3],
             GetControlDefault(PAPER_SLIDER), BuiltinPresetName(row), presetFolder},
            {1, {VK_CONTROL}, 40, table->rows[row].values[3], 33, "Soft Tone", folder},
        };
        for (const ClickCase &c : clicks) {
            SetControlValue(EC_COMBINE, 0);
            SetControlValue(EC_CONVERSION_TYPE, 0);
            if (c.held.empty())
                SetControlValue(EC_PRESET_LIST, -1);
            else
                ClickListAt(ListItemPoint(PresetListItemOfRow(row)));   // the row first, then the file on top
            SetControlValue(TONE_SLIDER, 0);
            SetControlValue(PAPER_SLIDER, 33);
            snprintf(gLastPresetName, sizeof gLastPresetName, "%s", "-");
            const int renders = gRendersFinished;
            const POINT p = ListItemPoint(c.item);
            gHeld = c.held;
            ClickListAt(p);
            gHeld.clear();
            EXPECT_EQ(GetControlValue(EC_PRESET_LIST), c.item);
            EXPECT_TRUE(RenderedSince(renders)) << c.name;
            EXPECT_EQ(GetControlValue(TONE_SLIDER), c.tone) << c.name;
            if (c.type >= 0) {
                EXPECT_EQ(GetControlValue(EC_CONVERSION_TYPE), c.type) << c.name;
            }
            EXPECT_EQ(GetControlValue(PAPER_SLIDER), c.paper) << c.name;
            EXPECT_EQ(std::string(gLastPresetName), c.name);
            EXPECT_EQ(std::string(gLastPresetFolder), c.folder) << c.name;
        }
        // (Own Presets alone: "None" and the file; below them the list is empty)
        Choose(EC_CATEGORY_COMBO, 2);
        ASSERT_EQ(GetControlItemCount(EC_PRESET_LIST), 2);
        SetControlValue(EC_PRESET_LIST, -1);
        SetControlValue(TONE_SLIDER, 7);
        RECT client;
        GetClientRect(WindowOf(EC_PRESET_LIST), &client);
        Pump(100);
        const int renders = gRendersFinished;
        ClickListAt({client.right / 2, client.bottom - 4});
        Pump(200);
        EXPECT_EQ(gRendersFinished, renders) << "nothing rendered";
        EXPECT_EQ(GetControlValue(TONE_SLIDER), 7);
        Choose(EC_CATEGORY_COMBO, 0);

        // Open Preset from the Preset menu through the file dialog; a file that is no preset
        // gets the message and leaves the name
        SetControlValue(TONE_SLIDER, 0);
        ds::RunSteps({ds::AnswerFile("Open Preset", soft)});
        AnswerId(1);
        OpenBarMenu(1);
        EXPECT_TRUE(ds::Done());
        EXPECT_EQ(GetControlValue(TONE_SLIDER), 40);
        EXPECT_STREQ(gLastPresetName, "Soft Tone");
        // (a file that cannot be read: the message, and the name stays; a damaged one loads
        // what comes before the damage and says so)
        HANDLE locked = CreateFileA(broken.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        std::string unread;
        ds::RunSteps({ds::AnswerFile("Open Preset", broken), ds::Answer("Error", &unread, IDOK)});
        AnswerId(1);
        OpenBarMenu(1);
        CloseHandle(locked);
        EXPECT_TRUE(ds::Done()) << "the dialog ended at step " << ds::gStep;
        EXPECT_EQ(unread, "Failed to open preset file.");
        EXPECT_STREQ(gLastPresetName, "Soft Tone");
        std::string damaged;
        ds::RunSteps({ds::AnswerFile("Open Preset", broken), ds::Answer("Error", &damaged, IDOK)});
        AnswerId(1);
        OpenBarMenu(1);
        EXPECT_TRUE(ds::Done()) << "the dialog ended at step " << ds::gStep;
        EXPECT_NE(damaged.find("is damaged"), std::string::npos) << damaged;
        EXPECT_NE(damaged.find(broken), std::string::npos) << damaged;

        // Define Own Defaults: the file chosen becomes the Own Defaults preset; the settings and
        // the reset source stay
        gOwnDefaultsPath[0] = 0;
        SetControlValue(EC_RESET_SOURCE, 0);
        SetControlValue(TONE_SLIDER, 0);
        ds::RunSteps({ds::AnswerFile("Open Own Defaults Preset", soft)});
        Answer("Define Own Defaults");
        Press(EC_RESET_SOURCE);
        EXPECT_TRUE(ds::Done());
        EXPECT_EQ(std::string(gOwnDefaultsPath), soft);
        EXPECT_EQ(GetControlValue(TONE_SLIDER), 0);
        EXPECT_EQ(GetControlValue(EC_RESET_SOURCE), 0);

        // Reset applies the reset source, with the plain title
        // (the Own Defaults file names itself in the title as every loaded file does)
        struct ResetCase {
            int source, tone;
            const char *title;
        };
        const ResetCase resets[] = {{2, 40, "Grisella 2.09 - Last Preset: Soft Tone"},
                                    {0, GetControlDefault(TONE_SLIDER), "Grisella 2.09"}};
        for (const ResetCase &c : resets) {
            SetControlValue(EC_RESET_SOURCE, c.source);
            SetControlValue(TONE_SLIDER, 17);
            SetFilterWindowTitle("Grisella 2.09 - Last Preset: Broken");
            const int before = gRendersFinished;
            Press(EC_RESET);
            EXPECT_EQ(GetControlValue(TONE_SLIDER), c.tone) << c.source;
            EXPECT_EQ(Title(), c.title);
            EXPECT_TRUE(RenderedSince(before)) << c.source;
        }
        // (an Own Defaults file that has gone: the message names it, and the path is dropped)
        const std::string gone = folder + "Gone.gvp";
        snprintf(gOwnDefaultsPath, sizeof gOwnDefaultsPath, "%s", gone.c_str());
        SetControlValue(EC_RESET_SOURCE, 2);
        {
            BoxAnswerer boxes;
            Press(EC_RESET);
            std::vector<testdriver::SeenBox> seen = boxes.Seen();
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_NE(seen[0].text.find(gone), std::string::npos) << seen[0].text;
        }
        EXPECT_STREQ(gOwnDefaultsPath, "");

        // "On Start Up": Own Defaults without a file asks for one (and loads nothing); with one,
        // or another choice, asks nothing
        SetControlValue(EC_ON_START_UP, 0);
        SetControlValue(TONE_SLIDER, 0);
        ds::RunSteps({ds::AnswerFile("Open Own Defaults Preset", soft)});
        Choose(EC_ON_START_UP, 2);
        EXPECT_TRUE(ds::Done());
        EXPECT_EQ(std::string(gOwnDefaultsPath), soft);
        EXPECT_EQ(GetControlValue(TONE_SLIDER), 0);
        bool asked = false;
        ds::RunSteps({[&] {
            HWND d = ds::Dialog("Open Own Defaults Preset");
            if (!d)
                return false;
            asked = true;
            testdriver::PressButton(d, IDCANCEL);
            return true;
        }});
        Choose(EC_ON_START_UP, 1);
        Choose(EC_ON_START_UP, 2);
        Pump(200);
        EXPECT_FALSE(asked);
        ds::RunSteps({});
    });
}
