/*
 * Builds popup menus, opens them at the pointer or at a position in the filter window, and returns
 * the chosen id. While a toolbar's drop-down is open, a message hook watches the mouse and, over
 * another button, closes the menu and posts a press to that button. The hook handle and toolbar
 * index are static, so one toolbar is followed at a time.
 */
#include "framework/menus.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/skins.h"
#include "framework/system_info.h"
#include "framework/window_layout.h"

#include <commctrl.h>
#include <string.h>

int InsertMenuEntry(HMENU menu, int id, const char *text, unsigned state, int radio, HMENU submenu)
{
    // Ids start at 1: the tracking call returns 0 when nothing was chosen, and id - 1 serves as
    // the position below.
    if (id <= 0)
        return 0;
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE;
    item.wID = (UINT)id;
    item.fState = state;
    if (text && strcmp(text, "---") == 0) {
        item.fType = MFT_SEPARATOR;   // even when a radio mark was asked for
    } else {
        item.fMask |= MIIM_STRING;
        item.fType = radio ? MFT_RADIOCHECK : MFT_STRING;
        item.dwTypeData = (char *)(text ? text : "");
    }
    if (submenu) {
        item.fMask |= MIIM_SUBMENU;
        item.hSubMenu = submenu;
    }
    // TRUE makes the second argument a position, so ids 1, 2, 3 added in that order fill positions
    // 0, 1, 2.
    InsertMenuItemA(menu, (UINT)(id - 1), TRUE, &item);
    return 1;
}

int InsertMenuEntrySimple(HMENU menu, int id, const char *text, unsigned state, HMENU submenu)
{
    return InsertMenuEntry(menu, id, text, state, 0, submenu);
}

POINT PopupMenuPosition(int x, int y)
{
    HWND window = gFilterWindow.window;
    if (GetWindowsVersionClass() > 10) {
        x += 3;
        y += 2;
    }
    POINT p = {DialogUnitsToPixelsX(x), DialogUnitsToPixelsY(y)};
    if (!window)
        return p;
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // WS_CAPTION combines two style bits, so the whole mask is compared; a window with only a
    // border must not match.
    if ((GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
        // the caption's height plus one when the borders are equal
        int extraH = (outer.bottom - outer.top) - (client.bottom - client.top);
        int extraW = (outer.right - outer.left) - (client.right - client.left);
        // With 8-pixel borders and a 23-pixel caption, extraH is 39 and extraW 16, so y moves by
        // 24.
        p.y += extraH - extraW + 1;
    }
    p.x += outer.left;
    p.y += outer.top;
    return p;
}

int TrackPopupMenuAt(HMENU menu, int atCursor, int x, int y, unsigned flags)
{
    HWND owner = gFilterWindow.window;
    if (!menu || !owner)
        return 0;
    POINT p;
    if (atCursor == 1)
        ReadPointerPosition(&p);
    else
        p = PopupMenuPosition(x, y);
    // TPM_RETURNCMD turns the result into the chosen id instead of a plain success flag.
    UINT track = flags | TPM_RETURNCMD;
    if (flags == 0)
        track |= TPM_NONOTIFY;
    return (int)TrackPopupMenu(menu, track, p.x, p.y, 0, owner, nullptr);
}

void DestroyPopupMenu(HMENU menu)
{
    // DestroyMenu also destroys attached submenus, so they must not be destroyed separately.
    if (menu)
        DestroyMenu(menu);
}

// ------------------------------------------------------------------ toolbar menu hook

static int gHookToolbar = -1;   // the toolbar whose drop-down menu is open
static HHOOK gToolbarHook;

// The toolbar's button under the screen point, -1 for none.
static int ToolbarButtonAt(const ControlEntry &c, POINT screen)
{
#if QV_HAS_SKINS
    // With a full skin the skin painter draws the bar as a row of items of its own.
    if (IsSkinActive() && gParameterBlock->skinScheme >= 1) {
        int button = GetOptionRowItemAtMouse(gHookToolbar);
        return button >= 0 && button < GetSkinItemCount(gHookToolbar) ? button : -1;
    }
#endif
    int count = (int)SendMessageA(c.window, TB_BUTTONCOUNT, 0, 0);
    POINT p = screen;
    ScreenToClient(c.window, &p);
    int button = (int)SendMessageA(c.window, TB_HITTEST, 0, (LPARAM)&p);
    // TB_HITTEST answers with a negative number over a separator or outside the buttons; both
    // become -1.
    return button >= 0 && button < count ? button : -1;
}

static LRESULT CALLBACK ToolbarMenuHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // The pointer is read only after the code proves to be MSGF_MENU, for which lParam is a MSG.
    const MSG *msg = (const MSG *)lParam;
    ControlEntry *c = GetUsedControl(gHookToolbar);
    if (code == MSGF_MENU && msg && msg->message == WM_MOUSEMOVE && c && c->window) {
        int button = ToolbarButtonAt(*c, msg->pt);
        // Comparing with the control's value keeps moves over the current button from closing its
        // own menu.
        if (button >= 0 && button != GetControlValue(gHookToolbar)) {
            // close this menu and press the button under the mouse, which opens its own
            EndMenu();
            POINT p = msg->pt;
            ScreenToClient(c->window, &p);
            // Posted rather than sent, so the hook can return and the menu close before the button
            // reacts.
            PostMessageA(c->window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            c->hotItem = button;
            SendMessageA(c->window, TB_SETHOTITEM, (WPARAM)button, 0);
        }
    }
    return CallNextHookEx(gToolbarHook, code, wParam, lParam);
}

HHOOK InstallToolbarMenuHook(int n)
{
    if (n > 399 || GetControlKind(n) != CK_TOOLBAR)
        return nullptr;
    // Set before the hook is installed, because the hook procedure looks its toolbar up here.
    gHookToolbar = n;
    gToolbarHook = SetWindowsHookExA(WH_MSGFILTER, ToolbarMenuHookProc, nullptr, GetCurrentThreadId());
    return gToolbarHook;
}
