// One slot of the filter window's control table, and the control vocabulary: kinds,
// property bits, theme modes, state bits and anchor bits. The entry is the same in both
// builds; only the number of slots differs (see parameter_block.h).
#pragma once
#include <stdint.h>
#include <windows.h>

enum ControlKind {
    CK_NONE = 0,
    CK_SLIDER = 1,
    CK_SCROLLBAR = 2,
    CK_TRACKBAR = 3,
    CK_BUTTON = 6,
    CK_CHECKBOX = 7,
    CK_RADIO = 8,
    CK_GROUPBOX = 9,
    CK_OWNERDRAW = 10,
    CK_LISTBOX = 11,
    CK_COMBOBOX = 12,
    CK_TRACKBAR_SLIDER = 13,
    CK_PROGRESS = 14,
    CK_EDIT = 15,
    CK_TEXT = 16,
    CK_STATIC_ALT1 = 17,
    CK_STATIC_ALT2 = 18,
    CK_IMAGE = 19,
    CK_BITMAP = 20,
    CK_ICON = 21,
    CK_METAFILE = 22,
    CK_PLACEHOLDER = 24,
    CK_PREVIEW = 25,
    CK_ZOOM = 26,
    CK_TAB = 27,
    CK_LISTBAR = 28,
    CK_LISTVIEW = 29,
    CK_TOOLBAR = 30,
};

enum ControlProperty {
    CP_DRAG_MODE = 0x1,
    CP_TIP_BOTTOM = 0x20,
    CP_TIP_LEFT = 0x40,
    CP_TIP_RIGHT = 0x80,
    CP_EXTENDED_UI = 0x100,
    CP_HOVER_EVENTS = 0x200,
    CP_MENU_EVENTS = 0x400,
    CP_DRAW_EVENTS = 0x800,
    CP_MOVE_EVENTS = 0x1000,
    CP_DRAG_EVENTS = 0x2000,
};

enum ThemeMode {
    TM_FOLLOW_DIALOG = -1,
    TM_CLASSIC = 0,
    TM_EXPLORER = 1,
};

enum ControlState {
    CS_VISIBLE = 1,
    CS_ENABLED = 2,
};

enum AnchorFlag {
    AF_LEFT = 0x1,
    AF_RIGHT = 0x2,
    AF_TOP = 0x4,
    AF_BOTTOM = 0x8,
    AF_CENTER_X = 0x10,
    AF_CENTER_Y = 0x20,
};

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
