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

}   // namespace
