/*
 * Handles the themed look of the filter window and its controls, calling uxtheme.dll through
 * pointers looked up at run time, so that a missing library or function leads to a failure result
 * or plain drawing. SetDialogThemeMode stores the chosen mode in the parameter block, where
 * ApplyDialogThemeToWindow reads it for further windows. AreVisualStylesActive works out its
 * answer once and keeps it, and DrawSizeGrip picks its way of drawing by it. The remaining
 * functions set a tablet property on a window and paint the area behind the preview.
 */
#include "framework/visual_styles.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/skins.h"
#include "imaging/drawing_surface.h"

#include <shlwapi.h>

// GetProcAddress returns an untyped address, so these signatures and their WINAPI convention must
// match the library's exports exactly; the compiler cannot check them.
typedef HRESULT(WINAPI *SetWindowThemeFn)(HWND, LPCWSTR, LPCWSTR);
typedef BOOL(WINAPI *ThemeQueryFn)();
typedef HANDLE(WINAPI *OpenThemeDataFn)(HWND, LPCWSTR);
typedef HRESULT(WINAPI *DrawThemeBackgroundFn)(HANDLE, HDC, int, int, const RECT *, const RECT *);
typedef HRESULT(WINAPI *CloseThemeDataFn)(HANDLE);

int CallSetWindowTheme(HWND window, const wchar_t *subApplication, const wchar_t *idList)
{
    HMODULE ux = LoadLibraryA("uxtheme.dll");
    if (!ux)
        return -1;
    SetWindowThemeFn set = (SetWindowThemeFn)(void *)GetProcAddress(ux, "SetWindowTheme");
    // A missing function gives -1 like a missing library; otherwise this is the call's own
    // HRESULT, 0 for success.
    int result = set ? (int)set(window, subApplication, idList) : -1;
    FreeLibrary(ux);
    return result;
}

// A valid slot number draws on that control's window, any other number on the filter window. The
// rectangle is in the client coordinates of the window drawn on. A slot without a window gives 0
// and does not fall back to the filter window.
int DrawThemePartOnControl(int n, const RECT *rectangle, const wchar_t *classList, int part, int state)
{
    HWND filter = gFilterWindow.window;
    HWND window = filter;
    if (n >= 0 && n < CONTROL_SLOTS && gParameterBlock)
        window = gParameterBlock->controls[n].window;
    if (!window || !rectangle)
        return 0;
    HDC dc = GetDC(window);
    if (!dc)
        return 0;
    HMODULE ux = LoadLibraryA("uxtheme.dll");
    OpenThemeDataFn open = ux ? (OpenThemeDataFn)(void *)GetProcAddress(ux, "OpenThemeData") : nullptr;
    DrawThemeBackgroundFn draw = ux ? (DrawThemeBackgroundFn)(void *)GetProcAddress(ux, "DrawThemeBackground") : nullptr;
    CloseThemeDataFn close = ux ? (CloseThemeDataFn)(void *)GetProcAddress(ux, "CloseThemeData") : nullptr;
    // All three functions are needed, and this early return has to give back both the library and
    // the device context.
    if (!open || !draw || !close) {
        if (ux)
            FreeLibrary(ux);
        ReleaseDC(window, dc);
        return 0;
    }
    // The theme is opened for the filter window when there is one, even if the drawing goes to a
    // control.
    HANDLE theme = open(filter ? filter : window, classList);
    if (theme) {
        draw(theme, dc, part, state, rectangle, nullptr);
        close(theme);
    }
    FreeLibrary(ux);
    ReleaseDC(window, dc);
    // Also reached when no theme data could be opened, so 1 does not prove that something was
    // drawn.
    return 1;
}

int SetDialogThemeMode(int on)
{
    HWND w = gFilterWindow.window;
    if (!gParameterBlock)
        return -1;
    if (on) {
        if (w)
            SetWindowRgn(w, nullptr, TRUE);   // the system deletes the region it held
        // The handle is dropped because the region it named went with the call above.
        gParameterBlock->windowRegion = nullptr;
        gParameterBlock->themeFlag = 1;
        return CallSetWindowTheme(w, nullptr, nullptr);
    }
    // Switching off does not bring back the region that switching on removed.
    gParameterBlock->themeFlag = 0;
    return CallSetWindowTheme(w, L"", L"");
}

void DrawSizeGrip()
{
    HWND w = gFilterWindow.window;
    if (!w)
        return;
    RECT client;
    GetClientRect(w, &client);
    // The size of a scroll bar corner at the bottom right: a client area of 400 by 300 with bars
    // of 17 gives 383, 283, 400, 300.
    RECT grip = {client.right - GetSystemMetrics(SM_CXHSCROLL), client.bottom - GetSystemMetrics(SM_CYVSCROLL),
                 client.right, client.bottom};
    if (AreVisualStylesActive()) {
        DrawThemePartOnControl(-1, &grip, L"SCROLLBAR", 10, 1);   // size box, normal
        return;
    }
#if QV_HAS_SKINS
    if (gParameterBlock && gParameterBlock->skinScheme > 0) {
        if (!BeginSurfaceUnscaled(-1))
            return;
        SetPenWidth(2);
        // Three pairs of diagonals, for k = 0, 4 and 8, each shorter than the last. The highlight
        // runs 2 pixels beside its shadow, which matches the pen width.
        for (int k = 0; k <= 8; k += 4) {
            DrawLine(grip.left + k + 6, grip.bottom, grip.right, grip.top + k + 6, GetSysColor(COLOR_BTNSHADOW));
            DrawLine(grip.left + k + 8, grip.bottom, grip.right, grip.top + k + 8, GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        SetPenWidth(1);
        EndSurface(-1);
        return;
    }
#endif
    HDC dc = GetDC(w);
    if (!dc)
        return;
    DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    ReleaseDC(w, dc);
}

int ApplyDialogThemeToWindow(HWND window)
{
    // Without a parameter block the window is treated as if the mode were off.
    if (gParameterBlock && gParameterBlock->themeFlag)
        return CallSetWindowTheme(window, nullptr, nullptr);
    return CallSetWindowTheme(window, L"", L"");
}

namespace {
int gVisualStylesAnswer = -1;   // -1 until first asked
}

// A negative answer makes the next AreVisualStylesActive ask the system again; 0 or more is
// returned as it is.
void SetVisualStylesAnswerForTests(int answer)
{
    gVisualStylesAnswer = answer;
}

int AreVisualStylesActive()
{
    int &cached = gVisualStylesAnswer;
    if (cached >= 0)
        return cached;
    // Stored before the tests, so each early return below leaves a lasting "no". A theme switched
    // on later in the same process is not noticed.
    cached = 0;
    OSVERSIONINFOA v = {};
    v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    BOOL haveVersion = GetVersionExA(&v);
#pragma GCC diagnostic pop
    if (!haveVersion || v.dwMajorVersion < 5)
        return cached;
    HMODULE ux = LoadLibraryA("uxtheme.dll");
    if (!ux)
        return cached;
    ThemeQueryFn isAppThemed = (ThemeQueryFn)(void *)GetProcAddress(ux, "IsAppThemed");
    ThemeQueryFn isThemeActive = (ThemeQueryFn)(void *)GetProcAddress(ux, "IsThemeActive");
    bool themed = isAppThemed && isThemeActive && isAppThemed() && isThemeActive();
    FreeLibrary(ux);
    if (!themed)
        return cached;
    // This finds the library just when it is already loaded and adds no reference, so there is
    // nothing to free.
    HMODULE cc = GetModuleHandleA("comctl32.dll");
    DLLGETVERSIONPROC getVersion = cc ? (DLLGETVERSIONPROC)(void *)GetProcAddress(cc, "DllGetVersion") : nullptr;
    DLLVERSIONINFO dv = {};
    dv.cbSize = sizeof dv;
    // Version 5.82 of the common controls gives 0 and version 6 gives 1, as themed controls came
    // with version 6.
    if (getVersion && SUCCEEDED(getVersion(&dv)) && dv.dwMajorVersion > 5)
        cached = 1;
    return cached;
}

void DisablePressAndHold(int n)
{
    HWND w = gFilterWindow.window;
    if (!w)
        return;
    HWND target = nullptr;
    // The four named slots are tested before the general range because their windows are found by
    // dialog item, not in the controls array. A number beyond the slots leaves target null.
    if (n < 0)
        target = w;
    else if (n == HC_PREVIEW)
        target = GetDlgItem(w, IDI_PREVIEW_AREA);
    else if (n == HC_ZOOM)
        target = GetDlgItem(w, IDI_ZOOM_IN);
    else if (n == HC_PREVIEW_FRAME)
        target = GetDlgItem(w, IDI_PREVIEW_FRAME);
    else if (n == HC_PROGRESS)
        target = GetDlgItem(w, IDI_PROGRESS_BAR);
    else if (n < CONTROL_SLOTS && gParameterBlock)
        target = gParameterBlock->controls[n].window;
    if (!target)
        return;
    static const char kProperty[] = "MicrosoftTabletPenServiceProperty";
    ATOM atom = GlobalAddAtomA(kProperty);
    SetPropA(target, kProperty, (HANDLE)(intptr_t)0x11);
    // Releases the reference taken by GlobalAddAtomA above, so repeated calls do not pile up
    // counts.
    if (atom)
        GlobalDeleteAtom(atom);
}

void FillPreviewBackground(HDC dc)
{
    HWND w = gFilterWindow.window;
    if (!w || !gParameterBlock)
        return;
    COLORREF colour = gParameterBlock->controls[HC_PREVIEW].backColor;
    if (colour == COLOR_NONE)
        return;
    const FilterState &s = gFilterState;
    // One full direction is enough: in an area of 500 by 400, a work rectangle of 0..500 by
    // 100..300 is painted, while 50..450 by 100..300 is not.
    bool spansWidth = s.workRect.left == 0 && s.workRect.right == s.areaWidth;
    bool spansHeight = s.workRect.top == 0 && s.workRect.bottom == s.areaHeight;
    if (!spansWidth && !spansHeight)
        return;
    HWND item = GetDlgItem(w, IDI_PREVIEW_AREA);
    if (!item)
        return;
    RECT r;
    GetWindowRect(item, &r);
    // GetWindowRect answers in screen coordinates; the rectangle is converted as two points to the
    // filter window's client area.
    MapWindowPoints(nullptr, w, (POINT *)&r, 2);
    HDC target = dc ? dc : GetDC(w);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(target, &r, brush);
    DeleteObject(brush);
    // A device context passed in stays the caller's; just the one fetched here is released.
    if (!dc)
        ReleaseDC(w, target);
}
