// Grisella's window as a program runs it, in this process: the keys of the key table, the
// deferred preview timer, the linked sliders and colour slots, a page reset, the window sized
// and maximised, the first run, and the whole render road on the preview.
#include "grisella_program_window.h"
#include "products/effects/window/effects_frame_parts.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/window_layout.h"
#include "host/host_numbers.h"
#include "imaging/arrays.h"

using namespace grisella_test;

namespace {

bool Sent(int control, int previous = 0)
{
    for (const auto &c : gCommands)
        if (c.first == control && c.second == previous)
            return true;
    return false;
}

// ------------------------------------------------------------------ keys

// Each row: the key with the keys held and the state it starts from, what the product answers
// (1 the key is consumed) and the commit event it sends itself (-1 none).
struct KeyCase {
    const char *what;
    int key;
    std::set<int> held;
    int answer;
    int command;
    int previous = 0;
};

TEST_F(GrisellaProgramTest, EveryKeyOfTheKeyTableDoesWhatItsRowSays)
{
    WriteSettings();
    Run({}, [] {
        SetEventWatcherForTests(RecordCommand);
        SetControlFocus(EC_RESET);
        const KeyCase cases[] = {
            {"keypad + without Ctrl", VK_ADD, {}, 0, -1},
            {"Ctrl and keypad + zoom in", VK_ADD, {VK_CONTROL}, 1, EC_ZOOM_IN},
            {"Ctrl and keypad - zoom out", VK_SUBTRACT, {VK_CONTROL}, 1, EC_ZOOM_OUT},
            {"Z without Ctrl", 'Z', {}, 0, -1},
            {"Ctrl+Z undoes", 'Z', {VK_CONTROL}, 1, EC_UNDO},
            {"Ctrl+Y redoes", 'Y', {VK_CONTROL}, 1, EC_REDO},
            {"H the hand", 'H', {}, 1, EC_HAND_TOOL},
            {"I the eyedropper", 'I', {}, 1, EC_EYEDROPPER_TOOL},
            {"V the cross", 'V', {}, 1, EC_CROSS_TOOL},
            {"R resets", 'R', {}, 1, EC_RESET},
            {"N outside the preset list", 'N', {}, 0, -1},
            {"Delete away from the curve", VK_DELETE, {}, 0, -1},
            {"Backspace away from the curve", VK_BACK, {}, 0, -1},
            {"F1, no row", VK_F1, {}, 0, -1},
        };
        for (const KeyCase &k : cases) {
            gCommands.clear();
            EXPECT_EQ(Key(k.key, k.held), k.answer) << k.what;
            if (k.command >= 0)
                EXPECT_TRUE(Sent(k.command, k.previous)) << k.what;
            else
                EXPECT_TRUE(gCommands.empty()) << k.what << ": sent " << gCommands[0].first;
        }

        // the brush tool: E the eraser (343 = 1), B the brush (2), X the other one
        const int brushKeys[][2] = {{'E', 1}, {'B', 2}, {'X', 1}, {'X', 2}};
        for (const auto &b : brushKeys) {
            gCommands.clear();
            EXPECT_EQ(Key(b[0]), 1);
            EXPECT_EQ(GetControlValue(EC_BRUSH_TOOL), b[1]) << (char)b[0];
            EXPECT_TRUE(Sent(EC_BRUSH_TOOL));
        }
        // (taking the brush shows its page: the Preset page again, and the hand)
        SetControlValue(EC_MAIN_TAB, RunningProfile().window->pages.presets);
        Key('H');

        // P switches the effect off in the preview and on again
        EXPECT_EQ(GetControlValue(EC_PREVIEW_SWITCH), 1);
        EXPECT_EQ(Key('P'), 1);
        EXPECT_EQ(GetControlValue(EC_PREVIEW_SWITCH), 0);
        EXPECT_EQ(Key('P'), 1);
        EXPECT_EQ(GetControlValue(EC_PREVIEW_SWITCH), 1);

        // M shows both masks, and hides them when both show
        EXPECT_EQ(Key('M'), 1);
        // (-1 is "on": the check boxes keep it as their checked state, non-zero)
        EXPECT_NE(GetControlValue(EC_SHOW_MASK), 0);
        EXPECT_NE(GetControlValue(EC_SHOW_BRUSH), 0);
        EXPECT_EQ(Key('M'), 1);
        EXPECT_EQ(GetControlValue(EC_SHOW_MASK), 0);
        EXPECT_EQ(GetControlValue(EC_SHOW_BRUSH), 0);
        SetControlValue(EC_SHOW_MASK, -1);   // one alone on: both on
        EXPECT_EQ(Key('M'), 1);
        EXPECT_NE(GetControlValue(EC_SHOW_BRUSH), 0);
        SetControlValue(EC_SHOW_MASK, 0);
        SetControlValue(EC_SHOW_BRUSH, 0);

        // S: the split-line tool; with that tool active and a split view shown, the view goes off
        gCommands.clear();
        gActiveTool = TOOL_HAND;
        EXPECT_EQ(Key('S'), 1);
        EXPECT_TRUE(Sent(EC_SPLIT_TOOL));
        gCommands.clear();
        gActiveTool = TOOL_SPLIT;
        SetControlValue(EC_SPLIT_VIEW, 2);
        EXPECT_EQ(Key('S'), 1);
        EXPECT_EQ(GetControlValue(EC_SPLIT_VIEW), 0);
        EXPECT_TRUE(Sent(EC_SPLIT_VIEW, -1));
        EXPECT_FALSE(Sent(EC_SPLIT_TOOL));
        gActiveTool = TOOL_HAND;

        // the bracket keys of this layout: the brush size, with Shift the hardness
        int decrease, increase;
        BracketKeys(&decrease, &increase);
        SetControlValue(EC_BRUSH_SIZE, 50);
        SetControlValue(EC_BRUSH_HARDNESS, 50);
        EXPECT_EQ(Key(increase), 1);
        EXPECT_EQ(Key(increase), 1);
        EXPECT_EQ(Key(decrease), 1);
        EXPECT_EQ(GetControlValue(EC_BRUSH_SIZE), 51);
        EXPECT_EQ(Key(decrease, {VK_SHIFT}), 1);
        EXPECT_EQ(GetControlValue(EC_BRUSH_HARDNESS), 49);
        EXPECT_EQ(GetControlValue(EC_BRUSH_SIZE), 51);
        if (!GermanKeyboardLayout()) {
            EXPECT_EQ(decrease, VK_OEM_4);   // "[" on the US layout
            EXPECT_EQ(increase, VK_OEM_6);
        }

        // letters typed in the preset list go to the list, but Ctrl+Z still undoes there
        SetControlFocus(EC_PRESET_LIST);
        ASSERT_EQ(GetFocusedControl(), EC_PRESET_LIST);
        gCommands.clear();
        EXPECT_EQ(Key('H'), 0);
        EXPECT_TRUE(gCommands.empty());
        EXPECT_EQ(Key('Z', {VK_CONTROL}), 1);
        EXPECT_TRUE(Sent(EC_UNDO));
        // N in the list with one category shown: its first row, the category's "None"
        SetControlValue(EC_CATEGORY_COMBO, 3);
        gCommands.clear();
        EXPECT_EQ(Key('N'), 1);
        EXPECT_TRUE(Sent(EC_PRESET_LIST));
        EXPECT_EQ(GetControlValue(EC_PRESET_LIST), 0);
        SetControlValue(EC_CATEGORY_COMBO, 0);

        // Delete on the Main page with the focus in the curve: the curve editor's delete
        SetControlValue(EC_MAIN_TAB, RunningProfile().window->pages.main);
        SetControlFocus(EC_CURVE);
        EXPECT_EQ(Key(VK_DELETE), 1);
        SetControlValue(EC_MAIN_TAB, RunningProfile().window->pages.presets);
        EXPECT_EQ(Key(VK_DELETE), 0) << "not on the Main page";
        SetControlFocus(EC_RESET);
    });
}

// Space takes the hand tool only with the pointer over the preview.
TEST_F(GrisellaProgramTest, SpaceTakesTheHandOnlyOverThePreview)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [] {
        SetEventWatcherForTests(RecordCommand);
        RECT r;
        GetWindowRect(WindowOf(EC_SKIN), &r);   // far from the preview
        SetCursorPos(r.left + 2, r.top + 2);
        Pump(50);
        gCommands.clear();
        EXPECT_EQ(Key(VK_SPACE), 0);
        EXPECT_TRUE(gCommands.empty());
        GetWindowRect(WindowOf(EC_PREVIEW), &r);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Pump(50);
        if (GetPreviewMouseX() < 0)
            GTEST_SKIP() << "the pointer cannot be placed on this display";
        EXPECT_EQ(Key(VK_SPACE), 1);
        EXPECT_TRUE(Sent(EC_HAND_TOOL));
    });
}

// ------------------------------------------------------------------ timers

TEST_F(GrisellaProgramTest, TheDeferredPreviewRendersOnceAfterABurst)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [] {
        Pump(200);
        int before = gRendersFinished;
        for (int i = 0; i < 5; i++)
            SetUserTimer(0, 10, 1);   // the tools restart it on every move of a drag
        Pump(300);
        EXPECT_EQ(gRendersFinished, before + 1);
        // a tick with nothing pending renders nothing more
        Pump(100);
        EXPECT_EQ(gRendersFinished, before + 1);
    });
}

TEST_F(GrisellaProgramTest, TheThumbnailTimerIsHandledWithoutABuildInQuickEditAndPhotography)
{
    WriteSettings();
    Run({}, [] {
        for (int mode : {MODE_QUICK_EDIT, MODE_PHOTOGRAPHY}) {
            SetControlValue(EC_MODE, mode);
            EXPECT_EQ(DispatchControlEvent(3, EV_TIMER, 0), 1) << mode;
        }
        SetControlValue(EC_MODE, MODE_ADVANCED);
        EXPECT_EQ(DispatchControlEvent(3, EV_TIMER, 0), 0);
    });
}

// ------------------------------------------------------------------ chains of self-sent events

int gChainCalls;
// The chains run on Reset and Combine; the commands that Reset's own work sends (the reset's
// commits) are not part of them.
bool InChain(int control, int event)
{
    return event == EV_COMMAND && (control == EC_RESET || control == EC_COMBINE);
}
void SendSameAgain(int control, int event, int previous)
{
    if (!InChain(control, event))
        return;
    gChainCalls++;
    DispatchControlEvent(control, EV_COMMAND, previous);
}
void SendTheOther(int control, int event, int previous)
{
    if (!InChain(control, event))
        return;
    gChainCalls++;
    DispatchControlEvent(control == EC_RESET ? EC_COMBINE : EC_RESET, EV_COMMAND, previous);
}
void SendNextValue(int control, int event, int previous)
{
    if (!InChain(control, event))
        return;
    gChainCalls++;
    DispatchControlEvent(control, EV_COMMAND, previous + 1);
}

// A command that sends itself again, two that send each other, and a chain whose value changes
// at every step all end (the handler never handles an event that it is already handling further
// up, and nests at most HANDLER_MAX_DEPTH deep).
TEST_F(GrisellaProgramTest, EveryChainOfSelfSentEventsEnds)
{
    WriteSettings();
    Run({}, [] {
        gChainCalls = 0;
        SetEventWatcherForTests(SendSameAgain);
        DispatchControlEvent(EC_RESET, EV_COMMAND, 0);
        EXPECT_EQ(gChainCalls, 1);
        gChainCalls = 0;
        SetEventWatcherForTests(SendTheOther);
        DispatchControlEvent(EC_RESET, EV_COMMAND, 0);
        EXPECT_EQ(gChainCalls, 2);
        gChainCalls = 0;
        SetEventWatcherForTests(SendNextValue);
        DispatchControlEvent(EC_RESET, EV_COMMAND, 0);
        EXPECT_EQ(gChainCalls, HANDLER_MAX_DEPTH);
        SetEventWatcherForTests(nullptr);
        EXPECT_EQ(GetHandlerDepth(), 0);
    });
}

// ------------------------------------------------------------------ the curve repaint

bool CurveRepainted()
{
    for (const SeenEvent &e : gEvents)
        if (e.index == EC_CURVE && e.event == EV_DRAW)
            return true;
    return false;
}

// Any event of a tone slider repaints the curve before its own reaction; its link box does not.
TEST_F(GrisellaProgramTest, EveryEventOfAToneSliderRepaintsTheCurveFirst)
{
    WriteSettings();
    Run({}, [] {
        SetEventWatcherForTests(RecordCommand);
        for (int event : {EV_VALUE_CHANGED, EV_MOUSE_ENTER, EV_COMMAND}) {
            gEvents.clear();
            DispatchControlEvent(25, event, 0);
            ASSERT_GE(gEvents.size(), 2u) << event;
            EXPECT_EQ(gEvents[0].index, EC_CURVE) << "the repaint comes first, event " << event;
            EXPECT_EQ(gEvents[0].event, EV_DRAW);
            EXPECT_EQ(gEvents[1].index, 25);
            EXPECT_EQ(gEvents[1].event, event);
        }
        const int toneSliders[] = {19, 20, 22, 25, 26, 44, 45, 46, 48, 79, 43, 59, 80, 88, 130,
                                   245, 246, 247, 248, 250, 251, 252, 253, 254, 256, 257, 258, 259, 260, 262};
        for (int n : toneSliders) {
            gEvents.clear();
            DispatchControlEvent(n, EV_MOUSE_ENTER, 0);
            EXPECT_TRUE(CurveRepainted()) << n;
        }
        for (int n : {27, 49, 118, 249, 255, 261, 50, 84}) {
            gEvents.clear();
            DispatchControlEvent(n, EV_MOUSE_ENTER, 0);
            EXPECT_FALSE(CurveRepainted()) << n;
        }
    });
}

// ------------------------------------------------------------------ undo steps around renders

TEST_F(GrisellaProgramTest, ARenderDuringADragRecordsNoUndoStepAndTheOneAfterReleaseDoes)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [] {
        InitUndo();
        EXPECT_FALSE(IsUndoAvailable());
        SetControlValue(EC_CONVERSION_HUE, GetControlValue(EC_CONVERSION_HUE) + 20);
        gHeld = {VK_LBUTTON};   // the slider is still held
        DoControlAction(ACT_UPDATE_PREVIEW);
        gHeld.clear();
        EXPECT_FALSE(IsUndoAvailable()) << "a render while the button is held records nothing";
        DoControlAction(ACT_UPDATE_PREVIEW);
        EXPECT_TRUE(IsUndoAvailable()) << "the render after the release records the step";
    });
}

// ------------------------------------------------------------------ linked sliders

TEST_F(GrisellaProgramTest, LinkedSlidersFollowEachOtherWhileTheirLinkIsOn)
{
    WriteSettings();
    Run({}, [] {
        // (the Saturation pair 83, 133 with its link 57 belongs to the colour product's window:
        // Grisella has no such sliders)
        const int pairs[][3] = {{25, 26, 27}, {46, 48, 49}, {80, 88, 118}, {247, 248, 249}, {253, 254, 255},
                                {259, 260, 261}};
        for (const auto &p : pairs) {
            SetControlValue(p[2], 1);
            Drag(p[0], 40);
            EXPECT_EQ(GetControlValue(p[1]), 40) << p[0] << " leads";
            Drag(p[1], -20);
            EXPECT_EQ(GetControlValue(p[0]), -20) << p[1] << " leads";
            SetControlValue(p[2], 0);
            Drag(p[0], 10);
            EXPECT_EQ(GetControlValue(p[1]), -20) << "link " << p[2] << " off";
            SetControlValue(p[0], 0);
            SetControlValue(p[1], 0);
        }
    });
}

TEST_F(GrisellaProgramTest, ColourSlotSlidersAndTheSelectedSlotMirrorEachOther)
{
    WriteSettings();
    Run({}, [] {
        auto cell = [](int slot, int column) { return GetArrayCell(ARRAY_SLOT_TABLE, slot, column, 0); };
        SetControlValue(EC_SELECTED_SLOT, 2);   // Yellow
        Drag(142 + 2, 30);                      // Yellow's brightness
        EXPECT_EQ(cell(2, 0), 30);
        EXPECT_EQ(GetControlValue(60), 30);
        Drag(142 + 4, 25);                      // Cyan's: not the selected slot
        EXPECT_EQ(cell(4, 0), 25);
        EXPECT_EQ(GetControlValue(60), 30);
        Drag(149, -15);                         // Gray's brightness, slot 8
        EXPECT_EQ(cell(8, 0), -15);
        // the selected-slot sliders write their column; 60 and 62 move the slot's own slider
        Drag(60, 12);
        EXPECT_EQ(cell(2, 0), 12);
        EXPECT_EQ(GetControlValue(142 + 2), 12);
        Drag(61, 33);                           // Contrast: no own slider follows
        EXPECT_EQ(cell(2, 1), 33);
        EXPECT_EQ(GetControlValue(211 + 2), 0);
        // Tolerance above 50 is stored as 50..90: (4 v - 200) / 5 + 50
        const int tolerance[][2] = {{100, 90}, {51, 50}, {75, 70}, {50, 50}, {20, 20}};
        for (const auto &t : tolerance) {
            Drag(64, t[0]);
            EXPECT_EQ(cell(2, 4), t[1]) << t[0];
        }
    });
}

TEST_F(GrisellaProgramTest, TheColourFilterBoxFollowsHueSaturationAndLightness)
{
    WriteSettings();
    Run({}, [] {
        SetControlValue(EC_CONVERSION_TYPE, 0);
        SetControlValue(EC_CONVERSION_SATURATION, 128);
        SetControlValue(EC_CONVERSION_LIGHTNESS, 0);
        Drag(EC_CONVERSION_HUE, 0);
        // hue 0, saturation 128 + 127 = 255, lightness 0 / 2 + 128 = 128: pure red
        EXPECT_EQ(GetControlValue(EC_CONVERSION_BOX) & 0xFFFFFF, 0x0000FF) << std::hex
                                                                           << GetControlValue(EC_CONVERSION_BOX);
        SetControlValue(EC_CONVERSION_TYPE, 2);   // Standard: the box stays
        Drag(EC_CONVERSION_HUE, 85);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_BOX) & 0xFFFFFF, 0x0000FF);
    });
}

// The frame edge's seed box takes its typed text as a number in 0..999,999 (text that is no
// number is 0, an overlong number the largest seed); the brush size makes a new brush cursor;
// the brush guide's Amount or Tolerance clears the mask preset bar.
TEST_F(GrisellaProgramTest, TheSeedBoxBrushSizeAndMaskPresetBarFollowTheirControls)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(64, 48));
    Run({photo}, [] {
        const struct {
            const char *text;
            int seed;
        } seeds[] = {{"4711", 4711}, {"999999", 999999}, {"12345678901234567890", 999999}, {"abc", 0}, {"-5", 0}};
        for (const auto &s : seeds) {
            SetControlText(EC_EDGE_SEED, s.text);
            EXPECT_EQ(FireControlEvent(EC_EDGE_SEED, EV_VALUE_CHANGED, 0, 0, 0, 0, 0, 1), 1) << s.text;
            EXPECT_EQ(GetControlValue(EC_EDGE_SEED), s.seed) << s.text;
        }
        intptr_t before = gBrushCursor;
        Drag(EC_BRUSH_SIZE, 40);
        EXPECT_NE(gBrushCursor, 0);
        EXPECT_NE(gBrushCursor, before) << "a new cursor for the new size";
        SetControlValue(EC_MASK_PRESET_BAR, 2);
        Drag(EC_BRUSH_AMOUNT, 30);
        EXPECT_EQ(GetControlValue(EC_MASK_PRESET_BAR), -1);
        SetControlValue(EC_MASK_PRESET_BAR, 3);
        Drag(EC_BRUSH_TOLERANCE, -20);
        EXPECT_EQ(GetControlValue(EC_MASK_PRESET_BAR), -1);
    });
}

// ------------------------------------------------------------------ page reset

TEST_F(GrisellaProgramTest, AResetOfTheMainPageResetsOnlyItsSheets)
{
    WriteSettings();
    Run({}, [] {
        // a slider of the Main page's sub-sheets, and one of FX1
        int mainSlider = -1;
        for (int n = 0; n < 310 && mainSlider < 0; n++) {
            int owner = GetSheetOwner(n, 0);
            if ((owner == EC_MAIN_COLOUR_SHEETS || owner == EC_MAIN_RGB_SHEETS) && GetControlDefault(n) != -1 &&
                GetControlKind(n) == CK_SLIDER)
                mainSlider = n;
        }
        ASSERT_GE(mainSlider, 0);
        int mainDefault = GetControlDefault(mainSlider);
        SetControlValue(mainSlider, mainDefault + 7);
        SetControlValue(EC_CONVERSION_HUE, 200);
        gCurvePointCounts[3] = 5;
        SetControlValue(EC_MAIN_TAB, RunningProfile().window->pages.main);
        FireControlEvent(EC_MAIN_TAB, EV_SHEET_RESET, 0, 0, 0, 0, 0, 1);
        EXPECT_EQ(GetControlValue(mainSlider), mainDefault);
        EXPECT_EQ(gCurvePointCounts[3], 2);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), 200) << "FX1 is not reset";
        // Select: every colour slot cleared with Tolerance 50
        PutArrayCell(ARRAY_SLOT_TABLE, 3, 0, 0, 44);
        PutArrayCell(ARRAY_SLOT_TABLE, 3, 4, 0, 80);
        SetControlValue(EC_MAIN_TAB, RunningProfile().window->pages.select);
        FireControlEvent(EC_MAIN_TAB, EV_SHEET_RESET, 0, 0, 0, 0, 0, 1);
        EXPECT_EQ(GetArrayCell(ARRAY_SLOT_TABLE, 3, 0, 0), 0);
        EXPECT_EQ(GetArrayCell(ARRAY_SLOT_TABLE, 3, 4, 0), 50);
        EXPECT_EQ(GetControlValue(EC_CONVERSION_HUE), 200);
    });
}

// ------------------------------------------------------------------ size and layout

// A control's distance from the client's right and bottom edges, in pixels.
struct EdgeDistance {
    int right, bottom;
};
EdgeDistance DistanceOf(int control)
{
    RECT client, r;
    GetClientRect(gFilterWindow.window, &client);
    GetWindowRect(WindowOf(control), &r);
    MapWindowPoints(nullptr, gFilterWindow.window, (POINT *)&r, 2);
    return {client.right - r.right, client.bottom - r.bottom};
}

TEST_F(GrisellaProgramTest, TheWindowSizedAndMaximisedKeepsItsLayout)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(120, 80));
    Run({photo}, [] {
        HWND w = gFilterWindow.window;
        const int anchored[] = {HC_OK, HC_CANCEL, EC_SKIN, EC_ZOOM_COMBO};
        EdgeDistance before[4];
        for (int i = 0; i < 4; i++)
            before[i] = DistanceOf(anchored[i]);
        RECT preview0;
        GetWindowRect(WindowOf(EC_PREVIEW), &preview0);
        RECT r;
        GetWindowRect(w, &r);
        SetWindowPos(w, nullptr, 0, 0, r.right - r.left + 160, r.bottom - r.top + 90, SWP_NOMOVE | SWP_NOZORDER);
        Pump(300);
        // (places are kept in dialog units: a pixel either way is rounding)
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(DistanceOf(anchored[i]).right, before[i].right, 2) << anchored[i];
            EXPECT_NEAR(DistanceOf(anchored[i]).bottom, before[i].bottom, 2) << anchored[i];
        }
        RECT preview1;
        GetWindowRect(WindowOf(EC_PREVIEW), &preview1);
        EXPECT_NEAR(preview1.right - preview1.left, preview0.right - preview0.left + 160, 2);
        // the menu bar keeps to the room left of the preview tabs: 130 units, or as much more
        // as its five buttons need
        const int lastButton = GetToolbarButtonRect(EC_MENU_BAR, 4, 0) + GetToolbarButtonRect(EC_MENU_BAR, 4, 2);
        EXPECT_LE(GetControlPosition(EC_MENU_BAR, 2), lastButton > 130 ? lastButton : 130);
        EXPECT_LE(GetControlPosition(EC_MENU_BAR, 0) + GetControlPosition(EC_MENU_BAR, 2),
                  GetControlPosition(EC_PREVIEW_TABS, 0));
        RECT sized;
        GetClientRect(w, &sized);
        ShowWindow(w, SW_MAXIMIZE);
        Pump(300);
        RECT maximised;
        GetClientRect(w, &maximised);
        EXPECT_GT(maximised.right, sized.right) << "the window did not grow when maximised";
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(DistanceOf(anchored[i]).right, before[i].right, 2) << anchored[i] << " maximised";
            EXPECT_NEAR(DistanceOf(anchored[i]).bottom, before[i].bottom, 2) << anchored[i] << " maximised";
        }
        ShowWindow(w, SW_RESTORE);
        Pump(300);
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(DistanceOf(anchored[i]).right, before[i].right, 2) << anchored[i] << " restored";
        EXPECT_FALSE(IsPreviewRendering());
    });
}

// A window closed maximised (the dialog-state file holds the size it returns to) opens
// maximised, with its controls where the anchors put them in a window of the usual size.
TEST_F(GrisellaProgramTest, AWindowClosedMaximisedOpensMaximisedWithItsLayout)
{
    WriteSettings();
    std::string photo = Picture(hostfix::Distinct8(120, 80));
    const int anchored[] = {HC_OK, HC_CANCEL, EC_SKIN, EC_ZOOM_COMBO};
    EdgeDistance usual[4];
    RECT usualClient = {};
    Run({photo}, [&] {
        GetClientRect(gFilterWindow.window, &usualClient);
        for (int i = 0; i < 4; i++)
            usual[i] = DistanceOf(anchored[i]);
    });
    // the header, the client size, the size it returns to, the hand tool
    WriteDataFile("GRdialog.ini", "Grisella2.0\n600\n400\n560\n380\n0\n");
    Run({photo}, [&] {
        HWND w = gFilterWindow.window;
        EXPECT_TRUE(IsZoomed(w));
        EXPECT_EQ(GetFilterWindowShowState(), 3);
        RECT client;
        GetClientRect(w, &client);
        EXPECT_GT(client.right, usualClient.right);
        EXPECT_GT(client.bottom, usualClient.bottom);
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(DistanceOf(anchored[i]).right, usual[i].right, 2) << anchored[i];
            EXPECT_NEAR(DistanceOf(anchored[i]).bottom, usual[i].bottom, 2) << anchored[i];
        }
        EXPECT_FALSE(IsPreviewRendering());
    });
}

// ------------------------------------------------------------------ the first run

TEST_F(GrisellaProgramTest, TheFirstRunWritesTheSettingsFileAndWelcomesOnce)
{
    DeleteFileA(DataFile("Grisella.ini").c_str());
    AnswerWelcomeQuestion(IDNO);
    Run({}, [this] {
        Pump(600);
        EXPECT_EQ(product_window::FindWelcomeBox(), nullptr) << "the welcome asks once";
        EXPECT_EQ(GetControlValue(EC_MODE), MODE_EASY);
        EXPECT_NE(GetControlValue(EC_SKIN), 12) << "No keeps the skin";
        int seed = GetControlValue(EC_EDGE_SEED);
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 1000000);
        std::string text;
        for (char ch : ReadDataFile("Grisella.ini"))
            if (ch != '\r')
                text += ch;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.substr(0, 12), "Grisella2.0\n");
        // three identical sets after the header, the set count and the slot
        size_t at = 0;
        for (int i = 0; i < 3; i++)
            at = text.find('\n', at) + 1;
        std::string sets = text.substr(at);
        size_t third = sets.size() / 3;
        EXPECT_EQ(sets.size() % 3, 0u);
        EXPECT_EQ(sets.substr(0, third), sets.substr(third, third));
        EXPECT_EQ(sets.substr(0, third), sets.substr(2 * third));
    });
    EXPECT_NE(gQuestion.find("Welcome to Grisella 2.09"), std::string::npos) << gQuestion;
    EXPECT_NE(gQuestion.find("Aero Dark"), std::string::npos) << gQuestion;
}

// ------------------------------------------------------------------ the whole road

// A photo of distinct colours converted by Standard: every preview pixel is the grey
// (213 R + 715 G + 72 B) / 1000 of its source pixel in all three channels; with "Preview"
// off the preview shows the source.
TEST_F(GrisellaProgramTest, ThePreviewShowsThePhotoInTheGreysOfItsConversion)
{
    GrisellaSettings s;
    s.values[EC_CONVERSION_TYPE] = 2;   // Standard
    // the frame's Inside, Outside and Border (its intensity 110 stays 0: no frame is drawn)
    s.values[EC_FRAME_INSIDE] = 80;
    s.values[EC_FRAME_OUTSIDE] = 250;
    s.values[EC_FRAME_BORDER] = 20;
    WriteSettings(s);
    qvfix::Image image = hostfix::Distinct8(40, 30);
    std::string photo = Picture(image);
    Run({photo}, [&image] {
        Pump(200);
        ASSERT_TRUE(GetArrayData(ARRAY_PREVIEW_OUTPUT));
        ASSERT_EQ(GetArrayInfo(ARRAY_PREVIEW_OUTPUT, ARRAYINFO_WIDTH), 40) << "the preview shows the photo at 1:1";
        ASSERT_EQ(GetArrayInfo(ARRAY_PREVIEW_OUTPUT, ARRAYINFO_HEIGHT), 30);
        const int points[][2] = {{0, 0}, {39, 0}, {0, 29}, {39, 29}, {17, 11}, {25, 20}};
        for (const auto &p : points) {
            int r = image.At(p[0], p[1], 0), g = image.At(p[0], p[1], 1), b = image.At(p[0], p[1], 2);
            int grey = (213 * r + 715 * g + 72 * b) / 1000;
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(GetArrayCell(ARRAY_PREVIEW_OUTPUT, p[0], p[1], c), grey)
                    << "(" << p[0] << ", " << p[1] << ") channel " << c << " from " << r << " " << g << " " << b;
        }
        // the readout: min(40, 30) * (80 + 250 + 20) / 4000 = 10500 / 4000 = 2
        EXPECT_STREQ(GetControlText(EC_FRAME_WIDTH_TEXT), "Frame Width: 2 pixel");
        SetControlValue(EC_PREVIEW_SWITCH, 0);
        DoControlAction(ACT_UPDATE_PREVIEW);
        for (const auto &p : points)
            for (int c = 0; c < 3; c++)
                EXPECT_EQ(GetArrayCell(ARRAY_PREVIEW_OUTPUT, p[0], p[1], c), image.At(p[0], p[1], c));
    });
}

} // namespace

namespace {

// ------------------------------------------------------------------ the German layout

// Run with the X keyboard set to German (tools/german-keys-exec.sh, which sets
// QV_GERMAN_KEYBOARD=1): the keys that type "ö" and "#" change the brush size, the keys that
// type "[" and "]" on that layout (AltGr with 8 and 9) are not the bracket pair.
TEST_F(GrisellaProgramTest, GermanLayoutBracketKeys)
{
    const char *german = getenv("QV_GERMAN_KEYBOARD");
    if (!german || german[0] != '1')
        GTEST_SKIP() << "runs with a German X keyboard (tools/german-keys-exec.sh)";
    WriteSettings();
    Run({}, [] {
        char layout[KL_NAMELENGTH] = "";
        GetKeyboardLayoutNameA(layout);
        ASSERT_TRUE(GermanKeyboardLayout()) << "the X keyboard is not German: layout " << layout << ", \"o-umlaut\" "
                                            << std::hex << VkKeyScanA((char)0xF6) << ", \"[\" " << VkKeyScanA('[');
        int decrease, increase;
        BracketKeys(&decrease, &increase);
        EXPECT_EQ(decrease, (int)(unsigned short)VkKeyScanA((char)0xF6));   // "ö"
        EXPECT_EQ(increase, (int)(unsigned short)VkKeyScanA('#'));
        EXPECT_EQ(decrease & 0xFF00, 0) << "ö needs no modifier on the German layout";
        SetControlValue(EC_BRUSH_SIZE, 50);
        SetControlValue(EC_BRUSH_HARDNESS, 50);
        EXPECT_EQ(Key(increase), 1);
        EXPECT_EQ(GetControlValue(EC_BRUSH_SIZE), 51);
        EXPECT_EQ(Key(decrease), 1);
        EXPECT_EQ(Key(decrease), 1);
        EXPECT_EQ(GetControlValue(EC_BRUSH_SIZE), 49);
        EXPECT_EQ(Key(increase, {VK_SHIFT}), 1);
        EXPECT_EQ(GetControlValue(EC_BRUSH_HARDNESS), 51);
        // "[" and "]" need AltGr here: their keys alone are "8" and "9", which do nothing
        int bracket = (unsigned short)VkKeyScanA('[');
        EXPECT_NE(bracket & 0xFF00, 0);
        EXPECT_EQ(Key(bracket & 0xFF), 0);
        EXPECT_EQ(Key(VK_OEM_4), 0);
        EXPECT_EQ(GetControlValue(EC_BRUSH_SIZE), 49);
    });
}

} // namespace
