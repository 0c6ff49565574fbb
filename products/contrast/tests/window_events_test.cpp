// Depthon's window, run in this process: the hover help, the copy menu of the slot tab, the
// Reset button's menu, the preset menu's stored presets, the link and the built-in menus. The
// pop-up menus take the display's pointer while they are open, so these tests run alone.
#include "depthon_window_fixture.h"
#include "products/contrast/menu_rows.h"
#include "imaging/arrays.h"

using namespace depthon_test;

namespace {

int Slot(int slot, int entry)
{
    return GetArrayCell(DP_ARRAY_PREVIEW_SLOTS, entry, slot, 0);
}

// A long text as the help box shows it (backslashes are line breaks).
std::string AsShown(const char *text)
{
    std::string s = text;
    for (char &c : s)
        if (c == '\\')
            c = '\n';
    return s;
}

void Hover(int control)
{
    DispatchControlEvent(control, EV_MOUSE_ENTER, 0);
}

TEST_F(DepthonWindowTest, HoverHelpShowsTheTextOfTheControlUnderTheMouse)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture()}, [] {
        Hover(DC_DETAIL);
        EXPECT_STREQ(GetControlText(DC_HELP_TEXT), LongText(DC_DETAIL));
        EXPECT_NE(std::string(LongText(DC_DETAIL)), "");
        Hover(HC_PREVIEW);
        EXPECT_EQ(std::string(GetControlText(DC_HELP_TEXT)), AsShown(LongText(TEXT_PREVIEW_HELP)));
        // S-Contrast: its own text while the link is off, the linked slider's when on
        Hover(DC_S_CONTRAST);
        EXPECT_STREQ(GetControlText(DC_HELP_TEXT), LongText(TEXT_S_CONTRAST_HELP));
        Choose(DC_CONTRAST_LINK, 1);
        Hover(DC_S_CONTRAST);
        EXPECT_STREQ(GetControlText(DC_HELP_TEXT), LongText(DC_S_CONTRAST));
        // the host's controls bring their own texts
        Hover(HC_CANCEL);
        EXPECT_STRNE(GetControlText(DC_HELP_TEXT), LongText(HC_CANCEL));
        EXPECT_STRNE(GetControlText(DC_HELP_TEXT), "");
        // with the help switch off the box keeps its text
        Choose(DC_HELP_UPDATING, 0);
        std::string before = GetControlText(DC_HELP_TEXT);
        Hover(DC_FADE);
        EXPECT_EQ(std::string(GetControlText(DC_HELP_TEXT)), before);
        // in German the German texts
        Choose(DC_HELP_UPDATING, 1);
        Choose(DC_LANGUAGE, 1);
        Hover(DC_FADE);
        EXPECT_EQ(std::string(GetControlText(DC_HELP_TEXT)).rfind("D\xE4mpfen", 0), 0u);
        EXPECT_STREQ(GetControlText(DC_S_CONTRAST), "Kontrast");
        EXPECT_STREQ(GetControlText(DC_MODE_LABEL), "Modus");
        EXPECT_EQ(GetControlItemCount(DC_LAYER_TAB), 4);
    });
}

TEST_F(DepthonWindowTest, TheCopyMenuCopiesTheStoredSlotNotTheLiveControls)
{
    SettingsText s;
    s.SetAll(DC_MODE, DPM_EXPERT).Set(DC_DETAIL, 150, 0).Set(DC_DETAIL, 250, 2);
    WriteSettings(s);
    Run({Picture()}, [] {
        // slot 0 shown; a slider moved since it was last stored
        SetControlValue(DC_DETAIL, 300);
        // "Copy Settings To Preview 3", the third item (the arrow keys pass through the first,
        // greyed for the slot shown, without choosing it)
        EXPECT_EQ(GetControlValue(DC_PREVIEW_SLOTS), 0);
        ChooseFromMenu(3, [] { FireControlEvent(DC_PREVIEW_SLOTS, EV_MENU_REQUEST, 0, 0, 0, 1, 0, 1); });
        EXPECT_EQ(Slot(2, DC_DETAIL), 150);
        EXPECT_EQ(Slot(2, DC_PREVIEW_SLOTS), 2);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 300);
        Choose(DC_PREVIEW_SLOTS, 2);
        EXPECT_EQ(GetControlValue(DC_DETAIL), 150);
    });
}

TEST_F(DepthonWindowTest, TheResetMenuAndAStoredPresetFromThePresetMenu)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT).SetAll(DC_DETAIL, 222));
    SettingsText preset;
    preset.Set(DC_MODE, DPM_EXPERT).Set(DC_FADE, 40);
    WriteDataFile("x", "");   // the data folder
    CreateDirectoryA(DataFile("Presets").c_str(), nullptr);
    WriteFileText(DataFile("Presets\\soft.dpp"), preset.Text(false));
    Run({Picture()}, [] {
        // "Previous Settings" (the second item) reads Depthon.ini as a preset, leaving the Own
        // Defaults preset chosen since
        SetControlValue(DC_DETAIL, 100);
        snprintf(DepthonStateOf(&gFilterState).ownDefaultsPath, OWN_DEFAULTS_PATH_CHARS, "%s", "C:\\mine.dpp");
        SetControlValue(DC_LANGUAGE, 0);
        ChooseFromMenu(2, [] { FireControlEvent(DC_RESET, EV_MENU_REQUEST, 0, 0, 0, 1, 0, 1); });
        EXPECT_EQ(GetControlValue(DC_DETAIL), 222);
        EXPECT_STREQ(DepthonStateOf(&gFilterState).ownDefaultsPath, "C:\\mine.dpp");
        char title[256];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, "Depthon 1.09");
        // "Default Settings" (the first)
        ChooseFromMenu(1, [] { FireControlEvent(DC_RESET, EV_MENU_REQUEST, 0, 0, 0, 1, 0, 1); });
        EXPECT_EQ(GetControlValue(DC_DETAIL), 80);

        // the preset menu lists "soft" after Open, Save and the separator
        ChooseFromMenu(3, [] { Press(DC_PRESET_MENU_BUTTON); });
        EXPECT_EQ(GetControlValue(DC_FADE), 40);
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, "Depthon 1.09 - Last Preset: soft.dpp");
        EXPECT_EQ(GetArrayData(DP_ARRAY_PRESET_MENU), nullptr);   // the path table is freed
    });
}

TEST_F(DepthonWindowTest, TheLinkKeepsItsPairAndTheBuiltInRowsSetTheirValues)
{
    WriteSettings(SettingsText().SetAll(DC_MODE, DPM_EXPERT));
    Run({Picture()}, [] {
        SetControlValue(DC_S_CONTRAST, 20);
        SetControlValue(DC_H_CONTRAST, -40);
        Choose(DC_CONTRAST_LINK, 1);
        EXPECT_EQ(GetControlValue(DC_H_CONTRAST), 20);
        EXPECT_EQ(GetControlState(DC_H_CONTRAST), 0);
        EXPECT_STREQ(GetControlText(DC_S_CONTRAST), "Contrast");
        EXPECT_EQ(GetControlPosition(DC_S_CONTRAST, 1), 162);
        Choose(DC_CONTRAST_LINK, 0);
        EXPECT_STREQ(GetControlText(DC_H_CONTRAST), "H-Contrast");
        EXPECT_EQ(GetControlPosition(DC_S_CONTRAST, 1), 157);
        EXPECT_TRUE(Shown(DC_H_CONTRAST));

        // every row of the seven menus gives its controls its values (FX Values off: F 50, M 25)
        for (const BuiltInMenu &m : kBuiltInMenus)
            for (int i = 0; i < m.count; i++) {
                const BuiltInRow &row = m.rows[i];
                if (row.text < 0 || (row.flags & ROW_EFFECT))
                    continue;
                SCOPED_TRACE(std::string(m.name) + " row " + std::to_string(i + 1));
                SetControlValue(DC_CONTRAST_LINK, 1);
                ApplyBuiltInRow(&gFilterState, row);
                if (row.flags & ROW_UNLINK) {
                    EXPECT_EQ(GetControlValue(DC_CONTRAST_LINK), 0);
                }
                for (const MenuSetting &s : row.settings) {
                    if (s.control < 0)
                        break;
                    int v = s.value == VALUE_F ? 50 : s.value == VALUE_M ? 25 : s.value;
                    EXPECT_EQ(GetControlValue(s.control), v) << s.control;
                    if (s.control == DC_COLOR1_BOX || s.control == DC_COLOR2_BOX) {
                        EXPECT_EQ((int)GetControlBackColor(s.control), v);
                    }
                }
            }
        // "Mask Bright Skin" gives Color1 the colour it shows at start
        ApplyBuiltInRow(&gFilterState, kBuiltInMenus[MENU_MASK].rows[6]);
        EXPECT_EQ(GetControlBackColor(DC_COLOR1_BOX), RGB(238, 200, 158));
        // Weak Effect with Dynamic 60, Adaptive 0, Local 30: 18, 0, 18
        SetControlValue(DC_MIX_DYNAMIC, 60);
        SetControlValue(DC_MIX_ADAPTIVE, 0);
        SetControlValue(DC_MIX_LOCAL, 30);
        ApplyBuiltInRow(&gFilterState, kBuiltInMenus[MENU_MIX].rows[2]);
        EXPECT_EQ(GetControlValue(DC_MIX_DYNAMIC), 18);
        EXPECT_EQ(GetControlValue(DC_MIX_ADAPTIVE), 0);
        EXPECT_EQ(GetControlValue(DC_MIX_LOCAL), 18);
        // with FX Values on: Dynamic Contrast gives 100, 0, 0 and the Mix Reset 50 each
        SetControlValue(DC_FX_VALUES, 1);
        ApplyBuiltInRow(&gFilterState, kBuiltInMenus[MENU_MIX].rows[6]);
        EXPECT_EQ(GetControlValue(DC_MIX_DYNAMIC), 100);
        EXPECT_EQ(GetControlValue(DC_MIX_LOCAL), 0);
        ApplyBuiltInRow(&gFilterState, kBuiltInMenus[MENU_MIX].rows[0]);
        EXPECT_EQ(GetControlValue(DC_MIX_ADAPTIVE), 50);
        SetControlValue(DC_FX_VALUES, 0);

        // the menus each button offers: the Global menu has six rows on the Mix sheet, ten
        // elsewhere
        Choose(DC_LAYER_TAB, SHEET_MIX);
        const BuiltInMenu &global = GlobalMenuFor(&gFilterState);
        int offered = 0;
        for (int i = 0; i < global.count; i++)
            offered += RowOffered(&gFilterState, global.rows[i]);
        EXPECT_EQ(offered, 6);
        EXPECT_STREQ(LayerMenuFor(&gFilterState).name, "Mix");
        Choose(DC_LAYER_TAB, SHEET_LOCAL);
        offered = 0;
        for (int i = 0; i < global.count; i++)
            offered += RowOffered(&gFilterState, global.rows[i]);
        EXPECT_EQ(offered, 10);
        EXPECT_STREQ(LayerMenuFor(&gFilterState).name, "Local");

        // a real menu: on the Mix sheet "Edges Only" is the eleventh item that can be chosen
        Choose(DC_LAYER_TAB, SHEET_MIX);
        ChooseFromMenu(11, [] { Press(DC_LAYER_MENU_BUTTON); });
        for (int n : {74, 76, 78})
            EXPECT_EQ(GetControlValue(n), MIX_EDGES) << n;
        EXPECT_EQ(GetControlValue(DC_MIX_DYNAMIC), 50);
    });
}

} // namespace
