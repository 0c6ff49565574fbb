/*
 * Shows a modal box from the ABOUT dialog template, with a bitmap stretched over its whole
 * background and texts drawn transparently on top. WM_INITDIALOG places the box, selects the
 * bitmap into a memory DC and fills in the text; WM_ERASEBKGND stretches from that DC, and
 * WM_DESTROY frees it. The handles are file-wide, so they serve one box at a time.
 */
#include "framework/expand_text.h"
#include "framework/filter_window.h"
#include "framework/product.h"
#include "framework/program.h"

static HDC gAboutDC;
static HBITMAP gAboutBitmap;
static HGDIOBJ gAboutOldObject;

INT_PTR ShowAboutDialog(FilterCallState *, int ownerFlag)
{
    HWND owner = ownerFlag ? gFilterWindow.window : nullptr;
    return DialogBoxParamA(GetProgramInstance(), "ABOUT", owner, AboutDialogProc, 0);
}

// Centres the box over the owner's client area (the desktop without one), inside the screen.
static void CentreAboutBox(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT ref, box;
    HWND reference = owner ? owner : GetDesktopWindow();
    GetClientRect(reference, &ref);
    MapWindowPoints(reference, nullptr, (POINT *)&ref, 2);
    GetWindowRect(dialog, &box);
    int w = box.right - box.left, h = box.bottom - box.top;
    // Half of the spare room goes before the box: a 400 wide area starting at 100 and a box 300
    // wide give x = 150.
    int x = ref.left + (ref.right - ref.left - w) / 2;
    int y = ref.top + (ref.bottom - ref.top - h) / 2;
    int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    if (x > screenW - w) x = screenW - w;
    if (y > screenH - h) y = screenH - h;
    // Tested after the right and bottom limits, so that a box larger than the screen keeps its top
    // left corner in view.
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static void ReleaseAboutBitmap()
{
    if (gAboutDC) {
        // A bitmap can't be deleted while a DC holds it, so the DC's former object goes back in
        // first.
        SelectObject(gAboutDC, gAboutOldObject);
        DeleteDC(gAboutDC);
    }
    if (gAboutBitmap)
        DeleteObject(gAboutBitmap);
    gAboutDC = nullptr;
    gAboutBitmap = nullptr;
    gAboutOldObject = nullptr;
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        CentreAboutBox(dialog);
        // Frees handles still held from an earlier box before the globals are overwritten.
        ReleaseAboutBitmap();
        gAboutBitmap = LoadBitmapA(GetProgramInstance(), MAKEINTRESOURCEA(IDB_ABOUT));
        HDC dc = GetDC(dialog);
        gAboutDC = CreateCompatibleDC(dc);
        ReleaseDC(dialog, dc);
        if (gAboutDC && gAboutBitmap)
            gAboutOldObject = SelectObject(gAboutDC, gAboutBitmap);
        SetDlgItemTextA(dialog, IDI_ABOUT_TEXT, ExpandText(GetAboutText()));
        return TRUE;
    }
    case WM_ERASEBKGND: {
        HDC dc = (HDC)wParam;
        RECT r;
        GetClientRect(dialog, &r);
        BITMAP info;
        if (gAboutDC && gAboutBitmap && GetObjectA(gAboutBitmap, sizeof info, &info)) {
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, 0, 0, r.right, r.bottom, gAboutDC, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        } else {
            // Without a bitmap the background is the plain button face; a system colour index
            // passed as a brush needs the 1 added.
            FillRect(dc, &r, (HBRUSH)(COLOR_BTNFACE + 1));
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        int id = GetDlgCtrlID((HWND)lParam);
        if (id == IDOK || id == IDI_ABOUT_TEXT || id == -1 || id == 0xFFFF || id == 0) {
            SetBkMode((HDC)wParam, TRANSPARENT);
            SetTextColor((HDC)wParam, RGB(0, 0, 0));
            // The hollow brush leaves the bitmap visible behind the control's text.
            return (INT_PTR)GetStockObject(NULL_BRUSH);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        EndDialog(dialog, IDOK);
        return TRUE;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == IDI_ABOUT_TEXT || id == 0xFFFF) {
            EndDialog(dialog, id);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        ReleaseAboutBitmap();
        return FALSE;
    }
    return FALSE;
}
