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
#include "framework/visual_styles.h"
#include "host/render_road.h"

#include <initializer_list>
#include <map>
#include <set>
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

// ------------------------------------------------------------------ colour dialogs and sheets

// Types a colour into the colour dialog's red, green and blue fields and presses OK; with no
// colour, presses Cancel.
ModalAnswers::Act TypeColour(int r, int g, int b, std::string shot = "")
{
    return [r, g, b, shot](HWND dialog) {
        if (!shot.empty())
            Screenshot(dialog, shot);
        if (r < 0) {
            testdriver::PressButton(dialog, IDCANCEL);
            return;
        }
        const int fields[3] = {706, 707, 708}, values[3] = {r, g, b};
        for (int i = 0; i < 3; i++)
            SetDlgItemInt(dialog, fields[i], (UINT)values[i], FALSE);
        testdriver::PressButton(dialog, IDOK);
    };
}

// A command of the window answered by the colour dialog: what the event returned.
int WithColourDialog(ModalAnswers::Act act, const std::function<int()> &event)
{
    ModalAnswers answers(gFilterWindow.window);
    answers.Expect("Please choose a color:", std::move(act));
    const int result = event();
    EXPECT_TRUE(answers.Done()) << "no colour dialog";
    for (const std::string &u : answers.Unexpected())
        ADD_FAILURE() << "unexpected window: " << u;
    return result;
}

int DoubleClick(int control)
{
    return FireControlEvent(control, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
}

TEST_F(KeenwickWindowTest, TheColourDialogs)
{
    Run({Picture(160, 120)}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        // the glow colour: chosen, and kept when the dialog is cancelled
        const int before = Values()[KW_GLOW_COLOUR];
        WithColourDialog(TypeColour(10, 20, 30, "dialog-colour"), [] { return Press(KW_GLOW_COLOUR), 0; });
        EXPECT_EQ((int)GetControlBackColor(KW_GLOW_COLOUR), Rgb(10, 20, 30));
        WithColourDialog(TypeColour(-1, 0, 0), [] { return Press(KW_GLOW_COLOUR), 0; });
        EXPECT_EQ((int)GetControlBackColor(KW_GLOW_COLOUR), Rgb(10, 20, 30));
        EXPECT_NE(before, Rgb(10, 20, 30));

        // a double click on a protected colour makes it the eyedropper's target and asks for
        // its colour; without visual styles its tolerance slider shows it; Cancel keeps it
        const bool styles = AreVisualStylesActive() != 0;
        EXPECT_EQ(WithColourDialog(TypeColour(200, 100, 50), [] { return DoubleClick(KW_PROTECT_COLOUR_1); }), 0);
        EXPECT_EQ(product.eyedropperTarget, 1);
        EXPECT_EQ(GetControlValue(KW_PROTECT_COLOUR_1), Rgb(200, 100, 50));
        EXPECT_EQ((int)GetControlBackColor(KW_PROTECT_COLOUR_1), Rgb(200, 100, 50));
        if (!styles)
            EXPECT_EQ((int)GetControlBackColor(KW_PROTECT_TOLERANCE_1), Rgb(200, 100, 50));
        const int second = GetControlValue(KW_PROTECT_COLOUR_2);
        EXPECT_EQ(WithColourDialog(TypeColour(-1, 0, 0), [] { return DoubleClick(KW_PROTECT_COLOUR_2); }), 1);
        EXPECT_EQ(product.eyedropperTarget, 2);
        EXPECT_EQ(GetControlValue(KW_PROTECT_COLOUR_2), second);

        // a click on the third box makes it the target and takes the eyedropper; a second
        // click on it, the eyedropper still active, asks for its colour
        Press(KW_PROTECT_COLOUR_3);
        EXPECT_EQ(product.currentTool, 2);
        EXPECT_EQ(product.eyedropperTarget, 3);
        WithColourDialog(TypeColour(1, 2, 3), [] { return Press(KW_PROTECT_COLOUR_3), 0; });
        EXPECT_EQ(GetControlValue(KW_PROTECT_COLOUR_3), Rgb(1, 2, 3));
    });
}

// The real pointer (the system's input, as a mouse gives it) at a screen point, with buttons.
void RealMouse(POINT screen, DWORD buttons = 0)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
    SendInput(1, &in, sizeof in);
}

// Lets the window handle its messages until done() holds (at most a minute).
bool PumpUntil(const std::function<bool()> &done)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
        if (done())
            return true;
        Pump(20);
    }
    return done();
}

// The screen point over preview pixel (px, py), the framework reading the real pointer again.
POINT ScreenOf(int px, int py)
{
    POINT p = {};
    EXPECT_TRUE(ScreenPointOf(px, py, &p)) << px << ", " << py;
    SetPointerReaderForTests(nullptr);
    gPointerPut = false;
    return p;
}

POINT CentreOf(int control)
{
    RECT r = {};
    GetWindowRect(GetUsedControl(control)->window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A drag with the real pointer from one screen point to another in steps, the button held.
void RealDrag(POINT from, POINT to, DWORD down, DWORD up, const std::function<bool()> &started)
{
    RealMouse(from);
    PumpUntil([&] {
        POINT p;
        return GetCursorPos(&p) && p.x == from.x && p.y == from.y;
    });
    RealMouse(from, down);
    EXPECT_TRUE(PumpUntil(started)) << "the drag did not start";
    for (int i = 1; i <= 4; i++) {
        const POINT p = {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4};
        RealMouse(p);
        PumpUntil([&] {
            POINT c;
            return GetCursorPos(&c) && c.x == p.x && c.y == p.y;
        });
        Pump(20);
    }
    RealMouse(to, up);
}

TEST_F(KeenwickWindowTest, TheSheetsAndTheRealPointerOnThePreview)
{
    Run({Picture(900, 700)}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        FilterWindowState &window = gFilterWindow;
        ASSERT_EQ(gFilterState.zoom, 1);
        const auto idle = [] { return !IsPreviewRendering() && GetEventDepth() == 0; };

        // the Help sheet: the pointer over a control shows its help in the box
        Choose(KW_LOWER_TAB, LOWER_TAB_HELP);
        SetControlValue(KW_HELP_SWITCH, 1);
        RealMouse(CentreOf(KW_MAIN_MENU));
        const std::string help = KeenwickLongText(KW_MAIN_MENU);
        ASSERT_FALSE(help.empty());
        EXPECT_TRUE(PumpUntil([&] { return std::string(GetControlText(KW_HELP_BOX)) == help; }))
            << GetControlText(KW_HELP_BOX);
        Screenshot(window.window, "sheet-help");

        // the Info sheet: the image, the sharpening amounts, and the rendered pixel under the
        // pointer with its place
        Choose(KW_LOWER_TAB, LOWER_TAB_INFO);
        EXPECT_EQ(std::string(GetControlText(KW_IMAGE_INFO)).substr(0, 23), "900 x 700 pixel, 8-bit\n");
        EXPECT_EQ(std::string(GetControlText(206)).substr(0, 9), "Edges:   ") << GetControlText(206);
        const WorkRect r = gFilterState.workRect;
        const int px = r.left + 40, py = r.top + 30;
        RealMouse(ScreenOf(px, py));
        char readout[64];
        snprintf(readout, sizeof readout, "R: %03d, G: %03d, B: %03d", GetArrayCell(98, px - r.left, py - r.top, 0),
                 GetArrayCell(98, px - r.left, py - r.top, 1), GetArrayCell(98, px - r.left, py - r.top, 2));
        EXPECT_TRUE(PumpUntil([&] { return std::string(GetControlText(208)) == readout; }))
            << GetControlText(208) << " for " << readout;
        EXPECT_EQ(std::string(GetControlText(205)), "x: " + std::to_string(px) + "\ny: " + std::to_string(py));
        Screenshot(window.window, "sheet-info");

        // the hand pans the preview with the left button: the visible part follows the drag
        // and is rendered anew
        DispatchControlEvent(KW_HAND_TOOL, EV_COMMAND, 0);
        ASSERT_EQ(window.panMode, 0);
        const WorkRect start = gFilterState.workRect;
        const POINT from = ScreenOf((start.left + start.right) / 2, (start.top + start.bottom) / 2);
        RealDrag(from, {from.x - 60, from.y - 40}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
                 [&] { return window.panning == 1; });
        EXPECT_TRUE(PumpUntil([&] { return window.panning == 0 && idle(); }));
        EXPECT_EQ(gFilterState.workRect.left, start.left + 60);
        EXPECT_EQ(gFilterState.workRect.top, start.top + 40);

        // with the sample-area tool the right button pans and the left button draws the area
        DispatchControlEvent(200, EV_COMMAND, 0);
        ASSERT_EQ(product.currentTool, 1);
        SetControlValue(KW_EVALUATE, 0);
        const WorkRect before = gFilterState.workRect;
        const POINT middle = ScreenOf((before.left + before.right) / 2, (before.top + before.bottom) / 2);
        RealDrag(middle, {middle.x - 30, middle.y - 20}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP,
                 [&] { return window.panning == 1; });
        EXPECT_TRUE(PumpUntil([&] { return window.panning == 0 && idle(); }));
        EXPECT_EQ(gFilterState.workRect.left, before.left + 30);
        EXPECT_EQ(gFilterState.workRect.top, before.top + 20);
        const WorkRect v = gFilterState.workRect;
        const POINT a = ScreenOf(v.left + 20, v.top + 30), b = ScreenOf(v.left + 100, v.top + 80);
        RealDrag(a, b, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP,
                 [&] { return product.interactionState == INTERACTION_SAMPLE_DRAG; });
        EXPECT_TRUE(PumpUntil([&] { return product.interactionState == INTERACTION_IDLE && idle(); }));
        EXPECT_EQ(product.sampleArea[0], v.left + 20);
        EXPECT_EQ(product.sampleArea[2], v.top + 30);
        EXPECT_EQ(product.sampleArea[1], v.left + 100);
        EXPECT_EQ(product.sampleArea[3], v.top + 80);
        EXPECT_EQ(GetControlValue(KW_EVALUATE), 1);
        Screenshot(window.window, "preview-sample-area");

        // the Navigator sheet: the picture made on its first showing; a click on it brings
        // that part of the picture into the preview
        ASSERT_EQ(GetArrayInfo(19, ARRAYINFO_WIDTH), 0);
        Choose(KW_LOWER_TAB, LOWER_TAB_NAVIGATOR);
        EXPECT_GT(GetArrayInfo(19, ARRAYINFO_WIDTH), 0);
        EXPECT_TRUE(Shown(KW_NAVIGATOR));
        RedrawWindow(window.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        int nw = 0, nh = 0;
        std::set<uint32_t> colours;
        for (uint32_t c : testdriver::CaptureClient(GetUsedControl(KW_NAVIGATOR)->window, &nw, &nh))
            colours.insert(c);
        EXPECT_GT(colours.size(), 50u) << "the navigator shows the picture";
        Screenshot(window.window, "sheet-navigator");
        RECT nav = {};
        GetWindowRect(GetUsedControl(KW_NAVIGATOR)->window, &nav);
        const WorkRect beforeClick = gFilterState.workRect;
        const POINT corner = {nav.left + 3, nav.top + 3};
        RealMouse(corner);
        PumpUntil([&] {
            POINT c;
            return GetCursorPos(&c) && c.x == corner.x && c.y == corner.y;
        });
        RealMouse(corner, MOUSEEVENTF_LEFTDOWN);
        RealMouse(corner, MOUSEEVENTF_LEFTUP);
        EXPECT_TRUE(PumpUntil([&] { return idle() && gFilterState.workRect.left < beforeClick.left; }))
            << gFilterState.workRect.left << " from " << beforeClick.left;
    });
}
}   // namespace
