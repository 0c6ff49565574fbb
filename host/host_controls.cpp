/*
 * Builds the standalone program's own controls and File menu in the filter window and carries out
 * what the user does with them. CreateHostControls adds the controls once gStandaloneShellControls
 * is set; HandleHostControlEvent then gets their events, and buttons and menu entries end in the
 * same commands, so both routes behave alike. A result of 1 from the hook keeps an event from the
 * product, while 0 lets it go on. The value of the image list is the index of the chosen image in
 * gFileList, so code that changes it must note the old value first. The two slot counts differ in
 * layout and in when the undo hook runs.
 */
#include "host/host_controls.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/menus.h"
#include "framework/messages.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "framework/visual_styles.h"
#include "framework/window_layout.h"
#include "host/file_list.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/host_texts.h"
#include "host/image_library.h"
#include "host/open_image.h"
#include "host/options_dialogs.h"
#include "host/save_image.h"
#include "imaging/arrays.h"
#ifdef QV_EDITION_LIGHTROOM
#include "host/lightroom/lightroom_host.h"
#endif
#if QV_HAS_SKINS
#include "framework/skins.h"
#endif

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

namespace {

// The hook is optional: with a null pointer this does nothing, so the commands call it without a
// test of their own.
void InitUndo()
{
    if (gProductSettingsHooks.InitUndo)
        gProductSettingsHooks.InitUndo();
}

// Null stands both for a control that is not in use and for one without a window, so callers need
// a single test.
HWND MainWindowOf(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->window : nullptr;
}

// Puts control n's window right after control after's in the tab order.
void TabAfter(int n, int after)
{
    HWND w = MainWindowOf(n), a = MainWindowOf(after);
    // Tab order among child windows follows their z-order, so inserting w behind a is enough; the
    // flags keep its place, its size and the current activation.
    if (w && a)
        SetWindowPos(w, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int OpenCommand()
{
    // Runs in both builds, whereas the two close commands call the hook only in the 400-slot
    // build.
    InitUndo();
    OpenImages(nullptr, 0, 1, 0);
    return 1;
}

int CloseCommand()
{
#if QV_CONTROL_SLOTS == 400
    InitUndo();
#endif
    CloseImage(gFileList.current, 1);
#if QV_CONTROL_SLOTS == 400
    // HandleHostControlEvent answers 0 to EV_USER, so this event is left to the product. It is
    // sent only after CloseImage has returned.
    DispatchControlEvent(10, EV_USER, 0);
#endif
    return 1;
}

int CloseAllCommand()
{
#if QV_CONTROL_SLOTS == 400
    InitUndo();
#endif
    CloseAllImages();
#if QV_CONTROL_SLOTS == 400
    DispatchControlEvent(10, EV_USER, 0);
#endif
    return 1;
}

// The Exit button's click, as the user makes it: posted, so that it arrives once the event
// being handled (the menu's) is over; without the button, its steps.
void PressExitButton()
{
    HWND exit = MainWindowOf(HC_CANCEL);
    if (exit && gFilterWindow.window) {
        // The same message that a real click sends to the parent: id and BN_CLICKED in wParam, the
        // button's window in lParam. PostMessageA returns at once, so the caller finishes before
        // the click is handled.
        PostMessageA(gFilterWindow.window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(exit), BN_CLICKED), (LPARAM)exit);
        return;
    }
    // The order matters: the OK event has to come before the action that ends the window.
    DispatchControlEvent(HC_OK, EV_COMMAND, 0);
    DoControlAction(ACT_CANCEL);
}

int SaveAsCommand()
{
    if (!IsImageOpen())
        ShowInfoBox("%s", GetHostText(67));
    else
        SaveImageAs();
    // Also 1 when no image is open, so that the event counts as handled and OK's ordinary action
    // does not run after the message box.
    return 1;
}

} // namespace

// Runs after the list has taken its new value, so previous is what still identifies the image
// being left.
int ChooseImage(int previous)
{
#if QV_CONTROL_SLOTS == 400
    InitUndo();
#endif
    // The same row chosen again: nothing is stored or loaded, and the event goes on to the
    // product.
    if (GetControlValue(HC_IMAGE_LIST) == previous)
        return 0;
    // Must come before SelectImage, while the settings in use still belong to the image being
    // left.
    StoreImageSettings(previous);
    // SelectImage reports success as non-zero, and this turns it round: 0 lets the product see the
    // new selection, 1 stops the event when the image could not be shown.
    return SelectImage() ? 0 : 1;
}

namespace {

// Falls back to the whole path when FileListName yields null, so a menu entry has a text either
// way.
const char *NameOf(const char *path)
{
    const char *name = FileListName(path);
    return name ? name : path;
}

} // namespace

int gStandaloneShellControls;

void PlaceBetweenHostButtons(int control)
{
    // only where OK ("Save As...") stands left of Cancel ("Exit") with room between them: the
    // Lightroom edition's Cancel and OK stand right of the control, where its table puts them
    const int okRight = GetControlPosition(HC_OK, 0) + GetControlPosition(HC_OK, 2);
    // With the positions that CreateHostControls sets, OK ends at 405 + 40 = 445 and Cancel starts
    // at 477, which leaves a gap of 32.
    const int gap = GetControlPosition(HC_CANCEL, 0) - okRight;
    // Moves the control only if OK reaches past its left edge and the gap can hold it. In a gap of
    // 32 after 445, a control 20 wide that started at 430 goes to 445 + (32 - 20) / 2 = 451; one
    // 40 wide stays. The -1 arguments leave y and size as they are.
    if (okRight > GetControlPosition(control, 0) && gap >= GetControlPosition(control, 2))
        SetControlPosition(control, okRight + (gap - GetControlPosition(control, 2)) / 2, -1, -1, -1);
}

void CreateHostControls()
{
    // Tab goes from the template's "-" to its "+", as they stand (the template lists "+" first).
    if (HWND w = gFilterWindow.window) {
        HWND minus = GetDlgItem(w, IDI_ZOOM_OUT), plus = GetDlgItem(w, IDI_ZOOM_IN);
        if (minus && plus)
            SetWindowPos(plus, minus, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // Without the shell controls the window still accepts dropped files, but OK and Cancel keep
    // the product's captions and places.
    if (!gStandaloneShellControls) {
        if (gFilterWindow.window)
            DragAcceptFiles(gFilterWindow.window, TRUE);
        return;
    }
    int H = GetClientHeightDU();
    ControlEntry *ok = GetUsedControl(HC_OK);
    // Open lines up with the product's OK button; without one it goes 20 units above the bottom
    // edge.
    int okY = ok ? ok->y : H - 20;

    CreateControl(HC_OPEN, CK_BUTTON, GetHostText(1), 360, okY, 40, 15, 0, 0, CP_HOVER_EVENTS, -1);
    SetControlAction(HC_OPEN, ACT_UPDATE_PREVIEW);
    // the classic look frames it; a button that the visual style draws needs no frame
    if (!AreVisualStylesActive() && !IsDrawnByVisualStyle(MainWindowOf(HC_OPEN)))
        AddControlExStyle(HC_OPEN, WS_EX_STATICEDGE);
    SetControlAnchor(HC_OPEN, AF_RIGHT | AF_BOTTOM);
    // The number is -1 in the 256-slot build, which skips this step. Otherwise Tab goes from
    // zoom-in to Open, and from there to OK.
    if (HCN_ZOOM_IN_BUTTON >= 0)
        TabAfter(HC_OPEN, HCN_ZOOM_IN_BUTTON);

    SetControlText(HC_OK, GetHostText(2));
    // The bottom row from left to right: Open 360 to 400, OK 405 to 445, Cancel 477 to 517. The
    // help button at 450 therefore has 27 units before Cancel.
    SetControlPosition(HC_OK, 405, -1, 40, 15);
    SetControlProperties(HC_OK, CP_HOVER_EVENTS);
    // Enter presses "Save As...": it never ends the program with the work unsaved
    SetDefaultButton(HC_OK);
    TabAfter(HC_OK, HC_OPEN);
    if (HCN_HELP_BUTTON >= 0)
        SetControlPosition(HCN_HELP_BUTTON, 450, -1, -1, -1);
    SetControlText(HC_CANCEL, GetHostText(3));
    SetControlPosition(HC_CANCEL, 477, -1, 40, 15);
    SetControlProperties(HC_CANCEL, CP_HOVER_EVENTS);

    if (gFilterWindow.window)
        DragAcceptFiles(gFilterWindow.window, TRUE);

#if QV_CONTROL_SLOTS == 256
    // the members of the sheet are made when it first appears
    CreateControl(HC_IMAGES_TAB, CK_TAB, GetHostText(7), 4, 8, 96, H - 28, 0, 0, CP_HOVER_EVENTS, 0);
    SetControlAnchor(HC_IMAGES_TAB, AF_LEFT | AF_TOP | AF_BOTTOM);
    // the File menu's arrow button above the preview's top-left corner (on the Images tab's
    // row while the tab is shown); its picture is the products' menu-button bitmap
    CreateControl(HC_FILE_OPTIONS, CK_IMAGE, "", 4, 8, 11, 11, SS_NOTIFY, 0, CP_HOVER_EVENTS, -1);
    SetControlImage(HC_FILE_OPTIONS, AreVisualStylesActive() ? "buttonmenu_simple3.bmp" : "buttonmenu_simple2.bmp", 0);
    // A click arrives only as an event, which HandleHostControlEvent answers with the menu; no
    // built-in action follows it.
    SetControlAction(HC_FILE_OPTIONS, ACT_NONE);
    SetControlAnchor(HC_FILE_OPTIONS, AF_LEFT | AF_TOP);
    // The button shares the corner (4, 8) with the Images sheet, so the two overlap and the
    // z-order decides which one gets the click.
    SetControlZOrder(HC_FILE_OPTIONS, 0);
#else
    CreateControl(HC_IMAGES_TAB, CK_TAB, GetHostText(7), 4, 20, 96, H - 40, 0, 0, CP_HOVER_EVENTS, 0);
    SetControlAnchor(HC_IMAGES_TAB, AF_LEFT | AF_TOP | AF_BOTTOM);

    // The heights are tied to those of the members below. With H = 300 the list ends at 37 + 211 =
    // 248, the check box takes 250 to 260, the buttons 262 to 277, and the sheet ends at 280.
    // Changing one offset means checking the others.
    CreateControl(HC_IMAGE_LIST, CK_LISTBOX, "", 8, 37, 86, H - 89,
                  WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, WS_EX_CLIENTEDGE, CP_HOVER_EVENTS, 0);
    PutControlOnSheet(HC_IMAGE_LIST, HC_IMAGES_TAB, 0);
    SetControlBackSysColor(HC_IMAGE_LIST, COLOR_WINDOW);
    SetControlAnchor(HC_IMAGE_LIST, AF_LEFT | AF_TOP | AF_BOTTOM);

    struct Member {
        int n, kind, text, x, y, w, h, style;
    } members[] = {
        {HC_INDIVIDUAL, CK_CHECKBOX, 4, 9, H - 50, 84, 10, BS_AUTOCHECKBOX},
        {HC_CLOSE, CK_BUTTON, 5, 8, H - 38, 40, 15, 0},
        {HC_BATCH, CK_BUTTON, 6, 54, H - 38, 40, 15, 0},
    };
    for (const Member &m : members) {
        CreateControl(m.n, m.kind, GetHostText(m.text), m.x, m.y, m.w, m.h, m.style, 0, CP_HOVER_EVENTS, 0);
        PutControlOnSheet(m.n, HC_IMAGES_TAB, 0);
        // Anchored to the bottom but not to the top, so these move with the lower edge while the
        // list above, anchored to both, stretches; the spacing between them stays.
        SetControlAnchor(m.n, AF_LEFT | AF_BOTTOM);
        SetControlAction(m.n, ACT_NONE);
    }
#endif
}

int SetHostControlTexts()
{
    if (!gStandaloneShellControls)
        return 1;
    // The order is a contract: entry i takes host text 1 + i. HC_CLOSE at index 4 gets text 5, the
    // one it was created with, so a control inserted or moved here would shift the captions.
    static const int kControls[7] = {HC_OPEN, HC_OK, HC_CANCEL, HC_INDIVIDUAL, HC_CLOSE, HC_BATCH, HC_IMAGES_TAB};
    for (int i = 0; i < 7; i++)
        if (GetUsedControl(kControls[i]))
            SetControlText(kControls[i], GetHostText(1 + i));
    if (GetUsedControl(HC_IMAGE_LIST))
        AddControlExStyle(HC_IMAGE_LIST, WS_EX_CLIENTEDGE);
    ControlEntry *tab = GetUsedControl(HC_IMAGES_TAB);
    if (tab && tab->window)
        InvalidateRect(tab->window, nullptr, TRUE);
    return 1;
}

int SetHostTooltip(int control, int textControl, int language)
{
#ifdef QV_EDITION_LIGHTROOM
    return SetHostTooltipLR(control, textControl, language);
#endif
    int message = -1;
    switch (control) {
    case HC_OK: message = 7; break;
    case HC_CANCEL: message = 8; break;
    case HC_OPEN: message = 9; break;
    case HC_IMAGES_TAB: message = 10; break;
    case HC_IMAGE_LIST: message = 11; break;
    case HC_INDIVIDUAL: message = 12; break;
    // Numbers 13 and 14 are skipped because WriteHostHelp appends them to message 12.
    case HC_BATCH: message = 15; break;
    case HC_CLOSE: message = 16; break;
    case HC_FILE_OPTIONS: message = 17; break;
    default: return 0;
    }
    // Reached only for a host control, so other controls leave the language alone. It must precede
    // WriteHostHelp, which fetches the texts.
    if (language >= 0)
        SetHostLanguage(language);
    return WriteHostHelp(message, textControl);
}

int WriteHostHelp(int message, int textControl)
{
    // Room for the three joined parts of message 12; snprintf cuts anything beyond 479 characters.
    char text[3 * 160];
    if (message == 12)
        snprintf(text, sizeof text, "%s%s%s", GetHostMessage(12), GetHostMessage(13), GetHostMessage(14));
    else
        snprintf(text, sizeof text, "%s", GetHostMessage(message));
    COLORREF colour = RGB(0, 0, 0);
#if QV_HAS_SKINS
    if (IsSkinActive())
        colour = GetSkinTextColor();
#endif
    SetControlTextColor(textControl, colour);
    SetControlText(textControl, text);
    return 1;
}

int SetImageInfoText(int control)
{
    char profile[256];
    GetImageProfileName(profile);
    // The live filter record takes precedence; the stored filter state serves when there is none.
    int mode = gFilterRecord ? gFilterRecord->imageMode : gFilterState.imageMode;
    // Modes up to 9 are shown as 8-bit, from 10 on as 16-bit. A 6000 by 4000 image in mode 11
    // gives "6000 x 4000 pixel, 16-bit," with the profile name on a second line.
    SetControlTextFormatted(control, "%d x %d pixel, %s\n%s", GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_WIDTH),
                            GetArrayInfo(ARRAY_OPEN_IMAGE, ARRAYINFO_HEIGHT), mode > 9 ? "16-bit" : "8-bit",
                            profile);
    return 1;
}

// ------------------------------------------------------------------ the File menu

HMENU BuildFileMenu()
{
    const FileList &f = gFileList;
    const unsigned GREY = MFS_GRAYED;
    unsigned noImage = f.count < 1 ? GREY : 0;
    unsigned fewerThanTwo = f.count < 2 ? GREY : 0;

    HMENU images = CreatePopupMenu();
    // The id carries the list index, so the third image has id 102. A single image is greyed,
    // since there is no other to change to.
    for (int i = 0; i < f.count; i++)
        InsertMenuEntrySimple(images, FM_IMAGE_FIRST + i, NameOf(f.paths[i]), f.count == 1 ? GREY : 0, nullptr);
    HMENU recent = CreatePopupMenu();
    int recentCount = 0;
    for (int i = 0; i < RECENT_FILE_SLOTS; i++) {
        const char *path = gRecentFiles.paths[i];
        if (!path[0])
            continue;
        // The id uses the slot i, not the running count, so skipped empty slots do not shift it:
        // slot 3 is 203 even as the first entry shown.
        InsertMenuEntrySimple(recent, FM_RECENT_FIRST + i, NameOf(path), 0, nullptr);
        recentCount++;
    }

    HMENU menu = CreatePopupMenu();
    InsertMenuEntrySimple(menu, FM_OPEN, GetHostText(58), 0, nullptr);
    InsertMenuEntrySimple(menu, FM_CLOSE, GetHostText(59), noImage, nullptr);
    InsertMenuEntrySimple(menu, FM_CLOSE_ALL, GetHostText(60), fewerThanTwo, nullptr);
    // The "---" entries take ids 4, 7, 10 and 13, which FileMenuCommand leaves free.
    InsertMenuEntrySimple(menu, 4, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, FM_SAVE_AS, GetHostText(61), noImage, nullptr);
    InsertMenuEntrySimple(menu, FM_BATCH, GetHostText(62), fewerThanTwo, nullptr);
    InsertMenuEntrySimple(menu, 7, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, FM_IMAGES, GetHostText(63), noImage, images);
    InsertMenuEntrySimple(menu, FM_RECENT, GetHostText(87), recentCount ? 0 : GREY, recent);
    InsertMenuEntrySimple(menu, 10, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, FM_OPTIONS, GetHostText(64), 0, nullptr);
#if QV_CONTROL_SLOTS == 256
    InsertMenuEntrySimple(menu, FM_ABOUT, GetHostText(65), 0, nullptr);
#endif
    InsertMenuEntrySimple(menu, 13, "---", 0, nullptr);
    InsertMenuEntrySimple(menu, FM_EXIT, GetHostText(66), 0, nullptr);
    return menu;
}

int RunFileMenuCommand(int id)
{
    FileList &f = gFileList;
    switch (id) {
    case FM_OPEN:
        return OpenCommand();
    case FM_CLOSE:
        return CloseCommand();
    case FM_CLOSE_ALL:
        return CloseAllCommand();
    case FM_SAVE_AS:
        return SaveAsCommand();
    case FM_BATCH:
        RunBatch();
        return 1;
    case FM_OPTIONS:
        ShowOptionsDialog(0, 1);
        return 1;
#if QV_CONTROL_SLOTS == 256
    case FM_ABOUT:
        ShowAboutDialog(gFilterWindow.callState, 0);
        return 1;
#endif
    case FM_EXIT:
        // as the Exit button: the product stores its settings, then the window ends as with
        // Cancel, which the product hears too
        PressExitButton();
        return 1;
    }
    if (id >= FM_IMAGE_FIRST && id < FM_IMAGE_FIRST + f.count) {
        // Read before SetControlValue overwrites it. With row 0 selected and id 102 chosen, the
        // list goes to 2 and ChooseImage(0) stores the settings of image 0 before it shows image
        // 2.
        int previous = GetControlValue(HC_IMAGE_LIST);
        SetControlValue(HC_IMAGE_LIST, id - FM_IMAGE_FIRST);
        ChooseImage(previous);
        return 1;
    }
    if (id >= FM_RECENT_FIRST && id < FM_RECENT_FIRST + RECENT_FILE_SLOTS) {
#if QV_CONTROL_SLOTS == 400
        InitUndo();
#endif
        // Works on a copy, because AddRecentFile shifts the slots and a pointer into them could
        // come to hold another path.
        char path[RECENT_FILE_CHARS];
        snprintf(path, sizeof path, "%s", gRecentFiles.paths[id - FM_RECENT_FIRST]);
        if (path[0])
            OpenImages(path, 0, 1, 0);
        return 1;
    }
    // Id 0, a menu closed without a choice, ends here too and still counts as handled.
    return 1;
}

int ShowFileMenu()
{
    HMENU menu = BuildFileMenu();
    int id;
#if QV_CONTROL_SLOTS == 256
    // The arrow button is created at (4, 8) and is 11 high, so it ends at 19 and (6, 20) lies just
    // below it. With two or more images the menu opens further right.
    if (gFileList.count > 1)
        id = TrackPopupMenuAt(menu, 0, 89, 21, 0);
    else
        id = TrackPopupMenuAt(menu, 0, 6, 20, 0);
#else
    int bar = HCN_MENU_BAR;
    int button = GetControlValue(bar);
    // Button offset inside the bar plus the bar's own left edge, and below that the bar's bottom
    // edge plus 3: a bar at y 0 with height 14 gives 17.
    int x = GetToolbarButtonRect(bar, button, 0) + 2 + GetControlPosition(bar, 0);
    int y = GetControlPosition(bar, 1) + GetControlPosition(bar, 3) + 2 + 1;
    // The hook is needed only while the menu is up, and is removed before the chosen command runs.
    HHOOK hook = InstallToolbarMenuHook(bar);
    id = TrackPopupMenuAt(menu, 0, x, y, 0);
    RemoveWindowsHook(hook);
    FinishToolbarMenu(bar);
#endif
    // DestroyMenu also frees the attached submenus. The id is all that the command needs, so the
    // menu is gone before any dialog opens.
    DestroyMenu(menu);
    return RunFileMenuCommand(id);
}

// ------------------------------------------------------------------ the hook

int HandleHostControlEvent(int control, int event, int previousValue, int, int)
{
    if (!gStandaloneShellControls)
        return 0;
#if QV_CONTROL_SLOTS == 400
    // Only the bar's button 0 opens the host's menu; requests from the other buttons fall through
    // to 0 and reach the product.
    if (control == HCN_MENU_BAR && event == EV_MENU_REQUEST && GetControlValue(HCN_MENU_BAR) == 0)
        return ShowFileMenu();
#endif
    if (event != EV_COMMAND)
        return 0;
    switch (control) {
    case HC_INDIVIDUAL:
        gHostSettings.filterIndividual = GetControlValue(HC_INDIVIDUAL);
        ClearImageSettingsFlags();
        return 1;
    case HC_BATCH:
        RunBatch();
        return 1;
    case HC_CLOSE:
        return CloseCommand();
    case HC_IMAGE_LIST:
        return ChooseImage(previousValue);
    case HC_OPEN:
        return OpenCommand();
    case HC_CANCEL:
        // Exit: the product does its OK work first (it stores its settings), then the
        // Cancel action ends the window
        DispatchControlEvent(HC_OK, EV_COMMAND, 0);
        return 0;
    case HC_OK:
        // The result 1 keeps OK from the product, so saving does not end the window.
        return SaveAsCommand();
#if QV_CONTROL_SLOTS == 256
    case HC_FILE_OPTIONS:
        return ShowFileMenu();
#endif
    }
    return 0;
}
