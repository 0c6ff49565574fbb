// Huevara's built-in presets in its real window: the quick combos with the Grad colours and
// variants, the pages' preset menus (the Filter page's three categories, the Grad's colours
// and directions, the Red, Green and Blue curves' rows) and what a choice sets, and the Save
// Preset dialog's texts in German.
#include "effects_window_test.h"
#include "products/colour_effects/builtin_presets.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_lists.h"
#include "products/effects/tests/effects_preset_menu_items.h"
#include "products/effects/effects_state.h"
#include "products/effects/window/effects_thumbnails.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "imaging/arrays.h"

#include <commctrl.h>

using namespace effects_window_test;
using namespace effects_preset_menus;

namespace {

struct HuevaraPresetWindowTest : EffectsWindowTest {
    const EffectsProfile &Profile() const override { return kColourEffectsProfile; }
};

const MenuItem kSeparator = {0, "---", ""};

void AddRows(std::vector<MenuItem> *items, int first, int end)
{
    for (int row = first; row < end; row++)
        items->push_back({row, BuiltinPresetName(row), ""});
}

std::string Item(int n, int item)
{
    char text[256] = "";
    GetControlItemText(n, item, text, sizeof text);
    return text;
}

// The product's state as its initialisation leaves it, English.
void StartPresets()
{
    BindEffectsState(kColourEffectsProfile);
    ASSERT_EQ(1, CreateSettingsArrays());
    SetBuiltinPresetLanguage(0);
    FillPresetCombos(170);
    SetPresetMenuChooserForTests(Choose);
}

TEST_F(HuevaraPresetWindowTest, TheQuickCombosAndThePageMenusOfferTheirRows)
{
    gCheck = [] {
        StartPresets();
        const int *starts = CategoryStartTable();

        // the Color Grad combo lists the colours with separators after None, Magenta and
        // Red Violet; the variant combo the seven directions
        EXPECT_EQ(GetControlItemCount(173), 28 + 3);
        EXPECT_EQ(Item(173, 0), "None");
        EXPECT_EQ(Item(173, 1).substr(0, 3), "---");
        EXPECT_EQ(Item(173, 2), "Red");
        EXPECT_EQ(Item(173, 9).substr(0, 3), "---");
        EXPECT_EQ(Item(173, 10), "Tobacco");
        EXPECT_EQ(PresetComboGradColour(173, 10), 8);
        EXPECT_EQ(PresetComboGradColour(173, 9), -1);
        EXPECT_EQ(GetControlItemCount(182), 7);
        EXPECT_EQ(Item(182, 6), "Reflector");
        EXPECT_EQ(Item(170, 0), "None (Digital)");
        EXPECT_EQ(std::string(gParameterBlock->controls[170].labelText), "Color Film");

        // Advanced Mode, FX1 page, Filter sheet: Color Warmth, Summer Colors and the first four
        // rows of Neutral, with a separator between the categories only
        SetControlValue(0, MODE_ADVANCED);
        SetControlValue(310, 3);
        SetControlValue(354, 0);
        std::vector<MenuItem> expected;
        AddRows(&expected, starts[15], starts[16]);
        expected.push_back(kSeparator);
        AddRows(&expected, starts[16], starts[17]);
        expected.push_back(kSeparator);
        AddRows(&expected, starts[7], starts[7] + 4);
        EXPECT_EQ(MenuOf(163), expected);
        // a choice lands on the current settings
        SetControlValue(21, 40);
        MenuOf(163, starts[15] + 2);   // Cool Green
        EXPECT_LT(GetControlValue(132), 0);
        EXPECT_LT(GetControlValue(34), 0);
        EXPECT_EQ(GetControlValue(21), 40);
        EXPECT_NE(std::string(gParameterBlock->title).find("Cool Green"), std::string::npos);

        // the Grad sheet: None, the seven directions with the chosen one checked, the colours
        SetControlValue(354, 2);
        std::vector<MenuItem> grad = MenuOf(163);
        ASSERT_EQ(grad.size(), 1u + 1 + 7 + 1 + 27);
        EXPECT_EQ(grad[0], (MenuItem{1, "None", ""}));
        EXPECT_EQ(grad[2], (MenuItem{500, "Up", "Gradient/"}));
        EXPECT_EQ(grad[8], (MenuItem{506, "Reflector", "Gradient/"}));
        EXPECT_EQ(grad[10], (MenuItem{5, "Red", ""}));
        EXPECT_EQ(grad[36], (MenuItem{31, "Tabac.-Cyan", ""}));
        MenuOf(163, 7);   // Yellow with the variant shown (Up)
        EXPECT_EQ(GetControlValue(76), 0);
        EXPECT_EQ(Item(173, GetControlValue(173)), "Yellow");
        EXPECT_EQ(GetControlValue(182), 0) << "the variant applied, not the Out of the colour's row";
        EXPECT_EQ(GetControlValue(135), kColourEffectsBuiltinPresets.rows[starts[6] + 6].values[14]);
        MenuOf(163, 504);   // Out: the direction changes, the colour stays
        EXPECT_EQ(GetControlValue(182), 4);
        EXPECT_EQ(GetControlValue(76), 5);
        EXPECT_EQ(GetControlValue(77), 33);
        EXPECT_EQ(GetControlValue(135), kColourEffectsBuiltinPresets.rows[starts[6] + 6].values[14]);

        // the Main page's RGB sheet: None and the 31 rows of the Red, Green and Blue curves
        SetControlValue(310, 1);
        SetControlValue(352, 2);
        std::vector<MenuItem> rgb = MenuOf(160);
        ASSERT_EQ(rgb.size(), 2u + 31);
        EXPECT_EQ(rgb[0], (MenuItem{999, "None", ""}));
        EXPECT_EQ(rgb[1], kSeparator);
        EXPECT_EQ(rgb[2].text, "Cross Process");
        SetControlValue(246, 50);
        MenuOf(160, 999);
        EXPECT_EQ(GetControlValue(246), 0) << "None resets the three curve groups";

        // the Select page: Color Film with a submenu per maker
        SetControlValue(310, 2);
        std::vector<MenuItem> film = MenuOf(161);
        ASSERT_GT(film.size(), 3u);
        EXPECT_EQ(film[0], (MenuItem{901, "None (Digital)", ""}));
        EXPECT_EQ(film[1], kSeparator);
        EXPECT_NE(std::find(film.begin(), film.end(), MenuItem{starts[3] + 10, "Fuji 160C", "Fuji/"}), film.end());
        EXPECT_NE(std::find(film.begin(), film.end(), MenuItem{starts[3] + 52, "GAF 500", "Other/"}), film.end());

        // the Presets page shows no arrow of a group: no menu
        SetControlValue(310, 0);
        EXPECT_TRUE(MenuOf(163).empty());
        SetPresetMenuChooserForTests(nullptr);
        SetControlValue(0, 3);

        // thumbnails on the test pictures: row 0 and the rows that reset or apply nothing (1,
        // 58, 582) keep the plain picture, Color Film's first row shows the bar pattern; every
        // other row is rendered
        AllocArray(95, 64, 48, 3, CELL_U8);
        FillArray(95, 128);
        gThumbnailSource = 1;
        DropPresetThumbnails();
        BuildPresetThumbnailsFor(EC_PRESET_LIST, 44, 44, 1, 0, 0);
        EXPECT_EQ(ThumbnailsRendered(), 619 - 5);
        ASSERT_NE(GetImageListSlot(1), nullptr);
        EXPECT_EQ(ImageList_GetImageCount(GetImageListSlot(1)), 619);
        gThumbnailSource = 0;
        DropPresetThumbnails();
        FreeArray(95);
        // the title back, which the process keeps for the next window
        SetFilterWindowTitle(kColourEffectsProfile.title);
    };
    Run();
}

// ------------------------------------------------------------------ the Save Preset dialog

struct Seen {
    std::string caption, texts[40];
    bool groupFifteen = true;
};
Seen gSeen;
UINT_PTR gTimer;
DWORD gSince;

BOOL CALLBACK FindDialog(HWND w, LPARAM lp)
{
    char cls[64] = "", caption[256] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, caption, sizeof caption);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w) && strcmp(caption, "Preset Speichern") == 0) {
        *(HWND *)lp = w;
        return FALSE;
    }
    return TRUE;
}

// From a thread timer that the dialog's loop dispatches: read the dialog's texts, then Cancel.
void CALLBACK ReadDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND d = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&d);
    if (!d && GetTickCount() - gSince < 30000)
        return;
    KillTimer(nullptr, gTimer);
    if (!d)
        return;
    // with QV_WINDOW_PICTURES naming a folder (a Windows path), a picture to look at by eye
    const char *folder = getenv("QV_WINDOW_PICTURES");
    if (folder && folder[0])
        EXPECT_TRUE(WriteClientPicture(std::string(folder) + "\\save-preset-german.bmp", d));
    gSeen.caption = testdriver::WindowText(d);
    const int ids[] = {1100, 1101, 1005, 1006, IDOK, IDCANCEL, 1052, 1053, 1054, 1055, 1056};
    for (size_t i = 0; i < sizeof ids / sizeof ids[0]; i++)
        gSeen.texts[i] = testdriver::ControlText(d, ids[i]);
    for (int g = 0; g < EFFECT_GROUPS; g++)
        gSeen.texts[11 + g] = GetDlgItem(d, 1057 + g) ? testdriver::ControlText(d, 1057 + g) : "(none)";
    PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(d, IDCANCEL));
}

TEST_F(HuevaraPresetWindowTest, TheSavePresetDialogSpeaksGerman)
{
    gCheck = [] {
        StartPresets();
        gSince = GetTickCount();
        gTimer = SetTimer(nullptr, 0, 30, ReadDialog);
        EXPECT_EQ(ShowSavePresetDialog(1), 0) << "Cancel";
        EXPECT_EQ(gSeen.caption, "Preset Speichern");
        const char *expected[] = {"Presetname", "Einstellungen", "Alle W\xe4hlen", "Keins W\xe4hlen", "Speichern",
                                  "Abbruch", "Haupt", "Wahl", "FX1", "FX2", "Maske",
                                  // the groups 0..26 (group 15 has no box)
                                  "Ton", "Farbe", "Zweifarbig", "Rot", "Gr\xfcn", "Blau", "S\xe4ttigung",
                                  "Helligkeit", "Kontrast", "Farbton", "S\xe4ttigung", "Farbw\xe4rme",
                                  "Sommerfarben", "Polfilter", "Farbschub", "(none)", "Grad", "ND-Grad", "Diffusion",
                                  "Gl\xfchen", "Vignette", "Papier", "Korn", "Rahmen", "Pinsel", "Maske",
                                  "Verblassen"};
        for (size_t i = 0; i < sizeof expected / sizeof expected[0]; i++)
            EXPECT_EQ(gSeen.texts[i], expected[i]) << i;
    };
    Run();
}

} // namespace
