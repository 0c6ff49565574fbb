// The emulated filter record of the plug-in interface with its 32-bit coordinate extension,
// and the host's call state of the current run. The standalone program is its own host: it
// builds the record itself from the open image.
#pragma once
#include <stdint.h>

enum {
    RESULT_OK = 0,
    RESULT_CANCELLED_BY_USER = 1,   // the window was closed with Cancel
    ERR_OUT_OF_MEMORY = -108,
    ERR_USER_CANCEL = -128,
};

// Result of the current run, then the preview rectangle in the filter window's client pixels.
// No render runs while the result is not 0.
struct FilterCallState {
    int16_t result;
    int16_t previewTop, previewLeft, previewBottom, previewRight;
};

extern FilterCallState gFilterCallState;

struct Rect16 {
    int16_t top, left, bottom, right;
};

struct Rect32 {
    int32_t top, left, bottom, right;
};

struct Point32 {
    int32_t v, h;   // vertical, horizontal
};

// The interface's 32-bit coordinate extension; all coordinates in image pixels.
struct BigDocumentRecord {
    int32_t PluginUsing32BitCoordinates;   // 1 once the host stored a rectangle through it
    Point32 imageSize32;
    Rect32 filterRect32;
    Rect32 inRect32;
    Rect32 outRect32;
    Rect32 maskRect32;     // always zero
    Point32 floatCoord32;  // always zero
    Point32 wholeSize32;
};

// The fields of the plug-in interface's filter record that this host fills, in interface
// order; nothing outside the program reads the record, so the rest is left out.
struct FilterRecord {
    int16_t planes;
    Rect16 filterRect;
    Rect16 inRect;
    Rect16 outRect;
    void *inData;
    void *outData;
    uint8_t haveMask;
    uint32_t hostSig;
    int16_t imageMode;     // 3 RGB, 11 RGB48
    int32_t imageHRes;     // 16.16 fixed: pixels per inch of the last image read
    int32_t imageVRes;
    int32_t inputRate;     // 16.16 fixed: the preview's zoom divisor
    int32_t maskRate;
    int32_t depth;         // 8 or 16
    BigDocumentRecord *bigDocumentData;
};

enum {
    IMAGE_MODE_RGB = 3,
    IMAGE_MODE_RGB48 = 11,
};

// The record of the current run (published by RunHost; null outside a run).
extern FilterRecord *gFilterRecord;

// Rectangles of the record: the extension's 32-bit rectangle when there is one, else the
// 16-bit one widened. out is top, left, bottom, right.
void GetFilterRect(Rect32 *out);
void GetInRect(Rect32 *out);
void GetOutRect(Rect32 *out);
// Store into the extension (and mark it used), else into the 16-bit fields (cut to 16 bits).
void SetInRect(const Rect32 *r);
void SetOutRect(const Rect32 *r);
// n as 16.16 fixed point.
int32_t MakeFixed(int n);
// Multiplies by a/b: top and left rounded up, bottom and right down.
void ScaleRect(Rect32 *r, int a, int b);
// Moves left and right inward by dx, top and bottom by dy.
void InsetRect16(Rect16 *r, int dx, int dy);

// Fills the records and FilterState from the open image (array 95); nothing without one.
void SetupFilterRecordFromImage();
// Start values of the render environment: trigonometry tables, accessor defaults, cleared
// information strings and product area, random seed 1.
void InitRenderTables();
// Copies the record and the persisted state of the ParameterBlock into FilterState.
void ImportFilterRecord(FilterCallState *callState);
// 1 when the host hands over a selection mask (decided by the host signature).
int HostSupportsMask();
