#include "framework/language_texts.h"
#include "framework/controls.h"
#include "framework/host_services.h"
#include "framework/language_file.h"
#include "framework/parameter_block.h"
#include "imaging/arrays.h"
#include "imaging/threads.h"

#include <stdio.h>
#include <string.h>

static LanguageTextOptions gOptions = GetDefaultLanguageTextOptions();

LanguageTextOptions GetDefaultLanguageTextOptions()
{
    LanguageTextOptions o;
    o.languageCount = 2;
    o.englishWidth = 120;
#if QV_CONTROL_SLOTS == 400
    o.germanWidth = 128;
    o.cpuControl = -1;   // the 400-slot products caption their Multi-CPU control themselves
#else
    o.germanWidth = 134;
    o.cpuControl = 219;
#endif
    o.lineBreakFromRow = 257;
    for (int &n : o.skippedCaptions)
        n = -1;
    return o;
}

void SetLanguageTextOptions(const LanguageTextOptions &options)
{
    gOptions = options;
}

const LanguageTextOptions &GetLanguageTextOptions()
{
    return gOptions;
}

void LanguageFileName(int language, const char *suffix, char *out, int outSize)
{
    static const char *const kNames[] = {"ENGLISH", "GERMAN", "DUTCH", "FRENCH", "SPANISH", "PORTUGUESE", "ROMANIAN"};
    int count = gOptions.languageCount == 7 ? 7 : 2;
    if (language < 0 || language >= count)
        language = LANGUAGE_ENGLISH;
    snprintf(out, (size_t)outSize, "%s%s", kNames[language], suffix ? suffix : "");
}

// ------------------------------------------------------------------ loading

namespace {

struct TableFill {
    int array;
    int lastRow;
    int rowBytes;
    int lineBreakFromRow;   // rows from here on turn backslashes into line breaks
};

bool LoadFile(int language, const char *suffix, int scratchArray)
{
    char name[64];
    LanguageFileName(language, suffix, name, sizeof name);
    FreeArray(scratchArray);   // nothing of an earlier file may pass for this one
    return LoadResourceToArray("RAWTEXT", name, scratchArray) && GetArrayData(scratchArray);
}

void Parse(int scratchArray, LanguageEntryFn entry, void *context)
{
    const char *bytes = (const char *)GetArrayData(scratchArray);
    size_t size = (size_t)gArrays.byteSize[scratchArray];
    ParseLanguageFile(bytes, size, LANGUAGE_NUMBER_POSITIONS, LANGUAGE_X_OFFSET, entry, context);
}

void ApplyCaptionEntry(int row, const char *text, size_t length, void *)
{
    if (row > LANGUAGE_LAST_CAPTION_ROW)
        return;
    for (int skipped : gOptions.skippedCaptions)
        if (row == skipped)
            return;
    char caption[CONTROL_TEXT_CHARS];
    CopyLanguageText(caption, sizeof caption, text, length, 1);
    // numbers of controls that do not exist are ignored by the control API
    if (GetControlKind(row) == CK_TAB) {
        // the same page stays selected
        int value = GetControlValue(row);
        SetControlText(row, caption);
        SetControlValue(row, value);
    } else {
        SetControlText(row, caption);
    }
    if (row == gOptions.cpuControl) {
        int cpus = GetCpuCount();
        SetControlTextFormatted(row, "%s (%d CPU%s)", caption, cpus, cpus > 1 ? "s" : "");
    }
}

void StoreTableEntry(int row, const char *text, size_t length, void *context)
{
    const TableFill &t = *(const TableFill *)context;
    if (row > t.lastRow)
        return;
    char *cell = (char *)GetArrayData(t.array) + (size_t)row * (size_t)t.rowBytes;
    CopyLanguageText(cell, (size_t)t.rowBytes, text, length, row >= t.lineBreakFromRow);
}

// Makes the table rows + 1 rows of rowBytes, all empty, and fills it from the file.
void FillTable(int scratchArray, int array, int lastRow, int rowBytes, int lineBreakFromRow)
{
    if (lastRow < 0 || !AllocArray(array, lastRow + 1, rowBytes, 1, CELL_U8))
        return;
    FillArray(array, 0);
    TableFill t = {array, lastRow, rowBytes, lineBreakFromRow};
    Parse(scratchArray, StoreTableEntry, &t);
}

} // namespace

int LoadLanguageTexts(int language, int textArray, int shortTextArray, int scratchArray, int widthControl,
                      int maxText, int maxShortText)
{
    // 1. Captions, and the width of the width control.
    if (LoadFile(language, "CONTROLS.TXT", scratchArray)) {
        Parse(scratchArray, ApplyCaptionEntry, nullptr);
        if (widthControl >= 0)
            SetControlPosition(widthControl, -1, -1,
                               language == LANGUAGE_GERMAN ? gOptions.germanWidth : gOptions.englishWidth, -1);
    }
    // 2. The host's own controls follow the language.
    FreeArray(scratchArray);
    if (gHostServices.SetHostControlTexts)
        gHostServices.SetHostControlTexts();
    // 3. Long texts; rows up to 256 keep their backslashes (they may hold paths).
    if (LoadFile(language, "TEXT.TXT", scratchArray))
        FillTable(scratchArray, textArray, maxText, LONG_TEXT_ROW_BYTES, gOptions.lineBreakFromRow);
    // 4.
    FreeArray(scratchArray);
    if (shortTextArray < 0)
        return 1;
    // 5. Short texts exist in English and German only.
    int shortLanguage = language == LANGUAGE_GERMAN ? LANGUAGE_GERMAN : LANGUAGE_ENGLISH;
    if (LoadFile(shortLanguage, "TEXT2.TXT", scratchArray))
        FillTable(scratchArray, shortTextArray, maxShortText, SHORT_TEXT_ROW_BYTES, 0);
    // 6.
    FreeArray(scratchArray);
    return 1;
}
