// The 100 numbered arrays: every image, table, curve, mask, histogram and text list
// kept in memory lives in one slot, addressed by its number everywhere.
#pragma once
#include <stdint.h>
#include <stddef.h>

enum {
    ARRAY_SLOTS = 100,
    CELL_U8 = 1,
    CELL_U16 = 2,
    CELL_I32 = 4,
    CELL_F64 = 8,
};

enum {
    ARRAYINFO_WIDTH = 0,
    ARRAYINFO_HEIGHT = 1,
    ARRAYINFO_CHANNELS = 2,
    ARRAYINFO_CELLBYTES = 3,
};

// Largest byte size an array may have; larger requests fail like a failed allocation.
static const uint64_t MAX_ARRAY_BYTES = (uint64_t)1 << 40;

struct NumberedArray {
    void *data[ARRAY_SLOTS];
    uint64_t byteSize[ARRAY_SLOTS];
    int cellBytes[ARRAY_SLOTS];
    int width[ARRAY_SLOTS];      // stored width = x + 2 * border
    int height[ARRAY_SLOTS];     // stored height = max(y, 1) + 2 * border
    int channels[ARRAY_SLOTS];
    int border[ARRAY_SLOTS];
};

extern NumberedArray gArrays;

int AllocArrayBordered(int slot, int x, int y, int z, int cellBytes, int border);
int AllocArray(int slot, int x, int y, int z, int cellBytes);
int FreeArray(int slot);
void SwapArrays(int a, int b);
int CopyArray(int src, int dst);
int FillArray(int slot, int value);
int GetArrayCell(int slot, int x, int y, int c);
int PutArrayCell(int slot, int x, int y, int c, int value);
void PutArrayCellUnchecked(int slot, int x, int y, int c, int value);
void *GetArrayData(int slot);
int GetArrayInfo(int slot, int what);
int PutArrayText(int slot, int row, const char *text);
const char *GetArrayText(int slot, int row);
int LoadResourceToArray(const char *type, const char *name, int slot);
int ResizeArrayInto(int src, int dst, int width, int height, int method);
#ifdef _WIN32
#include <windows.h>
HBITMAP CreateDibFromArray(int slot);
#endif

// Frees every slot (the end of a run).
void FreeAllArrays();
