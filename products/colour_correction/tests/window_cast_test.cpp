// Tintora's window with its correction commands, run in this process: the Auto buttons on a
// picture whose casts are known, the colour boxes and their link, the reset command in its
// parts with the Reset button and menu, the preset menu's presets and Undo, the settings log
// after a save, and the views that never reach a saved file.
#include "tintora_window_fixture.h"
#include "products/colour_correction/cast_analysis.h"
#include "products/colour_correction/colour_models.h"
#include "products/colour_correction/control_table.h"
#include "framework/preset_menu.h"
#include "host/filter_record.h"
#include "host/host_texts.h"
#include "host/save_image.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"

extern const PresetMenuSource kTintoraPresetMenu;

using namespace tintora_test;

namespace {

TintoraState &State() { return TintoraStateOf(&gFilterState); }
uint32_t Rgb(int r, int g, int b) { return PackRgb(r, g, b); }

// 300 x 200 (shown at 100 %): rows 0..9 bright (230, 220, 200), rows 10..99 a warm grey
// (140, 120, 100), rows 100..199 a strong orange (200, 120, 30).
std::string CastPicture()
{
    qvfix::Image image;
    image.w = 300, image.h = 200;
    image.px.resize((size_t)image.w * image.h * 3);
    for (int y = 0; y < image.h; y++)
        for (int x = 0; x < image.w; x++) {
            uint16_t *p = &image.px[((size_t)y * image.w + x) * 3];
            uint32_t c = y < 10 ? Rgb(230, 220, 200) : y < 100 ? Rgb(140, 120, 100) : Rgb(200, 120, 30);
            p[0] = (uint16_t)GetRed(c), p[1] = (uint16_t)GetGreen(c), p[2] = (uint16_t)GetBlue(c);
        }
    return hostfix::WritePng("cast-picture.png", image);
}

// The writing step of Save As to the output path set beforehand, as the host runs it (a final
// render: the preview flag is down meanwhile).
int SaveNow()
{
    gFilterState.previewFlag = 0;
    int written = RunSavingStep();
    gFilterState.previewFlag = 1;
    return written;
}

// Renders the preview now and waits for nothing else.
void RenderNow()
{
    DoControlAction(ACT_UPDATE_PREVIEW);
}

TEST_F(TintoraWindowTest, EachAutoButtonMeasuresTheCastItsRuleFinds)
{
    WriteSettings(SettingsText());
    Run({CastPicture()}, [] {
        ASSERT_EQ(gFilterState.zoom, 1) << "the picture must be shown at 100 %";
        // Auto1, the near-neutral rows: (10 * 230 + 90 * 140) / 100, ...
        uint32_t auto1 = Rgb(149, 130, 110);
        // Auto2, luminance 97..159: the warm grey (l 121) and the orange (l 129), 90 and 100 rows
        uint32_t auto2 = Rgb((90 * 140 + 100 * 200) / 190, 120, (90 * 100 + 100 * 30) / 190);
        // Auto3, each pixel at least as bright as the one before: the bright rows alone
        uint32_t auto3 = Rgb(230, 220, 200);
        // Auto5, coloured midtones: the orange
        uint32_t auto5 = Rgb(200, 120, 30);
        struct Case {
            int button, method;
            uint32_t cast;
        } cases[] = {
            {TC_AUTO_1, MEAS_AUTO1, auto1}, {TC_AUTO_2, MEAS_AUTO2, auto2}, {TC_AUTO_3, MEAS_AUTO3, auto3},
            {TC_AUTO_4, MEAS_AUTO4, CombineAutoColours(auto1, auto2, auto3)}, {TC_AUTO_5, MEAS_AUTO5, auto5},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.button);
            // the view and settings an Auto button puts aside
            SetControlValue(TC_ADJUST_CAST, 40);
            SetControlValue(TC_CAST_TYPE, CAST_OFF);
            Choose(TC_COLOUR_MODEL, MODEL_COLOR_TEMPERATURE);
            SetControlValue(TC_SPLIT_VIEW, SPLIT_HUE_GRID);
            Press(c.button);
            EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), c.method);
            EXPECT_EQ((uint32_t)State().sourceColor, c.cast);
            EXPECT_EQ(GetControlBackColor(TC_SOURCE_BOX), (COLORREF)c.cast);
            // the link is on: the target is the grey of the cast's luminance
            int l = CastLuminance(GetRed(c.cast), GetGreen(c.cast), GetBlue(c.cast));
            EXPECT_EQ((uint32_t)State().targetColor, Rgb(l, l, l));
            EXPECT_EQ(GetControlValue(TC_ADJUST_CAST), 0);
            EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_AUTODETECT);
            EXPECT_EQ(GetControlValue(TC_COLOUR_MODEL), MODEL_RGB);
            EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF);
            // the RGB sliders show the source box
            EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_1), GetRed(c.cast));
            EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_3), GetBlue(c.cast));
        }
        // with the link off the target is the grey of the green channel
        SetControlValue(TC_LINK_BOXES, 0);
        Press(TC_AUTO_5);
        EXPECT_EQ((uint32_t)State().targetColor, Rgb(120, 120, 120));
        // the statistics of the preview: the orange cast measured again in the output
        RenderNow();
        EXPECT_EQ(std::string(GetControlText(TC_CAST_STATISTICS)).rfind("Cast: ", 0), 0u);
    });
}

TEST_F(TintoraWindowTest, TheColourBoxesSelectThenOpenTheirDialogAndTheLinkFitsTheOtherBox)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        TintoraState &t = State();
        ASSERT_EQ(t.selectedColorBox, 1);
        t.sourceColor = (int)Rgb(200, 100, 50);
        t.targetColor = (int)Rgb(90, 90, 90);
        // the first click on the target box selects it: frame, sliders, method; no dialog
        Press(TC_TARGET_BOX);
        EXPECT_EQ(t.selectedColorBox, 2);
        EXPECT_TRUE(GetWindowLongA(GetUsedControl(TC_TARGET_BOX)->window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_FALSE(GetWindowLongA(GetUsedControl(TC_SOURCE_BOX)->window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_1), 90);
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_MANUAL);
        // the link command: off, then on with the other box at the selected box's lightness
        SetControlValue(TC_LINK_BOXES, 1);
        DispatchControlEvent(TC_LINK_COMMAND, EV_COMMAND, 0);
        EXPECT_EQ(GetControlValue(TC_LINK_BOXES), 0);
        DispatchControlEvent(TC_LINK_COMMAND, EV_COMMAND, 0);
        EXPECT_EQ(GetControlValue(TC_LINK_BOXES), 1);
        // the source keeps its hue and saturation with the target's luminance (Precise on):
        // 64 + 19 + 6 = 89
        int h = BoxRgbToHsl(200, 100, 50, 0), s = BoxRgbToHsl(200, 100, 50, 1);
        EXPECT_EQ((uint32_t)t.sourceColor,
                  Rgb(BoxHslToRgb(h, s, 89, 0), BoxHslToRgb(h, s, 89, 1), BoxHslToRgb(h, s, 89, 2)));
        // the measured cast (200, 100, 50) with the link on: target grey 71 + 42 + 3 = 116
        t.measuredCastColor = (int)Rgb(200, 100, 50);
        DispatchControlEvent(TNCMD_APPLY_CAST, EV_USER, 0);
        EXPECT_EQ((uint32_t)t.targetColor, Rgb(116, 116, 116));
        EXPECT_EQ(t.selectedColorBox, 1);
        SetControlValue(TC_LINK_BOXES, 0);
        DispatchControlEvent(TNCMD_APPLY_CAST, EV_USER, 0);
        EXPECT_EQ((uint32_t)t.targetColor, Rgb(100, 100, 100));
    });
}

// The controls of each part of the reset, set away from their defaults, and what the reset
// of each part leaves them at.
struct ResetCase {
    int part;
    std::vector<std::pair<int, int>> expected;   // control, value after the reset
    std::vector<int> untouched;
};

TEST_F(TintoraWindowTest, EachResetPartRestoresItsControlsAndLeavesTheOthers)
{
    WriteSettings(SettingsText());
    Run({Picture()}, [] {
        const std::vector<std::pair<int, int>> away = {
            {TC_CAST_TYPE, CAST_EXTREME}, {TC_ADJUST_CAST, 50}, {TC_CAST_HIGHLIGHTS, 30}, {TC_CAST_SHADOWS, -30},
            {TC_EXPOSURE, 100},  {TC_SENSITIVITY, 40}, {TC_BOOST, 1}, {TC_HISTO_FIX, 1}, {TC_SAT_FIX, 1},
            {TC_EXPOSURE_FIX, EXFIX_STRONG}, {TC_HIGHLIGHTS, 20}, {TC_SHADOWS, -20}, {TC_H_CONTRAST, 5},
            {TC_S_CONTRAST, 6}, {TC_SAT_METHOD, SAT_RED}, {TC_SATURATION, 30}, {TC_NEUTRAL, 1},
            {TC_BW_VIEW, 1}, {TC_SHOW_BLOWN, 1}, {TC_SPLIT_VIEW, SPLIT_LEFT}, {TC_LINK_BOXES, 0},
        };
        const ResetCase cases[] = {
            {2, {{TC_ADJUST_CAST, 0}, {TC_CAST_HIGHLIGHTS, 0}, {TC_CAST_SHADOWS, 0}, {TC_CAST_TYPE, CAST_AUTODETECT}},
             {TC_EXPOSURE, TC_SATURATION, TC_HIGHLIGHTS, TC_NEUTRAL}},
            {4, {{TC_EXPOSURE, 0}, {TC_SENSITIVITY, 0}, {TC_BOOST, 0}, {TC_HISTO_FIX, 0}, {TC_SAT_FIX, 0},
                 {TC_AUTO_CONTRAST, ACON_NORMAL}, {TC_EXPOSURE_FIX, EXFIX_AUTODETECT}, {TC_CONTRAST, 20}},
             {TC_HIGHLIGHTS, TC_SATURATION, TC_ADJUST_CAST, TC_CAST_TYPE}},
            {5, {{TC_HIGHLIGHTS, 0}, {TC_SHADOWS, 0}, {TC_H_CONTRAST, 0}, {TC_S_CONTRAST, 0}, {TC_SAT_METHOD, 0},
                 {TC_SATURATION, 0}},
             {TC_EXPOSURE, TC_ADJUST_CAST, TC_CAST_TYPE, TC_BOOST}},
            {0, {{TC_CAST_TYPE, CAST_AUTODETECT}, {TC_AUTO_CONTRAST, ACON_NORMAL}, {TC_EXPOSURE_FIX, EXFIX_AUTODETECT},
                 {TC_CONTRAST, 20}, {TC_LINK_BOXES, 1}, {TC_ADJUST_CAST, 0}, {TC_EXPOSURE, 0}, {TC_SATURATION, 0},
                 {TC_NEUTRAL, 0}, {TC_BW_VIEW, 0}, {TC_SHOW_BLOWN, 0}, {TC_MEASURE_METHOD, MEAS_MANUAL}},
             {TC_SPLIT_VIEW}},
            {1, {{TC_CAST_TYPE, CAST_OFF}, {TC_AUTO_CONTRAST, ACON_OFF}, {TC_EXPOSURE_FIX, EXFIX_OFF},
                 {TC_CONTRAST, 0}, {TC_SPLIT_VIEW, SPLIT_OFF}, {TC_LINK_BOXES, 1}, {TC_ADJUST_CAST, 0},
                 {TC_EXPOSURE, 0}, {TC_SATURATION, 0}, {TC_NEUTRAL, 0}, {TC_BW_VIEW, 0}},
             {}},
        };
        for (const ResetCase &c : cases) {
            SCOPED_TRACE(c.part);
            Choose(TC_AUTO_CONTRAST, ACON_STRONG);
            for (auto &a : away)
                SetControlValue(a.first, a.second);
            std::map<int, int> before;
            for (int n : c.untouched)
                before[n] = GetControlValue(n);
            DispatchControlEvent(TNCMD_RESET, EV_USER, c.part);
            for (auto &e : c.expected)
                EXPECT_EQ(GetControlValue(e.first), e.second) << "control " << e.first;
            for (int n : c.untouched)
                EXPECT_EQ(GetControlValue(n), before[n]) << "control " << n;
        }
        // the Color tab: the colour-temperature model gives way to RGB, both boxes grey
        TintoraState &t = State();
        Choose(TC_COLOUR_MODEL, MODEL_COLOR_TEMPERATURE);
        t.sourceColor = (int)Rgb(200, 100, 50);
        t.sampleAreaCount = 2;
        DispatchControlEvent(TNCMD_RESET, EV_USER, 3);
        EXPECT_EQ(GetControlValue(TC_COLOUR_MODEL), MODEL_RGB);
        EXPECT_EQ(GetControlRange(TC_COLOUR_SLIDER_1, 1), 255);
        for (int n : {TC_COLOUR_SLIDER_1, TC_COLOUR_SLIDER_2, TC_COLOUR_SLIDER_3})
            EXPECT_EQ(GetControlValue(n), 128);
        EXPECT_EQ(t.sourceColor, 0x808080);
        EXPECT_EQ(t.targetColor, 0x808080);
        EXPECT_EQ(GetControlBackColor(TC_TARGET_BOX), (COLORREF)0x808080);
        EXPECT_EQ(t.sampleAreaCount, 1.0);
        EXPECT_EQ(t.selectedColorBox, 1);
        // the HSL model's neutral sliders
        Choose(TC_COLOUR_MODEL, MODEL_HSL);
        DispatchControlEvent(TNCMD_RESET, EV_USER, 3);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_1), 0);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_2), 0);
        EXPECT_EQ(GetControlValue(TC_COLOUR_SLIDER_3), 128);
    });
}

TEST_F(TintoraWindowTest, TheResetButtonFollowsOnResetAndTheMenuItsChoices)
{
    WriteSettings(SettingsText().Set(TC_ON_RESET, 1).Set(TC_SATURATION, 35));
    Run({Picture()}, [] {
        TintoraState &t = State();
        SetFilterWindowTitleFormatted("%s - Last Preset: %s", TINTORA_TITLE, "x.tnp");
        // On Reset "Original Image": every correction off
        SetControlValue(TC_EXPOSURE, 80);
        Press(TC_RESET);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_OFF);
        EXPECT_EQ(GetControlValue(TC_EXPOSURE), 0);
        char title[256];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, TINTORA_TITLE);
        // "Previous Settings": the settings file read again, the window's interface kept
        SetControlValue(TC_ON_RESET, 2);
        SetControlValue(TC_SATURATION, -10);
        Press(TC_RESET);
        EXPECT_EQ(GetControlValue(TC_SATURATION), 35);
        EXPECT_EQ(t.loadMode, 0);
        // the menu: "Reset Extras Tab" (10) and "Remove 2. Sample Area" (13)
        SetControlValue(TC_SATURATION, 20);
        SetControlValue(TC_EXPOSURE, 40);
        RunResetMenuChoice(&gFilterState, 10);
        EXPECT_EQ(GetControlValue(TC_SATURATION), 0);
        EXPECT_EQ(GetControlValue(TC_EXPOSURE), 40);
        t.sampleAreaCount = 2;
        t.sampleArea1[0] = 0, t.sampleArea1[1] = 9, t.sampleArea1[2] = 0, t.sampleArea1[3] = 9;
        RunResetMenuChoice(&gFilterState, 13);
        EXPECT_EQ(t.sampleAreaCount, 1.0);
        EXPECT_EQ(GetControlValue(TC_MEASURE_METHOD), MEAS_SAMPLE_AREA);
        // the area's mean colour is now the source box: Distinct8's top-left corner
        uint32_t mean = (uint32_t)DispatchControlEvent(TNCMD_MEASURE_SAMPLE, EV_USER, 0);
        EXPECT_EQ((uint32_t)t.sourceColor, mean);
        // no menu in Easy mode: the request is answered without one
        Choose(TC_MODE, MODE_EASY);
        EXPECT_EQ(DispatchControlEvent(TC_RESET, EV_MENU_REQUEST, 0), 1);
    });
}

TEST_F(TintoraWindowTest, APresetFromTheMenuAndUndoOfTheLastChange)
{
    WriteSettings(SettingsText());
    // a preset in the preset folder
    CreateDirectoryA(DataFile("Presets").c_str(), nullptr);
    WriteDataFile("Presets\\Warm.tnp", SettingsText().Set(TC_SATURATION, 45).Set(TC_SPLIT_VIEW, 3).Text());
    Run({Picture()}, [] {
        HMENU menu = CreatePopupMenu();
        ASSERT_TRUE(FillPresetMenu(kTintoraPresetMenu, 0, menu));
        ASSERT_EQ(GetMenuItemCount(menu), 1);
        DestroyMenu(menu);
        RunPresetMenuChoice(&gFilterState, 6);
        EXPECT_EQ(GetControlValue(TC_SATURATION), 45);
        EXPECT_EQ(GetControlValue(TC_SPLIT_VIEW), SPLIT_OFF) << "a preset leaves the view alone";
        char title[256];
        GetWindowTextA(gFilterWindow.window, title, sizeof title);
        EXPECT_STREQ(title, TINTORA_TITLE " - Last Preset: Warm.tnp");
        EXPECT_EQ(GetArrayData(13), nullptr) << "the path table is freed after the choice";
        // Undo before there was an earlier preview: nothing to undo, nothing set to 0
        for (int i = 0; i <= 128; i++)
            PutArrayCell(ARRAY_CAST_UNDO_SNAPSHOT, i, 0, 0, 0);
        RunPresetMenuChoice(&gFilterState, 4);
        EXPECT_EQ(GetControlValue(TC_SATURATION), 45);
        EXPECT_EQ(GetControlValue(TC_CAST_TYPE), CAST_AUTODETECT);
        EXPECT_EQ(State().sourceColor, 0x808080);
        // Undo: the settings of the preview before the last one
        SetControlValue(TC_EXPOSURE, 0);
        RenderNow();
        SetControlValue(TC_EXPOSURE, 120);
        SendCommand(TC_AUTO_CONTRAST, ACON_MANUAL);
        RenderNow();
        RunPresetMenuChoice(&gFilterState, 4);
        EXPECT_EQ(GetControlValue(TC_EXPOSURE), 0);
        EXPECT_EQ(GetControlValue(TC_AUTO_CONTRAST), ACON_NORMAL);
        EXPECT_EQ(GetControlRange(TC_CONTRAST, 1), 1500) << "Auto Contrast's range came back with it";
        EXPECT_EQ(GetControlValue(TC_MODE), MODE_EXPERT);
        // the menu's preview after Undo makes the undone settings the ones before: a second
        // Undo swaps back
        RunPresetMenuChoice(&gFilterState, 4);
        EXPECT_EQ(GetControlValue(TC_EXPOSURE), 120);
        EXPECT_EQ(GetControlValue(TC_AUTO_CONTRAST), ACON_MANUAL);
    });
}

TEST_F(TintoraWindowTest, SavingWritesTheLogWithLogSettingsOnAndNoViewReachesTheFile)
{
    WriteSettings(SettingsText().Set(TC_LOG_SETTINGS, 1));
    qvfix::Image image;
    image.w = 40, image.h = 30;
    image.px.assign((size_t)image.w * image.h * 3, 0);
    for (size_t i = 0; i < image.px.size(); i += 3)
        image.px[i] = 148, image.px[i + 1] = 128, image.px[i + 2] = 108;
    std::string picture = hostfix::WritePng("cast-148.png", image);
    std::string out = hostfix::Folder() + "tintora-saved.png";
    Run({picture}, [this, out] {
        TintoraState &t = State();
        // the cast removed by the boxes alone (no levels, no exposure fix, no Precise); every
        // view of the preview on
        Choose(TC_AUTO_CONTRAST, ACON_OFF);
        SetControlValue(TC_EXPOSURE_FIX, EXFIX_OFF);
        SetControlValue(TC_PRECISE, 0);
        SetControlValue(TC_CAST_TYPE, CAST_EXTREME);
        SetControlValue(TC_MEASURE_METHOD, MEAS_SAMPLE_AREA);
        t.sourceColor = (int)Rgb(148, 128, 108);
        t.targetColor = (int)Rgb(128, 128, 128);
        t.sampleAreaCount = 2;
        t.sampleArea1[0] = 2, t.sampleArea1[1] = 20, t.sampleArea1[2] = 2, t.sampleArea1[3] = 20;
        t.sampleArea2[0] = 5, t.sampleArea2[1] = 30, t.sampleArea2[2] = 5, t.sampleArea2[3] = 25;
        for (auto view : {std::make_pair((int)TC_SPLIT_VIEW, (int)SPLIT_RIGHT), std::make_pair((int)TC_MULTI, 1),
                          std::make_pair((int)TC_NEUTRAL, 1), std::make_pair((int)TC_SHOW_BLOWN, 1)})
            SetControlValue(view.first, view.second);
        RenderNow();
        DeleteFileA(out.c_str());
        snprintf(GetOutputPath(), OUTPUT_PATH_CHARS, "%s", out.c_str());
        ASSERT_NE(SaveNow(), 0);
        qvfix::Image saved = hostfix::ReadWithLibrary(out, 24);
        ASSERT_EQ(saved.w, 40);
        for (int y = 0; y < saved.h; y++)
            for (int x = 0; x < saved.w; x++)
                for (int c = 0; c < 3; c++)
                    ASSERT_EQ(saved.At(x, y, c), 128) << x << "," << y;
        // the log: the settings as a preset named after the image
        std::string log = ReadDataFile("logfiles\\cast-148.png.tnp");
        ASSERT_FALSE(log.empty());
        std::vector<std::string> lines = Lines(log);
        EXPECT_EQ(lines[0], "Tintora2.03");
        EXPECT_EQ(lines[2], "148");
        // with Log Settings off no log is written
        DeleteFileA(DataFile("logfiles\\cast-148.png.tnp").c_str());
        SetControlValue(TC_LOG_SETTINGS, 0);
        ASSERT_NE(SaveNow(), 0);
        EXPECT_TRUE(ReadDataFile("logfiles\\cast-148.png.tnp").empty());
    });
}

} // namespace

namespace {


TEST_F(TintoraWindowTest, WithTwoImagesTheFileMenuButtonSitsOnTheImagesTabsRow)
{
    WriteSettings(SettingsText());
    std::string a = hostfix::WritePng("two-a.png", hostfix::Distinct8(60, 40));
    std::string b = hostfix::WritePng("two-b.png", hostfix::Distinct8(50, 30));
    Run({a, b}, [] {
        ASSERT_TRUE(Shown(HC_IMAGES_TAB));
        EXPECT_EQ(GetControlPosition(HC_FILE_OPTIONS, 0), 87);
        EXPECT_EQ(GetControlPosition(HC_FILE_OPTIONS, 1), 8);
        EXPECT_TRUE(Shown(HC_FILE_OPTIONS));
    });
}

// The next dialog box of this thread (a message box, a file or colour dialog): its title and
// texts are kept and it is answered with a button (IDOK or IDCANCEL).
struct DialogSeen {
    std::string title, texts;
    bool seen = false;
};
DialogSeen gDialog;
int gDialogAnswer;

BOOL CALLBACK CollectText(HWND child, LPARAM)
{
    char text[512];
    GetWindowTextA(child, text, sizeof text);
    gDialog.texts += std::string(text) + "\n";
    return TRUE;
}

BOOL CALLBACK FindDialog(HWND w, LPARAM found)
{
    char cls[64];
    GetClassNameA(w, cls, sizeof cls);
    if (strcmp(cls, "#32770") == 0 && IsWindowVisible(w) && w != gFilterWindow.window) {
        *(HWND *)found = w;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerDialogTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, (LPARAM)&dialog);
    if (!dialog)
        return;
    KillTimer(nullptr, id);
    char title[256];
    GetWindowTextA(dialog, title, sizeof title);
    gDialog.title = title;
    gDialog.seen = true;
    EnumChildWindows(dialog, CollectText, 0);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(gDialogAnswer, BN_CLICKED), 0);
}

void AnswerNextDialog(int button)
{
    gDialog = DialogSeen();
    gDialogAnswer = button;
    SetTimer(nullptr, 0, 100, AnswerDialogTimer);
}

TEST_F(TintoraWindowTest, OwnDefaultsWithoutAPresetSaysSoAndACancelledChoiceKeepsTheOldOne)
{
    WriteSettings(SettingsText().Set(TC_ON_RESET, 3).Set(TC_SATURATION, 25));
    Run({Picture()}, [] {
        TintoraState &t = State();
        ASSERT_STREQ(t.ownDefaultsPath, "");
        // Reset with On Reset "Own Defaults" and none chosen: the box with an empty path line
        AnswerNextDialog(IDOK);
        Press(TC_RESET);
        EXPECT_TRUE(gDialog.seen);
        EXPECT_NE(gDialog.texts.find("Sorry, but the following preset file can't be opened:"), std::string::npos)
            << gDialog.texts;
        EXPECT_EQ(GetControlValue(TC_SATURATION), 25) << "nothing changed";
        EXPECT_EQ(t.loadMode, 0);
        // choosing Own Defaults again opens the dialog; Cancel keeps the path and the choice
        snprintf(t.ownDefaultsPath, sizeof t.ownDefaultsPath, "%s", "C:\\presets\\mine.tnp");
        Choose(TC_ON_RESET, 1);
        AnswerNextDialog(IDCANCEL);
        Choose(TC_ON_RESET, 3);
        EXPECT_TRUE(gDialog.seen);
        EXPECT_EQ(gDialog.title, "Select Preset (To be used as your default)");
        EXPECT_EQ(GetControlValue(TC_ON_RESET), 1);
        EXPECT_STREQ(t.ownDefaultsPath, "C:\\presets\\mine.tnp");
        // a second click on the selected source box opens the colour dialog; Cancel keeps it
        t.sourceColor = (int)Rgb(10, 20, 30);
        AnswerNextDialog(IDCANCEL);
        Press(TC_SOURCE_BOX);
        EXPECT_TRUE(gDialog.seen);
        EXPECT_EQ(t.sourceColor, (int)Rgb(10, 20, 30));
        EXPECT_EQ(t.selectedColorBox, 1);
    });
}

} // namespace
