// Skins of the filter window (400-slot build only): the palette that one of the colour
// schemes fills, the one-way conversion of the controls that matter most into owner-drawn
// windows, the painter that draws them from the palette, and the skin file that remembers
// the user's choice.
//
// The skin selector's values: 0 native controls, 1 "Sliders Only" (scheme 0, system
// colours), 2..14 the full schemes 1..13. The ParameterBlock keeps the skin-active flag and
// the scheme index (-1 native, 0 sliders only, 1..13 a full scheme).
#pragma once
#include <windows.h>
#include "framework/variant.h"

#if QV_HAS_SKINS

enum {
    SKIN_SCHEME_COUNT = 14,     // scheme 0 (sliders only) and the full schemes 1..13
    SKIN_SELECTOR_MAX = 14,     // the largest value of the skin selector
    SKIN_FONT_SLOT = 30,        // font slot of the skin font
    SKIN_FACE_CHARS = 64,
};

// Bits of SkinPaletteData.gradientAKinds / gradientBKinds.
enum {
    SKIN_GRADIENT_BUTTON = 1,
    SKIN_GRADIENT_COMBO = 2,
    SKIN_GRADIENT_TAB = 4,
    SKIN_GRADIENT_SLIDER = 8,
};

// Paint modes of PaintSkinnedControl.
enum {
    SKIN_PAINT = 0,
    SKIN_CLICK = 1,
    SKIN_BACKGROUND = 2,
    SKIN_HOT = 3,
};

// The one palette that LoadSkinScheme fills. Colours are COLORREF (0x00BBGGRR), -1 none. The
// edge deltas are added to a whole packed colour (SkinAddColor).
struct SkinPaletteData {
    COLORREF previewBackColor, windowColor, sheetColor, tabColor, comboColor, checkColor;
    COLORREF faceColor, shadowColor, thumbColor;
    int darkEdgeDelta, lightEdgeDelta;
    COLORREF gradientA[4];   // upper start, upper end, lower start, lower end
    int gradientAKinds;
    COLORREF gradientB[4];
    int gradientBKinds;
    int hotShade[3], focusShade[3];   // percent added to red, green, blue
    int edgeStyle, roundCorners, thumbStyle, innerShadow, comboSeparator, comboArrow;
    COLORREF listBackColor, listTextColor, textColor, activeTextColor, tabTextColor;
    char fontFace[SKIN_FACE_CHARS];
    int fontHeight;
    COLORREF editBackColor, editTextColor;
    int checkSize, comboHeight;
    int tabItemWidths[6];   // for 1, 2, 3, 4, 5 and 6 or more items
    int tabHeaderHeight, optionItemWidth, thumbWidth;
    int darkSkin;
};
extern SkinPaletteData SkinPalette;

// ------------------------------------------------------------------ schemes

// The screen's horizontal DPI over 96, reduced by a twelfth from 2 on (k - k/12).
double GetSkinDpiFactor();
// Tests only: the screen scale (DPI over 96) the factor starts from; 0: the screen's again.
void SetSkinDpiScaleForTests(double scale);
// Fills the palette with scheme 0..13 and stores it as the skin index: the scheme's font
// height (scheme 0: the visual-styles answer).
int LoadSkinScheme(int scheme);
// Applies selector value 1 (sliders only) or 2..14 (scheme value - 1); others do nothing.
void ApplySkin(int skinValue);
int IsSkinActive();
// 1 when the skin paints control n (sliders with scheme 0; with a full scheme also buttons,
// check boxes, group boxes, combo boxes, the progress bar, tabs, option rows, "buttonmenu"
// pictures and owner-drawn controls with a sunken client edge).
int IsSkinnableControl(int n);
// Re-creates control n's window as an owner-drawn one: 1 when converted.
int MakeSkinnedControl(int n);
void SkinSlidersOnly();
// Forgets both conversion flags (the filter window is destroyed).
void ResetSkinConversion();
// 1 when control n, following sheet owners through list bars up to three levels, lies on a tab.
int IsInTabSheet(int n);

COLORREF GetSkinSheetColor();
COLORREF GetSkinShadowColor();
COLORREF GetSkinFaceColor();
COLORREF GetSkinTextColor();
COLORREF GetSkinPreviewBackColor();
COLORREF GetSkinListBackColor();
int IsSkinDark();
int GetSkinComboHeight();
int GetSkinTabHeaderHeight();
int GetSkinTabItemWidth();   // the option-row item width
int GetSkinThumbWidth();
// The tab item width for count items (count 0 or less: the control's own item count).
int GetSkinTabWidthForCount(int n, int count);
// The number of items a skinned control keeps in its stored text.
int GetSkinItemCount(int n);

// Sets a skinned slider's value from the mouse: 1, or 0 when the mouse is outside it.
int SliderValueFromMouse(int n);
LRESULT CALLBACK SkinSliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HoverRepaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ------------------------------------------------------------------ skin file

// "%s\Quorvane\skinST.ini" in the user's application-data folder; the Lightroom edition's
// host switches to "skinLR.ini".
void SetSkinFileLightroom(int on);
// The file's path into out; 0 when the application-data folder is unknown.
int GetSkinFilePath(char *out, size_t outSize);
// Tests only: the skin file's full path (null: the usual one again).
void SetSkinFilePathForTests(const char *path);
// Reads the selector value into skinControl and the swatch colour into colourControl: the
// colour, or 0 when there is no usable file.
COLORREF ReadSkinFile(int skinControl, int colourControl);
// 1 when written, 0 when the file could not be written (the old one is then left as it was).
int WriteSkinFile(int skinControl, int colourControl);
// What the dialog-state file does with the skin file: ReadSkinFile (skinControl,
// colourControl); a value below 1 colours the swatch and the preview, else ApplySkin.
void RestoreSkinFromFile(int skinControl, int colourControl);

// ------------------------------------------------------------------ painting

// Packed sum u + d clamped to 0..0xFFFFFF.
COLORREF SkinAddColor(COLORREF u, int d);
COLORREF ShadeColor(COLORREF colour, int state);
// Paints control n in a mode (SKIN_ value); nothing before the filter window is shown.
void PaintSkinnedControl(int n, int mode);
// type 0 raised, 1 sunken, 2 ellipse outline; corners -1 takes the palette's roundCorners.
void DrawSkinBevel(int n, int type, int x0, int y0, int x1, int y1, int extra, int corners);
void DrawSkinArrow(int glyph, int x, int y, COLORREF colour);
void FillStateGradient(int n, int x0, int y0, int x1, int y1, COLORREF colour);
void DrawPreviewFrame(int n);
void FillSkinBackground(int x0, int y0, int x1, int y1);
int MeasureText(const char *text, HFONT font, int vertical);
HBITMAP InvertBitmap(HBITMAP bitmap, HDC dc);
int GetOptionRowItemAtMouse(int n);
int GetSkinTabItemAtMouse(int n);
// The device context the background handler paints mode 2 into.
void SetSkinPaintDC(HDC dc);
void ReleaseSkinPainter();
// Repaints the skinned progress bar with percent: 1 when it is skinned, else 0.
int PaintSkinnedProgress(int percent);

#endif
