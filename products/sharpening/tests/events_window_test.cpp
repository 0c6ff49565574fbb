// Keenwick's event handler on its real window: the setting reactions (separators, Method,
// Median, the Auto switch-offs, the view buttons, Fix Halos, double clicks on captions), the
// defaults with their Median rule, undo from the renderer's history, the preview slots with
// Copy Settings' store, the window commands that ask or tell the user (Suppress Scripting, the
// missing manual), the hover help, and Cancel writing the settings after a preference changed.
#include "keenwick_window_fixture.h"
#include "products/sharpening/keenwick_window.h"
#include "products/sharpening/product_texts.h"
#include "framework/event_road.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"
#include "imaging/work_arrays.h"

#include <stdlib.h>
#include <string>

using namespace keenwick_test;

namespace {

// A committed choice as the window reports it, without the control's action.
int Commit(int control, int value)
{
    const int previous = GetControlValue(control);
    SetControlValue(control, value);
    return DispatchControlEvent(control, EV_COMMAND, previous);
}

TEST_F(KeenwickWindowTest, SettingReactionsFollowTheirRules)
{
    Run({Picture()}, [&] {
        // separators: coming up from Two-Pass: Capture (3) the Workflow stops at One-Pass Pro,
        // coming down from One-Pass Pro at Two-Pass: Capture
        SetControlValue(KW_WORKFLOW, 3);
        Commit(KW_WORKFLOW, 2);
        EXPECT_EQ(GetControlValue(KW_WORKFLOW), 1);
        Commit(KW_WORKFLOW, 2);
        EXPECT_EQ(GetControlValue(KW_WORKFLOW), 3);
        EXPECT_EQ(GetControlState(190), -1);   // the capture pass's Sharpness shows
        EXPECT_EQ(GetControlState(92), 0);
        Commit(KW_WORKFLOW, WORKFLOW_ONE_PASS_CLASSIC);
        EXPECT_EQ(GetControlState(92), -1);
        EXPECT_EQ(GetControlState(102), 0);

        // Single Radius while Surface is Soft: Surface Off, the single radius layout
        SetControlValue(KW_AUTO_SURFACE, 8);
        Commit(KW_METHOD, METHOD_SINGLE);
        EXPECT_EQ(GetControlValue(KW_AUTO_SURFACE), 0);
        EXPECT_EQ(GetControlState(KW_RADIUS), -1);
        EXPECT_EQ(GetControlState(KW_MIN_RADIUS), 0);
        EXPECT_EQ(GetControlState(KW_SURFACE_SHARE), -1);
        EXPECT_EQ(std::string(GetControlText(119)), KeenwickShortText(50));
        Commit(KW_METHOD, METHOD_DUAL);
        EXPECT_EQ(GetControlState(KW_SURFACE_SHARE), 0);
        EXPECT_EQ(GetControlState(KW_SURFACE_RADIUS), -1);

        // Median on: the surface radius in whole pixels; Surface Very Soft keeps Median, a
        // sharpening Surface (Medium) turns it off and the radius back to tenths
        SetControlValue(KW_SURFACE_RADIUS, 47);
        Commit(KW_MEDIAN, 1);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 4);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 16);
        Commit(KW_AUTO_SURFACE, 9);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 1);
        Commit(KW_AUTO_SURFACE, 4);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 0);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 40);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 320);

        // the Auto mirrors, and the edge Sharpen moved by hand switches them off
        Commit(KW_AUTO_SHARPNESS, 5);
        EXPECT_EQ(GetControlValue(190), 5);
        EXPECT_EQ(GetControlValue(192), 5);
        EXPECT_EQ(GetControlValue(133), 5);
        DispatchControlEvent(KW_EDGE_SHARPEN, EV_VALUE_CHANGED, 0);
        for (int n : {92, 190, 192, 133})
            EXPECT_EQ(GetControlValue(n), 0) << n;
        SetControlValue(KW_AUTO_INTENSITY, 1);
        DispatchControlEvent(KW_INTENSITY, EV_VALUE_CHANGED, 0);
        EXPECT_EQ(GetControlValue(KW_AUTO_INTENSITY), 0);

        // the edge-mask view buttons: one at a time
        Commit(152, 1);
        EXPECT_EQ(GetControlValue(KW_EDGE_MASK_VIEW), 3);
        Commit(155, 1);
        EXPECT_EQ(GetControlValue(KW_EDGE_MASK_VIEW), 6);
        EXPECT_EQ(GetControlValue(152), 0);
        Commit(155, 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_MASK_VIEW), 0);

        // double clicks: "Fix Halos" sets its four choices to Default without touching the
        // limits; committing one of them then sets the four limits
        for (int n : {228, 229, 231, 233})
            SetControlValue(n, 0);
        SetControlValue(KW_WHITE_HALO, 7);
        EXPECT_EQ(DispatchControlEvent(236, EV_DOUBLE_CLICK, 0), 1);
        for (int n : {228, 229, 231, 233})
            EXPECT_EQ(GetControlValue(n), 3) << n;
        EXPECT_EQ(GetControlValue(KW_WHITE_HALO), 7);
        Commit(228, 3);
        EXPECT_EQ(GetControlValue(KW_WHITE_HALO), 96);
        EXPECT_EQ(GetControlValue(KW_BLACK_HALO), 96);
        EXPECT_EQ(GetControlValue(KW_WHITE_PEAK), 32);
        EXPECT_EQ(GetControlValue(KW_BLACK_PEAK), 32);
        SetControlValue(KW_ON_START_UP, 0);
        DispatchControlEvent(211, EV_DOUBLE_CLICK, 0);
        EXPECT_EQ(GetControlValue(KW_ON_START_UP), 2);

        // Easy Mode: an Output shows none of the output controls, the radios still follow
        SetControlValue(KW_MODE, MODE_EASY);
        SetControlValue(KW_WORKFLOW, WORKFLOW_ONE_PASS_PRO);
        Commit(KW_OUTPUT, OUTPUT_CONTONE);
        EXPECT_EQ(GetControlState(53), 0);
        EXPECT_EQ(GetControlValue(KW_PRINT), 1);
        EXPECT_EQ(GetControlValue(KW_DISPLAY), 0);
        SetControlValue(KW_MODE, MODE_ADVANCED);
        Commit(KW_OUTPUT, OUTPUT_CONTONE);
        EXPECT_EQ(GetControlState(53), -1);
        EXPECT_EQ(GetControlState(184), -1);
    });
}

TEST_F(KeenwickWindowTest, DefaultsResetsUndoAndPreviewSlots)
{
    Run({Picture()}, [&] {
        // R twice gives what R once gives; Version 1 Defaults switches Evaluate and v1 Logic
        // on, and the next Default Settings reset switches them off again
        SetControlValue(KW_EVALUATE, 0);
        SetControlValue(KW_V1_LOGIC, 0);
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        std::vector<int> once(240), twice(240);
        for (int n = 0; n < 240; n++)
            once[n] = GetControlValue(n);
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        for (int n = 0; n < 240; n++)
            twice[n] = GetControlValue(n);
        EXPECT_EQ(once, twice);
        DispatchControlEvent(KW_RESET, EV_USER, 1);
        EXPECT_EQ(GetControlValue(KW_EVALUATE), 1);
        EXPECT_EQ(GetControlValue(KW_V1_LOGIC), 1);
        EXPECT_EQ(GetControlValue(KW_MASK_REMOVE), 16);
        EXPECT_EQ(GetControlValue(KW_ON_RESET), 0);   // the reset kind is set back
        DispatchControlEvent(KW_RESET, EV_USER, 0);
        EXPECT_EQ(GetControlValue(KW_EVALUATE), 0);
        EXPECT_EQ(GetControlValue(KW_V1_LOGIC), 0);
        EXPECT_EQ(GetControlValue(KW_MASK_REMOVE), 8);
        EXPECT_EQ(std::string(gFilterState.infoStrings[2]), "Keenwick 2.09");

        // Noise Reduction keeps Median on with a radius of 4 pixels; another mode turns it off
        // and 4 becomes 40 tenths (Special Effect: no Auto choice derives the radius anew)
        SetControlValue(KW_MODE, MODE_NOISE_REDUCTION);
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 1);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 4);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 16);
        SetControlValue(KW_MODE, MODE_SPECIAL_EFFECT);
        DispatchControlEvent(KWCMD_DEFAULTS, EV_USER, 0);
        EXPECT_EQ(GetControlValue(KW_MEDIAN), 0);
        EXPECT_EQ(GetControlValue(KW_SURFACE_RADIUS), 40);
        EXPECT_EQ(GetControlRange(KW_SURFACE_RADIUS, 1), 320);
        SetControlValue(KW_MODE, MODE_ADVANCED);

        // the final render's padding follows the radii; every preview gets 34
        SetControlValue(KW_METHOD, METHOD_SINGLE);
        SetControlValue(KW_WIDTH, 20);
        SetControlValue(KW_NOISE_SIZE, 30);
        SetControlValue(KW_RADIUS, 9);
        RenderPaddingOn() = 0;
        DispatchControlEvent(KWCMD_RENDER_PADDING, EV_USER, 0);
        EXPECT_EQ(gFilterState.persistedB[0], 34);
        EXPECT_EQ(RenderPaddingOn(), 1);
        const int previewFlag = gFilterState.previewFlag, zoom = gFilterState.zoom;
        gFilterState.previewFlag = 0;
        gFilterState.zoom = 1;
        DispatchControlEvent(KWCMD_RENDER_PADDING, EV_USER, 0);
        EXPECT_EQ(gFilterState.persistedB[0], 8);
        SetControlValue(KW_NOISE_SIZE, 10);
        DispatchControlEvent(KWCMD_RENDER_PADDING, EV_USER, 0);
        EXPECT_EQ(gFilterState.persistedB[0], 6);
        gFilterState.previewFlag = previewFlag;
        gFilterState.zoom = zoom;

        // (the Auto choices off, so that no derivation overwrites the values under test)
        for (int n : {91, 92, 93, 190, 191, 192, 133, 135, (int)KW_AUTO_INTENSITY})
            SetControlValue(n, 0);
        // undo: column 0 of the history (the previous render's settings) comes back, the
        // Workflow's layout with it
        ASSERT_NE(GetArrayData(ARRAY_SETTINGS_HISTORY), nullptr);
        for (int n = 0; n < 240; n++)
            PutArrayCell(ARRAY_SETTINGS_HISTORY, n, 0, 0, GetControlValue(n));
        PutArrayCell(ARRAY_SETTINGS_HISTORY, KW_EDGE_SHARPEN, 0, 0, 333);
        PutArrayCell(ARRAY_SETTINGS_HISTORY, KW_WORKFLOW, 0, 0, WORKFLOW_TWO_PASS_CAPTURE);
        PutArrayCell(ARRAY_SETTINGS_HISTORY, HISTORY_SAMPLE, 0, 0, 11);       // x0
        PutArrayCell(ARRAY_SETTINGS_HISTORY, HISTORY_SAMPLE + 3, 0, 0, 44);   // y1
        // before a second render there is nothing to undo (the column holds no render's settings)
        KeenwickState &product = KeenwickStateOf(&gFilterState);
        const double renders = product.historyCount;
        product.historyCount = 1;
        const int before = GetControlValue(KW_EDGE_SHARPEN);
        DispatchControlEvent(KWCMD_UNDO, EV_USER, 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), before);
        product.historyCount = renders > 2 ? renders : 2;
        DispatchControlEvent(KWCMD_UNDO, EV_USER, 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 333);
        EXPECT_EQ(GetControlValue(KW_WORKFLOW), WORKFLOW_TWO_PASS_CAPTURE);
        EXPECT_EQ(GetControlState(190), -1);
        EXPECT_EQ(KeenwickStateOf(&gFilterState).sampleArea[0], 11);
        EXPECT_EQ(KeenwickStateOf(&gFilterState).sampleArea[3], 44);

        // preview slots: an empty slot starts with the settings of the one left, and going
        // back restores the first exactly
        for (int s = 1; s < 3; s++)
            PutArrayCell(ARRAY_SETTINGS_STORE, KW_STORE_FILLED, s, 0, 0);
        SetControlValue(KW_EDGE_SHARPEN, 555);
        Commit(KW_PREVIEW_SLOTS, 1);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 555);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 0, 0), 555);
        SetControlValue(KW_EDGE_SHARPEN, 666);
        Commit(KW_PREVIEW_SLOTS, 0);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 555);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, KW_EDGE_SHARPEN, 1, 0), 666);
        EXPECT_EQ(GetArrayCell(ARRAY_SETTINGS_STORE, 230, 1, 0), 1);
    });
}

TEST_F(KeenwickWindowTest, WindowCommandsAskAndTell)
{
    Run({Picture()}, [&] {
        // Suppress Scripting asks; No switches it off again
        AnswerWelcomeQuestion(IDNO);
        Choose(202, 1);
        EXPECT_NE(gQuestion.find("Suppress Scripting"), std::string::npos);
        EXPECT_EQ(GetControlValue(202), 0);
        // the manual is not beside this program: its message names the folder and the file
        AnswerWelcomeQuestion(IDOK);
        Press(112);
        EXPECT_NE(gQuestion.find("ManualKW2.htm"), std::string::npos) << gQuestion;
        EXPECT_NE(gQuestion.find("can't be found"), std::string::npos) << gQuestion;
        // hover help: the control's row, the missing row's apology, nothing with help off
        SetControlValue(KW_HELP_SWITCH, 1);
        EXPECT_EQ(DispatchControlEvent(KW_EDGE_SHARPEN, EV_MOUSE_ENTER, 0), 1);
        EXPECT_EQ(std::string(GetControlText(KW_HELP_BOX)), KeenwickLongText(KW_EDGE_SHARPEN));
        EXPECT_EQ(DispatchControlEvent(KW_PICTURE, EV_MOUSE_ENTER, 0), 1);
        EXPECT_EQ(std::string(GetControlText(KW_HELP_BOX)), "Sorry, no description available...");
        SetControlValue(KW_HELP_SWITCH, 0);
        EXPECT_EQ(DispatchControlEvent(KW_EDGE_SHARPEN, EV_MOUSE_ENTER, 0), 0);
        // the cycle switch turns over at each press
        Press(210);
        EXPECT_EQ(GetControlValue(210), 1);
        Press(210);
        EXPECT_EQ(GetControlValue(210), 0);
        // the preference changed: Cancel keeps the settings file
        SetControlValue(KW_EDGE_SHARPEN, 1234);
        DispatchControlEvent(254, EV_COMMAND, 0);
    });
    EXPECT_EQ(atoi(Lines(ReadDataFile("Keenwick2.ini")).at(3 + KW_EDGE_SHARPEN).c_str()), 1234);
}

// The items of a combo box as its list shows them.
std::vector<std::string> Items(int control)
{
    std::vector<std::string> items;
    HWND box = GetUsedControl(control)->window;
    const int count = (int)SendMessageA(box, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        SendMessageA(box, CB_GETLBTEXT, i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

int DragModeControls()
{
    int count = 0;
    for (int n = 0; n < 240; n++) {
        ControlEntry *c = GetUsedControl(n);
        count += c && (c->properties & CP_DRAG_MODE) ? 1 : 0;
    }
    return count;
}

TEST_F(KeenwickWindowTest, InstantPreviewTheSettingsLogAndTheOutputListsInBothLanguages)
{
    const std::string picture = Picture();
    Run({picture}, [&] {
        // Instant Preview: every control renders while it is dragged; off again, none does
        Choose(203, 1);
        EXPECT_GT(DragModeControls(), 100);
        EXPECT_TRUE(GetUsedControl(KW_EDGE_SHARPEN)->properties & CP_DRAG_MODE);
        Choose(203, 0);
        EXPECT_EQ(DragModeControls(), 0);

        // the log of the image: "<name with its extension>.kwp" in the logfiles folder, read
        // back by Reset "Logged Settings"; a missing log is said so
        CreateDirectoryA(DataFile("logfiles").c_str(), nullptr);
        const std::string name = picture.substr(picture.rfind('\\') + 1);
        const std::string log = "logfiles\\" + name + ".kwp";
        SetControlValue(38, 0);
        SetControlValue(KW_EDGE_SHARPEN, 444);
        DispatchControlEvent(KWCMD_WRITE_LOG, EV_USER, 0);
        EXPECT_EQ(GetFileAttributesA(DataFile(log.c_str()).c_str()), INVALID_FILE_ATTRIBUTES) << "logged while off";
        SetControlValue(38, 1);
        DispatchControlEvent(KWCMD_WRITE_LOG, EV_USER, 0);
        const std::vector<std::string> lines = Lines(ReadDataFile(log.c_str()));
        ASSERT_EQ(lines.size(), 3u + 240u + 1u);
        EXPECT_EQ(lines[3 + KW_EDGE_SHARPEN], "444");
        SetControlValue(KW_EDGE_SHARPEN, 5);
        DispatchControlEvent(KW_RESET, EV_USER, 4);
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 444);
        DeleteFileA(DataFile(log.c_str()).c_str());
        AnswerWelcomeQuestion(IDOK);
        DispatchControlEvent(KW_RESET, EV_USER, 4);
        EXPECT_EQ(gQuestion, "Sorry, no logged settings were found for the current image.");
        EXPECT_EQ(GetControlValue(KW_EDGE_SHARPEN), 444);

        // the Output lists with the image's resolution and the printers' own, in English and
        // in German
        const int ppi = (int)(gFilterRecord->imageHRes / 65536.0);
        const std::string autoItem = "Auto (" + std::to_string(ppi) + " ppi)";
        SetControlValue(KW_MODE, MODE_ADVANCED);
        SetControlValue(KW_WORKFLOW, WORKFLOW_ONE_PASS_PRO);
        struct Case {
            int language, output, control;
            std::vector<std::string> items;
        };
        const Case cases[] = {
            {0, OUTPUT_CONTONE, 184, {autoItem, "80 ppi", "150 ppi", "200 ppi", "300 ppi", "400 ppi", "500 ppi"}},
            {0, OUTPUT_HALFTONE, 62, {autoItem, "lpi * 2", "lpi * 1.5"}},
            {1, OUTPUT_HALFTONE, 62, {autoItem, "lpi * 2", "lpi * 1,5"}},
            {0, 6, 55, {"Draft 300 dpi", "Fast 600 dpi", "Std. 1200 dpi", "High 2400 dpi", "Fine 4800+ dpi"}},
            {1, 6, 55, {"Entwurf 300 dpi", "Schnell 600 dpi", "Standard 1200 dpi", "Hoch 2400 dpi", "Fein 4800+ dpi"}},
            {1, 7, 55, {"Entwurf 360 dpi", "Normal 720 dpi", "Foto 1440 dpi", "Optimal 2880 dpi", "RPM 5760+ dpi"}},
            {1, 7, 84, {autoItem, "180 ppi", "270 ppi", "360 ppi", "540 ppi", "720 ppi"}},
            {1, 9, 55, {"Entwurf 300 dpi", "Schnell 600 dpi", "Normal 1200 dpi", "Optimal 2400 dpi", "Max 4800+ dpi"}},
            {0, 8, 84, {autoItem, "150 ppi", "225 ppi", "300 ppi", "450 ppi", "600 ppi"}},
        };
        for (const Case &c : cases) {
            SetControlValue(216, c.language);
            SetControlValue(c.control, 1);
            Commit(KW_OUTPUT, c.output);
            EXPECT_EQ(Items(c.control), c.items) << "output " << c.output << ", language " << c.language;
            EXPECT_EQ(GetControlValue(c.control), 1) << "the choice is kept";
            EXPECT_EQ(GetControlState(c.control), -1) << c.control;
        }
        SetControlValue(216, 0);
    });
}

}   // namespace
