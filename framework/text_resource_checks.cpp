/*
 * Reads the bytes of a language file into a map from row number to text, with a list of layout
 * problems beside it, and then compares that map with quoted rows, a control table or another
 * language's rows. ReadLanguageRows gives the parser TakeEntry as its callback and a Reading as
 * the context that carries the state from one entry to the next. The checks take the finished
 * result as const and share nothing, so they can run in any order. A file that was not found
 * simply has an empty map, which CheckRowSizes passes without a message, so run CheckReadable as
 * well.
 */
#include "framework/text_resource_checks.h"
#include "framework/language_file.h"

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <set>

namespace {

// The attribute lets the compiler check the arguments against the format, so strings must be
// passed as c_str() and sizes cast to int for %d.
std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...)
{
    // A message longer than 1023 characters is cut here; vsnprintf still ends it with a zero.
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A text shortened for a message.
std::string Shown(const std::string &text)
{
    // A text of 60 characters is shown whole; one of 61 becomes its first 57 and three dots, which
    // is 60 again between the quotes.
    return text.size() > 60 ? "\"" + text.substr(0, 57) + "...\"" : "\"" + text + "\"";
}

// Entries come in file order, so their line numbers are counted on from the last one.
struct Reading {
    LanguageFileRows *out;
    const char *scanned;
    size_t line;
    std::set<size_t> linesWithEntry;

    size_t LineOf(const char *at)
    {
        for (; scanned < at; scanned++)
            line += *scanned == '\n';
        return line;
    }
};

// Called by the parser for each entry. The text must point into the bytes that ReadLanguageRows
// passed on, because LineOf compares it with its own position in them.
void TakeEntry(int row, const char *text, size_t length, void *context)
{
    Reading &r = *(Reading *)context;
    size_t line = r.LineOf(text);
    // insert reports false when the line already gave an entry, which means that a second colon on
    // it was taken for a new row.
    if (!r.linesWithEntry.insert(line).second)
        r.out->layout.push_back(Format("%s line %d: a colon inside the text starts a stray entry for row %d",
                                       r.out->name.c_str(), (int)line, row));
    if (r.out->rows.count(row))
        r.out->layout.push_back(Format("%s line %d: row %d given again", r.out->name.c_str(), (int)line, row));
    // A repeated row replaces the earlier text, so the checks see the last one. The copy lets the
    // rows outlive the file's bytes.
    r.out->rows[row] = std::string(text, length);
}

} // namespace

std::string LoadRawTextResource(const char *name)
{
    // A null module means the program file of the running process, so a resource held in a DLL is
    // not found.
    HRSRC found = FindResourceA(nullptr, name, "RAWTEXT");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const char *bytes = loaded ? (const char *)LockResource(loaded) : nullptr;
    // Resource data carries no terminating zero, so the length has to come from SizeofResource.
    // Nothing is freed, as the memory belongs to the loaded module.
    return bytes ? std::string(bytes, SizeofResource(nullptr, found)) : std::string();
}

LanguageFileRows ReadLanguageRows(const std::string &name, const std::string &bytes, int positions, int xOffset)
{
    LanguageFileRows rows;
    rows.name = name;
    rows.found = !bytes.empty();
    Reading reading = {&rows, bytes.data(), 1, {}};
    ParseLanguageFile(bytes.data(), bytes.size(), positions, xOffset, TakeEntry, &reading);
    return rows;
}

Problems CheckReadable(const LanguageFileRows &file)
{
    Problems p;
    if (!file.found)
        p.push_back(file.name + ": missing or empty");
    p.insert(p.end(), file.layout.begin(), file.layout.end());
    return p;
}

Problems CheckQuotedRows(const LanguageFileRows &file, const QuotedRow *rows, size_t count)
{
    Problems p;
    for (size_t i = 0; i < count; i++) {
        auto it = file.rows.find(rows[i].row);
        if (it == file.rows.end())
            p.push_back(Format("%s row %d: missing, expected %s", file.name.c_str(), rows[i].row,
                               Shown(rows[i].text).c_str()));
        else if (it->second != rows[i].text)
            p.push_back(Format("%s row %d: %s, expected %s", file.name.c_str(), rows[i].row, Shown(it->second).c_str(),
                               Shown(rows[i].text).c_str()));
    }
    return p;
}

Problems CheckHelpRows(const LanguageFileRows &texts, const ControlTable &table)
{
    Problems p;
    for (size_t i = 0; i < table.count; i++) {
        const ControlRow &row = table.rows[i];
        if (!RowHasHoverHelp(row))
            continue;
        auto it = texts.rows.find(row.n);
        // A row of nothing but spaces and tabs counts as missing, and so does an empty one, for
        // which the search also returns npos.
        if (it == texts.rows.end() || it->second.find_first_not_of(" \t") == std::string::npos)
            p.push_back(Format("%s row %d: no help text for control %d %s", texts.name.c_str(), row.n, row.n,
                               Shown(row.text ? row.text : "").c_str()));
    }
    return p;
}

// With rowBytes 100 a text of 99 characters passes and one of 100 is reported, since the last byte
// is needed for the terminating zero.
Problems CheckRowSizes(const LanguageFileRows &file, size_t rowBytes)
{
    Problems p;
    for (const auto &row : file.rows)
        if (row.second.size() >= rowBytes)
            p.push_back(Format("%s row %d: %d characters, the table keeps %d", file.name.c_str(), row.first,
                               (int)row.second.size(), (int)rowBytes - 1));
    return p;
}

// Goes through the reference first, for missing rows and differing items, and then through the
// other file for rows that the reference lacks.
Problems CheckSameRows(const LanguageFileRows &reference, const LanguageFileRows &other)
{
    Problems p;
    for (const auto &row : reference.rows) {
        auto it = other.rows.find(row.first);
        if (it == other.rows.end()) {
            p.push_back(Format("%s row %d: missing (%s has it)", other.name.c_str(), row.first, reference.name.c_str()));
            continue;
        }
        std::vector<std::string> a = SplitLanguageItems(row.second), b = SplitLanguageItems(it->second);
        if (a.size() != b.size()) {
            p.push_back(Format("%s row %d: %d items, %s has %d", other.name.c_str(), row.first, (int)b.size(),
                               reference.name.c_str(), (int)a.size()));
            // With different counts the items cannot be paired, and the loop below would index
            // past the end of the shorter list.
            continue;
        }
        // Just the kind of item is compared, as the words differ between languages. The item
        // number in the message counts from 0.
        for (size_t i = 0; i < a.size(); i++)
            if (IsSeparatorItem(a[i]) != IsSeparatorItem(b[i]))
                p.push_back(Format("%s row %d item %d: %s where %s has %s", other.name.c_str(), row.first, (int)i,
                                   IsSeparatorItem(b[i]) ? "a separator" : "an item", reference.name.c_str(),
                                   IsSeparatorItem(a[i]) ? "a separator" : "an item"));
    }
    for (const auto &row : other.rows)
        if (!reference.rows.count(row.first))
            p.push_back(Format("%s row %d: not in %s", other.name.c_str(), row.first, reference.name.c_str()));
    return p;
}

Problems CheckCaptionsMatchTable(const LanguageFileRows &captions, const ControlTable &table,
                                 const std::vector<int> &differing)
{
    Problems p;
    for (size_t i = 0; i < table.count; i++) {
        const ControlRow &row = table.rows[i];
        // A control without a text is skipped, even if the file has a caption row for it.
        if (!row.text || !row.text[0])
            continue;
        bool excepted = false;
        for (int n : differing)
            excepted = excepted || n == row.n;
        if (excepted)
            continue;
        // Works on a copy, since the table's text is const. "Red\nGreen" with a newline in the
        // table is expected as Red\Green in the file.
        std::string expected = row.text;
        for (char &c : expected)
            if (c == '\n')
                c = '\\';
        auto it = captions.rows.find(row.n);
        if (it == captions.rows.end())
            p.push_back(Format("%s row %d: missing, the table has %s", captions.name.c_str(), row.n,
                               Shown(expected).c_str()));
        else if (it->second != expected)
            p.push_back(Format("%s row %d: %s, the table has %s", captions.name.c_str(), row.n,
                               Shown(it->second).c_str(), Shown(expected).c_str()));
    }
    return p;
}

std::string JoinProblems(const Problems &problems)
{
    std::string text;
    for (const std::string &line : problems)
        text += line + "\n";
    return text;
}
