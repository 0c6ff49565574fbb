// Keenwick's language texts that the code shows by number: the long-text table (array 24, the
// "...TEXT.TXT" resource; row n of 0..255 is also the hover help of control n) and the
// short-text table (array 25, "...TEXT2.TXT": menu items, titles, formats).
#pragma once

enum KeenwickLongText {
    LONG_NO_DESCRIPTION = 256,
    LONG_INTRODUCTION = 257,         // the manual's introduction
    LONG_WELCOME_LIGHTROOM = 263,
    LONG_MANUAL_MISSING = 264,
    LONG_NO_LOGGED_SETTINGS = 266,
    LONG_SPLIT_VIEWS = 267,          // the full item list of the split view 25
    LONG_SPLIT_VIEWS_SHORT = 268,    // without the strength views
    LONG_SUPPRESS_SCRIPTING = 269,
    LONG_WELCOME = 270,
    LONG_TEXT_LAST = 270,
};

enum KeenwickShortText {
    SHORT_TABS_ADVANCED = 60,        // captions of tab 107 by mode
    SHORT_TABS_EASY = 62,
    SHORT_TABS_UNSHARP_MASK = 63,
    SHORT_TABS_SOFT = 64,
    SHORT_TABS_SPECIAL_EFFECT = 65,
    SHORT_TABS_CLASSIC = 66,
    SHORT_SHARPENING_INFO = 90,
    SHORT_SHARPENING_INFO_ADAPTIVE = 91,
    SHORT_PRINT_SIZE = 95,
    SHORT_IMAGE_SIZE = 96,
    SHORT_TEXT_LAST = 143,
};

// Text n of the long or short table; "" while the table is not loaded.
const char *KeenwickLongText(int n);
const char *KeenwickShortText(int n);
bool KeenwickTextsLoaded();
