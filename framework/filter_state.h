// The framework's one global record of a run: the render environment, the event
// being handled, the image description, the pixel accessors and the control values.
// Exactly one instance exists (gFilterState); it is zero at process start.
#pragma once
#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
typedef HWND QvWindow;
#else
typedef void *QvWindow;
#endif

enum {
    MAX_CONTROL_SLOTS = 400,   // storage for control values; the 256-slot build uses the first 256
    PRODUCT_AREA_BYTES = 10600,
    INFO_STRING_COUNT = 14,
    INFO_STRING_CHARS = 256,
};

// The event being handled (or the last one handled).
struct CurrentEvent {
    int controlIndex;
    int eventCode;
    int previousValue;
    int message;
    int extraValue;
    int controlKind;
};

// The rectangle being rendered, in area coordinates; right and bottom are exclusive.
struct WorkRect {
    int left, right, top, bottom;
};

typedef int (*PixelReadFn)(int x, int y, int c);
typedef int (*PixelWriteFn)(int x, int y, int c, int value);

// The twelve accessor entries, in table order.
struct PixelAccessorTable {
    PixelReadFn readSource;
    PixelReadFn readOutput;
    PixelReadFn readTile[4];
    PixelWriteFn writeOutput;
    PixelWriteFn writeTile[4];
    PixelReadFn readOutputPolar;   // (angle, radius, c)
};

struct FilterState {
    // render environment
    int areaLeft, areaTop;
    int areaWidth, areaHeight;
    int sourcePlanes;
    int halfDiagonal;
    int renderDefaults[8];          // accessor defaults: colours 255, scale 1024, flags
    CurrentEvent currentEvent;
    int zoom;
    int magnification;
    int panStep;
    int outputHeight, outputWidth;
    int sourceChannels, sourceRowBytes;
    int outputChannels, outputRowBytes;
    int persistedA[8];
    int areaBufferFlag;
    int persistedB[3];
    int previewFlag;
    int hostFlag;
    WorkRect workRect;
    void *tileBuffers[4];
    unsigned char productArea[PRODUCT_AREA_BYTES];
    QvWindow filterWindow;
    int imageHeight, imageWidth;
    int filterRect[4], inRect[4], outRect[4];   // top, left, bottom, right
    int imageRectHeight, imageRectWidth;
    int windowShown;
    int imageSizeWidth, imageSizeHeight;
    int filterRectWidth, filterRectHeight;
    int planes;
    int channelCount;
    int hostSignature;
    int extraTextValue;
    int imageMode;
    char infoStrings[INFO_STRING_COUNT][INFO_STRING_CHARS];
    int64_t persistedTail64[4];
    int persistedTail32[2];
    // source and output buffers of the render (the filter record's in and out data)
    void *sourceData;
    void *outputData;
    PixelAccessorTable accessors;
    int controlValues[MAX_CONTROL_SLOTS];
    // 1 once the product asked for a border around the rendered area (its padding, in
    // RenderBorder()) for the render about to run; the host clears it with the border
    int renderPaddingOn;
};

extern FilterState gFilterState;
