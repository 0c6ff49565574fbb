// Helpers shared by the files of the control API (not for products).
#pragma once
#include "framework/controls.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/variant.h"

namespace controls {

inline bool InTable(int n)
{
    return n >= 0 && n < CONTROL_SLOTS;
}

// The slot of index n whether or not it is in use; null for a bad index or no block.
inline ControlEntry *AnySlot(int n)
{
    return InTable(n) && gParameterBlock ? &gParameterBlock->controls[n] : nullptr;
}

inline bool IsSliderKind(int kind)
{
    return kind == CK_SLIDER || kind == CK_TRACKBAR_SLIDER;
}

// Kinds whose value selects an item and whose range is -1..65535.
inline bool IsListKind(int kind)
{
    return kind == CK_LISTBOX || kind == CK_LISTBAR || kind == CK_COMBOBOX || kind == CK_LISTVIEW;
}

// Kinds with a label window (6000 + n).
inline bool HasLabel(int kind)
{
    return kind == CK_SLIDER || kind == CK_TRACKBAR_SLIDER || kind == CK_COMBOBOX || kind == CK_LISTBAR;
}

inline bool IsSheetOwnerKind(int kind)
{
    return kind == CK_TAB || kind == CK_LISTBAR;
}

// The tab whose sheet control n stands on (through a list bar on a sheet of it), or -1.
int SheetTabOf(int n);
// The colour a tab's sheet shows: its back colour, or the visual style's pane where the
// system themes the tab although no style is active (Wine does).
COLORREF ShownSheetColor(int tab);

// A full skin is active: a skin applied and a scheme of 1 or more.
inline bool FullSkinActive()
{
#if QV_HAS_SKINS
    return gParameterBlock && gParameterBlock->skinActive && gParameterBlock->skinScheme > 0;
#else
    return false;
#endif
}

// The filter window, null while none exists.
inline HWND FilterWindowHandle()
{
    return gFilterWindow.window;
}

// The live child windows of control n: looked up by their identifiers in the present filter
// window, so that a handle left from a closed window is never used. The main window of the
// template slots is their template item (the zoom group's: its "+" button) when no control
// was created in the slot.
HWND MainWindow(int n);
HWND ValueBoxWindow(int n);
HWND LabelWindow(int n);
// The live child window with this identifier in the present filter window (the recorded
// window for a slot identifier, else the dialog manager's lookup), null when there is none.
HWND SlotChild(int id);
// Creates a child window of the filter window, recording it when id is a slot identifier.
HWND CreateChild(DWORD exStyle, const char *cls, const char *text, DWORD style, const RECT &px, int id);
// The template item of a fixed slot (1040, 497, 498 or 101), else null.
HWND TemplateItem(int n);

// Repaints the filter window over a rectangle in client pixels (erase, invalidate, update
// now): the call's result; 0 without a filter window.
int RepaintFilterArea(const RECT &r);
// The rectangle of a child window in the filter window's client pixels.
RECT ChildRect(HWND child);
// Copies at most size - 1 bytes of text (none: "") into out and terminates it; handles
// overlapping text and out.
void CopyText(char *out, size_t size, const char *text);
// Deletes a picture's device contexts, mask and bitmap kept for drawing it, and forgets them.
void ReleasePictureDrawing(ControlEntry &c);

} // namespace controls
