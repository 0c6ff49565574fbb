// The preset thumbnails of the preset list: every built-in preset and every user preset file
// rendered by the product's own renderer onto a small picture (the open image scaled down, or
// five test pictures) and put into the list's image list.
#include "products/effects/window/effects_thumbnails.h"
#include "products/effects/window/effects_concerns.h"
#include "products/effects/window/effects_neighbours.h"
#include "products/effects/window/effects_window_ids.h"
#include "products/effects/window/effects_window_state.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_preset_files.h"
#include "products/effects/effects_profile.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_window.h"
#include "framework/parameter_block.h"
#include "framework/pointer.h"
#include "framework/system_info.h"
#include "framework/visual_styles.h"
#include "host/host_numbers.h"
#include "host/open_image.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/colour.h"
#include "imaging/drawing_surface.h"

#include <stdio.h>
#include <string.h>
#include <windows.h>

namespace {

enum {
    ARRAY_CELL_SOURCE = 40,       // the source picture of the row being rendered (framed)
    ARRAY_WORK = 41,              // scaled picture before framing, then the copy rendered
    ARRAY_FRAMED_IMAGE = 42,      // the framed open image
    ARRAY_FIRST_TEST_PICTURE = 43,  // 43..47 the framed test pictures
    IMAGE_LIST_BLANK = 9,
    OPEN_IMAGES_LIST = 393,
    CURSOR_APP_STARTING = 32650,
    IMAGE_MODE_RGB8 = 3,
    THUMBNAIL_FRAME = 4,
    LIST_OPTION_LABELS = 1 << 8,
    VERSION_CLASS_VISTA = 11,
    IMAGE_LIST_GROWTH = 255,
};

// The cached source picture of each ThumbnailSource: the size option it was made for and,
// for the open image, which image (a new image makes a new source at the same size).
struct SourceKey {
    int sizeOption = -1;
    const void *image = nullptr;
    int width = 0, height = 0;
};
SourceKey gKeys[2];
int gCellWidth[2], gCellHeight[2];
int gRendered;
bool gPumpedOnce;

SourceKey KeyOfOpenImage(int sizeOption)
{
    SourceKey k;
    k.sizeOption = sizeOption;
    k.image = gArrays.data[ARRAY_OPEN_IMAGE];
    k.width = gArrays.width[ARRAY_OPEN_IMAGE];
    k.height = gArrays.height[ARRAY_OPEN_IMAGE];
    return k;
}

bool SameKey(const SourceKey &a, const SourceKey &b)
{
    return a.sizeOption == b.sizeOption && a.image == b.image && a.width == b.width && a.height == b.height;
}

void PutArrayAsImage(int listSlot, int index, int array)
{
    HBITMAP bitmap = CreateDibFromArray(array);
    if (!bitmap)
        return;
    PutImageListImage(listSlot, index, bitmap, nullptr);
    DeleteObject(bitmap);
}

HWND WindowOf(int n)
{
    ControlEntry *c = GetUsedControl(n);
    return c ? c->window : nullptr;
}

void SetRedraw(int n, bool on)
{
    if (HWND w = WindowOf(n)) {
        SendMessageA(w, WM_SETREDRAW, on ? TRUE : FALSE, 0);
        if (on)
            InvalidateRect(w, nullptr, TRUE);
    }
}

int ExtraSpacing()
{
    double sx = 1.0, sy = 1.0;
    GetDpiScale(&sx, &sy);
    return sy > 1.0 ? (int)(9 * sy) : 8;
}

int LabelsFlag()
{
    return (GetControlValue(EC_PRESET_LIST_OPTIONS) & LIST_OPTION_LABELS) ? 1 : 0;
}

// No image: one black cell for every item.
void BlankList(int list, int cellWidth, int cellHeight)
{
    CreateImageListSlot(IMAGE_LIST_BLANK, cellWidth, cellHeight, 1, 1, 0);
    AllocArray(ARRAY_WORK, cellWidth, cellHeight, 3, CELL_U8);
    FillArray(ARRAY_WORK, 0);
    PutArrayAsImage(IMAGE_LIST_BLANK, 0, ARRAY_WORK);
    FreeArray(ARRAY_WORK);
    SetListViewImageList(list, IMAGE_LIST_BLANK);
    const int items = GetControlItemCount(list);
    for (int i = 0; i < items; i++)
        SetListViewItemImage(list, i, 0);
    SetControlItemSpacing(list, cellWidth + 12, cellHeight + ExtraSpacing(), LabelsFlag());
}

// The open image scaled into the cell less its frame (grey when it cannot be scaled), framed
// into array 42; the cell takes the framed size.
void MakeImageSource(int cellWidth, int cellHeight)
{
    const int w = cellWidth - THUMBNAIL_FRAME, h = cellHeight - THUMBNAIL_FRAME;
    if (!BuildNavigatorImage(ARRAY_WORK, w, h) || gArrays.channels[ARRAY_WORK] != 3) {
        AllocArray(ARRAY_WORK, w, h, 3, CELL_U8);
        FillArray(ARRAY_WORK, 128);
    }
    const int fw = gArrays.width[ARRAY_WORK] + THUMBNAIL_FRAME, fh = gArrays.height[ARRAY_WORK] + THUMBNAIL_FRAME;
    AllocArray(ARRAY_FRAMED_IMAGE, fw, fh, 3, CELL_U8);
    FrameThumbnail(ARRAY_FRAMED_IMAGE, ARRAY_WORK, fw, fh);
    gCellWidth[0] = fw;
    gCellHeight[0] = fh;
}

void MakeTestPictures(int cellWidth, int cellHeight)
{
    const int w = cellWidth - THUMBNAIL_FRAME, h = cellHeight - THUMBNAIL_FRAME;
    AllocArray(ARRAY_WORK, w, h, 3, CELL_U8);
    for (int k = 0; k < THUMBNAIL_TEST_PICTURES; k++) {
        DrawThumbnailTestPicture(k, (uint8_t *)gArrays.data[ARRAY_WORK], w, h);
        AllocArray(ARRAY_FIRST_TEST_PICTURE + k, cellWidth, cellHeight, 3, CELL_U8);
        FrameThumbnail(ARRAY_FIRST_TEST_PICTURE + k, ARRAY_WORK, cellWidth, cellHeight);
    }
    gCellWidth[1] = cellWidth;
    gCellHeight[1] = cellHeight;
}

// The render state of the run and what it replaces.
struct RenderSetup {
    int imageMode, zoom, previewFlag, imageWidth, imageHeight;
    int areaLeft, areaTop, areaWidth, areaHeight;
    int filterRectWidth, filterRectHeight, imageSizeWidth, imageSizeHeight;
    WorkRect workRect;

    void Save(const FilterState &s)
    {
        imageMode = s.imageMode;
        imageWidth = s.imageWidth;
        imageHeight = s.imageHeight;
        zoom = s.zoom;
        previewFlag = s.previewFlag;
        areaLeft = s.areaLeft;
        areaTop = s.areaTop;
        areaWidth = s.areaWidth;
        areaHeight = s.areaHeight;
        filterRectWidth = s.filterRectWidth;
        filterRectHeight = s.filterRectHeight;
        imageSizeWidth = s.imageSizeWidth;
        imageSizeHeight = s.imageSizeHeight;
        workRect = s.workRect;
    }
    void Restore(FilterState &s) const
    {
        s.imageMode = imageMode;
        s.imageWidth = imageWidth;
        s.imageHeight = imageHeight;
        s.zoom = zoom;
        s.previewFlag = previewFlag;
        s.areaLeft = areaLeft;
        s.areaTop = areaTop;
        s.areaWidth = areaWidth;
        s.areaHeight = areaHeight;
        s.filterRectWidth = filterRectWidth;
        s.filterRectHeight = filterRectHeight;
        s.imageSizeWidth = imageSizeWidth;
        s.imageSizeHeight = imageSizeHeight;
        s.workRect = workRect;
    }
};

// The cell's render state: 8-bit RGB, the picture inside the frame, the zoom of the open image
// onto the picture. The image the renderer places frames, vignettes and centres on is the
// picture at that zoom: with the whole zoom (an integer) the open image itself may be up to
// twice as large as that, and a frame measured on it would fall outside the picture.
void SetCellRenderState(FilterState &s, int cw, int ch)
{
    const int w = cw - THUMBNAIL_FRAME, h = ch - THUMBNAIL_FRAME;
    s.imageMode = IMAGE_MODE_RGB8;
    s.previewFlag = 1;
    s.areaLeft = s.areaTop = 0;
    s.areaWidth = s.filterRectWidth = s.imageSizeWidth = w;
    s.areaHeight = s.filterRectHeight = s.imageSizeHeight = h;
    s.workRect.left = 1;
    s.workRect.right = cw - 3;
    s.workRect.top = 1;
    s.workRect.bottom = ch - 3;
    const int imageWidth = s.imageWidth > 0 ? s.imageWidth : w;
    s.zoom = w > 0 && imageWidth / w > 1 ? imageWidth / w : 1;
    s.imageWidth = w * s.zoom;
    s.imageHeight = h * s.zoom;
    gThumbnailMode = 1;
}

// The test picture that row r shows from on (-1: the one before stays).
int TestPictureFrom(const EffectsPresetControls &rules, int r, int builtinCount, const int *starts, int categories)
{
    for (const ThumbnailPictureRule &rule : rules.pictures) {
        if (rule.category == -2)
            break;
        const int first = rule.category == -1 ? builtinCount
                          : rule.category < categories ? starts[rule.category] + rule.offset
                                                        : -1;
        if (r == first)
            return rule.picture;
    }
    return -1;
}

} // namespace

void DrawThumbnailTestPicture(int which, uint8_t *rgb, int W, int H)
{
    if (!rgb || W <= 0 || H <= 0)
        return;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            uint8_t *p = rgb + ((size_t)y * W + x) * 3;
            int v[3] = {128, 128, 128};
            switch (which) {
            case 1: {
                const int on = (x % 20 < 10) == (y % 20 < 10) ? 255 : 0;
                v[0] = v[1] = v[2] = on;
                break;
            }
            case 2: {
                const int g = 255 * x / W;
                v[0] = v[1] = v[2] = g > 255 ? 255 : g;
                break;
            }
            case 3: {
                const int hue = 255 * x / W, sat = 255 - 255 * y / H;
                for (int c = 0; c < 3; c++)
                    v[c] = ConvertHslToRgbPlain(hue, sat, 128, c);
                break;
            }
            case 4: {
                const bool barRow = (30 * y > H && 30 * y < 4 * H) || (30 * y > 26 * H && 30 * y < 29 * H);
                const int period = W / 5 > 0 ? W / 5 : 1;
                const int on = barRow && (x + W / 20) % period >= W / 10 ? 255 : 0;
                v[0] = v[1] = v[2] = on;
                break;
            }
            default:
                break;
            }
            for (int c = 0; c < 3; c++)
                p[c] = (uint8_t)(v[c] < 0 ? 0 : v[c] > 255 ? 255 : v[c]);
        }
}

int ThumbnailsRendered()
{
    return gRendered;
}

void DropPresetThumbnails()
{
    gKeys[0] = SourceKey();
    gKeys[1] = SourceKey();
    FreeArray(ARRAY_FRAMED_IMAGE);
    for (int k = 0; k < THUMBNAIL_TEST_PICTURES; k++)
        FreeArray(ARRAY_FIRST_TEST_PICTURE + k);
}

int PresetThumbnailsExist(const EffectsProfile &profile)
{
    if (!profile.presetControls)
        return 1;   // the product shows no thumbnails: the list keeps its icons
    const int source = gThumbnailSource == 1 ? 1 : 0;
    if (!GetImageListSlot(source) || gKeys[source].sizeOption != gThumbnailSizeOption)
        return 0;
    return source == 1 || !IsImageOpen() || SameKey(gKeys[0], KeyOfOpenImage(gThumbnailSizeOption));
}

void BuildPresetThumbnails(FilterState *, const EffectsProfile &)
{
    BuildPresetThumbnailsFor(EC_PRESET_LIST, gThumbnailEdge, gThumbnailEdge, gThumbnailSizeOption,
                             GetControlValue(EC_CATEGORY_COMBO), 0);
}

void BuildPresetThumbnailsFor(int list, int cellWidth, int cellHeight, int sizeOption, int, int ownOnly)
{
    gRendered = 0;
    const EffectsProfile &profile = BoundEffectsProfile();
    const BuiltinPresets *presets = GetBuiltinPresets(profile);
    if (!presets || !profile.presetControls)
        return;   // the product shows no thumbnails
    const EffectsPresetControls &rules = *profile.presetControls;
    const intptr_t cursor = GetCursorShape();
    if (cellWidth <= THUMBNAIL_FRAME + 1 || cellHeight <= THUMBNAIL_FRAME + 1)
        return;
    if (!IsImageOpen()) {
        BlankList(list, cellWidth, cellHeight);
        return;
    }
    DestroyImageListSlot(IMAGE_LIST_BLANK);
    SetRedraw(OPEN_IMAGES_LIST, false);
    SetControlState(OPEN_IMAGES_LIST, 1);
    SetCursorShape(CURSOR_APP_STARTING);

    // the source picture, reused while its key holds
    const int source = gThumbnailSource == 1 ? 1 : 0;
    bool newSource = false;
    if (source == 0) {
        const SourceKey key = KeyOfOpenImage(sizeOption);
        if (!gArrays.data[ARRAY_FRAMED_IMAGE] || !SameKey(gKeys[0], key)) {
            MakeImageSource(cellWidth, cellHeight);
            gKeys[0] = key;
            newSource = true;
        }
    } else if (!gArrays.data[ARRAY_FIRST_TEST_PICTURE] || gKeys[1].sizeOption != sizeOption) {
        MakeTestPictures(cellWidth, cellHeight);
        gKeys[1].sizeOption = sizeOption;
        newSource = true;
    }
    const int cw = gCellWidth[source], ch = gCellHeight[source];
    SetControlItemSpacing(list, cellWidth + 12, ch + ExtraSpacing(), LabelsFlag());

    // the rows: a full run for a new source or a missing image list (an ownOnly run would
    // leave the built-in rows without pictures of this size)
    const bool haveList = GetImageListSlot(source) != nullptr;
    int firstRow = 0;
    if (!newSource && haveList && !ownOnly) {
        SetListViewImageList(list, source);
        SetControlState(OPEN_IMAGES_LIST, -1);
        SetRedraw(OPEN_IMAGES_LIST, true);
        SetCursorShape(cursor);
        return;
    }
    if (ownOnly && haveList && !newSource) {
        firstRow = presets->count;
    } else {
        CreateImageListSlot(source, cw, ch, presets->count, IMAGE_LIST_GROWTH, 0);
    }
    SetListViewImageList(list, source);

    const int sourceArray = source == 0 ? ARRAY_FRAMED_IMAGE : ARRAY_FIRST_TEST_PICTURE;
    int current = sourceArray;
    SwapArrays(ARRAY_CELL_SOURCE, current);
    const bool styledVista = AreVisualStylesActive() && GetWindowsVersionClass() >= VERSION_CLASS_VISTA;
    if (!styledVista)
        FillPresetList(list);
    if (firstRow == 0)
        PutArrayAsImage(source, 0, ARRAY_CELL_SOURCE);
    if (!gPumpedOnce) {
        gPumpedOnce = true;
        PumpMessages();
    }

    FilterState &s = gFilterState;
    RenderSetup saved;
    saved.Save(s);
    SetCellRenderState(s, cw, ch);
    BackupSettings();
    const DWORD start = GetTickCount();

    const int *starts = CategoryStartTable();
    const int categories = presets->categoryCount;
    auto categoryStart = [&](int c) { return c < categories ? starts[c] : -1; };
    const int total = presets->count + gOwnPresetCount;
    for (int r = firstRow > rules.firstRenderedRow ? firstRow : rules.firstRenderedRow; r < total; r++) {
        if (source == 1) {
            if (r == categoryStart(rules.barCategory)) {
                // the films' "None" shows the bar pattern itself
                SwapArrays(ARRAY_CELL_SOURCE, current);
                current = ARRAY_FIRST_TEST_PICTURE + 4;
                SwapArrays(ARRAY_CELL_SOURCE, current);
                PutArrayAsImage(source, r, ARRAY_CELL_SOURCE);
                continue;
            }
            const int picture = TestPictureFrom(rules, r, presets->count, starts, categories);
            if (picture >= 0 && ARRAY_FIRST_TEST_PICTURE + picture != current) {
                SwapArrays(ARRAY_CELL_SOURCE, current);
                current = ARRAY_FIRST_TEST_PICTURE + picture;
                SwapArrays(ARRAY_CELL_SOURCE, current);
            }
        }
        // rows that reset or apply nothing show the plain picture (the grey one among the test
        // pictures)
        if (rules.skipEmptyRows && r < presets->count && presets->rows[r].values[0] < 1) {
            const int grey = current == ARRAY_FIRST_TEST_PICTURE ? ARRAY_CELL_SOURCE : ARRAY_FIRST_TEST_PICTURE;
            PutArrayAsImage(source, r, source == 1 ? grey : ARRAY_CELL_SOURCE);
            continue;
        }
        LoadDefaultValues();
        if (r >= presets->count)
            LoadPresetFile(OwnPresetPath(r - presets->count), 0);
        else
            ApplyBuiltinPreset(r, 0);
        const int category = r < presets->count ? GetPresetCategory(r) : -1;
        if (category == rules.maskCategory && r > categoryStart(rules.maskCategory))
            s.controlValues[rules.showMask] = 1;
        if (source == 1 && category == rules.halvedCategory)
            s.controlValues[rules.halvedControl] /= 2;
        if (source == 1 && category >= 0 && category == rules.halvedCategory2)
            s.controlValues[rules.halvedControl2] /= 2;
        CopyArray(ARRAY_CELL_SOURCE, ARRAY_WORK);
        ProductCallback(SEL_RENDER, &s);
        PutArrayAsImage(source, r, ARRAY_WORK);
        gRendered++;
    }

    // the time per thumbnail (none rendered: no figures to show)
    const double seconds = (GetTickCount() - start) / 1000.0;
    if (gRendered > 0) {
        char tip[96];
        snprintf(tip, sizeof tip, "%.0f ms/thumb\n%.3f s for %d thumbs", seconds * 1000.0 / gRendered, seconds,
                 gRendered);
        SetControlTooltip(EC_PROGRESS, tip, 0);
    }

    // everything back as it was
    FreeArray(ARRAY_WORK);
    SwapArrays(ARRAY_CELL_SOURCE, current);
    saved.Restore(s);
    RestoreSettingsBackup();
    gThumbnailMode = 0;
    RefreshPreviewProxy();

    if (styledVista) {
        FillPresetList(list);
    } else {
        if (HWND w = WindowOf(list)) {
            ShowWindow(w, SW_HIDE);
            ShowWindow(w, SW_SHOW);
        }
    }
    SetCursorShape(cursor);
    DoControlAction(ACT_UPDATE_PREVIEW);
    SetControlState(OPEN_IMAGES_LIST, -1);
    SetRedraw(OPEN_IMAGES_LIST, true);
    SetControlFocus(OPEN_IMAGES_LIST);
}
