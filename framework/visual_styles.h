// Visual styles (uxtheme, loaded by name for each use so that the program also runs where
// they do not exist) and small window services used while the filter window paints or opens.
#pragma once
#include <windows.h>

// uxtheme's SetWindowTheme, or -1 when uxtheme.dll or the entry point is missing.
int CallSetWindowTheme(HWND window, const wchar_t *subApplication, const wchar_t *idList);
// Draws a theme part in a state into control n's window (the filter window for n below 0 or
// beyond the table): 1 after drawing, 0 when uxtheme.dll or an entry point is missing.
int DrawThemePartOnControl(int n, const RECT *rectangle, const wchar_t *classList, int part, int state);
// On: the filter window loses its region, the theme flag is set and the window gets its
// default theme; off: the flag is cleared and visual styles are switched off for the window.
// The SetWindowTheme result.
int SetDialogThemeMode(int on);
// The size grip in the client area's bottom-right corner: themed, skinned or classic.
void DrawSizeGrip();
// The window's default theme when the ParameterBlock's theme flag is set, else no visual styles.
int ApplyDialogThemeToWindow(HWND window);
// 1 when visual styles are in use (Windows 2000 or later, themed application, active theme,
// common controls above version 5); asked once per process.
int AreVisualStylesActive();
// Tests only: the answer AreVisualStylesActive gives from now on (-1: ask the system again).
void SetVisualStylesAnswerForTests(int answer);
// Switches off the pen's press-and-hold gesture on control n's window (the filter window for
// n below 0; the template item for the fixed template slots).
void DisablePressAndHold(int n);
// Fills the preview area with the preview's background colour when the image does not fill
// it. A null dc takes the filter window's own.
void FillPreviewBackground(HDC dc);
