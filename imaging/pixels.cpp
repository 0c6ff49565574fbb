/*
 * Reads and writes single samples or packed pixels of the source, the output and four tile
 * buffers, all described by the global filter state. Source and output positions are image
 * coordinates relative to workRect, while tile positions count from 0 within the area. Typed
 * templates hold the logic, and thin 8-bit and 16-bit instances of them fill the accessor table in
 * SelectPixelAccessors, which must run before code that calls through the table. In a preview,
 * UseFullImageAccessors and UsePreviewAccessors work as a pair that redirects the source and swaps
 * the rectangle the address arithmetic depends on.
 */
#include "imaging/pixels.h"
#include "imaging/arrays.h"
#include "framework/messages.h"

#include <math.h>

BitDepthConstants gBitDepth = {8, 255, 128, 64, 1};

int SetBitDepthConstants(int depth)
{
    if (depth == 16)
        gBitDepth = {16, 32768, 16384, 8192, 128};
    else
        gBitDepth = {depth, 255, 128, 64, 1};
    return 1;
}

int GetBitDepth() { return gBitDepth.depth; }

static inline int ClampX(int x)
{
    const WorkRect &r = gFilterState.workRect;
    // right is exclusive, so the last valid column is right - 1. The rectangle must be at least
    // one pixel wide, or the result lies outside it.
    return x < r.left ? r.left : x >= r.right ? r.right - 1 : x;
}

static inline int ClampY(int y)
{
    const WorkRect &r = gFilterState.workRect;
    return y < r.top ? r.top : y >= r.bottom ? r.bottom - 1 : y;
}

static inline bool InsideWorkRect(int x, int y)
{
    const WorkRect &r = gFilterState.workRect;
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

template <typename T>
static inline T *SourceSample(int x, int y, int c)
{
    const FilterState &s = gFilterState;
    // The data pointer stands for pixel (left, top), hence the subtractions. Rows advance in bytes
    // and columns in samples of T: with left = 100, x = 102, three channels and c = 1 the column
    // offset is 2 * 3 + 1 = 7 samples, or 14 bytes for 16-bit data.
    return (T *)((char *)s.sourceData + (intptr_t)(y - s.workRect.top) * s.sourceRowBytes) +
           ((intptr_t)(x - s.workRect.left) * s.sourceChannels + c);
}

template <typename T>
static inline T *OutputSample(int x, int y, int c)
{
    const FilterState &s = gFilterState;
    return (T *)((char *)s.outputData + (intptr_t)(y - s.workRect.top) * s.outputRowBytes) +
           ((intptr_t)(x - s.workRect.left) * s.outputChannels + c);
}

template <typename T, int MAX>
static int ReadSource(int x, int y, int c)
{
    // Channel 3 reads as full opacity without touching memory, even when the source stores a
    // fourth channel.
    if (c == 3) return MAX;
    if (c < 0 || c > 3) return 0;
    return *SourceSample<T>(ClampX(x), ClampY(y), c);
}

template <typename T>
static int ReadOutput(int x, int y, int c)
{
    // Channel 3 is read from memory here when the output has it, unlike in ReadSource.
    if (c < 0 || c >= gFilterState.outputChannels) return 0;
    return *OutputSample<T>(ClampX(x), ClampY(y), c);
}

template <typename T, int MAX>
static int WriteOutput(int x, int y, int c, int value)
{
    value = value < 0 ? 0 : value > MAX ? MAX : value;
    // Positions outside are dropped rather than clamped, so a stroke running over the edge does
    // not smear onto border pixels. The limited value is returned either way: 300 gives 255 at 8
    // bits, stored or not.
    if (InsideWorkRect(x, y) && c >= 0 && c < gFilterState.outputChannels)
        *OutputSample<T>(x, y, c) = (T)value;
    return value;
}

int ReadSourcePixel8(int x, int y, int c) { return ReadSource<uint8_t, 255>(x, y, c); }
int ReadSourcePixel16(int x, int y, int c) { return ReadSource<uint16_t, 32768>(x, y, c); }
int ReadOutputPixel8(int x, int y, int c) { return ReadOutput<uint8_t>(x, y, c); }
int ReadOutputPixel16(int x, int y, int c) { return ReadOutput<uint16_t>(x, y, c); }
int WriteOutputPixel8(int x, int y, int c, int v) { return WriteOutput<uint8_t, 255>(x, y, c, v); }
int WriteOutputPixel16(int x, int y, int c, int v) { return WriteOutput<uint16_t, 32768>(x, y, c, v); }

// The four tile buffers have no producer: every access to a missing buffer says so.
static const char *const kNoTile[4] = {"No tile buffer!", "No tile buffer 2!", "No tile buffer 3!",
                                       "No tile buffer 4!"};

template <typename T, int TILE>
static int ReadTile(int x, int y, int c)
{
    const FilterState &s = gFilterState;
    T *tile = (T *)s.tileBuffers[TILE];
    // Tested before channel and position, so even an access that would be out of range reports the
    // missing buffer.
    if (!tile) {
        ShowErrorBox("%s", kNoTile[TILE]);
        return 0;
    }
    if (c < 0 || c >= s.sourcePlanes) return 0;
    x = x < 0 ? 0 : x >= s.areaWidth ? s.areaWidth - 1 : x;
    y = y < 0 ? 0 : y >= s.areaHeight ? s.areaHeight - 1 : y;
    // Tile rows are packed without padding and channels are interleaved, so a buffer must hold
    // areaWidth * areaHeight * sourcePlanes samples of T.
    return tile[((intptr_t)y * s.areaWidth + x) * s.sourcePlanes + c];
}

template <typename T, int MAX, int TILE>
static int WriteTile(int x, int y, int c, int value)
{
    const FilterState &s = gFilterState;
    T *tile = (T *)s.tileBuffers[TILE];
    if (!tile) {
        ShowErrorBox("%s", kNoTile[TILE]);
        return 0;
    }
    value = value < 0 ? 0 : value > MAX ? MAX : value;
    if (x >= 0 && x < s.areaWidth && y >= 0 && y < s.areaHeight && c >= 0 && c < s.sourcePlanes)
        tile[((intptr_t)y * s.areaWidth + x) * s.sourcePlanes + c] = (T)value;
    return value;
}

int ReadTile1Pixel8(int x, int y, int c) { return ReadTile<uint8_t, 0>(x, y, c); }
int ReadTile2Pixel8(int x, int y, int c) { return ReadTile<uint8_t, 1>(x, y, c); }
int ReadTile3Pixel8(int x, int y, int c) { return ReadTile<uint8_t, 2>(x, y, c); }
int ReadTile4Pixel8(int x, int y, int c) { return ReadTile<uint8_t, 3>(x, y, c); }
int ReadTile1Pixel16(int x, int y, int c) { return ReadTile<uint16_t, 0>(x, y, c); }
int ReadTile2Pixel16(int x, int y, int c) { return ReadTile<uint16_t, 1>(x, y, c); }
int ReadTile3Pixel16(int x, int y, int c) { return ReadTile<uint16_t, 2>(x, y, c); }
int ReadTile4Pixel16(int x, int y, int c) { return ReadTile<uint16_t, 3>(x, y, c); }
int WriteTile1Pixel8(int x, int y, int c, int v) { return WriteTile<uint8_t, 255, 0>(x, y, c, v); }
int WriteTile2Pixel8(int x, int y, int c, int v) { return WriteTile<uint8_t, 255, 1>(x, y, c, v); }
int WriteTile3Pixel8(int x, int y, int c, int v) { return WriteTile<uint8_t, 255, 2>(x, y, c, v); }
int WriteTile4Pixel8(int x, int y, int c, int v) { return WriteTile<uint8_t, 255, 3>(x, y, c, v); }
int WriteTile1Pixel16(int x, int y, int c, int v) { return WriteTile<uint16_t, 32768, 0>(x, y, c, v); }
int WriteTile2Pixel16(int x, int y, int c, int v) { return WriteTile<uint16_t, 32768, 1>(x, y, c, v); }
int WriteTile3Pixel16(int x, int y, int c, int v) { return WriteTile<uint16_t, 32768, 2>(x, y, c, v); }
int WriteTile4Pixel16(int x, int y, int c, int v) { return WriteTile<uint16_t, 32768, 3>(x, y, c, v); }

int ScaleByCos(int angle, int radius)
{
    // A full turn is 1024 units and the cast drops the fraction toward zero. Angle 128 is 45
    // degrees, so radius 10 gives 7.07, stored as 7; at angle 384 the result is -7, not -8.
    return (int)(cos(angle * 2.0 * M_PI / 1024.0) * radius);
}

int ScaleBySin(int angle, int radius)
{
    return (int)(sin(angle * 2.0 * M_PI / 1024.0) * radius);
}

int ReadOutputPixelPolar(int angle, int radius, int c)
{
    const FilterState &s = gFilterState;
    // Going through the table makes one function serve both depths.
    return s.accessors.readOutput(s.areaWidth / 2 + ScaleByCos(angle, radius),
                                  s.areaHeight / 2 + ScaleBySin(angle, radius), c);
}

int ReadMaskPixel(int x, int y)
{
    const FilterState &s = gFilterState;
    return (x >= 0 && x < s.areaWidth && y >= 0 && y < s.areaHeight) ? 255 : 0;
}

void SelectPixelAccessors(int imageMode)
{
    PixelAccessorTable &t = gFilterState.accessors;
    // Modes 10 to 15 select the 16-bit set and all others the 8-bit one. gBitDepth is not touched,
    // so SetBitDepthConstants has to be called separately to match.
    if (imageMode >= 10 && imageMode <= 15) {
        t = {ReadSourcePixel16, ReadOutputPixel16,
             {ReadTile1Pixel16, ReadTile2Pixel16, ReadTile3Pixel16, ReadTile4Pixel16},
             WriteOutputPixel16,
             {WriteTile1Pixel16, WriteTile2Pixel16, WriteTile3Pixel16, WriteTile4Pixel16},
             ReadOutputPixelPolar};
    } else {
        t = {ReadSourcePixel8, ReadOutputPixel8,
             {ReadTile1Pixel8, ReadTile2Pixel8, ReadTile3Pixel8, ReadTile4Pixel8},
             WriteOutputPixel8,
             {WriteTile1Pixel8, WriteTile2Pixel8, WriteTile3Pixel8, WriteTile4Pixel8},
             ReadOutputPixelPolar};
    }
}

uint32_t PackRgb(int r, int g, int b)
{
    // Each component is masked, not limited: 256 becomes 0 and -1 becomes 255, so callers clamp
    // first.
    return (uint32_t)(r & 255) | (uint32_t)(g & 255) << 8 | (uint32_t)(b & 255) << 16;
}

uint32_t PackRgba(int r, int g, int b, int a)
{
    return PackRgb(r, g, b) | (uint32_t)(a & 255) << 24;
}

int GetRed(uint32_t p) { return p & 255; }
int GetGreen(uint32_t p) { return (p >> 8) & 255; }
int GetBlue(uint32_t p) { return (p >> 16) & 255; }

uint32_t ReadSourcePacked(int x, int y)
{
    // Samples are taken as bytes whatever the accessor table holds, so this needs 8-bit data with
    // at least three channels.
    const uint8_t *p = SourceSample<uint8_t>(ClampX(x), ClampY(y), 0);
    return PackRgba(p[0], p[1], p[2], 255);
}

uint32_t ReadOutputPacked(int x, int y)
{
    const uint8_t *p = OutputSample<uint8_t>(ClampX(x), ClampY(y), 0);
    return PackRgba(p[0], p[1], p[2], 255);
}

int WriteOutputPacked(int x, int y, uint32_t packed)
{
    // The position is clamped here, so a write outside lands on the nearest edge pixel, unlike
    // WriteOutput. The packed alpha is ignored.
    uint8_t *p = OutputSample<uint8_t>(ClampX(x), ClampY(y), 0);
    p[0] = (uint8_t)GetRed(packed);
    p[1] = (uint8_t)GetGreen(packed);
    p[2] = (uint8_t)GetBlue(packed);
    return 1;
}

// The preview's rectangle and area while the source points at the whole image.
static WorkRect gSavedRect;
static int gSavedAreaWidth, gSavedAreaHeight;

static void PointSourceAt(int slot)
{
    FilterState &s = gFilterState;
    s.sourceData = gArrays.data[slot];
    s.sourceChannels = gArrays.channels[slot];
    // Array rows have no padding: 200 pixels of three 2-byte channels take 1200 bytes. The data
    // pointer is copied, so the slot must stay allocated while it serves as the source.
    s.sourceRowBytes = gArrays.width[slot] * gArrays.channels[slot] * gArrays.cellBytes[slot];
}

int UseFullImageAccessors(int, int, int, int, int on)
{
    FilterState &s = gFilterState;
    // Outside a preview nothing is switched and the call still counts as success.
    if (!s.previewFlag)
        return 1;
    if (on != 1)
        return 0;
    // There is one saved set, so each switch must be undone before the next; a second switch would
    // save the full image's rectangle over the preview's.
    gSavedRect = s.workRect;
    gSavedAreaWidth = s.areaWidth;
    gSavedAreaHeight = s.areaHeight;
    PointSourceAt(95);
    // The origin moves to 0 because the array's first cell is now pixel (0, 0). Output addressing
    // uses this same rectangle while outputData stays put, so output access belongs after
    // UsePreviewAccessors.
    s.workRect = {0, gArrays.width[95], 0, gArrays.height[95]};
    s.areaWidth = gArrays.width[95];
    s.areaHeight = gArrays.height[95];
    return 1;
}

int UsePreviewAccessors()
{
    FilterState &s = gFilterState;
    if (!s.previewFlag)
        return 1;
    PointSourceAt(97);
    // Valid only after UseFullImageAccessors has filled the saved values; before that they are
    // zero and the rectangle would be empty.
    s.workRect = gSavedRect;
    s.areaWidth = gSavedAreaWidth;
    s.areaHeight = gSavedAreaHeight;
    return 1;
}
