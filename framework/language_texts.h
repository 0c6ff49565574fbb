// The interface language: the caption file applied to the controls and the long-text and
// short-text tables filled, from the resources (type "RAWTEXT", else files of the same
// name) "<LANGUAGE>CONTROLS.TXT", "<LANGUAGE>TEXT.TXT" and "<LANGUAGE>TEXT2.TXT".
#pragma once
#include "framework/variant.h"

enum {
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_GERMAN = 1,
    LANGUAGE_DUTCH = 2,
    LANGUAGE_FRENCH = 3,
    LANGUAGE_SPANISH = 4,
    LANGUAGE_PORTUGUESE = 5,
    LANGUAGE_ROMANIAN = 6,
    LONG_TEXT_ROW_BYTES = 512,
    SHORT_TEXT_ROW_BYTES = 80,
    LANGUAGE_SKIPPED_CAPTIONS = 4,
#if QV_CONTROL_SLOTS == 400
    // An "x" before a row number adds this; the number is read from this many characters
    // before the colon.
    LANGUAGE_X_OFFSET = 310,
    LANGUAGE_NUMBER_POSITIONS = 4,
    LANGUAGE_LAST_CAPTION_ROW = 399,
#else
    LANGUAGE_X_OFFSET = 200,
    LANGUAGE_NUMBER_POSITIONS = 3,
    LANGUAGE_LAST_CAPTION_ROW = 256,   // row 256 names no control
#endif
};

// What differs between the products: set once by a product before its first
// LoadLanguageTexts; the defaults are those of the build.
struct LanguageTextOptions {
    int languageCount;      // 2 (English, German), or 7 (also Dutch .. Romanian)
    int englishWidth;       // width of the width control in dialog units: 120
    int germanWidth;        // 128 (400 slots) or 134 (256 slots)
    int lineBreakFromRow;   // long-text rows from here on turn backslashes into line breaks: 257
    int cpuControl;         // captioned with the processor count; -1 none (400 slots), 219 (256)
    int skippedCaptions[LANGUAGE_SKIPPED_CAPTIONS];   // controls whose captions are not applied; -1 unused
};

LanguageTextOptions GetDefaultLanguageTextOptions();
void SetLanguageTextOptions(const LanguageTextOptions &options);
const LanguageTextOptions &GetLanguageTextOptions();

// The resource name of a language's file: "ENGLISH", "GERMAN", ... followed by suffix
// ("CONTROLS.TXT", "TEXT.TXT", "TEXT2.TXT"); an unknown language is English.
void LanguageFileName(int language, const char *suffix, char *out, int outSize);

// Applies the caption file to the controls (tabs keep their selected page), lets the host
// re-caption its own controls, fills textArray with maxText + 1 rows of 512 bytes and, unless
// shortTextArray is negative, shortTextArray with maxShortText + 1 rows of 80 bytes (German
// short texts for German, English for every other language). scratchArray holds each file
// while it is read. widthControl (0 or more) gets the language's width. A missing file skips
// its step: the controls keep their captions and a table keeps its contents. Returns 1.
int LoadLanguageTexts(int language, int textArray, int shortTextArray, int scratchArray, int widthControl,
                      int maxText, int maxShortText);
