// Grisella's window: the commands that rearrange it. The type combos and options on a table of
// (value, controls shown and hidden, places, captions); the random seeds and brush buttons;
// the colour slots' store and load; the merged slider pairs; a colour box through the colour
// dialog; the Mode switch there and back between every pair of Modes.
#include "grisella_program_window.h"
#include "grisella_dialog_steps.h"
#include "grisella_layout_checks.h"
#include "products/effects/tests/effects_window_test.h"
#include "products/effects/window/effects_layout_commands.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_tools.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_preset_files.h"
#include "framework/language_texts.h"
#include "framework/window_layout.h"
#include "products/effects/effects_controls.h"
#include "imaging/arrays.h"

#include <time.h>
#include <map>

using namespace grisella_test;

namespace {

int Y(int n)
{
    return GetControlPosition(n, 1);
}
int H(int n)
{
    return GetControlPosition(n, 3);
}
bool On(int n)
{
    return GetControlState(n) != 0;
}
std::string Text(int n)
{
    return GetControlText(n);
}

// A command as the product sends it: the value set, then the command with the previous value.
int Command(int control, int value, int previous)
{
    SetControlValue(control, value);
    return DispatchControlEvent(control, EV_COMMAND, previous);
}

// ------------------------------------------------------------------ type combos

// A relation between places that a layout must hold: y(a) = y(b) + dy, or, with b -1, the
// height of a is dy.
struct Place {
    int a, b, dy;
};
struct Caption {
    int n;
    const char *text;
};
struct LayoutCase {
    const char *what;
    int control, value, previous;
    int settled;   // the value after the command (separator rows passed over)
    std::vector<int> shown, hidden;
    std::vector<Place> places;
    std::vector<Caption> captions;
    std::function<void()> before = nullptr;
};

TEST_F(GrisellaProgramTest, EveryTypeComboLaysOutItsGroupByItsValue)
{
    // the settings restored at the start hold Solarization with Double
    GrisellaSettings settings;
    settings.values[36] = 3;
    settings.values[125] = 1;
    WriteSettings(settings);
    const std::string folder = appData + "\\";
    Run({}, [&] {
        // Lab FX laid out as the restored settings and the loaded presets have it: its type's
        // sliders, Double's second amount only where the type offers Double
        struct LabFxCase {
            int type, doubleOn;
            std::vector<int> shown, hidden;
            int box;
        };
        const LabFxCase labFx[] = {
            {3, 1, {125, 132, 47}, {34, 207, 54}, 58},   // (as restored at the start)
            {1, 0, {34, 207, 54, 78}, {125, 132, 47}, 68},
            {0, 1, {132}, {125, 47, 34, 207, 54}, 48},
            {4, 1, {125, 132, 47}, {34, 207, 54, 78}, 58},
            {4, 0, {125, 132}, {47}, 48},
        };
        for (const LabFxCase &c : labFx) {
            const std::string what = "Lab FX " + std::to_string(c.type) + (c.doubleOn ? " Double" : "");
            if (&c != &labFx[0]) {
                // a preset of the Lab FX group alone, loaded over another layout
                SetControlValue(36, c.type);
                SetControlValue(125, c.doubleOn);
                int flags[EFFECT_GROUPS] = {};
                flags[4] = 1;
                const std::string path = folder + "labfx.gvp";
                ASSERT_EQ(WritePresetFile(path.c_str(), flags, 0), 1);
                Command(36, 2, c.type);
                ASSERT_EQ(LoadPresetFile(path.c_str(), 1), 1);
            }
            EXPECT_EQ(GetControlValue(36), c.type) << what;
            for (int n : c.shown)
                EXPECT_TRUE(On(n)) << what << ": " << n << " shown";
            for (int n : c.hidden)
                EXPECT_FALSE(On(n)) << what << ": " << n << " hidden";
            EXPECT_EQ(H(296), c.box) << what;
        }

        const int boxHome = GetControlHomeRect(201, 3);
        ASSERT_EQ(boxHome, 58);
        const LayoutCase cases[] = {
            // the conversion: separator rows passed over in the direction of the move
            {"Standard, up onto the separator", 270, 1, 2, 0, {50, 231}, {51, 52, 53}, {{232, 50, 10}, {233, 50, 20}, {201, -1, 58}}, {{50, "Hue"}}},
            {"Color Filter, down onto it", 270, 1, 0, 2, {}, {50, 231, 51, 52, 53}, {{232, 50, 10}, {233, 50, 20}, {201, -1, 58}}, {}},
            {"code's -1 onto the lower separator", 270, 5, -1, 6, {50}, {231, 51, 52, 53}, {{232, 50, 10}}, {{50, "Range"}}},
            {"Infra-Red, up onto it", 270, 5, 6, 4, {}, {50, 231}, {}, {}},
            {"Split B&W", 270, 7, 0, 7, {50, 51, 52, 53}, {231}, {{232, 53, 13}, {233, 53, 23}, {201, -1, 95}}, {{50, "Shadow-Hue"}}},
            {"Color Filter after Split", 270, 0, 7, 0, {50, 231}, {51, 52, 53}, {{232, 50, 10}, {233, 50, 20}, {201, -1, 58}}, {{50, "Hue"}}},
            // Lab FX
            {"Solarization with Double", 36, 3, 0, 3, {125, 132, 47}, {34, 207, 54, 78}, {{296, -1, 58}}, {{132, "Amount A"}},
             [] { SetControlValue(125, 1); }},
            {"Monochrome", 36, 1, 3, 1, {34, 207, 54, 78}, {125, 132, 47}, {{296, -1, 68}}, {}},
            {"Lith Film", 36, 0, 1, 0, {132}, {125, 47, 34, 207, 54, 78}, {{296, -1, 48}}, {{132, "Amount"}}},
            {"Posterization", 36, 2, 0, 2, {132, 78}, {125, 47}, {{296, -1, 48}}, {}},
            {"Pseudo-Solarization, single", 36, 4, 2, 4, {125, 132}, {47, 78}, {{296, -1, 48}}, {{132, "Amount"}},
             [] { SetControlValue(125, 0); }},
            {"Double on", 125, 1, 0, 1, {47}, {}, {{296, -1, 58}}, {{132, "Amount A"}}},
            {"Double off", 125, 0, 1, 0, {}, {47}, {{296, -1, 48}}, {{132, "Amount"}}},
            // Diffusion's gradient
            {"Diffusion None", 75, 0, 3, 0, {}, {280, 274, 275, 276, 277}, {{277, 276, 0}}, {}},
            {"Diffusion Circular", 75, 3, 0, 3, {280, 274, 275, 276, 277}, {}, {{277, 276, 10}}, {{274, "Size"}}},
            {"Diffusion Linear", 75, 1, 3, 1, {280, 274, 275, 277}, {276}, {{277, 276, 0}}, {{274, "Offset"}}},
            // ND-Grad
            {"ND-Grad Circular", 227, 2, 0, 2, {234}, {}, {{188, 234, 10}}, {{186, "Size"}}},
            {"ND-Grad Linear Middle", 227, 1, 2, 1, {}, {234}, {{188, 234, 0}}, {{186, "Offset"}}},
            // the frame's edge
            {"Frame edge None", 283, 0, 3, 0, {}, {284, 264, 271, 272, 273, 281, 282, 278, 279}, {}, {}},
            {"Frame edge Petal", 283, 3, 0, 3, {284, 264, 271, 272, 273, 281, 282}, {278, 279}, {}, {}},
            {"Frame edge Random", 283, 6, 3, 6, {284, 264, 271, 272, 273, 281, 282, 278, 279}, {}, {}, {}},
            // Tonal Look's separator
            {"Tonal Look up from the first Stonevale row", 208, 5, 6, 4, {}, {}, {}, {}},
            {"Tonal Look down from Bright", 208, 5, 4, 6, {}, {}, {}, {}},
            // the Select page's controls
            {"Selective Color", 358, 1, 0, 1, {150, 157, 158, 60, 64, 67, 240}, {219, 226, 360, 353}, {}, {}},
            {"Selective Tonal", 358, 0, 1, 0, {219, 226, 360, 353}, {150, 157, 158, 60, 64, 67, 240}, {}, {}},
            // the mask's method and brightness type
            {"Mask Linear", 1, 3, 0, 3, {58, 16, 2, 11, 12, 14, 369}, {13, 237, 15, 159, 8, 85}, {{14, 13, 0}}, {{11, "Offset"}}},
            {"Mask Circular", 1, 4, 3, 4, {58, 16, 2, 11, 12, 13, 14, 369}, {237, 159}, {{14, 13, 10}}, {{11, "Size"}}},
            {"Mask separator from Off", 1, 1, 0, 2, {58, 16, 237, 4, 18, 15, 238, 5, 10, 7, 239, 159, 6, 8, 9, 366, 367, 368},
             {2, 11, 12, 13, 14, 85, 86, 87, 369}, {}, {}, [] { SetControlValue(159, 0); }},
            {"Mask Tones", 159, 1, 0, 1, {85, 86, 87}, {8, 9}, {}, {}},
            {"Mask separator from Tonal", 1, 1, 2, 0, {}, {58, 16, 2, 11, 12, 13, 14, 237, 159, 85, 366, 369}, {}, {}},
        };
        // each case in English, then in German (whose captions differ)
        for (int german : {0, 1}) {
            if (german)
                Command(EC_LANGUAGE, 1, 0);
            for (const LayoutCase &c : cases) {
                if (c.before)
                    c.before();
                Command(c.control, c.value, c.previous);
                EXPECT_EQ(GetControlValue(c.control), c.settled) << c.what;
                for (int n : c.shown)
                    EXPECT_TRUE(On(n)) << c.what << ": " << n << " shown";
                for (int n : c.hidden)
                    EXPECT_FALSE(On(n)) << c.what << ": " << n << " hidden";
                for (const Place &p : c.places) {
                    if (p.b < 0) {
                        EXPECT_EQ(H(p.a), p.dy) << c.what << ": height of " << p.a;
                    } else {
                        EXPECT_EQ(Y(p.a), Y(p.b) + p.dy) << c.what << ": " << p.a << " below " << p.b;
                    }
                }
                for (const Caption &t : c.captions) {
                    if (!german)
                        EXPECT_EQ(Text(t.n), t.text) << c.what;
                }
                // on its sheet, every label in sight stands inside its group box and the tab
                for (int n = c.control, owner; (owner = GetSheetOwner(n, 0)) >= 0; n = owner)
                    SetControlValue(owner, GetSheetOwner(n, 1));
                EXPECT_EQ(grisella_layout::LabelsCrossingTheirFrames(EC_MAIN_TAB), "")
                    << c.what << (german ? " (German)" : "");
                // the same command again gives the same layout
                std::vector<int> before;
                for (int n = 0; n < CONTROL_SLOTS; n++)
                    before.push_back(Y(n) * 8 + (On(n) ? 1 : 0) + H(n) * 100000);
                DispatchControlEvent(c.control, EV_COMMAND, c.settled);
                for (int n = 0; n < CONTROL_SLOTS; n++)
                    EXPECT_EQ(before[n], Y(n) * 8 + (On(n) ? 1 : 0) + H(n) * 100000) << c.what << " again: " << n;
            }
        }
        Command(EC_LANGUAGE, 0, 1);

        // the key-colour options move what stands below them, once per change of the value
        const int box = H(287), opacity = Y(EC_BRUSH_OPACITY), apply = Y(288), remove = Y(289);
        for (int on : {1, 1, 0, 0, 1}) {
            Command(EC_MASK_KEY_COLOUR, on, 0);
            const int d = on ? 23 : 0;
            EXPECT_EQ(H(287), box + d) << on;
            EXPECT_EQ(Y(EC_BRUSH_OPACITY), opacity + d) << on;
            EXPECT_EQ(Y(288), apply + d) << on;
            EXPECT_EQ(Y(289), remove + d) << on;
            EXPECT_EQ(On(EC_BRUSH_AMOUNT), on != 0);
            EXPECT_EQ(On(EC_BRUSH_TOLERANCE), on != 0);
        }

        // the brush mask presets: Amount and Tolerance by item, "Off" keeps the Tolerance
        const struct {
            int item, amount, tolerance;
        } presets[] = {{1, 50, 0}, {2, 50, -100}, {3, 100, -100}, {4, 100, 0}, {5, 100, 100}, {0, 0, 100}, {6, 0, 100}};
        for (const auto &p : presets) {
            EXPECT_EQ(Command(EC_MASK_PRESET_BAR, p.item, 0), 0);
            EXPECT_EQ(GetControlValue(EC_BRUSH_AMOUNT), p.amount) << p.item;
            EXPECT_EQ(GetControlValue(EC_BRUSH_TOLERANCE), p.tolerance) << p.item;
        }
    });
}

// ------------------------------------------------------------------ seeds, brush, slots, pairs

// A colour box's command with its colour dialog answered from inside the dialog's own loop:
// the colour typed, then OK (or Cancel); the dialog's caption lands in gDialogTitle.
std::string gDialogTitle;
int AnswerColour(int box, COLORREF typed, bool cancel)
{
    gDialogTitle.clear();
    dialog_steps::RunSteps({cancel ? dialog_steps::CancelColour(&gDialogTitle)
                                   : dialog_steps::AnswerColour(typed, &gDialogTitle)});
    return DispatchControlEvent(box, EV_COMMAND, 0);
}

TEST_F(GrisellaProgramTest, SeedsBrushButtonsSlotsPairsAndColourBoxesDoWhatTheySay)
{
    WriteSettings();
    Run({}, [] {
        // the frame edge's seed: in range, shown at once, new at every press in one second
        SetControlValue(EC_EDGE_SEED, 999999);
        int last = GetControlValue(EC_EDGE_SEED);
        for (int i = 0; i < 25; i++) {
            EXPECT_EQ(Command(278, GetControlValue(278), 0), 0);
            const int seed = GetControlValue(EC_EDGE_SEED);
            EXPECT_GE(seed, 0);
            EXPECT_LE(seed, 999999);
            EXPECT_NE(seed, last) << i;
            EXPECT_EQ(Text(EC_EDGE_SEED), std::to_string(seed));
            last = seed;
        }
        // the grain's and the Aging's seed: the time
        gRenderSeed = 0;
        const int now = (int)time(nullptr);
        EXPECT_EQ(DispatchControlEvent(90, EV_COMMAND, 0), 0);
        EXPECT_GE(gRenderSeed, now);
        EXPECT_LE(gRenderSeed, now + 60);
        EXPECT_EQ(DispatchControlEvent(300, EV_COMMAND, 0), 0);
        EXPECT_GE(GetControlValue(300), now);
        EXPECT_LE(GetControlValue(300), now + 60);

        // the brush buttons on the mask (90) and the last stroke (91)
        auto strokes = [] {
            AllocArray(90, 8, 8, 1, CELL_U8);
            AllocArray(91, 8, 8, 1, CELL_U8);
        };
        strokes();
        EXPECT_EQ(DispatchControlEvent(289, EV_COMMAND, 0), 1);   // Remove
        EXPECT_NE(GetArrayData(90), nullptr);
        EXPECT_EQ(GetArrayData(91), nullptr);
        SetControlValue(EC_BRUSH_OPACITY, 0);
        strokes();
        EXPECT_EQ(DispatchControlEvent(288, EV_COMMAND, 0), 1);   // Apply with Opacity 0 drops the stroke
        EXPECT_NE(GetArrayData(90), nullptr);
        EXPECT_EQ(GetArrayData(91), nullptr);
        EXPECT_EQ(DispatchControlEvent(206, EV_COMMAND, 0), 1);   // Clear
        EXPECT_EQ(GetArrayData(90), nullptr);
        EXPECT_EQ(GetArrayData(91), nullptr);
        SetControlValue(EC_BRUSH_OPACITY, 100);

        // colour slots: the slot left keeps the sliders' values, the slot chosen shows its own
        Command(EC_SELECT_CONTROLS, 1, 0);
        auto setSliders = [](std::vector<int> v) {
            for (int r = 0; r < 5; r++)
                if (r != 3)
                    SetControlValue(60 + r, v[r]);
        };
        auto sliders = [] {
            std::vector<int> v;
            for (int r = 0; r < 5; r++)
                v.push_back(r == 3 ? 0 : GetControlValue(60 + r));
            return v;
        };
        auto column = [](int slot) {
            std::vector<int> v;
            for (int r = 0; r < 5; r++)
                v.push_back(r == 3 ? 0 : GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, slot, r, 0));
            return v;
        };
        Command(EC_SELECTED_SLOT, 0, 0);
        const std::vector<int> red = {10, -20, 30, 0, 40}, gray = {-5, 6, 70, 0, 80};
        setSliders(red);
        EXPECT_EQ(DispatchControlEvent(157, EV_COMMAND, 0), 1);   // Gray
        EXPECT_EQ(GetControlValue(EC_SELECTED_SLOT), 8);
        EXPECT_EQ(column(0), red);
        EXPECT_EQ(sliders(), column(8));
        EXPECT_FALSE(On(EC_HUE_BAR));
        EXPECT_FALSE(On(EC_SLOT_COLOUR_TEXT));
        setSliders(gray);
        EXPECT_EQ(DispatchControlEvent(150, EV_COMMAND, 0), 1);   // Red
        EXPECT_EQ(GetControlValue(EC_SELECTED_SLOT), 0);
        EXPECT_EQ(column(8), gray);
        EXPECT_EQ(sliders(), red);
        EXPECT_TRUE(On(EC_HUE_BAR));
        EXPECT_TRUE(On(EC_SLOT_COLOUR_TEXT));
        DispatchControlEvent(155, EV_COMMAND, 0);   // Blue, then Gray again
        EXPECT_EQ(GetControlValue(EC_SELECTED_SLOT), 5);
        DispatchControlEvent(157, EV_COMMAND, 0);
        EXPECT_EQ(sliders(), gray);
        Command(EC_SELECT_CONTROLS, 0, 1);

        // the six Shadows and Highlights pairs merged into one Contrast slider and parted again
        const int pairs[6][3] = {{27, 25, 26}, {49, 46, 48}, {118, 80, 88}, {249, 247, 248}, {255, 253, 254}, {261, 259, 260}};
        for (const auto &p : pairs) {
            const int check = p[0], a = p[1], b = p[2];
            const int yb = Y(b);
            SetControlValue(a, 10);
            SetControlValue(b, 20);
            EXPECT_EQ(Command(check, 1, 0), 0) << check << ": values differ, the preview follows";
            EXPECT_EQ(GetControlValue(b), 10);
            EXPECT_FALSE(On(b));
            EXPECT_EQ(Y(a), yb - 5);
            EXPECT_EQ(Text(a), "Contrast");
            EXPECT_EQ(Command(check, 1, 1), 1) << check << ": values agree, nothing to render";
            EXPECT_EQ(Command(check, 0, 1), 1);
            EXPECT_TRUE(On(b));
            EXPECT_EQ(Y(a), yb - 10);
            EXPECT_EQ(Y(b), yb);
            EXPECT_EQ(Text(a), "Shadows");
            EXPECT_EQ(Text(b), "Highlights");
            EXPECT_EQ(GetControlValue(b), 10);
        }

        // a colour box through the product's colour dialog, then through the system's
        const int glow = 120;
        const COLORREF before = (COLORREF)GetControlValue(glow);
        SetControlValue(EC_HOST_COLOUR_DIALOG, 0);
        EXPECT_EQ(AnswerColour(glow, RGB(10, 20, 30), false), 0) << "a chosen colour renders";
        EXPECT_FALSE(gDialogTitle.empty()) << "the dialog came up";
        EXPECT_EQ(GetControlValue(glow), (int)RGB(10, 20, 30));
        EXPECT_EQ(GetControlBackColor(glow), RGB(10, 20, 30));
        EXPECT_EQ(AnswerColour(glow, RGB(200, 0, 0), true), 1) << "a cancelled dialog renders nothing";
        EXPECT_EQ(GetControlValue(glow), (int)RGB(10, 20, 30));
        SetControlValue(EC_HOST_COLOUR_DIALOG, 1);
        EXPECT_EQ(AnswerColour(glow, RGB(1, 2, 3), false), 0);
        EXPECT_EQ(GetControlValue(glow), (int)RGB(1, 2, 3));
        EXPECT_EQ(AnswerColour(glow, RGB(4, 5, 6), true), 1);
        EXPECT_EQ(GetControlValue(glow), (int)RGB(1, 2, 3));
        SetControlValue(EC_HOST_COLOUR_DIALOG, 0);
        SetControlValue(glow, (int)before);
    });
}

// ------------------------------------------------------------------ the Mode switch

// What the Mode switch may change of a control: its place, sheet, state and value.
struct ControlLook {
    int x, y, w, h, owner, sheet, state, value;
    bool operator==(const ControlLook &o) const
    {
        return x == o.x && y == o.y && w == o.w && h == o.h && owner == o.owner && sheet == o.sheet &&
               state == o.state && value == o.value;
    }
};
std::ostream &operator<<(std::ostream &s, const ControlLook &c)
{
    return s << "(" << c.x << "," << c.y << " " << c.w << "x" << c.h << " on " << c.owner << "/" << c.sheet
             << " state " << c.state << " value " << c.value << ")";
}
std::vector<ControlLook> Look()
{
    std::vector<ControlLook> all;
    for (int n = 0; n < CONTROL_SLOTS; n++)
        all.push_back({GetControlPosition(n, 0), GetControlPosition(n, 1), GetControlPosition(n, 2),
                       GetControlPosition(n, 3), GetSheetOwner(n, 0), GetSheetOwner(n, 1), GetControlState(n),
                       GetUsedControl(n) ? GetControlValue(n) : 0});
    return all;
}

void SwitchMode(int mode)
{
    Command(EC_MODE, mode, GetControlValue(EC_MODE));
}

int TabPages()
{
    return (int)SendMessageA(WindowOf(EC_MAIN_TAB), TCM_GETITEMCOUNT, 0, 0);
}

const char *const kModes[] = {"Easy", "Quick Edit", "Photography", "Advanced", "Advanced+"};
const int kQuickCombos[] = {170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 189, 190, 191, 192,
                            193, 194, 195, 196, 197, 198, 199, 200};
// The Quick Edit panel with the offsets from its controls' home places.
const struct {
    int n, dx, dy;
} kQuickPanel[] = {{160, -3, -14}, {20, 0, -105}, {25, 0, -105}, {26, 0, -105}, {27, 0, -105}, {22, 0, -105},
                   {50, 0, -52},   {232, 0, -52}, {233, 0, -52}, {219, 0, 76},  {225, 0, 76},  {161, -3, 76},
                   {360, 0, 76},   {142, 0, 76},  {218, 0, 76},  {117, 0, 76}};

// Where the panel's controls stand sideways in Advanced Mode (the window's width decides).
std::map<int, int> gAdvancedX;

// What each Mode shows.
void ExpectModeShows(int mode)
{
    const char *what = kModes[mode];
    EXPECT_EQ(GetAppliedMode(), mode) << what;
    const bool tabShown = mode == MODE_EASY || mode >= MODE_ADVANCED;
    EXPECT_EQ(On(EC_MAIN_TAB), tabShown) << what;
    const int pages[5] = {1, -1, -1, 6, 2};
    if (pages[mode] > 0) {
        EXPECT_EQ(TabPages(), pages[mode]) << what;
    }
    for (int n : kQuickCombos)
        EXPECT_EQ(On(n), mode == MODE_PHOTOGRAPHY) << what << ": " << n;
    for (int n : {(int)EC_GROUP_COMBO, 305, 306})
        EXPECT_EQ(On(n), mode == MODE_ADVANCED_PLUS) << what << ": " << n;
    EXPECT_EQ(On(354), mode != MODE_ADVANCED_PLUS) << what;
    for (const auto &q : kQuickPanel) {
        const bool off = mode == MODE_QUICK_EDIT;
        const bool onSelectSheets = GetHomeSheet(q.n, 0) == EC_SELECT_SHEETS;
        if (!onSelectSheets) {
            EXPECT_EQ(GetSheetOwner(q.n, 0) == -1, off) << what << ": " << q.n;
        }
        if (off) {
            if (!onSelectSheets) {
                EXPECT_TRUE(On(q.n)) << what << ": " << q.n;
            }
            EXPECT_EQ(GetControlPosition(q.n, 0), gAdvancedX[q.n] + q.dx) << what << ": " << q.n;
            EXPECT_EQ(Y(q.n), GetControlHomeRect(q.n, 1) + q.dy) << what << ": " << q.n;
        } else if (mode != MODE_ADVANCED_PLUS) {
            EXPECT_EQ(GetControlPosition(q.n, 0), gAdvancedX[q.n]) << what << ": " << q.n;
            EXPECT_EQ(Y(q.n), GetControlHomeRect(q.n, 1)) << what << ": " << q.n;
        }
    }
    if (mode == MODE_EASY || mode == MODE_PHOTOGRAPHY) {
        EXPECT_EQ(gActiveTool, TOOL_HAND) << what;
    }
}

void ExpectSameLook(const std::vector<ControlLook> &before, const std::string &what)
{
    const std::vector<ControlLook> after = Look();
    for (int n = 0; n < CONTROL_SLOTS; n++)
        EXPECT_EQ(after[n], before[n]) << what << ": control " << n;
}

TEST_F(GrisellaProgramTest, EveryModeThereAndBackLeavesEveryControlAsItWas)
{
    WriteSettings();
    Run({}, [] {
        ASSERT_EQ(GetControlValue(EC_MODE), MODE_ADVANCED);
        // the language's captions, which give the Mode combo its Advanced+ item
        const EffectsLanguage &l = kBlackWhiteProfile.window->language;
        LoadLanguageTexts(0, l.textArray, l.shortTextArray, l.scratchArray, l.widthControl, l.maxText, l.maxShortText);
        ASSERT_EQ(GetControlItemCount(EC_MODE), 5);
        for (const auto &q : kQuickPanel)
            gAdvancedX[q.n] = GetControlPosition(q.n, 0);
        SetControlValue(EC_MAIN_TAB, 0);
        DispatchControlEvent(EC_MAIN_TAB, EV_COMMAND, 0);
        // the Mode on screen again does nothing once the window is shown
        {
            const std::vector<ControlLook> before = Look();
            gEvents.clear();
            SetEventWatcherForTests(RecordCommand);
            EXPECT_EQ(DispatchControlEvent(EC_MODE, EV_COMMAND, MODE_ADVANCED), 1);
            SetEventWatcherForTests(nullptr);
            EXPECT_EQ(gEvents.size(), 1u) << "the Mode's own command only";
            ExpectSameLook(before, "Advanced again");
        }
        for (int a = 0; a < 5; a++) {
            SwitchMode(a);
            ExpectModeShows(a);
            // a picture of each Mode for a look by eye, when QV_WINDOW_PICTURES names a folder
            const char *folder = getenv("QV_WINDOW_PICTURES");
            if (folder && folder[0]) {
                RedrawWindow(gFilterWindow.window, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
                Pump(100);
                EXPECT_TRUE(effects_window_test::WriteClientPicture(std::string(folder) + "\\mode-" + std::to_string(a) + ".bmp"));
            }
            const std::vector<ControlLook> home = Look();
            for (int b = 0; b < 5; b++) {
                if (b == a)
                    continue;
                SwitchMode(b);
                ExpectModeShows(b);
                SwitchMode(a);
                ExpectSameLook(home, std::string(kModes[a]) + " to " + kModes[b] + " and back");
            }
        }
        // a Mode command repeated before the window shows lays the Mode out again, in the same
        // places (settings restored at start-up send it)
        for (int mode : {MODE_QUICK_EDIT, MODE_ADVANCED_PLUS, MODE_EASY}) {
            SwitchMode(mode);
            const std::vector<ControlLook> laidOut = Look();
            gFilterWindow.firstShown = 0;
            DispatchControlEvent(EC_MODE, EV_COMMAND, mode);
            gFilterWindow.firstShown = 1;
            ExpectModeShows(mode);
            ExpectSameLook(laidOut, std::string(kModes[mode]) + " laid out twice");
        }
        // Advanced+: the Select page's Color layout goes to the group panel and back home
        SwitchMode(MODE_ADVANCED_PLUS);
        const int colourLayout[] = {150, 157, 158, 60, 64, EC_HUE_BAR, EC_SLOT_COLOUR_TEXT};
        Command(EC_SELECT_CONTROLS, 1, 0);
        for (int n : colourLayout) {
            EXPECT_EQ(GetSheetOwner(n, 0), EC_MAIN_TAB) << n;
            EXPECT_EQ(GetSheetOwner(n, 1), 1) << n;
            EXPECT_TRUE(On(n)) << n;
        }
        EXPECT_FALSE(On(142));
        Command(EC_SELECT_CONTROLS, 0, 1);
        for (int n : colourLayout) {
            EXPECT_EQ(GetSheetOwner(n, 0), GetHomeSheet(n, 0)) << n;
            EXPECT_EQ(GetSheetOwner(n, 1), GetHomeSheet(n, 1)) << n;
            EXPECT_FALSE(On(n)) << n;
        }
        EXPECT_TRUE(On(142));
        // the group combo passes over its separator rows in the direction of the move
        char item[64] = "";
        GetControlItemText(EC_GROUP_COMBO, 7, item, sizeof item);
        ASSERT_NE(strstr(item, "---"), nullptr);
        Command(EC_GROUP_COMBO, 7, 8);
        EXPECT_EQ(GetControlValue(EC_GROUP_COMBO), 6);
        Command(EC_GROUP_COMBO, 7, 6);
        EXPECT_EQ(GetControlValue(EC_GROUP_COMBO), 8);
        Command(EC_GROUP_COMBO, 0, 8);
        // every group on the group panel, and Lab FX there in its taller layouts: the labels in
        // sight stand inside their group boxes and the tab, in English and in German
        for (int german : {0, 1}) {
            Command(EC_LANGUAGE, german, 1 - german);
            const auto show = [](int g) {
                Command(EC_GROUP_COMBO, MapGroupListIndex(g, 1), GetControlValue(EC_GROUP_COMBO));
                SetControlValue(EC_MAIN_TAB, 1);
            };
            for (int g = 0; g < EFFECT_GROUPS; g++) {
                if (!GetGroupDisplayName(kBlackWhiteProfile, g, 0)[0])
                    continue;
                show(g);
                EXPECT_EQ(grisella_layout::LabelsCrossingTheirFrames(EC_MAIN_TAB), "") << "group " << g << " " << german;
            }
            show(4);
            for (int type : {1, 3}) {
                Command(36, type, GetControlValue(36));
                Command(125, 1, 0);
                EXPECT_EQ(grisella_layout::LabelsCrossingTheirFrames(EC_MAIN_TAB), "") << "Lab FX " << type << " " << german;
            }
            Command(125, 0, 1);
            Command(36, 0, GetControlValue(36));
        }
        Command(EC_LANGUAGE, 0, 1);
        Command(EC_GROUP_COMBO, 0, GetControlValue(EC_GROUP_COMBO));
        // Quick Edit offers the eyedropper only on the Select page's targets: the one of the
        // sub-tab's sheet for any other, the one it has for those
        SwitchMode(MODE_ADVANCED);
        gActiveTool = TOOL_EYEDROPPER;
        SetControlValue(EC_EYEDROPPER_TOOL, 8);
        SetControlValue(EC_SELECT_SHEETS, 1);
        SwitchMode(MODE_QUICK_EDIT);
        EXPECT_EQ(GetControlValue(EC_EYEDROPPER_TOOL), 5);
        SwitchMode(MODE_ADVANCED);
        SetControlValue(EC_EYEDROPPER_TOOL, 6);
        SwitchMode(MODE_QUICK_EDIT);
        EXPECT_EQ(GetControlValue(EC_EYEDROPPER_TOOL), 6);
        // Quick Edit resets the conversion to Color Filter and the Select page to Tonal
        SwitchMode(MODE_ADVANCED);
        Command(270, 7, 0);
        Command(EC_SELECT_CONTROLS, 1, 0);
        SwitchMode(MODE_QUICK_EDIT);
        EXPECT_EQ(GetControlValue(270), 0);
        EXPECT_EQ(GetControlValue(EC_SELECT_CONTROLS), 0);
        EXPECT_FALSE(On(51));
        SwitchMode(MODE_ADVANCED);
        gActiveTool = TOOL_HAND;
    });
}

} // namespace
