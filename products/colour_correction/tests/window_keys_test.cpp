// Tintora's window, run in this process: the keys it polls, the zoom combo and buttons, the
// picture over the window, the hover help and the language switch.
#include "tintora_window_fixture.h"
#include "host/host_texts.h"
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/colour_models.h"
#include "framework/filter_window.h"
#include "imaging/pixels.h"
#include "imaging/arrays.h"


using namespace tintora_test;

namespace {

// Whether a preview rendered since the mark: every idle preview writes its scale into cell
// 128 of row 1 of the undo snapshot.
void MarkRenders()
{
    PutArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, 128, 1, 0, -7);
}
bool RenderedSinceMark()
{
    return GetArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, 128, 1, 0) != -7;
}

int Divisor()
{
    return gFilterState.zoom;
}

bool Enabled(int control)
{
    return (GetControlState(control) & CS_ENABLED) != 0 || GetControlState(control) == -1;
}

// ------------------------------------------------------------------ zoom

TEST_F(TintoraWindowTest, ZoomStepsAlongTheListAndItsButtons)
{
    WriteSettings(SettingsText());
    Run({Picture(2400, 1600)}, [] {
        // the "+" steps from 6 % down the divisors 16, 14, 12, 11
        Choose(TC_ZOOM, 13);
        EXPECT_EQ(Divisor(), 16);
        EXPECT_FALSE(Enabled(TC_ZOOM_OUT));
        EXPECT_TRUE(Enabled(TC_ZOOM_IN));
        int expectIn[] = {14, 12, 11};
        for (int d : expectIn) {
            Press(TC_ZOOM_IN);
            EXPECT_EQ(Divisor(), d);
        }
        EXPECT_EQ(GetControlValue(TC_ZOOM), 10);
        // and "-" back up: 12, 14, 16, then it stays at 16 with "-" greyed
        int expectOut[] = {12, 14, 16, 16};
        for (int d : expectOut) {
            Press(TC_ZOOM_OUT);
            EXPECT_EQ(Divisor(), d);
        }
        EXPECT_FALSE(Enabled(TC_ZOOM_OUT));
        // Ctrl with "+": 100 % and "+" greyed; Shift with "-": Fit and both enabled
        gKeysDown = {VK_CONTROL};
        gPollsSeen = -1000;   // Ctrl and Shift held for every reading
        SetKeyStateReaderForTests(FakeKeyState);
        Press(TC_ZOOM_IN);
        EXPECT_EQ(Divisor(), 1);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 0);
        EXPECT_FALSE(Enabled(TC_ZOOM_IN));
        gKeysDown = {VK_SHIFT};
        Press(TC_ZOOM_OUT);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 15);
        EXPECT_TRUE(Enabled(TC_ZOOM_IN));
        EXPECT_TRUE(Enabled(TC_ZOOM_OUT));
        gKeysDown = {VK_CONTROL};
        Press(TC_ZOOM_OUT);
        EXPECT_EQ(Divisor(), 16);
        gKeysDown.clear();
        // the separator row: from row 10 Fit, from Fit 6 %
        Choose(TC_ZOOM, 10);
        Choose(TC_ZOOM, 14);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 15);
        Choose(TC_ZOOM, 14);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 13);
        EXPECT_EQ(Divisor(), 16);
        // Fit and 100 %
        Press(TC_FIT);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 15);
        int fit = Divisor();
        EXPECT_GT(fit, 1);
        Press(TC_FIT);
        EXPECT_EQ(Divisor(), fit);
        Press(TC_ACTUAL_SIZE);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 0);
        EXPECT_EQ(Divisor(), 1);
    });
}

// ------------------------------------------------------------------ keys

TEST_F(TintoraWindowTest, ThePolledKeysActOnTheWindow)
{
    WriteSettings(SettingsText());
    // a picture beside the program, which B shows over the whole window
    std::string beside = testdriver::TestProgramFolder() + "imagedata.dll";
    ASSERT_TRUE(CopyFileA(hostfix::WindowsPath(std::string(TINTORA_RESOURCES) + "/about.bmp").c_str(), beside.c_str(), FALSE));
    Run({Picture(2400, 1600)}, [] {
        // keypad "-" zooms out one step, keypad "+" zooms in one step, and not beyond 100 %
        Choose(TC_ZOOM, 1);
        ASSERT_TRUE(TickWithKeys({VK_SUBTRACT}));
        EXPECT_EQ(Divisor(), 3);
        ASSERT_TRUE(TickWithKeys({VK_ADD}));
        EXPECT_EQ(Divisor(), 2);
        ASSERT_TRUE(TickWithKeys({VK_ADD}));
        EXPECT_EQ(Divisor(), 1);
        ASSERT_TRUE(TickWithKeys({VK_ADD}));
        EXPECT_EQ(Divisor(), 1);
        EXPECT_EQ(GetControlValue(TC_ZOOM), 0);
        // the first key of the table that is down acts: "+" before "-", "-" before the rest
        Choose(TC_ZOOM, 4);
        ASSERT_TRUE(TickWithKeys({VK_SUBTRACT, VK_ADD}));
        EXPECT_EQ(Divisor(), 4);
        ASSERT_TRUE(TickWithKeys({'B', VK_SUBTRACT}));
        EXPECT_EQ(Divisor(), 5);
        EXPECT_FALSE(Shown(TC_PICTURE));
        // without a key down nothing changes
        ASSERT_TRUE(TickWithKeys({}));
        EXPECT_EQ(Divisor(), 5);
        // R (Reset) and S (split view tool) render the preview afterwards
        for (int key : {'R', 'S'}) {
            MarkRenders();
            ASSERT_TRUE(TickWithKeys({key}));
            EXPECT_TRUE(RenderedSinceMark()) << (char)key;
        }

        // B shows the picture over the whole window and hides OK, Cancel and the manual
        ASSERT_TRUE(TickWithKeys({'B'}));
        EXPECT_TRUE(Shown(TC_PICTURE));
        EXPECT_FALSE(Shown(HC_OK));
        EXPECT_FALSE(Shown(HC_CANCEL));
        EXPECT_FALSE(Shown(TC_MANUAL));
        EXPECT_EQ(GetControlPosition(TC_PICTURE, 2), GetClientWidthDU());
        // while it is shown no help text changes
        SetControlText(TC_HELP_TEXT, "unchanged");
        FireControlEvent(TC_CONTRAST, EV_MOUSE_ENTER, 0, 0, 0, 1, 0, 1);
        EXPECT_STREQ(GetControlText(TC_HELP_TEXT), "unchanged");
        // a click on it hides it again
        Press(TC_PICTURE);
        EXPECT_FALSE(Shown(TC_PICTURE));
        EXPECT_TRUE(Shown(HC_OK));
        EXPECT_TRUE(Shown(TC_MANUAL));
        // and so does a change of the window's size
        ASSERT_TRUE(TickWithKeys({'B'}));
        EXPECT_TRUE(Shown(TC_PICTURE));
        SetWindowPos(gFilterWindow.window, nullptr, 0, 0, 1100, 800, SWP_NOMOVE | SWP_NOZORDER);
        Pump(100);
        EXPECT_FALSE(Shown(TC_PICTURE));
        EXPECT_TRUE(Shown(HC_CANCEL));
    });
    DeleteFileA(beside.c_str());
}

// ------------------------------------------------------------------ hover help

TEST_F(TintoraWindowTest, HoverHelpShowsEachControlsTextByModeAndView)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        auto help = [](int control) {
            SetControlText(TC_HELP_TEXT, "");
            FireControlEvent(control, EV_MOUSE_ENTER, 0, 0, 0, 1, 0, 1);
            return std::string(GetControlText(TC_HELP_TEXT));
        };
        auto row = [](int n) { return std::string(GetArrayText(ARRAY_LANGUAGE_TEXTS, n)); };
        EXPECT_EQ(help(TC_CONTRAST), row(TC_CONTRAST));
        EXPECT_FALSE(row(TC_CONTRAST).empty());
        // Boost: its Expert text in Expert mode, its Easy text in Easy mode
        EXPECT_EQ(help(TC_BOOST), row(133));
        Choose(TC_MODE, MODE_EASY);
        EXPECT_EQ(help(TC_BOOST), row(TC_BOOST));
        EXPECT_NE(row(133), row(TC_BOOST));
        // the preview by split view and Multi
        struct {
            int split, multi, row;
        } views[] = {{0, 0, 220}, {2, 0, 221}, {5, 1, 222}, {7, 0, 223}, {16, 1, 224}};
        Choose(TC_MODE, MODE_EXPERT);
        for (auto &v : views) {
            SetControlValue(TC_SPLIT_VIEW, v.split);
            SetControlValue(TC_MULTI, v.multi);
            EXPECT_EQ(help(HC_PREVIEW), row(v.row)) << v.split;
        }
        // a control without a text of its own shows the general one
        SetControlText(TC_HELP_TEXT, "");
        DispatchControlEvent(3, EV_MOUSE_ENTER, 0);
        EXPECT_EQ(std::string(GetControlText(TC_HELP_TEXT)), row(256));
        // the host's own controls show the host's texts
        EXPECT_EQ(help(HC_OPEN), GetHostMessage(9));
        // with the help switched off, or a list open, nothing changes
        SetControlValue(TC_HELP_UPDATING, 0);
        EXPECT_EQ(help(TC_CONTRAST), "");
        SetControlValue(TC_HELP_UPDATING, 1);
        FireControlEvent(TC_CAST_TYPE, EV_DROPDOWN_OPEN, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(help(TC_CONTRAST), "");
        FireControlEvent(TC_CAST_TYPE, EV_DROPDOWN_CLOSE, 0, 0, 0, 1, 0, 1);
        EXPECT_EQ(help(TC_CONTRAST), row(TC_CONTRAST));
    });
}

} // namespace

// ------------------------------------------------------------------ the mouse on the preview

namespace {

// Keys held for as long as the test says (the Shift and Ctrl of a drag).
std::vector<int> gHeld;
SHORT WINAPI HeldKeyState(int key)
{
    for (int k : gHeld)
        if (k == key)
            return (SHORT)0x8000;
    return 0;
}
void Hold(std::vector<int> keys)
{
    gHeld = std::move(keys);
    SetKeyStateReaderForTests(HeldKeyState);
    HWND w = gFilterWindow.window;
    if (GetForegroundWindow() != w)
        SetForegroundWindow(w);
}

// A drag on the preview from one preview pixel to another with the left button.
bool Drag(int x0, int y0, int x1, int y1)
{
    return MouseAt(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON) && MouseAt(WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2, MK_LBUTTON) &&
           MouseAt(WM_MOUSEMOVE, x1, y1, MK_LBUTTON) && MouseAt(WM_LBUTTONUP, x1, y1);
}

// A drag made again (up to three times) until check holds: another program's window may
// move the shared pointer between putting it and the handler's reading.
// The window takes the foreground again before each attempt (the keys held are read only
// while it has it), and before runs first (to put back what a failed attempt changed).
bool DragUntil(int x0, int y0, int x1, int y1, const std::function<bool()> &check,
               const std::function<void()> &before = nullptr)
{
    for (int attempt = 0; attempt < 4; attempt++) {
        if (before)
            before();
        HWND w = gFilterWindow.window;
        if (GetForegroundWindow() != w)
            SetForegroundWindow(w);
        if (Drag(x0, y0, x1, y1) && check())
            return true;
        Sleep(100);
    }
    return false;
}

bool Click(int x, int y)
{
    return MouseAt(WM_LBUTTONDOWN, x, y, MK_LBUTTON) && MouseAt(WM_LBUTTONUP, x, y);
}

// One tick of the key timer with no shortcut down: the preview cursor is tracked.
void TrackCursor()
{
    DispatchControlEvent(1, EV_TIMER, 0);
}

uint32_t Rgb(int r, int g, int b) { return PackRgb(r, g, b); }

// 300 x 200, grey (100, 100, 100) with a warm block (150, 120, 90) at 100..199 x 50..149 and a
// cool block (90, 120, 150) at 20..60 x 160..190.
std::string BlocksPicture()
{
    qvfix::Image image;
    image.w = 300, image.h = 200;
    image.px.resize((size_t)image.w * image.h * 3);
    for (int y = 0; y < image.h; y++)
        for (int x = 0; x < image.w; x++) {
            uint32_t c = Rgb(100, 100, 100);
            if (x >= 100 && x <= 199 && y >= 50 && y <= 149)
                c = Rgb(150, 120, 90);
            if (x >= 20 && x <= 60 && y >= 160 && y <= 190)
                c = Rgb(90, 120, 150);
            uint16_t *p = &image.px[((size_t)y * image.w + x) * 3];
            p[0] = (uint16_t)GetRed(c), p[1] = (uint16_t)GetGreen(c), p[2] = (uint16_t)GetBlue(c);
        }
    return hostfix::WritePng("blocks.png", image);
}

TEST_F(TintoraWindowTest, SampleAreasDraggedOverKnownCastsMeasureThem)
{
    WriteSettings(SettingsText());
    Run({BlocksPicture()}, [] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        ASSERT_EQ(gFilterState.zoom, 1);
        ASSERT_EQ(t.activeTool, 1) << "the sample area tool after start-up";
        Hold({});
        SetControlValue(TC_ADJUST_CAST, 30);
        SetControlValue(TC_CAST_TYPE, CAST_OFF);
        // area 1 over the warm block, drawn from its bottom right to its top left
        ASSERT_TRUE(DragUntil(180, 140, 110, 60, [&] { return t.sampleArea1[0] == 180 && t.sampleArea1[3] == 60; }));
        EXPECT_EQ(t.dragState, 0);
        EXPECT_EQ(t.sampleArea1[0], 180);
        EXPECT_EQ(t.sampleArea1[1], 110);
        EXPECT_EQ(t.sampleArea1[2], 140);
        EXPECT_EQ(t.sampleArea1[3], 60);
        EXPECT_EQ(t.sampleAreaCount, 1.0);
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_SAMPLE_AREA);
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb(150, 120, 90));
        // the link is on: the target is the cast's luminance, 85 + 31 + 6
        EXPECT_EQ((uint32_t)t.targetColor, Rgb(122, 122, 122));
        EXPECT_EQ(GetControlValue(TC_ADJUST_CAST), 0);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_AUTODETECT);
        // with Shift a second area over the cool block: the cast is the mean of both
        Hold({VK_SHIFT});
        const double area1[4] = {180, 110, 140, 60};
        ASSERT_TRUE(DragUntil(
            25, 165, 55, 185, [&] { return t.sampleArea2[0] == 25 && t.sampleArea2[3] == 185; },
            [&] {
                // an attempt without the window in the foreground (Shift unread) drew area 1
                memcpy(t.sampleArea1, area1, sizeof area1);
                t.sampleAreaCount = 1;
            }));
        EXPECT_EQ(t.sampleAreaCount, 2.0);
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb(120, 120, 120));
        // Ctrl over area 1 gives the move cursor; dragging moves the area by the pointer's way
        // (made again when another program moved the shared pointer meanwhile)
        const double drawn[4] = {180, 110, 140, 60};
        bool moved = false;
        for (int attempt = 0; attempt < 3 && !moved; attempt++) {
            memcpy(t.sampleArea1, drawn, sizeof drawn);
            Hold({VK_CONTROL});
            if (!MouseAt(WM_MOUSEMOVE, 150, 100))
                continue;
            TrackCursor();
            if (t.currentCursor != 104 || t.hoverArea != 1.0)
                continue;
            moved = Drag(150, 100, 160, 105) && t.sampleArea1[0] == 190 && t.sampleArea1[1] == 120 &&
                    t.sampleArea1[2] == 145 && t.sampleArea1[3] == 65;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(t.currentCursor, 113);
        // area 1 now reaches past the block (x up to 190 < 199: still inside; y 65..145)
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb(120, 120, 120));
        // Ctrl away from the areas: the sample area cursor
        ASSERT_TRUE(MouseAt(WM_MOUSEMOVE, 250, 20));
        TrackCursor();
        EXPECT_EQ(t.currentCursor, 113);
        // a drag released where the preview does not hear it ends at the next key poll, with
        // the area as far as the preview saw it
        bool ended = false;
        for (int attempt = 0; attempt < 3 && !ended; attempt++) {
            Hold({VK_LBUTTON});
            if (!MouseAt(WM_LBUTTONDOWN, 105, 55, MK_LBUTTON) || !MouseAt(WM_MOUSEMOVE, 150, 90, MK_LBUTTON))
                continue;
            TrackCursor();
            EXPECT_EQ(t.dragState, DRAG_AREA_1) << "the button is still down";
            Hold({});
            TrackCursor();
            EXPECT_EQ(t.dragState, 0);
            ended = t.sampleArea1[0] == 105 && t.sampleArea1[1] == 150 && t.sampleArea1[3] == 90;
        }
        EXPECT_TRUE(ended);
        // the warm block with the cool one of area 2
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb(120, 120, 120));
        SetKeyStateReaderForTests(nullptr);
    });
}

TEST_F(TintoraWindowTest, AShiftClickOnATestPatternStripeTakesItsSetting)
{
    WriteSettings(SettingsText());
    Run({BlocksPicture()}, [] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        ASSERT_EQ(gFilterState.workRect.right - gFilterState.workRect.left, 300);
        struct Case {
            int split, x, y;
            int control, value;
        } cases[] = {
            {SPLIT_CAST_TYPES_VERT, 3 * 300 / 7 + 20, 100, TC_CAST_TYPE, CAST_STANDARD_LIGHT},
            {SPLIT_CAST_TYPES_VERT, 10, 100, TC_CAST_TYPE, CAST_STANDARD},
            {SPLIT_CAST_TYPES_HORIZ, 10, 6 * 200 / 7 + 5, TC_CAST_TYPE, CAST_EXTREME},
            {SPLIT_ADJUST_CAST, 150, 2 * 200 / 6 + 10, TC_ADJUST_CAST, -34},
            {SPLIT_EXPOSURE_STRIPES, 4 * 300 / 6 + 10, 100, TC_EXPOSURE, 100},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.split);
            for (int attempt = 0; attempt < 3; attempt++) {
                SetControlValue(TC_SPLIT_VIEW, c.split);
                Hold({VK_SHIFT});
                TrackCursor();
                EXPECT_EQ(t.currentCursor, 106);
                if (Click(c.x, c.y) && GetControlValue(c.control) == c.value)
                    break;
            }
            EXPECT_EQ(GetControlValue(c.control), c.value);
            EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF);
            EXPECT_EQ(t.dragState, 0);
        }
        // a colour-temperature stripe: the model, its colour in the source box, the target
        // at its green's grey
        SetControlValue(TC_SPLIT_VIEW, SPLIT_TEMP_STRIPES);
        Hold({VK_SHIFT});
        TrackCursor();
        ASSERT_TRUE(Click(150, 1 * 200 / 6 + 5));
        StripeChoice expected = ChooseStripe(SPLIT_TEMP_STRIPES, 150, 200 / 6 + 5, 0, 0, 300, 200, 0, 0, false);
        EXPECT_EQ(GetControlValue(TC_COLOUR_MODEL), MODEL_COLOR_TEMPERATURE);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_1), 2000);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_2), 64);
        EXPECT_EQ((uint32_t)t.sourceColor, expected.source);
        int g = GetGreen(expected.source);
        EXPECT_EQ((uint32_t)t.targetColor, Rgb(g, g, g));
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_MANUAL);
        Hold({});
        SetKeyStateReaderForTests(nullptr);
    });
}

TEST_F(TintoraWindowTest, TheToolKeysChooseTheToolsAndTheEyedropperPicks)
{
    WriteSettings(SettingsText());
    Run({BlocksPicture()}, [] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        struct Case {
            int key, tool, cursor, panMode;
        } cases[] = {
            {'H', 0, 103, 0}, {'M', 1, 113, 1}, {VK_SPACE, 0, 103, 0}, {'I', 2, 105, 1}, {'S', 3, 107, 1},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.key);
            ASSERT_TRUE(TickWithKeys({c.key}));
            EXPECT_EQ(t.activeTool, c.tool);
            EXPECT_EQ(t.currentCursor, c.cursor);
            EXPECT_EQ(gFilterWindow.panMode, c.panMode);
        }
        // the split view tool turned the split view on; switching it off selects the hand
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_RIGHT);
        Choose(TC_SPLIT_VIEW, SPLIT_OFF);
        EXPECT_EQ(t.activeTool, 0);
        // the eyedropper picks the source pixel into the selected box (the target box here)
        ASSERT_TRUE(TickWithKeys({'I'}));
        Press(TC_TARGET_BOX);
        ASSERT_EQ(t.selectedColorBox, 2);
        SetControlValue(TC_LINK_BOXES, 0);
        Hold({});
        ASSERT_TRUE(Click(40, 170));
        EXPECT_EQ((uint32_t)t.targetColor, Rgb(90, 120, 150));
        EXPECT_EQ((uint32_t)t.measuredCastColor, Rgb(90, 120, 150));
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_MANUAL);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_3), 150);
        SetKeyStateReaderForTests(nullptr);
    });
}

// 300 x 200 at 16 bits: white with a warm block (150, 120, 90) * 257 at 100..199 x 50..149.
std::string Blocks16Picture()
{
    qvfix::Image image;
    image.w = 300, image.h = 200;
    image.sixteen = true;
    image.px.resize((size_t)image.w * image.h * 3);
    for (int y = 0; y < image.h; y++)
        for (int x = 0; x < image.w; x++) {
            bool block = x >= 100 && x <= 199 && y >= 50 && y <= 149;
            uint16_t *p = &image.px[((size_t)y * image.w + x) * 3];
            p[0] = block ? 150 * 257 : 65535, p[1] = block ? 120 * 257 : 65535, p[2] = block ? 90 * 257 : 65535;
        }
    return hostfix::WritePng("blocks16.png", image);
}

TEST_F(TintoraWindowTest, On16BitPicturesTheToolsMeasureEightBitColours)
{
    WriteSettings(SettingsText());
    Run({Blocks16Picture()}, [] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        ASSERT_GT(gFilterState.imageMode, 9);
        ASSERT_EQ(gFilterState.zoom, 1);
        Hold({});
        // the eyedropper: the block's colour scaled down to 0..255, and full white as 255
        ASSERT_TRUE(TickWithKeys({'I'}));
        Hold({});
        ASSERT_TRUE(Click(150, 100));
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb(150, 120, 90));
        ASSERT_TRUE(Click(20, 20));
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb(255, 255, 255)) << "not 256, which would pack as black";
        // the HSL model shows the box's hue on the 0..255 scale whatever the image's depth
        Choose(TC_COLOUR_MODEL, MODEL_HSL);
        ASSERT_TRUE(Click(150, 100));
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_1), BoxRgbToHsl(150, 120, 90, 0));
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_3), BoxRgbToHsl(150, 120, 90, 2));
        // a sample area half on the block, half on white
        ASSERT_TRUE(TickWithKeys({'M'}));
        Hold({});
        ASSERT_TRUE(DragUntil(150, 60, 249, 79, [&] { return t.sampleArea1[1] == 249; }));
        EXPECT_EQ((uint32_t)t.sourceColor, Rgb((150 + 255) / 2, (120 + 255) / 2, (90 + 255) / 2));
        SetKeyStateReaderForTests(nullptr);
    });
}

TEST_F(TintoraWindowTest, TheSplitLineFollowsItsDragAndTheMultiSectionThePointer)
{
    WriteSettings(SettingsText());
    Run({BlocksPicture()}, [] {
        TintoraState &t = TintoraStateOf(&gFilterState);
        ASSERT_EQ(gFilterState.zoom, 1);
        ASSERT_TRUE(TickWithKeys({'S'}));
        ASSERT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_RIGHT);
        ASSERT_EQ(t.currentCursor, 107);
        Hold({});
        // the line at x 150 dragged 40 pixels right, the release reported without a last move
        bool dragged = false;
        for (int attempt = 0; attempt < 3 && !dragged; attempt++) {
            t.splitOffsetX = t.splitOffsetY = 0;
            dragged = MouseAt(WM_LBUTTONDOWN, 150, 100, MK_LBUTTON) && MouseAt(WM_MOUSEMOVE, 170, 100, MK_LBUTTON) &&
                      MouseAt(WM_LBUTTONUP, 190, 100) && t.splitOffsetX == 40 && t.splitOffsetY == 0;
        }
        EXPECT_TRUE(dragged);
        EXPECT_EQ(t.dragState, 0);
        // Multi: the cursor for the section, and the section follows the pointer
        Choose(TC_MULTI, 1);
        EXPECT_EQ(t.currentCursor, 110);
        EXPECT_EQ(t.splitOffsetX, 150);   // the middle of the render rectangle
        EXPECT_EQ(t.splitOffsetY, 100);
        bool followed = false;
        for (int attempt = 0; attempt < 3 && !followed; attempt++)
            followed = Drag(150, 100, 60, 30) && t.splitOffsetX == 60 && t.splitOffsetY == 30;
        EXPECT_TRUE(followed);
        Choose(TC_MULTI, 0);
        EXPECT_EQ(t.splitOffsetX, 0);
        SetKeyStateReaderForTests(nullptr);
    });
}

} // namespace

// ------------------------------------------------------------------ menus (they take the pointer)

namespace {

// The texts of the next popup menu the window shows, read while it is open; the menu is then
// closed with Escape (no choice).
std::vector<std::string> gMenuSeen;
void CALLBACK ReadMenuTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    // this program's menu only: another program's may be open on the same display
    HWND popup = nullptr;
    for (HWND w : testdriver::FindProcessWindows("#32768"))
        if (IsWindowVisible(w))
            popup = w;
    if (!popup)
        return;
    KillTimer(nullptr, id);
    HMENU menu = (HMENU)SendMessageA(popup, MN_GETHMENU, 0, 0);
    for (int i = 0; menu && i < GetMenuItemCount(menu); i++) {
        char text[256] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        gMenuSeen.push_back(text[0] ? text : "---");
    }
    PostMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(popup, WM_KEYUP, VK_ESCAPE, 0);
}

std::vector<std::string> MenuOf(int control, int event)
{
    gMenuSeen.clear();
    SetTimer(nullptr, 0, 100, ReadMenuTimer);
    if (event == EV_COMMAND)
        Press(control);
    else
        FireControlEvent(control, event, 0, WM_RBUTTONDOWN, 0, 0, 1, 0);
    return gMenuSeen;
}

TEST_F(TintoraWindowTest, TheResetAndPresetMenusAndTheHostsFileMenuButton)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        std::vector<std::string> reset = MenuOf(TC_RESET, EV_MENU_REQUEST);
        EXPECT_EQ(reset, (std::vector<std::string>{"Default Settings", "Original Image", "Previous Setting",
                                                   "Own Defaults", "Logged Settings", "---", "Reset Cast Tab",
                                                   "Reset Color Tab", "Reset Brightness", "Reset Extras Tab", "---",
                                                   "Restore Sample Area", "Remove 2. Sample Area"}));
        std::vector<std::string> presets = MenuOf(TC_PRESET_MENU, EV_COMMAND);
        EXPECT_EQ(presets, (std::vector<std::string>{"Open Preset...", "Save Preset...", "---", "Undo", "---"}));
        // the standalone host's File menu drops from its arrow button above the preview
        ASSERT_TRUE(Shown(HC_FILE_OPTIONS));
        EXPECT_EQ(GetControlPosition(HC_FILE_OPTIONS, 0), 4);
        EXPECT_EQ(GetControlPosition(HC_FILE_OPTIONS, 1), 8);
        std::vector<std::string> file = MenuOf(HC_FILE_OPTIONS, EV_COMMAND);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file[0], GetHostText(58));
    });
}

} // namespace
