// The zoom buttons, the navigator, the pixel readout and the histogram drawing on real
// controls of the test product's filter window; the checks run on the window's thread.
#include "controls_test_window.h"
#include "pointer_reads.h"
#include "framework/pointer.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/render_road.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/pixels.h"

#include <functional>
#include <string>
#include <vector>

using namespace controls_test;

namespace {

// control numbers that both builds have
enum { COMBO = 129, PLUS = 92, MINUS = 91, NAVIGATOR = 137, NAV_ARRAY = 39, CANVAS = 132 };
enum { SWATCH = 117, TEXT1 = 118, TEXT2 = 119, POSITION = 136, PEAK = 120, PERCENT = 121 };

// An 8-bit open image of one colour, or of the colour function, shown at a zoom.
void OpenImage(int width, int height, int r, int g, int b)
{
    ASSERT_EQ(AllocArray(ARRAY_OPEN_IMAGE, width, height, 3, CELL_U8), 1);
    uint8_t *p = (uint8_t *)GetArrayData(ARRAY_OPEN_IMAGE);
    for (size_t i = 0; i < (size_t)width * height; i++) {
        p[3 * i] = (uint8_t)r;
        p[3 * i + 1] = (uint8_t)g;
        p[3 * i + 2] = (uint8_t)b;
    }
    gHostSettings.colorManagementOff = 1;
    SetupFilterRecordFromImage();
    // the preview is set up only once the window has painted
    RedrawWindow(gFilterWindow.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(gFilterWindow.windowReady);
}

COLORREF PixelOf(int control, int x, int y)
{
    HWND w = Main(control);
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
}

std::string ComboRows()
{
    std::string rows;
    for (int i = 0; i < ZOOM_COMBO_ROWS; i++)
        rows += std::string(kZoomComboRows[i]) + "\n";
    return rows;
}

// Puts the pointer at screen point (x, y) and runs read, which reads the pointer. Another
// program's window may hand in late pointer events after the pointer was put, and they move the
// pointer the system reports, often only between two readings: read is made again until every
// reading this thread made in it found the pointer at the point. False when it never did.
bool ReadWithThePointerAt(int x, int y, const std::function<void()> &read)
{
    if (!pointer_reads::Record())
        return false;
    pointer_reads::Allow({x, y});
    for (int attempt = 0; attempt < 100; attempt++) {
        if (attempt > 0)
            Sleep(20);
        SetCursorPos(x, y);
        POINT p;
        if (!GetCursorPos(&p) || p.x != x || p.y != y)
            continue;
        pointer_reads::Clear();
        pointer_reads::Watch(GetCurrentThreadId());
        read();
        pointer_reads::Watch(0);
        if (!pointer_reads::Strayed())
            return true;
    }
    return false;
}

void BuildZoomControls()
{
    CreateControl(COMBO, CK_COMBOBOX, ComboRows().c_str(), 10, 10, 60, 200, CBS_DROPDOWNLIST, 0, 0, 3);
    CreateControl(PLUS, CK_BUTTON, "+", 80, 10, 20, 14, 0, 0, 0, 3);
    CreateControl(MINUS, CK_BUTTON, "-", 104, 10, 20, 14, 0, 0, 0, 3);
}

TEST_F(ControlsWindowTest, ZoomButtonsWalkTheLadderAndDisableAtItsEnds)
{
    gBuild = BuildZoomControls;
    gCheck = [] {
        OpenImage(400, 300, 90, 90, 90);
        SetPreviewZoom(1, 1);
        SetControlValue(COMBO, ZOOM_ROW_FULL_SIZE);
        // "-" from 100%: 50%, 33% .. 8%, 7%, 6%, where "-" is disabled
        std::vector<int> rows, divisors;
        for (int i = 0; i < 13; i++) {
            EXPECT_TRUE(IsWindowEnabled(Main(MINUS))) << i;
            HandleZoomButtons(MINUS, COMBO, PLUS, MINUS);
            rows.push_back(GetControlValue(COMBO));
            divisors.push_back(gFilterState.zoom);
        }
        EXPECT_EQ(rows, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}));
        EXPECT_EQ(divisors, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16}));
        EXPECT_FALSE(IsWindowEnabled(Main(MINUS)));
        EXPECT_TRUE(IsWindowEnabled(Main(PLUS)));
        EXPECT_EQ(GetControlItemCount(COMBO), ZOOM_COMBO_ROWS);
        // "+" climbs to 3200%, where "+" is disabled
        rows.clear();
        std::vector<int> factors;
        for (int i = 0; i < 23; i++) {
            EXPECT_TRUE(IsWindowEnabled(Main(PLUS))) << i;
            HandleZoomButtons(PLUS, COMBO, PLUS, MINUS);
            EXPECT_TRUE(IsWindowEnabled(Main(MINUS))) << i;
            rows.push_back(GetControlValue(COMBO));
            factors.push_back(gFilterState.magnification);
        }
        EXPECT_EQ(rows, (std::vector<int>{23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 9, 8, 7, 6, 5,
                                          4, 3, 2, 1, 0}));
        EXPECT_EQ(factors.back(), 32);
        EXPECT_EQ(factors[12], 1);
        EXPECT_EQ(factors[13], 2);
        EXPECT_FALSE(IsWindowEnabled(Main(PLUS)));
        EXPECT_EQ(gFilterState.zoom, 1);

        // the separator below "200%" chosen coming from "3200%" selects "100%"
        SetControlValue(COMBO, ZOOM_ROW_UPPER_SEPARATOR);
        HandleZoomCombo(COMBO, PLUS, MINUS, 0);
        EXPECT_EQ(GetControlValue(COMBO), ZOOM_ROW_FULL_SIZE);
        EXPECT_EQ(gFilterState.zoom, 1);
        EXPECT_EQ(gFilterState.magnification, 1);
        EXPECT_TRUE(IsWindowEnabled(Main(PLUS)));
        EXPECT_TRUE(IsWindowEnabled(Main(MINUS)));
        // coming from below it selects "200%"
        SetControlValue(COMBO, ZOOM_ROW_UPPER_SEPARATOR);
        HandleZoomCombo(COMBO, PLUS, MINUS, 14);
        EXPECT_EQ(GetControlValue(COMBO), 9);
        EXPECT_EQ(gFilterState.magnification, 2);
        // the lower separator from above gives Fit, and "6%" disables "-"
        SetControlValue(COMBO, ZOOM_ROW_LOWER_SEPARATOR);
        HandleZoomCombo(COMBO, PLUS, MINUS, 20);
        EXPECT_EQ(GetControlValue(COMBO), ZOOM_ROW_FIT);
        SetControlValue(COMBO, ZOOM_ROW_DIVISOR_16);
        HandleZoomCombo(COMBO, PLUS, MINUS, ZOOM_ROW_FIT);
        EXPECT_EQ(gFilterState.zoom, 16);
        EXPECT_FALSE(IsWindowEnabled(Main(MINUS)));
        SetControlValue(COMBO, 0);
        HandleZoomCombo(COMBO, PLUS, MINUS, ZOOM_ROW_DIVISOR_16);
        EXPECT_EQ(gFilterState.magnification, 32);
        EXPECT_FALSE(IsWindowEnabled(Main(PLUS)));
        EXPECT_TRUE(IsWindowEnabled(Main(MINUS)));
        // every change is told to the product on the preview
        EXPECT_GE(FindTestProductCall(SEL_HANDLE_EVENT, EV_ZOOM_CHANGED, HC_PREVIEW), 0);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(ControlsWindowTest, TheNavigatorShowsTheThumbnailWithAFrameAndMovesThePreview)
{
    gBuild = [] { CreateControl(NAVIGATOR, CK_OWNERDRAW, "", 300, 10, 100, 80, 0, 0, 0, 3); };
    gCheck = [] {
        SetControlPositionPixels(NAVIGATOR, 500, 20, 200, 150);
        SetControlBackColor(NAVIGATOR, 0x00C0C0C0);
        OpenImage(3000, 2000, 30, 60, 90);
        SetPreviewZoom(1, 1);
        RefreshPreviewProxy();
        FreeArray(NAV_ARRAY);
        ASSERT_EQ(UpdateNavigatorImage(NAVIGATOR, NAV_ARRAY), 1);
        EXPECT_EQ(GetArrayInfo(NAV_ARRAY, ARRAYINFO_WIDTH), 200);
        EXPECT_EQ(GetArrayInfo(NAV_ARRAY, ARRAYINFO_HEIGHT), 133);
        ASSERT_EQ(DrawNavigator(NAVIGATOR, NAV_ARRAY), 1);
        // the thumbnail 8 rows down, the background above it
        EXPECT_EQ(PixelOf(NAVIGATOR, 100, 3), (COLORREF)0xC0C0C0);
        EXPECT_EQ(PixelOf(NAVIGATOR, 5, 12), RGB(30, 60, 90));
        EXPECT_EQ(PixelOf(NAVIGATOR, 100, 146), (COLORREF)0xC0C0C0);
        // the red frame around the visible part (at zoom 1 a small part in the middle)
        Rect32 v = VisibleProxyRect();
        int x0 = 200 * v.left / 3000, x1 = 200 * v.right / 3000;
        int y0 = 133 * v.top / 2000 + 8, y1 = 133 * v.bottom / 2000 + 8;
        EXPECT_EQ(PixelOf(NAVIGATOR, x0, (y0 + y1) / 2), (COLORREF)0x0000FF);
        EXPECT_EQ(PixelOf(NAVIGATOR, x1, (y0 + y1) / 2), (COLORREF)0x0000FF);
        EXPECT_EQ(PixelOf(NAVIGATOR, (x0 + x1) / 2, y0), (COLORREF)0x0000FF);
        EXPECT_EQ(PixelOf(NAVIGATOR, (x0 + x1) / 2, y1), (COLORREF)0x0000FF);
        EXPECT_EQ(PixelOf(NAVIGATOR, (x0 + x1) / 2, (y0 + y1) / 2), RGB(30, 60, 90));

        // a click at thumbnail point (50, 40) centres the preview on image point (750, 481)
        RECT r;
        GetWindowRect(Main(NAVIGATOR), &r);
        bool atPoint = false;
        ASSERT_TRUE(ReadWithThePointerAt(r.left + 50, r.top + 40, [&] {
            atPoint = GetMousePosInControl(NAVIGATOR, 0) == 50 && GetMousePosInControl(NAVIGATOR, 1) == 40;
            ScrollToNavigatorPoint(NAVIGATOR, NAV_ARRAY, NAVIGATOR_NO_RENDER);
        })) << "the pointer did not stay at (50, 40) in the navigator";
        ASSERT_TRUE(atPoint);
        v = VisibleProxyRect();
        EXPECT_NEAR(v.left + (v.right - v.left - 1) / 2, 50 * 3000 / 200, 1);
        EXPECT_NEAR(v.top + (v.bottom - v.top - 1) / 2, (40 - 8) * 2000 / 133, 1);
        // without a thumbnail only the background
        FreeArray(NAV_ARRAY);
        DrawNavigator(NAVIGATOR, NAV_ARRAY);
        EXPECT_EQ(PixelOf(NAVIGATOR, 100, 70), (COLORREF)0xC0C0C0);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

void BuildReadoutControls()
{
    CreateControl(SWATCH, CK_TEXT, "", 10, 10, 20, 10, 0, 0, 0, 3);
    CreateControl(TEXT1, CK_TEXT, "", 10, 24, 120, 10, 0, 0, 0, 3);
    CreateControl(TEXT2, CK_TEXT, "", 10, 38, 120, 10, 0, 0, 0, 3);
    CreateControl(POSITION, CK_TEXT, "", 10, 52, 120, 20, 0, 0, 0, 3);
}

TEST_F(ControlsWindowTest, TheReadoutShowsThePixelUnderThePointer)
{
    gBuild = BuildReadoutControls;
    gCheck = [] {
        OpenImage(60, 40, 0, 0, 0);
        uint8_t *p = (uint8_t *)GetArrayData(ARRAY_OPEN_IMAGE);
        p[0] = 200;   // the first pixel (0, 0): (200, 100, 50)
        p[1] = 100;
        p[2] = 50;
        p[3 * 61] = 10;   // pixel (1, 1): (10, 20, 30)
        p[3 * 61 + 1] = 20;
        p[3 * 61 + 2] = 30;
        SetPreviewZoom(1, 1);
        RefreshPreviewProxy();
        RenderPreview(gFilterWindow.callState);
        // the test product leaves the proxy as it is: 98 holds the image
        RECT r;
        GetWindowRect(Child(IDI_PREVIEW_AREA), &r);
        int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        int mx = -1, my = -1;
        ASSERT_TRUE(ReadWithThePointerAt(cx, cy, [&] {
            mx = GetPreviewMouseX();
            my = GetPreviewMouseY();
        })) << "the pointer did not stay in the middle of the preview";
        ASSERT_GE(mx, 0);
        // onto the first visible column and row
        int x = -1, y = -1, updated = 0;
        ASSERT_TRUE(ReadWithThePointerAt(cx - mx, cy - my, [&] {
            x = GetPreviewMouseX();
            y = GetPreviewMouseY();
            updated = UpdatePixelReadout(SWATCH, TEXT1, TEXT2, POSITION);
        })) << "the pointer did not stay on the first pixel";
        ASSERT_EQ(x, 0);
        ASSERT_EQ(y, 0);
        ASSERT_EQ(updated, 1);
        EXPECT_STREQ(GetControlText(TEXT1), "R: 200, G: 100, B: 050");
        SetBitDepthConstants(8);
        char hsl[64];
        snprintf(hsl, sizeof hsl, "H: %03d, S: %03d, L: %03d", ConvertRgbToHslPlain(200, 100, 50, 0),
                 ConvertRgbToHslPlain(200, 100, 50, 1), ConvertRgbToHslPlain(200, 100, 50, 2));
        EXPECT_STREQ(GetControlText(TEXT2), hsl);
        EXPECT_STREQ(GetControlText(TEXT2), "H: 014, S: 153, L: 125");
        EXPECT_EQ(GetControlBackColor(SWATCH), RGB(200, 100, 50));
        EXPECT_STREQ(GetControlText(POSITION), "x: 0\ny: 0");
        auto update = [] { UpdatePixelReadout(SWATCH, TEXT1, TEXT2, POSITION); };
        ASSERT_TRUE(ReadWithThePointerAt(cx - mx + 1, cy - my + 1, update))
            << "the pointer did not stay on pixel (1, 1)";
        EXPECT_STREQ(GetControlText(TEXT1), "R: 010, G: 020, B: 030");
        EXPECT_STREQ(GetControlText(POSITION), "x: 1\ny: 1");
        // outside the picture: mid grey and no hue
        ASSERT_TRUE(ReadWithThePointerAt(cx - mx - 5, cy - my - 5, update))
            << "the pointer did not stay outside the picture";
        EXPECT_STREQ(GetControlText(TEXT1), "R: 128, G: 128, B: 128");
        EXPECT_STREQ(GetControlText(TEXT2), "H: 000, S: 000, L: 000");
        EXPECT_EQ(GetControlBackColor(SWATCH), (COLORREF)0x808080);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

TEST_F(ControlsWindowTest, HistogramStylesGuidesAndTexts)
{
    gBuild = [] {
        CreateControl(CANVAS, CK_OWNERDRAW, "", 10, 10, 100, 60, 0, 0, 0, 3);
        CreateControl(PEAK, CK_TEXT, "", 10, 80, 120, 10, 0, 0, 0, 3);
        CreateControl(PERCENT, CK_TEXT, "", 10, 94, 120, 10, 0, 0, 0, 3);
    };
    gCheck = [] {
        SetControlPositionPixels(CANVAS, 20, 20, 256, 103);   // baseline row 100
        SetControlBackColor(CANVAS, 0x00F0F0F0);
        OpenImage(16, 8, 128, 128, 128);
        SetPreviewZoom(1, 1);
        RefreshPreviewProxy();
        RenderPreview(gFilterWindow.callState);
        ASSERT_EQ(ComputeHistograms(ARRAY_HISTOGRAM, 1, 0), 1);
        ASSERT_EQ(AllocArray(60, 2, 64, 1, CELL_U8), 1);   // two texts of up to 64 bytes
        PutArrayText(60, 0, "%d%% %d%% %d%%");
        PutArrayText(60, 1, "Peak %d Mean %d");
        ASSERT_EQ(DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_RED, HS_FILLED, PEAK, PERCENT, 60, 0, 1, 0), 1);
        EXPECT_EQ(PixelOf(CANVAS, 128, 0), (COLORREF)0x0000FF);    // the full bar of bin 128
        EXPECT_EQ(PixelOf(CANVAS, 128, 99), (COLORREF)0x0000FF);
        EXPECT_EQ(PixelOf(CANVAS, 10, 50), (COLORREF)0xF0F0F0);    // empty bins
        EXPECT_EQ(PixelOf(CANVAS, 10, 100), (COLORREF)0x888888);   // baseline
        EXPECT_EQ(PixelOf(CANVAS, 10, 101), (COLORREF)0xFFFFFF);
        EXPECT_EQ(PixelOf(CANVAS, 85, 100), (COLORREF)0xFFFFFF);   // dashed guides
        EXPECT_EQ(PixelOf(CANVAS, 85, 99), (COLORREF)0xFFFFFF);
        EXPECT_EQ(PixelOf(CANVAS, 85, 98), (COLORREF)0x000000);
        EXPECT_EQ(PixelOf(CANVAS, 170, 96), (COLORREF)0xFFFFFF);
        EXPECT_STREQ(GetControlText(PERCENT), "0% 100% 0%");
        EXPECT_STREQ(GetControlText(PEAK), "Peak 128 Mean 128");
        // "Dot" keeps the scale: one pixel at the top of the bar
        ASSERT_EQ(DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_RED, HS_DOT, -1, -1, 0, -1, 0, 0), 1);
        EXPECT_EQ(PixelOf(CANVAS, 128, 0), (COLORREF)0x0000FF);
        EXPECT_EQ(PixelOf(CANVAS, 128, 50), (COLORREF)0xF0F0F0);
        // "Gradient" grey of type Luminosity: the bin's value
        ASSERT_EQ(DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_LUMINOSITY, HS_GRADIENT, -1, -1, 0, -1, 0, 0), 1);
        EXPECT_EQ(PixelOf(CANVAS, 128, 40), RGB(128, 128, 128));
        // Hue: no guides and no percentages
        SetControlText(PERCENT, "old");
        ASSERT_EQ(DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_HUE, HS_FILLED, -1, PERCENT, 60, 0, 1, 0), 1);
        EXPECT_EQ(PixelOf(CANVAS, 85, 98), (COLORREF)0xF0F0F0);
        EXPECT_STREQ(GetControlText(PERCENT), "");
        // Colors: the three rows meet at bin 128
        ASSERT_EQ(DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_COLORS, HS_FILLED, PEAK, -1, 60, 0, 1, 0), 1);
        COLORREF meet = PixelOf(CANVAS, 128, 50);
        EXPECT_TRUE(meet == 0xFFFFFF || meet == 0xD2D2D2) << std::hex << meet;
        EXPECT_STREQ(GetControlText(PEAK), "Peak 128 Mean 128");
        // a format asking for a text is refused
        PutArrayText(60, 1, "Peak %s");
        SetControlText(PEAK, "kept");
        DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_RED, HS_FILLED, PEAK, -1, 60, 0, 1, 0);
        EXPECT_STREQ(GetControlText(PEAK), "kept");
        // an empty histogram array draws nothing
        FreeArray(ARRAY_HISTOGRAM);
        EXPECT_EQ(DrawHistogram(ARRAY_HISTOGRAM, CANVAS, HT_RED, HS_FILLED, -1, -1, 0, -1, 0, 0), 0);
    };
    Run();
    EXPECT_TRUE(gChecked);
}

} // namespace
