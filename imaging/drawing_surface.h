// The offscreen drawing surface: a pair of bitmaps the size of a window (optionally
// supersampled), on which skinned controls, curve graphs, the navigator and histograms are
// painted with GDI or pixel by pixel, and which is then copied (scaled down with halftoning)
// to the window. The surface can instead be attached to a caller's device context, so that
// the same calls paint straight into it. One surface exists at a time; main thread only.
//
// Colours are COLORREF values 0x00BBGGRR. Every drawing call returns 0 (or null) and draws
// nothing while there is no surface: no bitmap and no attached device context.
#pragma once
#include <windows.h>

// Life cycle.
// Starts a surface on the window of a control: the preview (395, or 251 with 256 slots)
// means the filter window's preview item 101, a negative index the filter window itself,
// any other index that control's window. scale is clamped to 1..8; the surface is scale
// times the window's size. The window's present pixels become the starting picture. A
// surface not yet ended is destroyed first. 1 when both bitmaps exist.
int BeginSurface(int control, int scale);
int BeginSurfaceUnscaled(int control);
// Copies the newest drawing to the window, then destroys the surface. A supersampled
// surface is reduced with halftoning: each window pixel becomes the average of the surface
// pixels it covers. 1, or 0 when a bitmap is missing.
int EndSurface(int control);
// Releases font, pen and brush and deletes both bitmaps and their memory DCs.
void DestroySurface();
// Direct mode: drawing goes to hdc until DetachSurfaceDc. Both return 1.
int AttachSurfaceDc(HDC hdc);
int DetachSurfaceDc();

// Text. The font is made with CreateFont (height, escapement in tenths of a degree, weight
// 700 or 400, italic, anti-aliased); the text is drawn transparent.
HFONT SetDrawFont(int height, int escapement, int bold, int italic, const char *face);
void ReleaseDrawFont();
// Draws text cut into lines at CR, LF or CR LF; line n (from 1) at (x, y) moved n font
// heights along the escapement's "down" direction. align -1 means TA_BOTTOM | TA_CENTER.
int DrawTextLines(int x, int y, COLORREF colour, int align, const char *text);
// Formats (at most 1,023 characters), expands the text codes and calls DrawTextLines.
int DrawTextFormatted(int x, int y, COLORREF colour, int align, const char *format, ...);

// Pens and brushes.
void SetPenWidth(int width);   // of later pens; below 1 gives 1
void SetPenStyle(int style);   // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
int SelectPen(COLORREF colour);
int SelectNullPen();
void ReleasePen();
int SelectBrush(COLORREF colour);
int SelectNullBrush();
void ReleaseBrush();

// Shapes. FillRectangle, FrameRectangle, FillSurface and DrawLine take window coordinates
// (multiplied by the scale); the ellipses, FillGradient, the pixels and the texts take
// surface coordinates as they are.
int FillRectangle(int left, int top, int right, int bottom, COLORREF colour);
int FrameRectangle(int left, int top, int right, int bottom, COLORREF colour);
int FillSurface(COLORREF colour);
// A two-colour gradient from (left, top) to (right, bottom), left to right when horizontal
// is not 0, else top to bottom, drawn into whichever bitmap holds the newest drawing. 0 when
// the system's gradient function is not available.
int FillGradient(int left, int top, int right, int bottom, COLORREF colour1, COLORREF colour2,
                 int horizontal);
int DrawFilledEllipse(int x0, int y0, int x1, int y1, COLORREF colour);
int DrawEllipse(int left, int top, int right, int bottom, COLORREF colour);
int DrawLine(int x0, int y0, int x1, int y1, COLORREF colour);

// Pixels of the surface at index y * W + x (W the surface width); indices outside the
// surface are ignored (set) or read as 0 (get).
int SetSurfacePixel(int x, int y, COLORREF colour);
COLORREF GetSurfacePixel(int x, int y);

// The screen's logical pixels per inch over 96 for the axes asked for (a null pointer leaves
// that axis out); the larger dpi, 0 when no screen DC is available.
int GetDpiScale(double *scaleX, double *scaleY);
