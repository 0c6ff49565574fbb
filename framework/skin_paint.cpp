// The skin painter: draws the owner-drawn controls of a skin from SkinPalette, on the
// control's own drawing surface, on the filter window's surface (tabs and group boxes), or
// into the device context of the window's background handler (mode 2).
//
// Rectangles exclude their right and bottom edge and lines their end point, as the system's
// rectangle filling and line drawing do; horizontal and vertical lines are filled as
// one-pixel rectangles so that they end exactly there.
#include "framework/skins.h"

#if QV_HAS_SKINS
#include "framework/controls_internal.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/expand_text.h"
#include "framework/menus.h"
#include "framework/pointer.h"
#include "framework/scoped_gdi.h"
#include "framework/window_layout.h"
#include "imaging/drawing_surface.h"

#include <string.h>

using namespace controls;

namespace {

// FillStateGradient reads this to tell whether a control is drawn hot, so every way out of
// PaintSkinnedControl that set it puts it back to 0.
int gPaintMode;          // the mode of the PaintSkinnedControl call in progress, else 0
HDC gBackgroundDC;       // the background handler's device context for mode 2
// -1 matches no width computed from a value of 0 or more, so the first update is not taken for an
// unchanged one.
int gProgressWidth = -1; // the progress bar's last decided filled width
DWORD gProgressTime;     // and when it was decided

// Fonts of the skin for measuring texts: normal and bold, remade when the palette's font
// changes.
struct MeasureFont {
    HFONT font;
    char face[SKIN_FACE_CHARS];
    int height;
};
// Index 0 holds the normal font and index 1 the bold one.
MeasureFont gMeasureFonts[2];

// Returns a cached font that stays owned by this cache: callers must not delete it, and the handle
// dies when the palette's face or height changes or ReleaseSkinPainter runs.
HFONT SkinFont(int bold)
{
    MeasureFont &f = gMeasureFonts[bold ? 1 : 0];
    const SkinPaletteData &p = SkinPalette;
    if (f.font && f.height == p.fontHeight && strcmp(f.face, p.fontFace) == 0)
        return f.font;
    if (f.font)
        DeleteObject(f.font);
    f.font = CreateFontA(p.fontHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, p.fontFace);
    f.height = p.fontHeight;
    memcpy(f.face, p.fontFace, sizeof f.face);
    return f.font;
}

// Chooses the font for drawing, while SkinFont gives the one for measuring. Both must be asked for
// the same weight, or a text centred by its measured width ends up off centre.
void UseSkinFont(int bold)
{
    SetDrawFont(SkinPalette.fontHeight, 0, bold, 0, SkinPalette.fontFace);
}

// Text with its top-left corner (TA_LEFT) or top-centre (TA_CENTER) at (x, y).
void DrawSkinText(int x, int y, COLORREF colour, UINT horizontal, const char *text)
{
    // DrawTextLines puts the bottom of its first line one font height below y
    DrawTextLines(x, y, colour, (int)(TA_BOTTOM | horizontal), text);
}

// Fills the pixels from x0 up to but not including x1, in either direction. A reversed line is
// turned round so that it still leaves out its end point: 5 to 2 covers 5, 4 and 3, so it becomes
// 3 to 6. Equal ends draw nothing.
void HLine(int x0, int y, int x1, COLORREF colour)
{
    if (x1 < x0) {
        int t = x0;
        x0 = x1 + 1;
        x1 = t + 1;
    }
    if (x1 > x0)
        FillRectangle(x0, y, x1, y + 1, colour);
}

// The vertical counterpart of HLine, with the same turning round: y 5 to 2 fills rows 3, 4 and 5.
void VLine(int x, int y0, int y1, COLORREF colour)
{
    if (y1 < y0) {
        int t = y0;
        y0 = y1 + 1;
        y1 = t + 1;
    }
    if (y1 > y0)
        FillRectangle(x, y0, x + 1, y1, colour);
}

// Skips empty or reversed rectangles, which arise when a bevel is asked for on a very small
// control.
void Frame(int x0, int y0, int x1, int y1, COLORREF colour)
{
    if (x1 > x0 && y1 > y0)
        FrameRectangle(x0, y0, x1, y1, colour);
}

int Channel(COLORREF c, int shift)
{
    return (int)((c >> shift) & 0xFF);
}

// Weighted mean of two colours, channel by channel and rounded down. The weights must not add up
// to 0. With weights 9 and 1, channels 200 and 100 give (1800 + 100) / 10 = 190.
COLORREF MixColor(COLORREF a, int wa, COLORREF b, int wb)
{
    int sum = wa + wb;
    int r = (Channel(a, 0) * wa + Channel(b, 0) * wb) / sum;
    int g = (Channel(a, 8) * wa + Channel(b, 8) * wb) / sum;
    int bl = (Channel(a, 16) * wa + Channel(b, 16) * wb) / sum;
    return RGB(r, g, bl);
}

// The background under control n: the sheet colour on a tab's sheet, else the window colour.
COLORREF PaintBackground(int n)
{
    return IsInTabSheet(n) ? SkinPalette.sheetColor : SkinPalette.windowColor;
}

// The gradient bit of a kind.
int GradientBit(int kind)
{
    switch (kind) {
    case CK_BUTTON:
        return SKIN_GRADIENT_BUTTON;
    case CK_COMBOBOX:
        return SKIN_GRADIENT_COMBO;
    case CK_TAB:
        return SKIN_GRADIENT_TAB;
    case CK_SLIDER:
        return SKIN_GRADIENT_SLIDER;
    }
    // Without a bit the mask tests in FillStateGradient fail, so kinds such as check boxes and
    // progress bars get a plain fill.
    return 0;
}

// The control's client position in the filter window and its window size.
RECT ControlBox(int n)
{
    RECT r = ChildRect(MainWindow(n));
    // Callers must read right and bottom as sizes, not edges: a window from x 10 to 110 gives left
    // 10 and right 100.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};   // x, y, w, h
}

// Empties the buffer before asking for the text, so no leftovers of an earlier item can be in it.
const char *StoredItem(int n, int row, char *out, int outSize)
{
    out[0] = 0;
    GetStoredItemText(n, row, out, outSize);
    return out;
}

// ------------------------------------------------------------------ kinds

void PaintSlider(int n, ControlEntry &c, int w, int h)
{
    const SkinPaletteData &p = SkinPalette;
    int s = p.thumbWidth / 2;
    // A gamma of 0 or 100 takes the value as it is; any other gamma maps the value first, so the
    // thumb stands at the mapped position.
    int position = c.gamma != 100 && c.gamma != 0 ? MapSliderGamma(n, c.value, 0) : c.value;
    // The thumb's share of the track runs from min at the left to max at the right, also when
    // the range runs backwards (max below min), as the native slider shows it.
    int span = c.max - c.min;
    // The centre of the thumb moves between s and w - s, which keeps the whole thumb inside the
    // control. With w 100, s 5 and a range of 0 to 100, value 25 gives 5 + 90 * 25 / 100 = 27;
    // with the range 100 to 0 it gives 5 + 67 = 72. An empty range leaves the thumb at the left,
    // and the 64-bit product cannot overflow for ordinary ranges.
    int m = s + (span ? (int)((long long)(w - 2 * s) * (position - c.min) / span) : 0);
    FillRectangle(0, 0, w, h, PaintBackground(n));
    // The track is a sunken bar four pixels high near the middle: a height of 20 puts it on rows 9
    // to 12.
    int track = (h - 4) / 2 + 1;
    DrawSkinBevel(n, 1, 0, track, w, track + 4, 0, -1);
    // Style 2 is a round thumb with an elliptical outline; the other styles are rectangular, and
    // of those only style 1 gets rounded corners.
    if (p.thumbStyle == 2) {
        DrawFilledEllipse(m - s, 0, m + s, h - 1, p.thumbColor);
        DrawSkinBevel(n, 2, m - s, 0, m + s, h, 0, -1);
    } else {
        FillStateGradient(n, m - s, 0, m + s - 1, h - 1, p.thumbColor);
        // The bevel derives its light edge from faceColor plus extra. Passing the difference
        // between thumb and face colour therefore makes the edge a lighter shade of the thumb
        // instead of the face.
        DrawSkinBevel(n, 0, m - s, 0, m + s, h, (int)p.thumbColor - (int)p.faceColor, p.thumbStyle == 1 ? 1 : 0);
    }
}

// Draws the button raised in both states; a click shows as a brighter face, the active text colour
// and a caption moved one pixel right and down.
void PaintButton(int n, ControlEntry &c, int w, int h, int mode)
{
    const SkinPaletteData &p = SkinPalette;
    bool pressed = mode == SKIN_CLICK;
    COLORREF face = pressed ? SkinAddColor(p.faceColor, 0x202020) : p.faceColor;
    COLORREF caption = pressed ? p.activeTextColor : p.textColor;
    int shift = pressed ? 1 : 0;
    FillStateGradient(n, 0, 0, w - 1, h - 1, face);
    // The same 0x202020 that brightened the face is passed on, so the light edge keeps its
    // distance from the face colour.
    DrawSkinBevel(n, 0, 0, 0, w, h, pressed ? 0x202020 : 0, -1);
    // A text of exactly "6" is not shown as a caption but replaced by a drawn downward arrow.
    if (strcmp(c.text, "6") == 0) {
        DrawSkinArrow(1, w / 2 + shift - 1, h / 2 + shift, caption);
    } else {
        UseSkinFont(0);
        DrawSkinText(w / 2 + shift, (h - p.fontHeight) / 2 + shift, caption, TA_CENTER, ExpandText(c.text));
    }
}

// Has two looks: a push-like check box is drawn as a button that stays down while ticked, any
// other as a square of checkSize pixels with the caption to its right.
void PaintCheckBox(int n, ControlEntry &c, int w, int h)
{
    const SkinPaletteData &p = SkinPalette;
    bool ticked = c.value != 0;
    COLORREF caption = p.textColor;
    if ((c.style & BS_PUSHLIKE) != 0) {
        // The bevel keeps its last column for an outer edge. One extra pixel of width pushes that
        // edge off the surface, so the frame itself ends on the control's last column: with w 20
        // it reaches column 19 instead of 18.
        int right = p.edgeStyle != 0 && p.innerShadow ? w : w + 1;
        if (p.edgeStyle != 0) {
            FillStateGradient(n, 0, 0, w, h - 1, p.faceColor);
        } else {
            // Without an edge style, a ticked button takes the background colour so that it seems
            // to sink into the window.
            FillRectangle(0, 0, w, h, ticked ? PaintBackground(n) : p.faceColor);
            right = w + 1;
        }
        DrawSkinBevel(n, ticked ? 1 : 0, 0, 0, right, h, 0, -1);
        int shift = ticked ? 1 : 0;
        if (ticked)
            caption = p.activeTextColor;
        UseSkinFont(0);
        DrawSkinText((w + 1) / 2 + shift, (h - p.fontHeight) / 2 + shift, caption, TA_CENTER, ExpandText(c.text));
        return;
    }
    FillRectangle(0, 0, w, h, PaintBackground(n));
    int q = p.checkSize;
    // With an edge style the square is a sunken field in checkColor; without one it is a raised
    // square in the face colour.
    if (p.edgeStyle != 0) {
        FillStateGradient(n, 1, 1, q - 2, q - 2, p.checkColor);
        DrawSkinBevel(n, 1, 0, 0, q, q, 0, -1);
    } else {
        FillStateGradient(n, 0, 0, q - 1, q - 1, p.faceColor);
        DrawSkinBevel(n, 0, 0, 0, q, q, 0, -1);
    }
    if (ticked) {
        // The tick is centred in the square, and the caption changes to the active colour along
        // with it.
        DrawSkinArrow(3, q / 2, q / 2, p.activeTextColor);
        caption = p.activeTextColor;
    }
    UseSkinFont(0);
    // Centres the caption on the square rather than on the control's height, one pixel higher when
    // the skin has no inner shadow: a square of 16 and a font height of 12 give 2, or 1 without
    // the shadow.
    int top = (q - p.fontHeight) / 2 - (p.innerShadow == 0 ? 1 : 0);
    DrawSkinText(q + 4, top, caption, TA_LEFT, ExpandText(c.text));
}

// Draws in the filter window's coordinates; box carries a width and height in right and bottom, as
// ControlBox returns them. A box lower than 10 pixels becomes a plain dividing line, dark with a
// light line under it, and its caption is not drawn.
void PaintGroupBox(int n, ControlEntry &c, const RECT &box)
{
    const SkinPaletteData &p = SkinPalette;
    int x = box.left, y = box.top, w = box.right, h = box.bottom;
    if (h >= 10) {
        // The frame starts half a font height down, so that the caption sits across its top line.
        DrawSkinBevel(n, 0, x, y + p.fontHeight / 2, x + w, y + h, 0, -1);
        const char *caption = ExpandText(c.text);
        if (caption[0]) {
            int width = MeasureText(caption, SkinFont(0), 0);
            // Wipes the frame behind the caption, from three pixels before the text to one pixel
            // after it. This has to come after the bevel and before the text.
            FillRectangle(x + 7, y, x + width + 11, y + p.fontHeight, p.sheetColor);
            UseSkinFont(0);
            DrawSkinText(x + 10, y, p.activeTextColor, TA_LEFT, caption);
        }
    } else {
        HLine(x, y + h / 2, x + w, p.shadowColor);
        HLine(x, y + h / 2 + 1, x + w, SkinAddColor(p.faceColor, p.lightEdgeDelta));
    }
}

// The click of a skinned combo box: its items in a popup menu under it; a choice becomes the
// value.
void ChooseComboItem(int n, ControlEntry &c)
{
    const SkinPaletteData &p = SkinPalette;
    {
        HMENU menu = CreatePopupMenu();
        if (menu) {
            // Menu ids are the row plus 1, because a result of 0 has to stay free for a menu
            // closed without a choice.
            int count = GetSkinItemCount(n);
            for (int i = 0; i < count; i++) {
                char item[CONTROL_TEXT_CHARS];
                StoredItem(n, i, item, sizeof item);
                bool current = i == c.value;
                // An item that starts with "-" becomes a separator but still uses up its id, so
                // the ids after it still match their rows.
                InsertMenuEntry(menu, i + 1, item[0] == '-' ? "---" : item, current ? MFS_DEFAULT : 0,
                                current ? 1 : 0, nullptr);
            }
            int command = TrackPopupMenuAt(menu, 0, c.x + 2, c.y + PixelsToDialogUnitsY(p.comboHeight) + 3, 0);
            DestroyMenu(menu);
            // Command 3 means row 2. The entry and the shared controlValues array must change
            // together, since either may be read later; without a choice both keep the old value.
            if (command > 0) {
                c.value = command - 1;
                gFilterState.controlValues[n] = command - 1;
            }
        }
    }
}

void PaintCombo(int n, ControlEntry &c, int w)
{
    const SkinPaletteData &p = SkinPalette;
    // Everything is laid out on the palette's combo height, not on the height of the window.
    int r = p.comboHeight;
    // With an edge style the text field stops where a separate arrow button begins: w 100 and r 20
    // give a field of columns 0 to 84 and a button from column 85. Otherwise one fill covers both.
    int e = p.edgeStyle != 0 ? w - r + 5 : w - 1;
    FillStateGradient(n, 0, 0, e, r - 1, p.comboColor);
    char item[CONTROL_TEXT_CHARS];
    StoredItem(n, c.value, item, sizeof item);
    // A negative value means nothing is selected, so the field stays blank whatever the lookup
    // returned.
    if (c.value < 0)
        item[0] = 0;
    UseSkinFont(0);
    DrawSkinText(4, (r - p.fontHeight) / 2, p.activeTextColor, TA_LEFT, item);
    if (p.edgeStyle != 0)
        FillStateGradient(n, w - r + 5, 0, w - 1, r - 1, p.faceColor);
    DrawSkinBevel(n, 0, 0, 0, w, r, 0, -1);
    // The separator takes the last column of the text field, directly left of the button.
    if (p.comboSeparator)
        VLine(w - r + 4, 3, r - 4, p.shadowColor);
    DrawSkinArrow(p.comboArrow, w - r / 2 + (p.edgeStyle == 0 ? 1 : 0), r / 2, p.textColor);
}

void PaintProgress(int n, ControlEntry &c, int w, int h, int mode, bool *painted)
{
    const SkinPaletteData &p = SkinPalette;
    // The value is a percentage: 37 in a bar 200 pixels wide fills 74. The 64-bit product avoids
    // overflow before the division.
    int f = (int)((long long)c.value * w / 100);
    DWORD now = GetTickCount();
    // A SKIN_PAINT call is drawn in any case. Other calls are dropped when the filled width is the
    // same in pixels or when they come within 10 ms of the last decision; a fall to width 0 is
    // exempt from the time limit. The unsigned subtraction stays right when the tick count wraps
    // round.
    bool skip = mode != SKIN_PAINT && (f == gProgressWidth || (f != 0 && now - gProgressTime <= 10));
    gProgressWidth = f;
    gProgressTime = now;
    // Clearing painted makes the caller throw its surface away, so the bar already on the screen
    // remains.
    if (skip) {
        *painted = false;
        return;
    }
    FillStateGradient(n, 0, 0, f, h, GetSysColor(COLOR_HIGHLIGHT));
    FillStateGradient(n, f, 0, w, h, p.faceColor);
    int right = w + 1, bottom = h;
    if (p.innerShadow)
        bottom = h + 1;
    else if (p.edgeStyle == 2)
        right = w;
    DrawSkinBevel(n, 0, 0, 0, right, bottom, 0, -1);
    // The text over the bar belongs to another control; a linkedControl of 0 or less means there
    // is none.
    ControlEntry *linked = c.linkedControl > 0 ? GetUsedControl(c.linkedControl) : nullptr;
    if (linked && linked->text[0]) {
        UseSkinFont(0);
        DrawSkinText(w / 2, p.innerShadow ? 2 : 0, p.textColor, TA_CENTER, ExpandText(linked->text));
    }
}

// Draws the row of headers and, if the tab is high enough, the sheet below it, all in the filter
// window's coordinates. The selected header is two pixels taller than the others and has no bottom
// line, so it runs into the sheet.
void PaintTab(int n, ControlEntry &c, int mode)
{
    const SkinPaletteData &p = SkinPalette;
    RECT box = ControlBox(n);
    RECT size = DialogRectToPixels(c.x, c.y, c.w, c.h);
    int x = box.left, y = box.top, W = size.right, H = size.bottom;
    int k = GetSkinItemCount(n);
    int t = GetSkinTabWidthForCount(n, k);
    int g = p.tabHeaderHeight;
    // An entry of at most 13 dialog units in height is just a row of headers, with no sheet to
    // fill or frame.
    bool body = c.h > 13;
    COLORREF light = SkinAddColor(p.sheetColor, p.lightEdgeDelta);
    COLORREF low = SkinAddColor(PaintBackground(n), p.darkEdgeDelta);
    // The background pass lays down only the sheet's colour; headers and borders are left to the
    // other modes.
    if (mode == SKIN_BACKGROUND) {
        if (body)
            FillRectangle(x, y + g, x + W - 1, y + H, p.sheetColor);
        return;
    }
    // The controls that belong to this tab have their state applied again before the drawing,
    // since the selected sheet may have changed.
    for (int m = 0; m < CONTROL_SLOTS; m++) {
        ControlEntry *member = GetUsedControl(m);
        if (member && member->sheetOwner == n)
            ApplyControlState(m);
    }
    // After a click, the sheet is wiped of what the previous one left there. Other paints leave
    // the area alone.
    if (mode == SKIN_CLICK && body)
        FillRectangle(x, y + g, x + W - 1, y + H, p.sheetColor);
    FillRectangle(x, y, x + k * t + 1, y + g + 1, p.windowColor);
    for (int i = 0; i < k; i++) {
        // L is the header's first column and R its last: with x 0 and t 60, header 1 spans 60 to
        // 119.
        int L = x + i * t, R = L + t - 1;
        char caption[CONTROL_TEXT_CHARS];
        StoredItem(n, i, caption, sizeof caption);
        const char *text = ExpandText(caption);
        if (i == c.value) {
            if (p.sheetColor != p.windowColor)
                FillRectangle(L, y, R + 1, y + g + 1, p.sheetColor);
            VLine(L, y, y + g, p.shadowColor);
            HLine(L, y, R + 1, p.shadowColor);
            VLine(R + 1, y, y + g, p.shadowColor);
            HLine(L + 1, y + 1, R, light);
            if (p.edgeStyle != 0) {
                VLine(L + 1, y + 1, y + 1 + g, light);
                VLine(R, y + 1, y + 1 + g, light);
            }
            // The selected caption is drawn bold, so it must be measured bold too.
            int width = MeasureText(text, SkinFont(1), 0);
            // A caption of 40 pixels in a header of 60 starts 10 pixels in; one too wide for its
            // header gives a small or negative offset and is held at 1, so that its beginning
            // stays visible.
            int offset = (t - width) / 2;
            UseSkinFont(1);
            DrawSkinText(L + 1 + (offset > 1 ? offset : 1), y + (g - p.fontHeight) / 2 + 1, p.activeTextColor,
                         TA_LEFT, text);
        } else {
            FillStateGradient(n, L, y + 2, R + 1, y + g + 1, p.tabColor);
            Frame(L, y + 2, R + 1, y + g + 1, p.shadowColor);
            if (body) {
                // Only unselected headers get the line that closes them off from the sheet.
                HLine(L + 1, y + g, R, p.shadowColor);
                HLine(x + i * t + (i == 0 ? 1 : 0), y + g + 1, R, light);
            }
            int width = MeasureText(text, SkinFont(0), 0);
            int offset = (t - width) / 2;
            UseSkinFont(0);
            DrawSkinText(L + 1 + (offset > 1 ? offset : 1), y + (g - p.fontHeight) / 2 + 3, p.tabTextColor, TA_LEFT,
                         text);
        }
    }
    if (body) {
        // The sheet's top border starts after the last header, because the headers have drawn
        // their own part of it.
        HLine(x + k * t, y + g, x + W - 2, p.shadowColor);
        VLine(x, y + g, y + H - 2, p.shadowColor);
        HLine(x, y + H - 2, x + W - 2, p.shadowColor);
        VLine(x + W - 2, y + g, y + H - 2, p.shadowColor);
        HLine(x + k * t, y + g + 1, x + W - 3, light);
        if (p.edgeStyle != 0)
            VLine(x + 1, y + g + 1, y + H - 3, light);
        HLine(x, y + H - 1, x + W - 2, low);
        if (p.edgeStyle != 0)
            VLine(x + W - 1, y + g, y + H - 1, low);
    }
}

// Painting this control also changes it: the item under the mouse becomes its value, or -1 when
// the mouse is elsewhere. PaintSkinnedControl saves the earlier value beforehand for the event it
// sends.
void PaintOptionRow(int n, ControlEntry &c, int w, int h)
{
    const SkinPaletteData &p = SkinPalette;
    int item = GetOptionRowItemAtMouse(n);
    c.value = item;
    gFilterState.controlValues[n] = item;
    int o = p.optionItemWidth;
    FillRectangle(0, 0, w, h, p.windowColor);
    int count = GetSkinItemCount(n);
    UseSkinFont(0);
    for (int i = 0; i < count; i++) {
        // Highlights the item under the mouse; with a value of -1 no item matches.
        if (i == c.value)
            FillRectangle(i * o, 2, (i + 1) * o, h, p.faceColor);
        char caption[CONTROL_TEXT_CHARS];
        StoredItem(n, i, caption, sizeof caption);
        const char *text = ExpandText(caption);
        int offset = (o - MeasureText(text, SkinFont(0), 0)) / 2;
        DrawSkinText(i * o + 1 + (offset > 1 ? offset : 1), (h - p.fontHeight) / 2 + 1, p.activeTextColor, TA_LEFT,
                     text);
    }
}

} // namespace

// ------------------------------------------------------------------ small routines

COLORREF SkinAddColor(COLORREF u, int d)
{
    // Adds to the colour as one 24-bit number, not channel by channel, so a carry moves into the
    // next channel: 0x0000F0 + 0x202020 = 0x202110. This is also what lets a difference of two
    // colours be passed as d and give the exact second colour. The result is held between 0 and
    // 0xFFFFFF.
    long long v = (long long)(u & 0xFFFFFF) + d;
    if (v < 0)
        v = 0;
    if (v > 0xFFFFFF)
        v = 0xFFFFFF;
    return (COLORREF)v;
}

// Changes each channel by a signed percentage, taken from focusShade for state 2 and from hotShade
// otherwise. Channel 200 becomes 220 at 10 percent, and 260 at 30 percent is cut to 255. A channel
// of 0 stays 0.
COLORREF ShadeColor(COLORREF colour, int state)
{
    const int *shade = state == 2 ? SkinPalette.focusShade : SkinPalette.hotShade;
    int channel[3] = {Channel(colour, 0), Channel(colour, 8), Channel(colour, 16)};
    for (int i = 0; i < 3; i++) {
        int v = channel[i] + channel[i] * shade[i] / 100;
        channel[i] = v < 0 ? 0 : v > 255 ? 255 : v;
    }
    return RGB(channel[0], channel[1], channel[2]);
}

// Type 1 is a sunken edge, type 2 an ellipse outline, and any other type a raised edge. The
// shadow-coloured frame lies one pixel inside the right and bottom limits, leaving that last row
// and column for an outer edge. A corners value of -1 follows the palette; 0 forces square corners
// and other values round ones.
void DrawSkinBevel(int n, int type, int x0, int y0, int x1, int y1, int extra, int corners)
{
    const SkinPaletteData &p = SkinPalette;
    ControlEntry *c = GetUsedControl(n);
    // Outer edges are blended with what lies around the control, which is the sheet colour for a
    // control on a tab.
    COLORREF base = c && c->sheetOwner >= 0 ? p.sheetColor : p.windowColor;
    COLORREF dark = SkinAddColor(base, p.darkEdgeDelta);
    if (type == 1) {
        Frame(x0, y0, x1 - 1, y1 - 1, p.shadowColor);
        HLine(x0 + 1, y0 + 1, x1 - 3, dark);
        if (p.edgeStyle != 0)
            VLine(x0 + 1, y0 + 1, y1 - 3, dark);
        COLORREF light = SkinAddColor(p.sheetColor, p.lightEdgeDelta);
        HLine(x0, y1 - 1, x1 - 2, light);
        if (p.edgeStyle != 0)
            VLine(x1 - 1, y0, y1 - 1, light);
        return;
    }
    if (type == 2) {
        DrawEllipse(x0, y0, x1, y1, p.darkSkin == 1 ? p.shadowColor : p.faceColor);
        return;
    }
    COLORREF light = SkinAddColor(p.faceColor, p.lightEdgeDelta + extra);
    Frame(x0, y0, x1 - 1, y1 - 1, p.shadowColor);
    HLine(x0 + 1, y0 + 1, x1 - 3, light);
    if (p.edgeStyle != 0)
        VLine(x0 + 1, y0 + 1, y1 - 3, light);
    bool rounded = (corners == -1 ? p.roundCorners : corners) != 0;
    // With innerShadow the dark edge lies just inside the frame and the outermost row and column
    // stay untouched; without it the dark edge fills them.
    if (p.innerShadow) {
        COLORREF inner = SkinAddColor(p.sheetColor, p.darkEdgeDelta);
        HLine(x0 + 2, y1 - 3, x1 - 3, inner);
        if (p.edgeStyle != 0)
            VLine(x1 - 3, y0 + 2, y1 - 3, inner);
    } else {
        HLine(x0, y1 - 1, x1 - 2, dark);
        if (p.edgeStyle != 0) {
            if (!rounded) {
                // Square corners need nothing further, so the drawing ends here; the rounded
                // variant below uses a shorter line that stays clear of the corners.
                VLine(x1 - 1, y0, y1 - 1, dark);
                return;
            }
            VLine(x1 - 1, y0 + 1, y1 - 3, dark);
        }
    }
    if (rounded) {
        // The frame's four corner pixels become nine parts surroundings to one part shadow, so
        // they almost vanish and the corner looks round. The pixels diagonally inside them are
        // then set halfway between shadow and face to soften the step.
        COLORREF outer = MixColor(base, 9, p.shadowColor, 1);
        SetSurfacePixel(x0, y0, outer);
        SetSurfacePixel(x0, y1 - 2, outer);
        SetSurfacePixel(x1 - 2, y0, outer);
        SetSurfacePixel(x1 - 2, y1 - 2, outer);
        COLORREF upper = MixColor(p.shadowColor, 1, light, 1);
        SetSurfacePixel(x0 + 1, y0 + 1, upper);
        SetSurfacePixel(x1 - 3, y0 + 1, upper);
        // The fill colour is read back from the surface, so the face has to be painted before the
        // bevel.
        COLORREF lower = MixColor(p.shadowColor, 1, GetSurfacePixel(3, 3), 1);
        SetSurfacePixel(x0 + 1, y1 - 3, lower);
        SetSurfacePixel(x1 - 3, y1 - 3, lower);
    }
}

// Glyph 0 is a downward triangle with rows of 6, 4 and 2 pixels, glyph 1 one with rows of 7, 5, 3
// and 1, glyph 2 a pair pointing up and down, and glyph 3 a tick. Other numbers draw nothing. (x,
// y) lies near the middle of the shape.
void DrawSkinArrow(int glyph, int x, int y, COLORREF colour)
{
    switch (glyph) {
    case 0:
        HLine(x - 3, y - 2, x + 3, colour);
        HLine(x - 2, y - 1, x + 2, colour);
        HLine(x - 1, y, x + 1, colour);
        return;
    case 1:
        HLine(x - 3, y - 2, x + 4, colour);
        HLine(x - 2, y - 1, x + 3, colour);
        HLine(x - 1, y, x + 2, colour);
        HLine(x, y + 1, x + 1, colour);
        return;
    case 2:
        HLine(x, y - 4, x + 1, colour);
        HLine(x - 1, y - 3, x + 2, colour);
        HLine(x - 2, y - 2, x + 3, colour);
        HLine(x - 2, y + 1, x + 3, colour);
        HLine(x - 1, y + 2, x + 2, colour);
        HLine(x, y + 3, x + 1, colour);
        return;
    case 3:
        SetPenWidth(2);
        DrawLine(x - 4, y - 1, x - 1, y + 2, colour);
        // The two-pixel pen makes the start of the tick too heavy; this pixel is given back the
        // background colour found three pixels above it.
        SetSurfacePixel(x - 4, y - 1, GetSurfacePixel(x - 4, y - 4));
        DrawLine(x - 1, y + 2, x + 3, y - 2, colour);
        SetSurfacePixel(x - 1, y + 3, colour);
        SetSurfacePixel(x + 3, y - 3, colour);
        SetPenWidth(1);
        SelectPen(colour);   // a one-pixel pen again for later lines
        return;
    }
}

// Fills a control's face in its current state, with a gradient if the palette has one for this
// kind of control and with the plain colour if not.
void FillStateGradient(int n, int x0, int y0, int x1, int y1, COLORREF colour)
{
    const SkinPaletteData &p = SkinPalette;
    HWND main = MainWindow(n);
    // Focus takes precedence over hot: a focused control under the mouse gets the focus shade.
    int state = main && GetFocus() == main ? 2 : gPaintMode == SKIN_HOT ? 1 : 0;
    int bit = GradientBit(GetControlKind(n));
    const COLORREF *gradient = nullptr;
    // COLOR_NONE in the first entry marks a gradient as unset. When both gradients cover the kind,
    // the first one wins.
    if (p.gradientA[0] != COLOR_NONE && (p.gradientAKinds & bit))
        gradient = p.gradientA;
    else if (p.gradientB[0] != COLOR_NONE && (p.gradientBKinds & bit))
        gradient = p.gradientB;
    if (!gradient) {
        FillRectangle(x0, y0, x1, y1, state ? ShadeColor(colour, state) : colour);
        return;
    }
    COLORREF g[4];
    // COLOR_NONE is a marker and not a colour, so it is left unshaded.
    for (int i = 0; i < 4; i++)
        g[i] = state && gradient[i] != COLOR_NONE ? ShadeColor(gradient[i], state) : gradient[i];
    if (gradient[2] == COLOR_NONE) {
        FillGradient(x0, y0, x1, y1, g[0], g[1], 0);
        return;
    }
    // Four colours make two gradients, one above the other. With y0 0 and y1 21 the middle is 10,
    // so the lower half gets the odd row.
    int middle = y0 + (y1 - y0) / 2;
    FillGradient(x0, y0, x1, middle, g[0], g[1], 0);
    FillGradient(x0, middle, x1, y1, g[2], g[3], 0);
}

// Frames the preview area on the filter window and ignores any other control. It opens its own
// surface, so the caller must have ended the one it was using.
void DrawPreviewFrame(int n)
{
    HWND w = FilterWindowHandle();
    if (n != HC_PREVIEW || !w)
        return;
    HWND item = GetDlgItem(w, IDI_PREVIEW_AREA);
    if (!item)
        return;
    RECT r = ChildRect(item);
    // The frame lies around the item, not on it: l and t are one pixel outside its top-left
    // corner, while r.right and r.bottom are already the first pixels beyond it.
    int l = r.left - 1, t = r.top - 1, rt = r.right, b = r.bottom;
    const SkinPaletteData &p = SkinPalette;
    if (!BeginSurfaceUnscaled(-1))
        return;
    VLine(l - 1, t - 1, b, p.shadowColor);
    HLine(l - 1, b, rt, p.shadowColor);
    VLine(rt, t, b, p.shadowColor);
    HLine(l, t - 1, rt, p.shadowColor);
    COLORREF light = SkinAddColor(p.previewBackColor, p.lightEdgeDelta);
    HLine(l, t, rt - 1, light);
    if (p.edgeStyle != 0)
        VLine(l, t, b - 1, light);
    COLORREF shadow = SkinAddColor(p.windowColor, p.darkEdgeDelta);
    HLine(l, b + 1, rt, shadow);
    if (p.edgeStyle != 0)
        VLine(rt + 1, t, b + 1, shadow);
    EndSurface(-1);
}

// Paints directly into the window's own device context, without a drawing surface, so the result
// shows at once and needs no surface to be open.
void FillSkinBackground(int x0, int y0, int x1, int y1)
{
    HWND w = FilterWindowHandle();
    HDC dc = w ? GetDC(w) : nullptr;
    if (!dc)
        return;
    RECT r = {x0, y0, x1, y1};
    HBRUSH brush = CreateSolidBrush(SkinPalette.windowColor);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

// Returns the width of the text in pixels, or its height when vertical is set; 0 for a null text
// or when no device context can be had. With a null font, the context's default font is measured.
int MeasureText(const char *text, HFONT font, int vertical)
{
    if (!text)
        return 0;
    ScopedWindowDC dc(FilterWindowHandle());
    if (!dc)
        return 0;
    ScopedSelect selected(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
    return vertical ? size.cy : size.cx;
}

// Returns a new 32-bit bitmap with inverted colours that the caller must delete, or null on
// failure. The source keeps its pixels, and its handle remains the caller's.
HBITMAP InvertBitmap(HBITMAP bitmap, HDC dc)
{
    BITMAP info;
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return nullptr;
    ScopedWindowDC screen(nullptr);
    ScopedMemoryDC copyDC(screen);
    if (!screen || !copyDC)
        return nullptr;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for rows from top to bottom.
    bi.bmiHeader.biHeight = -info.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP result = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (result) {
        // a bitmap selected into dc is taken out for the copy and put back afterwards
        bool selected = dc && GetCurrentObject(dc, OBJ_BITMAP) == bitmap;
        {
            // GetDIBits requires that the bitmap is not selected into a device context, so a 1 by
            // 1 placeholder takes its place meanwhile. The declaration order matters: swapped ends
            // first and puts the original back, and only then can the placeholder be deleted.
            ScopedGdiObject<HBITMAP> placeholder(selected ? CreateCompatibleBitmap(dc, 1, 1) : nullptr);
            ScopedSelect swapped(selected ? dc : nullptr, placeholder);
            GetDIBits(copyDC, bitmap, 0, (UINT)info.bmHeight, bits, &bi, DIB_RGB_COLORS);
        }
        uint32_t *p = (uint32_t *)bits;
        size_t count = (size_t)info.bmWidth * (size_t)info.bmHeight;
        // Inverts the three colour bytes and keeps the top byte: 0xFF102030 becomes 0xFFEFDFCF.
        for (size_t i = 0; i < count; i++)
            p[i] = (p[i] & 0xFF000000u) | (~p[i] & 0x00FFFFFFu);
        GdiFlush();
    }
    return result;
}

// Returns the item under the mouse, or -1 when there is none. With items 40 pixels wide and three
// of them, x 85 gives item 2 and x 120 gives -1. Column 0 counts as outside.
int GetOptionRowItemAtMouse(int n)
{
    HWND main = MainWindow(n);
    if (!main)
        return -1;
    POINT pt;
    ReadPointerPosition(&pt);
    ScreenToClient(main, &pt);
    RECT r;
    GetClientRect(main, &r);
    if (pt.x <= 0 || !PtInRect(&r, pt))
        return -1;
    int o = SkinPalette.optionItemWidth;
    // The width is checked before it is used as a divisor below.
    if (o <= 0 || pt.x >= GetSkinItemCount(n) * o)
        return -1;
    return pt.x / o;
}

int GetSkinTabItemAtMouse(int n)
{
    HWND main = MainWindow(n);
    if (!main)
        return -1;
    POINT pt;
    ReadPointerPosition(&pt);
    ScreenToClient(main, &pt);
    int count = GetSkinItemCount(n);
    int t = GetSkinTabWidthForCount(n, count);
    // Only the header strip counts, so a point on the sheet below gives -1; a header width of 0 is
    // turned away before the division.
    if (pt.x < 0 || pt.y < 0 || t <= 0 || pt.x >= count * t || pt.y >= SkinPalette.tabHeaderHeight)
        return -1;
    return pt.x / t;
}

// Must be called with a valid context before tabs or group boxes are painted in SKIN_BACKGROUND
// mode; with null they draw nothing there. The painter only borrows the context and never releases
// it.
void SetSkinPaintDC(HDC dc)
{
    gBackgroundDC = dc;
}

// Deletes the measuring fonts and forgets the last progress width. The painter remains usable
// afterwards, because SkinFont makes a font again when it finds an empty entry.
void ReleaseSkinPainter()
{
    gBackgroundDC = nullptr;
    for (MeasureFont &f : gMeasureFonts) {
        if (f.font)
            DeleteObject(f.font);
        f = MeasureFont();
    }
    gProgressWidth = -1;
}

// ------------------------------------------------------------------ the painter

void PaintSkinnedControl(int n, int mode)
{
    // Nothing is painted before the window is shown or for a control without an entry or a window,
    // so callers need not check this themselves.
    ParameterBlock *pb = gParameterBlock;
    ControlEntry *cp = GetUsedControl(n);
    HWND main = MainWindow(n);
    if (!pb || !pb->windowShown || !FilterWindowHandle() || !cp || !main)
        return;
    ControlEntry &c = *cp;
    int kind = GetControlKind(n);
    RECT client;
    GetClientRect(main, &client);
    int w = client.right, h = client.bottom;
    gPaintMode = mode;

    // Tabs and group boxes paint on the filter window (mode 2: into the background DC).
    if (kind == CK_TAB || kind == CK_GROUPBOX) {
        bool attached = mode == SKIN_BACKGROUND;
        // In background mode a missing or refused context ends the call; in the other modes a
        // surface on the filter window has to open.
        if (attached ? !gBackgroundDC || !AttachSurfaceDc(gBackgroundDC) : !BeginSurfaceUnscaled(-1)) {
            gPaintMode = 0;
            return;
        }
        if (kind == CK_TAB) {
            PaintTab(n, c, mode);
        } else if (n == HC_PREVIEW_FRAME) {
            // drawn below, on a surface of its own
        } else {
            PaintGroupBox(n, c, ControlBox(n));
        }
        if (attached)
            DetachSurfaceDc();
        else
            EndSurface(-1);
        // DrawPreviewFrame opens a surface of its own, so it can run only now that this one is
        // finished.
        if (kind == CK_GROUPBOX && n == HC_PREVIEW_FRAME)
            DrawPreviewFrame(HC_PREVIEW);
        // The click has just filled the sheet, and group boxes are painted on that same window, so
        // the visible ones must be drawn again. The recursion stops after one level because a
        // group box does not reach this loop.
        if (kind == CK_TAB && mode == SKIN_CLICK) {
            for (int m = 0; m < CONTROL_SLOTS; m++) {
                ControlEntry *g = GetUsedControl(m);
                if (g && g->kind == CK_GROUPBOX && g->state != 0 && GetEffectiveControlState(m) != 0)
                    PaintSkinnedControl(m, SKIN_PAINT);
            }
        }
        gPaintMode = 0;
        return;
    }
    if (kind == CK_COMBOBOX && mode == SKIN_CLICK)
        ChooseComboItem(n, c);   // before the surface exists: the popup menu runs its own loop
    if (!BeginSurfaceUnscaled(n)) {
        gPaintMode = 0;
        return;
    }
    bool painted = true;
    bool menuRequest = false;
    // PaintOptionRow overwrites c.value, so the value from before the paint is kept here for the
    // event.
    int remembered = c.value;
    switch (kind) {
    case CK_SLIDER:
        PaintSlider(n, c, w, h);
        break;
    case CK_BUTTON:
        PaintButton(n, c, w, h, mode);
        break;
    case CK_CHECKBOX:
        PaintCheckBox(n, c, w, h);
        break;
    case CK_OWNERDRAW:
        if (SkinPalette.edgeStyle != 0)
            DrawSkinBevel(n, 1, 0, 0, w, h, 0, -1);
        else
            DrawSkinBevel(n, 0, 0, 0, w + 1, h, 0, -1);
        break;
    case CK_COMBOBOX:
        PaintCombo(n, c, w);
        break;
    case CK_PROGRESS:
        PaintProgress(n, c, w, h, mode, &painted);
        break;
    case CK_TOOLBAR:
        PaintOptionRow(n, c, w, h);
        menuRequest = mode == SKIN_CLICK;
        break;
    default:
        painted = false;
    }
    // A surface on which nothing was painted is discarded instead of shown, which leaves the
    // screen as it was.
    if (painted)
        EndSurface(n);
    else
        DestroySurface();
    gPaintMode = 0;
    if ((kind == CK_BUTTON || kind == CK_COMBOBOX) && mode == SKIN_CLICK)
        Sleep(100);   // the pressed look stays a moment
    // Sent last, when the surface is closed and gPaintMode is back to 0, so that a handler can
    // paint controls itself.
    if (menuRequest)
        DispatchControlEvent(n, EV_MENU_REQUEST, remembered);
}

// Returns 1 when the skin has taken charge of the progress bar, even if this update was not drawn,
// and 0 when the caller has to update the native bar.
int PaintSkinnedProgress(int percent)
{
    ControlEntry *c = GetUsedControl(HC_PROGRESS);
    if (!c || !IsSkinActive() || !IsSkinnableControl(HC_PROGRESS))
        return 0;
    HWND main = MainWindow(HC_PROGRESS);
    if (!main || GetDlgCtrlID(main) != CONTROL_WINDOW_ID + HC_PROGRESS)
        return 0;   // still the template's own progress bar
    c->value = percent;
    gFilterState.controlValues[HC_PROGRESS] = percent;
    // SKIN_CLICK rather than SKIN_PAINT lets PaintProgress drop updates that change nothing or
    // follow too quickly; SKIN_PAINT would redraw the bar on each call.
    PaintSkinnedControl(HC_PROGRESS, SKIN_CLICK);
    return 1;
}

#endif
