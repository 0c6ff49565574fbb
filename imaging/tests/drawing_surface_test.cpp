// The offscreen drawing surface on real windows: surface pixels after GDI and direct
// drawing, the copy to the window with and without supersampling, and direct mode.
#include <gtest/gtest.h>
#include "framework/control_entry.h"
#include "framework/filter_state.h"
#include "imaging/drawing_surface.h"

#include <stdlib.h>
#include <vector>

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(128, 128, 128);

ControlEntry gControls[400];

HWND MakeWindow(HWND parent, int x, int y, int w, int h)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SurfaceTestWindow";
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        RegisterClassA(&wc);
        registered = true;
    }
    DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    HWND window = CreateWindowExA(0, "SurfaceTestWindow", "", style, x, y, w, h, parent, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(window);
    return window;
}

struct DrawingSurfaceTest : ::testing::Test {
    HWND window = nullptr;
    static const int kW = 40, kH = 30;

    void SetUp() override
    {
        window = MakeWindow(nullptr, 0, 0, kW, kH);
        ASSERT_NE(window, nullptr);
        gFilterState.filterWindow = window;
        gParameterBlockView.controls = gControls;
        gParameterBlockView.slotCount = 400;
    }
    void TearDown() override
    {
        DestroySurface();
        SetPenWidth(1);
        SetPenStyle(0);
        gFilterState.filterWindow = nullptr;
        gParameterBlockView.controls = nullptr;
        gParameterBlockView.slotCount = 0;
        DestroyWindow(window);
    }

    // The window's pixel as the screen shows it.
    COLORREF WindowPixel(HWND w, int x, int y)
    {
        HDC dc = GetDC(w);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(w, dc);
        return c;
    }
};

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return abs(GetRValue(a) - GetRValue(b)) <= tolerance && abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(DrawingSurfaceTest, ScaleIsClampedToOneToEight)
{
    // the surface width shows in where a pixel beyond the first row lands
    ASSERT_EQ(BeginSurface(-1, 12), 1);
    EXPECT_EQ(SetSurfacePixel(8 * kW, 0, kRed), 1);
    EXPECT_EQ(GetSurfacePixel(0, 1), kRed);
    ASSERT_EQ(BeginSurface(-1, 0), 1);
    SetSurfacePixel(kW, 0, kBlue);
    EXPECT_EQ(GetSurfacePixel(0, 1), kBlue);
    ASSERT_EQ(BeginSurfaceUnscaled(-1), 1);
    SetSurfacePixel(kW + 3, 0, kGreen);
    EXPECT_EQ(GetSurfacePixel(3, 1), kGreen);
}

TEST_F(DrawingSurfaceTest, StartsFromTheWindowsPixels)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    EXPECT_EQ(GetSurfacePixel(5, 5), kWhite);   // the window class's white background
    ASSERT_EQ(BeginSurface(-1, 3), 1);
    EXPECT_EQ(GetSurfacePixel(3 * kW - 1, 3 * kH - 1), kWhite);
}

TEST_F(DrawingSurfaceTest, PixelIndexIsTheOnlyBoundsTest)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kWhite);
    SetSurfacePixel(kW, 0, kRed);           // first pixel of the second row
    SetSurfacePixel(-1, 1, kBlue);          // last pixel of the first row
    SetSurfacePixel(0, kH, kGreen);         // beyond the end: ignored
    SetSurfacePixel(-1, 0, kGreen);         // before the start: ignored
    EXPECT_EQ(GetSurfacePixel(0, 1), kRed);
    EXPECT_EQ(GetSurfacePixel(kW - 1, 0), kBlue);
    EXPECT_EQ(GetSurfacePixel(0, kH), 0u);
    EXPECT_EQ(GetSurfacePixel(-1, 0), 0u);
    EXPECT_EQ(GetSurfacePixel(kW - 1, kH - 1), kWhite);
}

TEST_F(DrawingSurfaceTest, RectanglesTakeWindowCoordinatesTimesTheScale)
{
    ASSERT_EQ(BeginSurface(-1, 2), 1);
    EXPECT_NE(FillSurface(kWhite), 0);
    EXPECT_NE(FillRectangle(1, 1, 3, 3, kBlue), 0);   // surface pixels 2..5
    EXPECT_EQ(GetSurfacePixel(1, 1), kWhite);
    EXPECT_EQ(GetSurfacePixel(2, 2), kBlue);
    EXPECT_EQ(GetSurfacePixel(5, 5), kBlue);
    EXPECT_EQ(GetSurfacePixel(6, 6), kWhite);
    EXPECT_NE(FrameRectangle(5, 5, 10, 10, kRed), 0);   // surface 10..19, one pixel wide
    EXPECT_EQ(GetSurfacePixel(10, 14), kRed);
    EXPECT_EQ(GetSurfacePixel(19, 14), kRed);
    EXPECT_EQ(GetSurfacePixel(14, 10), kRed);
    EXPECT_EQ(GetSurfacePixel(11, 14), kWhite);
    EXPECT_EQ(GetSurfacePixel(20, 14), kWhite);
    // a pixel write followed by GDI drawing keeps both
    SetSurfacePixel(30, 30, kGreen);
    FillRectangle(20, 0, 25, 5, kRed);
    EXPECT_EQ(GetSurfacePixel(30, 30), kGreen);
    EXPECT_EQ(GetSurfacePixel(45, 5), kRed);
}

TEST_F(DrawingSurfaceTest, LineAfterAFilledEllipseGetsAPenAgain)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kWhite);
    EXPECT_NE(DrawLine(0, 2, 39, 2, kGreen), 0);
    EXPECT_EQ(GetSurfacePixel(20, 2), kGreen);
    EXPECT_NE(DrawFilledEllipse(30, 25, 10, 10, kRed), 0);   // corners in any order
    EXPECT_EQ(GetSurfacePixel(20, 17), kRed);                // centre
    EXPECT_EQ(GetSurfacePixel(10, 10), kWhite);              // corner of the box: outside
    EXPECT_EQ(GetSurfacePixel(20, 9), kWhite);               // no outline above the ellipse
    EXPECT_NE(DrawLine(0, 5, 39, 5, kGreen), 0);             // the colour of the last pen
    EXPECT_EQ(GetSurfacePixel(20, 5), kGreen);
}

TEST_F(DrawingSurfaceTest, EllipseOutlineLeavesItsInside)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kWhite);
    EXPECT_NE(DrawEllipse(5, 5, 35, 25, kBlue), 0);
    EXPECT_EQ(GetSurfacePixel(20, 15), kWhite);
    EXPECT_EQ(GetSurfacePixel(5, 15), kBlue);
    EXPECT_EQ(GetSurfacePixel(20, 5), kBlue);
}

TEST_F(DrawingSurfaceTest, PenWidthAppliesToLaterPens)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kWhite);
    SetPenWidth(5);
    DrawLine(5, 10, 35, 10, kRed);
    EXPECT_EQ(GetSurfacePixel(20, 8), kRed);
    EXPECT_EQ(GetSurfacePixel(20, 12), kRed);
    EXPECT_EQ(GetSurfacePixel(20, 14), kWhite);
    SetPenWidth(0);   // gives 1
    DrawLine(5, 20, 35, 20, kBlue);
    EXPECT_EQ(GetSurfacePixel(20, 20), kBlue);
    EXPECT_EQ(GetSurfacePixel(20, 19), kWhite);
    EXPECT_EQ(GetSurfacePixel(20, 21), kWhite);
}

TEST_F(DrawingSurfaceTest, GradientGoesIntoTheBitmapWithTheNewestDrawing)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kWhite);
    SetSurfacePixel(0, 0, kRed);   // the pixel bitmap now holds the newest drawing
    EXPECT_NE(FillGradient(10, 10, 20, 20, kBlue, kBlue, 1), 0);
    EXPECT_EQ(GetSurfacePixel(15, 15), kBlue);   // read without a copy: it went into the pixels
    EXPECT_EQ(GetSurfacePixel(0, 0), kRed);
    EXPECT_EQ(GetSurfacePixel(9, 15), kWhite);
    // after GDI drawing it goes into the drawing bitmap
    FillRectangle(0, 0, 40, 30, kWhite);
    EXPECT_NE(FillGradient(0, 0, 40, 1, RGB(0, 0, 0), RGB(200, 100, 40), 1), 0);
    COLORREF left = GetSurfacePixel(0, 0), middle = GetSurfacePixel(20, 0), right = GetSurfacePixel(39, 0);
    EXPECT_TRUE(Near(left, RGB(0, 0, 0), 6));
    EXPECT_TRUE(Near(middle, RGB(100, 50, 20), 6));
    EXPECT_TRUE(Near(right, RGB(200, 100, 40), 8));
    EXPECT_EQ(GetSurfacePixel(20, 1), kWhite);
    // vertical
    EXPECT_NE(FillGradient(0, 0, 1, 30, kWhite, RGB(0, 0, 0), 0), 0);
    EXPECT_TRUE(Near(GetSurfacePixel(0, 15), kGrey, 8));
}

TEST_F(DrawingSurfaceTest, TextLinesStandOneAndTwoFontHeightsBelow)
{
    HWND big = MakeWindow(nullptr, 0, 0, 120, 100);
    gFilterState.filterWindow = big;
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kWhite);
    ASSERT_NE(SetDrawFont(24, 0, 1, 0, "Tahoma"), nullptr);
    const int y = 20, fh = 24;
    EXPECT_EQ(DrawTextLines(60, y, RGB(0, 0, 0), -1, "A\r\nB"), 1);
    auto inkInRows = [&](int top, int bottom) {
        int n = 0;
        for (int row = top; row < bottom; row++)
            for (int x = 0; x < 120; x++)
                n += GetSurfacePixel(x, row) != kWhite;
        return n;
    };
    EXPECT_GT(inkInRows(y, y + fh), 0);            // A
    EXPECT_GT(inkInRows(y + fh, y + 2 * fh), 0);   // B
    EXPECT_EQ(inkInRows(0, y), 0);
    EXPECT_EQ(inkInRows(y + 2 * fh, 100), 0);
    // centred on x
    int left = 120, right = -1;
    for (int row = y; row < y + 2 * fh; row++)
        for (int x = 0; x < 120; x++)
            if (GetSurfacePixel(x, row) != kWhite) {
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
    EXPECT_LE(abs((left + right) / 2 - 60), 3);
    // a bare LF and a lone CR cut lines too; the formatted form expands and draws
    FillSurface(kWhite);
    EXPECT_EQ(DrawTextFormatted(60, 0, RGB(0, 0, 0), -1, "%d\n%s\r%c", 1, "I", 'I'), 1);
    EXPECT_GT(inkInRows(0, fh), 0);
    EXPECT_GT(inkInRows(fh, 2 * fh), 0);
    EXPECT_GT(inkInRows(2 * fh, 3 * fh), 0);
    ReleaseDrawFont();
    DestroySurface();
    DestroyWindow(big);
}

TEST_F(DrawingSurfaceTest, EndCopiesToTheWindow)
{
    ASSERT_EQ(BeginSurface(-1, 1), 1);
    FillSurface(kGreen);
    SetSurfacePixel(3, 4, kRed);   // the pixel bitmap is newest: it is the one copied
    EXPECT_EQ(EndSurface(-1), 1);
    EXPECT_EQ(WindowPixel(window, 3, 4), kRed);
    EXPECT_EQ(WindowPixel(window, 20, 20), kGreen);
    // after the end there is no surface
    EXPECT_EQ(FillSurface(kBlue), 0);
    EXPECT_EQ(EndSurface(-1), 0);
}

TEST_F(DrawingSurfaceTest, SupersampledSurfaceIsReducedWithHalftoning)
{
    ASSERT_EQ(BeginSurface(-1, 4), 1);
    FillSurface(kWhite);
    FillRectangle(0, 0, 20, 30, kBlue);   // the left half of the window
    // a column two surface pixels wide: half of window column 30
    for (int y = 0; y < 4 * kH; y++) {
        SetSurfacePixel(120, y, RGB(0, 0, 0));
        SetSurfacePixel(121, y, RGB(0, 0, 0));
    }
    EXPECT_EQ(EndSurface(-1), 1);
    EXPECT_EQ(WindowPixel(window, 5, 15), kBlue);      // flat areas come out exact
    EXPECT_EQ(WindowPixel(window, 35, 15), kWhite);
    COLORREF edge = WindowPixel(window, 30, 15);   // anti-aliased: half black, half white
    EXPECT_TRUE(Near(edge, kGrey, 2)) << std::hex << edge;
    // a supersampled ellipse gets soft edges: some of its border pixels are neither colour
    ASSERT_EQ(BeginSurface(-1, 4), 1);
    FillSurface(kWhite);
    DrawFilledEllipse(8, 8, 151, 111, RGB(0, 0, 0));
    EXPECT_EQ(EndSurface(-1), 1);
    int soft = 0;
    for (int x = 0; x < kW; x++) {
        COLORREF c = WindowPixel(window, x, 8);
        soft += c != kWhite && c != RGB(0, 0, 0);
    }
    EXPECT_GT(soft, 0);
    EXPECT_EQ(WindowPixel(window, 20, 15), RGB(0, 0, 0));
}

TEST_F(DrawingSurfaceTest, ControlIndexNamesTheControlsWindow)
{
    HWND child = MakeWindow(window, 10, 5, 16, 12);
    gControls[7].window = child;
    ASSERT_EQ(BeginSurface(7, 1), 1);
    SetSurfacePixel(16, 0, kRed);    // width 16
    EXPECT_EQ(GetSurfacePixel(0, 1), kRed);
    FillSurface(kBlue);
    EXPECT_EQ(EndSurface(7), 1);
    EXPECT_EQ(WindowPixel(window, 12, 7), kBlue);
    EXPECT_EQ(WindowPixel(window, 5, 5), kWhite);   // the parent outside the child is untouched
    // a slot without a window and an index beyond the table give no surface
    gControls[7].window = nullptr;
    EXPECT_EQ(BeginSurface(7, 1), 0);
    EXPECT_EQ(BeginSurface(400, 1), 0);
    EXPECT_EQ(FillSurface(kBlue), 0);
    DestroyWindow(child);
}

TEST_F(DrawingSurfaceTest, NothingIsDrawnWithoutASurface)
{
    DestroySurface();
    EXPECT_EQ(SetDrawFont(12, 0, 0, 0, "Tahoma"), nullptr);
    EXPECT_EQ(DrawTextLines(0, 0, kRed, -1, "x"), 0);
    EXPECT_EQ(DrawTextFormatted(0, 0, kRed, -1, "x"), 0);
    EXPECT_EQ(SelectPen(kRed), 0);
    EXPECT_EQ(SelectNullPen(), 0);
    EXPECT_EQ(SelectBrush(kRed), 0);
    EXPECT_EQ(SelectNullBrush(), 0);
    EXPECT_EQ(FillRectangle(0, 0, 5, 5, kRed), 0);
    EXPECT_EQ(FrameRectangle(0, 0, 5, 5, kRed), 0);
    EXPECT_EQ(FillSurface(kRed), 0);
    EXPECT_EQ(FillGradient(0, 0, 5, 5, kRed, kBlue, 1), 0);
    EXPECT_EQ(DrawFilledEllipse(0, 0, 5, 5, kRed), 0);
    EXPECT_EQ(DrawEllipse(0, 0, 5, 5, kRed), 0);
    EXPECT_EQ(DrawLine(0, 0, 5, 5, kRed), 0);
    EXPECT_EQ(SetSurfacePixel(0, 0, kRed), 0);
    EXPECT_EQ(GetSurfacePixel(0, 0), 0u);
    EXPECT_EQ(EndSurface(-1), 0);
    ReleaseDrawFont();
    ReleasePen();
    ReleaseBrush();
}

TEST_F(DrawingSurfaceTest, DirectModeDrawsIntoTheCallersDc)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof info.bmiHeader, 20, -10, 1, 32, BI_RGB};
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);

    EXPECT_EQ(AttachSurfaceDc(dc), 1);
    EXPECT_NE(FillSurface(kWhite), 0);
    EXPECT_NE(FillRectangle(2, 2, 4, 4, kBlue), 0);
    EXPECT_EQ(SetSurfacePixel(10, 5, kRed), 1);
    EXPECT_EQ(GetSurfacePixel(10, 5), kRed);
    EXPECT_EQ(GetSurfacePixel(3, 3), kBlue);
    EXPECT_EQ(DetachSurfaceDc(), 1);
    // the caller's DC and bitmap are left alive and hold the drawing
    EXPECT_EQ(GetPixel(dc, 3, 3), kBlue);
    EXPECT_EQ(GetPixel(dc, 19, 9), kWhite);
    EXPECT_EQ(((uint32_t *)bits)[5 * 20 + 10], 0x00FF0000u);
    EXPECT_EQ(FillSurface(kRed), 0);   // direct mode has ended

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(DpiScale, ReadsTheAxesAskedFor)
{
    double x = -1, y = -1;
    int dpi = GetDpiScale(&x, &y);
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(dpi, dpiX > dpiY ? dpiX : dpiY);
    EXPECT_DOUBLE_EQ(x, dpiX / 96.0);
    EXPECT_DOUBLE_EQ(y, dpiY / 96.0);
    y = -1;
    EXPECT_EQ(GetDpiScale(nullptr, &y), dpiY);
    EXPECT_DOUBLE_EQ(y, dpiY / 96.0);
    EXPECT_EQ(GetDpiScale(nullptr, nullptr), 0);
}

} // namespace
