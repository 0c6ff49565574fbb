// Visual styles (uxtheme, loaded by name for each use so that the program also runs where
// they do not exist) and small window services used while the filter window paints or opens.
#pragma once
#include <windows.h>

// uxtheme's SetWindowTheme, or -1 when uxtheme.dll or the entry point is missing.
int CallSetWindowTheme(HWND window, const wchar_t *subApplication, const wchar_t *idList);
// The window's default theme when the ParameterBlock's theme flag is set, else no visual styles.
int ApplyDialogThemeToWindow(HWND window);
// 1 when visual styles are in use (Windows 2000 or later, themed application, active theme,
// common controls above version 5); asked once per process.
int AreVisualStylesActive();
// Switches off the pen's press-and-hold gesture on control n's window (the filter window for
// n below 0; the template item for the fixed template slots).
void DisablePressAndHold(int n);
// Fills the preview area with the preview's background colour when the image does not fill
// it. A null dc takes the filter window's own.
void FillPreviewBackground(HDC dc);
