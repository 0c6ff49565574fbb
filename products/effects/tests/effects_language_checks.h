// The checks of an effects product's long and short language files as the program carries
// them (its RAWTEXT resources), shared by Grisella's and Huevara's text tests: every file reads
// without stray entries, no row outgrows its table, German has the rows, items and separators
// of English, every control with hover help has its help text, the rows the program shows by
// number hold text, help rows keep no backslash; quoted German rows compared in code page
// 1252; the printf conversions of a row; and the preview tools' cursors at both sizes.
#pragma once
#include <windows.h>

#include <ctype.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/text_resource_checks.h"
#include "products/effects/effects_texts.h"

namespace effects_language_checks {

// One of the program's language files, read as the 400-slot program reads it (four number
// positions, an "x" adds 310).
inline LanguageFileRows Read(const std::string &name)
{
    return ReadLanguageRows(name, LoadRawTextResource(name.c_str()), 4, 310);
}

inline void Add(Problems *to, const Problems &from)
{
    to->insert(to->end(), from.begin(), from.end());
}

// The long ("TEXT.TXT") and short ("TEXT2.TXT") files of both languages: each reads, keeps to
// its table's row size and has English's rows; the long texts hold a help row for every control
// of the window with hover help and text in each of requiredRows (the rows that stand for a
// group of controls and the messages), and rows up to 256, which keep a backslash as it is,
// hold none.
inline Problems CheckLanguageFiles(const EffectsWindow &window, const std::vector<int> &requiredRows)
{
    const std::vector<ControlRow> ownHelp = EffectsControlRows(window, true);
    const char *suffixes[] = {"TEXT.TXT", "TEXT2.TXT"};
    const size_t rowBytes[] = {512, 80};
    const LanguageFileRows english[2] = {Read("ENGLISHTEXT.TXT"), Read("ENGLISHTEXT2.TXT")};
    Problems p;
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        for (int k = 0; k < 2; k++) {
            LanguageFileRows file = Read(std::string(language) + suffixes[k]);
            Add(&p, CheckReadable(file));
            Add(&p, CheckRowSizes(file, rowBytes[k]));
            Add(&p, CheckSameRows(english[k], file));
            if (k == 1)
                continue;
            Add(&p, CheckHelpRows(file, AsControlTable(ownHelp)));
            for (int row : requiredRows)
                if (file.rows[row].empty())
                    p.push_back(file.name + ": row " + std::to_string(row) + " is empty");
            for (const auto &row : file.rows)
                if (row.first <= 256 && row.second.find('\\') != std::string::npos)
                    p.push_back(file.name + ": row " + std::to_string(row.first) + " holds a backslash");
        }
    }
    return p;
}

// UTF-8 text as the language files hold it, in code page 1252 (the Latin-1 letters).
inline std::string ToCodePage1252(const char *utf8)
{
    std::string bytes;
    for (size_t i = 0; utf8[i]; i++) {
        unsigned char c = (unsigned char)utf8[i];
        if ((c & 0xE0) == 0xC0 && utf8[i + 1])
            bytes += (char)(((c & 0x1F) << 6) | ((unsigned char)utf8[++i] & 0x3F));
        else
            bytes += (char)c;
    }
    return bytes;
}

// Quoted rows given in UTF-8 (German), compared with the file's code page 1252.
inline Problems CheckQuotedUtf8Rows(const LanguageFileRows &file, const QuotedRow *rows, size_t count)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; i++)
        texts.push_back(ToCodePage1252(rows[i].text));
    std::vector<QuotedRow> converted;
    for (size_t i = 0; i < count; i++)
        converted.push_back({rows[i].row, texts[i].c_str()});
    return CheckQuotedRows(file, converted.data(), converted.size());
}
template <size_t N>
Problems CheckQuotedUtf8Rows(const LanguageFileRows &file, const QuotedRow (&rows)[N])
{
    return CheckQuotedUtf8Rows(file, rows, N);
}

// A row's printf conversions in order ("%%" as "%").
inline std::string Conversions(const std::string &t)
{
    std::string found;
    for (size_t i = 0; i < t.size(); i++) {
        if (t[i] != '%' || i + 1 >= t.size())
            continue;
        size_t j = i + 1;
        while (j < t.size() && (isdigit((unsigned char)t[j]) || t[j] == '.'))
            j++;
        if (j < t.size())
            found += t[j];
        i = j;
    }
    return found;
}

// The quoted rows of the English long and short files and of the German short file (given in
// UTF-8).
template <size_t L, size_t S, size_t G>
Problems CheckQuotedFiles(const QuotedRow (&longRows)[L], const QuotedRow (&shortRows)[S],
                          const QuotedRow (&germanShortRows)[G])
{
    Problems p = CheckQuotedRows(Read("ENGLISHTEXT.TXT"), longRows);
    Add(&p, CheckQuotedRows(Read("ENGLISHTEXT2.TXT"), shortRows));
    Add(&p, CheckQuotedUtf8Rows(Read("GERMANTEXT2.TXT"), germanShortRows));
    return p;
}

// The formats in both languages take the program's numbers: the processor count of short row
// 170 ("%d") and the preset path of long row 403 ("%s"); the long rows of plainRows, shown as
// they are, hold no conversion.
inline Problems CheckFormats(std::initializer_list<int> plainRows)
{
    Problems p;
    auto expect = [&p](const LanguageFileRows &file, int row, const char *conversions) {
        const std::string found = Conversions(file.rows.count(row) ? file.rows.at(row) : std::string());
        if (found != conversions)
            p.push_back(file.name + ": row " + std::to_string(row) + " has the conversions \"" + found +
                        "\", not \"" + conversions + "\"");
    };
    for (const char *language : {"ENGLISH", "GERMAN"}) {
        const LanguageFileRows shortTexts = Read(std::string(language) + "TEXT2.TXT");
        expect(shortTexts, 170, "d");
        const LanguageFileRows longTexts = Read(std::string(language) + "TEXT.TXT");
        expect(longTexts, 403, "s");
        for (int row : plainRows)
            expect(longTexts, row, "");
    }
    return p;
}

// The cursors the preview tools show load at 32 pixels (100 %) and 64 pixels (200 %), with
// their hot spot inside the drawing and scaled with it (the framework's hand, 103, has one
// size).
inline Problems CheckToolCursors()
{
    Problems p;
    for (int id : {103, 105, 106, 107, 108, 110, 113, 114}) {
        POINT spot[2] = {};
        for (int k = 0; k < 2; k++) {
            const int size = 32 << k;
            const std::string name = "cursor " + std::to_string(id) + " at " + std::to_string(size);
            HCURSOR cursor =
                (HCURSOR)LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_CURSOR, size, size, 0);
            ICONINFO info = {};
            if (!cursor || !GetIconInfo(cursor, &info)) {
                p.push_back(name + " does not load");
                if (cursor)
                    DestroyCursor(cursor);
                continue;
            }
            BITMAP mask = {};
            GetObjectA(info.hbmMask, sizeof mask, &mask);
            if (mask.bmWidth != size)
                p.push_back(name + " is " + std::to_string(mask.bmWidth) + " wide");
            if (info.xHotspot >= (DWORD)size || info.yHotspot >= (DWORD)size)
                p.push_back(name + ": the hot spot lies outside");
            spot[k] = {(LONG)info.xHotspot, (LONG)info.yHotspot};
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            DestroyCursor(cursor);
        }
        if (id != 103 && (spot[1].x != 2 * spot[0].x || spot[1].y != 2 * spot[0].y))
            p.push_back("cursor " + std::to_string(id) + ": the hot spot does not scale with the drawing");
    }
    return p;
}

}   // namespace effects_language_checks
