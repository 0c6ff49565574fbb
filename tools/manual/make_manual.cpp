// Makes a product's manual at build time: one HTML page per language from the product's own
// help texts, so that the manual and the hover help say the same. A native program, built per
// product with the product's control table compiled in (QV_MANUAL_TABLE names it):
//
//   make_manual [--terms-from-help] <number positions> <x offset> <title> <intro row> <tabs> <texts folder>[,<captions folder>]
//               <out folder> <LANGUAGE>=<file name> ...
//
// For each language it reads <LANGUAGE>CONTROLS.TXT (captions; from the captions folder when
// one is given, else the texts folder) and <texts folder>/<LANGUAGE>TEXT.TXT (long texts, row n = the hover help of control n) the way the program
// does, and writes <out folder>/<file name>: the title, the introduction (long-text row
// <intro row>), the controls that lie on no sheet, then a section per sheet of each tab in
// <tabs> (comma-separated control numbers), headed by the tab's item in that language. A
// section lists, in table order, every control on that sheet (directly or on a sub-sheet of
// a control that lies on it) that shows hover help and has a help text: its caption (a list's
// items) and the help text. With more than one language, each page links to the others under
// the language's own name. The pages are Windows-1252, like the language files.
// Exit status 0, or 1 with a message when an argument or a file is wrong.
#include "framework/control_table.h"
#include "framework/language_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <map>
#include <string>
#include <vector>

#ifndef QV_MANUAL_TABLE
#error "QV_MANUAL_TABLE must name the product's ControlTable"
#endif
extern const ControlTable QV_MANUAL_TABLE;

namespace {

typedef std::map<int, std::string> Rows;

bool ReadFile(const std::string &path, std::string *out)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buffer[65536];
    size_t n;
    out->clear();
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        out->append(buffer, n);
    fclose(f);
    return true;
}

void TakeRow(int row, const char *text, size_t length, void *context)
{
    (*(Rows *)context)[row] = std::string(text, length);
}

bool ReadRows(const std::string &path, int positions, int xOffset, Rows *rows)
{
    std::string bytes;
    if (!ReadFile(path, &bytes))
        return false;
    ParseLanguageFile(bytes.data(), bytes.size(), positions, xOffset, TakeRow, rows);
    return true;
}

std::string Trim(const std::string &s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// HTML text: the markup characters escaped and a backslash (a line break in the files) as a
// line break. In a caption (accelerators set) "&&" is one "&" and a lone "&", the mark of an
// accelerator key, is dropped.
std::string Html(const std::string &text, bool accelerators = false)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '&') {
            if (!accelerators) {
                out += "&amp;";
            } else if (i + 1 < text.size() && text[i + 1] == '&') {
                out += "&amp;";
                i++;
            }
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\\') {
            out += "<br>";
        } else {
            out += c;
        }
    }
    return out;
}

bool IsListKind(int kind)
{
    return kind == CK_COMBOBOX || kind == CK_LISTBOX || kind == CK_LISTBAR || kind == CK_TAB || kind == CK_LISTVIEW;
}

// What the page calls a control: its caption in the language, a list's items joined by " / "
// (separators left out); empty for controls without text (pictures, colour boxes).
std::string Term(const ControlRow &row, const Rows &captions)
{
    auto it = captions.find(row.n);
    std::string text = it != captions.end() ? it->second : std::string(row.text ? row.text : "");
    for (char &c : text)
        if (c == '\n')
            c = '\\';
    std::vector<std::string> items = SplitLanguageItems(text);
    std::string term;
    if (IsListKind(row.kind)) {
        for (const std::string &item : items) {
            std::string t = Trim(item);
            if (t.empty() || IsSeparatorItem(t))
                continue;
            term += (term.empty() ? "" : " / ") + t;
        }
    } else {
        for (const std::string &item : items)
            term += (term.empty() || item.empty() ? "" : " ") + Trim(item);
    }
    return term;
}

// The sheet of tab that shows row (following the owners of sub-sheets), -1 when none of them.
int SheetOf(const ControlTable &table, const ControlRow &row, int tab)
{
    const ControlRow *r = &row;
    for (int depth = 0; r && depth < 8; depth++) {
        if (r->sheet.owner == -1)
            return -1;
        if (r->sheet.owner == tab)
            return r->sheet.index;
        const ControlRow *owner = nullptr;
        for (size_t i = 0; i < table.count; i++)
            if (table.rows[i].n == r->sheet.owner)
                owner = &table.rows[i];
        r = owner;
    }
    return -1;
}

struct Entry {
    std::string term, help;
};

void WriteEntries(FILE *f, const std::vector<Entry> &entries)
{
    if (entries.empty())
        return;
    fprintf(f, "<dl>\n");
    for (const Entry &e : entries) {
        if (!e.term.empty())
            fprintf(f, "<dt>%s</dt>\n", Html(e.term, true).c_str());
        fprintf(f, "<dd>%s</dd>\n", Html(e.help).c_str());
    }
    fprintf(f, "</dl>\n");
}

// With --terms-from-help the help texts name their controls themselves ("Radius: how far
// ..."): the name before the first colon is the entry's term and the rest its text, with a
// capital first letter; a text without such a name stands without a term. A name holds no
// sentence end, except where the control's caption itself holds a full stop ("Low Sat.: ...").
bool gTermsFromHelp = false;

Entry EntryFromHelp(const std::string &help, const std::string &caption)
{
    size_t colon = help.find(": ");
    if (colon == std::string::npos || colon == 0 || colon > 48)
        return {"", help};
    const bool namedByCaption = !caption.empty() && help.compare(0, caption.size(), caption) == 0 &&
                                help.find_first_of("!?", 0) > colon;
    if (!namedByCaption && help.find_first_of(".!?", 0) < colon)
        return {"", help};
    std::string text = help.substr(colon + 2);
    unsigned char first = text.empty() ? 0 : (unsigned char)text[0];
    if (first >= 'a' && first <= 'z')
        text[0] = (char)(first - 32);
    else if (first >= 0xE0 && first <= 0xFE && first != 0xF7)   // a Windows-1252 small letter
        text[0] = (char)(first - 0x20);
    return {help.substr(0, colon), text};
}

std::vector<Entry> EntriesWhere(const ControlTable &table, const Rows &captions, const Rows &texts,
                                bool (*take)(const ControlTable &, const ControlRow &, int, int), int tab, int sheet)
{
    std::vector<Entry> entries;
    for (size_t i = 0; i < table.count; i++) {
        const ControlRow &row = table.rows[i];
        if (!RowHasHoverHelp(row) || !take(table, row, tab, sheet))
            continue;
        auto help = texts.find(row.n);
        if (help == texts.end() || Trim(help->second).empty())
            continue;
        entries.push_back(gTermsFromHelp ? EntryFromHelp(Trim(help->second), Term(row, captions))
                                         : Entry{Term(row, captions), Trim(help->second)});
    }
    return entries;
}

bool OnNoSheet(const ControlTable &, const ControlRow &row, int, int) { return row.sheet.owner == -1; }
bool OnSheet(const ControlTable &table, const ControlRow &row, int tab, int sheet)
{
    return SheetOf(table, row, tab) == sheet;
}

struct Language {
    const char *name, *code, *ownName;   // ownName as HTML
};
const Language kLanguages[] = {
    {"ENGLISH", "en", "English"},          {"GERMAN", "de", "Deutsch"},
    {"DUTCH", "nl", "Nederlands"},         {"FRENCH", "fr", "Fran&ccedil;ais"},
    {"SPANISH", "es", "Espa&ntilde;ol"},   {"PORTUGUESE", "pt", "Portugu&ecirc;s"},
    {"ROMANIAN", "ro", "Rom&acirc;n&#259;"},
};
const Language &LanguageNamed(const std::string &name)
{
    for (const Language &l : kLanguages)
        if (name == l.name)
            return l;
    return kLanguages[0];
}

// One page to write: its language and file name.
struct Page {
    std::string language, file;
};

bool WritePage(const std::string &path, const std::string &language, const std::string &title, int introRow,
               const std::vector<int> &tabs, const Rows &captions, const Rows &texts, const std::vector<Page> &pages)
{
    const ControlTable &table = QV_MANUAL_TABLE;
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const char *lang = LanguageNamed(language).code;
    fprintf(f, "<!DOCTYPE html>\n<html lang=\"%s\">\n<head>\n<meta charset=\"windows-1252\">\n<title>%s</title>\n", lang,
            Html(title).c_str());
    fprintf(f, "<style>\nbody { font-family: Segoe UI, Tahoma, sans-serif; max-width: 46em; margin: 2em auto; "
               "padding: 0 1em; line-height: 1.45; }\nh2 { border-bottom: 1px solid #bbb; margin-top: 1.6em; }\n"
               "dt { font-weight: bold; margin-top: 0.7em; }\ndd { margin-left: 1.5em; }\n</style>\n</head>\n<body>\n");
    fprintf(f, "<h1>%s</h1>\n", Html(title).c_str());
    std::string links;
    for (const Page &page : pages)
        if (page.language != language)
            links += std::string(links.empty() ? "" : " | ") + "<a href=\"" + Html(page.file) + "\">" +
                     LanguageNamed(page.language).ownName + "</a>";
    if (!links.empty())
        fprintf(f, "<p>%s</p>\n", links.c_str());
    auto intro = texts.find(introRow);
    if (intro != texts.end() && !Trim(intro->second).empty())
        fprintf(f, "<p>%s</p>\n", Html(Trim(intro->second)).c_str());
    WriteEntries(f, EntriesWhere(table, captions, texts, OnNoSheet, -1, -1));
    for (int tab : tabs) {
        const ControlRow *tabRow = nullptr;
        for (size_t i = 0; i < table.count; i++)
            if (table.rows[i].n == tab)
                tabRow = &table.rows[i];
        if (!tabRow)
            continue;
        auto caption = captions.find(tab);
        std::string items = caption != captions.end() ? caption->second : std::string(tabRow->text ? tabRow->text : "");
        for (char &c : items)
            if (c == '\n')
                c = '\\';
        std::vector<std::string> pages = SplitLanguageItems(items);
        for (size_t s = 0; s < pages.size(); s++) {
            std::vector<Entry> entries = EntriesWhere(table, captions, texts, OnSheet, tab, (int)s);
            if (entries.empty())
                continue;
            fprintf(f, "<h2>%s</h2>\n", Html(Trim(pages[s]), true).c_str());
            WriteEntries(f, entries);
        }
    }
    fprintf(f, "</body>\n</html>\n");
    bool ok = !ferror(f);
    return fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && strcmp(argv[1], "--terms-from-help") == 0) {
        gTermsFromHelp = true;
        argv[1] = argv[0];
        argv++;
        argc--;
    }
    if (argc < 9) {
        fprintf(stderr, "usage: make_manual [--terms-from-help] positions xoffset title introrow tabs textsfolder outfolder LANGUAGE=file...\n");
        return 1;
    }
    const int positions = atoi(argv[1]), xOffset = atoi(argv[2]);
    const std::string title = argv[3];
    const int introRow = atoi(argv[4]);
    std::vector<int> tabs;
    for (const char *t = argv[5]; *t; t = strchr(t, ',') ? strchr(t, ',') + 1 : t + strlen(t))
        if (*t != ',')
            tabs.push_back(atoi(t));
    // the texts folder, or "<long texts folder>,<captions folder>" when the captions lie apart
    std::string textsFolder = argv[6], captionsFolder = textsFolder;
    const std::string outFolder = argv[7];
    if (textsFolder.find(',') != std::string::npos) {
        captionsFolder = textsFolder.substr(textsFolder.find(',') + 1);
        textsFolder = textsFolder.substr(0, textsFolder.find(','));
    }
    std::vector<Page> pages;
    for (int i = 8; i < argc; i++) {
        std::string arg = argv[i];
        size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
            fprintf(stderr, "make_manual: \"%s\" is not LANGUAGE=file\n", arg.c_str());
            return 1;
        }
        pages.push_back({arg.substr(0, eq), arg.substr(eq + 1)});
    }
    for (const Page &page : pages) {
        const std::string &language = page.language, &file = page.file;
        Rows captions, texts;
        std::string captionsPath = captionsFolder + "/" + language + "CONTROLS.TXT";
        std::string textsPath = textsFolder + "/" + language + "TEXT.TXT";
        if (!ReadRows(captionsPath, positions, xOffset, &captions) || !ReadRows(textsPath, positions, xOffset, &texts)) {
            fprintf(stderr, "make_manual: cannot read %s or %s\n", captionsPath.c_str(), textsPath.c_str());
            return 1;
        }
        std::string out = outFolder + "/" + file;
        if (!WritePage(out, language, title, introRow, tabs, captions, texts, pages)) {
            fprintf(stderr, "make_manual: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
