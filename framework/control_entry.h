// One slot of the filter window's control table, with the control vocabulary of
// control_kinds.h. The entry is the same in both builds; only the number of slots differs
// (see parameter_block.h).
#pragma once
#include <stdint.h>
#include <windows.h>

#include "framework/control_kinds.h"

// Colour value meaning "none" (transparent, or default handling).
static const COLORREF COLOR_NONE = (COLORREF)-1;

enum {
    CONTROL_TEXT_CHARS = 1024,
    CONTROL_LABEL_CHARS = 32,
    CONTROL_TOOLTIP_CHARS = 128,
    CONTROL_IMAGE_NAME_CHARS = 261,
    // Child window identifiers of control n.
    CONTROL_WINDOW_ID = 2000,
    VALUE_BOX_WINDOW_ID = 5000,
    LABEL_WINDOW_ID = 6000,
};

// Geometry in dialog units of the filter window unless said otherwise.
struct ControlEntry {
    int32_t kind;
    HWND window;           // child 2000 + n
    HWND valueBoxWindow;   // child 5000 + n
    HWND labelWindow;      // child 6000 + n
    int32_t x, y;
    int32_t homeX, homeY;
    int32_t w, h;
    int32_t homeW, homeH;
    int32_t valueBoxWidth, valueBoxHeight;
    int32_t value;
    int32_t defaultValue;   // -1: none
    int32_t min, max;       // max < min: a reversed slider
    int32_t lineStep, pageStep;
    int32_t style, exStyle;
    int32_t valueBoxStyle, valueBoxExStyle;
    int32_t labelStyle, labelExStyle;
    int32_t properties;     // CP_ bits
    int32_t divisor;        // 1..1000
    int32_t gamma;          // 1..1000 percent
    int32_t action;         // ACT_ code
    HBRUSH backBrush;
    COLORREF backColor;     // COLOR_NONE: transparent
    COLORREF textColor;
    COLORREF labelBackColor;
    COLORREF valueBoxBackColor, valueBoxTextColor;
    HFONT font;
    char text[CONTROL_TEXT_CHARS];
    char labelText[CONTROL_LABEL_CHARS];
    char tooltip[CONTROL_TOOLTIP_CHARS];
    char imageName[CONTROL_IMAGE_NAME_CHARS];
    int32_t imageOption;
    uint8_t state;          // CS_VISIBLE | CS_ENABLED
    uint8_t inUse;
    uint8_t marker;         // an on/off mark that nothing reads
    uint8_t pictureFailed;  // the picture's bitmap could not be loaded; it is not looked up again
    int32_t themeMode;      // TM_ value
    int32_t sheetOwner, sheetIndex;
    int32_t homeSheetOwner, homeSheetIndex;
    int32_t linkedControl;
    int32_t anchorFlags;
    int32_t anchorDistX, anchorDistY;
    int32_t hotItem;
    int32_t labelWidth, labelHeight;         // pixels
    int32_t maxLabelWidth, maxLabelHeight;   // pixels
    // Drawing resources of an owner-drawn picture, kept until the window is destroyed.
    HDC pictureDC, maskDC;
    HBITMAP pictureBitmap, maskBitmap;
    HGDIOBJ pictureOldObject, maskOldObject;
};

// What code shared by both builds sees of the ParameterBlock; filled by
// AllocateParameterBlock (all null and 0 before).
struct ParameterBlockView {
    ControlEntry *controls;   // the control table
    int slotCount;            // 400 or 256
    char *auxText;            // the text of the code "!a"
};
extern ParameterBlockView gParameterBlockView;
