// The curve editor and the hue range bar drawn into real windows that stand in for their
// controls, read back pixel by pixel.
//
// The curve editor's geometry in a window of 169 x 169 pixels: the curve range is 159, so the
// scale is 169 / (159 + 10) = 1, the square's side S = 169, the margin m = 5 and the ticks
// u[i] = i. A curve value v at table index i stands at X(i) = i - 1 + 5 = i + 4 and
// Y(v) = 169 - v - 5 = 164 - v.
#include "effects_table_fixture.h"
#include "products/effects/effects_groups.h"
#include "products/effects/effects_drawing.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/window_layout.h"

#include <windows.h>

using namespace effects_test;

namespace {

enum { CURVE = 100, HUE_BAR = 67, MAIN_TAB = 310 };
const COLORREF kCurveBlack = RGB(0, 0, 0);
const COLORREF kGrid = 0xECECEC;
const COLORREF kFrame = 0xA5A5A5;
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kMarker = RGB(0, 0, 128);

// A stand-in for the filter window and a child in it with the control's window id.
HWND MakeWindow(HWND parent, int id, int w, int h)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "EffectsDrawingTest";
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        RegisterClassA(&wc);
        registered = true;
    }
    const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    HWND window = CreateWindowExA(0, "EffectsDrawingTest", "", style, parent ? 10 : 0, parent ? 10 : 0, w, h, parent,
                                  (HMENU)(intptr_t)id, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(window);
    return window;
}

// The colour of the sheet the curve editor stands on (the main tab's, a tab's sheet colour).
COLORREF Sheet() { return GetControlBackColor(MAIN_TAB); }

struct DrawingTest : EffectsTableTest {
    HWND filter = nullptr, window = nullptr;
    int counts[EFFECTS_CURVES] = {2, 2, 2, 2, 2, 2, 2};

    void TearDown() override
    {
        gFilterWindow.window = nullptr;
        gFilterState.filterWindow = nullptr;
        if (filter)
            DestroyWindow(filter);
    }
    void UseWindow(int control, int w, int h)
    {
        filter = MakeWindow(nullptr, 0, w + 40, h + 40);
        ASSERT_NE(nullptr, filter);
        gFilterWindow.window = filter;
        gFilterState.filterWindow = filter;
        window = MakeWindow(filter, CONTROL_WINDOW_ID + control, w, h);
        ASSERT_NE(nullptr, window);
        gParameterBlock->controls[control].window = window;
    }
    COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(window);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    }
    // Curve 0 through the given points.
    void SetCurve(std::initializer_list<POINT> points)
    {
        int k = 0;
        for (POINT p : points) {
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, k, 0, 0, p.x);
            PutArrayCell(STATE_ARRAY_CURVE_POINTS, k, 1, 0, p.y);
            k++;
        }
        counts[0] = k;
    }
    CurveGraph Graph(int selected = -1) const
    {
        return CurveGraph{STATE_ARRAY_CURVE_POINTS, 0, counts, selected, 159, {72, 74, 75, 76}, {0, 0, 0, 0, 0, 0},
                          0, 0};
    }
    void DrawCurve(const CurveGraph &g)
    {
        ASSERT_EQ(1, DrawCurveGraph(CURVE, g));
    }
    int CountPixels(COLORREF colour)
    {
        RECT r;
        GetClientRect(window, &r);
        int n = 0;
        for (int y = 0; y < r.bottom; y++)
            for (int x = 0; x < r.right; x++)
                n += Pixel(x, y) == colour;
        return n;
    }
};

TEST_P(DrawingTest, TheTwoEndPointsDrawTheDiagonalAndAThirdPointBendsTheCurve)
{
    UseWindow(CURVE, 169, 169);
    SetCurve({{0, 0}, {159, 159}});
    DrawCurve(Graph());
    EXPECT_EQ(kCurveBlack, Pixel(84, 84)) << "the identity lies on the diagonal: X(80), Y(80)";
    EXPECT_EQ(kCurveBlack, Pixel(44, 124)) << "X(40), Y(40)";
    EXPECT_EQ(kFrame, Pixel(0, 30)) << "the frame";
    EXPECT_EQ(kFrame, Pixel(168, 30));
    EXPECT_EQ(kGrid, Pixel(20, 169 / 4)) << "the grid at S/4";
    EXPECT_EQ(kGrid, Pixel(169 / 2, 20)) << "and at S/2";
    EXPECT_EQ(Sheet(), Pixel(20, 30)) << "the sheet's colour";
    EXPECT_EQ(0, CountPixels(kRed)) << "no adjusted curve";

    // (80, 100) on the curve: X(80) = 84, Y(100) = 64; the diagonal there stays grey
    SetCurve({{0, 0}, {80, 100}, {159, 159}});
    DrawCurve(Graph());
    EXPECT_EQ(kCurveBlack, Pixel(84, 64));
    EXPECT_EQ(kFrame, Pixel(84, 84)) << "the diagonal, no longer covered by the curve";
    // the handle of the middle point: a frame from (80 - 2 - 1 + 5, 169 - 100 - 5 - 2) = (82, 62)
    // to (80 + 3 - 1 + 5, 169 - 100 - 5 + 3) = (87, 67), its right and bottom edges outside
    EXPECT_EQ(kCurveBlack, Pixel(82, 62));
    EXPECT_EQ(kCurveBlack, Pixel(86, 66));
    EXPECT_NE(kCurveBlack, Pixel(87, 67));

    // selected, the handle is filled red
    DrawCurve(Graph(1));
    EXPECT_EQ(kRed, Pixel(84, 64));
    EXPECT_EQ(kRed, Pixel(83, 63));

    // the event handler's call draws the live curve of the curve group
    gCurveGroup = 0;
    gCurvePointCounts[0] = 3;
    gSelectedCurvePoint = -1;
    const int tone[6] = {};
    ASSERT_EQ(1, DrawCurveGraph(tone, 0, 0));
    EXPECT_EQ(kCurveBlack, Pixel(84, 64));
}

TEST_P(DrawingTest, TheToneValuesAddARedCurveExceptTheLinkAlone)
{
    UseWindow(CURVE, 169, 169);
    SetCurve({{0, 0}, {159, 159}});
    CurveGraph g = Graph();
    g.tone[4] = 1;   // the link check box alone
    DrawCurve(g);
    EXPECT_EQ(0, CountPixels(kRed));
    g.tone[0] = -50;   // Intensity
    g.tone[1] = 40;    // Brightness
    DrawCurve(g);
    EXPECT_GT(CountPixels(kRed), 100);
}

TEST_P(DrawingTest, ZonesDrawTenBandsAndTheRestOfAWideControlKeepsTheBackground)
{
    // 200 x 169: the square takes the height's side, the 31 columns beside it the background
    UseWindow(CURVE, 200, 169);
    SetCurve({{0, 0}, {159, 159}});
    CurveGraph g = Graph();
    g.zones = 1;
    DrawCurve(g);
    // the zone lines start at m + u[8] - u[1] = 12 and follow every u[16] = 16 rows
    for (int k = 0; k < 10; k++)
        EXPECT_EQ(kGrid, Pixel(150, 12 + 16 * k)) << k;
    EXPECT_EQ(Sheet(), Pixel(100, 169 / 4)) << "no grid in zones mode";
    for (int y : {0, 40, 100, 168})
        EXPECT_EQ(Sheet(), Pixel(185, y));
}

TEST_P(DrawingTest, AnAntiAliasedCurveIsGreyAndSoft)
{
    UseWindow(CURVE, 169, 169);
    SetCurve({{0, 0}, {159, 159}});
    CurveGraph g = Graph();
    g.antiAlias = 1;
    DrawCurve(g);
    const COLORREF on = Pixel(84, 84);
    EXPECT_EQ(GetRValue(on), GetGValue(on));
    EXPECT_LT(GetGValue(on), 200) << "darker than the sheet on the curve";
    EXPECT_EQ(Sheet(), Pixel(95, 60)) << "and the sheet's colour away from it";
}

// The hue bar of a window 256 pixels wide: hue x at column x, markers at the slot's column 1
// and 2 (the end of the rising edge and the start of the falling edge).
TEST_P(DrawingTest, TheHueBarMarksTheRangeAndWrapsPastRed)
{
    UseWindow(HUE_BAR, 256, 30);
    const int B = DialogUnitsToPixelsY(4);
    ASSERT_LT(B + 8, 30);
    // Red: 235 to 10, wrapping through hue 0
    SetControlValue(EC_SELECTED_SLOT, 0);
    ASSERT_EQ(1, DrawHueRangeBar(HUE_BAR, kMarker));
    const COLORREF background = GetFilterWindowColor();
    EXPECT_EQ(RGB(255, 0, 0), Pixel(0, B)) << "hue 0 is red";
    EXPECT_EQ(kMarker, Pixel(235, B + 1)) << "the triangle's tip";
    EXPECT_EQ(kMarker, Pixel(231, B + 5));
    EXPECT_EQ(kMarker, Pixel(239, B + 5));
    EXPECT_EQ(background, Pixel(240, B + 5));
    EXPECT_EQ(kMarker, Pixel(10, B + 7));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(235, 1)) << "the dotted guide";
    for (int x : {235, 250, 255, 0, 5, 10})
        EXPECT_EQ(kMarker, Pixel(x, B + 8)) << x;
    for (int x : {11, 100, 234})
        EXPECT_EQ(background, Pixel(x, B + 8)) << x;

    // Green: 45 to 117
    SetControlValue(EC_SELECTED_SLOT, 3);
    DrawHueRangeBar(HUE_BAR, kMarker);
    for (int x : {45, 80, 117})
        EXPECT_EQ(kMarker, Pixel(x, B + 8)) << x;
    for (int x : {44, 118, 250, 0})
        EXPECT_EQ(background, Pixel(x, B + 8)) << x;

    // a slot beyond the table and hues outside the circle draw inside the bar
    SetControlValue(EC_SELECTED_SLOT, 40);
    PutArrayCell(STATE_ARRAY_SELECTION_RANGES, 8, 1, 0, -70);
    PutArrayCell(STATE_ARRAY_SELECTION_RANGES, 8, 2, 0, 9000);
    EXPECT_EQ(1, DrawHueRangeBar(HUE_BAR, kMarker));
    EXPECT_EQ(kMarker, Pixel(0, B + 8));
    EXPECT_EQ(kMarker, Pixel(255, B + 8));
}

const EffectsProfile *const kProfiles[] = {&kBlackWhiteProfile};

std::string ProfileName(const ::testing::TestParamInfo<const EffectsProfile *> &info)
{
    return info.param->productName;
}

INSTANTIATE_TEST_SUITE_P(Products, DrawingTest, ::testing::ValuesIn(kProfiles), ProfileName);

} // namespace
