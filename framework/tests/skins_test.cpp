// Skins, tooltips and visual styles on the real filter window under Wine (400-slot build):
// the schemes' colours and metrics, ApplySkin and its one-way conversion, skinned controls
// painted from the palette (pixels read back from the screen), bevels, arrows, the preview
// frame, the size grip, tooltips on controls, value boxes and the preview, and the skin file.
#include "skin_test_window.h"
#include "framework/expand_text.h"
#include "framework/skins.h"
#include "framework/visual_styles.h"
#include "imaging/drawing_surface.h"

#include <atomic>
#include <shlobj.h>
#include <thread>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

using namespace controls_test;
using namespace skin_test;

namespace {

// ------------------------------------------------------------------ schemes without a window

struct SchemeCase {
    int scheme;
    COLORREF previewBack, window, sheet, face, shadow, thumb;
    int darkDelta, lightDelta;
    COLORREF gradientA0;
    int gradientAKinds;
    int edgeStyle, roundCorners, innerShadow, comboArrow, darkSkin;
    const char *font;
    int fontHeight;   // at a DPI factor of 1
    int hotR, focusB;
    COLORREF editText;
};

const SchemeCase kSchemeCases[] = {
    {1, 0x7F7F7F, 0x292929, 0x474747, 0x565656, 0x000000, 0x979797, 0x101010, 0x404040, 0x626262, 1, 1, 0, 0, 2, 1,
     "Tahoma", 13, -10, 60, 0xFFFFFF},
    {4, 0xBFBFBF, 0xD6D6D6, 0xD6D6D6, 0xF6F6F6, 0x686868, 0xF6F6F6, 0x101010, 0x202020, COLOR_NONE, 15, 0, 1, 0, 0,
     0, "Arial", 14, -10, 10, 0x000000},
    {5, 0x6E6E6E, 0xCCCCCC, 0xE0DEDC, 0xFFFFFF, 0x9B9A9A, 0xC0C0C0, 0x101010, 0x404040, 0xE6E3E2, 3, 1, 0, 0, 0, 0,
     "Tahoma", 13, -5, 20, 0x000000},
    {11, 0x202020, 0x202020, 0x505050, 0x808080, 0x272727, 0xA0A0A0, 0x141414, 0x141414, 0x606060, 15, 2, 1, 1, 0,
     1, "MS Sans Serif", 12, -10, 60, 0xFFFFFF},
    {12, 0xF0F0F0, 0xF0F0F0, 0xFFFFFF, 0xE8E8E8, 0x707070, 0xF0F0F0, -0x0C0C0C, -0x030303, 0xF4F4F4, 15, 2, 1, 1, 0,
     0, "MS Sans Serif", 12, -5, 30, 0x000000},
    {13, 0x808080, 0x404040, 0x585858, 0x808080, 0x202020, 0x808080, -0x101010, 0x404040, 0x808080, 15, 1, 1, 0, 2,
     1, "Tahoma", 13, -10, 60, 0xFFFFFF},
};

TEST(SkinSchemes, EachSchemeFillsItsColoursAndMetrics)
{
    ASSERT_NEAR(GetSkinDpiFactor(), 1.0, 1e-9) << "the test display runs at 96 dots per inch";
    for (const SchemeCase &s : kSchemeCases) {
        SCOPED_TRACE(testing::Message() << "scheme " << s.scheme);
        EXPECT_EQ(LoadSkinScheme(s.scheme), s.fontHeight);
        const SkinPaletteData &p = SkinPalette;
        EXPECT_EQ(p.previewBackColor, s.previewBack);
        EXPECT_EQ(p.windowColor, s.window);
        EXPECT_EQ(p.sheetColor, s.sheet);
        EXPECT_EQ(p.faceColor, s.face);
        EXPECT_EQ(p.shadowColor, s.shadow);
        EXPECT_EQ(p.thumbColor, s.thumb);
        EXPECT_EQ(p.darkEdgeDelta, s.darkDelta);
        EXPECT_EQ(p.lightEdgeDelta, s.lightDelta);
        EXPECT_EQ(p.gradientA[0], s.gradientA0);
        EXPECT_EQ(p.gradientAKinds, s.gradientAKinds);
        EXPECT_EQ(p.edgeStyle, s.edgeStyle);
        EXPECT_EQ(p.roundCorners, s.roundCorners);
        EXPECT_EQ(p.innerShadow, s.innerShadow);
        EXPECT_EQ(p.comboArrow, s.comboArrow);
        EXPECT_EQ(p.darkSkin, s.darkSkin);
        EXPECT_STREQ(p.fontFace, s.font);
        EXPECT_EQ(p.fontHeight, s.fontHeight);
        EXPECT_EQ(p.hotShade[0], s.hotR);
        EXPECT_EQ(p.focusShade[2], s.focusB);
        EXPECT_EQ(p.editTextColor, s.editText);
        EXPECT_EQ(p.thumbStyle, 1);
        // metrics at a DPI factor of 1
        EXPECT_EQ(p.checkSize, 13);
        EXPECT_EQ(p.comboHeight, 21);
        EXPECT_EQ(p.tabHeaderHeight, 20);
        EXPECT_EQ(p.optionItemWidth, 39);
        EXPECT_EQ(p.thumbWidth, 12);
        const int widths[6] = {59, 59, 59, 59, 48, 43};
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(p.tabItemWidths[i], widths[i]);
    }
}

TEST(SkinSchemes, MetricsAndFontsFollowTheDpiFactor)
{
    // a factor of 2 or more is reduced by a twelfth: 2 becomes 1.8333
    struct {
        double screen, factor;
        int check, combo, header, option, thumb, tab5, tab6, font11;
    } cases[] = {
        {1.0, 1.0, 13, 21, 20, 39, 12, 48, 43, 12},
        {1.25, 1.25, 16, 26, 25, 48, 15, 60, 53, 17},   // schemes 11 and 12 take 14 from 1.25 on
        {2.0, 2.0 - 2.0 / 12, 23, 38, 36, 71, 22, 88, 78, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "screen scale " << c.screen);
        SetSkinDpiScaleForTests(c.screen);
        EXPECT_NEAR(GetSkinDpiFactor(), c.factor, 1e-9);
        EXPECT_EQ(LoadSkinScheme(11), c.font11);
        const SkinPaletteData &p = SkinPalette;
        EXPECT_EQ(p.checkSize, c.check);
        EXPECT_EQ(p.comboHeight, c.combo);
        EXPECT_EQ(p.tabHeaderHeight, c.header);
        EXPECT_EQ(p.optionItemWidth, c.option);
        EXPECT_EQ(p.thumbWidth, c.thumb);
        EXPECT_EQ(p.tabItemWidths[4], c.tab5);
        EXPECT_EQ(p.tabItemWidths[5], c.tab6);
        EXPECT_EQ(p.fontHeight, c.font11);
    }
    SetSkinDpiScaleForTests(0);
    LoadSkinScheme(1);
}

TEST(SkinSchemes, PackedAdditionShadesAndTabWidths)
{
    // the deltas carry between channels and the sum is clamped to 0..FFFFFF
    EXPECT_EQ(SkinAddColor(0x292929, 0x404040), 0x696969u);
    EXPECT_EQ(SkinAddColor(0x0000FF, 0x000001), 0x000100u);
    EXPECT_EQ(SkinAddColor(0xF0F0F0, 0x202020), 0xFFFFFFu);
    EXPECT_EQ(SkinAddColor(0x050505, -0x101010), 0x000000u);
    LoadSkinScheme(1);   // hot -10/10/30, focus -20/20/60
    EXPECT_EQ(ShadeColor(RGB(100, 100, 100), 1), RGB(90, 110, 130));
    EXPECT_EQ(ShadeColor(RGB(100, 200, 250), 2), RGB(80, 240, 255));
    // five items use 48, six or more 43; no items: the combo height (entry 0)
    EXPECT_EQ(GetSkinTabWidthForCount(-1, 5), 48);
    EXPECT_EQ(GetSkinTabWidthForCount(-1, 9), 43);
    EXPECT_EQ(GetSkinTabWidthForCount(-1, 1), 59);
}

// ------------------------------------------------------------------ ApplySkin

TEST_F(SkinWindowTest, ApplySkinConvertsOnceAndRecolours)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        ParameterBlock *pb = gParameterBlock;
        EXPECT_EQ(pb->skinScheme, -1);
        EXPECT_EQ(IsSkinActive(), 0);

        // Sliders Only: only the slider becomes owner-drawn, in the system's colours
        ApplySkin(1);
        EXPECT_EQ(pb->skinScheme, 0);
        EXPECT_EQ(IsSkinActive(), 1);
        EXPECT_TRUE(IsOwnerDrawButton(Main(SLIDER)));
        EXPECT_EQ(ClassOf(Main(BUTTON)), "Button");
        EXPECT_FALSE(IsOwnerDrawButton(Main(BUTTON)));
        EXPECT_EQ(SkinPalette.faceColor, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(SkinPalette.sheetColor, GetControlBackColor(TAB));
        EXPECT_EQ(SkinPalette.thumbStyle, 0);
        HWND slider = Main(SLIDER);

        // a full scheme converts the rest; the slider keeps its window
        ApplySkin(6);   // Elements Light, scheme 5
        EXPECT_EQ(pb->skinScheme, 5);
        EXPECT_EQ(Main(SLIDER), slider);
        EXPECT_TRUE(IsOwnerDrawButton(Main(BUTTON)));
        EXPECT_TRUE(IsOwnerDrawButton(Main(CHECK)));
        EXPECT_TRUE(IsOwnerDrawButton(Main(COMBO)));
        EXPECT_TRUE(IsOwnerDrawButton(Main(ROW)));
        EXPECT_EQ(ClassOf(Main(GROUP)), "Static");
        EXPECT_EQ(ClassOf(Main(TAB)), "Static");
        EXPECT_NE(Child(VALUE_BOX_WINDOW_ID + TAB), nullptr) << "the tab's header strip";
        EXPECT_EQ(ClassOf(Main(TEXT)), "Static");
        EXPECT_EQ(GetSkinItemCount(TAB), 2) << "the tab's items survive its window";
        EXPECT_EQ(ClientSize(Main(COMBO)).cy, 21);
        EXPECT_EQ(pb->windowColor, 0xCCCCCCu);
        EXPECT_EQ(GetControlBackColor(HC_PREVIEW), 0x6E6E6Eu);
        EXPECT_EQ(GetControlBackColor(TEXT), 0xCCCCCCu);
        EXPECT_EQ(GetControlTextColor(TEXT), 0x000000u);
        EXPECT_EQ(GetControlBackColor(LIST), 0xE0DEDCu);
        EXPECT_EQ(Slot(SLIDER).valueBoxBackColor, 0xFFFFFFu);
        EXPECT_FALSE(GetWindowLongA(Main(EDIT), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_TRUE(GetWindowLongA(Main(EDIT), GWL_STYLE) & WS_BORDER);
        EXPECT_NE(GetFontSlot(SKIN_FONT_SLOT), nullptr);
        EXPECT_EQ(GetControlState(HC_PREVIEW_FRAME), 0);

        std::vector<HWND> windows;
        for (int n : {SLIDER, BUTTON, CHECK, COMBO, GROUP, TAB, ROW})
            windows.push_back(Main(n));
        // the same scheme again does nothing; another only recolours
        ApplySkin(6);
        ApplySkin(3);   // Photoshop Dark, scheme 2
        EXPECT_EQ(pb->skinScheme, 2);
        EXPECT_EQ(pb->windowColor, 0x393939u);
        EXPECT_EQ(Slot(SLIDER).valueBoxBackColor, 0x3A3A3Au);
        size_t i = 0;
        for (int n : {SLIDER, BUTTON, CHECK, COMBO, GROUP, TAB, ROW})
            EXPECT_EQ(Main(n), windows[i++]) << "control " << n << " was re-created";
        // Sliders Only after a full scheme does nothing; values outside the selector neither
        ApplySkin(1);
        ApplySkin(0);
        ApplySkin(15);
        EXPECT_EQ(pb->skinScheme, 2);
        EXPECT_TRUE(IsSkinnableControl(BUTTON));
        EXPECT_FALSE(IsSkinnableControl(TEXT));
        EXPECT_FALSE(IsInTabSheet(SLIDER));
    };
    Run();
    // the window's end forgets the conversion and the skin
    EXPECT_EQ(gParameterBlock->skinScheme, -1);
    EXPECT_EQ(gParameterBlock->skinActive, 0);
}

// ------------------------------------------------------------------ painting

TEST_F(SkinWindowTest, SkinnedSliderPaintsItsThumbAndTrackInTheSchemeColours)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        ApplySkin(6);   // Elements Light: flat thumb C0C0C0, shadow 9B9A9A, window CCCCCC
        SetFocus(Main(BUTTON));
        const SkinPaletteData &p = SkinPalette;
        HWND w = Main(SLIDER);
        SIZE size = ClientSize(w);
        for (int value : {50, 0, 100}) {
            SCOPED_TRACE(testing::Message() << "value " << value);
            SetControlValue(SLIDER, value);
            PaintSkinnedControl(SLIDER, SKIN_PAINT);
            int s = 6;
            int m = s + (size.cx - 2 * s) * value / 100;
            int mid = size.cy / 2;
            EXPECT_EQ(ScreenPixel(w, m - s, mid), p.shadowColor) << "left edge of the thumb";
            EXPECT_EQ(ScreenPixel(w, m, mid), p.thumbColor) << "inside the thumb";
            EXPECT_EQ(ScreenPixel(w, m + s - 3, mid), p.thumbColor);
            EXPECT_EQ(ScreenPixel(w, m + s - 2, mid), p.shadowColor) << "the frame's right column";
            EXPECT_EQ(ScreenPixel(w, m + s - 1, mid), SkinAddColor(p.windowColor, p.darkEdgeDelta))
                << "right edge of the thumb";
            int beside = value < 50 ? size.cx - 2 : 1;
            EXPECT_EQ(ScreenPixel(w, beside, 0), p.windowColor) << "background beside the thumb";
            int track = (size.cy - 4) / 2 + 1;
            EXPECT_EQ(ScreenPixel(w, beside, track), p.shadowColor) << "top of the sunken track";
        }
    };
    Run();
}

// The value the mouse at client x gives a skinned slider w pixels wide (thumb 12), unclamped.
int MouseValue(int x, int w, int min, int max)
{
    int d = x < 6 ? 0 : x - 6 + 2;
    if (d > w - 6)
        d = w - 6;
    return min + d * (max - min) / (w - 12);
}


TEST_F(SkinWindowTest, DraggingASkinnedSliderSetsItsValueAndABackwardsRangeRunsFromMinToMax)
{
    static std::vector<std::pair<int, int>> events;   // (event, previous value) of the slider
    events.clear();
    gBuild = BuildSkinnableControls;
    gRespond = [](int control, int event, int previous) {
        if (control == SLIDER && (event == EV_VALUE_CHANGED || event == EV_COMMAND))
            events.push_back({event, previous});
        return 0;
    };
    gCheck = [] {
        ApplySkin(6);
        SetFocus(Main(BUTTON));
        const SkinPaletteData &p = SkinPalette;
        HWND w = Main(SLIDER);
        SIZE size = ClientSize(w);
        int y = size.cy / 2;
        ASSERT_GT(size.cx, 60);

        // the mouse sets the value: the offset starts 2 pixels right of the half thumb
        for (int x : {3, (int)size.cx / 2, (int)size.cx - 1}) {
            PutCursorInto(w, x, y);
            ASSERT_EQ(SliderValueFromMouse(SLIDER), 1);
            int expected = MouseValue(x, size.cx, 0, 100);
            EXPECT_EQ(GetControlValue(SLIDER), expected > 100 ? 100 : expected) << "x " << x;
        }
        PutCursorInto(w, size.cx + 10, y);
        EXPECT_EQ(SliderValueFromMouse(SLIDER), 0) << "outside the slider";

        // a drag: each move sets the value and tells the product with the value before it
        SetControlValue(SLIDER, 10);
        events.clear();
        PutCursorInto(w, 20, y);
        SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
        int x = size.cx / 3;
        PutCursorInto(w, x, y);
        SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        int dragged = MouseValue(x, size.cx, 0, 100);
        EXPECT_EQ(GetControlValue(SLIDER), dragged);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], std::make_pair((int)EV_VALUE_CHANGED, 10));
        // a move outside the slider is swallowed
        PutCursorInto(w, x, size.cy + 30);
        SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, size.cy + 30));
        EXPECT_EQ(GetControlValue(SLIDER), dragged);
        EXPECT_EQ(events.size(), 1u);
        PutCursorInto(w, x, y);
        SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        // a move without the button held is no drag
        SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(size.cx - 2, y));
        EXPECT_EQ(GetControlValue(SLIDER), dragged);

        // a backwards range (max below min) runs from min at the left to max at the right
        SetFocus(Main(BUTTON));   // the click gave the slider the focus: paint it unshaded
        SetControlRange(SLIDER, 100, 0);
        for (int x2 : {3, (int)size.cx / 4, (int)size.cx - 1}) {
            PutCursorInto(w, x2, y);
            ASSERT_EQ(SliderValueFromMouse(SLIDER), 1);
            int expected = MouseValue(x2, size.cx, 100, 0);
            EXPECT_EQ(GetControlValue(SLIDER), expected < 0 ? 0 : expected) << "x " << x2;
        }
        int s = p.thumbWidth / 2;
        for (int value : {100, 25, 0}) {
            SCOPED_TRACE(testing::Message() << "backwards value " << value);
            SetControlValue(SLIDER, value);
            PaintSkinnedControl(SLIDER, SKIN_PAINT);
            int m = s + (size.cx - 2 * s) * (value - 100) / (0 - 100);
            EXPECT_EQ(ScreenPixel(w, m - s, y), p.shadowColor) << "left edge of the thumb";
            EXPECT_EQ(ScreenPixel(w, m, y), p.thumbColor) << "inside the thumb";
        }
        SetControlRange(SLIDER, 0, 100);
    };
    Run();
}

// Keys the skinned window steps its focused slider and combo box with, one per timer tick:
// the focus is set just before each key is posted.
struct SteppingKey {
    int control, key;
};
const SteppingKey kSteppingKeys[] = {
    {SLIDER, VK_RIGHT}, {SLIDER, VK_DOWN}, {SLIDER, VK_NEXT}, {SLIDER, VK_LEFT}, {SLIDER, VK_HOME},
    {SLIDER, VK_END},   {SLIDER, '0'},     {COMBO, VK_DOWN},  {COMBO, VK_DOWN},  {COMBO, VK_UP},
    {COMBO, VK_END},    {COMBO, VK_HOME},  {COMBO, VK_NEXT},
};
size_t gNextKey;

int PostSteppingKeys(FilterState *s, int control, int event, int previous)
{
    const int kKeyTimer = 1;
    if (event == EV_FIRST_SHOWN) {
        ApplySkin(6);
        SetControlValue(SLIDER, 50);
        SetControlValue(COMBO, 0);
        gNextKey = 0;
        PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kKeyTimer, 0);
        return 0;
    }
    if (event == EV_TIMER && control == kKeyTimer) {
        if (gNextKey == sizeof kSteppingKeys / sizeof kSteppingKeys[0]) {
            PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kCheckTimer, 0);
            return 1;
        }
        const SteppingKey &k = kSteppingKeys[gNextKey++];
        SetFocus(Main(k.control));
        PostMessageA(Main(k.control), WM_KEYDOWN, k.key, 1);
        PostMessageA(gFilterWindow.window, WM_TIMER, TID_USER_FIRST + kKeyTimer, 0);
        return 1;
    }
    return EventHook(s, control, event, previous);
}

TEST_F(SkinWindowTest, UnderASkinKeysStepTheFocusedSliderAndComboBox)
{
    gBuild = BuildSkinnableControls;
    gTestHooks.handleEvent = PostSteppingKeys;
    int page = 0;
    gCheck = [&page] { page = Slot(SLIDER).pageStep; };
    Run();
    ASSERT_GT(page, 0);
    std::vector<int> slider, combo;
    for (const TestProductCall &c : TestProductCalls()) {
        if (c.control == SLIDER && c.event == EV_VALUE_CHANGED)
            slider.push_back(c.previousValue);
        if (c.control == COMBO && c.event == EV_COMMAND)
            combo.push_back(c.previousValue);
        EXPECT_FALSE(c.event == EV_KEY_DOWN && (c.control == VK_RIGHT || c.control == VK_DOWN))
            << "a stepping key went on to the product";
    }
    // right and down add the line step (1), page down the page step, left subtracts, home
    // and end go to the ends of the range, "0" sets 0: each change tells the value before it
    EXPECT_EQ(slider, (std::vector<int>{50, 51, 52, 52 + page, 51 + page, 0, 100}));
    // the combo box: down, down (stays on the last item), up, end, home, page down (stays)
    EXPECT_EQ(combo, (std::vector<int>{0, 1, 1, 0, 1, 0}));
}

TEST_F(SkinWindowTest, ASkinnedComboBoxChoosesFromItsPopupMenu)
{
    gBuild = [] {
        BuildSkinnableControls();
        SetControlText(COMBO, "First\n-\nThird");
    };
    gCheck = [] {
        ApplySkin(6);
        SetControlValue(COMBO, 0);
        // the menu runs its own loop on this thread: the walk reads it and chooses inside it
        testdriver::MenuWalk walk({VK_DOWN, VK_DOWN, VK_RETURN});
        PaintSkinnedControl(COMBO, SKIN_CLICK);   // returns once a choice was made
        ASSERT_TRUE(walk.Walked()) << "no menu opened";
        // "-" became a separator; the third item (below it) gives the value 2
        const std::vector<testdriver::MenuItemSeen> &items = walk.Items();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].text, "First");
        EXPECT_TRUE(items[1].type & MFT_SEPARATOR);
        EXPECT_EQ(items[2].text, "Third");
        EXPECT_EQ(GetControlValue(COMBO), 2);
        EXPECT_EQ(gFilterState.controlValues[COMBO], 2);
    };
    Run();
}

TEST_F(SkinWindowTest, PicturesFramedControlsListBarsAndShortTabsUnderAFullSkin)
{
    enum { FRAMED = 21, BAR = 22, SHORT_TAB = 23 };
    static RECT shortTabBefore;
    gBuild = [] {
        BuildSkinnableControls();
        CreateControl(MENU_PICTURE, CK_IMAGE, "", 200, 160, 12, 12, 0, 0, 0, 3);
        // the picture's name only matters for the conversion: it is never loaded
        snprintf(gParameterBlock->controls[MENU_PICTURE].imageName, sizeof(ControlEntry::imageName), "%s",
                 "menu_buttonmenu");
        CreateControl(FRAMED, CK_OWNERDRAW, "", 230, 160, 40, 20, 0, WS_EX_CLIENTEDGE, 0, 3);
        CreateControl(BAR, CK_LISTBAR, "a\nb", 280, 160, 60, 10, 0, 0, 0, 3);
        CreateControl(SHORT_TAB, CK_TAB, "x\ny", 250, 80, 100, 12, 0, 0, 0, 3);
    };
    gCheck = [] {
        shortTabBefore = RectOf(Main(SHORT_TAB));
        ApplySkin(6);
        const SkinPaletteData &p = SkinPalette;
        // a "buttonmenu" picture becomes a button showing the menu arrow
        EXPECT_EQ(Slot(MENU_PICTURE).kind, CK_BUTTON);
        EXPECT_STREQ(Slot(MENU_PICTURE).text, "6");
        EXPECT_TRUE(IsOwnerDrawButton(Main(MENU_PICTURE)));
        // a framed owner-drawn control keeps its window; the painter draws the sunken edge
        HWND framed = Main(FRAMED);
        EXPECT_FALSE(GetWindowLongA(framed, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_TRUE(Slot(FRAMED).exStyle & WS_EX_CLIENTEDGE);
        PaintSkinnedControl(FRAMED, SKIN_PAINT);
        SIZE fs = ClientSize(framed);
        EXPECT_EQ(ScreenPixel(framed, 0, fs.cy / 2), p.shadowColor);
        EXPECT_EQ(ScreenPixel(framed, fs.cx - 1, fs.cy / 2), SkinAddColor(p.sheetColor, p.lightEdgeDelta));
        // a list bar takes the face colour and the active text colour
        EXPECT_EQ(GetControlBackColor(BAR), p.faceColor);
        EXPECT_EQ(GetControlTextColor(BAR), p.activeTextColor);
        // a tab lower than 14 dialog units moves 2 pixels down
        RECT after = RectOf(Main(SHORT_TAB));
        EXPECT_EQ(after.top, shortTabBefore.top + 2);
        EXPECT_EQ(after.left, shortTabBefore.left);
    };
    Run();
}

TEST_F(SkinWindowTest, OptionRowsFollowTheMouseAndSlidersDragThroughTheirOwnProcedure)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        ApplySkin(6);
        HWND row = Main(ROW), slider = Main(SLIDER);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(row, GWLP_WNDPROC), HoverRepaintProc);
        EXPECT_EQ((WNDPROC)GetWindowLongPtrA(slider, GWLP_WNDPROC), SkinSliderProc);
        // a move over the row repaints it with the item under the mouse as its value
        int o = SkinPalette.optionItemWidth, y = ClientSize(row).cy / 2;
        PutCursorInto(row, 2 * o + 3, y);
        SendMessageA(row, WM_MOUSEMOVE, 0, MAKELPARAM(2 * o + 3, y));
        EXPECT_EQ(GetControlValue(ROW), 2);
        EXPECT_EQ(ScreenPixel(row, 2 * o + 1, ClientSize(row).cy - 1), SkinPalette.faceColor);
        // leaving repaints it with no item under the mouse
        PutCursorInto(row, -10, y);
        SendMessageA(row, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(GetControlValue(ROW), -1);
        EXPECT_EQ(ScreenPixel(row, 2 * o + 1, ClientSize(row).cy - 1), SkinPalette.windowColor);
    };
    Run();
}

TEST_F(SkinWindowTest, SlidersOnlyOnAWindowWithoutATabHasNoSheetColour)
{
    gBuild = [] {
        CreateControl(SLIDER, CK_SLIDER, "Amount", 60, 10, 100, 8, 0, 0, 0, 3);
        SetControlRange(SLIDER, 0, 100);
    };
    gCheck = [] {
        ApplySkin(1);
        EXPECT_EQ(SkinPalette.sheetColor, COLOR_NONE);
        EXPECT_EQ(SkinPalette.windowColor, gParameterBlock->windowColor);
        EXPECT_TRUE(IsOwnerDrawButton(Main(SLIDER)));
    };
    Run();
}

TEST_F(SkinWindowTest, SkinnedTabsKeepTheirItemsAndPaintHeadersAndBody)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        ApplySkin(6);   // Elements Light: window CCCCCC, sheet E0DEDC, shadow 9B9A9A, edge style 1
        const SkinPaletteData &p = SkinPalette;

        // the tab's window is now a plain one: its items are the stored lines
        EXPECT_EQ(GetControlItemCount(TAB), 2);
        char text[64] = "";
        EXPECT_EQ(GetControlItemText(TAB, 1, text, sizeof text), 1);
        EXPECT_STREQ(text, "Two");
        EXPECT_EQ(GetControlItemText(TAB, 2, text, sizeof text), 0);
        EXPECT_EQ(GetControlItemText(COMBO, 2, text, sizeof text), 0) << "a skinned combo box has two items";
        EXPECT_EQ(GetControlItemText(COMBO, 1, text, sizeof text), 1);
        EXPECT_STREQ(text, "Second");
        EXPECT_EQ(InsertControlItem(TAB, -1, "Three"), 2) << "appended as item 2";
        EXPECT_EQ(InsertControlItem(TAB, 0, "Uno"), 1) << "renamed";
        EXPECT_EQ(InsertControlItem(TAB, 3, "None"), 0) << "just past the last item names none";
        EXPECT_EQ(GetControlItemCount(TAB), 3);
        EXPECT_EQ(GetControlItemText(TAB, 0, text, sizeof text), 1);
        EXPECT_STREQ(text, "Uno");
        EXPECT_EQ(GetSkinTabWidthForCount(TAB, 0), 59);

        // headers and body on the window, item 0 selected
        SetControlValue(TAB, 0);
        PaintSkinnedControl(TAB, SKIN_CLICK);
        HWND window = gFilterWindow.window;
        RECT r = RectOf(Main(TAB));   // x, y, W, H
        int x = r.left, y = r.top, W = r.right, H = r.bottom;
        int t = 59, g = p.tabHeaderHeight;
        COLORREF light = SkinAddColor(p.sheetColor, p.lightEdgeDelta);
        COLORREF low = SkinAddColor(p.windowColor, p.darkEdgeDelta);
        // the selected item: outlined in the shadow colour, filled with the sheet colour
        EXPECT_EQ(ScreenPixel(window, x, y + 5), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, x + 5, y), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, x + t, y + 5), p.shadowColor) << "its right line";
        EXPECT_EQ(ScreenPixel(window, x + 1, y + 5), light) << "its inner left line";
        EXPECT_EQ(ScreenPixel(window, x + 3, y + g - 1), p.sheetColor);
        // the next item starts two pixels lower; the strip above it has the window colour
        int L = x + t;
        EXPECT_EQ(ScreenPixel(window, L + 3, y), p.windowColor);
        EXPECT_EQ(ScreenPixel(window, L + 3, y + 2), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, L + 3, y + g), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, L + 3, y + g + 1), light);
        // the body: shadow left, bottom and right, light inside, the low edge outside
        EXPECT_EQ(ScreenPixel(window, x, y + g + 5), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, x + 1, y + g + 5), light);
        EXPECT_EQ(ScreenPixel(window, x + W / 2, y + H - 2), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, x + W / 2, y + H - 1), low);
        EXPECT_EQ(ScreenPixel(window, x + W - 2, y + g + 5), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, x + W - 1, y + g + 5), low);
        EXPECT_EQ(ScreenPixel(window, x + W / 2, y + H / 2), p.sheetColor);
        // the header under the mouse
        PutCursorInto(Main(TAB), t + 5, 5);
        EXPECT_EQ(GetSkinTabItemAtMouse(TAB), 1);
        PutCursorInto(Main(TAB), t + 5, g + 5);
        EXPECT_EQ(GetSkinTabItemAtMouse(TAB), -1);
    };
    Run();
}

TEST_F(SkinWindowTest, SkinnedGroupBoxesAndSeparators)
{
    enum { SEPARATOR = 21 };
    gBuild = [] {
        BuildSkinnableControls();
        CreateControl(SEPARATOR, CK_GROUPBOX, "", 130, 200, 100, 5, 0, 0, 0, 3);
    };
    gCheck = [] {
        ApplySkin(6);
        const SkinPaletteData &p = SkinPalette;
        HWND window = gFilterWindow.window;
        // a group box: a raised bevel below half the caption, the caption on the sheet colour
        PaintSkinnedControl(GROUP, SKIN_PAINT);
        RECT g = RectOf(Main(GROUP));
        int top = g.top + p.fontHeight / 2;
        EXPECT_EQ(ScreenPixel(window, g.left, top + 10), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, g.left + 1, top + 10), SkinAddColor(p.faceColor, p.lightEdgeDelta));
        EXPECT_EQ(ScreenPixel(window, g.left + g.right - 2, top + 10), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, g.left + g.right - 1, top + 10), SkinAddColor(p.windowColor, p.darkEdgeDelta));
        EXPECT_EQ(ScreenPixel(window, g.left + 8, g.top + 1), p.sheetColor) << "the caption's background";
        // a group box less than 10 pixels high is a separator of two lines
        RECT s = RectOf(Main(SEPARATOR));
        ASSERT_LE(s.bottom, 9);
        PaintSkinnedControl(SEPARATOR, SKIN_PAINT);
        int line = s.top + s.bottom / 2;
        EXPECT_EQ(ScreenPixel(window, s.left + 10, line), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, s.left + 10, line + 1), SkinAddColor(p.faceColor, p.lightEdgeDelta));
    };
    Run();
}

TEST_F(SkinWindowTest, SkinnedButtonsCheckBoxesOptionRowsAndProgressUseThePalette)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        ApplySkin(6);
        SetFocus(Main(SLIDER));
        const SkinPaletteData &p = SkinPalette;

        // a button captioned "6" shows the seven-pixel down arrow in the text colour
        SetControlText(BUTTON, "6");
        PaintSkinnedControl(BUTTON, SKIN_PAINT);
        HWND b = Main(BUTTON);
        SIZE bs = ClientSize(b);
        int ax = bs.cx / 2 - 1, ay = bs.cy / 2;
        for (int dx = -3; dx <= 3; dx++)
            EXPECT_EQ(ScreenPixel(b, ax + dx, ay - 2), p.textColor) << dx;
        EXPECT_EQ(ScreenPixel(b, ax, ay + 1), p.textColor);
        EXPECT_NE(ScreenPixel(b, ax + 1, ay + 1), p.textColor);
        EXPECT_EQ(ScreenPixel(b, 0, 0), p.shadowColor) << "the raised bevel's frame";

        // a check box square: sunken, filled with the check colour
        PaintSkinnedControl(CHECK, SKIN_PAINT);
        HWND c = Main(CHECK);
        int q = p.checkSize;
        EXPECT_EQ(ScreenPixel(c, 0, 0), p.shadowColor);
        EXPECT_EQ(ScreenPixel(c, q - 4, q - 4), p.checkColor);

        // an option row marks the item under the mouse with the face colour
        HWND row = Main(ROW);
        SIZE rs = ClientSize(row);
        POINT over = {p.optionItemWidth + 5, rs.cy / 2};
        ClientToScreen(row, &over);
        SetCursorPos(over.x, over.y);
        EXPECT_EQ(GetOptionRowItemAtMouse(ROW), 1);
        PaintSkinnedControl(ROW, SKIN_PAINT);
        EXPECT_EQ(GetControlValue(ROW), 1);
        EXPECT_EQ(ScreenPixel(row, p.optionItemWidth + 1, rs.cy - 1), p.faceColor);
        EXPECT_EQ(ScreenPixel(row, 1, rs.cy - 1), p.windowColor);
        POINT outside = {-5, rs.cy / 2};
        ClientToScreen(row, &outside);
        SetCursorPos(outside.x, outside.y);
        EXPECT_EQ(GetOptionRowItemAtMouse(ROW), -1);

        // the progress bar fills its share in the highlight colour
        ASSERT_EQ(PaintSkinnedProgress(50), 1);
        HWND bar = Main(HC_PROGRESS);
        SIZE ps = ClientSize(bar);
        int f = 50 * ps.cx / 100;
        EXPECT_EQ(GetControlValue(HC_PROGRESS), 50);
        EXPECT_EQ(ScreenPixel(bar, f - 2, ps.cy / 2), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(ScreenPixel(bar, f + 2, ps.cy / 2), p.faceColor);
        // the same width again is not painted, whenever it comes; an empty bar always is
        auto mark = [&] {
            HDC dc = GetDC(bar);
            SetPixel(dc, 3, ps.cy / 2, RGB(1, 2, 3));
            ReleaseDC(bar, dc);
        };
        mark();
        PaintSkinnedProgress(50);
        EXPECT_EQ(ScreenPixel(bar, 3, ps.cy / 2), RGB(1, 2, 3)) << "repainted at the same width";
        PaintSkinnedProgress(0);
        EXPECT_EQ(ScreenPixel(bar, 3, ps.cy / 2), p.faceColor) << "the empty bar was not painted";
    };
    Run();
}

TEST_F(SkinWindowTest, ArrowGlyphsBevelsAndThePreviewFrame)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        ApplySkin(6);
        const SkinPaletteData &p = SkinPalette;
        // glyphs on the group box's own surface, read back from the surface
        ASSERT_EQ(BeginSurfaceUnscaled(BUTTON), 1);
        FillSurface(RGB(255, 255, 255));
        const COLORREF ink = RGB(0, 0, 0), paper = RGB(255, 255, 255);
        DrawSkinArrow(0, 10, 10, ink);   // rows 8: 7..12, 9: 8..11, 10: 9..10
        for (int x = 6; x <= 13; x++) {
            EXPECT_EQ(GetSurfacePixel(x, 8), x >= 7 && x <= 12 ? ink : paper) << x;
            EXPECT_EQ(GetSurfacePixel(x, 10), x >= 9 && x <= 10 ? ink : paper) << x;
        }
        EXPECT_EQ(GetSurfacePixel(10, 11), paper);
        FillSurface(paper);
        DrawSkinArrow(2, 10, 10, ink);   // up and down arrows with a gap of two rows
        EXPECT_EQ(GetSurfacePixel(10, 6), ink);
        EXPECT_EQ(GetSurfacePixel(8, 8), ink);
        EXPECT_EQ(GetSurfacePixel(10, 9), paper);
        EXPECT_EQ(GetSurfacePixel(10, 10), paper);
        EXPECT_EQ(GetSurfacePixel(12, 11), ink);
        EXPECT_EQ(GetSurfacePixel(10, 13), ink);
        // a raised bevel of edge style 1, not rounded: frame, light top-left, dark bottom-right
        FillSurface(paper);
        DrawSkinBevel(-1, 0, 2, 2, 12, 10, 0, 0);
        COLORREF light = SkinAddColor(p.faceColor, p.lightEdgeDelta);
        COLORREF dark = SkinAddColor(p.windowColor, p.darkEdgeDelta);
        EXPECT_EQ(GetSurfacePixel(2, 2), p.shadowColor);
        EXPECT_EQ(GetSurfacePixel(10, 8), p.shadowColor);
        EXPECT_EQ(GetSurfacePixel(3, 3), light);
        EXPECT_EQ(GetSurfacePixel(3, 7), light);
        EXPECT_EQ(GetSurfacePixel(11, 5), dark);
        EXPECT_EQ(GetSurfacePixel(5, 9), dark);
        EXPECT_EQ(GetSurfacePixel(6, 6), paper);
        DestroySurface();

        // the preview frame: shadow outside, the light line inside, the drop shadow below
        HWND window = gFilterWindow.window;
        HWND preview = Child(IDI_PREVIEW_AREA);
        RECT r = RectOf(preview);   // left, top, width, height
        int l = r.left - 1, t = r.top - 1, right = r.left + r.right, bottom = r.top + r.bottom;
        DrawPreviewFrame(HC_PREVIEW);
        EXPECT_EQ(ScreenPixel(window, l - 1, t + 5), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, l + 5, t - 1), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, right, t + 5), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, l + 5, bottom), p.shadowColor);
        EXPECT_EQ(ScreenPixel(window, l + 5, t), SkinAddColor(p.previewBackColor, p.lightEdgeDelta));
        EXPECT_EQ(ScreenPixel(window, l + 5, bottom + 1), SkinAddColor(p.windowColor, p.darkEdgeDelta));
        // any other control draws nothing
        HDC dc = GetDC(window);
        SetPixel(dc, l - 1, t + 5, RGB(1, 2, 3));
        ReleaseDC(window, dc);
        DrawPreviewFrame(SLIDER);
        EXPECT_EQ(ScreenPixel(window, l - 1, t + 5), RGB(1, 2, 3));
    };
    Run();
}

TEST(SkinPainting, InvertedBitmapsHaveEveryChannelInverted)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, RGB(10, 200, 30));
    SetPixel(dc, 3, 2, RGB(255, 0, 128));
    // selected into dc: taken out for the copy and put back
    HBITMAP inverted = InvertBitmap(bitmap, dc);
    ASSERT_NE(inverted, nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    HDC copy = CreateCompatibleDC(screen);
    HGDIOBJ oldCopy = SelectObject(copy, inverted);
    EXPECT_EQ(GetPixel(copy, 0, 0), RGB(245, 55, 225));
    EXPECT_EQ(GetPixel(copy, 3, 2), RGB(0, 255, 127));
    BITMAP info;
    GetObjectA(inverted, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 32);
    SelectObject(copy, oldCopy);
    DeleteDC(copy);
    DeleteObject(inverted);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(InvertBitmap(nullptr, nullptr), nullptr);
}

// ------------------------------------------------------------------ skin file

struct SkinFileTest : ControlsWindowTest {
    char folder[MAX_PATH] = "", path[MAX_PATH] = "";
    void SetUp() override
    {
        ControlsWindowTest::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        snprintf(folder, sizeof folder, "%sqvskin%lu", temp, GetCurrentProcessId());
        CreateDirectoryA(folder, nullptr);
        snprintf(path, sizeof path, "%s\\skinST.ini", folder);
        SetSkinFilePathForTests(path);
    }
    void TearDown() override
    {
        SetSkinFilePathForTests(nullptr);
        DeleteFileA(path);
        RemoveDirectoryA(folder);
    }
    void Write(const char *text)
    {
        FILE *f = fopen(path, "w");
        ASSERT_NE(f, nullptr);
        fputs(text, f);
        fclose(f);
    }
    std::string Read()
    {
        FILE *f = fopen(path, "r");
        if (!f)
            return "";
        char text[256] = "";
        size_t n = fread(text, 1, sizeof text - 1, f);
        fclose(f);
        return std::string(text, n);
    }
};

TEST(SkinFilePath, EachEditionHasItsFileInTheApplicationDataFolder)
{
    char appData[MAX_PATH] = "", expected[MAX_PATH + 32], path[MAX_PATH + 32] = "";
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, appData, CSIDL_APPDATA, FALSE));
    ASSERT_EQ(GetSkinFilePath(path, sizeof path), 1);
    snprintf(expected, sizeof expected, "%s\\Quorvane\\skinST.ini", appData);
    EXPECT_STREQ(path, expected);
    SetSkinFileLightroom(1);
    ASSERT_EQ(GetSkinFilePath(path, sizeof path), 1);
    SetSkinFileLightroom(0);
    snprintf(expected, sizeof expected, "%s\\Quorvane\\skinLR.ini", appData);
    EXPECT_STREQ(path, expected);
    EXPECT_EQ(GetSkinFilePath(path, 10), 0) << "a buffer too small for the path";
}

TEST_F(SkinFileTest, RoundTripsAndMapsTheOlderFormat)
{
    gBuild = BuildSkinnableControls;
    gCheck = [this] {
        SetControlValue(SELECTOR, 12);
        SetControlValue(SWATCH, 0x405060);
        ASSERT_EQ(WriteSkinFile(SELECTOR, SWATCH), 1);
        EXPECT_EQ(Read(), "Skin1.1\n12\n4214880\n");
        SetControlValue(SELECTOR, 0);
        SetControlValue(SWATCH, 0);
        EXPECT_EQ(ReadSkinFile(SELECTOR, SWATCH), 0x405060u);
        EXPECT_EQ(GetControlValue(SELECTOR), 12);
        EXPECT_EQ(GetControlValue(SWATCH), 0x405060);
        EXPECT_EQ(GetControlBackColor(SWATCH), 0x405060u);

        // the older list had one entry fewer before "Elements Light"
        Write("Skin1.0\n7\n8421504\n");
        EXPECT_EQ(ReadSkinFile(SELECTOR, SWATCH), 0x808080u);
        EXPECT_EQ(GetControlValue(SELECTOR), 8);
        Write("Skin1.0\n5\n8421504\n");
        ReadSkinFile(SELECTOR, SWATCH);
        EXPECT_EQ(GetControlValue(SELECTOR), 5);
        Write("Skin1.1\n7\n8421504\n");
        ReadSkinFile(SELECTOR, SWATCH);
        EXPECT_EQ(GetControlValue(SELECTOR), 7);

        // values that name no skin, a colour out of range or a cut file change nothing
        for (const char *bad : {"Skin1.1\n15\n0\n", "Skin1.1\n-1\n0\n", "Skin1.0\n14\n0\n", "Skin1.1\n3\n-5\n",
                                "Skin1.1\n3\n", "Skin1.1\nxyz\n0\n"}) {
            SCOPED_TRACE(bad);
            Write(bad);
            EXPECT_EQ(ReadSkinFile(SELECTOR, SWATCH), 0u);
            EXPECT_EQ(GetControlValue(SELECTOR), 7);
            EXPECT_EQ(GetControlValue(SWATCH), 0x808080);
        }
        DeleteFileA(path);
        EXPECT_EQ(ReadSkinFile(SELECTOR, SWATCH), 0u);

        // the dialog state's restore: a value below 1 only colours swatch and preview
        Write("Skin1.1\n0\n255\n");
        RestoreSkinFromFile(SELECTOR, SWATCH);
        EXPECT_EQ(gParameterBlock->skinScheme, -1);
        EXPECT_EQ(GetControlBackColor(HC_PREVIEW), 255u);
        Write("Skin1.1\n4\n255\n");
        RestoreSkinFromFile(SELECTOR, SWATCH);
        EXPECT_EQ(gParameterBlock->skinScheme, 3);
        EXPECT_EQ(IsSkinActive(), 1);

        // a folder that does not exist: nothing is written and the old file stays
        SetSkinFilePathForTests("C:\\no such folder here\\skinST.ini");
        EXPECT_EQ(WriteSkinFile(SELECTOR, SWATCH), 0);
        SetSkinFilePathForTests(path);
        EXPECT_EQ(Read(), "Skin1.1\n4\n255\n");

        // a read-only file is not replaced, and no temporary file stays beside it
        SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
        SetControlValue(SELECTOR, 9);
        EXPECT_EQ(WriteSkinFile(SELECTOR, SWATCH), 0);
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(Read(), "Skin1.1\n4\n255\n");
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((std::string(folder) + "\\*.tmp").c_str(), &found);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "left behind: " << found.cFileName;
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
        EXPECT_EQ(WriteSkinFile(SELECTOR, SWATCH), 1);
        EXPECT_EQ(Read(), "Skin1.1\n9\n255\n");
    };
    Run();
}

// ------------------------------------------------------------------ tooltips

int ToolCount()
{
    return (int)SendMessageA(gFilterWindow.tooltipWindow, TTM_GETTOOLCOUNT, 0, 0);
}

std::string ToolText(HWND window, UINT_PTR id)
{
    char text[512] = "";
    TOOLINFOA info = {};
    info.cbSize = sizeof info;
    info.hwnd = window;
    info.uId = id;
    info.lpszText = text;
    SendMessageA(gFilterWindow.tooltipWindow, TTM_GETTEXTA, sizeof text, (LPARAM)&info);
    return text;
}

TEST_F(SkinWindowTest, TooltipsOnControlsValueBoxesAndThePreview)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        HWND window = gFilterWindow.window;
        int before = ToolCount();
        // a slider's tip stands over the slider and its value box, expanded
        EXPECT_NE(SetControlTooltip(SLIDER, "Width: !w", 0), 0);
        EXPECT_EQ(ToolCount(), before + 2);
        std::string expanded = ExpandText("Width: !w");
        EXPECT_EQ(ToolText(window, (UINT_PTR)Main(SLIDER)), expanded);
        EXPECT_EQ(ToolText(window, (UINT_PTR)Child(VALUE_BOX_WINDOW_ID + SLIDER)), expanded);
        EXPECT_STREQ(Slot(SLIDER).tooltip, "Width: !w");
        // a new text replaces it; an empty one removes both tools and the stored text
        SetControlTooltip(SLIDER, "Other", 0);
        EXPECT_EQ(ToolCount(), before + 2);
        EXPECT_EQ(ToolText(window, (UINT_PTR)Main(SLIDER)), "Other");
        SetControlTooltip(SLIDER, "", 0);
        EXPECT_EQ(ToolCount(), before);
        EXPECT_STREQ(Slot(SLIDER).tooltip, "");
        // nothing to remove
        EXPECT_EQ(SetControlTooltip(BUTTON, nullptr, 0), 1);
        EXPECT_EQ(SetControlTooltip(BUTTON, "", 0), 1);
        EXPECT_EQ(ToolCount(), before);
        EXPECT_EQ(SetControlTooltip(300, "x", 0), 0) << "a slot not in use";
        // a long text is stored cut to 127 characters; the tool gets all of it
        std::string longText(200, 'a');
        SetControlTooltip(BUTTON, longText.c_str(), 0);
        EXPECT_EQ(strlen(Slot(BUTTON).tooltip), 127u);
        std::string shown = ToolText(window, (UINT_PTR)Main(BUTTON));   // the system reads back 80 at most
        EXPECT_GE(shown.size(), 80u);
        EXPECT_EQ(shown, longText.substr(0, shown.size()));
        // the preview is a rectangle tool of the filter window with id 395
        SetControlTooltip(HC_PREVIEW, "Preview", 0);
        EXPECT_EQ(ToolText(window, HC_PREVIEW), "Preview");
        SetControlTooltip(HC_PREVIEW, nullptr, 0);
        EXPECT_EQ(ToolText(window, HC_PREVIEW), "");
        // a destroyed control loses its tool
        int withButton = ToolCount();
        DestroyControl(BUTTON);
        EXPECT_EQ(ToolCount(), withButton - 1);
    };
    Run();
}

// ------------------------------------------------------------------ visual styles

TEST_F(SkinWindowTest, ThePreviewBackgroundIsFilledOnlyWhereTheImageLeavesRoom)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        HWND window = gFilterWindow.window;
        RECT area = RectOf(Child(IDI_PREVIEW_AREA));
        ASSERT_GT(area.right, 4);
        int x = area.left + 2, y = area.top + 2;
        const COLORREF back = RGB(10, 20, 30), marker = RGB(1, 2, 3);
        auto mark = [&] {
            HDC dc = GetDC(window);
            SetPixel(dc, x, y, marker);
            ReleaseDC(window, dc);
        };
        FilterState &s = gFilterState;
        WorkRect saved = s.workRect;
        int savedWidth = s.areaWidth, savedHeight = s.areaHeight;
        const int w = 100, h = 80;   // the preview area, in area coordinates
        s.areaWidth = w;
        s.areaHeight = h;
        SetControlBackColor(HC_PREVIEW, back);
        struct {
            WorkRect rect;   // left, right, top, bottom
            bool filled;
        } cases[] = {
            {{5, w - 5, 0, h}, true},        // the whole height: room left and right
            {{0, w, 5, h - 5}, true},        // the whole width: room above and below
            {{5, w - 5, 5, h - 5}, false},   // zoomed in both directions: no room
        };
        for (const auto &c : cases) {
            s.workRect = c.rect;
            mark();
            FillPreviewBackground(nullptr);
            EXPECT_EQ(ScreenPixel(window, x, y), c.filled ? back : marker)
                << c.rect.left << "," << c.rect.right << "," << c.rect.top << "," << c.rect.bottom;
        }
        // no background colour: nothing
        s.workRect = {0, w, 0, h};
        gParameterBlock->controls[HC_PREVIEW].backColor = COLOR_NONE;
        mark();
        FillPreviewBackground(nullptr);
        EXPECT_EQ(ScreenPixel(window, x, y), marker);
        s.areaWidth = savedWidth;
        s.areaHeight = savedHeight;
        s.workRect = saved;
    };
    Run();
}

TEST_F(SkinWindowTest, VisualStylesSizeGripAndPressAndHold)
{
    gBuild = BuildSkinnableControls;
    gCheck = [] {
        HWND window = gFilterWindow.window;
        int active = AreVisualStylesActive();
        EXPECT_EQ(AreVisualStylesActive(), active) << "asked once";
        RECT client;
        GetClientRect(window, &client);
        RECT grip = {client.right - GetSystemMetrics(SM_CXHSCROLL), client.bottom - GetSystemMetrics(SM_CYVSCROLL),
                     client.right, client.bottom};
        auto gripHas = [&](COLORREF colour) {
            for (int y = grip.top; y < grip.bottom; y++)
                for (int x = grip.left; x < grip.right; x++)
                    if (ScreenPixel(window, x, y) == colour)
                        return true;
            return false;
        };
        auto clearGrip = [&] {
            HDC dc = GetDC(window);
            HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
            FillRect(dc, &grip, brush);
            DeleteObject(brush);
            ReleaseDC(window, dc);
        };
        if (!active) {
            // the classic grip, then the skinned one: lines in the 3-D shadow colour
            clearGrip();
            DrawSizeGrip();
            EXPECT_TRUE(gripHas(GetSysColor(COLOR_BTNSHADOW)));
            ApplySkin(3);
            clearGrip();
            DrawSizeGrip();
            EXPECT_TRUE(gripHas(GetSysColor(COLOR_BTNSHADOW)));
            EXPECT_TRUE(gripHas(GetSysColor(COLOR_BTNHIGHLIGHT)));
        }
        // the theme mode of the dialog
        gParameterBlock->windowRegion = (HRGN)1;
        SetDialogThemeMode(1);
        EXPECT_EQ(gParameterBlock->themeFlag, 1);
        EXPECT_EQ(gParameterBlock->windowRegion, nullptr);
        SetDialogThemeMode(0);
        EXPECT_EQ(gParameterBlock->themeFlag, 0);
        // press-and-hold off on the window and on a control
        DisablePressAndHold(-1);
        DisablePressAndHold(SLIDER);
        EXPECT_EQ((intptr_t)GetPropA(window, "MicrosoftTabletPenServiceProperty"), 0x11);
        EXPECT_EQ((intptr_t)GetPropA(Main(SLIDER), "MicrosoftTabletPenServiceProperty"), 0x11);
        EXPECT_NE(CallSetWindowTheme(window, L"", L""), -1) << "uxtheme.dll is there";
    };
    Run();
}

} // namespace
