// Grisella's preview tools under the pointer, run in this process: the pointer is put over
// the preview and the button messages go to the window as a click sends them, with the left
// button held as the framework's key-state query reads it. A brush stroke, eyedropper picks
// and drags, a cross dragged, the split line dragged; the tool buttons' short clicks and long
// presses with their menus; the hover help. These tests move the display's pointer and take
// the foreground, so they run one at a time.
#include "grisella_program_window.h"
#include "preview_pointer.h"
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_tools.h"
#include "framework/window_layout.h"
#include "host/host_numbers.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"

#include <commctrl.h>

using namespace grisella_test;
using namespace preview_pointer;
using product_window::Choose;
using product_window::Press;

namespace {

enum {
    HELP_TEXT_BOX = 326,
    HELP_CHECK = 328,
    GLOW_LIMIT = 32,
    GLOW_TONE = 33,
    GLOW_INTENSITY = 121,
    VIGNETTE_INTENSITY = 28,
    MASK_COLOUR_BOX = 15,
    BRUSH_INVERT = 37,
    BRUSH_INTENSITY = 99,
    GLOW_OPTION = 362,
    MASK_COLOUR_OPTION = 367,
    VIGNETTE_OPTION = 363,
    SLOT_FRAME = 158,
};

void Prepare()
{
    if (GetForegroundWindow() != gFilterWindow.window)
        SetForegroundWindow(gFilterWindow.window);
}

// The left button pressed at area point (x0, y0), moved to (x1, y1) and released there.
void DragOnPreview(int x0, int y0, int x1, int y1)
{
    Prepare();
    POINT from = PointerTo(x0, y0);
    gHeld = {VK_LBUTTON};
    Send(WM_LBUTTONDOWN, from, MK_LBUTTON);
    POINT to = PointerTo(x1, y1);
    Send(WM_MOUSEMOVE, to, MK_LBUTTON);
    gHeld.clear();
    Send(WM_LBUTTONUP, to, 0);
}

int Luma(int r, int g, int b)
{
    return (715 * g + 213 * r + 72 * b) / 1000;
}

TEST_F(GrisellaProgramTest, TheToolsPaintPickPlaceAndDragOnThePreview)
{
    GrisellaSettings s;
    s.values[EC_MODE] = MODE_ADVANCED;
    s.values[BRUSH_INVERT] = 0;
    s.values[BRUSH_INTENSITY] = 0;
    s.values[GLOW_INTENSITY] = 0;
    s.values[VIGNETTE_INTENSITY] = 0;
    WriteSettings(s);
    qvfix::Image image = hostfix::Distinct8(64, 48);
    std::string photo = Picture(image);
    Run({photo}, [&image] {
        Pump(200);
        ASSERT_EQ(gFilterState.zoom, 1) << "the preview shows the photo at 1:1";
        SetControlValue(EC_INSTANT_PREVIEW, 0);
        SetControlValue(EC_MULTI_CPU_OFF, 0);

        // ---- the eraser: a stroke along row 20 from x 10 to x 40 with a brush of radius 5
        // (hardness 100 gives h = 90: a hard disc of radius 5, no soft edge). The stroke starts
        // white (eraser, intensity 0, Invert off) and multiplies: every stamp takes the pixels
        // under the disc to 1/5 of their value and then by 90 %, so the row under the stroke
        // ends near 0, and rows 5 or more away, or pixels 5 or more beyond its ends, stay 255.
        SetControlValue(EC_BRUSH_TOOL, 1);
        SetControlValue(EC_BRUSH_SIZE, 5);
        SetControlValue(EC_BRUSH_HARDNESS, 100);
        SetControlValue(EC_BRUSH_OPACITY, 100);
        SetControlValue(EC_BRUSH_AMOUNT, 0);
        FreeArray(ARRAY_BRUSH_MASK);
        FreeArray(ARRAY_BRUSH_STROKE);
        Press(EC_BRUSH_TOOL);
        EXPECT_EQ(gActiveTool, TOOL_BRUSH);
        EXPECT_EQ(gToolCursorId, CURSOR_BRUSH);
        EXPECT_EQ(GetControlValue(EC_MAIN_TAB), RunningProfile().window->pages.mask) << "the brush's page shows";
        const int before = gRendersFinished;
        DragOnPreview(10, 20, 40, 20);
        EXPECT_EQ(gRendersFinished, before + 1) << "one segment renders once";
        EXPECT_EQ(gBrushStrokeActive, 0);
        EXPECT_EQ(gBrushStrokeKind, 1) << "the eraser's stroke multiplies";
        ASSERT_TRUE(GetArrayData(ARRAY_BRUSH_STROKE));
        ASSERT_TRUE(GetArrayData(ARRAY_BRUSH_MASK));
        for (int x = 10; x <= 40; x += 5)
            EXPECT_LE(GetArrayCell(ARRAY_BRUSH_STROKE, x, 20, 0), 20) << "painted at " << x;
        for (int x = 12; x <= 38; x += 13) {
            EXPECT_LE(GetArrayCell(ARRAY_BRUSH_STROKE, x, 17, 0), 20) << "three rows above, at " << x;
            EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_STROKE, x, 25, 0), 255) << "five rows below, at " << x;
            EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_STROKE, x, 14, 0), 255) << "six rows above, at " << x;
        }
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_STROKE, 5, 20, 0), 255) << "five before the start";
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_STROKE, 45, 20, 0), 255) << "five after the end";
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_MASK, 25, 20, 0), 255) << "the mask waits for the commit";
        // the commit (as the host sends it before it keeps the image's settings): the mask
        // multiplied by the stroke at 100 % opacity is the stroke; the stroke is dropped
        const int painted = GetArrayCell(ARRAY_BRUSH_STROKE, 25, 20, 0);
        DispatchControlEvent(11, EV_USER, 0);
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_MASK, 25, 20, 0), painted);
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_MASK, 25, 30, 0), 255);
        EXPECT_EQ(GetArrayData(ARRAY_BRUSH_STROKE), nullptr);
        DispatchControlEvent(11, EV_USER, 0);   // nothing pending: the mask stays
        EXPECT_EQ(GetArrayCell(ARRAY_BRUSH_MASK, 25, 20, 0), painted);

        // ---- the eyedropper on the Glow: its option takes the tool with target 15; a click
        // on (30, 10) sets the Glow's tone to the pixel's luma and switches the Glow on
        Press(GLOW_OPTION);
        EXPECT_EQ(gActiveTool, TOOL_EYEDROPPER);
        EXPECT_EQ(GetControlValue(EC_EYEDROPPER_TOOL), 15);
        EXPECT_EQ(gToolCursorId, CURSOR_EYEDROPPER);
        {
            const int r = image.At(30, 10, 0), g = image.At(30, 10, 1), b = image.At(30, 10, 2);
            // (150, 70, 200): (715 * 70 + 213 * 150 + 72 * 200) / 1000 = 96
            SetControlValue(GLOW_LIMIT, 50);
            const int w = DialogUnitsToPixelsY(GetControlPosition(GLOW_LIMIT, 2));
            const int range = GetControlRange(GLOW_LIMIT, 1) - GetControlRange(GLOW_LIMIT, 0);
            DragOnPreview(30, 10, 30, 0);   // 10 pixels up
            EXPECT_EQ(GetControlValue(GLOW_TONE), Luma(r, g, b));
            EXPECT_EQ(GetControlValue(GLOW_INTENSITY), 100);
            ASSERT_GT(w, 0);
            EXPECT_EQ(GetControlValue(GLOW_LIMIT), 50 + 10 * range / w) << "raised by 10 x range / width";
            EXPECT_EQ(gEyedropperDragActive, 0);
        }
        // on the colour mask: the box takes the pixel's colour
        Press(MASK_COLOUR_OPTION);
        EXPECT_EQ(GetControlValue(EC_EYEDROPPER_TOOL), 18);
        DragOnPreview(12, 33, 12, 33);
        EXPECT_EQ((uint32_t)GetControlValue(MASK_COLOUR_BOX),
                  PackRgb(image.At(12, 33, 0), image.At(12, 33, 1), image.At(12, 33, 2)));
        EXPECT_EQ((uint32_t)GetControlBackColor(MASK_COLOUR_BOX), (uint32_t)GetControlValue(MASK_COLOUR_BOX));
        // on the Tone curve (Zones off): a point at the pixel's mean, (125 + 231 + 182) / 3 = 179,
        // t = 179 * 159 / 255 = 111, far from both end points: a third point (111, 111), then
        // dragged 20 pixels up to 131
        SetControlValue(EC_ZONES, 0);
        ResetCurves(0, 0);
        SetControlValue(EC_EYEDROPPER_TOOL, 8);
        DragOnPreview(25, 33, 25, 13);
        EXPECT_EQ(gCurvePointCounts[0], 3);
        EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 0), 111);
        EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, 0), 131);
        EXPECT_STREQ(GetControlText(EC_CURVE_READOUT), "178->210");   // 111 * 255 / 159, 131 * 255 / 159
        // a second pick within 12 of it takes the same point, whose x snaps to the new value:
        // (125 + 238 + 193) / 3 = 185, 185 * 159 / 255 = 115
        DragOnPreview(25, 34, 25, 34);
        EXPECT_EQ(gCurvePointCounts[0], 3);
        EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 0), 115);
        EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, 0), 131);

        // ---- the cross on the Vignette: placed at (10, 10), dragged to (50, 40); its centre
        // is the offset from the middle (32, 24) of the 64 x 48 picture, and the Vignette is on
        Press(VIGNETTE_OPTION);
        EXPECT_EQ(gActiveTool, TOOL_CROSS);
        EXPECT_EQ(GetControlValue(EC_CROSS_TOOL), 4);
        EXPECT_EQ(gToolCursorId, CURSOR_CROSS);
        const int beforeCross = gRendersFinished;
        DragOnPreview(10, 10, 50, 40);
        EXPECT_EQ(gCrossCentres[3][0], 18);
        EXPECT_EQ(gCrossCentres[3][1], 16);
        EXPECT_EQ(GetControlValue(VIGNETTE_INTENSITY), 100);
        EXPECT_EQ(gCrossDragActive, 0);
        EXPECT_GE(gRendersFinished, beforeCross + 1) << "the release renders";
        // a double click on the cross centres it again
        FireControlEvent(EC_CROSS_TOOL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(gCrossCentres[3][0], 0);
        EXPECT_EQ(gCrossCentres[3][1], 0);

        // ---- the split line: the tool shows the Right View; the line follows the pointer
        SetControlValue(EC_SPLIT_VIEW, 0);
        SetControlValue(EC_MULTI, 0);
        Press(EC_SPLIT_TOOL);
        EXPECT_EQ(gActiveTool, TOOL_SPLIT);
        EXPECT_EQ(GetControlValue(EC_SPLIT_VIEW), 2);
        EXPECT_EQ(gToolCursorId, CURSOR_SPLIT_SIDEWAYS);
        EXPECT_STREQ(GetControlImageName(EC_SPLIT_TOOL), "splitdrag_on.bmp");
        DragOnPreview(20, 20, 40, 30);
        EXPECT_EQ(gSplitPosition[0], 40 - 32);
        EXPECT_EQ(gSplitPosition[1], 30 - 24);
        EXPECT_EQ(gSplitDragActive, 0);
        // Multi: the point itself, kept inside the picture
        SetControlValue(EC_MULTI, 1);
        DragOnPreview(20, 20, 50, 10);
        EXPECT_EQ(gSplitPosition[0], 50);
        EXPECT_EQ(gSplitPosition[1], 10);
        SetControlValue(EC_MULTI, 0);
        // a double click on the tool ends the split view and takes up the hand
        FireControlEvent(EC_SPLIT_TOOL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(EC_SPLIT_VIEW), 0);
        EXPECT_EQ(gActiveTool, TOOL_HAND);
        EXPECT_EQ(gToolCursorId, CURSOR_HAND);

        FreeArray(ARRAY_BRUSH_MASK);
        FreeArray(ARRAY_BRUSH_STROKE);
    });
}

// ------------------------------------------------------------------ long presses and help

// The menu a long press opens, seen from inside its own loop (a thread timer that the menu's
// loop lets through): its items and checked item are noted, then the keys choose an item
// (downs times down, then Enter) or, with downs -1, the menu is closed without a choice. A
// menu still open two seconds after its keys is closed, so that a lost key cannot hang the test.
struct SeenMenu {
    int seen = 0;
    int items = 0;
    int checked = -1;
};
SeenMenu gMenu;
int gMenuDowns;
DWORD gMenuKeysAt;
HWND gMenuWindow;

BOOL CALLBACK FindMenuWindow(HWND w, LPARAM found)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "#32768") == 0 && IsWindowVisible(w)) {
        *(HWND *)found = w;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK MenuTimer(HWND, UINT, UINT_PTR, DWORD)
{
    HWND menuWindow = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, (LPARAM)&menuWindow);
    if (!menuWindow)
        return;
    if (menuWindow == gMenuWindow) {
        if (GetTickCount() - gMenuKeysAt > 2000)
            EndMenu();
        return;
    }
    gMenuWindow = menuWindow;
    gMenu.seen++;
    HMENU menu = (HMENU)SendMessageA(menuWindow, MN_GETHMENU, 0, 0);
    gMenu.items = GetMenuItemCount(menu);
    for (int i = 0; i < gMenu.items; i++)
        if (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED)
            gMenu.checked = (int)GetMenuItemID(menu, i);
    gMenuKeysAt = GetTickCount();
    if (gMenuDowns < 0) {
        EndMenu();
        return;
    }
    for (int i = 0; i < gMenuDowns; i++)
        PostMessageA(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

// A press of a tool button: held past the long-press time (held) or released at once; the
// menu that opens is answered with downs (see MenuTimer).
SeenMenu PressTool(int button, bool held, int downs = -1)
{
    Prepare();
    gMenu = SeenMenu();
    gMenuDowns = downs;
    gMenuWindow = nullptr;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, MenuTimer);
    if (held)
        gHeld = {VK_LBUTTON};
    Press(button);
    gHeld.clear();
    KillTimer(nullptr, timer);
    return gMenu;
}

// The pointer rests on control n until the hover tracking has entered it; the help box's text.
// The control's place is read again on every round and the pointer moves by a pixel each
// round: a page shown just before may still be laid out under a resting pointer, which then
// gets no further mouse move (the tracking would stay on the control that was there).
std::string HoverOver(int n)
{
    int round = 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; round++) {
        RECT r;
        GetWindowRect(WindowOf(n), &r);
        const int down = (r.bottom - r.top) / 2 < 6 ? (r.bottom - r.top) / 2 : 6;   // a tab's strip is at its top
        const POINT p = {r.left + 3 + round % 2, r.top + down};
        Prepare();
        SetCursorPos(p.x, p.y);
        Pump(30);
        if (gFilterWindow.hoverControl == n)
            return GetControlText(HELP_TEXT_BOX);
    }
    RECT r;
    GetWindowRect(WindowOf(n), &r);
    POINT at;
    GetCursorPos(&at);
    ADD_FAILURE() << "the hover tracking never entered " << n << " (it shows " << gFilterWindow.hoverControl
                  << "; the pointer at " << at.x << "," << at.y << ", the control at " << r.left << "," << r.top
                  << ".." << r.right << "," << r.bottom << ")";
    return "";
}

// Long text rows for the help: the language files' rows where they hold them, else these.
void WriteHelpRow(int row, const char *text)
{
    if (!GetArrayData(ARRAY_LONG_TEXTS) || GetArrayInfo(ARRAY_LONG_TEXTS, ARRAYINFO_WIDTH) <= 412)
        AllocArray(ARRAY_LONG_TEXTS, 420, 512, 1, CELL_U8);
    PutArrayText(ARRAY_LONG_TEXTS, row, text);
}

TEST_F(GrisellaProgramTest, ToolButtonsOpenTheirMenusOnALongPressAndTheHelpFollowsThePointer)
{
    GrisellaSettings s;
    s.values[EC_MODE] = MODE_ADVANCED;
    WriteSettings(s);
    Run({Picture(hostfix::Distinct8(64, 48))}, [] {
        // a short click takes the eyedropper with its target and opens no menu
        SetControlValue(EC_EYEDROPPER_TOOL, 15);
        SeenMenu m = PressTool(EC_EYEDROPPER_TOOL, false);
        EXPECT_EQ(m.seen, 0);
        EXPECT_EQ(gActiveTool, TOOL_EYEDROPPER);
        EXPECT_EQ(GetControlValue(EC_EYEDROPPER_TOOL), 15);
        EXPECT_STREQ(GetControlImageName(EC_HAND_TOOL), "hand_off.bmp");
        EXPECT_STREQ(GetControlImageName(EC_EYEDROPPER_TOOL), "eyedropper_on.bmp");
        // held: the menu of the 19 items (4 of them separators) with the target checked; the
        // second item is "Dynamic Contrast"
        m = PressTool(EC_EYEDROPPER_TOOL, true, 2);
        EXPECT_EQ(m.seen, 1);
        EXPECT_EQ(m.items, 19);
        EXPECT_EQ(m.checked, 15);
        EXPECT_EQ(GetControlValue(EC_EYEDROPPER_TOOL), 2);
        // the cross: a menu closed without a choice keeps the target
        SetControlValue(EC_CROSS_TOOL, 3);
        m = PressTool(EC_CROSS_TOOL, true, -1);
        EXPECT_EQ(m.seen, 1);
        EXPECT_EQ(m.items, 6);
        EXPECT_EQ(m.checked, 3);
        EXPECT_EQ(GetControlValue(EC_CROSS_TOOL), 3);
        EXPECT_EQ(gActiveTool, TOOL_CROSS);
        EXPECT_STREQ(GetControlImageName(EC_CROSS_TOOL), "cross2_on.bmp");
        EXPECT_STREQ(GetControlImageName(EC_EYEDROPPER_TOOL), "eyedropper_off.bmp");
        // the brush: "Eraser" chosen
        SetControlValue(EC_BRUSH_TOOL, 2);
        m = PressTool(EC_BRUSH_TOOL, true, 1);
        EXPECT_EQ(m.items, 2);
        EXPECT_EQ(m.checked, 2);
        EXPECT_EQ(GetControlValue(EC_BRUSH_TOOL), 1);
        EXPECT_STREQ(GetControlImageName(364), "eraser_on.bmp");
        EXPECT_STREQ(GetControlImageName(365), "brush_off.bmp");
        // in Quick Edit Mode the eyedropper offers the three Select targets only; the cross
        // and the brush are not offered there
        SetControlValue(EC_MODE, MODE_QUICK_EDIT);
        m = PressTool(EC_EYEDROPPER_TOOL, true, -1);
        EXPECT_EQ(m.items, 3);
        gActiveTool = TOOL_HAND;
        m = PressTool(EC_CROSS_TOOL, true, -1);
        EXPECT_EQ(m.seen, 0);
        EXPECT_EQ(gActiveTool, TOOL_HAND);
        SetControlValue(EC_MODE, MODE_ADVANCED);
        Press(EC_HAND_TOOL);
        EXPECT_EQ(gToolCursorId, CURSOR_HAND);
        EXPECT_STREQ(GetControlImageName(EC_HAND_TOOL), "hand_on.bmp");
        EXPECT_STREQ(GetControlImageName(EC_CROSS_TOOL), "cross2_off.bmp");
        EXPECT_STREQ(GetControlImageName(EC_BRUSH_TOOL), "brush2_off.bmp");

        // ---- hover help: the control's row, a blank and the hint of its kind
        Choose(EC_INFO_TAB, 0);
        SetControlValue(HELP_CHECK, 1);
        WriteHelpRow(400, "No description available ...");
        WriteHelpRow(409, "Double click the slider label to reset the slider to its default value.");
        WriteHelpRow(412, "Shift click a tab button to reset its controls to default values.");
        WriteHelpRow(EC_BRUSH_SIZE, "Sets the size of the brush.");
        WriteHelpRow(EC_BRUSH_OPACITY, "");
        WriteHelpRow(EC_MAIN_TAB, "Chooses the page.");
        WriteHelpRow(EC_PREVIEW_TABS, "Switches between three previews.");
        WriteHelpRow(EC_MODE, "Chooses the mode.");
        Choose(EC_MAIN_TAB, RunningProfile().window->pages.mask);
        Choose(356, 0);
        Pump(100);
        EXPECT_EQ(HoverOver(EC_BRUSH_SIZE),
                  "Sets the size of the brush. Double click the slider label to reset the slider to its "
                  "default value.");
        EXPECT_EQ(HoverOver(EC_BRUSH_OPACITY), "No description available ...") << "a slider without a row";
        EXPECT_EQ(HoverOver(EC_PREVIEW_TABS), "Switches between three previews.") << "the preview tabs: no hint";
        EXPECT_EQ(HoverOver(EC_MODE), "Chooses the mode.");
        // with the help off the box keeps its text
        SetControlValue(HELP_CHECK, 0);
        HoverOver(EC_BRUSH_SIZE);
        EXPECT_STREQ(GetControlText(HELP_TEXT_BOX), "Chooses the mode.");
        SetControlValue(HELP_CHECK, 1);
        // the main tab gets the tab hint (entered directly: its strip is shared with the pages)
        DispatchControlEvent(EC_MAIN_TAB, EV_MOUSE_ENTER, 0);
        EXPECT_STREQ(GetControlText(HELP_TEXT_BOX),
                     "Chooses the page. Shift click a tab button to reset its controls to default values.");
        // the "More..." links light up red under the pointer and turn blue again (where they
        // show: Easy Mode's)
        const int linkState = SetControlState(189, -1);
        DispatchControlEvent(189, EV_MOUSE_ENTER, 0);
        EXPECT_EQ(GetControlTextColor(189), RGB(255, 0, 0));
        DispatchControlEvent(189, EV_MOUSE_LEAVE, 0);
        EXPECT_EQ(GetControlTextColor(189), RGB(0, 0, 255));
        SetControlState(189, 0);
        DispatchControlEvent(189, EV_MOUSE_ENTER, 0);
        EXPECT_EQ(GetControlTextColor(189), RGB(0, 0, 255)) << "a hidden link stays as it is";
        SetControlState(189, linkState);

        // ---- the colour slot frame follows the slot: slots 7 and 8 at the Gray button
        SetControlValue(SLOT_FRAME, 3);
        DispatchControlEvent(9, EV_USER, 0);
        EXPECT_EQ(GetControlPosition(SLOT_FRAME, 0), GetControlPosition(150, 0) + 48);
        SetControlValue(SLOT_FRAME, 8);
        DispatchControlEvent(9, EV_USER, 0);
        EXPECT_EQ(GetControlPosition(SLOT_FRAME, 0), GetControlPosition(157, 0));
        SetControlValue(SLOT_FRAME, 0);
        DispatchControlEvent(9, EV_USER, 0);
    });
}

} // namespace
