// Keenwick's keys, tools, zoom and arrow menus on its real window: the polled keys (through the
// framework's key-state reader), the zoom combo and buttons stepping through the combo's
// entries, a sample area dragged and a pixel picked with the eyedropper by pointer messages on
// the preview, and the arrow menus' commands and snapshots.
#include "keenwick_window_fixture.h"
#include "products/sharpening/keenwick_window.h"
#include "framework/filter_window.h"
#include "framework/pointer.h"
#include "imaging/arrays.h"

#include <functional>
#include <vector>

using namespace keenwick_test;

namespace {

int Zoom()
{
    return gFilterState.zoom;
}

TEST_F(KeenwickWindowTest, KeysToolsAndZoomSteps)
{
    Run({Picture()}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        // numeric-pad minus and plus step the zoom out and in
        Choose(KW_ZOOM, 11);
        ASSERT_TRUE(TickWithKeys({VK_SUBTRACT}));
        EXPECT_EQ(Zoom(), 2);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 12);
        ASSERT_TRUE(TickWithKeys({VK_ADD, VK_SUBTRACT}));   // plus is read first
        EXPECT_EQ(Zoom(), 1);
        // the tools: M, I and H (the eyedropper shows the Mask sheet and targets the first box),
        // each with its cursor and the three tool pictures
        struct ToolKey {
            int key, tool, cursor;
            const char *hand, *sample, *eyedropper;
        };
        const ToolKey tools[] = {
            {'M', 1, 110, "hand_off.bmp", "marqee_on.bmp", "eyedropper_off.bmp"},
            {'I', 2, 105, "hand_off.bmp", "marqee_off.bmp", "eyedropper_on.bmp"},
            {'H', 0, 103, "hand_on.bmp", "marqee_off.bmp", "eyedropper_off.bmp"},
        };
        for (const ToolKey &t : tools) {
            ASSERT_TRUE(TickWithKeys({t.key}));
            EXPECT_EQ(product.currentTool, t.tool) << (char)t.key;
            EXPECT_EQ(GetCursorId(), t.cursor) << (char)t.key;
            EXPECT_STREQ(GetUsedControl(KW_HAND_TOOL)->imageName, t.hand) << (char)t.key;
            EXPECT_STREQ(GetUsedControl(200)->imageName, t.sample) << (char)t.key;
            EXPECT_STREQ(GetUsedControl(201)->imageName, t.eyedropper) << (char)t.key;
        }
        EXPECT_EQ(GetControlValue(KW_MAIN_TAB), 3);
        EXPECT_EQ(product.eyedropperTarget, 1);
        // the "-" button: 12% to 11%, 8% to 7% to 6%, where it greys
        Choose(KW_ZOOM, 18);
        Press(88);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 19);
        EXPECT_EQ(Zoom(), 9);
        Choose(KW_ZOOM, 22);
        Press(88);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 23);
        EXPECT_EQ(Zoom(), 14);
        Press(88);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 24);
        EXPECT_EQ(GetControlState(88), 1);
        Press(86);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 23);
        EXPECT_EQ(GetControlState(88), -1);
        // the separator under 200% moves on in the direction of the choice; 100% returns
        Choose(KW_ZOOM, 10);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 9);
        Choose(139, 1);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 11);
        EXPECT_EQ(Zoom(), 1);
    });
}

TEST_F(KeenwickWindowTest, ASampleAreaIsDraggedAndTheEyedropperPicksAPixel)
{
    Run({Picture()}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        ASSERT_EQ(Zoom(), 1);
        // a sample area from (20, 30) to (60, 50): Evaluate and the Auto choices come on
        DispatchControlEvent(200, EV_COMMAND, 0);
        ASSERT_EQ(product.currentTool, 1);
        ASSERT_TRUE(MouseAt(WM_LBUTTONDOWN, 20, 30, MK_LBUTTON));
        EXPECT_EQ(product.interactionState, INTERACTION_SAMPLE_DRAG);
        ASSERT_TRUE(MouseAt(WM_MOUSEMOVE, 40, 40, MK_LBUTTON));
        ASSERT_TRUE(MouseAt(WM_LBUTTONUP, 60, 50));
        EXPECT_EQ(product.interactionState, INTERACTION_IDLE);
        EXPECT_EQ(product.sampleArea[0], 20);
        EXPECT_EQ(product.sampleArea[1], 60);
        EXPECT_EQ(product.sampleArea[2], 30);
        EXPECT_EQ(product.sampleArea[3], 50);
        EXPECT_EQ(GetControlValue(KW_EVALUATE), 1);
        EXPECT_EQ(GetControlValue(KW_AUTO_SHARPNESS), 4);
        EXPECT_EQ(GetControlValue(KW_AUTO_SURFACE), 4);
        // Reset's "Remove Sample Area" takes it away again
        DispatchControlEvent(KW_RESET, EV_USER, 6);
        EXPECT_EQ(product.sampleArea[1], 0);

        // the eyedropper on pixel (30, 20) of the picture: (30·5, 20·7, 30·3 + 20·11) % 256
        DispatchControlEvent(KW_PROTECT_COLOUR_2, EV_COMMAND, 0);   // the second box, and the tool
        ASSERT_EQ(product.currentTool, 2);
        ASSERT_EQ(product.eyedropperTarget, 2);
        ASSERT_TRUE(MouseAt(WM_LBUTTONDOWN, 30, 20, MK_LBUTTON));
        MouseAt(WM_LBUTTONUP, 30, 20);
        const int expected = (int)RGB(150, 140, (90 + 220) % 256);
        EXPECT_EQ((int)GetControlBackColor(KW_PROTECT_COLOUR_2), expected);
        EXPECT_EQ(GetControlValue(KW_PROTECT_COLOUR_2), expected);
    });
}

TEST_F(KeenwickWindowTest, ArrowMenuCommandsSetTheirRowsAndSnapshotsComeBack)
{
    Run({Picture()}, [&] {
        // effect presets: Abstract Art turns Median on with 4 whole pixels; Angel FX turns it
        // off with 5 tenths; every preset is Dual Radius with Contrast 0 and Equalize -100
        DispatchControlEvent(96, EV_USER, 1);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 1);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 4);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 16);
        EXPECT_EQ(GetControlValue(KW_SURFACE_SHARPEN), 1000);
        EXPECT_EQ(GetControlValue(KW_GLOW), 100);
        DispatchControlEvent(96, EV_USER, 2);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 0);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 5);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 320);
        EXPECT_EQ(GetControlValue(KW_METHOD), METHOD_DUAL);
        EXPECT_EQ(GetControlValue(KW_EQUALIZE), -100);
        // a preset with an edge-mask view sets its button; Black Smoke shows view 3
        DispatchControlEvent(96, EV_USER, 4);
        EXPECT_EQ(GetControlValue(KW_EDGE_MASK_VIEW), 3);
        EXPECT_EQ(GetControlValue(152), 1);
        // the smaller tables
        DispatchControlEvent(98, EV_USER, 13);   // Portrait
        EXPECT_EQ(GetControlValue(KW_AUTO_SURFACE), 9);
        EXPECT_EQ(GetControlValue(KW_AUTO_DETAILS), 4);
        DispatchControlEvent(163, EV_USER, 6);   // Strong Halo Reduction
        EXPECT_EQ(GetControlValue(KW_WHITE_HALO), 112);
        EXPECT_EQ(GetControlValue(KW_BLACK_PEAK), 32);
        DispatchControlEvent(165, EV_USER, 8);   // Bright Sky
        EXPECT_EQ((int)GetControlBackColor(KW_PROTECT_COLOUR_2), (int)RGB(160, 190, 225));
        DispatchControlEvent(166, EV_USER, 3);   // Strong edge mask
        EXPECT_EQ(GetControlValue(KW_INTENSITY), 240);
        EXPECT_EQ(GetControlValue(KW_CONTRAST), 100);
        EXPECT_EQ(GetControlValue(KW_AUTO_INTENSITY), 0);

        // interactive: a highlighted item applies at once; Escape puts the settings back
        SetControlValue(140, 1);
        const int sharpen = GetControlValue(KW_EDGE_SHARPEN), glow = GetControlValue(KW_GLOW);
        static int sGlowWhileOpen, sMenuSeen;
        sGlowWhileOpen = sMenuSeen = 0;
        static DWORD sSince;
        sSince = GetTickCount();
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
            // inside the menu's own loop once its window shows (a loaded machine may run this
            // timer before the menu opens): "Soft Glow" (33) highlighted as the menu reports
            // it, then the menu dismissed
            bool open = false;
            for (HWND m : testdriver::FindProcessWindows("#32768"))
                open = open || IsWindowVisible(m);
            if (!open && GetTickCount() - sSince < 60000)
                return;
            KillTimer(nullptr, id);
            sMenuSeen = gOpenMenuId;
            SendMessageA(gFilterWindow.window, WM_MENUSELECT, MAKEWPARAM(33, 0), (LPARAM)1);
            sGlowWhileOpen = GetControlValue(KW_GLOW);
            EndMenu();
        });
        Press(96);
        EXPECT_EQ(sMenuSeen, 96);
        EXPECT_EQ(sGlowWhileOpen, 33);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), sharpen);
        EXPECT_EQ(GetControlValue(KW_GLOW), glow);
        EXPECT_EQ(gOpenMenuId, 0);
    });
}

// A 16-bit picture of 300 x 200 with white at (30, 20) and (65535, 32768, 0) at (31, 20).
std::string SixteenBitPicture()
{
    hostfix::Image image = hostfix::Wide16(300, 200);
    const uint16_t white[3] = {65535, 65535, 65535}, mixed[3] = {65535, 32768, 0};
    for (int c = 0; c < 3; c++) {
        image.px[((size_t)20 * image.w + 30) * 3 + c] = white[c];
        image.px[((size_t)20 * image.w + 31) * 3 + c] = mixed[c];
    }
    return hostfix::WritePng("sixteen-300x200.png", image);
}

// A left click on the preview at (x, y) of the visible part, through the window's messages.
bool ClickAt(int x, int y)
{
    return MouseAt(WM_LBUTTONDOWN, x, y, MK_LBUTTON) && MouseAt(WM_LBUTTONUP, x, y);
}

TEST_F(KeenwickWindowTest, TheSplitPickPanningSoftproofAndTheSixteenBitEyedropper)
{
    Run({SixteenBitPicture()}, [&] {
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        FilterWindowState &window = gFilterWindow;
        ASSERT_EQ(Zoom(), 1);

        // the eyedropper on 16-bit pixels, which the host holds on 0..32767 (the file's value
        // halved): white 32767 / 128.5 = 254.99 gives 254, 16384 gives 127.5, truncated 127
        // (a division by 128 would give 255 and 128)
        DispatchControlEvent(KW_PROTECT_COLOUR_1, EV_COMMAND, 0);
        ASSERT_EQ(product.currentTool, 2);
        ASSERT_TRUE(ClickAt(30, 20));
        EXPECT_EQ(GetControlValue(KW_PROTECT_COLOUR_1), (int)RGB(254, 254, 254));
        ASSERT_TRUE(ClickAt(31, 20));
        EXPECT_EQ(GetControlValue(KW_PROTECT_COLOUR_1), (int)RGB(254, 127, 0));

        // panning: with a tool the right button pans, Alt gives the left button back to
        // the framework's panning; the hand pans with the left button
        const WorkRect r = gFilterState.workRect;
        POINT at;
        ASSERT_TRUE(ScreenPointOf((r.left + r.right) / 2, (r.top + r.bottom) / 2, &at));
        ASSERT_TRUE(TickWithKeys({}));
        EXPECT_EQ(window.panMode, 1);
        ASSERT_TRUE(TickWithKeys({VK_MENU}));
        EXPECT_EQ(window.panMode, 0);
        ASSERT_TRUE(TickWithKeys({}));
        EXPECT_EQ(window.panMode, 1);
        // Shift without a split view goes to the tool's panning, Alt held with it or not
        ASSERT_EQ(GetControlValue(KW_SPLIT_VIEW), 0);
        ASSERT_TRUE(TickWithKeys({VK_SHIFT, VK_MENU}));
        EXPECT_EQ(window.panMode, 1);
        DispatchControlEvent(KW_HAND_TOOL, EV_COMMAND, 0);
        EXPECT_EQ(window.panMode, 0);

        // the Shift-click split pick on "Sharpen Vert.": the rightmost fifth doubles both
        // Sharpen values and switches the split view off; the middle fifth changes nothing
        struct Pick {
            int fifth, edges, surface;
        };
        for (const Pick &pick : {Pick{5, 400, 100}, Pick{3, 200, 50}, Pick{1, 0, 0}, Pick{2, 100, 25}}) {
            SetControlValue(KW_EDGE_SHARPEN, 200);
            SetControlValue(KW_SURFACE_SHARPEN, 50);
            SetControlValue(KW_SPLIT_VIEW, 7);
            const WorkRect &w = gFilterState.workRect;
            const int fifth = (w.right - w.left) / 5;
            const int x = w.left + fifth * (pick.fifth - 1) + fifth / 2, y = (w.top + w.bottom) / 2;
            ASSERT_TRUE(ScreenPointOf(x, y, &at));
            ASSERT_TRUE(TickWithKeys({}));   // (a tick without Shift gives the tool's cursor back)
            ASSERT_TRUE(TickWithKeys({VK_SHIFT}));
            EXPECT_EQ(product.interactionState, INTERACTION_SPLIT_PICK) << pick.fifth;
            EXPECT_EQ(window.panMode, 2);
            EXPECT_EQ(GetCursorId(), 106);
            ASSERT_TRUE(ClickAt(x, y));
            EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), pick.edges) << pick.fifth;
            EXPECT_EQ(GetControlValue(KW_SURFACE_SHARPEN), pick.surface) << pick.fifth;
            EXPECT_EQ(GetControlValue(KW_SPLIT_VIEW), 0) << pick.fifth;
            EXPECT_EQ(product.interactionState, INTERACTION_IDLE) << pick.fifth;
        }

        // Softproof: the zoom the print settings give, Proof from 100% and 100% back
        Choose(139, 1);
        ASSERT_EQ(GetControlValue(KW_ZOOM), 11);
        Choose(138, 1);
        EXPECT_EQ(GetControlValue(KW_ZOOM), ZOOM_ROW_SOFTPROOF);
        const int softproof = KeenwickSoftproofZoom(&gFilterState);
        EXPECT_GE(softproof, 1);
        EXPECT_EQ(Zoom(), softproof);
        Choose(139, 1);
        EXPECT_EQ(GetControlValue(KW_ZOOM), 11);
        EXPECT_EQ(Zoom(), 1);
    });
}

}   // namespace
