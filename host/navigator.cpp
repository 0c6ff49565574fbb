// The navigator: a thumbnail of the open image on a control of the product, with a red
// frame around the part that the preview shows; clicking or dragging on it moves the
// preview there.
#include "host/views.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/window_layout.h"
#include "host/colour_management.h"
#include "host/filter_record.h"
#include "host/host_numbers.h"
#include "host/host_settings.h"
#include "host/open_image.h"
#include "host/render_road.h"
#include "imaging/arrays.h"
#include "imaging/drawing_surface.h"
#ifdef QV_EDITION_LIGHTROOM
#include "host/lightroom/lightroom_host.h"
#endif

// A COLORREF holds its bytes as blue, green, red from high to low, so the lowest byte set to FF is
// pure red.
enum { FRAME_COLOUR = 0x0000FF };

// Carried from one DragNavigator call to the next. The start values of -1 differ from a position
// inside the control, so the first press there counts as a move and scrolls.
static struct {
    int lastX, lastY;
    int dragging;
} gNavigatorDrag = {-1, -1, 0};

int BuildNavigatorImage(int array, int boxWidth, int boxHeight)
{
#ifdef QV_EDITION_LIGHTROOM
    return BuildNavigatorImageLR(array, boxWidth, boxHeight);
#else
    // A null transform leaves the thumbnail in the image's own colours.
    return BuildNavigatorImageWith(array, boxWidth, boxHeight,
                                   gHostSettings.colorManagementOff ? nullptr : ApplyDisplayTransform);
#endif
}

int BuildNavigatorImageWith(int array, int boxWidth, int boxHeight, DisplayTransform transform)
{
    const FilterState &s = gFilterState;
    // Held in 64 bits, so that the products of image and box sides below cannot overflow an int.
    int64_t imageWidth = s.imageWidth, imageHeight = s.imageHeight;
    if (imageWidth <= 0 || imageHeight <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return 0;
    if (!GetArrayData(ARRAY_OPEN_IMAGE))
        return 0;
    int64_t width, height;
    // Compares the two aspect ratios by cross-multiplying, which avoids a rounded division. A 3000
    // x 2000 image in a 150 x 150 box gives 450000 against 300000, so the width fills the box and
    // the height becomes 2000 * 150 / 3000 = 100.
    if (imageWidth * boxHeight < boxWidth * imageHeight) {
        height = boxHeight;
        width = imageWidth * boxHeight / imageHeight;
    } else {
        width = boxWidth;
        height = imageHeight * boxWidth / imageWidth;
    }
    // a very long and thin image keeps one pixel across
    if (width < 1) width = 1;
    if (height < 1) height = 1;

    int source = ARRAY_OPEN_IMAGE;
    // A 16-bit image is first reduced to a temporary 8-bit copy, because IsThumbnail accepts 8-bit
    // cells only. The copy is freed on failure here and right after the resize.
    if (gArrays.cellBytes[ARRAY_OPEN_IMAGE] == CELL_U16) {
        int w = gArrays.width[ARRAY_OPEN_IMAGE], h = gArrays.height[ARRAY_OPEN_IMAGE];
        if (!AllocArray(ARRAY_PAINT_8BIT, w, h, gArrays.channels[ARRAY_OPEN_IMAGE], CELL_U8) ||
            !Convert16To8Bit(ARRAY_OPEN_IMAGE, ARRAY_PAINT_8BIT)) {
            FreeArray(ARRAY_PAINT_8BIT);
            return 0;
        }
        source = ARRAY_PAINT_8BIT;
    }
    int ok = ResizeArrayInto(source, array, (int)width, (int)height, 16);
    if (source == ARRAY_PAINT_8BIT)
        FreeArray(ARRAY_PAINT_8BIT);
    if (!ok)
        return 0;
    // Converting after the resize costs only the thumbnail's pixels: 150 * 100 = 15000 in the
    // example above, instead of six million.
    if (transform)
        transform(GetArrayData(array), nullptr, (int)(width * height));
    return 1;
}

// The control's size in pixels: its window's when it has one, else its dialog-unit size.
static void ControlSize(int control, int *width, int *height)
{
    int w = GetControlWindowRect(control, 2), h = GetControlWindowRect(control, 3);
    if (w <= 0 || h <= 0) {
        w = DialogUnitsToPixelsX(GetControlPosition(control, 2));
        h = DialogUnitsToPixelsY(GetControlPosition(control, 3));
    }
    *width = w;
    *height = h;
}

int UpdateNavigatorImage(int control, int array)
{
    if (!IsImageOpen())
        return 0;
    // The array serves as a cache: it is filled only while empty, so it has to be freed before a
    // different image can appear in it. A failed build still returns 1, and DrawNavigator then
    // paints plain background.
    if (!GetArrayData(array)) {
        int w, h;
        ControlSize(control, &w, &h);
        BuildNavigatorImage(array, w, h);
    }
    return 1;
}

static COLORREF BackgroundOf(int control)
{
    // The sheet that owns the control decides the colour, so that the margins around the thumbnail
    // blend into it; without a valid colour the system's button face is used.
    int owner = GetSheetOwner(control, 0);
    COLORREF c = owner >= 0 ? GetControlBackColor(owner) : GetControlBackColor(control);
    if (c == CLR_INVALID || (int)c == -1)
        c = GetSysColor(COLOR_BTNFACE);
    return c;
}

// An 8-bit RGB picture without a border.
static bool IsThumbnail(int array)
{
    // DrawNavigator addresses the pixels as three bytes each in rows without padding, which holds
    // only for arrays that pass this test.
    return GetArrayData(array) && gArrays.cellBytes[array] == CELL_U8 && gArrays.channels[array] == 3 &&
           gArrays.border[array] == 0;
}

int DrawNavigator(int control, int array)
{
    COLORREF background = BackgroundOf(control);
    if (!BeginSurfaceUnscaled(control))
        return 1;
    if (!IsThumbnail(array)) {
        FillSurface(background);
        EndSurface(control);
        return 1;
    }
    int cw, ch;
    ControlSize(control, &cw, &ch);
    int tw = gArrays.width[array], th = gArrays.height[array];
    // Centres the thumbnail: one 150 wide in a control 160 wide starts at ox = 5.
    int ox = (cw - tw) / 2, oy = (ch - th) / 2;
    const uint8_t *pixels = (const uint8_t *)gArrays.data[array];
    for (int y = 0; y < ch; y++)
        for (int x = 0; x < cw; x++) {
            int tx = x - ox, ty = y - oy;
            COLORREF c = background;
            if (tx >= 0 && tx < tw && ty >= 0 && ty < th) {
                const uint8_t *p = pixels + ((size_t)ty * tw + tx) * 3;
                c = RGB(p[0], p[1], p[2]);
            }
            SetSurfacePixel(x, y, c);
        }

    const FilterState &s = gFilterState;
    if (s.imageWidth > 0 && s.imageHeight > 0) {
        Rect32 v = VisibleProxyRect();
        // The visible rectangle is in preview coordinates, which are image pixels divided by the
        // zoom. Multiplying by the zoom returns to image pixels, and tw / imageWidth scales them
        // to the thumbnail. With tw 150, zoom 4, left 250 and image width 3000 this gives 150 * 4
        // * 250 / 3000 = 50, plus ox.
        int64_t divisor = s.zoom > 0 ? s.zoom : 1;
        int x0 = (int)((int64_t)tw * divisor * v.left / s.imageWidth) + ox;
        int x1 = (int)((int64_t)tw * divisor * v.right / s.imageWidth) + ox;
        int y0 = (int)((int64_t)th * divisor * v.top / s.imageHeight) + oy;
        int y1 = (int)((int64_t)th * divisor * v.bottom / s.imageHeight) + oy;
        for (int y = y0; y < y1; y++) {
            SetSurfacePixel(x0, y, FRAME_COLOUR);
            SetSurfacePixel(x1, y, FRAME_COLOUR);
        }
        for (int x = x0; x < x1; x++) {
            SetSurfacePixel(x, y0, FRAME_COLOUR);
            SetSurfacePixel(x, y1, FRAME_COLOUR);
        }
    }
    EndSurface(control);
    return 1;
}

int RedrawNavigatorIfShown()
{
    // The control numbers are tested before GetControlValue uses one, as a negative number stands
    // for no control.
    if (HCN_INFO_PANEL < 0 || HCN_NAVIGATOR < 0 || GetControlValue(HCN_INFO_PANEL) != 1)
        return 0;
    return DrawNavigator(HCN_NAVIGATOR, HCN_NAVIGATOR_ARRAY);
}

int ScrollToNavigatorPoint(int control, int array, int mode)
{
    if (!IsThumbnail(array))
        return 1;
    const FilterState &s = gFilterState;
    int cw, ch;
    ControlSize(control, &cw, &ch);
    int tw = gArrays.width[array], th = gArrays.height[array];
    int divisor = s.zoom > 0 ? s.zoom : 1;
    int mx = GetMousePosInControl(control, 0), my = GetMousePosInControl(control, 1);
    // a drag that left the control does not throw the preview into its top-left corner
    if (mx < 0 || my < 0)
        return 1;
    // The reverse of the frame's calculation in DrawNavigator: the margin is taken off and the
    // rest scaled to preview coordinates. With mx 80, a margin of 5, image width 3000, zoom 4 and
    // tw 150, x is 75 * 750 / 150 = 375.
    int x = (int)((int64_t)(mx - (cw - tw) / 2) * (s.imageWidth / divisor) / tw);
    int y = (int)((int64_t)(my - (ch - th) / 2) * (s.imageHeight / divisor) / th);
    // The scroll comes before the drawing, because the frame is placed from VisibleProxyRect and
    // would otherwise show the old position.
    ScrollPreview(1, x, y, 0);
    DrawNavigator(control, array);
    PumpMessages();
    if (mode != NAVIGATOR_NO_RENDER)
        DoControlAction(ACT_UPDATE_PREVIEW);
    return 1;
}

int DragNavigator(int control, int array)
{
    // Meant to be called repeatedly while the mouse is in use. A negative key state means that the
    // button is down: a changed position then scrolls without rendering, and the first call after
    // the release renders once, which keeps the drag quick.
    if (QueryKeyStateIfForeground(VK_LBUTTON) < 0) {
        int x = GetMousePosInControl(control, 0), y = GetMousePosInControl(control, 1);
        if (x != gNavigatorDrag.lastX || y != gNavigatorDrag.lastY)
            ScrollToNavigatorPoint(control, array, NAVIGATOR_NO_RENDER);
        gNavigatorDrag.lastX = x;
        gNavigatorDrag.lastY = y;
        gNavigatorDrag.dragging = 1;
    } else if (gNavigatorDrag.dragging) {
        gNavigatorDrag.dragging = 0;
        DoControlAction(ACT_UPDATE_PREVIEW);
    }
    return 1;
}
