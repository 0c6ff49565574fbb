// The control API without a filter window, in the build this program is compiled for (400
// or 256 slots): the results for bad indexes and empty slots, the value arithmetic, the
// metafile checks, font slots, sheets and the sheet reset on stored values.
#include <gtest/gtest.h>
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/parameter_block.h"
#include "test_product.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

struct ControlsApiTest : ::testing::Test {
    void SetUp() override
    {
        ResetTestProduct();
        AllocateParameterBlock();
    }

    // A slot in use without windows, as the stored table sees it.
    static ControlEntry &UseSlot(int n, int kind, int min = 0, int max = 255)
    {
        ControlEntry &c = gParameterBlock->controls[n];
        c.inUse = 1;
        c.kind = kind;
        c.min = min;
        c.max = max;
        return c;
    }
};

const int kUnused = 5;

TEST_F(ControlsApiTest, BadIndexesAndEmptySlotsGiveTheTableResults)
{
    char out[CONTROL_TEXT_CHARS] = "untouched";
    RECT r;
    for (int n : {-1, (int)CONTROL_SLOTS, 400, 100000, kUnused}) {
        SCOPED_TRACE(n);
        bool bad = n != kUnused;
        // results 0
        if (bad) {
            EXPECT_EQ(CreateControl(n, CK_PLACEHOLDER, "x", -1, -1, -1, -1, 0, 0, 0, 3), 0);
        }
        EXPECT_EQ(SetControlFont(n, -1), 0);
        EXPECT_EQ(SetControlText(n, "x"), 0);
        EXPECT_EQ(SetControlTextFormatted(n, "%d", 1), 0);
        EXPECT_EQ(SetControlImage(n, "x.bmp", 0), 0);
        EXPECT_EQ(SetControlLabel(n, "x"), 0);
        EXPECT_EQ(SetControlRange(n, 0, 10), 0);
        EXPECT_EQ(SetControlAction(n, ACT_OK), 0);
        EXPECT_EQ(SetControlPosition(n, 1, 2, 3, 4), 0);
        EXPECT_EQ(ApplyControlState(n), 0);
        EXPECT_EQ(PutControlOnSheet(n, -1, 0), 0);
        EXPECT_EQ(GetControlRange(n, 1), 0);
        EXPECT_EQ(GetControlKind(n), 0);
        EXPECT_EQ(GetControlWindowRect(n, 0), 0);
        EXPECT_EQ(SetValueBoxSize(n, 10, 10), 0);
        EXPECT_EQ(AddControlStyle(n, WS_BORDER), 0);
        EXPECT_EQ(RemoveControlStyle(n, WS_BORDER), 0);
        EXPECT_EQ(AddControlExStyle(n, WS_EX_CLIENTEDGE), 0);
        EXPECT_EQ(RemoveControlExStyle(n, WS_EX_CLIENTEDGE), 0);
        EXPECT_EQ(SetControlMarker(n, 1), 0);
        EXPECT_EQ(InsertControlItem(n, 0, "x"), 0);
        EXPECT_EQ(GetControlItemCount(n), 0);
        EXPECT_EQ(GetControlItemText(n, 0, out), 0);
        EXPECT_EQ(GetStoredItemText(n, 0, out), 0);
        EXPECT_EQ(GetControlTopItem(n), 0);
        EXPECT_EQ(SetControlTopItem(n, 0), 0);
        EXPECT_EQ(IsComboDroppedDown(n), 0);
        EXPECT_EQ(GetListViewMode(n), 0);
        EXPECT_EQ(InsertListViewGroup(n, 1, "g"), 0);
        EXPECT_EQ(SetListViewGroupState(n, 1, 1), 0);
        EXPECT_EQ(GetListViewGroupState(n, 1), 0);
        EXPECT_EQ(GetListViewGroupCount(n), 0);
        EXPECT_EQ(SetListViewItemGroup(n, 0, 1), 0);
        EXPECT_EQ(SetListViewItemImage(n, 0, 1), 0);
        EXPECT_EQ(SetListViewImageList(n, 0), 0);
        EXPECT_EQ(SetControlItemSpacing(n, 1, 1, 0), 0);
        EXPECT_EQ(SetListViewExStyle(n, 1), 0);
        EXPECT_EQ(RemoveListViewExStyle(n, 1), 0);
        EXPECT_EQ(EnableListViewGroups(n, 1), 0);
        EXPECT_EQ(GetToolbarButtonRect(n, 0, 0), 0);
        EXPECT_EQ(FinishToolbarMenu(n), 0);
        EXPECT_EQ(SetControlTooltip(n, "tip", 0), 0);
        EXPECT_EQ(SetControlDefault(n, 5), 0);
        EXPECT_EQ(GetControlDefault(n), 0);
        // results -1
        EXPECT_EQ(SetControlValue(n, 5), -1);
        EXPECT_EQ(SetControlTextColor(n, RGB(1, 2, 3)), -1);
        EXPECT_EQ(StoreControlTextColor(n, RGB(1, 2, 3)), -1);
        EXPECT_EQ(SetValueBoxBackColor(n, RGB(1, 2, 3)), -1);
        EXPECT_EQ(SetValueBoxTextColor(n, RGB(1, 2, 3)), -1);
        EXPECT_EQ(SetControlTheme(n, TM_CLASSIC), -1);
        EXPECT_EQ(SetControlDivisor(n, 10), -1);
        EXPECT_EQ(SetControlGamma(n, 10), -1);
        EXPECT_EQ(GetControlTextColor(n), COLOR_NONE);
        EXPECT_EQ(SetControlBackColor(n, RGB(1, 2, 3)), -1);
        EXPECT_EQ(SetControlBackSysColor(n, COLOR_WINDOW), -1);
        EXPECT_EQ(GetControlBackColor(n), COLOR_NONE);
        EXPECT_EQ(SetControlProperties(n, CP_DRAW_EVENTS), -1);
        EXPECT_EQ(ClearControlProperties(n, CP_DRAW_EVENTS), -1);
        EXPECT_EQ(SetControlLineStep(n, 3), -1);
        EXPECT_EQ(SetControlPageStep(n, 3), -1);
        // texts and names
        EXPECT_STREQ(GetControlText(n), "Not Available");
        EXPECT_EQ(GetControlImageName(n), nullptr);
        // calls that look only at the index
        if (bad) {
            EXPECT_EQ(DestroyControl(n), 0);
            EXPECT_EQ(GetControlValue(n), 0);
            EXPECT_EQ(SetControlState(n, 1), 0);
            EXPECT_EQ(GetControlState(n), 0);
            EXPECT_EQ(GetSheetOwner(n, 0), -1);
            EXPECT_EQ(SetHomeSheet(n, 1, 1), 0);
            EXPECT_EQ(GetHomeSheet(n, 0), 0);
            EXPECT_EQ(SetLinkedControl(n, 1), 0);
            EXPECT_EQ(GetControlPosition(n, 0), 0);
            EXPECT_EQ(GetEffectiveControlState(n), 0);
        } else {
            EXPECT_EQ(DestroyControl(n), 1);
        }
    }
    EXPECT_STREQ(out, "untouched");
    GetLabelRect(kUnused, 0, 0, 0, 0, &r);   // a rectangle, whatever the slot holds
    // the empty slot and the values stayed as they were
    const ControlEntry &c = gParameterBlock->controls[kUnused];
    EXPECT_EQ(c.inUse, 0);
    EXPECT_EQ(c.defaultValue, -1);
    EXPECT_EQ(c.action, 0);
    EXPECT_EQ(c.text[0], 0);
    for (int n = 0; n < CONTROL_SLOTS; n++)
        EXPECT_EQ(gFilterState.controlValues[n], 0) << n;
    EXPECT_EQ(SetFontSlot(FONT_SLOTS, 10, 0, 0, "Arial"), 0);
    EXPECT_EQ(SetFontSlot(-1, 10, 0, 0, "Arial"), 0);
}

TEST_F(ControlsApiTest, StateAndSheetCallsOnAnEmptySlotLookOnlyAtTheIndex)
{
    EXPECT_EQ(SetControlState(kUnused, 1), 3);   // the previous state byte
    EXPECT_EQ(GetControlState(kUnused), 1);
    EXPECT_EQ(SetControlState(kUnused, -1), 1);
    EXPECT_EQ(GetControlState(kUnused), -1);
    EXPECT_EQ(SetControlState(kUnused, 6), 3);
    EXPECT_EQ(GetControlState(kUnused), 2);
    EXPECT_EQ(GetSheetOwner(kUnused, 0), -1);
    EXPECT_EQ(GetSheetOwner(kUnused, 1), -1);
    EXPECT_EQ(SetHomeSheet(kUnused, 27, 2), 1);
    EXPECT_EQ(GetHomeSheet(kUnused, 0), 27);
    EXPECT_EQ(GetHomeSheet(kUnused, 1), 2);
    EXPECT_EQ(SetLinkedControl(kUnused, 9), 1);
    EXPECT_EQ(gParameterBlock->controls[kUnused].linkedControl, 9);
    EXPECT_EQ(SetLinkedControl(kUnused, CONTROL_SLOTS), 0);
    EXPECT_EQ(GetEffectiveControlState(kUnused), 0);   // not in use
    EXPECT_EQ(GetControlPosition(kUnused, 7), 0);
}

TEST_F(ControlsApiTest, ControlsWithoutWindowsTakeTheirDefaults)
{
    // no filter window: only kinds without windows can be made
    EXPECT_EQ(CreateControl(12, CK_SLIDER, "", -1, -1, -1, -1, 0, 0, 0, 3), 0);
    struct Place {
        int n, x, y;
    } places[] = {{123, 340, 35}, {7, 350, 75}, {HC_OK, 408, 160}, {HC_CANCEL, 446, 160}, {59, 325, 95}};
    for (const Place &p : places) {
        SCOPED_TRACE(p.n);
        ASSERT_EQ(CreateControl(p.n, CK_PLACEHOLDER, "text", -1, -1, -1, -1, 0, 0, CP_DRAW_EVENTS, -1), 1);
        EXPECT_EQ(GetControlPosition(p.n, 0), p.x);
        EXPECT_EQ(GetControlPosition(p.n, 1), p.y);
        EXPECT_EQ(GetControlPosition(p.n, 2), 32);
        EXPECT_EQ(GetControlPosition(p.n, 3), 32);
        EXPECT_EQ(GetControlKind(p.n), CK_PLACEHOLDER);
        EXPECT_STREQ(GetControlText(p.n), "text");
        EXPECT_EQ(GetControlState(p.n), -1);
        EXPECT_EQ(GetControlRange(p.n, 0), 0);
        EXPECT_EQ(GetControlRange(p.n, 1), 255);
        const ControlEntry &c = gParameterBlock->controls[p.n];
        EXPECT_EQ(c.action, p.n == HC_OK ? ACT_OK : p.n == HC_CANCEL ? ACT_CANCEL : ACT_UPDATE_PREVIEW);
        EXPECT_EQ(c.anchorFlags, AF_RIGHT);
        EXPECT_EQ(c.properties, CP_DRAW_EVENTS);
        EXPECT_EQ(c.backColor, COLOR_NONE);
        EXPECT_EQ(c.textColor, GetSysColor(COLOR_WINDOWTEXT));
    }
    // only a coordinate below 0 takes its default
    ASSERT_EQ(CreateControl(123, CK_PLACEHOLDER, nullptr, 0, -1, 5, -1, 0, 0, 0, 3), 1);
    EXPECT_EQ(GetControlPosition(123, 0), 0);
    EXPECT_EQ(GetControlPosition(123, 1), 35);
    EXPECT_EQ(GetControlPosition(123, 2), 5);
    EXPECT_STREQ(GetControlText(123), "");
    // pictures in the slot of the Images tab are 43 units high and tell what the filter is
    ASSERT_EQ(CreateControl(HC_IMAGES_TAB, CK_PLACEHOLDER, "", -1, -1, -1, -1, 0, 0, 0, 3), 1);
    EXPECT_EQ(GetControlPosition(HC_IMAGES_TAB, 2), 32);
    EXPECT_EQ(GetControlPosition(HC_IMAGES_TAB, 3), 43);
    EXPECT_STREQ(gParameterBlock->controls[HC_IMAGES_TAB].tooltip, "About this filter");
    // a long text keeps its first 1,023 characters
    std::string longText(1500, 'q');
    ASSERT_EQ(CreateControl(8, CK_PLACEHOLDER, longText.c_str(), -1, -1, -1, -1, 0, 0, 0, 3), 1);
    EXPECT_EQ(strlen(GetControlText(8)), 1023u);
    // a destroyed slot is free again
    EXPECT_EQ(DestroyControl(8), 1);
    EXPECT_EQ(GetControlKind(8), 0);
    EXPECT_EQ(DestroyControl(8), 1);
}

TEST_F(ControlsApiTest, WhileTheWindowIsNotShownValuesAreOnlyStored)
{
    gFilterState.windowShown = 0;
    UseSlot(20, CK_SLIDER, 0, 100);
    EXPECT_EQ(SetControlValue(20, 500), 0);
    EXPECT_EQ(GetControlValue(20), 500);
    EXPECT_EQ(gParameterBlock->controls[20].value, 500);
    EXPECT_EQ(SetControlValue(20, -3), 500);
    EXPECT_EQ(GetControlValue(20), -3);
}

TEST_F(ControlsApiTest, ShownValuesAreClampedAndConvertedByKind)
{
    gFilterState.windowShown = 1;   // there is no window: only the stored values change
    struct Case {
        int kind, min, max, set, stored;
    } cases[] = {
        {CK_SLIDER, 0, 100, 235, 100},     {CK_SLIDER, 0, 100, -5, 0},       {CK_SLIDER, 100, -100, 150, 100},
        {CK_SLIDER, 100, -100, -150, -100}, {CK_SCROLLBAR, 10, 20, 5, 10},   {CK_TRACKBAR_SLIDER, 0, 50, 99, 50},
        {CK_TRACKBAR, 0, 50, 99, 99},       {CK_CHECKBOX, 0, 2, 7, 3},        {CK_RADIO, 0, 1, 2, 0},
        {CK_RADIO, 0, 1, 3, 1},             {CK_BUTTON, 0, 1, 77, 77},        {CK_TAB, 0, 255, 5, 5},
        {CK_OWNERDRAW, 0, 2, 0xFF00FF, 0xFF00FF},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        SCOPED_TRACE(k.set);
        ControlEntry &c = UseSlot(30, k.kind, k.min, k.max);
        c.value = 0;
        c.lineStep = 1;
        c.pageStep = 10;
        SetControlValue(30, k.set);
        EXPECT_EQ(GetControlValue(30), k.stored);
        EXPECT_EQ(c.value, k.stored);
        if (k.kind == CK_SLIDER && k.max < k.min) {
            EXPECT_EQ(c.lineStep, -1);
            EXPECT_EQ(c.pageStep, -10);
        }
    }
    // the previous value is returned
    UseSlot(31, CK_SLIDER, 0, 10).value = 4;
    EXPECT_EQ(SetControlValue(31, 6), 4);
}

TEST_F(ControlsApiTest, RangesAreClampedByKind)
{
    gFilterState.windowShown = 1;
    struct Case {
        int kind, min, max, storedMin, storedMax;
    } cases[] = {
        {CK_BUTTON, 0, 10, 0, 1},        {CK_RADIO, -4, 4, 0, 1},          {CK_GROUPBOX, 0, 10, 0, 1},
        {CK_CHECKBOX, -5, 9, 0, 2},      {CK_LISTBOX, -5, 100000, -1, 65535}, {CK_COMBOBOX, -9, 3, -1, 3},
        {CK_LISTBAR, 2, 70000, 2, 65535}, {CK_SLIDER, 100, -100, 100, -100}, {CK_TEXT, -7, 7, -7, 7},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.kind);
        UseSlot(40, k.kind);
        EXPECT_EQ(SetControlRange(40, k.min, k.max), 0);   // no scroll bar to answer
        EXPECT_EQ(GetControlRange(40, 0), k.storedMin);
        EXPECT_EQ(GetControlRange(40, 1), k.storedMax);
        EXPECT_EQ(GetControlRange(40, 7), k.storedMax);
    }
    // the value is clamped into the new range
    UseSlot(41, CK_SLIDER, 0, 255).value = 200;
    SetControlRange(41, 0, 100);
    EXPECT_EQ(GetControlValue(41), 100);
}

TEST_F(ControlsApiTest, DivisorAndGammaBelongToSlidersWithin1To1000)
{
    UseSlot(50, CK_SLIDER);
    UseSlot(51, CK_TRACKBAR_SLIDER);
    UseSlot(52, CK_SCROLLBAR);
    EXPECT_EQ(SetControlDivisor(50, 10), 1);
    EXPECT_EQ(gParameterBlock->controls[50].divisor, 10);
    EXPECT_EQ(SetControlDivisor(50, 0), 0);
    EXPECT_EQ(SetControlDivisor(50, 1001), 0);
    EXPECT_EQ(gParameterBlock->controls[50].divisor, 10);
    EXPECT_EQ(SetControlGamma(51, 1000), 1);
    EXPECT_EQ(SetControlGamma(52, 50), 0);
    EXPECT_EQ(SetControlDivisor(52, 5), 0);
    EXPECT_EQ(gParameterBlock->controls[52].divisor, 1);
}

TEST_F(ControlsApiTest, GammaBendsTheSliderBothWays)
{
    struct Case {
        int min, max, gamma, v, toValue, expected;
    } cases[] = {
        {0, 255, 200, 128, 0, 180},   // trunc((128/254)^0.5 * 254 + 0.5)
        {0, 255, 200, 180, 1, 128},   // trunc((180/254)^2 * 254 + 0.5)
        {0, 255, 100, 77, 0, 77},     {-100, 100, 50, -50, 0, -25},  {-100, 100, 50, 50, 0, 25},
        {-100, 100, 50, 0, 0, 0},     {10, 110, 200, 10, 0, 10},     {10, 110, 200, 109, 0, 109},
        // a reversed range bends like its forward twin instead of yielding nonsense
        {100, -100, 50, -50, 0, -25}, {255, 0, 200, 128, 0, 180},
        // nothing to bend in a range one unit wide
        {5, 6, 200, 6, 0, 6},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.min << ".." << k.max << " gamma " << k.gamma << " v " << k.v);
        UseSlot(60, CK_SLIDER, k.min, k.max).gamma = k.gamma;
        EXPECT_EQ(MapSliderGamma(60, k.v, k.toValue), k.expected);
    }
}

TEST_F(ControlsApiTest, ValueBoxTextsFollowTheDivisor)
{
    struct Case {
        int v, divisor;
        const char *text;
    } cases[] = {{100, 10, "10.0"}, {100, 25, "4.00"}, {5, 1000, "0.005"}, {-7, 1, "-7"},
                 {-15, 10, "-1.5"}, {235, 100, "2.35"}, {3, 101, "0.030"}, {0, 1, "0"}};
    for (const Case &k : cases) {
        char text[32];
        FormatValueBoxText(k.v, k.divisor, text, sizeof text);
        EXPECT_STREQ(text, k.text) << k.v << " / " << k.divisor;
    }
}

TEST_F(ControlsApiTest, StepsOfSlidersFollowTheRangeDirection)
{
    ControlEntry &reversed = UseSlot(70, CK_SLIDER, 100, 0);
    reversed.lineStep = 1;
    reversed.pageStep = 10;
    EXPECT_EQ(SetControlLineStep(70, 5), 1);
    EXPECT_EQ(reversed.lineStep, -5);
    EXPECT_EQ(SetControlPageStep(70, -20), 10);
    EXPECT_EQ(reversed.pageStep, -20);
    ControlEntry &forward = UseSlot(71, CK_SCROLLBAR, 0, 100);
    EXPECT_EQ(SetControlPageStep(71, -20), 10);
    EXPECT_EQ(forward.pageStep, 20);
    ControlEntry &text = UseSlot(72, CK_TEXT, 100, 0);
    SetControlLineStep(72, -3);
    EXPECT_EQ(text.lineStep, -3);
}

TEST_F(ControlsApiTest, PropertiesDefaultsColoursAndTheImageName)
{
    // the preview slot is not a created control but takes properties
    EXPECT_EQ(SetControlProperties(HC_PREVIEW, CP_MENU_EVENTS), 0x3200);
    EXPECT_EQ(gParameterBlock->controls[HC_PREVIEW].properties, 0x3600);
    EXPECT_EQ(ClearControlProperties(HC_PREVIEW, CP_HOVER_EVENTS), 0x3600);
    EXPECT_EQ(gParameterBlock->controls[HC_PREVIEW].properties, 0x3400);
    // the preview's colour: -1 keeps the one it has
    EXPECT_EQ(SetControlBackColor(HC_PREVIEW, RGB(10, 20, 30)), 1);
    EXPECT_EQ(SetControlBackColor(HC_PREVIEW, COLOR_NONE), 1);
    EXPECT_EQ(GetControlBackColor(HC_PREVIEW), RGB(10, 20, 30));

    UseSlot(80, CK_TEXT);
    EXPECT_EQ(SetControlDefault(80, 42), 1);
    EXPECT_EQ(GetControlDefault(80), 42);
    EXPECT_EQ(StoreControlTextColor(80, RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetControlTextColor(80), RGB(1, 2, 3));
    EXPECT_EQ(SetValueBoxBackColor(80, RGB(4, 5, 6)), 1);
    EXPECT_EQ(SetValueBoxTextColor(80, RGB(7, 8, 9)), 1);
    EXPECT_EQ(gParameterBlock->controls[80].valueBoxBackColor, RGB(4, 5, 6));
    EXPECT_EQ(gParameterBlock->controls[80].valueBoxTextColor, RGB(7, 8, 9));
    SetControlBackColor(80, RGB(9, 9, 9));
    EXPECT_EQ(GetControlBackColor(80), RGB(9, 9, 9));
    EXPECT_EQ(SetControlBackSysColor(80, COLOR_WINDOW), 0);   // no window to repaint
    EXPECT_EQ(GetControlBackColor(80), GetSysColor(COLOR_WINDOW));
    EXPECT_STREQ(GetControlImageName(80), "");
    EXPECT_EQ(SetControlImage(80, "some_picture.bmp", 66), 0);   // stored; no window to show it
    EXPECT_STREQ(GetControlImageName(80), "some_picture.bmp");
    EXPECT_EQ(gParameterBlock->controls[80].imageOption, 66);
    EXPECT_EQ(SetControlAction(80, ACT_ABOUT), 0);
    EXPECT_EQ(SetControlAction(80, ACT_NONE), ACT_ABOUT);
    // a tab without visual styles and without a skin shows the button face on its sheets
    UseSlot(81, CK_TAB);
    EXPECT_EQ(GetControlBackColor(81), GetSysColor(COLOR_BTNFACE));
}

// A symbol face (WebDings, Marlett and the like) is found by its name only in its own
// character set: a font slot takes the set its face is made for, so that the face draws.
TEST_F(ControlsApiTest, FontSlotsTakeTheCharacterSetOfTheirFace)
{
    // the first installed face of a character set, vertical faces passed over
    auto firstFace = [](BYTE charset) {
        LOGFONTA all = {};
        all.lfCharSet = charset;
        std::string face;
        HDC dc = GetDC(nullptr);
        EnumFontFamiliesExA(
            dc, &all,
            [](const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM found) -> int {
                *(std::string *)found = font->lfFaceName;
                return font->lfFaceName[0] == '@';
            },
            (LPARAM)&face, 0);
        ReleaseDC(nullptr, dc);
        return face;
    };
    const std::string text = firstFace(ANSI_CHARSET);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(IsFontFaceInstalled(text.c_str()), 1);
    EXPECT_EQ(IsFontFaceInstalled("No Such Face Anywhere"), 0);

    const std::string symbol = firstFace(SYMBOL_CHARSET);
    if (symbol.empty())
        GTEST_SKIP() << "no symbol face is installed";
    ASSERT_EQ(SetFontSlot(7, 16, 0, 0, symbol.c_str()), 1);
    LOGFONTA made = {};
    GetObjectA(GetFontSlot(7), sizeof made, &made);
    EXPECT_EQ(made.lfCharSet, SYMBOL_CHARSET);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetFontSlot(7));
    char used[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof used, used);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(std::string(used), symbol);
}

TEST_F(ControlsApiTest, FontSlotsTakeWhatIsMissingFromTheDefaultFont)
{
    LOGFONTA gui = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    EXPECT_EQ(SetFontSlot(5, 0, 0, 0, ""), 1);
    LOGFONTA made = {};
    ASSERT_NE(GetFontSlot(5), nullptr);
    GetObjectA(GetFontSlot(5), sizeof made, &made);
    EXPECT_STREQ(made.lfFaceName, gui.lfFaceName);
    EXPECT_EQ(made.lfHeight, gui.lfHeight);
    EXPECT_EQ(made.lfWeight, FW_NORMAL);
    EXPECT_EQ(made.lfQuality, ANTIALIASED_QUALITY);
    EXPECT_EQ(SetFontSlot(6, 20, 1, 1, nullptr), 1);
    GetObjectA(GetFontSlot(6), sizeof made, &made);
    EXPECT_EQ(made.lfHeight, 20);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(made.lfItalic, 1);
    EXPECT_STREQ(made.lfFaceName, gui.lfFaceName);
    EXPECT_EQ(SetFontSlot(32, 20, 0, 0, "Arial"), 0);

    ControlEntry &c = UseSlot(90, CK_TEXT);
    EXPECT_EQ(SetControlFont(90, 5), 1);
    EXPECT_EQ(c.font, GetFontSlot(5));
    EXPECT_EQ(SetControlFont(90, 7), 0);   // an empty slot: no font recorded
    EXPECT_EQ(c.font, nullptr);
    EXPECT_EQ(SetControlFont(90, 32), 0);
    EXPECT_EQ(SetControlFont(90, -1), 1);
    EXPECT_EQ(c.font, (HFONT)GetStockObject(DEFAULT_GUI_FONT));

    DeleteFontSlots();
    EXPECT_EQ(GetFontSlot(5), nullptr);
    EXPECT_EQ(GetFontSlot(6), nullptr);
}

TEST_F(ControlsApiTest, StoredItemListsSplitAtLineFeeds)
{
    ControlEntry &c = UseSlot(100, CK_PLACEHOLDER);
    strcpy(c.text, "A\n\nB\n");
    char out[CONTROL_TEXT_CHARS] = "keep";
    EXPECT_EQ(GetStoredItemText(100, 7, out), 3);
    EXPECT_STREQ(out, "keep");
    EXPECT_EQ(GetStoredItemText(100, -1, out), 3);
    EXPECT_EQ(GetStoredItemText(100, 1, out), 1);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GetStoredItemText(100, 2, out), 2);
    EXPECT_STREQ(out, "B");
    EXPECT_EQ(GetStoredItemText(100, 0, nullptr), 0);
    char small[3];
    strcpy(c.text, "Longer line\nx");
    EXPECT_EQ(GetStoredItemText(100, 0, small, sizeof small), 0);
    EXPECT_STREQ(small, "Lo");
    c.text[0] = 0;
    EXPECT_EQ(GetStoredItemText(100, 0, out), 0);   // no lines
}

// The effective state combines the control's own state with its owners' by the numeric
// minimum; an owner loop made by mistake ends as hidden instead of running on.
TEST_F(ControlsApiTest, EffectiveStatesFollowTheOwners)
{
    ControlEntry &tab = UseSlot(110, CK_TAB);
    ControlEntry &bar = UseSlot(111, CK_LISTBAR);
    ControlEntry &slider = UseSlot(112, CK_SLIDER);
    tab.state = 3;
    tab.value = 0;
    bar.state = 3;
    bar.sheetOwner = 110;
    bar.sheetIndex = 0;
    bar.value = 1;
    slider.state = 3;
    slider.sheetOwner = 111;
    slider.sheetIndex = 1;
    EXPECT_EQ(GetEffectiveControlState(112), 3);
    tab.value = 2;
    EXPECT_EQ(GetEffectiveControlState(112), 0);
    tab.value = 0;
    tab.state = 1;   // shown, disabled
    EXPECT_EQ(GetEffectiveControlState(112), 1);
    slider.state = 2;   // enabled but hidden; the minimum of 2 and 1 is 1: shown disabled
    EXPECT_EQ(GetEffectiveControlState(112), 1);
    bar.kind = CK_COMBOBOX;   // an owner that is no longer a tab or list bar
    EXPECT_EQ(GetEffectiveControlState(112), 0);
    bar.kind = CK_LISTBAR;
    EXPECT_EQ(GetEffectiveControlState(HC_PREVIEW), 0);
    // a loop: 110 on a sheet of 112's owner chain
    tab.sheetOwner = 111;
    tab.sheetIndex = 1;
    EXPECT_EQ(GetEffectiveControlState(112), 0);
    EXPECT_EQ(ApplyControlState(110), 0);
    // a combo box is no sheet owner; owner -1 takes the control off its sheet
    UseSlot(113, CK_COMBOBOX);
    EXPECT_EQ(PutControlOnSheet(112, 113, 0), 0);
    EXPECT_EQ(GetSheetOwner(112, 0), 111);
    EXPECT_EQ(PutControlOnSheet(112, 112, 0), 0);
    EXPECT_EQ(PutControlOnSheet(112, -1, 5), 1);
    EXPECT_EQ(GetSheetOwner(112, 0), -1);
    EXPECT_EQ(GetSheetOwner(112, 1), 5);
    EXPECT_EQ(GetEffectiveControlState(112), 2);
}

int gSheetResetAnswer;

int AnswerSheetReset(FilterState *, int, int event, int)
{
    return event == EV_SHEET_RESET ? gSheetResetAnswer : 0;
}

TEST_F(ControlsApiTest, SheetResetRestoresTheShowingSheetsDefaults)
{
    gFilterState.windowShown = 0;   // values are only stored
    gTestHooks.handleEvent = AnswerSheetReset;
    gSheetResetAnswer = 7;
    ControlEntry &tab = UseSlot(120, CK_TAB);
    tab.value = 1;
    gFilterState.controlValues[120] = 1;
    ControlEntry &bar = UseSlot(121, CK_LISTBAR);   // on sheet 0 of the tab, not showing
    bar.sheetOwner = 120;
    bar.sheetIndex = 0;
    struct Member {
        int n, kind, state, owner, sheet, value, defaultValue, action;
        bool reset;
    } members[] = {
        {122, CK_SLIDER, 3, 120, 1, 50, 5, ACT_NONE, true},     // shown and enabled on the showing sheet
        {123, CK_SLIDER, 1, 120, 1, 50, 6, ACT_NONE, false},    // disabled
        {124, CK_SLIDER, 3, 120, 0, 50, 7, ACT_NONE, false},    // another sheet
        {125, CK_CHECKBOX, 3, 120, 1, 1, 0, ACT_NONE, true},    // dispatches its commit event
        {126, CK_SLIDER, 0, 121, 3, 50, 8, ACT_NONE, true},     // on a list bar that lies on the tab
        {127, CK_SLIDER, 3, 120, 1, 50, -1, ACT_NONE, false},   // no default
        {128, CK_OWNERDRAW, 3, 120, 1, 0, 0x102030, ACT_NONE, true},
    };
    for (const Member &m : members) {
        ControlEntry &c = UseSlot(m.n, m.kind, -100, 0x7FFFFFFF);
        c.state = (uint8_t)m.state;
        c.sheetOwner = m.owner;
        c.sheetIndex = m.sheet;
        c.value = m.value;
        c.defaultValue = m.defaultValue;
        c.action = m.action;
    }
    EXPECT_EQ(ResetSheetToDefaults(120), 7);   // the product's answer: nothing updates the preview
    for (const Member &m : members)
        EXPECT_EQ(gParameterBlock->controls[m.n].value, m.reset ? m.defaultValue : m.value) << m.n;
    EXPECT_EQ(GetControlBackColor(128), (COLORREF)0x102030);
    int command = FindTestProductCall(SEL_HANDLE_EVENT, EV_COMMAND, 125);
    ASSERT_GE(command, 0);
    EXPECT_EQ(TestProductCalls()[command].previousValue, 1);
    int reset = FindTestProductCall(SEL_HANDLE_EVENT, EV_SHEET_RESET, 120);
    ASSERT_GE(reset, 0);
    EXPECT_EQ(TestProductCalls()[reset].previousValue, 0);   // the last reset control's old value
    int resets = 0;
    for (const TestProductCall &c : TestProductCalls())
        resets += c.event == EV_SHEET_RESET;
    EXPECT_EQ(resets, 1);
    // with a reset control that updates the preview, the update action's result
    gParameterBlock->controls[122].action = ACT_UPDATE_PREVIEW;
    EXPECT_EQ(ResetSheetToDefaults(120), 1);
}

// Bytes of small metafiles: an enhanced one, a Windows one with and without the placeable
// header, and ones whose header promises more than they hold.
std::vector<unsigned char> Bytes(size_t size)
{
    return std::vector<unsigned char>(size, 0);
}

void Put32(std::vector<unsigned char> &b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b[at + i] = (unsigned char)(v >> (8 * i));
}

TEST(MetafileBytesTest, KindsAndLyingSizes)
{
    size_t offset, length;
    unsigned long long needed;
    // enhanced: record type 1, " EMF" at byte 40, its byte count at byte 48
    std::vector<unsigned char> emf = Bytes(120);
    Put32(emf, 0, 1);
    Put32(emf, 40, 0x464D4520);
    Put32(emf, 48, 108);
    EXPECT_EQ(CheckMetafileBytes(emf.data(), emf.size(), &offset, &length, &needed), METAFILE_ENHANCED);
    EXPECT_EQ(length, 108u);
    Put32(emf, 48, 5000);
    EXPECT_EQ(CheckMetafileBytes(emf.data(), emf.size(), &offset, &length, &needed), METAFILE_TOO_SMALL);
    EXPECT_EQ(needed, 5000u);
    EXPECT_EQ(length, 120u);
    // a plain Windows metafile: size field at byte 6 in 16-bit words
    std::vector<unsigned char> wmf = Bytes(100);
    wmf[0] = 1;
    wmf[2] = 9;
    Put32(wmf, 6, 50);
    EXPECT_EQ(CheckMetafileBytes(wmf.data(), wmf.size(), &offset, &length, &needed), METAFILE_WINDOWS);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(length, 100u);
    Put32(wmf, 6, 51);
    EXPECT_EQ(CheckMetafileBytes(wmf.data(), wmf.size(), &offset, &length, &needed), METAFILE_TOO_SMALL);
    EXPECT_EQ(length, 100u);
    EXPECT_EQ(needed, 102u);
    // with the 22-byte placeable header, which is skipped
    std::vector<unsigned char> placeable = Bytes(122);
    Put32(placeable, 0, 0x9AC6CDD7);
    Put32(placeable, 22 + 6, 40);
    EXPECT_EQ(CheckMetafileBytes(placeable.data(), placeable.size(), &offset, &length, &needed), METAFILE_WINDOWS);
    EXPECT_EQ(offset, 22u);
    EXPECT_EQ(length, 80u);
    Put32(placeable, 22 + 6, 0xFFFFFFFF);   // twice the field does not wrap around
    EXPECT_EQ(CheckMetafileBytes(placeable.data(), placeable.size(), &offset, &length, &needed), METAFILE_TOO_SMALL);
    EXPECT_EQ(length, 100u);
    EXPECT_EQ(needed, 0x1FFFFFFFEull);
    // short
    EXPECT_EQ(CheckMetafileBytes(wmf.data(), 99, &offset, &length, &needed), METAFILE_TOO_SHORT);
    EXPECT_EQ(CheckMetafileBytes(nullptr, 0, &offset, &length, &needed), METAFILE_TOO_SHORT);
}

} // namespace
