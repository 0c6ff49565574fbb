// Message boxes, popup menus, the colour dialogs, the file dialogs and the window placed from
// the dialog-state file, under Wine. The window tests run the real filter window with the
// test product: the host on the test's main thread, a driver thread acting as the user.
#include <gtest/gtest.h>
#include "framework/common_dialogs.h"
#include "framework/controls.h"
#include "framework/data_files.h"
#include "framework/event_road.h"
#include "framework/filter_window.h"
#include "framework/host_services.h"
#include "framework/language_texts.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/skins.h"
#include "framework/system_info.h"
#include "framework/utilities.h"
#include "framework/window_layout.h"
#include "host/run_host.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"
#include "test_product.h"
#include "window_driver.h"

#include <atomic>
#include <functional>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <thread>
#include <vector>

using namespace testdriver;

namespace {

// ------------------------------------------------------------------ message boxes

struct MessageBoxes : ::testing::Test {
    // These tests never call ResetTestProduct, so the state that message boxes depend on is set
    // here by hand. With previewFlag 0 and no filter window, a box has no owner unless a test
    // changes both.
    void SetUp() override
    {
        strcpy(gFilterState.infoStrings[2], TEST_PRODUCT_TITLE);
        gFilterState.previewFlag = 0;
        gFilterState.filterWindow = nullptr;
    }
};

TEST_F(MessageBoxes, ErrorBoxShowsThePathOnTheSecondLine)
{
    // The answerer has to exist before the box is shown, because ShowErrorBox does not return
    // until someone closes the box. The answerer presses the given button and keeps what it saw
    // for the checks below.
    MessageBoxAnswerer answerer(IDOK, {"Error"});
    EXPECT_EQ(ShowErrorBox("Unable to open the file\n%s", "C:\\img\\x.tif"), IDOK);
    std::vector<SeenBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "Unable to open the file\nC:\\img\\x.tif");
}

TEST_F(MessageBoxes, InfoBoxAndQuestionCarryTheProductTitle)
{
    {
        // The box caption is the product title itself. In the text, the !T mark turns into the
        // same title and the escaped ampersand becomes a plain one.
        MessageBoxAnswerer answerer(IDOK, {TEST_PRODUCT_TITLE});
        EXPECT_EQ(ShowInfoBox("!T is ready &amp; waiting"), IDOK);
        std::vector<SeenBox> seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, TEST_PRODUCT_TITLE " is ready & waiting");
    }
    {
        MessageBoxAnswerer answerer(IDNO, {TEST_PRODUCT_TITLE});
        EXPECT_EQ(AskYesNo("Apply to all %d images?", 3), IDNO);
        // The same answerer serves the second question with another button, so Seen() then holds
        // both boxes in order, and the return value must follow the button instead of being fixed.
        answerer.SetButton(IDYES);
        EXPECT_EQ(AskYesNo("Sure?"), IDYES);
        std::vector<SeenBox> seen = answerer.Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].text, "Apply to all 3 images?");
    }
    {
        MessageBoxAnswerer answerer(IDCANCEL, {"Own caption"});
        EXPECT_EQ(ShowMessageBox(MB_OKCANCEL | MB_ICONWARNING, "Own caption", "%s", "text"), IDCANCEL);
        EXPECT_EQ(answerer.Seen().size(), 1u);
    }
}

TEST_F(MessageBoxes, TextsAreCutAt1023Characters)
{
    MessageBoxAnswerer answerer(IDOK, {"Error"});
    // 2000 characters go in and 1023 come out, which together with the terminating zero makes 1024
    // bytes. The cut applies to the text after formatting, since the format itself is just two
    // characters long.
    std::string longText(2000, 'a');
    ShowErrorBox("%s", longText.c_str());
    std::vector<SeenBox> seen = answerer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, std::string(1023, 'a'));
}

// Shows an error box on this thread and reports the window that owned it.
HWND OwnerOfErrorBox()
{
    // The start value differs from nullptr on purpose: a null owner is a valid result in the batch
    // case, while -1 left in place means that the box was never found.
    HWND owner = (HWND)-1;
    // ShowErrorBox blocks the calling thread, so a second thread has to find the box and close it.
    std::thread driver([&] {
        HWND box = WaitForWindow("#32770", "Error", 10000);
        if (!box)
            return;
        // The owner is read before OK is pressed, because afterwards the box is gone and its
        // handle no longer tells anything.
        owner = GetWindow(box, GW_OWNER);
        PressButton(box, IDOK);
    });
    ShowErrorBox("owned?");
    // The driver writes the local owner by reference, so it must have ended before the value is
    // read and the function returns.
    driver.join();
    return owner;
}

TEST_F(MessageBoxes, OwnedByTheFilterWindowOnlyWhilePreviewsRun)
{
    // A bare popup window is enough to play the filter window here, since the test compares
    // nothing but the owner's handle.
    HWND window = CreateWindowExA(0, "STATIC", "filter", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    gFilterState.filterWindow = window;
    gFilterState.previewFlag = 1;
    EXPECT_EQ(OwnerOfErrorBox(), window);
    // The window handle stays set, so the null owner in the second check can come from nothing but
    // the changed flag.
    gFilterState.previewFlag = 0;   // a batch run
    EXPECT_EQ(OwnerOfErrorBox(), nullptr);
    // The global is cleared before the window is destroyed, so that no later box is given a dead
    // handle as its owner.
    gFilterState.filterWindow = nullptr;
    DestroyWindow(window);
}

// ------------------------------------------------------------------ the filter window

struct DialogWindowTest : ::testing::Test {
    // Each test starts from a fresh test product and then sets its own hooks. A test that runs the
    // host several times calls ResetTestProduct again itself, because SetUp runs once per test.
    void SetUp() override { ResetTestProduct(); }
    // Runs the host on this thread and drive(window) on a driver thread, then ends the run.
    void Run(const std::function<void(HWND)> &drive)
    {
        // The id is taken on the thread that will run the host, before the driver starts. The
        // driver needs it to post WM_QUIT there if the window does not end.
        DWORD mainThread = GetCurrentThreadId();
        std::thread driver([&] {
            HWND w = WaitForWindow("#32770", TEST_PRODUCT_TITLE, 15000);
            EXPECT_NE(w, nullptr) << "the filter window did not appear";
            if (w)
                drive(w);
            // Cancel is posted, not sent, so the driver does not wait inside the window's own
            // shutdown. A failed ASSERT in drive returns from that lambda alone, so this line is
            // still reached and the run still ends.
            if (w && IsWindow(w))
                PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            // A hidden window counts as ended too. If the window never came or stays open for 10
            // seconds, the failure is recorded and WM_QUIT is posted, so that a message loop on
            // the main thread can finish instead of hanging the test program.
            if (!w || !WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 10000)) {
                ADD_FAILURE() << "the filter window did not end";
                PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
            }
        });
        // The host takes over this thread until the run ends. After the join, the variables that
        // drive filled by reference can be read without a race, which is why tests check most
        // results after Run.
        RunHost();
        driver.join();
    }
};

// ------------------------------------------------------------------ menus

std::atomic<int> gMenuChosen{-1};
// Starts at -1 because 0 is the value the test expects; a handler that never ran would otherwise
// pass the check.
int gZeroIdResult = -1;
POINT gMenuExpected;
HMENU gMenu;

// Runs on the host's thread when the window is first shown. TrackPopupMenuAt blocks until a choice
// is made, so the menu handle is kept in a global where the driver thread can query the open menu
// meanwhile.
int TrackMenuWhenShown(FilterState *, int control, int event, int)
{
    if (event != EV_FIRST_SHOWN || control != 0)
        return 0;
    gMenu = CreatePopupMenu();
    InsertMenuEntrySimple(gMenu, 1, "One", 0, nullptr);
    InsertMenuEntry(gMenu, 2, "---", 0, 1, nullptr);
    InsertMenuEntry(gMenu, 3, "Three", MFS_CHECKED, 1, nullptr);
    // An entry with id 0 is refused: the call returns 0 and the menu keeps its three entries,
    // which the driver's count of 3 confirms.
    gZeroIdResult = InsertMenuEntry(gMenu, 0, "Zero", 0, 0, nullptr);
    gMenuExpected = PopupMenuPosition(10, 20);
    // gMenuChosen changes only when the menu has closed. The driver waits for exactly that change,
    // so everything the test needs from this handler apart from the clean-up is set before it.
    gMenuChosen = TrackPopupMenuAt(gMenu, 0, 10, 20, 0);
    DestroyPopupMenu(gMenu);
    gMenu = nullptr;
    return 0;
}

TEST_F(DialogWindowTest, PopupMenuOpensAtItsDialogUnitPlaceAndReturnsTheChoice)
{
    gTestHooks.handleEvent = TrackMenuWhenShown;
    gMenuChosen = -1;
    RECT menuRect = {};
    POINT expected = {};
    int count = 0;
    MENUITEMINFOA separator = {}, radio = {};
    Run([&](HWND w) {
        // #32768 is the system's window class for popup menus. Such a window has no caption to
        // search for, hence the null title.
        HWND menu = WaitForWindow("#32768", nullptr, 10000);
        ASSERT_NE(menu, nullptr);
        GetWindowRect(menu, &menuRect);
        // (10, 20) dialog units, 3 and 2 more on Windows Vista and later, below the caption
        bool vista = GetWindowsVersionClass() > 10;
        // The offset sits in right and bottom because MapDialogRect scales a rectangle from dialog
        // units to pixels. On Vista and later (10, 20) becomes (13, 22) units before scaling.
        RECT du = {0, 0, 10 + (vista ? 3 : 0), 20 + (vista ? 2 : 0)};
        MapDialogRect(w, &du);
        RECT outer, client;
        GetWindowRect(w, &outer);
        GetClientRect(w, &client);
        // Height outside the client area minus width outside it leaves the caption, as the borders
        // cancel out. With an outer size of 300 x 230 and a client of 294 x 200 this gives 30 - 6
        // + 1 = 25.
        int caption = (outer.bottom - outer.top - client.bottom) - (outer.right - outer.left - client.right) + 1;
        // The offset counts from the outer corner of the window, not from the client corner, so
        // the caption height has to be added to the vertical part.
        expected = {outer.left + du.right, outer.top + du.bottom + caption};
        count = GetMenuItemCount(gMenu);
        separator.cbSize = radio.cbSize = sizeof(MENUITEMINFOA);
        separator.fMask = radio.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        // TRUE asks by position, counted from zero: position 1 is the separator and position 2 the
        // entry "Three". The query must happen while the menu is open, as the handler destroys it
        // right after the choice.
        GetMenuItemInfoA(gMenu, 1, TRUE, &separator);
        GetMenuItemInfoA(gMenu, 2, TRUE, &radio);
        // The first Down selects "One", the second skips the separator and lands on "Three", and
        // Return chooses it, so id 3 is expected. The keys go to the filter window because the
        // menu loop runs on its thread.
        for (int key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
            PostMessageA(w, WM_KEYDOWN, key, 0);
            PostMessageA(w, WM_KEYUP, key, 0xC0000000);
        }
        // Returning earlier would let Run post its Cancel while the menu is still open.
        EXPECT_TRUE(WaitUntil([] { return gMenuChosen != -1; }, 5000));
    });
    EXPECT_EQ(gMenuChosen, 3);
    EXPECT_EQ(gZeroIdResult, 0);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
    EXPECT_TRUE(radio.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(radio.fState & MFS_CHECKED);
    EXPECT_EQ(radio.wID, 3u);
    EXPECT_EQ(gMenuExpected.x, expected.x);
    EXPECT_EQ(gMenuExpected.y, expected.y);
    EXPECT_EQ(menuRect.left, expected.x);
    EXPECT_EQ(menuRect.top, expected.y);
}

// Entries go in as 3, 1, 2 and must read back as 1, 2, 3, so an id decides the place and not the
// order of the calls. Id 0 is refused and adds nothing, which leaves four entries with the
// submenu.
TEST(Menus, EntriesAreInsertedByTheirIds)
{
    HMENU menu = CreatePopupMenu();
    EXPECT_EQ(InsertMenuEntrySimple(menu, 3, "Three", 0, nullptr), 1);
    EXPECT_EQ(InsertMenuEntrySimple(menu, 1, "One", MFS_GRAYED, nullptr), 1);
    EXPECT_EQ(InsertMenuEntrySimple(menu, 2, "Two", 0, nullptr), 1);
    EXPECT_EQ(InsertMenuEntrySimple(menu, 0, "None", 0, nullptr), 0);
    HMENU sub = CreatePopupMenu();
    EXPECT_EQ(InsertMenuEntrySimple(menu, 9, "More", 0, sub), 1);   // beyond the end: appended
    ASSERT_EQ(GetMenuItemCount(menu), 4);
    char text[16];
    const char *expected[] = {"One", "Two", "Three", "More"};
    for (int i = 0; i < 4; i++) {
        GetMenuStringA(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, expected[i]);
    }
    EXPECT_EQ(GetSubMenu(menu, 3), sub);
    EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
    // no toolbar: no hook
    EXPECT_EQ(InstallToolbarMenuHook(5), nullptr);
    // 400 is one past the last index of a table with 400 slots, so it also checks the range limit,
    // whereas 5 is an ordinary index without a toolbar.
    EXPECT_EQ(InstallToolbarMenuHook(400), nullptr);
    DestroyPopupMenu(menu);
}

const int kToolbar = 57;
struct HookOutcome {
    // In the numbers below -2 means not recorded yet, because -1 is a real value meaning that no
    // button is hot.
    bool installed = false;
    int hotAfterOwn = -2, hotAfterOther = -2, barHot = -2, hotAfterRemoval = -2;
};
HookOutcome gHook;

// The screen point at the centre of the toolbar's button.
POINT ButtonCentre(HWND bar, int button)
{
    RECT r = {};
    // The toolbar reports the rectangle in its own client coordinates, while a message's pt holds
    // screen coordinates, so the centre is converted before use.
    SendMessageA(bar, TB_GETITEMRECT, (WPARAM)button, (LPARAM)&r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(bar, &p);
    return p;
}

// A mouse move inside a menu loop over the given point, as the menu loop hands it to the
// message-filter hooks.
void MoveInMenu(POINT p)
{
    MSG msg = {};
    msg.hwnd = gFilterWindow.window;
    msg.message = WM_MOUSEMOVE;
    msg.pt = p;
    // CallMsgFilterA hands the message straight to the installed message-filter hooks. No menu has
    // to be open and the real mouse is not moved, which makes the result repeatable.
    CallMsgFilterA(&msg, MSGF_MENU);
}

int HookToolbarWhenShown(FilterState *, int control, int event, int)
{
    if (event != EV_FIRST_SHOWN || control != 0)
        return 0;
    CreateControl(kToolbar, CK_TOOLBAR, "File\nEdit\nView", 10, 10, 150, 14, 0, 0, 0, -1);
    ControlEntry *bar = GetUsedControl(kToolbar);
    // Leaving here keeps gHook at its start values; the driver's wait then runs out after 5
    // seconds and the checks fail instead of crashing on a null entry.
    if (!bar || !bar->window)
        return 0;
    SetControlValue(kToolbar, 0);   // the menu of "File" is open
    // With -1 as the start value, a move over "File" must leave it alone, while a move over "View"
    // must set it to 2.
    bar->hotItem = -1;
    HHOOK hook = InstallToolbarMenuHook(kToolbar);
    gHook.installed = hook != nullptr;
    MoveInMenu(ButtonCentre(bar->window, 0));   // over the open menu's own button
    gHook.hotAfterOwn = bar->hotItem;
    MoveInMenu(ButtonCentre(bar->window, 2));   // over "View"
    gHook.hotAfterOther = bar->hotItem;
    // The hot item is also asked from the toolbar window itself, so that the stored field and what
    // the bar displays are both checked.
    gHook.barHot = (int)SendMessageA(bar->window, TB_GETHOTITEM, 0, 0);
    RemoveWindowsHook(hook);
    // Reset once more, so that a hook still at work would show itself by writing 1 for the middle
    // button.
    bar->hotItem = -1;
    MoveInMenu(ButtonCentre(bar->window, 1));   // the hook is gone
    gHook.hotAfterRemoval = bar->hotItem;
    return 0;
}

TEST_F(DialogWindowTest, ToolbarMenuHookMovesToTheButtonUnderTheMouse)
{
    gTestHooks.handleEvent = HookToolbarWhenShown;
    gHook = HookOutcome();
    // hotAfterRemoval is the last field the handler writes, so once it differs from -2 the others
    // are filled as well.
    Run([&](HWND) { WaitUntil([] { return gHook.hotAfterRemoval != -2; }, 5000); });
    EXPECT_TRUE(gHook.installed);
    EXPECT_EQ(gHook.hotAfterOwn, -1);
    EXPECT_EQ(gHook.hotAfterOther, 2);
    EXPECT_EQ(gHook.barHot, 2);
    EXPECT_EQ(gHook.hotAfterRemoval, -1);
}

// ------------------------------------------------------------------ colour dialogs

const int kColourControl = 15;
#if QV_CONTROL_SLOTS == 400
// The index must lie inside the control table: 374 fits when there are 400 slots but would be out
// of range with 256, where 200 is used.
const int kPreviewSwitch = 374;
#else
const int kPreviewSwitch = 200;
#endif
// The three parts differ, so a test would notice if red, green and blue were mixed up.
const COLORREF kInitial = RGB(10, 20, 30);

int gColourLanguage;
int gColourSwitch;
// -2 means the dialog has not returned. ChooseColorWithPreview gives -1 for Cancel and the colour
// itself for OK, neither of which can be mistaken for it.
std::atomic<int> gColourResult{-2};
std::vector<int> gRenderedColours;
int (*gRealRenderPreview)(FilterCallState *);

int RecordingRenderPreview(FilterCallState *callState)
{
    // Notes the colour the control holds at the moment of each render and then passes the call on,
    // so the preview still works as usual and the test can replay the order of colours.
    gRenderedColours.push_back(gFilterState.controlValues[kColourControl]);
    return gRealRenderPreview ? gRealRenderPreview(callState) : 0;
}

int MarkColourControls(FilterState *)
{
    CreateControl(kColourControl, CK_OWNERDRAW, "", 20, 20, 40, 14, 0, 0, 0, -1);
    CreateControl(kPreviewSwitch, CK_CHECKBOX, "Preview", 20, 40, 60, 12, 0, 0, 0, -1);
    SetControlValue(kColourControl, (int)kInitial);
    SetControlValue(kPreviewSwitch, 0);
    // The service is saved before it is replaced. In the opposite order the recorder would save
    // its own address and call itself without end.
    gRealRenderPreview = gHostServices.RenderPreview;
    gHostServices.RenderPreview = RecordingRenderPreview;
    return 1;
}

int ChooseColourWhenShown(FilterState *, int control, int event, int)
{
    if (event == EV_FIRST_SHOWN && control == 0) {
        // Renders from before the dialog are dropped, so that the first entry belongs to the
        // dialog.
        gRenderedColours.clear();
        gColourResult = ChooseColorWithPreview(kColourControl, kInitial, gColourSwitch, gColourLanguage);
    }
    return 0;
}

TEST_F(DialogWindowTest, PreviewColourDialogAppliesTypedColoursAndCancelRestores)
{
    gTestHooks.buildControls = MarkColourControls;
    gTestHooks.handleEvent = ChooseColourWhenShown;
    gColourLanguage = 0;
    gColourSwitch = kPreviewSwitch;
    gColourResult = -2;
    std::string red, add, cancel, solid, preview;
    bool previewChecked = true, defineHidden = false;
    int switchAfterTick = -1, valueAfterTyping = -1, valueAfterOverflow = -1;
    std::string shownRed;
    size_t rendersAfterTick = 0;
    std::vector<std::string> statics;
    Run([&](HWND w) {
        HWND dialog = WaitForWindow("#32770", "Please choose a color:", 10000);
        ASSERT_NE(dialog, nullptr);
        red = ControlText(dialog, 726);
        add = ControlText(dialog, 712);
        cancel = ControlText(dialog, IDCANCEL);
        solid = ControlText(dialog, 731);
        preview = ControlText(dialog, 740);
        statics = ChildTexts(dialog);
        HWND check = GetDlgItem(dialog, 740);
        ASSERT_NE(check, nullptr);
        previewChecked = SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
        defineHidden = !IsWindowVisible(GetDlgItem(dialog, 719));
        // The click is sent, so its handling in the dialog is over when the call returns. The
        // switch value and the number of renders can be read on the next lines without waiting.
        SendMessageA(check, BM_CLICK, 0, 0);
        switchAfterTick = gFilterState.controlValues[kPreviewSwitch];
        rendersAfterTick = gRenderedColours.size();
        SendMessageA(GetDlgItem(dialog, 706), WM_SETTEXT, 0, (LPARAM) "200");
        // Typing 200 replaces red alone, and the control must already hold RGB(200, 20, 30) while
        // the dialog is still open.
        valueAfterTyping = gFilterState.controlValues[kColourControl];
        // beyond 255: what the dialog then shows is what the preview gets
        SendMessageA(GetDlgItem(dialog, 706), WM_SETTEXT, 0, (LPARAM) "300");
        // Whether the dialog keeps 300 or corrects it is left to the system, so the text is read
        // back. The check below takes it modulo 256: 300 gives a red of 44, a corrected 255 stays
        // 255.
        shownRed = ControlText(dialog, 706);
        valueAfterOverflow = gFilterState.controlValues[kColourControl];
        PressButton(dialog, IDCANCEL);
        EXPECT_TRUE(WaitUntil([] { return gColourResult != -2; }, 5000));
        (void)w;
    });
    EXPECT_EQ(red, "&Red:");
    EXPECT_EQ(add, "&Add to Custom Colors");
    EXPECT_EQ(cancel, "Cancel");
    EXPECT_EQ(solid, "|S&olid");
    EXPECT_EQ(preview, "Preview");
    EXPECT_FALSE(previewChecked);
    EXPECT_TRUE(defineHidden);
    // ticking the box applies the colour at once
    EXPECT_EQ(switchAfterTick, 1);
    // This has to be an ASSERT, since the next check reads the first entry and must not do so on
    // an empty list.
    ASSERT_GE(rendersAfterTick, 1u);
    EXPECT_EQ(gRenderedColours[0], (int)kInitial);
    // a red typed into the dialog reaches the control at once
    EXPECT_EQ(valueAfterTyping, (int)RGB(200, 20, 30));
    int shown = atoi(shownRed.c_str());
    EXPECT_EQ(valueAfterOverflow, (int)RGB(shown % 256, 20, 30)) << shownRed;
    // Cancel gives the control its colour back and renders once more
    EXPECT_EQ(gColourResult, -1);
    // The control held the overflowing colour when Cancel was pressed, so finding the initial
    // colour here shows that it was put back. The last render must show it too, or the preview
    // would keep the rejected colour.
    EXPECT_EQ(gFilterState.controlValues[kColourControl], (int)kInitial);
    ASSERT_FALSE(gRenderedColours.empty());
    EXPECT_EQ(gRenderedColours.back(), (int)kInitial);
    for (const char *label : {"&Basic colors:", "&Custom colors:"}) {
        bool found = false;
        for (const std::string &s : statics)
            found |= s == label;
        // The list of all texts is built just for the failure message, to show which label was
        // there in place of the expected one.
        std::string all;
        for (const std::string &t : statics)
            all += "[" + t + "]";
        EXPECT_TRUE(found) << label << " among " << all;
    }
}

TEST_F(DialogWindowTest, ColourDialogSpeaksGermanAndOkReturnsTheColour)
{
    gTestHooks.buildControls = MarkColourControls;
    gTestHooks.handleEvent = ChooseColourWhenShown;
    gColourLanguage = 1;
    gColourSwitch = 0;   // no live preview
    gColourResult = -2;
    std::string cancel, red, added;
    std::vector<std::string> statics;
    // Starts as a non-null value so that the null expected later can come only from GetDlgItem,
    // which proves the preview box is absent when no switch is given.
    HWND check = (HWND)1;
    Run([&](HWND) {
        HWND dialog = WaitForWindow("#32770", "Bitte w\xE4hlen Sie eine Farbe:", 10000);
        ASSERT_NE(dialog, nullptr);
        cancel = ControlText(dialog, IDCANCEL);
        red = ControlText(dialog, 726);
        added = ControlText(dialog, 712);
        statics = ChildTexts(dialog);
        check = GetDlgItem(dialog, 740);
        PressButton(dialog, IDOK);
        EXPECT_TRUE(WaitUntil([] { return gColourResult != -2; }, 5000));
    });
    EXPECT_EQ(cancel, "Abbruch");
    EXPECT_EQ(red, "&Rot:");
    EXPECT_EQ(added, "Farben hinzuf&\xFCgen");
    for (const char *label : {"&Grundfarben:", "Benut&zerdefinierte Farben:"}) {
        bool found = false;
        for (const std::string &s : statics)
            found |= s == label;
        EXPECT_TRUE(found) << label;
    }
    EXPECT_EQ(check, nullptr);
    EXPECT_EQ(gColourResult, (int)kInitial);
    // The loop accepts an empty list as well: what matters is that no render ever used another
    // colour.
    for (int c : gRenderedColours)   // only the first preview: the colour never changed
        EXPECT_EQ(c, (int)kInitial);
}

std::atomic<int> gSimpleResult{-2};
int ChooseSimpleWhenShown(FilterState *, int control, int event, int)
{
    // The !T in the title must be replaced by the product title, and the driver finds the dialog
    // by that finished text.
    if (event == EV_FIRST_SHOWN && control == 0)
        gSimpleResult = ChooseColorSimple(RGB(1, 2, 3), "Frame colour of !T");
    return 0;
}

TEST_F(DialogWindowTest, PlainColourDialogTakesItsTitle)
{
    gTestHooks.handleEvent = ChooseSimpleWhenShown;
    gSimpleResult = -2;
    HWND owner = nullptr, filter = nullptr;
    Run([&](HWND w) {
        filter = w;
        HWND dialog = WaitForWindow("#32770", "Frame colour of " TEST_PRODUCT_TITLE, 10000);
        ASSERT_NE(dialog, nullptr);
        // The filter window and this dialog share the class #32770, so the owner is compared to
        // confirm that the dialog belongs to the filter window.
        owner = GetWindow(dialog, GW_OWNER);
        PressButton(dialog, IDCANCEL);
        EXPECT_TRUE(WaitUntil([] { return gSimpleResult != -2; }, 5000));
    });
    EXPECT_EQ(owner, filter);
    EXPECT_EQ(gSimpleResult, -1);
}

// ------------------------------------------------------------------ language texts on real controls

const int kTab = 7, kCombo = 12, kButton = 5, kCpuSwitch = 219;
std::string gLanguageFolder;

int CreateCaptionedControls(FilterState *)
{
    CreateControl(kButton, CK_BUTTON, "old", 10, 10, 60, 14, 0, 0, 0, -1);
    CreateControl(kCombo, CK_COMBOBOX, "a\nb", 10, 30, 80, 60, 0, 0, 0, -1);
    CreateControl(kTab, CK_TAB, "1\n2\n3", 10, 60, 150, 40, 0, 0, 0, -1);
    // Selects the third page, counted from zero. The test later expects 2 again, so changing the
    // page captions must not lose the selection.
    SetControlValue(kTab, 2);
    CreateControl(kCpuSwitch, CK_CHECKBOX, "cpu", 10, 110, 120, 12, 0, 0, 0, -1);
    CreateControl(HC_OK, CK_BUTTON, "Ok?", -1, -1, -1, -1, 0, 0, 0, -1);
    return 1;
}

// Loads two languages in a row, so the English captions must replace the German ones and not add
// to them; the button, for example, ends as "Reset All".
int LoadGermanThenEnglish(FilterState *)
{
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    // LoadLanguageTexts gets no folder, so the test's files are offered through the current
    // directory. It is set back afterwards because Windows does not remove a folder that is a
    // process's current directory.
    SetCurrentDirectoryA(gLanguageFolder.c_str());
    LoadLanguageTexts(LANGUAGE_GERMAN, 24, 25, 99, -1, 415, 175);
    LoadLanguageTexts(LANGUAGE_ENGLISH, 24, 25, 99, -1, 415, 175);
    SetCurrentDirectoryA(previous);
    return 1;
}

void WriteLanguageFile(const std::string &name, const std::string &text)
{
    // Binary mode keeps the CR LF pairs as given; text mode would turn each into CR CR LF.
    FILE *f = fopen((gLanguageFolder + "\\" + name).c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

TEST_F(DialogWindowTest, LanguageCaptionsReachTheirControls)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The process id in the name keeps test programs running at the same time out of each other's
    // files.
    gLanguageFolder = std::string(temp) + "qvcaptions_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(gLanguageFolder.c_str(), nullptr);
    // The OK button's line is keyed by an x and its id less LANGUAGE_X_OFFSET, not by the plain id
    // that the other controls use.
    std::string ok = "x" + std::to_string(HC_OK - LANGUAGE_X_OFFSET);
    // Control 5 appears twice and the later line wins, giving "Reset All". Backslashes separate
    // the entries of one control: the combo box starts with two entries and must end with Red,
    // Green and Blue.
    WriteLanguageFile("ENGLISHCONTROLS.TXT", "// Captions: one a control\r\n5:Reset\r\n5:Reset All\r\n"
                                             "12:Red\\Green\\Blue\r\n7:Main\\Select\\FX\r\n"
                                             "219:Multi-CPU Off\r\n" + ok + ":OK\r\n");
    // The literal is split after \xFC because a hex escape takes in as many hex digits as follow,
    // and the c of "cksetzen" is one.
    WriteLanguageFile("GERMANCONTROLS.TXT", "5:Zur\xFC" "cksetzen\r\n7:Haupt\\Auswahl\\FX\r\n");
    gTestHooks.buildControls = CreateCaptionedControls;
    gTestHooks.init = LoadGermanThenEnglish;
    std::string button, okText, cpu;
    std::vector<std::string> items;
    int tabPages = 0, tabSelected = -1;
    Run([&](HWND w) {
        // A control's window has the id 2000 plus its index, so button 5 is found as 2005.
        button = WindowText(GetDlgItem(w, 2000 + kButton));
        okText = WindowText(GetDlgItem(w, 2000 + HC_OK));
        cpu = WindowText(GetDlgItem(w, 2000 + kCpuSwitch));
        HWND combo = GetDlgItem(w, 2000 + kCombo);
        int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; i++) {
            char item[64] = "";
            SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)item);
            items.push_back(item);
        }
        HWND tab = GetDlgItem(w, 2000 + kTab);
        tabPages = (int)SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0);
        tabSelected = (int)SendMessageA(tab, TCM_GETCURSEL, 0, 0);
    });
    EXPECT_EQ(button, "Reset All");
    EXPECT_EQ(okText, "OK");
    EXPECT_EQ(items, (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(tabPages, 3);
    EXPECT_EQ(tabSelected, 2);
    int cpus = GetCpuCount();
#if QV_CONTROL_SLOTS == 256
    // With 256 slots the caption gets the number of processors: 4 gives "Multi-CPU Off (4 CPUs)"
    // and 1 gives "Multi-CPU Off (1 CPU)". Otherwise the text from the file is shown unchanged.
    EXPECT_EQ(cpu, "Multi-CPU Off (" + std::to_string(cpus) + (cpus > 1 ? " CPUs)" : " CPU)"));
#else
    (void)cpus;
    EXPECT_EQ(cpu, "Multi-CPU Off");
#endif
    for (const char *name : {"ENGLISHCONTROLS.TXT", "GERMANCONTROLS.TXT"})
        DeleteFileA((gLanguageFolder + "\\" + name).c_str());
    // RemoveDirectoryA works on empty folders alone, so both files are deleted first.
    RemoveDirectoryA(gLanguageFolder.c_str());
}

// ------------------------------------------------------------------ file dialogs

std::string gFileFolder;
std::atomic<int> gOpenResult{-2}, gSaveResult{-2};
char gFileBuffer[MAX_PATH];
WORD gFileOffset, gExtensionOffset;
DWORD gFilterIndex, gFlagsOut;

// Shows both dialogs one after the other on the host's thread. The Save dialog cannot appear until
// the Open dialog has closed, so the driver has to answer them in this order.
int OpenAndSaveWhenShown(FilterState *, int control, int event, int)
{
    if (event != EV_FIRST_SHOWN || control != 0)
        return 0;
    // Pairs of description and pattern, each ended by a zero. The zero the compiler adds after the
    // last one supplies the second zero that ends the whole list.
    static const char kFilter[] = "All Presets (*.gvp)\0*.gvp\0All Files (*.*)\0*.*\0";
    gFileBuffer[0] = 0;
    gFilterIndex = 1;
    // The hook and template flags are passed without a hook or a template; the test checks that
    // they are gone from the flags that come back.
    gOpenResult = ShowOpenFileDialog(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE, gFileBuffer, sizeof gFileBuffer,
                                     &gFileOffset, &gExtensionOffset, nullptr, 0, kFilter, nullptr, 0,
                                     &gFilterIndex, gFileFolder.c_str(), "Open Test", "gvp", &gFlagsOut);
    char saveBuffer[MAX_PATH] = "Preset 1.gvp";
    // Here the optional outputs are null, which covers the calls where a caller wants no offsets,
    // filter index or flags back.
    gSaveResult = ShowSaveFileDialog(OFN_ALLOWMULTISELECT, saveBuffer, sizeof saveBuffer, nullptr, nullptr,
                                     nullptr, 0, kFilter, nullptr, 0, nullptr, gFileFolder.c_str(), "Save Test",
                                     "gvp", nullptr);
    return 0;
}

// The file-name field of an explorer-style file dialog.
HWND FileNameField(HWND dialog)
{
    HWND field = GetDlgItem(dialog, 0x47C);   // the file-name combo box
    if (!field)
        field = GetDlgItem(dialog, 0x480);    // or a plain edit field
    return field;
}

TEST_F(DialogWindowTest, FileDialogsReturnTheChosenPathOrCancel)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    gFileFolder = std::string(temp) + "qvfiles_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(gFileFolder.c_str(), nullptr);
    std::string file = gFileFolder + "\\look.gvp";
    // Creates an empty file, so that the Open dialog has an existing file to return.
    FILE *f = fopen(file.c_str(), "w");
    fclose(f);
    gTestHooks.handleEvent = OpenAndSaveWhenShown;
    gOpenResult = gSaveResult = -2;
    HWND owner = nullptr, filter = nullptr;
    Run([&](HWND w) {
        filter = w;
        HWND open = WaitForWindow("#32770", "Open Test", 10000);
        ASSERT_NE(open, nullptr);
        owner = GetWindow(open, GW_OWNER);
        HWND field = FileNameField(open);
        ASSERT_NE(field, nullptr);
        SendMessageA(field, WM_SETTEXT, 0, (LPARAM) "look.gvp");
        PressButton(open, IDOK);
        // The wait goes by title, because the filter window and both file dialogs have the same
        // window class.
        HWND save = WaitForWindow("#32770", "Save Test", 10000);
        ASSERT_NE(save, nullptr);
        PressButton(save, IDCANCEL);
        EXPECT_TRUE(WaitUntil([] { return gSaveResult != -2; }, 5000));
    });
    EXPECT_EQ(owner, filter);
    EXPECT_EQ(gOpenResult, 0);
    // Only the bare name was typed, so the full path shows that the dialog started in the folder
    // it was given.
    EXPECT_EQ(std::string(gFileBuffer), file);
    // Both offsets count characters from the start of the buffer: one points just past the last
    // backslash, the other just past the dot.
    EXPECT_EQ(std::string(gFileBuffer + gFileOffset), "look.gvp");
    EXPECT_EQ(std::string(gFileBuffer + gExtensionOffset), "gvp");
    EXPECT_EQ(gFilterIndex, 1u);
    EXPECT_TRUE(gFlagsOut & OFN_EXPLORER);
    EXPECT_FALSE(gFlagsOut & (OFN_ENABLEHOOK | OFN_ENABLETEMPLATE));
    EXPECT_EQ(gSaveResult, -1);
    DeleteFileA(file.c_str());
    RemoveDirectoryA(gFileFolder.c_str());
}

// ------------------------------------------------------------------ the window from the dialog-state file

#if QV_CONTROL_SLOTS == 400

std::string gStatePath;
int gPlaceResult;

void WriteLines(const std::string &path, const std::vector<int> &numbers)
{
    // The file holds the header line and then one number a line. The tests write just the first
    // four numbers, the two sizes, so the loader must also cope with a file that ends there.
    FILE *f = fopen(path.c_str(), "w");
    fprintf(f, "Grisella2.0\n");
    for (int n : numbers)
        fprintf(f, "%d\n", n);
    fclose(f);
}

int PlaceFromStateFile(FilterState *)
{
    SetSkinFilePathForTests((gStatePath + ".noskin").c_str());   // no skin file
    int tool = 0, top = 0, flags[22] = {};
    char preset[512] = "";
    // Runs as the init hook, so the size is read while the host is setting up. The value 22 must
    // match the length of flags, and the result is kept for the test to compare.
    gPlaceResult = LoadDialogState(gStatePath.c_str(), 0, &tool, preset, 0, 338, flags, 22, &top);
    return 1;
}

int WriteStateOnCancel(FilterState *, int control, int event, int)
{
    // Run ends each window with Cancel, so this writes the file while the window still exists and
    // its size can be measured.
    if (control == HC_CANCEL && event == EV_COMMAND) {
        int flags[22] = {};
        WriteDialogStateFile(gStatePath.c_str(), "Grisella2.0", 0, 0, "", 0, flags, 22, 124);
    }
    return 0;
}

struct PlacementCase {
    std::vector<int> file;   // width, height, restored width, restored height
    // 1 when the file has no restored size, -2 when it has one, which marks a window that is to be
    // maximised.
    int result;
    int clientW, clientH;    // dialog units
};

TEST_F(DialogWindowTest, WindowIsPlacedFromTheDialogStateFile)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    gStatePath = std::string(temp) + "qvstate_" + std::to_string(GetCurrentProcessId()) + ".ini";
    // The third case has two sizes: the window opens at the restored 650 x 420 and not at 600 x
    // 400. In the second case, 200 x 100 is too small and 529 x 332 units are used.
    const PlacementCase cases[] = {
        {{600, 400, 0, 0}, 1, 600, 400},
        {{200, 100, 0, 0}, 1, 529, 332},   // below 640 x 455 pixels: the default size
        {{600, 400, 650, 420}, -2, 650, 420},
    };
    for (const PlacementCase &c : cases) {
        WriteLines(gStatePath, c.file);
        ResetTestProduct();
        gTestHooks.init = PlaceFromStateFile;
        RECT client = {}, expected = {0, 0, c.clientW, c.clientH};
        Run([&](HWND w) {
            GetClientRect(w, &client);
            // The conversion to pixels depends on the dialog's font, so it has to be done while
            // the window exists.
            MapDialogRect(w, &expected);
        });
        EXPECT_EQ(gPlaceResult, c.result) << c.file[0];
        EXPECT_EQ(client.right, expected.right) << c.file[0];
        EXPECT_EQ(client.bottom, expected.bottom) << c.file[0];
    }
    // a size beyond the screen is limited to the work area
    for (const std::vector<int> &file : {std::vector<int>{30000, 30000, 0, 0}, std::vector<int>{700, 400, 30000, 30000}}) {
        // The first file has the oversized pair as the normal size, the second as the restored
        // size, so the limit is checked for both ways of choosing the size.
        WriteLines(gStatePath, file);
        ResetTestProduct();
        gTestHooks.init = PlaceFromStateFile;
        RECT outer = {}, work = {};
        Run([&](HWND w) { GetWindowRect(w, &outer); });
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_LE(outer.right - outer.left, work.right - work.left) << file[0];
        EXPECT_LE(outer.bottom - outer.top, work.bottom - work.top) << file[0];
    }
    DeleteFileA(gStatePath.c_str());
}

TEST_F(DialogWindowTest, TheDefaultSizeIsTheSmallestAndAnchorsFollow)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    gStatePath = std::string(temp) + "qvstate_" + std::to_string(GetCurrentProcessId()) + ".ini";
    WriteLines(gStatePath, {600, 400, 0, 0});
    gTestHooks.buildControls = [](FilterState *) {
        // a button anchored to the bottom-right corner, 10 units from both edges at 529 x 332
        CreateControl(20, CK_BUTTON, "corner", 469, 308, 50, 14, 0, 0, 0, -1);
        // At 529 x 332 the margins are 529 - 469 - 50 = 10 and 332 - 308 - 14 = 10. The window
        // opens at 600 x 400, so the anchor has to move the button by 71 and 68 units to keep
        // them.
        SetControlAnchor(20, AF_RIGHT | AF_BOTTOM);
        return 1;
    };
    gTestHooks.init = PlaceFromStateFile;
    RECT client = {}, placed = {}, smallest = {0, 0, 529, 332}, button = {}, margin = {0, 0, 10, 10};
    Run([&](HWND w) {
        GetClientRect(w, &placed);
        GetWindowRect(GetDlgItem(w, 2000 + 20), &button);
        // Treats the rectangle as two points and converts them from screen to client coordinates,
        // so they can be compared with the client size.
        MapWindowPoints(nullptr, w, (POINT *)&button, 2);
        MapDialogRect(w, &margin);
        // the smallest size the window procedure gives the system for sizing by the user
        MINMAXINFO limits = {};
        SendMessageA(w, WM_GETMINMAXINFO, 0, (LPARAM)&limits);
        RECT outer;
        GetWindowRect(w, &outer);
        // ptMinTrackSize is the size of the whole window. Taking off the frame, which is the outer
        // size minus the client size, leaves the smallest client size to compare with 529 x 332
        // units.
        client.right = limits.ptMinTrackSize.x - ((outer.right - outer.left) - placed.right);
        client.bottom = limits.ptMinTrackSize.y - ((outer.bottom - outer.top) - placed.bottom);
        MapDialogRect(w, &smallest);
    });
    // the button kept its distance to the corner of the larger window (within a unit's rounding)
    EXPECT_NEAR(placed.right - button.right, margin.right, 3);
    EXPECT_NEAR(placed.bottom - button.bottom, margin.bottom, 3);
    EXPECT_NEAR(client.right, smallest.right, 3);
    EXPECT_NEAR(client.bottom, smallest.bottom, 3);
    DeleteFileA(gStatePath.c_str());
}

TEST_F(DialogWindowTest, AMaximisedWindowWritesItsRestoredClientSize)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    gStatePath = std::string(temp) + "qvstate_" + std::to_string(GetCurrentProcessId()) + ".ini";
    WriteLines(gStatePath, {600, 400, 0, 0});
    gTestHooks.init = PlaceFromStateFile;
    gTestHooks.handleEvent = WriteStateOnCancel;
    Run([&](HWND w) {
        ShowWindow(w, SW_MAXIMIZE);
        // Waits until the window is really maximised; otherwise Run could post Cancel first and
        // the file would be written with the normal size.
        WaitUntil([&] { return IsZoomed(w) != 0; }, 5000);
    });
    FILE *f = fopen(gStatePath.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char header[64];
    int width = 0, height = 0, restoredW = 0, restoredH = 0;
    ASSERT_NE(fgets(header, sizeof header, f), nullptr);
    // The first pair is the current client size and the second the restored one, so a maximised
    // window must give more than 600 for the width and still 600 x 400 for the restored size.
    EXPECT_EQ(fscanf(f, "%d %d %d %d", &width, &height, &restoredW, &restoredH), 4);
    fclose(f);
    EXPECT_EQ(restoredW, 600);
    EXPECT_EQ(restoredH, 400);
    EXPECT_GT(width, 600);   // the maximised client size
    DeleteFileA(gStatePath.c_str());

    // read back, the window opens at its restored size and is to be maximised
    WriteLines(gStatePath, {width, height, restoredW, restoredH});
    // The second run gets a fresh product without the handler that writes on Cancel, so the file
    // made for it is just read.
    ResetTestProduct();
    gTestHooks.init = PlaceFromStateFile;
    RECT client = {}, expected = {0, 0, 600, 400};
    Run([&](HWND w) {
        GetClientRect(w, &client);
        MapDialogRect(w, &expected);
    });
    // The restored size in the file gives -2 here, and the window opens at 600 x 400 units
    // although the file's first pair is the larger maximised size.
    EXPECT_EQ(gPlaceResult, -2);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    DeleteFileA(gStatePath.c_str());
}

#endif

} // namespace
