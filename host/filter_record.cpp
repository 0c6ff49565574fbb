/*
 * Describes the open image twice, in the filter record with its optional 32-bit extension and in
 * gFilterState, and answers questions about both. The rectangle accessors use the extension when
 * the record has one and the 16-bit fields otherwise, so callers work in 32-bit coordinates either
 * way. ImportFilterRecord zeroes the whole array table, so it has to run before an image is
 * loaded; SetupFilterRecordFromImage has to run after, because it takes size and depth from array
 * 95. HostSupportsMask relies on the signature that ImportFilterRecord copied.
 */
#include "host/filter_record.h"
#include "host/file_list.h"
#include "framework/controls.h"
#include "framework/expand_text.h"
#include "framework/parameter_block.h"
#include "host/host_numbers.h"
#include "host/views.h"
#include "imaging/arrays.h"
#include "imaging/pixels.h"
#include "imaging/random.h"
#include "imaging/trig.h"

#include <string.h>

FilterRecord *gFilterRecord;

// The record the rectangle accessors used last.
static FilterRecord *gLastRecordUsed;

enum {
    OPEN_IMAGE_ARRAY = 95,
    NAVIGATOR_ARRAY = 39,
};

static void Widen(const Rect16 &r, Rect32 *out)
{
    *out = {r.top, r.left, r.bottom, r.right};
}

static void Narrow(const Rect32 *r, Rect16 &out)
{
    out = {(int16_t)r->top, (int16_t)r->left, (int16_t)r->bottom, (int16_t)r->right};
}

// Serves the three getters through member pointers that name the same rectangle in both layouts.
// The presence of the extension decides, not its PluginUsing32BitCoordinates flag; without a
// record the result is an empty rectangle at 0, 0.
static void GetRect(Rect32 BigDocumentRecord::*big, Rect16 FilterRecord::*small, Rect32 *out)
{
    gLastRecordUsed = gFilterRecord;
    if (!gFilterRecord) {
        *out = {0, 0, 0, 0};
        return;
    }
    if (gFilterRecord->bigDocumentData)
        *out = gFilterRecord->bigDocumentData->*big;
    else
        Widen(gFilterRecord->*small, out);
}

static void SetRect(Rect32 BigDocumentRecord::*big, Rect16 FilterRecord::*small, const Rect32 *r)
{
    if (!gFilterRecord)
        return;
    if (BigDocumentRecord *b = gFilterRecord->bigDocumentData) {
        // Only the extension is written here and the 16-bit twin keeps its old value. GetRect
        // prefers the extension too, so a rectangle set this way reads back unchanged.
        b->PluginUsing32BitCoordinates = 1;
        b->*big = *r;
    } else {
        Narrow(r, gFilterRecord->*small);
    }
}

void GetFilterRect(Rect32 *out) { GetRect(&BigDocumentRecord::filterRect32, &FilterRecord::filterRect, out); }
void GetInRect(Rect32 *out) { GetRect(&BigDocumentRecord::inRect32, &FilterRecord::inRect, out); }
void GetOutRect(Rect32 *out) { GetRect(&BigDocumentRecord::outRect32, &FilterRecord::outRect, out); }
void SetInRect(const Rect32 *r) { SetRect(&BigDocumentRecord::inRect32, &FilterRecord::inRect, r); }
void SetOutRect(const Rect32 *r) { SetRect(&BigDocumentRecord::outRect32, &FilterRecord::outRect, r); }

int32_t MakeFixed(int n)
{
    // The shift is done unsigned because shifting a negative int left is not portable. 2 gives
    // 131072; bits of n above the low sixteen are lost.
    return (int32_t)((uint32_t)n << 16);
}

void ScaleRect(Rect32 *r, int a, int b)
{
    if (b == 0)
        return;
    // The 64-bit product keeps large coordinates from overflowing. Scaling by 1/2 turns a top of 7
    // into 4 and a bottom of 7 into 3, so the result holds only whole scaled pixels.
    r->top = (int32_t)(((int64_t)r->top * a + b - 1) / b);
    r->left = (int32_t)(((int64_t)r->left * a + b - 1) / b);
    r->bottom = (int32_t)((int64_t)r->bottom * a / b);
    r->right = (int32_t)((int64_t)r->right * a / b);
}

void InsetRect16(Rect16 *r, int dx, int dy)
{
    r->left = (int16_t)(r->left + dx);
    r->right = (int16_t)(r->right - dx);
    r->top = (int16_t)(r->top + dy);
    r->bottom = (int16_t)(r->bottom - dy);
}

static int ChannelCountOfMode(int mode)
{
    switch (mode) {
    case 0: case 1: case 2: case 8: case 10: case 15:
        return 1;
    case 4: case 13:
        return 4;
    }
    return 3;
}

void SetupFilterRecordFromImage()
{
    if (!GetArrayData(OPEN_IMAGE_ARRAY))
        return;
    FilterState &s = gFilterState;
    int border = gArrays.border[OPEN_IMAGE_ARRAY];
    // The array's size includes its border on both sides: 1010 cells with a border of 5 are an
    // image 1000 wide.
    int width = GetArrayInfo(OPEN_IMAGE_ARRAY, ARRAYINFO_WIDTH) - 2 * border;
    int height = GetArrayInfo(OPEN_IMAGE_ARRAY, ARRAYINFO_HEIGHT) - 2 * border;
    // Any cell type other than CELL_U8 is handled as 16-bit from here on.
    bool eightBit = GetArrayInfo(OPEN_IMAGE_ARRAY, ARRAYINFO_CELLBYTES) == CELL_U8;
    int mode = eightBit ? IMAGE_MODE_RGB : IMAGE_MODE_RGB48;
    s.imageMode = mode;
    s.imageWidth = s.imageSizeWidth = s.imageRectWidth = width;
    s.imageHeight = s.imageSizeHeight = s.imageRectHeight = height;
    s.filterRect[0] = 0;
    s.filterRect[1] = 0;
    s.filterRect[2] = height;
    s.filterRect[3] = width;
    s.filterRectWidth = width;
    s.filterRectHeight = height;
    s.planes = 3;
    s.channelCount = ChannelCountOfMode(mode);
    if (FilterRecord *r = gFilterRecord) {
        r->imageMode = (int16_t)mode;
        r->depth = eightBit ? 8 : 16;
        r->planes = 3;
        if (BigDocumentRecord *b = r->bigDocumentData) {
            // Point32 holds the vertical value first, hence height before width.
            b->imageSize32 = {height, width};
            b->wholeSize32 = {height, width};
            b->filterRect32 = {0, 0, height, width};
        } else {
            r->filterRect = {0, 0, (int16_t)height, (int16_t)width};
        }
    }
    // 8-bit accessors for mode 3, 16-bit ones for mode 11 (the 16-bit set covers modes 10..15)
    SelectPixelAccessors(mode);
    // the source histograms of another image are counted afresh, even at the same place
    gHistogramCache.valid = 0;
#if QV_CONTROL_SLOTS == 400
    FreeArray(NAVIGATOR_ARRAY);
    // the info panel shows the navigator: rebuild it for the new image
    if (GetControlValue(HCN_INFO_PANEL) == 1) {
        UpdateNavigatorImage(HCN_NAVIGATOR, NAVIGATOR_ARRAY);
        DrawNavigator(HCN_NAVIGATOR, NAVIGATOR_ARRAY);
    }
#endif
}

void InitRenderTables()
{
    FilterState &s = gFilterState;
    FillTrigTables();
    // accessor defaults: colour limit 255, scale 1024, flags 0, two factors 1
    int defaults[8] = {255, 1024, 0, 1, 1, 0, 0, 0};
    memcpy(s.renderDefaults, defaults, sizeof defaults);
    memset(s.infoStrings, 0, sizeof s.infoStrings);
    memset(s.productArea, 0, sizeof s.productArea);
    s.currentEvent = CurrentEvent();
    s.previewFlag = 0;
    s.hostFlag = 0;
    SeedRandom(1);
}

void ImportFilterRecord(FilterCallState *)
{
    FilterState &s = gFilterState;
    if (gParameterBlock) {
        s.areaBufferFlag = (gParameterBlock->flags & PB_FLAG_AREA_BUFFER) ? 1 : 0;
        s.windowShown = gParameterBlock->windowShown;
    }
    s.hostFlag = 0;
    // Without a record the signature is 0, for which HostSupportsMask answers 0.
    s.hostSignature = gFilterRecord ? (int)gFilterRecord->hostSig : 0;
    s.magnification = 1;
    s.panStep = 1;
    s.extraTextValue = 0;
    LoadPersistedState();
    GetProgramFolder();   // InfoStrings 12
    memset(&gArrays, 0, sizeof gArrays);
    ClearFontSlots();
}

static uint32_t Signature(const char s[4])
{
    // The first character lands in the highest byte, so "8BIM" becomes 0x3842494D. Going through
    // unsigned char stops a character above 127 from spreading its sign into the other bytes.
    return (uint32_t)(unsigned char)s[0] << 24 | (uint32_t)(unsigned char)s[1] << 16 |
           (uint32_t)(unsigned char)s[2] << 8 | (uint32_t)(unsigned char)s[3];
}

int HostSupportsMask()
{
    uint32_t sig = (uint32_t)gFilterState.hostSignature;
    if (sig == 0x0055098C || sig == Signature("DAD6") || sig == Signature("PSPI") || sig == Signature("UP20"))
        return 1;
    if (sig == Signature("8BIM")) {
        // The name starts empty because GetCurrentFileName leaves the buffer untouched when the
        // list is empty; this host therefore gets a mask only while a listed image is current.
        char name[FILE_PATH_SLOT] = "";
        GetCurrentFileName(name);
        return name[0] != 0;
    }
    return 0;
}
