// Anchoring, the preview and zoom group, control geometry and the placement of the real
// filter window.
#include "interaction_fixture.h"
#include "imaging/drawing_surface.h"

#include <commctrl.h>
#include <stdlib.h>
#include <string>

using namespace interaction;

namespace {

// These numbers are slots in the parameter block's control table. The tests repeat the anchor and
// geometry figures beside the names as plain literals, such as 400 + dx or 280 + dy, so a changed
// position in BuildLayout needs the same change in the expectations.
enum {
    RIGHT = 20,     // AF_RIGHT, x 400 w 40
    STRETCH = 21,   // AF_LEFT | AF_RIGHT, x 400 w 40
    CENTRED = 22,   // AF_CENTER_X, x 230 w 20
    BOTTOM = 23,    // AF_BOTTOM, y 280 h 10
    TALL = 24,      // AF_TOP | AF_BOTTOM, y 200 h 40
    COMBO = 25,
    BUTTON = 26,
};

int BuildLayout(FilterState *)
{
    // RIGHT gets no SetControlAnchor call: the test counts on the anchoring that CreateControl
    // itself gives a control. STRETCH starts with the same x and width, so the two differ in their
    // anchor flags when the window grows.
    CreateControl(RIGHT, CK_TEXT, "right", 400, 175, 40, 10, 0, 0, 0, -1);
    CreateControl(STRETCH, CK_TEXT, "stretch", 400, 190, 40, 10, 0, 0, 0, -1);
    SetControlAnchor(STRETCH, AF_LEFT | AF_RIGHT);
    CreateControl(CENTRED, CK_TEXT, "centre", 230, 175, 20, 10, 0, 0, 0, -1);
    SetControlAnchor(CENTRED, AF_CENTER_X);
    CreateControl(BOTTOM, CK_TEXT, "bottom", 300, 280, 40, 10, 0, 0, 0, -1);
    SetControlAnchor(BOTTOM, AF_BOTTOM);
    CreateControl(TALL, CK_TEXT, "tall", 460, 200, 40, 40, 0, 0, 0, -1);
    SetControlAnchor(TALL, AF_TOP | AF_BOTTOM);
    // The label matters to the pixel placement test, which checks that it travels with the combo
    // box. The list holds two items, one a line.
    CreateControl(COMBO, CK_COMBOBOX, "x\ny", 320, 300, 60, 40, CBS_DROPDOWNLIST, 0, 0, -1);
    SetControlLabel(COMBO, "Mode");
    CreateControl(BUTTON, CK_BUTTON, "Button", 250, 10, 40, 14, 0, 0, 0, -1);
    return 1;
}

// The builder is hooked in after the base SetUp has run, so nothing done there can replace it.
// Tests call Run with a body that works from the driver thread, and wrap calls that belong on the
// window's thread in OnMain.
struct LayoutTest : InteractionTest {
    void SetUp() override
    {
        InteractionTest::SetUp();
        gTestHooks.buildControls = BuildLayout;
    }
    // Returns a reference into the live parameter block, not a snapshot. Two reads around a resize
    // give different figures, so a value to compare against must be copied first.
    static const ControlEntry &C(int n) { return gParameterBlock->controls[n]; }

    SIZE ClientDU()
    {
        SIZE s = {};
        // The lambda writes to the local s by reference, so this relies on OnMain coming back only
        // after the lambda has run.
        OnMain([&] { s = {GetClientWidthDU(), GetClientHeightDU()}; });
        return s;
    }
    // Resizes the window's client area by (dx, dy) dialog units, as one step of a drag (from
    // the driver thread, so that the window's events are not raised inside another one).
    void GrowClient(int dx, int dy)
    {
        RECT r;
        GetWindowRect(window, &r);
        // The change is added to the outer window size. The border and caption keep their size, so
        // the client area grows by the same number of pixels. SWP_NOMOVE makes the two zeros for
        // the position meaningless, and negative steps shrink the window.
        SetWindowPos(window, nullptr, 0, 0, r.right - r.left + DialogUnitsToPixelsX(dx),
                     r.bottom - r.top + DialogUnitsToPixelsY(dy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The left and top of a template item, in dialog units.
    POINT ItemDU(int id)
    {
        POINT p = {};
        OnMain([&] {
            RECT r = ClientRectOf(Item(id));
            p = {PixelsToDialogUnitsX(r.left), PixelsToDialogUnitsY(r.top)};
        });
        return p;
    }
};

TEST_F(LayoutTest, AnchoredControlsFollowEveryResizeStepAndThePreviewRendersOnceAtTheEnd)
{
    Run([&](HWND w) {
        Linger(150);
        SIZE before = ClientDU();
        // Renders and size events are compared with counts taken here, because opening the window
        // may already have raised some. The layout-changed event further down is checked against a
        // plain 1, so that test also fails if one comes before the drag ends.
        int renders = Renders();
        int sizes = Events(EV_SIZE);
        RECT previewBefore = ClientRectOf(Item(IDI_PREVIEW_AREA));
        int zoomLeft = ItemDU(IDI_ZOOM_OUT).x;
        int zoomTop = ItemDU(IDI_ZOOM_OUT).y;

        // three steps of a drag on the border
        SendMessageA(w, WM_ENTERSIZEMOVE, 0, 0);
        GrowClient(30, 10);
        GrowClient(40, 20);
        GrowClient(30, 10);
        Settle();
        // Each step must raise its own size event while the render count stands still. The render
        // is put off until WM_EXITSIZEMOVE. SendMessageA returns after the window has handled that
        // message, so the new count can be read at once.
        EXPECT_EQ(Events(EV_SIZE), sizes + 3);
        EXPECT_EQ(Renders(), renders);
        SendMessageA(w, WM_EXITSIZEMOVE, 0, 0);
        EXPECT_EQ(Renders(), renders + 1);
        EXPECT_EQ(Events(EV_LAYOUT_CHANGED), 1);

        SIZE after = ClientDU();
        // The growth is measured, not taken as 100 by 40. The steps are converted to whole pixels
        // one by one and the client size back to dialog units, which can lose a unit; hence the
        // lower bounds of 99 and 39.
        int dx = after.cx - before.cx, dy = after.cy - before.cy;
        EXPECT_GE(dx, 99);
        EXPECT_GE(dy, 39);
        EXPECT_EQ(C(RIGHT).x, 400 + dx);
        EXPECT_EQ(C(RIGHT).w, 40);
        EXPECT_EQ(C(STRETCH).x, 400);
        EXPECT_EQ(C(STRETCH).w, 40 + dx);
        // A centred control keeps the distance of its left edge from the middle of the client
        // area. Going from 500 to 600 units would give 300 + (230 - 250) = 280. Halving before
        // subtracting follows the integer arithmetic expected of the anchors.
        EXPECT_EQ(C(CENTRED).x, after.cx / 2 + (230 - before.cx / 2));
        EXPECT_EQ(C(BOTTOM).y, 280 + dy);
        EXPECT_EQ(C(BOTTOM).x, 300);
        EXPECT_EQ(C(TALL).y, 200);
        EXPECT_EQ(C(TALL).h, 40 + dy);
        // the windows stand where their stored rectangles say
        OnMain([&] {
            RECT r = ClientRectOf(Main(RIGHT));
            EXPECT_EQ(r.left, DialogUnitsToPixelsX(C(RIGHT).x));
            RECT s = ClientRectOf(Main(STRETCH));
            // The expected pixel width is converted from the stored width itself. Converting left
            // and right edges separately and subtracting could differ by a pixel through rounding.
            EXPECT_EQ(s.right - s.left, DialogUnitsToPixelsX(C(STRETCH).w));
        });
        // the preview stretches with the window; the call state knows its new rectangle
        RECT preview = ClientRectOf(Item(IDI_PREVIEW_AREA));
        EXPECT_EQ(preview.left, previewBefore.left);
        // This is a lower bound with 4 pixels of slack for unit conversions; the exact right and
        // bottom edges are then compared with the call state.
        EXPECT_GT(preview.right - preview.left, previewBefore.right - previewBefore.left + DialogUnitsToPixelsX(dx) - 4);
        EXPECT_EQ(gFilterCallState.previewRight, preview.right);
        EXPECT_EQ(gFilterCallState.previewBottom, preview.bottom);
        // its frame surrounds it
        RECT frame = ClientRectOf(Item(IDI_PREVIEW_FRAME));
        EXPECT_EQ(frame.left, preview.left - 3);
        EXPECT_EQ(frame.right, preview.right + 4);
        EXPECT_EQ(frame.bottom, preview.bottom + 4);
        // the zoom group moved down and kept its order and spacing
        POINT minus = ItemDU(IDI_ZOOM_OUT), readout = ItemDU(IDI_ZOOM_READOUT), plus = ItemDU(IDI_ZOOM_IN);
        EXPECT_EQ(minus.x, zoomLeft);
        EXPECT_EQ(minus.y, zoomTop + dy);
        OnMain([&] {
            RECT m = ClientRectOf(Item(IDI_ZOOM_OUT)), z = ClientRectOf(Item(IDI_ZOOM_READOUT)),
                 p = ClientRectOf(Item(IDI_ZOOM_IN));
            // The readout starts 12 units and the plus button 42 units to the right of the minus
            // button. The offsets are compared as pixel distances, and the three tops must be
            // equal.
            EXPECT_EQ(z.left - m.left, DialogUnitsToPixelsX(12));
            EXPECT_EQ(p.left - m.left, DialogUnitsToPixelsX(42));
            EXPECT_EQ(m.top, z.top);
            EXPECT_EQ(m.top, p.top);
        });
        (void)readout;
        (void)plus;

        // shrinking far: the preview keeps at least 10 x 10 units
        GrowClient(-500, -300);
        SendMessageA(w, WM_EXITSIZEMOVE, 0, 0);
        // The request is far smaller than the layout can hold. The floor is checked on the stored
        // size in dialog units, not on the preview's window.
        EXPECT_GE(C(HC_PREVIEW).w, 10);
        EXPECT_GE(C(HC_PREVIEW).h, 10);
    });
}

TEST_F(LayoutTest, AnchorArithmeticFollowsTheGivenClientSize)
{
    Run([&](HWND) {
        OnMain([&] {
            // the figures of a 500-unit client growing to 600 units
            CreateControl(30, CK_TEXT, "a", 400, 10, 40, 10, 0, 0, 0, -1);
            CreateControl(31, CK_TEXT, "b", 400, 25, 40, 10, 0, 0, 0, -1);
            CreateControl(32, CK_TEXT, "c", 230, 40, 20, 10, 0, 0, 0, -1);
            SetControlAnchor(31, AF_LEFT | AF_RIGHT);
            SetControlAnchor(32, AF_CENTER_X);
            // Clearing the other slots keeps the made-up client sizes below from moving the real
            // layout, whose positions belong to the actual window.
            for (int n = 0; n < CONTROL_SLOTS; n++)
                if (n < 30 || n > 32)
                    gParameterBlock->controls[n].anchorFlags = 0;   // only these three take part
            // RecomputeAnchors records distances at the old size and ApplyAnchors uses them at the
            // new one, so the order matters. Slot 30 has 500 - (400 + 40) = 60 to its right, and
            // slot 32 sits 230 - 250 = -20 from the middle.
            RecomputeAnchors(500, 300);
            EXPECT_EQ(C(30).anchorDistX, 60);
            EXPECT_EQ(C(32).anchorDistX, -20);
            // At 600 units, slot 30 moves to 600 - 60 - 40 = 500 and keeps its width. Slot 31
            // holds x at 400 and widens to 600 - 60 - 400 = 140. Slot 32 lands on 300 - 20 = 280.
            // The height is unchanged, so no vertical anchor comes into play.
            EXPECT_EQ(ApplyAnchors(600, 300), 1);
            EXPECT_EQ(C(30).x, 500);
            EXPECT_EQ(C(30).w, 40);
            EXPECT_EQ(C(31).x, 400);
            EXPECT_EQ(C(31).w, 140);
            EXPECT_EQ(C(32).x, 280);
        });
    });
}

TEST_F(LayoutTest, PixelPlacementMovesTheLabelLikeDialogUnits)
{
    Run([&](HWND) {
        OnMain([&] {
            int moved = SetControlPositionPixels(COMBO, 300, 200, 120, -1);
            EXPECT_NE(moved, 0);
            RECT main = ClientRectOf(Main(COMBO));
            EXPECT_EQ(main.left, 300);
            EXPECT_EQ(main.top, 200);
            EXPECT_EQ(main.right - main.left, 120);
            // The window stands at the exact pixels asked for, while the entry stores them
            // converted to dialog units. The label is expected where GetLabelRect puts it for
            // those stored units, which is why the later placement in dialog units must leave it
            // in the same spot.
            EXPECT_EQ(C(COMBO).x, PixelsToDialogUnitsX(300));
            EXPECT_EQ(C(COMBO).y, PixelsToDialogUnitsY(200));
            EXPECT_EQ(C(COMBO).w, PixelsToDialogUnitsX(120));
            RECT label = ClientRectOf(Label(COMBO)), expected;
            GetLabelRect(COMBO, C(COMBO).x, C(COMBO).y, C(COMBO).w, C(COMBO).h, &expected);
            EXPECT_EQ(label.left, expected.left);
            EXPECT_EQ(label.top, expected.top);
            // and the same placement in dialog units puts the label at the same place
            SetControlPosition(COMBO, C(COMBO).x, C(COMBO).y, -1, -1);
            RECT again = ClientRectOf(Label(COMBO));
            EXPECT_EQ(again.left, label.left);
            EXPECT_EQ(again.top, label.top);
            // bad slots
            EXPECT_EQ(SetControlPositionPixels(40, 1, 1, 1, 1), 0);
            EXPECT_EQ(SetControlPositionPixels(CONTROL_SLOTS, 1, 1, 1, 1), 0);
        });
    });
}

TEST_F(LayoutTest, ThePreviewAndTheZoomGroupArePlacedByTheirOwnRules)
{
    Run([&](HWND) {
        OnMain([&] {
            ControlEntry &zoom = gParameterBlock->controls[HC_ZOOM];
            zoom.x = 91;
            zoom.y = 164;
            // With a null rectangle the group takes its position from the stored entry, so x and y
            // are written there first.
            EXPECT_NE(PlaceTemplateGroup(HC_ZOOM, nullptr), 0);
            EXPECT_EQ(PixelsToDialogUnitsX(ClientRectOf(Item(IDI_ZOOM_OUT)).left), 91);
            // Start and offset are converted separately and then added. Converting 91 + 12 in one
            // go could round to a different pixel.
            EXPECT_EQ(ClientRectOf(Item(IDI_ZOOM_READOUT)).left,
                      DialogUnitsToPixelsX(91) + DialogUnitsToPixelsX(12));
            EXPECT_EQ(ClientRectOf(Item(IDI_ZOOM_IN)).left, DialogUnitsToPixelsX(91) + DialogUnitsToPixelsX(42));

            // the preview in pixels, its frame around it
            RECT px = {20, 30, 200, 150};
            EXPECT_EQ(PlaceTemplateGroup(HC_PREVIEW, &px), 1);
            RECT preview = ClientRectOf(Item(IDI_PREVIEW_AREA));
            EXPECT_EQ(preview.left, 20);
            EXPECT_EQ(preview.top, 30);
            EXPECT_EQ(preview.right - preview.left, 200);
            EXPECT_EQ(preview.bottom - preview.top, 150);
            double sx, sy;
            // The frame rises above the preview by 9 pixels at 96 dpi, scaled and rounded to the
            // nearest: at 144 dpi, 13.5 + 0.5 gives 14. The other margins stay fixed, so the frame
            // is 3 + 200 + 4 = 207 wide.
            int cap = (int)(9 * (GetDpiScale(&sx, &sy) / 96.0) + 0.5);
            RECT frame = ClientRectOf(Item(IDI_PREVIEW_FRAME));
            EXPECT_EQ(frame.left, 17);
            EXPECT_EQ(frame.top, 30 - cap);
            EXPECT_EQ(frame.right - frame.left, 207);
            EXPECT_EQ(frame.bottom - frame.top, 150 + cap + 4);
            EXPECT_EQ(gFilterCallState.previewLeft, 20);
            EXPECT_EQ(gFilterCallState.previewTop, 30);
            EXPECT_EQ(GetControlPosition(HC_PREVIEW, 0), PixelsToDialogUnitsX(20));
            // with the frame locked only the preview moves
            SetPreviewFrameLocked(1);
            RECT moved = {40, 30, 200, 150};
            PlaceTemplateGroup(HC_PREVIEW, &moved);
            EXPECT_EQ(ClientRectOf(Item(IDI_PREVIEW_FRAME)).left, 17);
            EXPECT_EQ(ClientRectOf(Item(IDI_PREVIEW_AREA)).left, 40);
            SetPreviewFrameLocked(0);
            // An ordinary control is not a template group and is answered with -1, distinct from
            // the non-zero success values above.
            EXPECT_EQ(PlaceTemplateGroup(RIGHT, nullptr), -1);
        });
    });
}

TEST_F(LayoutTest, HomeRectanglesZOrderAndRedraws)
{
    Run([&](HWND) {
        OnMain([&] {
            EXPECT_EQ(SetControlHomeRect(RIGHT, 1, 2, -1, 4), 1);
            EXPECT_EQ(GetControlHomeRect(RIGHT, 0), 1);
            EXPECT_EQ(GetControlHomeRect(RIGHT, 1), 2);
            // The width passed as -1 reads back as 0. Below, an unknown component index gives -1
            // but a bad slot gives 0, so a 0 alone does not tell a bad slot from a stored zero.
            EXPECT_EQ(GetControlHomeRect(RIGHT, 2), 0);
            EXPECT_EQ(GetControlHomeRect(RIGHT, 3), 4);
            EXPECT_EQ(GetControlHomeRect(RIGHT, 4), -1);
            EXPECT_EQ(SetControlHomeRect(CONTROL_SLOTS, 1, 1, 1, 1), 0);
            EXPECT_EQ(GetControlHomeRect(-1, 0), 0);
            EXPECT_EQ(SetControlZOrder(RIGHT, 2), 0);
            EXPECT_EQ(SetControlZOrder(RIGHT, 1), 1);
            EXPECT_EQ(SetControlZOrder(40, 0), 0);   // no window
            EXPECT_EQ(RedrawControl(RIGHT, 1), 1);
            EXPECT_EQ(RedrawControl(HC_PREVIEW, 0), 1);
            EXPECT_EQ(RedrawControl(40, 0), 0);
            EXPECT_EQ(RedrawControl(CONTROL_SLOTS, 0), 0);
            EXPECT_EQ(SuspendControlRedraw(CONTROL_SLOTS), 0);
            EXPECT_EQ(SuspendControlRedraw(BUTTON), 1);
            EXPECT_EQ(ResumeControlRedraw(BUTTON), 1);
        });
    });
}

TEST_F(LayoutTest, WindowPlacementTitleColoursAndLimits)
{
    Run([&](HWND w) {
        OnMain([&] {
            // centred on the desktop, a third from the top
            PlaceFilterWindow(1, -1, -1, -1, -1);
            RECT r, desk, work;
            GetWindowRect(w, &r);
            GetClientRect(GetDesktopWindow(), &desk);
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            int width = r.right - r.left, height = r.bottom - r.top;
            EXPECT_EQ(r.left, (desk.right - width) / 2);
            // A third of the free height goes above the window: on a desktop 1080 pixels high, a
            // window of 600 gets a top of 160.
            EXPECT_EQ(r.top, (desk.bottom - height) / 3);
            // a client size without a move
            PlaceFilterWindow(0, -1, 0, 400, 250);
            RECT now, client;
            GetWindowRect(w, &now);
            GetClientRect(w, &client);
            EXPECT_EQ(now.left, r.left);
            EXPECT_EQ(now.top, r.top);
            RECT du = {0, 0, 400, 250};
            // MapDialogRect converts with the window's own dialog font, which gives a reference
            // that does not depend on the framework's conversion functions.
            MapDialogRect(w, &du);
            EXPECT_EQ(client.right, du.right);
            EXPECT_EQ(client.bottom, du.bottom);
            EXPECT_EQ(GetFilterWindowRect(2, 1), GetClientWidthDU());
            EXPECT_EQ(GetFilterWindowRect(3, 1), GetClientHeightDU());
            EXPECT_EQ(GetFilterWindowRect(0, 0), PixelsToDialogUnitsX(now.left));
            EXPECT_EQ(GetFilterWindowRect(4, 0), 0);
            // a position relative to the desktop
            PlaceFilterWindow(1, 10, 20, -1, -1);
            GetWindowRect(w, &now);
            EXPECT_EQ(now.left, DialogUnitsToPixelsX(10));
            EXPECT_EQ(now.top, DialogUnitsToPixelsY(20));
            EXPECT_EQ(GetWorkAreaSizePixels(0, 1), work.right - work.left);
            // With 0 as second argument the caption and borders are taken off the work area,
            // leaving the largest client height. The client rectangle read before the move still
            // serves, since the move passed -1 for both sizes.
            EXPECT_EQ(GetWorkAreaSizePixels(1, 0), work.bottom - work.top - ((now.bottom - now.top) - client.bottom));

            // size limits reach the system through WM_GETMINMAXINFO
            EXPECT_EQ(SetFilterWindowSizeLimits(400, 300, 0, 0), 1);
            MINMAXINFO info = {};
            // The maximum is preset to odd figures to show that a limit of 0 leaves the system's
            // value alone. The minimum is a client size in dialog units, so the border and caption
            // are added to it.
            info.ptMaxTrackSize = {12345, 6789};
            SendMessageA(w, WM_GETMINMAXINFO, 0, (LPARAM)&info);
            EXPECT_EQ(info.ptMinTrackSize.x, (now.right - now.left) - client.right + DialogUnitsToPixelsX(400));
            EXPECT_EQ(info.ptMinTrackSize.y, (now.bottom - now.top) - client.bottom + DialogUnitsToPixelsY(300));
            EXPECT_EQ(info.ptMaxTrackSize.x, 12345);

            // title
            SetFilterWindowTitle("!t");
            char title[256];
            GetWindowTextA(w, title, sizeof title);
            EXPECT_STREQ(title, TEST_PRODUCT_TITLE);
            SetFilterWindowTitleFormatted("%s %d", "Pass", 2);
            GetWindowTextA(w, title, sizeof title);
            EXPECT_STREQ(title, "Pass 2");
            EXPECT_STREQ(gParameterBlock->title, "Pass 2");

            // colours
            COLORREF face = GetSysColor(COLOR_BTNFACE);
            EXPECT_EQ(SetFilterWindowColors(face, (int)face, 0), 1);
            EXPECT_NE(SetFilterWindowColor(RGB(10, 20, 30)), 0);
            EXPECT_EQ(GetFilterWindowColor(), RGB(10, 20, 30));
            EXPECT_EQ(gParameterBlock->windowColor2, (int)RGB(10, 20, 30));
        });
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = CaptureClient(w, &width, &height);
        ASSERT_GT(width, 10);
        // A COLORREF keeps red in the low byte, while the captured pixel has it in the third:
        // RGB(10, 20, 30) appears as 0x0A141E. The sample lies three pixels in from a corner,
        // where the window's background shows.
        EXPECT_EQ(pixels[(size_t)(height - 3) * width + width - 3], 0x000A141Eu);
    });
}

TEST_F(LayoutTest, HitTestSizeGripPreviewAndDragModes)
{
    Run([&](HWND w) {
        // WM_NCHITTEST expects screen coordinates. The point is passed by value, so the conversion
        // leaves the caller's client point usable for the next check.
        auto hit = [&](POINT client) {
            ClientToScreen(w, &client);
            return (LRESULT)SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(client.x, client.y));
        };
        RECT c;
        GetClientRect(w, &c);
        POINT corner = {c.right - 2, c.bottom - 2};
        EXPECT_EQ(hit(corner), HTCLIENT);
        OnMain([] { ShowSizeGrip(1); });
        EXPECT_EQ(hit(corner), HTBOTTOMRIGHT);
        OnMain([] { ShowSizeGrip(0); });
        EXPECT_EQ(hit(corner), HTCLIENT);
        // drag mode n: the client area above control n's lower edge moves the window
        RECT b = ClientRectOf(Main(BUTTON));
        // Both points lie near the right edge, clear of the button itself; what differs is whether
        // they are above or below its lower edge.
        POINT above = {c.right - 5, b.bottom - 2}, below = {c.right - 5, b.bottom + 20};
        OnMain([] { gParameterBlock->dragMode = BUTTON; });
        EXPECT_EQ(hit(above), HTCAPTION);
        EXPECT_EQ(hit(below), HTCLIENT);
        EXPECT_EQ(hit(PreviewCentre()), HTCLIENT);   // the preview stays client area
        // drag mode 2: the caption does not move the window
        OnMain([] { gParameterBlock->dragMode = 2; });
        RECT r;
        GetWindowRect(w, &r);
        POINT onCaption = {(r.left + r.right) / 2,
                           r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
        LRESULT caption = SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(onCaption.x, onCaption.y));
        EXPECT_EQ(caption, HTCLIENT);
        OnMain([] { gParameterBlock->dragMode = 0; });
        caption = SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(onCaption.x, onCaption.y));
        EXPECT_EQ(caption, HTCAPTION);
    });
}

TEST_F(LayoutTest, MaximisedWithARestoredSize)
{
    Run([&](HWND w) {
        int sizes = Events(EV_SIZE);
        // from the driver thread, so that the size events are not raised inside another event
        AddFilterWindowStyle(WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
        EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_MAXIMIZEBOX);
        EXPECT_NE(MaximizeFilterWindow(3, 400, 300), 0);
        Settle();
        EXPECT_EQ(GetFilterWindowShowState(), SW_SHOWMAXIMIZED);
        EXPECT_EQ(gParameterBlock->maximized, 2);
        EXPECT_GT(Events(EV_SIZE, SIZE_MAXIMIZED), 0);
        EXPECT_GT(Events(EV_SIZE), sizes);
        // The restored size is read while the window is still maximised, so it must be remembered
        // separately from the current size. One unit of tolerance covers the rounding to whole
        // pixels.
        EXPECT_LE(abs(GetRestoredWidthDU() - 400), 1);
        EXPECT_LE(abs(GetRestoredHeightDU() - 300), 1);
        ShowWindow(w, SW_RESTORE);
        Settle();
        EXPECT_EQ(GetFilterWindowShowState(), SW_SHOWNORMAL);
        EXPECT_EQ(gParameterBlock->maximized, 0);
        RECT r;
        GetWindowRect(w, &r);
        // The outer width is compared here, so the 400 given to MaximizeFilterWindow is a
        // whole-window size, unlike the client size that PlaceFilterWindow takes.
        EXPECT_LE(abs(PixelsToDialogUnitsX(r.right - r.left) - 400), 1);
    });
}

} // namespace
