// Keenwick's menus as real menus and its dialogs as real dialogs, driven from inside their own
// loops (modal_driver.h): the six arrow menus chosen by keys, with Interactive Menus off (the
// chosen row applied once) and on (a highlighted item applied while the menu is open, Escape
// putting back what was there before); the main menu with its preset files, Undo and the file
// dialogs of Open Preset and Save Preset; the Reset and Copy Settings menus with the choice of
// Own Defaults; the colour dialogs; the Help, Navigator and Info sheets; and the preview panned
// and a sample area drawn by the real pointer. With QV_KEENWICK_SCREENSHOTS naming a folder the
// menus, dialogs and sheets are captured there.
#include "keenwick_window_fixture.h"
#include "modal_driver.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/product_texts.h"
#include "framework/common_dialogs.h"
#include "framework/event_road.h"
#include "imaging/arrays.h"

#include <initializer_list>
#include <map>
#include <vector>

using namespace keenwick_test;

namespace {

enum { INTERACTIVE_MENUS = 140 };

// n presses of the arrow-down key, then the keys given.
std::vector<int> Downs(int n, std::initializer_list<int> then = {VK_RETURN})
{
    std::vector<int> keys(n, VK_DOWN);
    keys.insert(keys.end(), then);
    return keys;
}

// What the user can change through a menu: every control's value, and the colours of the
// colour boxes.
std::vector<int> Values()
{
    std::vector<int> v;
    for (int n = 0; n < 240; n++)
        if (n != KW_ZOOM)
            v.push_back(GetControlValue(n));
    for (int n : {(int)KW_GLOW_COLOUR, (int)KW_PROTECT_COLOUR_1, (int)KW_PROTECT_COLOUR_2, (int)KW_PROTECT_COLOUR_3})
        v.push_back((int)GetControlBackColor(n));
    return v;
}

// The controls whose values differ between two readings (for failure messages).
std::string Differences(const std::vector<int> &a, const std::vector<int> &b)
{
    std::string s;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i])
            s += " [" + std::to_string(i) + ": " + std::to_string(a[i]) + " -> " + std::to_string(b[i]) + "]";
    return s;
}

using Values_t = std::vector<std::pair<int, int>>;

// An arrow menu chosen by keys: the values it must give while open (read once the key at
// readAt has been handled) and once closed; an Escape case must leave every value as it was.
struct ArrowCase {
    const char *name;
    int button;
    bool interactive;
    std::vector<int> keys;
    int readAt;
    Values_t whileOpen, afterwards;
};

int Rgb(int r, int g, int b)
{
    return (int)RGB(r, g, b);
}

TEST_F(KeenwickWindowTest, TheArrowMenusAsRealMenus)
{
    Run({Picture(160, 120)}, [&] {
        const int right = VK_RIGHT, esc = VK_ESCAPE, ret = VK_RETURN;
        const ArrowCase cases[] = {
            // Interactive Menus off: the chosen item's row, applied once the menu closes
            {"image type Portrait", 98, false, Downs(3), -1, {}, {{92, 4}, {93, 9}, {91, 4}}},
            {"Strong Halo Reduction", 163, false, Downs(5), -1, {}, {{68, 112}, {69, 112}, {167, 32}, {168, 32}}},
            {"Bright Sky", 165, false, Downs(6), -1, {}, {{144, Rgb(160, 190, 225)}}},
            {"edge mask Strong", 166, false, Downs(2), -1, {}, {{9, 240}, {30, 100}, {44, 0}, {15, 0}}},
            {"Effect tab Fog", 164, false, Downs(8), -1, {}, {{131, 8}, {135, 4}, {137, 0}, {92, 0}, {191, 0}}},
            {"Cracks", 96, false, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, right, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, ret},
             -1, {},
             {{0, 0}, {2, 9}, {10, 2000}, {42, 1}, {12, 8}, {68, 128}, {9, 200}, {6, 0}, {28, 1}, {30, 0}, {15, -100}}},
            // Interactive Menus on: what is highlighted applies at once; Escape puts it back
            {"Soft Glow highlighted", 96, true, {VK_DOWN, VK_DOWN, right, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, esc, esc},
             6, {{20, 33}, {11, 37}, {12, 8}, {9, 100}, {28, 1}, {15, -100}}, {}},
            {"the Art submenu highlighted", 96, true, {VK_DOWN, esc}, 0, {}, {}},
            {"Nightshot highlighted", 98, true, Downs(8, {esc}), 7, {{92, 4}, {93, 2}, {91, 3}}, {}},
            {"No Halo Reduction highlighted", 163, true, Downs(2, {esc}), 1, {{68, 0}, {69, 0}, {167, 0}, {168, 0}}, {}},
            {"Dark Trees highlighted", 165, true, Downs(10, {esc}), 9, {{147, Rgb(108, 124, 35)}}, {}},
            {"Full Surface highlighted", 166, true, Downs(5, {esc}), 4, {{7, -100}}, {}},
            // a highlighted item chosen stays
            {"Light Halo Reduction chosen", 163, true, Downs(3), 2, {{68, 64}, {69, 64}}, {{68, 64}, {69, 64}, {167, 0}}},
        };
        for (const ArrowCase &c : cases) {
            SCOPED_TRACE(c.name);
            SetControlValue(INTERACTIVE_MENUS, c.interactive ? 1 : 0);
            const std::vector<int> before = Values();
            std::map<int, int> seen;
            std::vector<int> atRead;
            {
                MenuKeys walk(c.keys, [&](int step) {
                    if (step == -1)
                        Screenshot(ThreadMenus().front(), std::string("menu-") + std::to_string(c.button));
                    if (step != c.readAt)
                        return;
                    atRead = Values();
                    for (auto [n, v] : c.whileOpen)
                        seen[n] = GetControlValue(n);
                });
                Press(c.button);
                ASSERT_TRUE(walk.Walked());
                EXPECT_EQ(gOpenMenuId, 0);
            }
            for (auto [n, v] : c.whileOpen)
                EXPECT_EQ(seen[n], v) << "while open, control " << n;
            if (c.readAt >= 0 && c.whileOpen.empty())   // a submenu highlighted changes nothing
                EXPECT_EQ(atRead, before) << Differences(before, atRead);
            for (auto [n, v] : c.afterwards)
                EXPECT_EQ(GetControlValue(n), v) << "control " << n;
            if (c.keys.back() == VK_ESCAPE) {
                const std::vector<int> after = Values();
                EXPECT_EQ(after, before) << Differences(before, after);
            }
            // (the next case starts from the image type's Auto choices switched off again)
            for (int n : {92, 93, 91, 190, 191, 192, 133, 135})
                SetControlValue(n, 0);
        }
    });
}


// A preset file of the table's values with these changes.
std::string PresetText(std::initializer_list<std::pair<int, int>> changes)
{
    std::string text;
    for (const std::string &line : KeenwickSettingsLines(TableStore(changes), false, 0, ""))
        text += line + "\n";
    return text;
}

std::string WindowTitle()
{
    return testdriver::WindowText(gFilterWindow.window);
}

bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The preset value of control n in a preset file's lines (tag, count, slot, then the values).
int PresetValue(const std::string &text, int n)
{
    return atoi(Lines(text).at(3 + n).c_str());
}

struct KeenwickMenusTest : KeenwickWindowTest {
    std::string presets;
    void MakePresets()
    {
        WriteDataFile("Alpha.kwp", "");   // (the data folder)
        DeleteFileA(DataFile("Alpha.kwp").c_str());
        presets = DataFile("Presets");
        CreateDirectoryA(presets.c_str(), nullptr);
        presets += "\\";
        WriteDataFile("Presets\\Alpha.kwp", PresetText({{KW_EDGE_SHARPEN, 321}, {KW_GLOW, 12}}));
        WriteDataFile("Presets\\Beta.kwp", PresetText({{KW_EDGE_SHARPEN, 654}, {KW_GLOW, 24}}));
    }
};

// The menu opened by open(), walked by keys, and the dialogs and boxes it leads to answered as
// expected; false (with failures) when the menu was not walked or a window went unanswered.
bool Walk(std::vector<int> keys, const std::function<void()> &open, ModalAnswers *answers = nullptr,
          std::vector<testdriver::MenuItemSeen> *items = nullptr, std::function<void(int)> after = nullptr)
{
    bool walked = false;
    {
        MenuKeys walk(std::move(keys), std::move(after));
        open();
        walked = walk.Walked();
        if (items)
            *items = walk.Items();
    }
    EXPECT_TRUE(walked);
    if (answers) {
        // the dialogs ran inside open(): each expected one has been answered, none other came
        EXPECT_TRUE(answers->Done()) << "a dialog was never shown";
        std::string answered;
        for (const std::string &a : answers->Answered())
            answered += " [" + a + "]";
        for (const std::string &u : answers->Unexpected())
            ADD_FAILURE() << "unexpected window: " << u << "; answered before:" << answered;
        walked = walked && answers->Done() && answers->Unexpected().empty();
    }
    return walked;
}

TEST_F(KeenwickMenusTest, TheMainMenuItsPresetsAndTheFileDialogs)
{
    MakePresets();
    Run({Picture(160, 120)}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        const auto mainMenu = [] { Press(KW_MAIN_MENU); };
        SetControlValue(INTERACTIVE_MENUS, 0);

        // the items, Undo greyed before a second render; a preset file chosen is read
        std::vector<testdriver::MenuItemSeen> items;
        product.historyCount = 1;
        ASSERT_TRUE(Walk(Downs(5), mainMenu, nullptr, &items, [](int step) {
            if (step == -1)
                Screenshot(ThreadMenus().front(), "menu-169");
        }));
        ASSERT_GE(items.size(), 7u);
        EXPECT_EQ(ItemTexts(items), (std::vector<std::string>{"Open Preset...", "Save Preset...", "", "Undo", "", "Alpha",
                                                                "Beta"}));
        EXPECT_TRUE(items[3].state & MFS_GRAYED);
        EXPECT_FALSE(items[0].state & MFS_GRAYED);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 654);
        EXPECT_EQ(GetControlValue(KW_GLOW), 24);
        EXPECT_EQ(WindowTitle(), "Keenwick 2.09 - Last Preset: Beta.kwp");

        // interactive: a highlighted preset is read at once, Escape puts every value back; the
        // items above the presets apply nothing when highlighted
        SetControlValue(INTERACTIVE_MENUS, 1);
        std::vector<int> before = Values(), whileOpen, onOpenItem;
        ASSERT_TRUE(Walk(Downs(4, {VK_ESCAPE}), mainMenu, nullptr, nullptr, [&](int step) {
            if (step == 0)
                onOpenItem = Values();
            if (step == 3)
                whileOpen = Values();
        }));
        EXPECT_EQ(onOpenItem, before) << Differences(before, onOpenItem);
        ASSERT_FALSE(whileOpen.empty());
        EXPECT_EQ(whileOpen[KW_EDGE_SHARPEN], 321);
        EXPECT_EQ(whileOpen[KW_GLOW], 12);
        std::vector<int> after = Values();
        EXPECT_EQ(after, before) << Differences(before, after);
        EXPECT_EQ(GetArrayData(17), nullptr) << "the snapshot is freed with the menu";
        SetControlValue(INTERACTIVE_MENUS, 0);

        // Undo, once the history holds a render's settings
        product.historyCount = 2;
        for (int n = 0; n < 240; n++)
            PutArrayCell(ARRAY_SETTINGS_HISTORY, n, 0, 0, GetControlValue(n));
        PutArrayCell(ARRAY_SETTINGS_HISTORY, KW_EDGE_SHARPEN, 0, 0, 333);
        ASSERT_TRUE(Walk(Downs(3), mainMenu, nullptr, &items));
        EXPECT_FALSE(items.at(3).state & MFS_GRAYED);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 333);

        // Save Preset: the file written with the current values; over an existing file the
        // system asks first; Cancel writes nothing
        const std::string saved = presets + "Saved.kwp";
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect("Save Preset", TypeFileName(saved, nullptr, "dialog-save-preset"));
            ASSERT_TRUE(Walk(Downs(2), mainMenu, &answers));
        }
        ASSERT_TRUE(Exists(saved));
        EXPECT_EQ(PresetValue(ReadDataFile("Presets\\Saved.kwp"), KW_EDGE_SHARPEN), 333);
        SetControlValue(KW_EDGE_SHARPEN, 444);
        std::string question;
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect("Save Preset", TypeFileName(saved));
            answers.Expect("Save Preset", [&](HWND box) {
                Screenshot(box, "box-replace");
                ReadAndPress(&question, IDYES)(box);
            });
            ASSERT_TRUE(Walk(Downs(2), mainMenu, &answers));
        }
        EXPECT_NE(question.find("replace"), std::string::npos) << question;
        EXPECT_EQ(PresetValue(ReadDataFile("Presets\\Saved.kwp"), KW_EDGE_SHARPEN), 444);
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect("Save Preset", TypeFileName(""));
            ASSERT_TRUE(Walk(Downs(2), mainMenu, &answers));
        }
        EXPECT_FALSE(Exists(presets + "Saved2.kwp"));

        // a preset file that cannot be written (read-only) is said so
        const std::string locked = presets + "Locked.kwp";
        WriteDataFile("Presets\\Locked.kwp", PresetText({}));
        SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
        std::string error;
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect("Save Preset", TypeFileName(locked));
            answers.Expect("Save Preset", ReadAndPress(nullptr, IDYES), true);   // (Wine does not ask)
            answers.Expect("Error", ReadAndPress(&error, IDOK));
            ASSERT_TRUE(Walk(Downs(2), mainMenu, &answers));
        }
        EXPECT_EQ(error, "Failed to save preset file.");
        SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);

        // Open Preset: the file read, its name in the title; a missing file is said so and
        // changes nothing
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect("Open Preset", TypeFileName(presets + "Alpha.kwp", nullptr, "dialog-open-preset"));
            ASSERT_TRUE(Walk(Downs(1), mainMenu, &answers));
        }
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 321);
        EXPECT_EQ(WindowTitle(), "Keenwick 2.09 - Last Preset: Alpha.kwp");
        before = Values();
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect("Open Preset", TypeFileName(presets + "Missing.kwp"));
            answers.Expect("Error", ReadAndPress(&error, IDOK));
            ASSERT_TRUE(Walk(Downs(1), mainMenu, &answers));
        }
        EXPECT_EQ(error, "Failed to open preset file.");
        after = Values();
        EXPECT_EQ(after, before) << Differences(before, after);
    });
}

TEST_F(KeenwickMenusTest, TheResetAndCopyMenusAndTheOwnDefaults)
{
    MakePresets();
    Run({Picture(160, 120)}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        const auto resetMenu = [] { FireControlEvent(KW_RESET, EV_MENU_REQUEST, 0, 0, 0, 1, 0, 1); };

        // the Reset button's menu: Default Settings drawn as the default item; Version 1
        // Defaults chosen switches Evaluate and v1 Logic on
        SetControlValue(KW_EVALUATE, 0);
        SetControlValue(KW_V1_LOGIC, 0);
        std::vector<testdriver::MenuItemSeen> items;
        ASSERT_TRUE(Walk(Downs(2), resetMenu, nullptr, &items, [](int step) {
            if (step == -1)
                Screenshot(ThreadMenus().front(), "menu-reset");
        }));
        EXPECT_EQ(ItemTexts(items), (std::vector<std::string>{"Default Settings", "Version 1 Defaults", "Previous Settings",
                                                                "Own Defaults", "Logged Settings", "",
                                                                "Remove Sample Area"}));
        ASSERT_EQ(items.size(), 7u);
        EXPECT_TRUE(items[0].state & MFS_DEFAULT);
        EXPECT_EQ(GetControlValue(KW_EVALUATE), 1);
        EXPECT_EQ(GetControlValue(KW_V1_LOGIC), 1);
        EXPECT_EQ(GetControlValue(KW_MASK_REMOVE), 16);

        // Own Defaults without a preset chosen: the preset is asked for first, then read
        ASSERT_EQ(product.ownDefaultsPath[0], 0);
        const std::string title = KeenwickShortText(94);
        EXPECT_EQ(title, "Select Preset (To be used as your own default)");
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect(title, TypeFileName(presets + "Alpha.kwp", nullptr, "dialog-own-defaults"));
            ASSERT_TRUE(Walk(Downs(4), resetMenu, &answers));
        }
        EXPECT_EQ(std::string(product.ownDefaultsPath), presets + "Alpha.kwp");
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 321);

        // On Reset set to Own Defaults asks for the preset afresh: cancelled, the choice goes
        // back; chosen, the Reset button reads it
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect(title, TypeFileName(""));
            Choose(KW_ON_RESET, 3);
            EXPECT_TRUE(answers.Done());
            EXPECT_TRUE(answers.Unexpected().empty());
        }
        EXPECT_EQ(GetControlValue(KW_ON_RESET), 0);
        {
            ModalAnswers answers(gFilterWindow.window);
            answers.Expect(title, TypeFileName(presets + "Beta.kwp"));
            Choose(KW_ON_RESET, 3);
            EXPECT_TRUE(answers.Done());
            EXPECT_TRUE(answers.Unexpected().empty());
        }
        EXPECT_EQ(GetControlValue(KW_ON_RESET), 3);
        EXPECT_EQ(std::string(product.ownDefaultsPath), presets + "Beta.kwp");
        Press(KW_RESET);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 654);

        // Copy Settings: the current preview's item greyed; the stored slot copied to Preview 3
        ASSERT_EQ(GetControlValue(KW_PREVIEW_SLOTS), 0);
        PutArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 0, 0, 777);
        PutArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 2, 0, 1);
        ASSERT_TRUE(Walk(Downs(3), [] { FireControlEvent(KW_PREVIEW_SLOTS, EV_MENU_REQUEST, 0, 0, 0, 1, 0, 1); },
                         nullptr, &items));
        EXPECT_EQ(ItemTexts(items), (std::vector<std::string>{"Copy Settings To Preview 1", "Copy Settings To Preview 2",
                                                                "Copy Settings To Preview 3"}));
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(items[0].state & MFS_GRAYED);
        EXPECT_FALSE(items[2].state & MFS_GRAYED);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 2, 0), 777);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_PREVIEW_SLOTS, 2, 0), 2);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 654) << "nothing is applied";
    });
}
}   // namespace
