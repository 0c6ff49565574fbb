// Huevara's preview tools where they differ from Grisella's, under the pointer in its real
// window: the brush's one warning while no effect is on, the eyedropper's Saturation curve (at
// the pixel's saturation, or its luma with "Tonal"), the Select targets on a grey pixel (the
// Hue by the hue, the Saturation on the Gray slider), and the cross on the Grad (switched on,
// its offset dragged for a linear type, its centre for a circular one, the double click). These
// tests move the display's pointer and take the foreground, so they run one at a time.
#include "huevara_program_window.h"
#include "preview_pointer.h"
#include "products/effects/window/effects_preview_tools.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/effects_tools.h"
#include "framework/window_layout.h"
#include "imaging/arrays.h"

using namespace huevara_test;
using namespace preview_pointer;
using product_window::Press;

namespace {

enum {
    TONAL = 269,                 // the Saturation curve at the luma
    GRAD_TYPE = 76,              // 0..3 linear, 5..7 circular
    GRAD_INTENSITY = 77,
    GRAD_OFFSET = 78,
    SELECT_HUE = 111,            // 111..117, no Gray slider
    SELECT_SATURATION = 102,     // 102..108, the Gray slider 109
    GRAY_SATURATION = 109,
    SELECT_BRIGHTNESS = 142,     // 142..148, the Gray slider 149
    GRAY_BRIGHTNESS = 149,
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

// The picture: a red left third (160, 32, 32), a grey middle third (128, 128, 128) and a
// green right third (40, 200, 90), 60 x 40.
qvfix::Image ThreeFields()
{
    qvfix::Image image;
    image.w = 60;
    image.h = 40;
    for (int y = 0; y < image.h; y++)
        for (int x = 0; x < image.w; x++) {
            const int field = x / 20;
            const int rgb[3][3] = {{160, 32, 32}, {128, 128, 128}, {40, 200, 90}};
            for (int c = 0; c < 3; c++)
                image.px.push_back((uint16_t)rgb[field][c]);
        }
    return image;
}

// The sliders among first..first+count-1 (and extra) whose value is not 0.
std::vector<int> Moved(int first, int count, int extra)
{
    std::vector<int> moved;
    for (int n = first; n < first + count; n++)
        if (GetControlValue(n) != 0)
            moved.push_back(n);
    if (extra >= 0 && GetControlValue(extra) != 0)
        moved.push_back(extra);
    return moved;
}
void Clear(int first, int count, int extra)
{
    for (int n = first; n < first + count; n++)
        SetControlValue(n, 0);
    if (extra >= 0)
        SetControlValue(extra, 0);
}

TEST_F(HuevaraProgramTest, TheToolsWarnPickAndPlaceAsHuevaraDoes)
{
    HuevaraSettings s;
    s.values[EC_MODE] = MODE_ADVANCED;
    s.values[EC_SHOW_BRUSH] = 0;
    s.values[GRAD_INTENSITY] = 0;
    s.values[GRAD_TYPE] = 0;
    WriteSettings(s);
    const std::string photo = hostfix::WritePng("three-fields.png", ThreeFields());
    Run({photo}, [] {
        Pump(200);
        ASSERT_EQ(gFilterState.zoom, 1) << "the preview shows the photo at 1:1";
        SetControlValue(EC_INSTANT_PREVIEW, 0);

        // ---- the brush with no effect on and the brush mask hidden: the first click warns
        // and paints nothing, the second paints
        SetControlValue(EC_BRUSH_TOOL, 2);
        SetControlValue(EC_BRUSH_SIZE, 5);
        FreeArray(ARRAY_BRUSH_MASK);
        FreeArray(ARRAY_BRUSH_STROKE);
        Press(EC_BRUSH_TOOL);
        ASSERT_EQ(gActiveTool, TOOL_BRUSH);
        {
            testdriver::MessageBoxAnswerer boxes(IDOK, {"Huevara 1.09"},
                                                 [](HWND w) { return w == gFilterWindow.window; });
            DragOnPreview(30, 20, 30, 20);
            EXPECT_EQ(GetArrayData(ARRAY_BRUSH_STROKE), nullptr) << "the warned click painted";
            DragOnPreview(30, 20, 30, 20);
            EXPECT_NE(GetArrayData(ARRAY_BRUSH_STROKE), nullptr) << "the second click paints";
            const std::vector<testdriver::SeenBox> seen = boxes.Seen();
            ASSERT_EQ(seen.size(), 1u) << "one warning a run";
            EXPECT_NE(seen[0].text.find("Please activate an effect or the M button"), std::string::npos)
                << seen[0].text;
        }
        DispatchControlEvent(11, EV_USER, 0);
        FreeArray(ARRAY_BRUSH_MASK);

        // ---- the eyedropper on the Saturation curve (target 7). The red field (160, 32, 32)
        // has the saturation (160 - 32) / (160 + 32) = 2/3, 170 on 0..255, so the point goes
        // to 170 * 159 / 255 = 106; with "Tonal" at the luma (715 * 32 + 213 * 160 + 72 * 32)
        // / 1000 = 59, 59 * 159 / 255 = 36. Both lie far from the end points: a third point.
        Press(EC_EYEDROPPER_TOOL);
        ASSERT_EQ(gActiveTool, TOOL_EYEDROPPER);
        struct CurveCase {
            int tonal, x;
        };
        for (const CurveCase &c : {CurveCase{0, 106}, CurveCase{1, 36}}) {
            SetControlValue(TONAL, c.tonal);
            ResetCurves(6, 6);
            SetControlValue(EC_EYEDROPPER_TOOL, 7);
            DragOnPreview(10, 20, 10, 20);
            EXPECT_EQ(gCurveGroup, 6) << "the Saturation curve shows";
            ASSERT_EQ(gCurvePointCounts[6], 3) << "Tonal " << c.tonal;
            EXPECT_EQ(GetArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, 6), c.x) << "Tonal " << c.tonal;
        }
        SetControlValue(TONAL, 0);
        ResetCurves(6, 6);

        // ---- the Select targets on the grey field: Hue (11) always by the hue, so one of the
        // colour slots' Hue sliders moves; Saturation (12) and Brightness (9) the Gray slider
        SetControlValue(EC_SELECT_CONTROLS, 0);
        struct SelectCase {
            int target, first, gray;
            bool grayPicked;
        };
        for (const SelectCase &c : {SelectCase{11, SELECT_HUE, -1, false},
                                    SelectCase{12, SELECT_SATURATION, GRAY_SATURATION, true},
                                    SelectCase{9, SELECT_BRIGHTNESS, GRAY_BRIGHTNESS, true}}) {
            Clear(c.first, 7, c.gray);
            SetControlValue(EC_EYEDROPPER_TOOL, c.target);
            DragOnPreview(30, 30, 30, 10);   // 20 pixels up
            const std::vector<int> moved = Moved(c.first, 7, c.gray);
            ASSERT_EQ(moved.size(), 1u) << "target " << c.target;
            if (c.grayPicked)
                EXPECT_EQ(moved[0], c.gray) << "target " << c.target;
            else
                EXPECT_LT(moved[0], c.first + 7) << "target " << c.target;
            EXPECT_GT(GetControlValue(moved[0]), 0) << "target " << c.target << ": dragged up";
            Clear(c.first, 7, c.gray);
        }

        // ---- the cross on the Grad (target 1): placing it switches the Grad on at 100; with a
        // linear type the drag moves the offset (y * 255 / 40), the double click sets it back
        // to 128
        SetControlValue(EC_CROSS_TOOL, 1);
        Press(EC_CROSS_TOOL);
        ASSERT_EQ(gActiveTool, TOOL_CROSS);
        SetControlValue(GRAD_OFFSET, 128);
        DragOnPreview(30, 20, 30, 30);
        EXPECT_EQ(GetControlValue(GRAD_INTENSITY), 100);
        EXPECT_EQ(GetControlValue(GRAD_OFFSET), 30 * 255 / 40);
        FireControlEvent(EC_CROSS_TOOL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(GRAD_OFFSET), 128);
        // a circular type: the drag moves the Grad's centre, the offset stays; the double
        // click centres it again and leaves the offset alone
        SetControlValue(GRAD_TYPE, 5);
        SetControlValue(GRAD_OFFSET, 90);
        DragOnPreview(10, 10, 50, 35);
        EXPECT_EQ(GetControlValue(GRAD_OFFSET), 90);
        EXPECT_EQ(gCrossCentres[0][0], 50 - 30);
        EXPECT_EQ(gCrossCentres[0][1], 35 - 20);
        FireControlEvent(EC_CROSS_TOOL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(gCrossCentres[0][0], 0);
        EXPECT_EQ(gCrossCentres[0][1], 0);
        EXPECT_EQ(GetControlValue(GRAD_OFFSET), 90);
    });
}

} // namespace
