// The control API: every control of the filter window, the product's and the host's alike,
// is created, addressed and driven by its index in the control table.
//
// Results, unless a function says otherwise: 1 for success and 0 for failure, a bad index
// or a slot not in use; setters that return the previous value say so. Indices run 0..399
// in the 400-slot build and 0..255 in the 256-slot build.
#pragma once
#include <stdarg.h>
#include <windows.h>
#include <commctrl.h>

#include "framework/control_entry.h"

// ------------------------------------------------------------------ creation and kinds

// Creates control n of a kind (CK_) with its windows: geometry in dialog units (a width or
// height below 0 takes the kind's default size, an x or y below 0 the slot's default place),
// the caller's window styles, property bits (CP_) and state (CS_ bits, -1 for both). A control
// already in the slot is destroyed first; gamma, home rectangle and sheet, default value,
// value-box size and styles, label styles and text, theme mode and linked control survive.
// 0 for a bad index or when a window could not be created.
int CreateControl(int n, int kind, const char *text, int x, int y, int w, int h, int style,
                  int exStyle, int properties, int state);
// Removes the control's tooltip and image, destroys its windows and frees the slot. The
// template slots (progress bar, preview frame, zoom group) lose their template items and
// get state 0 but stay in use. 1, also for a slot not in use; 0 for a bad index.
int DestroyControl(int n);
// Font slot 0..31 (FontSlots), or -1 for the system's default GUI font. Sliders, track-bar
// sliders and combo boxes give it to their label only. 0 when the slot holds no font (the
// control then records no font).
int SetControlFont(int n, int slot);
// The text colour: stored and shown again (list views set their text colour); -1 invalid.
int SetControlTextColor(int n, COLORREF colour);
// Store a colour that the window procedure uses the next time the window asks; -1 invalid.
int StoreControlTextColor(int n, COLORREF colour);
int SetValueBoxBackColor(int n, COLORREF colour);
int SetValueBoxTextColor(int n, COLORREF colour);
COLORREF GetSystemColor(int index);
// Window style bits added to or removed from the stored style and the main window, whose
// frame is then refreshed; the refresh's result.
int AddControlStyle(int n, int bits);
int RemoveControlStyle(int n, int bits);
int AddControlExStyle(int n, int bits);
int RemoveControlExStyle(int n, int bits);
// TM_FOLLOW_DIALOG, TM_CLASSIC or TM_EXPLORER (any other value counts as TM_EXPLORER): the
// visual-styles call's result on the main window; -1 invalid.
int SetControlTheme(int n, int mode);
// The action code (ACT_) run when nobody handles an event: the previous one.
int SetControlAction(int n, int action);
// An on/off mark that nothing reads.
int SetControlMarker(int n, int on);

// ------------------------------------------------------------------ values and ranges

// The one way a value reaches a control: clamped or converted by kind, shown in the
// control's windows and stored in the control and in ControlValues. The previous value;
// -1 for a bad index or a slot not in use. Raises no event.
int SetControlValue(int n, int value);
// GetControlValue (n) is declared in parameter_block.h.
// Stores the range, clamps it by kind, applies it to the window and sets the value again.
// Sliders and scroll bars: the scroll range call's result; others 0.
int SetControlRange(int n, int min, int max);
// min (which 0) or max (any other which).
int GetControlRange(int n, int which);
// Sliders and track-bar sliders only, 1..1000: 1, 0 when refused, -1 invalid.
int SetControlDivisor(int n, int divisor);
int SetControlGamma(int n, int gamma);
// v through the slider's gamma: toValue 0 turns a value into a thumb position, non-zero a
// thumb position into a value.
int MapSliderGamma(int n, int v, int toValue);
// The value box of a slider at (x, y, w, h) dialog units, in client pixels: out left, top,
// width, height.
void GetValueBoxRect(int n, int x, int y, int w, int h, RECT *out);
// Sliders and track-bar sliders: the value box size in dialog units, applied at once.
int SetValueBoxSize(int n, int w, int h);
// How long a typed value waits before it applies (ms); also keeps a focused value box from
// being rewritten while not 0. Returns 1.
int SetEditApplyDelay(int milliseconds);
// The value box text of v for a divisor: "%d", or v / divisor with 1, 2 or 3 decimals.
void FormatValueBoxText(int v, int divisor, char *out, int outSize);

// ------------------------------------------------------------------ texts and items

// Stores at most 1,023 characters and shows them by kind (caption, label, item list).
int SetControlText(int n, const char *text);
int SetControlTextFormatted(int n, const char *format, ...);
int SetControlTextFormattedV(int n, const char *format, va_list args);
// The stored text, or "Not Available" for a bad index or a slot not in use.
const char *GetControlText(int n);
// GetControlKind (n) is declared in parameter_block.h.
// The label of a combo box or list bar (at most 31 characters), measured and placed.
int SetControlLabel(int n, const char *text);
// Inserts an item: the list's answer, -1 for kinds without items, 0 invalid.
int InsertControlItem(int n, int position, const char *text);
// Removes item `item` from the window of a list box or list bar (LB_DELETESTRING), combo box
// (CB_DELETESTRING) or tab (TCM_DELETEITEM): the window's answer. Only the window's item list
// changes: the stored text, value and sheet memberships stay, so that a later SetControlText
// gives all items back. 0, doing nothing, for an index out of range, a slot not in use or any
// other kind.
LRESULT DeleteControlItem(int n, int item);
// Items of a list box, list bar, combo box, tab or list view; -1 for other kinds; 0 invalid.
int GetControlItemCount(int n);
// Copies an item's text into out (outSize bytes, cut to fit): 1 when copied, else 0.
int GetControlItemText(int n, int item, char *out, int outSize = CONTROL_TEXT_CHARS);
// Line row of the stored text into out (when given, outSize bytes) and row; the number of
// lines when row is not one of them.
int GetStoredItemText(int n, int row, char *out, int outSize = CONTROL_TEXT_CHARS);
int GetControlTopItem(int n);
int SetControlTopItem(int n, int item);
int IsComboDroppedDown(int n);

// List views (0 for anything that is not a list view in use).
int GetListViewMode(int n);
int InsertListViewGroup(int n, int groupId, const char *header);
int SetListViewGroupState(int n, int groupId, int state);
int GetListViewGroupState(int n, int groupId);
int GetListViewGroupCount(int n);
int SetListViewItemGroup(int n, int item, int groupId);
int SetListViewItemImage(int n, int item, int image);
int SetListViewImageList(int n, int slot);
int SetControlItemSpacing(int n, int cx, int cy, int adjust);
int SetListViewExStyle(int n, int bits);
int RemoveListViewExStyle(int n, int bits);
int EnableListViewGroups(int n, int on);
LRESULT CALLBACK ListViewSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Toolbars.
int GetToolbarButtonRect(int n, int button, int which);
int FinishToolbarMenu(int n);

// Tooltips: text null or "" removes the tool; flags may carry TTF_CENTERTIP, TTF_RTLREADING,
// TTF_TRACK, TTF_ABSOLUTE and TTF_TRANSPARENT. The tooltip window's answer, 1 when nothing
// had to be sent, 0 invalid.
int SetControlTooltip(int n, const char *text, int flags);

// While set, label changes and the preview's background colour do not repaint the window.
void SetRedrawSuppressed(int on);
int IsRedrawSuppressed();

// ------------------------------------------------------------------ images

enum {
    IMAGE_LIST_SLOTS = 11,
};

// Shows the image of that name (resource, else a file found on the search path): bitmaps on
// buttons and bitmap statics, icons, metafiles ("VXMETAFILE" resources or WMF/EMF files);
// picture controls (CK_IMAGE) load it when drawn. An empty name removes the image.
int SetControlImage(int n, const char *name, int option);
// Image list slots 0..10 (24-bit colour, optionally masked).
HIMAGELIST CreateImageListSlot(int slot, int cx, int cy, int initial, int grow, int masked);
int DestroyImageListSlot(int slot);
int PutImageListImage(int slot, int index, HBITMAP bitmap, HBITMAP mask);
HIMAGELIST GetImageListSlot(int slot);

// What the bytes of a metafile hold (from a resource or a file).
enum MetafileCheck {
    METAFILE_ENHANCED,      // an enhanced metafile of *length bytes from the start
    METAFILE_WINDOWS,       // a Windows metafile at *offset, *length bytes
    METAFILE_TOO_SHORT,     // fewer than 100 bytes
    METAFILE_TOO_SMALL,     // the header asks for *needed bytes, only *length are there
};
MetafileCheck CheckMetafileBytes(const unsigned char *data, size_t size, size_t *offset,
                                 size_t *length, unsigned long long *needed);

// ------------------------------------------------------------------ states and sheets

// state AND 3 (-1 is 3, shown and enabled), applied to the windows: the previous state byte;
// 0 for an index outside the table.
int SetControlState(int n, int state);
// The state with 3 reported as -1.
int GetControlState(int n);
// The state after the control's sheet owners (0..3); depth limits the owner chain.
int ComputeEffectiveState(int n, int depth);
int GetEffectiveControlState(int n);
// Shows, hides, enables or disables the control's windows by its effective state, and the
// members of a tab's or list bar's showing sheet. Returns 0.
int ApplyControlState(int n);
// Puts control n on sheet of a tab or list bar (owner -1: on no sheet).
int PutControlOnSheet(int n, int owner, int sheet);
// The sheet index (which not 0) or owner (which 0); -1 for an index outside the table.
int GetSheetOwner(int n, int which);
int SetHomeSheet(int n, int owner, int sheet);
int GetHomeSheet(int n, int which);
int SetLinkedControl(int n, int target);
// Sets the controls of owner's showing sheet that have a default back to it (Shift+click).
int ResetSheetToDefaults(int owner);

// ------------------------------------------------------------------ colours, fonts, steps

enum {
    FONT_SLOTS = 32,
};

int SetFontSlot(int slot, int height, int bold, int italic, const char *face);
// Whether a font face of that name is installed (a symbol face such as WebDings included).
int IsFontFaceInstalled(const char *face);
HFONT GetFontSlot(int slot);
// Forgets the slots' fonts (a new run) / deletes them (the end of the run).
void ClearFontSlots();
void DeleteFontSlots();
COLORREF GetControlTextColor(int n);
int SetControlBackColor(int n, COLORREF colour);
int SetControlBackSysColor(int n, int systemColorIndex);
COLORREF GetControlBackColor(int n);
int SetControlDefault(int n, int value);
int GetControlDefault(int n);
// Previous property bits; -1 invalid.
int SetControlProperties(int n, int bits);
int ClearControlProperties(int n, int bits);
// Previous step; -1 invalid.
int SetControlLineStep(int n, int step);
int SetControlPageStep(int n, int step);
// The stored image name; null invalid.
const char *GetControlImageName(int n);

// ------------------------------------------------------------------ geometry

// Moves and sizes control n (dialog units; a value below 0 keeps the stored one) with its
// value box and label: the result of moving the main window.
int SetControlPosition(int n, int x, int y, int w, int h);
// x (which 0), y, w or h (3) in dialog units.
int GetControlPosition(int n, int which);
// x, y, width or height of the main window in client pixels.
int GetControlWindowRect(int n, int which);
// The label of a control at (x, y, w, h) dialog units, in client pixels: left, top, width,
// height in out.
void GetLabelRect(int n, int x, int y, int w, int h, RECT *out);
// Dialog units (x, y, w, h) to client pixels, each converted separately.
RECT DialogRectToPixels(int x, int y, int w, int h);
