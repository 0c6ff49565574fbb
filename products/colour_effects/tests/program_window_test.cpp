// Huevara's window as a program runs it, in this process: the first show on the Main page and
// on another page, the Delete key of the curve editor, the Tone curve's graph without zone
// bands, the linked triples of the Colorshift, the page resets by Shift+click, the colour slot
// frame, the hover help's shared rows, the Disable menu with no effect in use and the preset
// list's menu with the gradient variants.
#include "huevara_program_window.h"
#include "products/effects/tests/effects_hover_checks.h"
#include "products/effects/tests/effects_menu_answers.h"
#include "products/effects/window/effects_menus.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_lists.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

#include <windows.h>

using namespace huevara_test;
using product_window::Choose;

namespace {

enum {
    SAT_FIX = 38,
    SLOT_FRAME = 158,
    COLORSHIFT_TYPE = 270,
    COLORSHIFT_INTENSITY = 50,
    RED_HUE = 51,
    GREEN_HUE = 52,
    BLUE_HUE = 53,
    HUE_LINK = 47,
    RED_SAT = 291,
    GREEN_SAT = 292,
    BLUE_SAT = 293,
    SAT_LINK = 36,
    GRAD_SHADOWS = 231,          // where Grisella keeps its conversion colour box
    TONE_INTENSITY = 19,         // on the Tone sheet of 352
    COLOR_INTENSITY = 44,        // on the Color sheet of 348
    RED_INTENSITY = 245,         // on the Red sheet of 370
    TONE_SHEETS = 352,
};

bool Sent(int control, int previous = 0)
{
    for (const auto &c : gCommands)
        if (c.first == control && c.second == previous)
            return true;
    return false;
}

// Whether the curve was asked to paint while the window's first show was handled: the events
// the first show sends itself are examined one level deeper than the first show.
bool gInFirstShow, gCurvePaintedAtFirstShow;
void WatchFirstShow(int index, int event, int previous)
{
    RecordCommand(index, event, previous);
    if (event == EV_FIRST_SHOWN)
        gInFirstShow = true;
    else if (GetHandlerDepth() <= 1)
        gInFirstShow = false;
    else if (gInFirstShow && index == EC_CURVE && event == EV_DRAW)
        gCurvePaintedAtFirstShow = true;
}

struct HuevaraFrameTest : HuevaraProgramTest {
    void SetUp() override
    {
        HuevaraProgramTest::SetUp();
        gCommands.clear();
        gEvents.clear();
        gInFirstShow = gCurvePaintedAtFirstShow = false;
        SetEventWatcherForTests(WatchFirstShow);
    }
};

// The curve editor's pixels as the window shows them (BGRA rows).
std::vector<uint32_t> CurvePixels()
{
    DispatchControlEvent(EC_CURVE, EV_DRAW, 0);
    Pump(50);
    HWND w = WindowOf(EC_CURVE);
    RECT r;
    GetClientRect(w, &r);
    const int width = r.right, height = r.bottom;
    std::vector<uint32_t> pixels((size_t)(width > 0 && height > 0 ? width * height : 0));
    if (pixels.empty())
        return pixels;
    HDC dc = GetDC(w);
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    GdiFlush();
    memcpy(pixels.data(), bits, pixels.size() * 4);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(w, dc);
    return pixels;
}

// ------------------------------------------------------------------ the Main page

TEST_F(HuevaraFrameTest, OnTheMainPageTheCurveIsPaintedAtOnceAndDeleteReachesIt)
{
    HuevaraSettings s;
    s.values[EC_MODE] = MODE_ADVANCED;
    WriteSettings(s);
    WriteWindowState({{EC_MAIN_TAB, PAGE_MAIN}, {TONE_SHEETS, 0}});   // the Tone curve
    Run({Picture()}, [] {
        EXPECT_TRUE(gCurvePaintedAtFirstShow) << "the first show on the Main page paints the curve";

        // Delete and Backspace with the focus in the curve: the curve editor's delete (its
        // mouse move event with 0); the key is consumed
        SetControlFocus(EC_CURVE);
        for (int key : {VK_DELETE, VK_BACK}) {
            gEvents.clear();
            EXPECT_EQ(Key(key), 1) << key;
            bool reached = false;
            for (const SeenEvent &e : gEvents)
                reached |= e.index == EC_CURVE && e.event == EV_MOUSE_MOVE && e.previous == 0;
            EXPECT_TRUE(reached) << key;
        }

        // "Sat Fix" (38) is no zone switch: the Tone curve looks the same either way
        ASSERT_EQ(gCurveGroup, 0);
        SetControlValue(SAT_FIX, 0);
        const std::vector<uint32_t> plain = CurvePixels();
        ASSERT_FALSE(plain.empty());
        SetControlValue(SAT_FIX, 1);
        EXPECT_TRUE(CurvePixels() == plain) << "Sat Fix changed the curve's graph";
        SetControlValue(SAT_FIX, 0);

        // Shift+click on the Main tab: the Color/Bicolor and Red/Green/Blue sheets go back to
        // their defaults and all seven curves to their two points; the Tone sheet stays
        SetControlValue(TONE_INTENSITY, 30);
        SetControlValue(COLOR_INTENSITY, 40);
        SetControlValue(RED_INTENSITY, -50);
        for (int c = 0; c < EFFECTS_CURVES; c++) {
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, 2, 0, c, 159);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, 2, 1, c, 159);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, c, 80);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, c, 100);
            gCurvePointCounts[c] = 3;
        }
        FireControlEvent(EC_MAIN_TAB, EV_SHEET_RESET, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(GetControlValue(TONE_INTENSITY), 30);
        EXPECT_EQ(GetControlValue(COLOR_INTENSITY), 0);
        EXPECT_EQ(GetControlValue(RED_INTENSITY), 0);
        for (int c = 0; c < EFFECTS_CURVES; c++) {
            EXPECT_EQ(gCurvePointCounts[c], 2) << "curve " << c;
            EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, c), 159) << "curve " << c;
            EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, c), 159) << "curve " << c;
        }
    });
}

// ------------------------------------------------------------------ another page

struct HuevaraMenusTest : HuevaraFrameTest {
    void SetUp() override
    {
        HuevaraFrameTest::SetUp();
        gMenus.clear();
        Answer("");
        SetMenuTrackerForTests(TestTracker);
    }
    void TearDown() override
    {
        SetMenuTrackerForTests(nullptr);
        HuevaraFrameTest::TearDown();
    }
};

// The menu bar's menu of button v, as the bar requests it (button 0 is the host's File).
void OpenBarMenu(int button)
{
    SetControlValue(EC_MENU_BAR, button);
    DispatchControlEvent(EC_MENU_BAR, EV_MENU_REQUEST, 0);
}

TEST_F(HuevaraMenusTest, OnAnotherPageTheCurveWaitsAndTheDifferencesHold)
{
    HuevaraSettings s;
    s.values[EC_MODE] = MODE_ADVANCED;
    WriteSettings(s);
    WriteWindowState({{EC_MAIN_TAB, PAGE_FX1}, {354, 1}});   // the Colorshift sheet
    Run({Picture()}, [] {
        EXPECT_FALSE(gCurvePaintedAtFirstShow) << "the curve was painted on the FX1 page";

        // Delete on the FX1 page goes to the dialog manager, even with the focus in the curve
        SetControlFocus(EC_CURVE);
        EXPECT_EQ(Key(VK_DELETE), 0);

        // the Colorshift's triples: with the link on, the green slider takes the two others
        // along while it is dragged; with the link off it moves alone
        struct Triple {
            int link, red, green, blue;
        };
        for (const Triple &t : {Triple{HUE_LINK, RED_HUE, GREEN_HUE, BLUE_HUE},
                                Triple{SAT_LINK, RED_SAT, GREEN_SAT, BLUE_SAT}}) {
            SetControlValue(t.link, 1);
            Drag(t.green, 40);
            EXPECT_EQ(GetControlValue(t.red), 40) << t.green;
            EXPECT_EQ(GetControlValue(t.blue), 40) << t.green;
            Drag(t.red, -20);   // the outer sliders take nothing along
            EXPECT_EQ(GetControlValue(t.green), 40) << t.red;
            EXPECT_EQ(GetControlValue(t.blue), 40) << t.red;
            SetControlValue(t.link, 0);
            Drag(t.green, -70);
            EXPECT_EQ(GetControlValue(t.red), -20) << t.green;
            EXPECT_EQ(GetControlValue(t.blue), 40) << t.green;
        }
        // Huevara has no conversion colour box: with its type at 0 a drag leaves 231 (the
        // Grad's Shadows) alone
        SetControlValue(COLORSHIFT_TYPE, 0);
        SetControlValue(GRAD_SHADOWS, 20);
        Drag(COLORSHIFT_INTENSITY, 60);
        EXPECT_EQ(GetControlValue(GRAD_SHADOWS), 20);

        // Shift+click resets by page: FX1 the Colorshift type's command, Select the colour
        // slots, Mask the method's command, Preset and FX2 nothing of the product's own
        struct ResetCase {
            int page, command;
        };
        for (const ResetCase &r : {ResetCase{PAGE_FX1, COLORSHIFT_TYPE}, ResetCase{PAGE_MASK, EC_MASK_METHOD},
                                   ResetCase{PAGE_FX2, -1}, ResetCase{PAGE_PRESET, -1}}) {
            SetControlValue(EC_MAIN_TAB, r.page);
            gCommands.clear();
            EXPECT_EQ(FireControlEvent(EC_MAIN_TAB, EV_SHEET_RESET, 0, 0, 0, 0, 0, 0), 0) << r.page;
            if (r.command >= 0)
                EXPECT_TRUE(Sent(r.command)) << r.page;
            else
                EXPECT_TRUE(gCommands.empty()) << r.page << ": sent " << gCommands[0].first;
        }
        PutArrayCell(ARRAY_SLOT_TABLE, 3, 0, 0, 25);
        PutArrayCell(ARRAY_SLOT_TABLE, 3, 4, 0, 80);
        SetControlValue(EC_MAIN_TAB, PAGE_SELECT);
        FireControlEvent(EC_MAIN_TAB, EV_SHEET_RESET, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(GetArrayCell(ARRAY_SLOT_TABLE, 3, 0, 0), 0);
        EXPECT_EQ(GetArrayCell(ARRAY_SLOT_TABLE, 3, 4, 0), 50);

        // the colour slot frame: slots 0..6 in steps of 16 units from the first box, 7 and 8
        // at the Gray box
        for (int slot : {0, 3, 6, 7, 8}) {
            SetControlValue(SLOT_FRAME, slot);
            DispatchControlEvent(9, EV_USER, 0);
            const int x = slot <= 6 ? GetControlPosition(150, 0) + 16 * slot : GetControlPosition(157, 0);
            EXPECT_EQ(GetControlPosition(SLOT_FRAME, 0), x) << slot;
        }

        // the hover help: the colour boxes and their frame share row 150, which speaks of hue and
        // saturation; the preset combos 170..182 (182 Huevara's own) share row 170; a slider
        // adds the double-click sentence; in Easy Mode the main tab leaves the box alone
        using namespace effects_hover_checks;
        LoadLanguage(kColourEffectsWindow, 0);
        LanguageFileRows texts = LongTexts(0);
        const std::string colourBoxes = "Click on one of the color boxes to select which color area will be adjusted in "
                                        "the image. You can select individual brightness, contrast, hue and saturation "
                                        "settings for each color.";
        EXPECT_EQ(texts.rows[150], colourBoxes);
        const std::pair<int, std::string> hovers[] = {
            {150, colourBoxes}, {157, colourBoxes}, {SLOT_FRAME, colourBoxes},
            {170, texts.rows[170]}, {182, texts.rows[170]},
            {GREEN_HUE, texts.rows[GREEN_HUE] + " " + texts.rows[409]},
            {EC_MAIN_TAB, texts.rows[EC_MAIN_TAB] + " " + texts.rows[412]},
            {EC_PREVIEW_TABS, texts.rows[EC_PREVIEW_TABS]},
        };
        for (const auto &h : hovers) {
            EXPECT_FALSE(h.second.empty()) << h.first;
            EXPECT_EQ(HelpAfterEntering(h.first), h.second) << "control " << h.first;
        }
        SetControlValue(EC_MODE, MODE_EASY);
        SetControlText(326, "kept");
        FireControlEvent(EC_MAIN_TAB, EV_MOUSE_ENTER, 0, WM_MOUSEMOVE, 0, 0, 1, 0);
        EXPECT_STREQ(GetControlText(326), "kept");
        SetControlValue(EC_MODE, MODE_ADVANCED);
        EXPECT_TRUE(HelpKeptWhileSwitchedOff(GREEN_HUE));

        // no effect in use: the Disable menu holds one greyed "No effect is active"
        for (int n : {COLORSHIFT_INTENSITY, RED_HUE, GREEN_HUE, BLUE_HUE, RED_SAT, GREEN_SAT, BLUE_SAT, GRAD_SHADOWS})
            SetControlValue(n, 0);
        SetControlValue(EC_MAIN_TAB, PAGE_PRESET);
        ASSERT_EQ(FlagActiveGroups(), 0);
        Answer("No effect is active");
        OpenBarMenu(3);
        ASSERT_EQ(gMenus.size(), 1u);
        ASSERT_EQ(gMenus[0].entries.size(), 1u);
        EXPECT_EQ(gMenus[0].entries[0].id, 1);
        EXPECT_EQ(gMenus[0].entries[0].text, "No effect is active");
        EXPECT_TRUE(gMenus[0].entries[0].state & MFS_GRAYED);
        // the preset list's menu with no group in use: none at all
        Answer("");
        EXPECT_EQ(DispatchControlEvent(EC_PRESET_LIST, EV_MENU_REQUEST, 0), 1);
        EXPECT_TRUE(gMenus.empty());

        // with the Colorshift on, the Disable menu lists it and switches it off
        SetControlValue(COLORSHIFT_INTENSITY, 60);
        ASSERT_GT(FlagActiveGroups(), 0);
        Answer("");
        OpenBarMenu(3);
        ASSERT_EQ(gMenus.size(), 1u);
        for (const MenuEntry &e : gMenus[0].entries)
            EXPECT_NE(e.text, "No effect is active");
        SetControlValue(COLORSHIFT_INTENSITY, 0);

        // the preset list's menu on a "Color Grad" preset (category 6, item 9 of the category
        // filter): the groups in use, then a separator and the seven variants of combo 182;
        // "Reflector" sets 182 to 6 and sends its command
        Choose(EC_CATEGORY_COMBO, 9);
        Choose(EC_PRESET_LIST, 1);
        ASSERT_EQ(GetPresetCategory(GetSelectedPreset()), 6);
        const int groups = FlagActiveGroups();
        ASSERT_GT(groups, 0);
        gCommands.clear();
        Answer("Reflector");
        EXPECT_EQ(DispatchControlEvent(EC_PRESET_LIST, EV_MENU_REQUEST, 0), 1);
        ASSERT_EQ(gMenus.size(), 1u);
        const std::vector<MenuEntry> &entries = gMenus[0].entries;
        ASSERT_EQ((int)entries.size(), groups + 8);
        for (int i = 0; i < groups; i++)
            EXPECT_EQ(entries[i].text.substr(entries[i].text.size() - 3), "...") << entries[i].text;
        EXPECT_TRUE(entries[groups].separator);
        EXPECT_EQ(entries[groups].id, 100);
        const char *const variants[] = {"Up", "Down", "Left", "Right", "Out", "In", "Reflector"};
        for (int v = 0; v < 7; v++) {
            EXPECT_EQ(entries[groups + 1 + v].id, 101 + v);
            EXPECT_EQ(entries[groups + 1 + v].text, variants[v]);
        }
        EXPECT_EQ(GetControlValue(182), 6);
        EXPECT_TRUE(Sent(182));

        // a preset of another category (Vignette, category 13, item 16): only the groups; the
        // menu closed without a choice changes nothing
        Choose(EC_CATEGORY_COMBO, 16);
        Choose(EC_PRESET_LIST, 1);
        ASSERT_EQ(GetPresetCategory(GetSelectedPreset()), 13);
        std::vector<int> before;
        for (int n = 0; n < 310; n++)
            before.push_back(GetControlValue(n));
        gCommands.clear();
        Answer("");
        EXPECT_EQ(DispatchControlEvent(EC_PRESET_LIST, EV_MENU_REQUEST, 0), 1);
        ASSERT_EQ(gMenus.size(), 1u);
        EXPECT_EQ((int)gMenus[0].entries.size(), FlagActiveGroups());
        for (const MenuEntry &e : gMenus[0].entries)
            EXPECT_FALSE(e.separator);
        for (int n = 0; n < 310; n++)
            EXPECT_EQ(GetControlValue(n), before[n]) << n;
        EXPECT_TRUE(gCommands.empty());
    });
}

} // namespace
