// The control vocabulary: kinds, property bits, theme modes, state bits and anchor bits.
// Free of Win32 types, so that tables of controls can also be read by native build tools.
#pragma once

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
