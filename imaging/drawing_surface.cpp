/*
 * Keeps one global drawing surface made of two bitmaps of equal size: a DIB section whose pixels
 * are addressed directly, and a window-compatible bitmap that takes GDI drawing. A flag tells
 * which one holds the current picture, and the drawing functions copy it across only when the kind
 * of access changes. BeginSurface starts from the window's present pixels, and EndSurface copies
 * the result to a window and frees everything. AttachSurfaceDc instead sends drawing straight to a
 * caller's DC until DetachSurfaceDc. Pens, brushes and fonts are kept with the objects they
 * displaced, which go back into the DC before ours are deleted.
 */
#include "imaging/drawing_surface.h"
#include "framework/control_entry.h"
#include "framework/expand_text.h"
#include "framework/filter_state.h"

#include <math.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace {

enum { PREVIEW_ITEM = 101 };

// The kind decides about deletion: geometric pens are created here and must be deleted, while the
// null pen is a stock object. The brush kinds work the same way.
enum PenKind { PEN_NONE, PEN_NULL, PEN_GEOMETRIC };
enum BrushKind { BRUSH_NONE, BRUSH_NULL, BRUSH_SOLID };

// A value-initialised Surface is the empty state; ending a surface resets it to that, so a null
// handle means there is nothing to release.
struct Surface {
    HWND window;              // target window of the surface
    int w, h;                 // window size
    int scale;                // 1..8
    int W, H;                 // surface size: scale * w by scale * h
    HDC windowDC;             // of the target window, or the attached DC
    // pixel bitmap: 32-bit top-down DIB section with direct access to its bits
    HDC pixelDC;
    HBITMAP pixelBitmap;
    HGDIOBJ pixelOld;
    // Points into memory owned by pixelBitmap, so it is valid only as long as that bitmap.
    uint32_t *bits;           // 0x00RRGGBB per pixel
    // drawing bitmap, compatible with the window: all GDI drawing goes here
    HDC drawDC;
    HBITMAP drawBitmap;
    HGDIOBJ drawOld;
    int drawingNewest;        // the drawing bitmap holds the newest drawing
    int direct;               // drawing goes straight to an attached DC

    HFONT font;
    HGDIOBJ fontOld;
    int fontHeight, fontEscapement;
    HPEN pen;
    int penKind;
    COLORREF penColour;
    // What the selected pen was made with; SelectPen compares these with the current settings
    // before reusing it.
    int penMadeWidth, penMadeStyle;
    // The pen that was in the DC before the first of ours, not the most recent one.
    HGDIOBJ penOld;
    HBRUSH brush;
    int brushKind;
    COLORREF brushColour;
    HGDIOBJ brushOld;
};

Surface gSurface = {};
// Kept outside Surface, so they survive the end of a surface.
int gPenWidth = 1;   // width and style of pens made from now on
int gPenStyle = 0;

typedef BOOL(WINAPI *GradientFillFn)(HDC, TRIVERTEX *, ULONG, void *, ULONG, ULONG);
GradientFillFn gGradientFill;
bool gGradientBound;

bool HaveSurface()
{
    // An attached DC has no bitmaps, so it is accepted by its flag alone.
    const Surface &s = gSurface;
    return s.direct || (s.pixelBitmap && s.drawBitmap);
}

// The window that a control index stands for.
HWND TargetWindow(int control)
{
    HWND filter = gFilterState.filterWindow;
    if (control < 0)
        return filter;
    const ParameterBlockView &v = gParameterBlockView;
    int preview = v.slotCount == 256 ? 251 : 395;
    // Tested before the slot table, so the preview can be found even when no controls are loaded.
    if (control == preview)
        return filter ? GetDlgItem(filter, PREVIEW_ITEM) : nullptr;
    if (!v.controls || control >= v.slotCount)
        return nullptr;
    HWND w = v.controls[control].window;
    // A stored handle may belong to a window already destroyed; that counts as no window.
    return w && IsWindow(w) ? w : nullptr;
}

inline uint32_t ToPixel(COLORREF c)
{
    // COLORREF keeps red in the low byte, the bitmap keeps blue there. RGB(255, 128, 0) is
    // 0x000080FF as a COLORREF and 0x00FF8000 as a pixel.
    return (uint32_t)GetRValue(c) << 16 | (uint32_t)GetGValue(c) << 8 | GetBValue(c);
}

inline COLORREF FromPixel(uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Before GDI drawing: the drawing bitmap must hold the newest picture.
void PrepareGdiDrawing()
{
    Surface &s = gSurface;
    if (s.direct)
        return;
    if (!s.drawingNewest) {
        BitBlt(s.drawDC, 0, 0, s.W, s.H, s.pixelDC, 0, 0, SRCCOPY);
        s.drawingNewest = 1;
    }
}

// Before direct pixel access: the pixel bitmap must hold the newest picture.
void PreparePixelAccess()
{
    Surface &s = gSurface;
    // Callers deal with an attached DC before coming here, since it has no pixel bitmap to copy
    // into.
    if (s.drawingNewest) {
        BitBlt(s.pixelDC, 0, 0, s.W, s.H, s.drawDC, 0, 0, SRCCOPY);
        // GDI may batch its calls; the copy must be finished before the bits are read or written
        // directly.
        GdiFlush();
        s.drawingNewest = 0;
    }
}

// Applied to rectangles and lines, which take window units: at scale 4, 10 becomes 40. Ellipses,
// gradients, text and single pixels take surface coordinates as given.
inline int Scaled(int v)
{
    return gSurface.scale > 1 ? v * gSurface.scale : v;
}

} // namespace

// ------------------------------------------------------------------ life cycle

void ReleaseDrawFont()
{
    Surface &s = gSurface;
    if (!s.font)
        return;
    // A GDI object should not be deleted while selected into a DC, so the earlier font goes back
    // first.
    if (s.drawDC && s.fontOld)
        SelectObject(s.drawDC, s.fontOld);
    DeleteObject(s.font);
    s.font = nullptr;
    s.fontOld = nullptr;
}

void ReleasePen()
{
    Surface &s = gSurface;
    if (s.penKind == PEN_NONE)
        return;
    if (s.drawDC && s.penOld)
        SelectObject(s.drawDC, s.penOld);
    if (s.penKind == PEN_GEOMETRIC)
        DeleteObject(s.pen);
    s.pen = nullptr;
    s.penOld = nullptr;
    s.penKind = PEN_NONE;
}

void ReleaseBrush()
{
    Surface &s = gSurface;
    if (s.brushKind == BRUSH_NONE)
        return;
    if (s.drawDC && s.brushOld)
        SelectObject(s.drawDC, s.brushOld);
    if (s.brushKind == BRUSH_SOLID)
        DeleteObject(s.brush);
    s.brush = nullptr;
    s.brushOld = nullptr;
    s.brushKind = BRUSH_NONE;
}

// Also cleans up a surface that was only partly built, since every handle is tested. Font, pen and
// brush go first because they need drawDC; each bitmap is deselected before it is deleted.
void DestroySurface()
{
    Surface &s = gSurface;
    ReleaseDrawFont();
    ReleasePen();
    ReleaseBrush();
    if (s.direct) {
        // the attached DC is the caller's
        s = Surface();
        return;
    }
    if (s.pixelDC) {
        if (s.pixelOld)
            SelectObject(s.pixelDC, s.pixelOld);
        DeleteDC(s.pixelDC);
    }
    if (s.pixelBitmap)
        DeleteObject(s.pixelBitmap);
    if (s.drawDC) {
        if (s.drawOld)
            SelectObject(s.drawDC, s.drawOld);
        DeleteDC(s.drawDC);
    }
    if (s.drawBitmap)
        DeleteObject(s.drawBitmap);
    // The DC has to be released against the window it came from, so s.window must not change while
    // a surface is open.
    if (s.windowDC)
        ReleaseDC(s.window, s.windowDC);
    s = Surface();
}

// Any earlier surface is dropped without being shown. A result of 0 leaves no usable surface, and
// the drawing functions then return without drawing.
int BeginSurface(int control, int scale)
{
    DestroySurface();
    Surface &s = gSurface;
    s.scale = scale < 1 ? 1 : scale > 8 ? 8 : scale;
    s.window = TargetWindow(control);
    if (!s.window)
        return 0;
    RECT r;
    GetWindowRect(s.window, &r);
    s.w = r.right - r.left;
    s.h = r.bottom - r.top;
    s.W = s.scale * s.w;
    s.H = s.scale * s.h;
    s.windowDC = GetDC(s.window);
    // A window DC already obtained stays in the state and is released by the next DestroySurface.
    // Without bitmaps HaveSurface is false meanwhile.
    if (!s.windowDC || s.W <= 0 || s.H <= 0)
        return 0;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = s.W;
    info.bmiHeader.biHeight = -s.H;   // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    s.pixelDC = CreateCompatibleDC(s.windowDC);
    s.pixelBitmap = CreateDIBSection(s.windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    s.drawDC = CreateCompatibleDC(s.windowDC);
    s.drawBitmap = CreateCompatibleBitmap(s.windowDC, s.W, s.H);
    if (!s.pixelDC || !s.pixelBitmap || !s.drawDC || !s.drawBitmap) {
        DestroySurface();   // unusable until the next begin: nothing half made is kept
        return 0;
    }
    s.bits = (uint32_t *)bits;
    s.pixelOld = SelectObject(s.pixelDC, s.pixelBitmap);
    s.drawOld = SelectObject(s.drawDC, s.drawBitmap);
    // The window's present pixels are the starting picture; a supersampled surface takes
    // them enlarged, so that every surface pixel starts from the window pixel it covers.
    if (s.scale == 1) {
        BitBlt(s.drawDC, 0, 0, s.W, s.H, s.windowDC, 0, 0, SRCCOPY);
    } else {
        // COLORONCOLOR repeats pixels without blending them. At scale 2, window pixel (3, 1) fills
        // surface columns 6 and 7 of rows 2 and 3.
        SetStretchBltMode(s.drawDC, COLORONCOLOR);
        StretchBlt(s.drawDC, 0, 0, s.W, s.H, s.windowDC, 0, 0, s.w, s.h, SRCCOPY);
    }
    // Only the drawing bitmap has the picture so far; the pixel bitmap receives it at the first
    // direct access.
    s.drawingNewest = 1;
    return 1;
}

int BeginSurfaceUnscaled(int control)
{
    return BeginSurface(control, 1);
}

// Copies a supersampled surface to dc at the window's size, each window pixel the average
// of the scale x scale surface pixels it covers: the halftone reduction that smooths lines
// and ellipses, done here so that it does not depend on how the system stretches.
static void CopyReduced(HDC dc)
{
    Surface &s = gSurface;
    // The averaging reads s.bits, so the newest drawing has to be there first.
    PreparePixelAccess();
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = s.w;
    info.bmiHeader.biHeight = -s.h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP reduced = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC reducedDC = reduced ? CreateCompatibleDC(dc) : nullptr;
    if (!reducedDC) {
        // no memory for the reduction: let the system stretch
        if (reduced)
            DeleteObject(reduced);
        int oldMode = SetStretchBltMode(dc, HALFTONE);
        // HALFTONE stretching needs the brush origin set afterwards. Mode and origin are both put
        // back because the DC is not ours to alter.
        POINT oldOrigin;
        SetBrushOrgEx(dc, 0, 0, &oldOrigin);
        StretchBlt(dc, 0, 0, s.w, s.h, s.pixelDC, 0, 0, s.W, s.H, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
        SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
        return;
    }
    uint32_t *out = (uint32_t *)bits;
    const int k = s.scale, count = k * k;
    for (int y = 0; y < s.h; y++) {
        for (int x = 0; x < s.w; x++) {
            unsigned r = 0, g = 0, b = 0;
            for (int j = 0; j < k; j++) {
                const uint32_t *p = s.bits + (size_t)(y * k + j) * s.W + (size_t)x * k;
                for (int i = 0; i < k; i++) {
                    r += (p[i] >> 16) & 0xFF;
                    g += (p[i] >> 8) & 0xFF;
                    b += p[i] & 0xFF;
                }
            }
            // Adding half the count rounds to nearest. At scale 2, red values 255, 255, 0, 0 sum
            // to 510, and (510 + 2) / 4 gives 128.
            out[(size_t)y * s.w + x] = (r + count / 2) / count << 16 | (g + count / 2) / count << 8 |
                                       (b + count / 2) / count;
        }
    }
    HGDIOBJ old = SelectObject(reducedDC, reduced);
    BitBlt(dc, 0, 0, s.w, s.h, reducedDC, 0, 0, SRCCOPY);
    SelectObject(reducedDC, old);
    DeleteDC(reducedDC);
    DeleteObject(reduced);
}

// The control may differ from the one the surface was begun for; the picture then goes to that
// window, still at the size of the first. If no window is found for it, the original one is used.
// An attached DC is left as it is and gives 0.
int EndSurface(int control)
{
    Surface &s = gSurface;
    if (s.direct || !s.pixelBitmap || !s.drawBitmap) {
        if (!s.direct)
            DestroySurface();
        return 0;
    }
    HWND window = TargetWindow(control);
    HDC dc = s.windowDC;
    bool other = window && window != s.window;
    if (other)
        dc = GetDC(window);
    if (dc) {
        if (s.scale > 1)
            CopyReduced(dc);
        else
            BitBlt(dc, 0, 0, s.W, s.H, s.drawingNewest ? s.drawDC : s.pixelDC, 0, 0, SRCCOPY);
    }
    if (other && dc)
        ReleaseDC(window, dc);
    // The surface is gone after this, so further drawing needs a new BeginSurface.
    DestroySurface();
    return 1;
}

int AttachSurfaceDc(HDC hdc)
{
    DestroySurface();   // an unfinished surface would otherwise be forgotten undeleted
    Surface &s = gSurface;
    s.direct = 1;
    // Both fields name the same caller-owned handle, which is why DestroySurface takes a separate
    // way out for direct surfaces.
    s.windowDC = s.drawDC = hdc;
    s.scale = 1;
    RECT box = {};
    // The size comes from the right and bottom of the clip box; when that cannot be read it stays
    // 0.
    if (hdc && GetClipBox(hdc, &box) != ERROR) {
        s.w = s.W = box.right;
        s.h = s.H = box.bottom;
    }
    s.drawingNewest = 1;
    return 1;
}

// Takes our font, pen and brush out of the caller's DC before forgetting it. It frees no bitmaps,
// so it belongs only to AttachSurfaceDc; a surface from BeginSurface ends with EndSurface or
// DestroySurface.
int DetachSurfaceDc()
{
    Surface &s = gSurface;
    ReleaseDrawFont();
    ReleasePen();
    ReleaseBrush();
    s = Surface();
    return 1;
}

// ------------------------------------------------------------------ text

HFONT SetDrawFont(int height, int escapement, int bold, int italic, const char *face)
{
    if (!HaveSurface())
        return nullptr;
    Surface &s = gSurface;
    SetBkMode(s.drawDC, TRANSPARENT);
    SetTextAlign(s.drawDC, TA_CENTER);
    // Releasing first puts the DC's own font back, so that fontOld below records that one and not
    // a font about to be deleted.
    ReleaseDrawFont();
    s.font = CreateFontA(height, 0, escapement, escapement, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE,
                         FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         ANTIALIASED_QUALITY, DEFAULT_PITCH, face ? face : "");
    if (s.font)
        s.fontOld = SelectObject(s.drawDC, s.font);
    // DrawTextLines takes its line spacing and direction from these two values.
    s.fontHeight = height;
    s.fontEscapement = escapement;
    return s.font;
}

int DrawTextLines(int x, int y, COLORREF colour, int align, const char *text)
{
    if (!HaveSurface())
        return 0;
    Surface &s = gSurface;
    PrepareGdiDrawing();
    SetTextColor(s.drawDC, colour);
    // An align of -1 stands for bottom centre; other values are passed on as text alignment flags.
    SetTextAlign(s.drawDC, align == -1 ? TA_BOTTOM | TA_CENTER : (UINT)align);
    if (!text)
        return 1;
    const double pi = 3.14159265358979323846;
    // Escapement is in tenths of a degree, so 1800 corresponds to pi.
    double a = s.fontEscapement * pi / 1800.0;
    double fh = s.fontHeight;
    int n = 1;
    const char *p = text;
    for (;;) {
        size_t length = strcspn(p, "\r\n");
        // Lines advance at right angles to the writing direction, and n starts at 1, so the first
        // is already one height away from (x, y). With height 20, escapement 0 puts lines at y +
        // 20 and y + 40; escapement 900 puts them at x + 20 and x + 40.
        double distance = n * fh;
        TextOutA(s.drawDC, x + (int)(sin(a) * distance), y + (int)(cos(a) * distance), p, (int)length);
        p += length;
        if (!*p)
            break;
        // A CR LF pair is one break, and a lone CR or LF is one too. Empty lines still advance the
        // position.
        if (p[0] == '\r' && p[1] == '\n')
            p += 2;
        else
            p += 1;
        n++;
    }
    return 1;
}

int DrawTextFormatted(int x, int y, COLORREF colour, int align, const char *format, ...)
{
    if (!HaveSurface())
        return 0;
    char text[1024];
    va_list args;
    va_start(args, format);
    // Text is cut at 1023 characters. Expansion comes after formatting, so it also sees what the
    // arguments inserted.
    vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    text[sizeof text - 1] = 0;
    return DrawTextLines(x, y, colour, align, ExpandText(text));
}

// ------------------------------------------------------------------ pens and brushes

void SetPenWidth(int width)
{
    // Takes effect at the next SelectPen; a pen already selected keeps its width.
    gPenWidth = width < 1 ? 1 : width;
}

void SetPenStyle(int style)
{
    // The style indexes the five entries of kStyles in SelectPen, so other values are ignored.
    if (style >= 0 && style <= 4)
        gPenStyle = style;
}

// Selects a new pen object into the drawing DC, deleting the one it replaces.
static void PutPen(HPEN pen, int kind)
{
    Surface &s = gSurface;
    // The new pen goes in before the old one is deleted, because the old one is still selected
    // until then. Only the first selection records penOld, so that it remains the DC's own pen.
    HGDIOBJ old = SelectObject(s.drawDC, pen);
    if (s.penKind == PEN_NONE)
        s.penOld = old;
    else if (s.penKind == PEN_GEOMETRIC)
        DeleteObject(s.pen);
    s.pen = pen;
    s.penKind = kind;
}

int SelectPen(COLORREF colour)
{
    if (!HaveSurface())
        return 0;
    Surface &s = gSurface;
    if (s.penKind == PEN_GEOMETRIC && s.penColour == colour && s.penMadeWidth == gPenWidth &&
        s.penMadeStyle == gPenStyle)
        return 1;
    static const DWORD kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | kStyles[gPenStyle] | PS_ENDCAP_ROUND | PS_JOIN_ROUND, gPenWidth,
                            &brush, 0, nullptr);
    // On failure the previous pen stays selected and recorded.
    if (!pen)
        return 0;
    PutPen(pen, PEN_GEOMETRIC);
    s.penColour = colour;
    s.penMadeWidth = gPenWidth;
    s.penMadeStyle = gPenStyle;
    return 1;
}

int SelectNullPen()
{
    if (!HaveSurface())
        return 0;
    if (gSurface.penKind != PEN_NULL)
        PutPen((HPEN)GetStockObject(NULL_PEN), PEN_NULL);
    return 1;
}

// Follows the same order as PutPen: select, remember the DC's own brush the first time, then
// delete only a brush created here.
static void PutBrush(HBRUSH brush, int kind)
{
    Surface &s = gSurface;
    HGDIOBJ old = SelectObject(s.drawDC, brush);
    if (s.brushKind == BRUSH_NONE)
        s.brushOld = old;
    else if (s.brushKind == BRUSH_SOLID)
        DeleteObject(s.brush);
    s.brush = brush;
    s.brushKind = kind;
}

int SelectBrush(COLORREF colour)
{
    if (!HaveSurface())
        return 0;
    Surface &s = gSurface;
    // The brush stays selected between calls, so repeated fills in one colour create no new
    // object.
    if (s.brushKind == BRUSH_SOLID && s.brushColour == colour)
        return 1;
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush)
        return 0;
    PutBrush(brush, BRUSH_SOLID);
    s.brushColour = colour;
    return 1;
}

int SelectNullBrush()
{
    if (!HaveSurface())
        return 0;
    if (gSurface.brushKind != BRUSH_NULL)
        PutBrush((HBRUSH)GetStockObject(NULL_BRUSH), BRUSH_NULL);
    return 1;
}

// ------------------------------------------------------------------ shapes

int FillRectangle(int left, int top, int right, int bottom, COLORREF colour)
{
    if (!HaveSurface() || !SelectBrush(colour))
        return 0;
    PrepareGdiDrawing();
    RECT r = {Scaled(left), Scaled(top), Scaled(right), Scaled(bottom)};
    // Right and bottom are exclusive: 0 to 10 fills 0 to 9 at scale 1.
    return FillRect(gSurface.drawDC, &r, gSurface.brush);
}

int FrameRectangle(int left, int top, int right, int bottom, COLORREF colour)
{
    if (!HaveSurface() || !SelectBrush(colour))
        return 0;
    PrepareGdiDrawing();
    RECT r = {Scaled(left), Scaled(top), Scaled(right), Scaled(bottom)};
    // The frame is one surface pixel wide whatever the scale, so on a supersampled surface the
    // reduction makes it fainter.
    return FrameRect(gSurface.drawDC, &r, gSurface.brush);
}

int FillSurface(COLORREF colour)
{
    // FillRectangle scales the surface size once more, so the rectangle reaches past the bitmap
    // when scale is above 1; GDI clips it, and the whole surface is filled.
    return FillRectangle(0, 0, gSurface.W, gSurface.H, colour);
}

int FillGradient(int left, int top, int right, int bottom, COLORREF colour1, COLORREF colour2, int horizontal)
{
    if (!HaveSurface())
        return 0;
    if (!gGradientBound) {
        // Set before the attempt, so a failed load is not repeated on every call; the function
        // then keeps returning 0.
        gGradientBound = true;
        // a system library: taken from the system folder only
        char path[MAX_PATH + 16];
        UINT n = GetSystemDirectoryA(path, MAX_PATH);
        // A length of MAX_PATH or more means the path did not fit. The 16 spare bytes hold the 12
        // characters appended and the terminator.
        if (n > 0 && n < MAX_PATH) {
            strcat(path, "\\msimg32.dll");
            HMODULE library = LoadLibraryA(path);
            if (library)
                gGradientFill = (GradientFillFn)(void *)GetProcAddress(library, "GradientFill");
        }
    }
    if (!gGradientFill)
        return 0;
    Surface &s = gSurface;
    TRIVERTEX v[2] = {};
    v[0].x = left;
    v[0].y = top;
    // Vertex colours have 16 bits per channel, so 255 becomes 0xFF00.
    v[0].Red = (COLOR16)(GetRValue(colour1) << 8);
    v[0].Green = (COLOR16)(GetGValue(colour1) << 8);
    v[0].Blue = (COLOR16)(GetBValue(colour1) << 8);
    v[1].x = right;
    v[1].y = bottom;
    v[1].Red = (COLOR16)(GetRValue(colour2) << 8);
    v[1].Green = (COLOR16)(GetGValue(colour2) << 8);
    v[1].Blue = (COLOR16)(GetBValue(colour2) << 8);
    GRADIENT_RECT rect = {0, 1};
    // into whichever bitmap holds the newest drawing, without copying
    HDC dc = s.direct || s.drawingNewest ? s.drawDC : s.pixelDC;
    int result = gGradientFill(dc, v, 2, &rect, 1, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
    // With the pixel bitmap already newest, PreparePixelAccess will neither copy nor flush, so the
    // batch has to be finished here before the bits are touched.
    if (dc == s.pixelDC)
        GdiFlush();
    return result;
}

int DrawFilledEllipse(int x0, int y0, int x1, int y1, COLORREF colour)
{
    if (!HaveSurface() || !SelectBrush(colour) || !SelectNullPen())
        return 0;
    PrepareGdiDrawing();
    // The corners may come in either order. One is added because Ellipse treats right and bottom
    // as exclusive.
    return Ellipse(gSurface.drawDC, x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, (x0 > x1 ? x0 : x1) + 1,
                   (y0 > y1 ? y0 : y1) + 1);
}

int DrawEllipse(int left, int top, int right, int bottom, COLORREF colour)
{
    // The null brush leaves the interior as it was, so only the outline is drawn.
    if (!HaveSurface() || !SelectNullBrush() || !SelectPen(colour))
        return 0;
    PrepareGdiDrawing();
    return Ellipse(gSurface.drawDC, left, top, right, bottom);
}

int DrawLine(int x0, int y0, int x1, int y1, COLORREF colour)
{
    if (!HaveSurface() || !SelectPen(colour))
        return 0;
    PrepareGdiDrawing();
    MoveToEx(gSurface.drawDC, Scaled(x0), Scaled(y0), nullptr);
    return LineTo(gSurface.drawDC, Scaled(x1), Scaled(y1));
}

// ------------------------------------------------------------------ pixels

int SetSurfacePixel(int x, int y, COLORREF colour)
{
    if (!HaveSurface())
        return 0;
    Surface &s = gSurface;
    if (s.direct) {
        SetPixel(s.drawDC, x, y, colour);
        return 1;
    }
    // Copies the whole bitmap if GDI drew last, so pixel calls are cheaper grouped together than
    // alternating with shapes.
    PreparePixelAccess();
    // Formed in 64 bits so that large coordinates cannot overflow. An index outside the bitmap
    // writes nothing and still returns 1.
    long long index = (long long)y * s.W + x;
    if (index >= 0 && index < (long long)s.W * s.H)
        s.bits[index] = ToPixel(colour);
    return 1;
}

COLORREF GetSurfacePixel(int x, int y)
{
    if (!HaveSurface())
        return 0;
    Surface &s = gSurface;
    if (s.direct)
        return GetPixel(s.drawDC, x, y);
    PreparePixelAccess();
    long long index = (long long)y * s.W + x;
    // The 0 returned here equals black, so the caller cannot tell the two apart.
    if (index < 0 || index >= (long long)s.W * s.H)
        return 0;
    return FromPixel(s.bits[index]);
}

// ------------------------------------------------------------------ screen

int GetDpiScale(double *scaleX, double *scaleY)
{
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 0;
    // A null pointer skips that axis and counts as 0 in the result. At 144 dpi the scale is 1.5
    // and the return value 144; with both pointers null it is 0.
    int dpiX = scaleX ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    int dpiY = scaleY ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    ReleaseDC(nullptr, screen);
    if (scaleX)
        *scaleX = dpiX / 96.0;
    if (scaleY)
        *scaleY = dpiY / 96.0;
    return dpiX > dpiY ? dpiX : dpiY;
}
