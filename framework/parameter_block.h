// The framework's one persistent record: a header, the control table, the filter
// window's state and a persisted area that a run copies into FilterState and back.
// Allocated zero-filled once (AllocateParameterBlock) and kept for the whole process.
#pragma once
#include <stdint.h>
#include <windows.h>

#include "framework/control_entry.h"
#include "framework/filter_state.h"
#include "framework/variant.h"

// Fixed slots of the control table.
enum FixedControl {
    HC_INDIVIDUAL = 386 - FIXED_SLOT_SHIFT,
    HC_BATCH = 387 - FIXED_SLOT_SHIFT,
    HC_CLOSE = 388 - FIXED_SLOT_SHIFT,
    HC_FILE_OPTIONS = 389 - FIXED_SLOT_SHIFT,
    HC_MENU_REQUEST = 390 - FIXED_SLOT_SHIFT,   // control index of a right click outside the preview
    HC_PREVIEW_FRAME = 391 - FIXED_SLOT_SHIFT,  // the template's group box 497
    HC_ZOOM = 392 - FIXED_SLOT_SHIFT,           // the template's items 1006, 498 and 1005
    HC_IMAGE_LIST = 393 - FIXED_SLOT_SHIFT,
    HC_PROGRESS = 394 - FIXED_SLOT_SHIFT,       // the template's progress bar 1040
    HC_PREVIEW = 395 - FIXED_SLOT_SHIFT,        // the template's preview area 101
    HC_IMAGES_TAB = 396 - FIXED_SLOT_SHIFT,
    HC_OPEN = 397 - FIXED_SLOT_SHIFT,
    HC_CANCEL = 398 - FIXED_SLOT_SHIFT,
    HC_OK = 399 - FIXED_SLOT_SHIFT,
};

// Bits of ParameterBlock.flags that the filter window reads and changes.
enum {
    PB_FLAG_PANNING = 1 << 3,           // a pan of the preview is in progress
    PB_FLAG_RENDER_WHILE_PANNING = 1 << 7,
    PB_FLAG_AREA_BUFFER = 1 << 24,      // copied into FilterState.areaBufferFlag
    PB_INITIAL_FLAGS = 0x00840724,
};

enum {
    TITLE_CHARS = 1024,
    REGISTRY_PATH_CHARS = 261,
    PERSISTED_INFO_STRINGS = 9,   // InfoStrings 0..8 survive between runs
};

// The part of FilterState kept between runs of the filter in one process.
struct PersistedArea {
    int32_t wordsA[8];
    int32_t wordsB[3];   // 0, 100, 0 at allocation
    unsigned char productArea[PRODUCT_AREA_BYTES];
    char infoStrings[PERSISTED_INFO_STRINGS][INFO_STRING_CHARS];
    char auxText[INFO_STRING_CHARS];   // the text of "!a"
    int64_t tail64[4];
    int32_t tail32;
    uint8_t tail8;
};

struct ParameterBlock {
    // header (16 bytes)
    int32_t flags;
    int16_t windowShown;
    int16_t headerReserved;
    int32_t headerReserved2[2];

    ControlEntry controls[CONTROL_SLOTS];

    // window state
    int32_t skinActive;
    int32_t skinScheme;        // -1 none, 0 sliders only, 1.. a full skin
    HRGN windowRegion;
    int32_t windowStyle, initialWindowStyle;
    int32_t windowExStyle, initialWindowExStyle;
    int32_t dragMode;
    RECT closeRect;            // screen pixels, when the window last closed
    RECT restoredRect;         // screen pixels, while not maximised
    int32_t maximized;         // 2 while maximised, else 0
    COLORREF windowColor;
    int32_t windowColor2, windowColorMode;
    char title[TITLE_CHARS];   // before ExpandText
    int32_t themeFlag;
    HKEY registryRoot;
    char registryPath[REGISTRY_PATH_CHARS];
    int32_t anchoringOff;

    PersistedArea persisted;
};

extern ParameterBlock *gParameterBlock;

// Allocates the block with its defaults; nothing when it exists. On failure the call result
// becomes ERR_OUT_OF_MEMORY and there is no block.
void AllocateParameterBlock();

// Copies the persisted area into FilterState (when a run starts) and back (when the filter
// window closes): words A and B, the product area, InfoStrings 0..8 and the tail values.
void LoadPersistedState();
void SavePersistedState();

// The kind of control n: 25 for the preview, 14 for the progress bar and 26 for the zoom
// group whatever their slot holds; 0 for a bad index or a slot not in use.
int GetControlKind(int n);
// ControlValues[n]; 0 for an index outside the table (the slot need not be in use).
int GetControlValue(int n);

// The slot in use for index n, or null for a bad index or a slot not in use.
ControlEntry *GetUsedControl(int n);
// The control index for a child window identifier (2000 + n, 5000 + n or 6000 + n), or -1;
// *part becomes 0 for the main window, 1 for the value box, 2 for the label.
int ControlFromWindowId(int id, int *part);
