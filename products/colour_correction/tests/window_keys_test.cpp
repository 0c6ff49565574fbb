// Tintora's window, run in this process: the keys it polls, the zoom combo and buttons, the
// picture over the window, the hover help and the language switch.
#include "tintora_window_fixture.h"
#include "host/host_texts.h"
#include "imaging/arrays.h"


using namespace tintora_test;

namespace {

// The keys held down, as the key poll reads them (down and pressed since the last reading),
// for one poll only: a poll begins with the first key of the table, and the key timer may
// tick again inside the poll's own work (a render lets the window handle its messages).
std::vector<int> gKeysDown;
int gPollsSeen;

SHORT WINAPI FakeKeyState(int key)
{
    if (key == VK_ADD)
        gPollsSeen++;
    if (gPollsSeen > 1)
        return 0;
    for (int k : gKeysDown)
        if (k == key)
            return (SHORT)0x8001;
    return 0;
}

// One tick of the key timer with these keys down (down and pressed since the last reading),
// with the focus on no list or value box. The poll reads keys only while the window is in the
// foreground, which another test's window may take: the tick is made again until the poll
// has read the keys (it reads the first key of the table first). False when it never did.
bool TickWithKeys(std::vector<int> keys)
{
    HWND w = gFilterWindow.window;
    for (int attempt = 0; attempt < 20; attempt++) {
        if (GetForegroundWindow() != w)
            SetForegroundWindow(w);   // only when it has to: other tests' windows need it too
        SetFocus(GetUsedControl(HC_OK)->window);
        gKeysDown = keys;
        gPollsSeen = 0;
        SetKeyStateReaderForTests(FakeKeyState);
        DispatchControlEvent(1, EV_TIMER, 0);
        gKeysDown.clear();
        if (gPollsSeen > 0)
            return true;
        Pump(50);
    }
    ADD_FAILURE() << "the window never stayed in the foreground";
    return false;
}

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
