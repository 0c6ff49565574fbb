// Keenwick's window as the user meets it, run in this process: every control of the table
// with its fields, each mode's panel (what each item of tab 107 shows, what no item shows, the
// places that move, the tab's captions and sheet shift), every mode and back to Advanced giving
// the same panel, and the language switch. With QV_KEENWICK_SCREENSHOTS naming a folder, each
// mode's window is also captured there in English and German, to be looked at by eye.
#include "keenwick_window_fixture.h"
#include "products/sharpening/control_table.h"
#include "products/sharpening/mode_layout.h"
#include "products/sharpening/product_texts.h"
#include "host/host_controls.h"
#include "imaging/threads.h"
#include "imaging/arrays.h"

#include <stdlib.h>
#include <initializer_list>
#include <map>
#include <set>

using namespace keenwick_test;

namespace {

const ControlEntry &Entry(int n)
{
    return gParameterBlock->controls[n];
}

std::string Items(int n)
{
    std::string s;
    for (int i = 0; i < GetControlItemCount(n); i++) {
        char text[256] = "";
        GetControlItemText(n, i, text, sizeof text);
        s += (i ? "|" : "") + std::string(text);
    }
    return s;
}

// The controls of tab 107's panel that show under each of its items (-1: under none).
std::map<int, int> PanelByItem()
{
    std::map<int, int> shownOn;
    const int selected = GetControlValue(KW_MAIN_TAB);
    for (size_t i = 0; i < kKeenwickControls.count; i++)
        shownOn[kKeenwickControls.rows[i].n] = -1;
    for (int item = 0; item < GetControlItemCount(KW_MAIN_TAB); item++) {
        SetControlValue(KW_MAIN_TAB, item);
        for (size_t i = 0; i < kKeenwickControls.count; i++) {
            const int n = kKeenwickControls.rows[i].n;
            if (GetSheetOwner(n, 0) == KW_MAIN_TAB && GetEffectiveControlState(n) != 0)
                shownOn[n] = item;
        }
    }
    SetControlValue(KW_MAIN_TAB, selected);
    return shownOn;
}

// ------------------------------------------------------------------ the controls

TEST_F(KeenwickWindowTest, EveryRowOfTheTableIsAControlWithItsFields)
{
    Run({Picture()}, [] {
        // the Advanced layout moves these rows' vertical places (its own places hold)
        const std::set<int> moved = {121, 68, 69, 167, 168, 124, 81, 82, 67};
        // start-up sets the zoom to 100% and the edge map's divisor
        // (and the automatic edge-mask intensity is measured in the first preview)
        // (and the settings file written before the start holds the Auto choices Off)
        const std::set<int> ownValue = {KW_ZOOM, KW_MODE, KW_INTENSITY, 92, 93, 91, 190, 191, 192, KW_AUTO_INTENSITY};
        // the built-in captions that the language file replaces
        const std::map<int, std::string> kCaptionOf = {
            {58, "&Preview"}, {97, "&Reset"}, {112, "&?"}, {127, " Details Map "}, {215, "Language:"}};
        const ControlTable &t = kKeenwickControls;
        EXPECT_EQ(t.count, 174u);
        for (size_t i = 0; i < t.count; i++) {
            const ControlRow &row = t.rows[i];
            SCOPED_TRACE(row.n);
            ASSERT_EQ(GetControlKind(row.n), row.kind);
            const ControlEntry &c = Entry(row.n);
            if (row.place.w >= 0 && row.kind != CK_SLIDER) {
                EXPECT_EQ(c.w, row.place.w);
                EXPECT_EQ(c.h, row.place.h);
            }
            // (the host places OK and Cancel among its own buttons, the manual button between them)
            if (row.place.x >= 0 && (row.anchors & (AF_LEFT | AF_CENTER_X)) == 0 && row.kind != CK_SLIDER &&
                row.n < 254 && row.n != 112) {
                EXPECT_EQ(GetControlPosition(row.n, 0), row.place.x + GetClientWidthDU() - KEENWICK_WINDOW_WIDTH);
            }
            if (row.place.y >= 0 && !moved.count(row.n) && !(row.anchors & AF_BOTTOM) && row.kind != CK_SLIDER) {
                EXPECT_EQ(GetControlPosition(row.n, 1), row.place.y);
            }
            EXPECT_EQ(c.sheetOwner, row.sheet.owner);
            EXPECT_EQ(GetSheetOwner(row.n, 1), row.sheet.owner == -1 ? -1 : row.sheet.index);
            EXPECT_EQ((c.properties & CP_HOVER_EVENTS) != 0, RowHasHoverHelp(row));
            EXPECT_EQ((c.properties & CP_MENU_EVENTS) != 0, (row.flags & CTF_MENU_EVENTS) != 0);
            if (row.range.min != CT_UNSET) {
                EXPECT_EQ(GetControlRange(row.n, 0), row.range.min);
                EXPECT_EQ(GetControlRange(row.n, 1), row.range.max);
            }
            if (row.defaultValue != CT_UNSET) {
                EXPECT_EQ(GetControlDefault(row.n), row.defaultValue);
            }
            if (row.value != CT_UNSET && !ownValue.count(row.n)) {
                EXPECT_EQ(GetControlValue(row.n), row.value);
            }
            if (row.divisor != CT_UNSET) {
                EXPECT_EQ(c.divisor, row.divisor);
            }
            if (row.gamma != CT_UNSET) {
                EXPECT_EQ(c.gamma, row.gamma);
            }
            // the caption or the items, as the English language file gives them
            const std::string text = row.text ? row.text : "";
            if (kCaptionOf.count(row.n)) {
                EXPECT_EQ(std::string(GetControlText(row.n)), kCaptionOf.at(row.n));
            } else if (row.kind == CK_COMBOBOX || row.kind == CK_TAB) {
                std::string items = text;
                for (char &ch : items)
                    if (ch == '\n')
                        ch = '|';
                EXPECT_EQ(Items(row.n), row.n == 216 ? "English|German" : items);
            } else if (row.kind == CK_TEXT || row.kind == CK_BUTTON || row.kind == CK_CHECKBOX ||
                       row.kind == CK_RADIO || row.kind == CK_GROUPBOX) {
                // (not the read-outs the program writes, nor the host's OK and Cancel)
                // (the help box 59 shows the hover text of the control under the pointer)
                static const std::set<int> kWritten = {59, 83, 111, 197, 205, 206, 208, 209, 219, 254, 255};
                if (!kWritten.count(row.n))
                    EXPECT_EQ(std::string(GetControlText(row.n)), text);
            }
            // (the One-Pass Classic workflow that start-up lays out shows its Output caption 43)
            const bool hidden = (row.flags & CTF_HIDDEN) != 0 && row.n != 43;
            EXPECT_EQ(GetControlState(row.n) == 0, hidden);
        }
        EXPECT_EQ(std::string(gFilterState.infoStrings[2]), "Keenwick 2.09");
        EXPECT_EQ(Entry(255).action, ACT_OK);
        EXPECT_EQ(Entry(254).action, ACT_CANCEL);
        EXPECT_EQ(Entry(99).action, ACT_UPDATE_PREVIEW);
        EXPECT_EQ(Entry(210).action, ACT_NONE);
        EXPECT_EQ(Entry(36).action, ACT_UPDATE_PREVIEW);
        EXPECT_EQ(Entry(92).action, ACT_NONE);
        // values that carry a unit: the radii in tenths, the colour boxes their colour
        EXPECT_EQ(std::string(GetControlText(31)), "Mode");
        EXPECT_EQ(GetControlBackColor(141), RGB(185, 166, 150));
        EXPECT_EQ(GetControlValue(144), (int)RGB(137, 173, 218));
        EXPECT_EQ(GetControlBackColor(80), RGB(255, 255, 255));
        EXPECT_EQ(GetControlValue(207), (int)RGB(128, 128, 128));
        EXPECT_TRUE(GetWindowLongA(Entry(60).window, GWL_STYLE) & BS_PUSHLIKE);
        EXPECT_TRUE(GetWindowLongA(Entry(150).window, GWL_EXSTYLE) & WS_EX_STATICEDGE);
        EXPECT_TRUE(GetWindowLongA(Entry(80).window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_EQ(Entry(5).divisor, 10);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 11);
        // the processor count follows the Multi-CPU caption
        char cpus[64];
        const int n = GetCpuCount();
        snprintf(cpus, sizeof cpus, "Multi-CPU Off (%d CPU%s)", n, n > 1 ? "s" : "");
        EXPECT_EQ(std::string(GetControlText(219)), cpus);
        EXPECT_EQ(GetControlState(219) & CS_ENABLED, n > 1 ? CS_ENABLED : 0);
        // the language's captions replace the built-in ones
        EXPECT_EQ(std::string(GetControlText(97)), "&Reset");
        EXPECT_EQ(std::string(GetControlText(67)), "Resaturate");
        EXPECT_EQ(Items(216), "English|German");
        // the manual button sits between the host's Save As and Exit, clear of both
        const int okRight = GetControlPosition(255, 0) + GetControlPosition(255, 2);
        EXPECT_GE(GetControlPosition(112, 0), okRight);
        EXPECT_LE(GetControlPosition(112, 0) + GetControlPosition(112, 2), GetControlPosition(254, 0));
        // the preview fills the left part
        EXPECT_EQ(GetControlPosition(251, 0), 5);
        EXPECT_EQ(GetControlPosition(251, 1), 22);
    });
}

// ------------------------------------------------------------------ mode layouts

struct ModeCase {
    int mode;
    const char *captions;            // tab 107's items
    int shift;                       // ModeSheetShift
    std::vector<std::pair<int, int>> shown;   // control, the item of tab 107 that shows it
    std::vector<int> off;            // on no item of the tab
    std::vector<std::pair<int, int>> y;       // control, its vertical place
};

const ModeCase kModes[] = {
    {MODE_EASY, "Auto|Manual", 0,
     {{92, 0}, {93, 0}, {91, 0}, {85, 0}, {60, 0}, {98, 0}, {0, 1}, {2, 1}, {10, 1}, {119, 1}},
     {36, 37, 210, 27, 28, 68, 121, 141, 122, 20, 126},
     {{92, 59}, {119, 59}, {107, 20}}},
    {MODE_UNSHARP_MASK, "Manual|Fix", -1,
     {{27, 0}, {28, 0}, {0, 0}, {10, 0}, {12, 0}, {68, 1}, {121, 1}, {78, 1}, {198, 1}},
     {92, 36, 124, 81, 82, 67, 141, 122, 126},
     {{119, 59}, {121, 46}, {129, 104}}},
    {MODE_SOFT_BLUR, "Manual|Mask", -1,
     {{11, 0}, {12, 0}, {120, 0}, {129, 1}, {78, 1}, {79, 1}, {122, 1}, {9, 1}, {5, 1}, {150, 1}, {166, 1}},
     {0, 2, 10, 119, 27, 28, 68, 121, 198, 124, 81, 123, 141, 148, 92},
     {{129, 75}, {78, 85}, {79, 95}}},
    {MODE_NOISE_REDUCTION, "Manual|Mask", -1,
     {{11, 0}, {12, 0}, {42, 0}, {120, 0}, {124, 0}, {81, 0}, {82, 0}, {67, 0}, {129, 1}, {122, 1}, {7, 1}},
     {0, 2, 10, 119, 27, 28, 68, 121, 198, 123, 141},
     {{120, 81}, {11, 102}, {12, 112}, {42, 122}, {129, 75}, {78, 85}, {79, 95}, {124, 152}}},
    {MODE_SPECIAL_EFFECT, "Effect", -4,
     {{125, 0}, {20, 0}, {80, 0}, {152, 0}, {122, 0}, {9, 0}, {44, 0}, {150, 0}, {166, 0}},
     {198, 126, 24, 29, 40},
     {{122, 125}}},
    {MODE_CLASSIC, "Manual|Fix|Mask", -1,
     {{0, 0}, {119, 0}, {120, 0}, {68, 1}, {121, 1}, {129, 1}, {78, 1}, {198, 1}},
     {164, 165, 36, 37, 27, 28, 124, 81, 82, 67, 123, 141, 142, 147, 148},
     {{107, 71}, {104, 17}, {92, 23}, {93, 37}, {91, 51}, {60, 24}, {61, 39}, {85, 55}, {105, 68}, {119, 89},
      {0, 100}, {2, 120}, {120, 141}, {42, 182}, {163, 88}, {168, 138}, {129, 156}, {198, 186}}},
    {MODE_ADVANCED, "Auto|Manual|Fix|Mask|Effect", 0,
     {{36, 0}, {92, 0}, {0, 1}, {68, 2}, {124, 2}, {81, 2}, {141, 3}, {122, 3}, {126, 4}, {20, 4}},
     {},
     {{107, 20}, {121, 46}, {124, 152}, {81, 162}, {67, 185}, {129, 104}}},
};

TEST_F(KeenwickWindowTest, EachModeShowsItsPanelWithItsCaptionsAndSheets)
{
    Run({Picture()}, [] {
        const int w = GetClientWidthDU();
        for (const ModeCase &m : kModes) {
            SCOPED_TRACE(m.mode);
            Choose(KW_MODE, m.mode);
            EXPECT_EQ(Items(KW_MAIN_TAB), m.captions);
            EXPECT_EQ(ModeSheetShift(), m.shift);
            std::map<int, int> panel = PanelByItem();
            for (auto [n, item] : m.shown) {
                if (GetControlState(n) == 0)   // hidden by its own layout (Method, Workflow): its sheet holds
                    continue;
                EXPECT_EQ(panel[n], item) << "control " << n;
            }
            for (int n : m.off)
                EXPECT_EQ(panel[n], -1) << "control " << n;
            for (auto [n, y] : m.y)
                EXPECT_EQ(GetControlPosition(n, 1), y) << "control " << n;
            if (m.mode == MODE_CLASSIC) {
                // the Auto choices stand above the tab on every item
                for (int n : {104, 98, 90, 92, 85, 105, 35, 93, 34, 91, 60, 61})
                    EXPECT_EQ(GetSheetOwner(n, 0), -1) << n;
                EXPECT_EQ(GetControlPosition(60, 0), w - 45);
                EXPECT_EQ(GetControlPosition(104, 0), w - 170);
            }
        }
    });
}

TEST_F(KeenwickWindowTest, EveryModeAndBackToAdvancedGivesTheSamePanel)
{
    Run({Picture()}, [] {
        struct Seen {
            int owner, sheet, x, y, w, h, state;
            bool operator==(const Seen &o) const
            {
                return owner == o.owner && sheet == o.sheet && x == o.x && y == o.y && w == o.w && h == o.h &&
                       state == o.state;
            }
        };
        auto record = [] {
            std::map<int, Seen> seen;
            for (size_t i = 0; i < kKeenwickControls.count; i++) {
                const int n = kKeenwickControls.rows[i].n;
                seen[n] = {GetSheetOwner(n, 0), GetSheetOwner(n, 1), GetControlPosition(n, 0), GetControlPosition(n, 1),
                           GetControlPosition(n, 2), GetControlPosition(n, 3), GetControlState(n)};
            }
            return seen;
        };
        const std::map<int, Seen> advanced = record();
        const std::string captions = Items(KW_MAIN_TAB);
        // one way through the modes, then back the other way, each time back to Advanced
        for (int m : {0, 1, 3, 4, 5, 7, 5, 4, 3, 1, 0, 7}) {
            SCOPED_TRACE(m);
            Choose(KW_MODE, m);
            Choose(KW_MODE, MODE_ADVANCED);
            const std::map<int, Seen> again = record();
            for (const auto &[n, s] : advanced)
                EXPECT_TRUE(again.at(n) == s) << "control " << n;
            EXPECT_EQ(Items(KW_MAIN_TAB), captions);
            EXPECT_EQ(ModeSheetShift(), 0);
        }
        // the same mode again changes nothing
        SetControlValue(KW_WIDTH, 55);
        EXPECT_EQ(ApplyModeLayout(MODE_ADVANCED, MODE_ADVANCED), 0);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 55);
    });
}

TEST_F(KeenwickWindowTest, TheModesPresetTheirValuesAndTheSplitViewList)
{
    Run({Picture()}, [] {
        SetControlValue(KW_SPLIT_VIEW, SPLIT_SHARPEN_VERT);
        SetControlValue(KW_GLOW, 40);
        SetControlValue(KW_WIDTH, 60);
        SetControlValue(92, 5);
        Choose(KW_MODE, MODE_SOFT_BLUR);
        EXPECT_EQ(GetControlValue(KW_SPLIT_VIEW), SPLIT_OFF);
        EXPECT_EQ(GetControlItemCount(KW_SPLIT_VIEW), 6);
        EXPECT_EQ(GetControlValue(KW_GLOW), 0);
        EXPECT_EQ(GetControlValue(92), 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 0);
        EXPECT_EQ(GetControlValue(KW_SOFTEN), 50);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 80);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 80);
        EXPECT_EQ(GetControlValue(KW_EQUALIZE), -100);
        Choose(KW_MODE, MODE_SPECIAL_EFFECT);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 10);
        SetControlValue(152, 1);
        SetControlValue(KW_EDGE_MASK_VIEW, MASK_VIEW_CARTOON_NEGATIVE);
        // leaving Special Effect clears the edge-mask view and its buttons
        Choose(KW_MODE, MODE_ADVANCED);
        EXPECT_EQ(GetControlValue(152), 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_MASK_VIEW), MASK_VIEW_OFF);
        EXPECT_EQ(GetControlItemCount(KW_SPLIT_VIEW), 14);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 20);
        // a separator of the Mode combo is stepped over in the direction of travel
        Choose(KW_MODE, 6);
        EXPECT_EQ(GetControlValue(KW_MODE), MODE_CLASSIC);
        Choose(KW_MODE, 6);
        EXPECT_EQ(GetControlValue(KW_MODE), MODE_SPECIAL_EFFECT);
    });
}

// ------------------------------------------------------------------ language

TEST_F(KeenwickWindowTest, TheLanguageSwitchRecaptionsTheWindowAndKeepsTheSettings)
{
    Run({Picture()}, [] {
        Choose(KW_MODE, MODE_SOFT_BLUR);
        SetControlValue(KW_SURFACE_RADIUS, 120);
        SetControlValue(KW_WIDTH, 70);
        SetControlValue(57, 6);
        Choose(216, 1);
        EXPECT_EQ(Items(KW_MAIN_TAB), "Manuell|Maske");
        EXPECT_EQ(Items(KW_LOWER_TAB), "Hilfe|Navigator|Info|Kalibrieren|Optionen");
        EXPECT_EQ(std::string(GetControlText(31)), "Modus");
        EXPECT_EQ(GetControlItemCount(KW_SPLIT_VIEW), 6);
        EXPECT_EQ(ModeSheetShift(), -1);
        // neither the layout nor the new lists touch a setting
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 120);
        EXPECT_EQ(GetControlValue(KW_WIDTH), 70);
        EXPECT_EQ(GetControlValue(57), 6);
        EXPECT_EQ(GetControlValue(216), 1);
        EXPECT_EQ(std::string(KeenwickShortText(82)), "R\xFC" "ckg\xE4ngig");
        Choose(216, 0);
        EXPECT_EQ(Items(KW_MAIN_TAB), "Manual|Mask");
        EXPECT_EQ(std::string(KeenwickLongText(LONG_NO_DESCRIPTION)), "Sorry, no description available...");
    });
}

// ------------------------------------------------------------------ screenshots

TEST_F(KeenwickWindowTest, ScreenshotsOfEveryModeInBothLanguages)
{
    const char *folder = getenv("QV_KEENWICK_SCREENSHOTS");
    if (!folder || !*folder)
        GTEST_SKIP() << "QV_KEENWICK_SCREENSHOTS names no folder";
    const std::string out = folder;
    Run({Picture(600, 400)}, [out] {
        for (int language : {0, 1}) {
            Choose(216, language);
            for (int m : {0, 1, 3, 4, 5, 7, 8}) {
                Choose(KW_MODE, m);
                for (int item = 0; item < GetControlItemCount(KW_MAIN_TAB); item++) {
                    Choose(KW_MAIN_TAB, item);
                    Choose(KW_LOWER_TAB, item);
                    Pump(150);
                    int w = 0, h = 0;
                    std::vector<uint32_t> px = testdriver::CaptureClient(gFilterWindow.window, &w, &h);
                    qvfix::Image image;
                    image.w = w;
                    image.h = h;
                    image.px.resize((size_t)w * h * 3);
                    for (size_t i = 0; i < px.size(); i++) {
                        image.px[i * 3] = (uint16_t)(px[i] >> 16 & 255);
                        image.px[i * 3 + 1] = (uint16_t)(px[i] >> 8 & 255);
                        image.px[i * 3 + 2] = (uint16_t)(px[i] & 255);
                    }
                    char name[64];
                    snprintf(name, sizeof name, "%s-mode%d-tab%d.png", language ? "de" : "en", m, item);
                    std::string written = hostfix::WritePng(name, image);
                    CopyFileA(written.c_str(), (out + "\\" + name).c_str(), FALSE);
                }
            }
        }
    });
}

}   // namespace
