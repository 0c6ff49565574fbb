// Radiora's preview under the pointer and the keys, run in this process: the pointer is put
// over the preview and the button messages go to the window, as a click sends them; the keys
// reach the product's key poll. Spots placed, hit, dragged, moved, selected, pasted and
// deleted; the eyedropper's sample and the colour pick; the split line dragged; the zoom steps,
// Undo and a preset from the preset menu. These tests put the pointer, take the foreground or
// open menus (which take the display's pointer), so they run one at a time.
#include "radiora_window_fixture.h"
#include "preview_pointer.h"
#include "products/lighting/product_commands.h"
#include "products/lighting/product_texts.h"
#include "imaging/arrays.h"

#include <windowsx.h>

using namespace radiora_test;
using namespace preview_pointer;

namespace {

// ------------------------------------------------------------------ pointer

// The button is pressed and released by messages alone (the pointer's button state stays up),
// so no message is handled between them: the key poll would take the drag for one released
// outside the window.
void Click(int x, int y)
{
    Send(WM_MOUSEMOVE, PointerTo(x, y), 0);
    Send(WM_LBUTTONDOWN, PointerTo(x, y), MK_LBUTTON);
    Send(WM_LBUTTONUP, PointerTo(x, y), 0);
    Pump(20);
}

void Drag(int x0, int y0, int x1, int y1)
{
    Send(WM_MOUSEMOVE, PointerTo(x0, y0), 0);
    Send(WM_LBUTTONDOWN, PointerTo(x0, y0), MK_LBUTTON);
    Send(WM_MOUSEMOVE, PointerTo(x1, y1), MK_LBUTTON);
    Send(WM_LBUTTONUP, PointerTo(x1, y1), 0);
    Pump(50);   // the render timer after a drag
}

// ------------------------------------------------------------------ keys

// One tick of the key poll with these keys down, the keyboard focus on the preview.
bool Tick(std::vector<int> keys)
{
    return TickWithKeys(std::move(keys), TIMER_KEYS, RC_PREVIEW_AREA);
}

// Whether a preview rendered since the mark: every idle preview writes its scale into the
// last cell of row 1 of the undo snapshot.
void MarkRenders()
{
    PutArrayCell(ARRAY_UNDO_SNAPSHOT, UNDO_CELLS - 1, 1, 0, -7);
}
bool RenderedSinceMark()
{
    return GetArrayCell(ARRAY_UNDO_SNAPSHOT, UNDO_CELLS - 1, 1, 0) != -7;
}

int SpotX(int row) { return GetArrayCell(ARRAY_SPOT_TABLE, SPOT_X, row, 0); }
int SpotY(int row) { return GetArrayCell(ARRAY_SPOT_TABLE, SPOT_Y, row, 0); }
int Selected() { return LightingStateOf(&gFilterState).selectedSpot; }

// ------------------------------------------------------------------ spots

TEST_F(RadioraWindowTest, SpotsArePlacedHitDraggedMovedSelectedPastedAndDeleted)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_VIRTUAL_STUDIO).Spot(150, 100));
    Run({Picture()}, [] {
        ASSERT_EQ(gFilterState.zoom, 1);
        ASSERT_EQ(LightingStateOf(&gFilterState).activeTool, TOOL_CROSS);
        ASSERT_EQ(SpotCount(), 1);
        // a click away from the spot adds one there, selects it and renders
        MarkRenders();
        Slide(RC_SPOT_INTENSITY, 120);
        Click(60, 50);
        ASSERT_EQ(SpotCount(), 2);
        EXPECT_EQ(SpotX(1), 60);
        EXPECT_EQ(SpotY(1), 50);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_INTENSITY, 1, 0), 120);
        EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_REFLECTION, 1, 0), 100);   // Virtual Studio
        EXPECT_EQ(Selected(), 1);
        EXPECT_TRUE(RenderedSinceMark());
        // 9 pixels right of the first spot hits it; 10 pixels adds a new spot
        PutArrayCell(ARRAY_SPOT_TABLE, SPOT_INTENSITY, 0, 0, 255);
        Click(159, 100);
        EXPECT_EQ(SpotCount(), 2);
        EXPECT_EQ(Selected(), 0);
        EXPECT_EQ(GetControlValue(RC_SPOT_INTENSITY), 255);   // the spot's own fields
        Click(160, 100);
        EXPECT_EQ(SpotCount(), 3);
        EXPECT_EQ(Selected(), 2);
        // the pointer over a spot: 106 over one that is not selected, the cross elsewhere (the
        // cursor is set only while the window is in front, which another window may take)
        SetForegroundWindow(gFilterWindow.window);
        Send(WM_MOUSEMOVE, PointerTo(61, 51), 0);
        if (GetForegroundWindow() == gFilterWindow.window)
            EXPECT_EQ(GetCursorShape(), CURSOR_OTHER_SPOT);
        Send(WM_MOUSEMOVE, PointerTo(40, 150), 0);
        if (GetForegroundWindow() == gFilterWindow.window)
            EXPECT_EQ(GetCursorShape(), CURSOR_CROSS);

        // a drag moves the spot it started on
        Drag(60, 50, 80, 70);
        EXPECT_EQ(SpotX(1), 80);
        EXPECT_EQ(SpotY(1), 70);
        EXPECT_EQ(Selected(), 1);
        EXPECT_EQ(LightingStateOf(&gFilterState).dragState, DRAG_IDLE);
        // a drag whose button was released outside the window ends at the next key poll
        Send(WM_LBUTTONDOWN, PointerTo(80, 70), MK_LBUTTON);
        EXPECT_EQ(LightingStateOf(&gFilterState).dragState, DRAG_SPOT);
        ASSERT_TRUE(Tick({}));
        EXPECT_EQ(LightingStateOf(&gFilterState).dragState, DRAG_IDLE);
        EXPECT_EQ(SpotX(1), 80);

        // the arrow keys move the selected spot by 10 image pixels, 100 with Ctrl
        ASSERT_TRUE(Tick({VK_RIGHT}));
        EXPECT_EQ(SpotX(1), 90);
        ASSERT_TRUE(Tick({VK_DOWN, VK_CONTROL}));
        EXPECT_EQ(SpotY(1), 170);
        ASSERT_TRUE(Tick({VK_UP, VK_CONTROL}));
        EXPECT_EQ(SpotY(1), 70);
        // keypad "+" at 100 % does nothing (no other key is read on that tick)
        ASSERT_TRUE(Tick({VK_ADD, VK_RIGHT}));
        EXPECT_EQ(gFilterState.zoom, 1);
        EXPECT_EQ(SpotX(1), 90);
        // digits select: 5 with three spots nothing, keypad 3 the third
        ASSERT_TRUE(Tick({'5'}));
        EXPECT_EQ(Selected(), 1);
        ASSERT_TRUE(Tick({VK_NUMPAD3}));
        EXPECT_EQ(Selected(), 2);

        // "Paste To All Spots" > "Intensity": every other spot takes the slider's intensity
        Slide(RC_SPOT_INTENSITY, -60);
        WalkMenu(RC_SPOTS_MENU, {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN});
        for (int row = 0; row < 3; row++)
            EXPECT_EQ(GetArrayCell(ARRAY_SPOT_TABLE, SPOT_INTENSITY, row, 0), -60) << row;

        // at 50 % a drag of 20 preview pixels moves the spot 40 image pixels
        Choose(RC_ZOOM, 1);
        ASSERT_EQ(gFilterState.zoom, 2);
        Drag(45, 35, 65, 35);   // spot 2 (90, 70) is drawn at (45, 35)
        EXPECT_EQ(SpotX(1), 130);
        EXPECT_EQ(Selected(), 1);
        Choose(RC_ZOOM, 0);

        // Delete: the middle of three selects the spot that was third; the last of two the first
        DispatchControlEvent(RDCMD_SELECT_SPOT, EV_USER, 1);
        const int thirdX = SpotX(2);
        ASSERT_TRUE(Tick({VK_DELETE}));
        ASSERT_EQ(SpotCount(), 2);
        EXPECT_EQ(Selected(), 1);
        EXPECT_EQ(SpotX(1), thirdX);
        ASSERT_TRUE(Tick({VK_BACK}));
        ASSERT_EQ(SpotCount(), 1);
        EXPECT_EQ(Selected(), 0);
        // the last spot stays, with the refusal: a box answered from another thread, which
        // reads it while it is up and asks nothing of this thread once it has answered (a
        // thread that read the filter window while this one waited for it would never return)
        HWND window = gFilterWindow.window;
        std::string refusal;
        std::thread answer([window, &refusal] {
            for (int i = 0; i < 500 && refusal.empty(); i++) {
                for (HWND box : testdriver::FindProcessWindows("#32770")) {
                    if (box == window || !IsWindowVisible(box))
                        continue;
                    for (const std::string &t : testdriver::ChildTexts(box))
                        if (!t.empty())
                            refusal = t;
                    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                    break;
                }
                Sleep(20);
            }
        });
        EXPECT_TRUE(Tick({VK_DELETE}));
        answer.join();
        EXPECT_EQ(SpotCount(), 1);
        EXPECT_NE(refusal.find("not allowed to delete the last spot"), std::string::npos) << refusal;
    });
}

// ------------------------------------------------------------------ colours

// Three patches side by side: orange, pure red, green.
std::string Patches()
{
    hostfix::Image img;
    img.w = 300;
    img.h = 200;
    img.px.resize((size_t)img.w * img.h * 3);
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            const int colour[3][3] = {{200, 100, 50}, {255, 0, 0}, {40, 180, 40}};
            for (int c = 0; c < 3; c++)
                img.px[((size_t)y * img.w + x) * 3 + c] = (uint16_t)colour[x / 100][c];
        }
    return hostfix::WritePng("patches.png", img);
}

TEST_F(RadioraWindowTest, TheEyedropperSamplesAKnownPatchIntoTheSelectedBox)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_SHADOWS_HIGHLIGHTS_PRO));
    Run({Patches()}, [] {
        Press(RC_EYEDROPPER_TOOL);
        ASSERT_EQ(LightingStateOf(&gFilterState).activeTool, TOOL_EYEDROPPER);
        EXPECT_EQ(GetControlValue(RC_SETS_TAB), 1);   // the S-Color sheet with box 36
        // orange (200, 100, 50): L = (213 * 200 + 715 * 100 + 72 * 50) / 1000 = 117; the shifts
        // to grey L - R, L - G, L - B = -83, 17, 67; the hue 255 * (50 / 150) / 6 = 14 is not
        // above 24 and green is not the largest: Soft; the box (L - R + 127, ...) = (44, 144, 194)
        Slide(RC_ADJUST_A, 40);
        Click(50, 100);
        EXPECT_EQ(GetControlValue(RC_RED_A), -83);
        EXPECT_EQ(GetControlValue(RC_GREEN_A), 17);
        EXPECT_EQ(GetControlValue(RC_BLUE_A), 67);
        EXPECT_EQ(GetControlValue(RC_ADJUST_A), 0);
        EXPECT_EQ(GetControlValue(RC_COLOR_METHOD_A), CAM_SOFT);
        EXPECT_EQ(GetControlValue(RC_COLOR_BOX_A), (int)RGB(44, 144, 194));
        // set A back to neutral, so that the preview shows the picture as it is
        auto neutral = [] {
            for (int n : {RC_RED_A, RC_GREEN_A, RC_BLUE_A, RC_RED_B, RC_GREEN_B, RC_BLUE_B, RC_COLOR_METHOD_A,
                          RC_COLOR_METHOD_B})
                Slide(n, 0);
        };
        neutral();
        // set B's box, on pure red: L = 54; the box (54 - 255 + 128, 54 + 128, 54 + 128) holds
        // its red at 0 rather than wrapping round (and the Red slider stops at its -127)
        Press(RC_COLOR_BOX_B);
        EXPECT_EQ(LightingStateOf(&gFilterState).selectedColorBox, 2);
        EXPECT_EQ(GetControlValue(RC_SETS_TAB), 3);
        Click(150, 100);
        EXPECT_EQ(GetControlValue(RC_RED_B), -127);
        EXPECT_EQ(GetControlValue(RC_GREEN_B), 54);
        EXPECT_EQ(GetControlValue(RC_COLOR_BOX_B), (int)RGB(0, 182, 182));
        EXPECT_EQ(GetControlValue(RC_COLOR_METHOD_B), CAM_SOFT);   // hue 0
        // green is the largest on the green patch: Linear
        neutral();
        Click(250, 100);
        EXPECT_EQ(GetControlValue(RC_COLOR_METHOD_B), CAM_LINEAR);

        // in Color Replace the box takes the colour itself and the sliders shift grey 127 to it
        neutral();
        Choose(RC_MODE, RDM_COLOR_REPLACE);
        Press(RC_EYEDROPPER_TOOL);
        Press(RC_COLOR_BOX_A);
        Click(50, 100);
        EXPECT_EQ(GetControlValue(RC_RED_A), 200 - 127);
        EXPECT_EQ(GetControlValue(RC_BLUE_A), 50 - 127);
        EXPECT_EQ(GetControlValue(RC_COLOR_BOX_A), (int)RGB(200, 100, 50));
    });
}

TEST_F(RadioraWindowTest, AClickInAColourModePicksTheColourAndShiftTakesItOut)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_COLORS_PRO));
    Run({Patches()}, [] {
        ASSERT_EQ(LightingStateOf(&gFilterState).activeTool, TOOL_CROSS);
        Slide(RC_COLOR_IMPACT, 30);   // Red's column, shown until the pick
        Click(250, 100);              // green: hue 85
        EXPECT_EQ(GetControlValue(RC_COLOR_CHOICE), 1);
        EXPECT_EQ(GetControlValue(RC_COLOR_INTENSITY), 255);
        EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, 1, COLOR_INTENSITY, 0), 255);
        EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, 0, COLOR_IMPACT, 0), 30);
        EXPECT_EQ(GetControlValue(RC_COLOR_IMPACT), 0);
        // Shift-click: the colour leaves the mask; a plain click brings it back at 255
        SetKeyStateReaderForTests([](int key) -> SHORT { return key == VK_SHIFT ? (SHORT)0x8000 : 0; });
        Click(250, 100);
        SetKeyStateReaderForTests(nullptr);
        EXPECT_EQ(GetControlValue(RC_COLOR_INTENSITY), 0);
        EXPECT_EQ(GetArrayCell(ARRAY_COLOR_MASK_TABLE, 1, COLOR_INTENSITY, 0), 0);
        Click(250, 100);
        EXPECT_EQ(GetControlValue(RC_COLOR_INTENSITY), 255);
        Click(150, 100);   // red: hue 0
        EXPECT_EQ(GetControlValue(RC_COLOR_CHOICE), 0);
        EXPECT_EQ(GetControlValue(RC_COLOR_IMPACT), 30);
    });
}

// ------------------------------------------------------------------ split line

TEST_F(RadioraWindowTest, TheSplitToolDragsTheSplitLine)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_BRIGHTNESS_CONTRAST));
    Run({Picture()}, [] {
        LightingState &st = LightingStateOf(&gFilterState);
        Press(RC_SPLIT_TOOL);   // turns the split view on
        EXPECT_EQ(GetControlValue(RC_SPLIT_VIEW), SPLIT_RIGHT);
        EXPECT_EQ(st.previewCursor, CURSOR_SPLIT_LR);
        EXPECT_STREQ(GetControlImageName(RC_SPLIT_TOOL), "splitdrag_on.bmp");
        Drag(150, 100, 180, 90);
        EXPECT_EQ((int)st.splitOffsetX, 30);
        EXPECT_EQ((int)st.splitOffsetY, -10);
        Choose(RC_SPLIT_VIEW, SPLIT_TOP);
        EXPECT_EQ(st.previewCursor, CURSOR_SPLIT_TB);
        // Multi: the focus follows the pointer inside the visible part
        Choose(RC_MULTI, 1);
        EXPECT_EQ(st.previewCursor, CURSOR_CROSS);
        Drag(100, 100, 40, 60);
        EXPECT_EQ((int)st.splitOffsetX, 40);
        EXPECT_EQ((int)st.splitOffsetY, 60);
        // a double click on the split tool ends the split view and takes up the hand
        FireControlEvent(RC_SPLIT_TOOL, EV_DOUBLE_CLICK, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(GetControlValue(RC_SPLIT_VIEW), SPLIT_OFF);
        EXPECT_EQ(st.activeTool, TOOL_HAND);
    });
}

// ------------------------------------------------------------------ the preset menu

TEST_F(RadioraWindowTest, UndoTwiceReturnsAndTheZoomStepsAlongItsList)
{
    WriteSettings(Settings().Set(RC_MODE, RDM_BRIGHTNESS_CONTRAST_PRO));
    Run({Picture(2400, 1600)}, [] {
        // the zoom: from 12 to 14, to 16, and there it stays with "-" greyed
        Choose(RC_ZOOM, 11);
        EXPECT_EQ(gFilterState.zoom, 12);
        for (int d : {14, 16, 16}) {
            Press(RC_ZOOM_OUT);
            EXPECT_EQ(gFilterState.zoom, d);
        }
        EXPECT_EQ(GetControlValue(RC_ZOOM), 13);
        EXPECT_EQ(GetControlState(RC_ZOOM_OUT) & CS_ENABLED, 0);
        Press(RC_ZOOM_IN);
        EXPECT_EQ(gFilterState.zoom, 14);
        Choose(RC_ZOOM, 14);   // the separator, from row 12: Fit
        EXPECT_EQ(GetControlValue(RC_ZOOM), 15);
        Press(RC_ACTUAL_SIZE);
        EXPECT_EQ(gFilterState.zoom, 1);
        EXPECT_EQ(GetControlState(RC_ZOOM_IN) & CS_ENABLED, 0);
        Press(RC_FIT);
        EXPECT_EQ(GetControlValue(RC_ZOOM), 15);

        // two renders with Brightness 0 and then 100 (a slider's change renders); Undo / Redo,
        // the fourth item of the preset menu, gives 0, and once more 100
        Slide(RC_BRIGHTNESS_A, 0);
        Slide(RC_BRIGHTNESS_A, 100);
        ChooseFromMenu(RC_PRESET_MENU, 3);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_A), 0);
        ChooseFromMenu(RC_PRESET_MENU, 3);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_A), 100);
    });
}

TEST_F(RadioraWindowTest, APresetChosenFromTheMenuLoadsAndNamesItselfInTheTitle)
{
    WriteSettings(Settings().Set(RC_VIEW_P, 1));
    CreateDirectoryA(DataFile("Presets").c_str(), nullptr);
    Settings preset;
    preset.Set(RC_BRIGHTNESS_A, 150).Set(RC_CONTRAST_B, -40).Set(RC_VIEW_P, 0).Set(RC_LANGUAGE, 1);
    ASSERT_TRUE(WriteLightingSettingsFile(DataFile("Presets\\Warm Light.rdp").c_str(), preset.s, 200));
    Run({Picture()}, [] {
        // Open, Save, (separator), Undo / Redo, (separator), then the presets
        ChooseFromMenu(RC_PRESET_MENU, 4);
        EXPECT_EQ(GetControlValue(RC_BRIGHTNESS_A), 150);
        EXPECT_EQ(GetControlValue(RC_CONTRAST_B), -40);
        // a preset leaves the interface: the views and the language
        EXPECT_EQ(GetControlValue(RC_VIEW_P), 1);
        EXPECT_EQ(GetControlValue(RC_LANGUAGE), 0);
        char title[200];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, RADIORA_TITLE " - Last Preset: Warm Light.rdp");
        // Reset gives the title back
        Press(RC_RESET);
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, RADIORA_TITLE);
    });
}

} // namespace
