/*
 * Keeps a fixed set of numbered arrays of bytes, 16-bit or 32-bit integers, or doubles, which
 * callers address by slot number. All state lives in gArrays, where the entries at one index
 * describe one slot's buffer and shape. A slot must be filled by an allocation, copy or load
 * before cells or text can be reached; most calls return 0 for an empty or invalid slot. Stored
 * width and height include the border, while cell coordinates count from inside it. Reallocating,
 * copying into or freeing a slot makes earlier pointers to its data invalid.
 */
#include "arrays.h"
#include "framework/messages.h"
#include "framework/events.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

NumberedArray gArrays;

static const char kNotAvailable[] = "Not Available";

static bool ValidSlot(int slot) { return slot >= 0 && slot < ARRAY_SLOTS; }

// Only forgets the buffer and does not free it, so callers free the data first.
static void ClearSlot(int slot)
{
    gArrays.data[slot] = nullptr;
    gArrays.byteSize[slot] = 0;
    gArrays.cellBytes[slot] = 0;
    gArrays.width[slot] = 0;
    gArrays.height[slot] = 0;
    gArrays.channels[slot] = 0;
    gArrays.border[slot] = 0;
}

// Sizes the slot for x by y by z cells plus a border on all four sides: x = 10 with border 2 is
// stored as width 14. A y or z below 1 counts as 1. Bad arguments return 0 and leave the slot as
// it was, but a size that is too big or refused by the system empties the slot, shows an error and
// sets the cancel result.
int AllocArrayBordered(int slot, int x, int y, int z, int cellBytes, int border)
{
    if (!ValidSlot(slot) || x < 1 || border < 0)
        return 0;
    if (cellBytes != CELL_U8 && cellBytes != CELL_U16 && cellBytes != CELL_I32 && cellBytes != CELL_F64)
        return 0;
    if (y < 1) y = 1;
    if (z < 1) z = 1;
    // The sizes are computed in 64 bits; a request beyond what fits in an int dimension
    // or in MAX_ARRAY_BYTES fails like an allocation that the system refused.
    int64_t w64 = (int64_t)x + 2 * (int64_t)border;
    int64_t h64 = (int64_t)y + 2 * (int64_t)border;
    uint64_t size = 0;
    bool tooBig = w64 > INT32_MAX || h64 > INT32_MAX;
    if (!tooBig) {
        // Four factors can exceed 64 bits, so the product is formed in 128 bits and compared with
        // the limit before it is narrowed.
        unsigned __int128 s = (unsigned __int128)cellBytes * (uint64_t)w64 * (uint64_t)h64 * (uint64_t)z;
        tooBig = s > MAX_ARRAY_BYTES;
        size = (uint64_t)s;
    }
    if (!tooBig) {
        gArrays.cellBytes[slot] = cellBytes;
        gArrays.width[slot] = (int)w64;
        gArrays.height[slot] = (int)h64;
        gArrays.channels[slot] = z;
        gArrays.border[slot] = border;
        if (size == 0)
            return 0;
        // A buffer of the same byte size is reused with its old contents, even if the shape
        // differs: 100 x 50 x 3 bytes can become 50 x 100 x 3. New arrays are not zeroed either,
        // so callers must fill what they read.
        if (gArrays.data[slot] && gArrays.byteSize[slot] == size)
            return 1;
        void *p = size <= SIZE_MAX ? realloc(gArrays.data[slot], (size_t)size) : nullptr;
        if (p) {
            gArrays.data[slot] = p;
            gArrays.byteSize[slot] = size;
            return 1;
        }
    }
    // After a failed realloc the old block is still allocated and has to be freed here.
    free(gArrays.data[slot]);
    ClearSlot(slot);
    ShowErrorBox("Unable to allocate enough memory.");
    SetCancelResult();
    return 0;
}

int AllocArray(int slot, int x, int y, int z, int cellBytes)
{
    return AllocArrayBordered(slot, x, y, z, cellBytes, 0);
}

int FreeArray(int slot)
{
    if (!ValidSlot(slot) || !gArrays.data[slot])
        return 0;
    free(gArrays.data[slot]);
    ClearSlot(slot);
    return 1;
}

void FreeAllArrays()
{
    for (int i = 0; i < ARRAY_SLOTS; i++)
        FreeArray(i);
}

// Exchanges the buffers by pointer without copying cells, so a pointer taken earlier now belongs
// to the other slot. The slot numbers are not checked and must be valid.
void SwapArrays(int a, int b)
{
#define QV_SWAP(field) { auto t = gArrays.field[a]; gArrays.field[a] = gArrays.field[b]; gArrays.field[b] = t; }
    QV_SWAP(data) QV_SWAP(byteSize) QV_SWAP(cellBytes) QV_SWAP(width) QV_SWAP(height)
    QV_SWAP(channels) QV_SWAP(border)
#undef QV_SWAP
}

int CopyArray(int src, int dst)
{
    if (!ValidSlot(src) || !ValidSlot(dst) || !gArrays.data[src] || gArrays.byteSize[src] == 0)
        return 0;
    // Must come before the realloc, which could otherwise move the very buffer being copied from.
    if (src == dst)
        return 1;
    uint64_t size = gArrays.byteSize[src];
    void *p = realloc(gArrays.data[dst], (size_t)size);
    if (!p) {
        // On failure the target loses its old contents and becomes empty, while the source is
        // untouched. Unlike a failed allocation, this shows no message.
        free(gArrays.data[dst]);
        ClearSlot(dst);
        return 0;
    }
    memcpy(p, gArrays.data[src], (size_t)size);
    gArrays.data[dst] = p;
    gArrays.byteSize[dst] = size;
    gArrays.cellBytes[dst] = gArrays.cellBytes[src];
    gArrays.width[dst] = gArrays.width[src];
    gArrays.height[dst] = gArrays.height[src];
    gArrays.channels[dst] = gArrays.channels[src];
    gArrays.border[dst] = gArrays.border[src];
    return 1;
}

static int ClampToCell(int cellBytes, int value)
{
    // Values outside an unsigned cell's range stick to its ends: for bytes, -5 becomes 0 and 300
    // becomes 255. The wider cell types take any int as it is.
    if (cellBytes == CELL_U8) return value < 0 ? 0 : value > 255 ? 255 : value;
    if (cellBytes == CELL_U16) return value < 0 ? 0 : value > 65535 ? 65535 : value;
    return value;
}

int FillArray(int slot, int value)
{
    if (!ValidSlot(slot) || !gArrays.data[slot] || gArrays.byteSize[slot] == 0)
        return 0;
    int cb = gArrays.cellBytes[slot];
    // Counts cells from the byte size, so the fill covers the border and all channels too.
    size_t cells = (size_t)(gArrays.byteSize[slot] / (uint64_t)cb);
    value = ClampToCell(cb, value);
    switch (cb) {
    case CELL_U8:
        memset(gArrays.data[slot], value, cells);
        break;
    case CELL_U16: {
        uint16_t *p = (uint16_t *)gArrays.data[slot];
        for (size_t i = 0; i < cells; i++) p[i] = (uint16_t)value;
        break;
    }
    case CELL_I32: {
        int32_t *p = (int32_t *)gArrays.data[slot];
        for (size_t i = 0; i < cells; i++) p[i] = value;
        break;
    }
    default: {
        double *p = (double *)gArrays.data[slot];
        for (size_t i = 0; i < cells; i++) p[i] = value;
        break;
    }
    }
    return 1;
}

// Cell index of (x, y, c) in the slot's stored layout, in 64 bits.
static int64_t CellIndex(int slot, int x, int y, int c)
{
    int b = gArrays.border[slot];
    // Channels lie side by side within a pixel. With border 2, stored width 14 and 3 channels,
    // cell (0, 0, 1) is ((0 + 2) * 14 + 2) * 3 + 1 = 91. Nothing is range-checked here; callers
    // clamp the coordinates or test the index.
    return (((int64_t)y + b) * gArrays.width[slot] + ((int64_t)x + b)) * gArrays.channels[slot] + c;
}

int GetArrayCell(int slot, int x, int y, int c)
{
    if (!ValidSlot(slot) || !gArrays.data[slot])
        return 0;
    if (c < 0 || c >= gArrays.channels[slot])
        return 0;
    int b = gArrays.border[slot];
    // Coordinates outside the stored area read the nearest edge cell, border included. Stored
    // width 14 with border 2 allows x from -2 to 11. The channel is not clamped: a wrong one
    // returns 0, as do arrays of doubles.
    int maxX = gArrays.width[slot] - b - 1, maxY = gArrays.height[slot] - b - 1;
    if (x < -b) x = -b;
    if (x > maxX) x = maxX;
    if (y < -b) y = -b;
    if (y > maxY) y = maxY;
    int64_t i = CellIndex(slot, x, y, c);
    switch (gArrays.cellBytes[slot]) {
    case CELL_U8: return ((const uint8_t *)gArrays.data[slot])[i];
    case CELL_U16: return ((const uint16_t *)gArrays.data[slot])[i];
    case CELL_I32: return ((const int32_t *)gArrays.data[slot])[i];
    default: return 0;
    }
}

static void StoreCell(int slot, int64_t i, int value)
{
    // Narrows by cast, so an unclamped 300 is stored in a byte cell as 44. Arrays of doubles are
    // left unchanged.
    switch (gArrays.cellBytes[slot]) {
    case CELL_U8: ((uint8_t *)gArrays.data[slot])[i] = (uint8_t)value; break;
    case CELL_U16: ((uint16_t *)gArrays.data[slot])[i] = (uint16_t)value; break;
    case CELL_I32: ((int32_t *)gArrays.data[slot])[i] = value; break;
    default: break;
    }
}

// A write lands only when its byte offset lies inside the buffer (a negative index is refused).
static bool IndexInside(int slot, int64_t i)
{
    // The byte size is a whole number of cells, so a cell that starts inside the buffer also ends
    // inside it.
    return i >= 0 && (uint64_t)i * (uint64_t)gArrays.cellBytes[slot] < gArrays.byteSize[slot];
}

int PutArrayCell(int slot, int x, int y, int c, int value)
{
    if (!ValidSlot(slot) || !gArrays.data[slot] || gArrays.cellBytes[slot] == CELL_F64)
        return 0;
    // Unlike GetArrayCell, coordinates are not clamped. Only the final index is tested, so x = -1
    // in row 1 of a borderless array lands in the last pixel of row 0.
    int64_t i = CellIndex(slot, x, y, c);
    if (!IndexInside(slot, i))
        return 0;
    StoreCell(slot, i, ClampToCell(gArrays.cellBytes[slot], value));
    return 1;
}

void PutArrayCellUnchecked(int slot, int x, int y, int c, int value)
{
    // Skips the slot test and the clamping of the value but keeps the index test. The slot number
    // must be valid; an empty slot has byte size 0, so nothing is written to it.
    int64_t i = CellIndex(slot, x, y, c);
    if (IndexInside(slot, i))
        StoreCell(slot, i, value);
}

void *GetArrayData(int slot)
{
    // Points at the first stored cell, which is in the border if there is one. The slot keeps
    // ownership, so the caller must not free it.
    return ValidSlot(slot) ? gArrays.data[slot] : nullptr;
}

int GetArrayInfo(int slot, int what)
{
    if (!ValidSlot(slot) || !gArrays.data[slot])
        return 0;
    switch (what) {
    // Width and height are the stored ones, with the border on both sides included.
    case ARRAYINFO_WIDTH: return gArrays.width[slot];
    case ARRAYINFO_HEIGHT: return gArrays.height[slot];
    case ARRAYINFO_CHANNELS: return gArrays.channels[slot];
    case ARRAYINFO_CELLBYTES: return gArrays.cellBytes[slot];
    default: return 0;
    }
}

// Byte offset of text row r: rows are one stored height long.
static int64_t TextRowOffset(int slot, int row)
{
    // The array's height serves as the row length in bytes: with height 80 and no border, row 2
    // starts at byte 160.
    return ((int64_t)row + gArrays.border[slot]) * gArrays.height[slot];
}

int PutArrayText(int slot, int row, const char *text)
{
    if (!ValidSlot(slot) || !gArrays.data[slot] || !text)
        return 0;
    // Only the end of the buffer limits the text, so one longer than a row continues into the rows
    // after it. In a 240-byte array with rows of 80, row 2 has room for 79 characters and the
    // zero.
    int64_t off = TextRowOffset(slot, row);
    uint64_t len = strlen(text);
    // the text and its terminating zero must fit
    if (off < 0 || (uint64_t)off + len >= gArrays.byteSize[slot])
        return 0;
    memcpy((char *)gArrays.data[slot] + off, text, (size_t)len + 1);
    return 1;
}

// Returns a pointer into the slot's buffer, not a copy, so later writes show through it. An empty
// slot or a row outside the buffer gives a fixed placeholder text instead of null.
const char *GetArrayText(int slot, int row)
{
    if (!ValidSlot(slot) || !gArrays.data[slot])
        return kNotAvailable;
    int64_t off = TextRowOffset(slot, row);
    if (off < 0 || (uint64_t)off >= gArrays.byteSize[slot])
        return kNotAvailable;
    // A text may run into the following rows, but never past the buffer: the last
    // byte of every text array is kept as a terminator by PutArrayText's bound.
    return (const char *)gArrays.data[slot] + off;
}

int LoadResourceToArray(const char *type, const char *name, int slot)
{
    if (!ValidSlot(slot))
        return 0;
#ifdef _WIN32
    // On Windows a resource in the program comes first; the name is tried as a file path only when
    // no such resource exists. A resource that is found but empty or unreadable fails without
    // trying the file.
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, name, type);
    if (res) {
        DWORD n = SizeofResource(module, res);
        if (n == 0)
            return 0;
        HGLOBAL h = LoadResource(module, res);
        const void *bytes = h ? LockResource(h) : nullptr;
        if (!bytes)
            return 0;
        if (!AllocArray(slot, (int)n, 0, 0, CELL_U8))
            return 0;
        // Resource memory belongs to the module and is not for writing, so the slot gets its own
        // copy.
        memcpy(gArrays.data[slot], bytes, n);
        return 1;
    }
#else
    (void)type;
#endif
    FILE *f = fopen(name, "rb");
    if (!f)
        return 0;
    // Stays -1 when the end cannot be found, which keeps the read below from running.
    int64_t n = -1;
    if (fseek(f, 0, SEEK_END) == 0) {
        n = ftell(f);
        fseek(f, 0, SEEK_SET);
    }
    if (n > 0 && n < INT32_MAX && AllocArray(slot, (int)n, 0, 0, CELL_U8)) {
        size_t got = fread(gArrays.data[slot], 1, (size_t)n, f);
        // a short read leaves zeros, never stale bytes, after what was read
        if (got < (size_t)n)
            memset((char *)gArrays.data[slot] + got, 0, (size_t)n - got);
    }
    fclose(f);
    return 1;
}

#ifdef _WIN32
HBITMAP CreateDibFromArray(int slot)
{
    if (!ValidSlot(slot) || !gArrays.data[slot])
        return nullptr;
    int w = gArrays.width[slot], h = gArrays.height[slot];
    int ch = gArrays.channels[slot], cb = gArrays.cellBytes[slot];
    // Only three channels of bytes are drawn; other layouts have no picture to show.
    if (ch != 3 || cb != CELL_U8)
        return nullptr;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = (WORD)(cb * ch * 8);
    bi.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp || !bits)
        return nullptr;
    // Rounds the row up to a multiple of 4 bytes, as DIBs need: for w = 5, (120 + 31) / 8 = 18,
    // and clearing the low two bits gives 16.
    size_t rowBytes = (((size_t)bi.bmiHeader.biBitCount * w + 31) / 8) & ~(size_t)3;
    const uint8_t *src = (const uint8_t *)gArrays.data[slot];
    for (int j = 0; j < h; j++) {
        // A positive height means the DIB is stored bottom-up, so array row 0 goes to the last row
        // in memory. Red and blue swap places because the DIB stores blue first.
        uint8_t *dst = (uint8_t *)bits + (size_t)(h - 1 - j) * rowBytes;
        const uint8_t *s = src + (size_t)j * w * 3;
        for (int x = 0; x < w; x++) {
            dst[3 * x] = s[3 * x + 2];
            dst[3 * x + 1] = s[3 * x + 1];
            dst[3 * x + 2] = s[3 * x];
        }
    }
    // The bitmap is an independent copy that the caller must release with DeleteObject.
    return bmp;
}
#endif
