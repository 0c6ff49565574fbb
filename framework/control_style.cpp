// Control colours, the shared font slots, default values, property bits, line and page
// steps and the image name.
#include "framework/controls_internal.h"
#include "framework/skins.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"

#include <commctrl.h>
#include <string.h>

using namespace controls;

// The slots own these fonts. SetFontSlot deletes the font it replaces, so a handle taken from
// GetFontSlot earlier must not be used after its slot is set again.
static HFONT gFontSlots[FONT_SLOTS];

// ------------------------------------------------------------------ font slots

namespace {
struct FaceFound {
    bool installed = false;
    BYTE charset = DEFAULT_CHARSET;
};
} // namespace

// Returning 0 ends the enumeration at the first match, so the character set noted is that of the
// first font reported.
static int CALLBACK NoteFace(const LOGFONTA *font, const TEXTMETRICA *, DWORD, LPARAM found)
{
    ((FaceFound *)found)->installed = true;
    ((FaceFound *)found)->charset = font->lfCharSet;
    return 0;
}

// Whether the face is installed and the character set it is made for: a symbol face
// (WebDings, Marlett) is found by its name only in its own set.
static FaceFound FindFace(const char *face)
{
    LOGFONTA wanted = {};
    // With DEFAULT_CHARSET and a face name, the enumeration covers that face in every character
    // set, so symbol faces are found too.
    wanted.lfCharSet = DEFAULT_CHARSET;
    CopyText(wanted.lfFaceName, sizeof wanted.lfFaceName, face);
    FaceFound found;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &wanted, NoteFace, (LPARAM)&found, 0);
    ReleaseDC(nullptr, dc);
    return found;
}

int IsFontFaceInstalled(const char *face)
{
    return FindFace(face).installed ? 1 : 0;
}

// Replaces the font of a slot. A null or empty face and a height of 0 are taken from the system's
// GUI font. When creation fails the slot stays empty and the result is 0.
int SetFontSlot(int slot, int height, int bold, int italic, const char *face)
{
    if (slot < 0 || slot >= FONT_SLOTS)
        return 0;
    if (gFontSlots[slot]) {
        DeleteObject(gFontSlots[slot]);
        gFontSlots[slot] = nullptr;
    }
    LOGFONTA gui = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    char name[LF_FACESIZE];
    CopyText(name, sizeof name, face && face[0] ? face : gui.lfFaceName);
    if (height == 0)
        height = gui.lfHeight;
    // The face's own character set is passed on, because the font mapper may pick another face
    // when the name and the set do not match.
    gFontSlots[slot] = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                                   FindFace(name).charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                   DEFAULT_PITCH, name);
    return gFontSlots[slot] ? 1 : 0;
}

HFONT GetFontSlot(int slot)
{
    return slot >= 0 && slot < FONT_SLOTS ? gFontSlots[slot] : nullptr;
}

// Forgets the handles without deleting the fonts, unlike DeleteFontSlots.
void ClearFontSlots()
{
    memset(gFontSlots, 0, sizeof gFontSlots);
}

void DeleteFontSlots()
{
    for (HFONT &font : gFontSlots) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}

// ------------------------------------------------------------------ colours

COLORREF GetControlTextColor(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->textColor : COLOR_NONE;
}

// Stores the colour, rebuilds the background brush and repaints. The result is -1 for an unused
// control; 0 can also mean that the colour is stored but there is no window to repaint.
int SetControlBackColor(int n, COLORREF colour)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    HWND w = FilterWindowHandle();
    if (n == HC_PREVIEW) {
        // For the preview COLOR_NONE keeps the stored colour, and the call then only repaints the
        // filter window.
        if (colour != COLOR_NONE)
            c->backColor = colour;
        if (IsRedrawSuppressed() || !w)
            return 1;
        return RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    }
    c->backColor = colour;
    if (c->backBrush)
        DeleteObject(c->backBrush);   // a stock brush ignores this
    // COLOR_NONE gets the hollow brush, which paints nothing, so that whatever lies behind the
    // control stays visible.
    c->backBrush = colour == COLOR_NONE ? (HBRUSH)GetStockObject(HOLLOW_BRUSH) : CreateSolidBrush(colour);
    HWND main = MainWindow(n);
    switch (c->kind) {
    case CK_TRACKBAR:
    case CK_TRACKBAR_SLIDER:
        // told its maximum again so that it repaints its background
        if (main)
            SendMessageA(main, TBM_SETRANGEMAX, TRUE, c->max);
        return 1;
    case CK_LISTVIEW:
        if (main) {
            // A list view keeps its own colours. The area behind the item texts has a separate
            // one, which would otherwise stay in the old colour.
            SendMessageA(main, LVM_SETBKCOLOR, 0, (LPARAM)colour);
            SendMessageA(main, LVM_SETTEXTBKCOLOR, 0, (LPARAM)colour);
        }
        return 1;
    }
    if (!main)
        return 0;
    InvalidateRect(main, nullptr, TRUE);
    return UpdateWindow(main) ? 1 : 0;
}

int SetControlBackSysColor(int n, int systemColorIndex)
{
    return SetControlBackColor(n, GetSysColor(systemColorIndex));
}

// These types serve functions looked up at run time, so the code below also works where
// uxtheme.dll or one of the functions is absent.
typedef HANDLE(WINAPI *OpenThemeDataFn)(HWND, LPCWSTR);
typedef HRESULT(WINAPI *CloseThemeDataFn)(HANDLE);
typedef HRESULT(WINAPI *GetThemeColorFn)(HANDLE, int, int, int, COLORREF *);

// The fill colour hint of a tab's body in the visual style (systems before Windows Vista).
static COLORREF ThemeTabSheetColor(HWND tab)
{
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    HMODULE ux = LoadLibraryA("uxtheme.dll");
    if (!ux)
        return face;
    OpenThemeDataFn open = (OpenThemeDataFn)(void *)GetProcAddress(ux, "OpenThemeData");
    CloseThemeDataFn close = (CloseThemeDataFn)(void *)GetProcAddress(ux, "CloseThemeData");
    GetThemeColorFn color = (GetThemeColorFn)(void *)GetProcAddress(ux, "GetThemeColor");
    COLORREF result = face;
    // The theme is opened only when all three functions were found, so an opened handle can be
    // closed again.
    HANDLE theme = open && close && color ? open(tab, L"TAB") : nullptr;
    if (theme) {
        const int TABP_PANE = 9, FILL_COLOR_HINT = 3821;
        COLORREF hint = 0;
        result = SUCCEEDED(color(theme, TABP_PANE, 1, FILL_COLOR_HINT, &hint)) ? hint : 0;
        close(theme);
    }
    FreeLibrary(ux);
    return result;
}

typedef HANDLE(WINAPI *GetWindowThemeFn)(HWND);

// Whether the system draws the tab in a visual style although the window follows none: some
// systems (Wine) theme the common controls whatever the user's choice.
static bool ThemedAllTheSame(HWND tab)
{
    HMODULE ux = tab ? LoadLibraryA("uxtheme.dll") : nullptr;
    if (!ux)
        return false;
    // GetWindowTheme hands out the theme the window already has open, so there is no handle to
    // close here.
    GetWindowThemeFn theme = (GetWindowThemeFn)(void *)GetProcAddress(ux, "GetWindowTheme");
    bool themed = theme && theme(tab);
    FreeLibrary(ux);
    return themed;
}

// Differs from GetControlBackColor only for a tab that is themed although visual styles are off
// and no full skin is active. It then picks the colour that a styled tab would get.
COLORREF controls::ShownSheetColor(int tab)
{
    ControlEntry *c = GetUsedControl(tab);
    if (!c || c->kind != CK_TAB || FullSkinActive() || AreVisualStylesActive() || !ThemedAllTheSame(MainWindow(tab)))
        return GetControlBackColor(tab);
    return GetWindowsVersionClass() > 10 ? RGB(255, 255, 255) : ThemeTabSheetColor(MainWindow(tab));
}

// Climbs from n through list bars to the tab that carries them, at most three owners up. For a
// control on a list bar on a tab, the first turn sees the list bar and the second returns the tab.
// An owner of another kind, or none, gives -1.
int controls::SheetTabOf(int n)
{
    ControlEntry *c = GetUsedControl(n);
    int owner = c ? c->sheetOwner : -1;
    for (int level = 0; level < 3; level++) {
        ControlEntry *o = GetUsedControl(owner);
        if (!o || (o->kind != CK_TAB && o->kind != CK_LISTBAR))
            return -1;
        if (o->kind == CK_TAB)
            return owner;
        owner = o->sheetOwner;
    }
    return -1;
}

// For a tab the stored backColor is ignored: the colour is worked out at each call from the skin,
// the theme mode and the system, so it follows a change of style. Other kinds return what
// SetControlBackColor stored.
COLORREF GetControlBackColor(int n)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return COLOR_NONE;
    if (c->kind != CK_TAB)
        return c->backColor;
#if QV_HAS_SKINS
    if (FullSkinActive())
        return GetSkinSheetColor();
#endif
    bool follows = c->themeMode == TM_EXPLORER ||
                   (c->themeMode == TM_FOLLOW_DIALOG && gParameterBlock->themeFlag);
    if (!AreVisualStylesActive() || !follows)
        return GetSysColor(COLOR_BTNFACE);
    if (GetWindowsVersionClass() > 10)
        return RGB(255, 255, 255);
    return ThemeTabSheetColor(MainWindow(n));
}

// ------------------------------------------------------------------ defaults, properties

int SetControlDefault(int n, int value)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return 0;
    c->defaultValue = value;
    return 1;
}

int GetControlDefault(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->defaultValue : 0;
}

// Sets or clears the given bits, leaves the others and returns the bits from before. With 5
// stored, clearing 4 leaves 1 and returns 5. An unused control gives -1.
static int ChangeProperties(int n, int bits, bool set)
{
    // the preview's slot always takes properties, created or not
    ControlEntry *c = n == HC_PREVIEW ? AnySlot(n) : GetUsedControl(n);
    if (!c)
        return -1;
    int previous = c->properties;
    c->properties = set ? (previous | bits) : (previous & ~bits);
    if (c->kind == CK_COMBOBOX) {
        // The combo box window holds its own copy of this flag, so it is told again after each
        // change.
        HWND main = MainWindow(n);
        if (main)
            SendMessageA(main, CB_SETEXTENDEDUI, (c->properties & CP_EXTENDED_UI) ? TRUE : FALSE, 0);
    }
    return previous;
}

int SetControlProperties(int n, int bits)
{
    return ChangeProperties(n, bits, true);
}

int ClearControlProperties(int n, int bits)
{
    return ChangeProperties(n, bits, false);
}

// ------------------------------------------------------------------ steps

static int SetStep(int n, int step, bool page)
{
    ControlEntry *c = GetUsedControl(n);
    if (!c)
        return -1;
    int32_t &stored = page ? c->pageStep : c->lineStep;
    int previous = stored;
    int value = step;
    if (c->kind == CK_SLIDER || c->kind == CK_SCROLLBAR || c->kind == CK_TRACKBAR_SLIDER) {
        int magnitude = step < 0 ? -step : step;
        // The stored step points from min towards max: with a range of 100 to 0 a step of 5 is
        // stored as -5, and with 0 to 100 a step of -5 is stored as 5.
        value = c->max >= c->min ? magnitude : -magnitude;
    }
    stored = value;
    if (c->kind == CK_TRACKBAR || c->kind == CK_TRACKBAR_SLIDER) {
        HWND main = MainWindow(n);
        // The native trackbar gets the step as the caller gave it, without the sign worked out
        // above.
        if (main)
            SendMessageA(main, page ? TBM_SETPAGESIZE : TBM_SETLINESIZE, 0, step);
    }
    return previous;
}

int SetControlLineStep(int n, int step)
{
    return SetStep(n, step, false);
}

int SetControlPageStep(int n, int step)
{
    return SetStep(n, step, true);
}

const char *GetControlImageName(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->imageName : nullptr;
}
