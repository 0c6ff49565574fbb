// Writes an effects product's caption files "ENGLISHCONTROLS.TXT" and "GERMANCONTROLS.TXT"
// from its control table, so that the files and the table never drift apart. A native build
// tool: compiled with the product's control_table.cpp and the name of its EffectsWindow in
// QV_EFFECTS_WINDOW.
//
//   write_caption_files <output folder> <product name>
//
// The files are Windows code page 1252 with CR LF line ends: a block of comment lines, then
// one row a control in number order ("n:text", "xm:text" for n = 310 + m), the table's UTF-8
// turned into code page 1252. A row that the program's reader would read wrongly (a digit
// before a colon inside the text, a character outside code page 1252, a line break) stops the
// build with a message.
#include "products/effects/effects_controls.h"

#include <stdio.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

extern const EffectsWindow QV_EFFECTS_WINDOW;

namespace {

// UTF-8 to code page 1252 for the Latin-1 letters the texts use; false for anything else.
bool ToCodePage1252(const std::string &utf8, std::string *out)
{
    out->clear();
    for (size_t i = 0; i < utf8.size(); i++) {
        unsigned char c = (unsigned char)utf8[i];
        if (c < 0x80) {
            out->push_back((char)c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            unsigned code = ((c & 0x1F) << 6) | ((unsigned char)utf8[++i] & 0x3F);
            if (code < 0xA0 || code > 0xFF)
                return false;
            out->push_back((char)code);
        } else {
            return false;
        }
    }
    return true;
}

// A colon with a digit among the four characters before it starts an entry of its own.
bool HasStrayEntry(const std::string &text)
{
    for (size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1))
        for (size_t back = 1; back <= 4 && back <= colon; back++)
            if (text[colon - back] >= '0' && text[colon - back] <= '9')
                return true;
    return false;
}

bool WriteFile(const std::string &path, const std::string &product, int german, const EffectsWindow &window)
{
    std::vector<const EffectsControl *> rows;
    for (size_t i = 0; i < window.controlCount; i++)
        if (window.controls[i].german)
            rows.push_back(&window.controls[i]);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const EffectsControl *a, const EffectsControl *b) { return a->row.n < b->row.n; });

    std::string file;
    file += "// " + product + ": captions of the filter window's controls, " + (german ? "German" : "English") +
            ".\r\n";
    file += "// Written from the product's control table at build time; change the table, not this file.\r\n";
    file += "// A row is a control number, a colon and the text; an x before the number adds 310.\r\n";
    file += "// A backslash separates the items of a list.\r\n";
    int lastHundred = -1;
    for (const EffectsControl *c : rows) {
        const int n = c->row.n;
        std::string text, bytes;
        EffectsCaptionRow(*c, german, &text);
        if (!ToCodePage1252(text, &bytes)) {
            fprintf(stderr, "%s: control %d: a character outside code page 1252\n", path.c_str(), n);
            return false;
        }
        if (HasStrayEntry(bytes) || bytes.find_first_of("\r\n") != std::string::npos) {
            fprintf(stderr, "%s: control %d: the text would be read as more than one row\n", path.c_str(), n);
            return false;
        }
        if (n / 100 != lastHundred) {
            file += "\r\n";
            lastHundred = n / 100;
        }
        char number[16];
        if (n >= 310)
            snprintf(number, sizeof number, "x%d", n - 310);
        else
            snprintf(number, sizeof number, "%d", n);
        file += std::string(number) + ":" + bytes + "\r\n";
    }

    FILE *f = fopen(path.c_str(), "wb");
    if (!f || fwrite(file.data(), 1, file.size(), f) != file.size() || fclose(f) != 0) {
        fprintf(stderr, "%s: cannot write\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s <output folder> <product name>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = WriteFile(folder + "/ENGLISHCONTROLS.TXT", argv[2], 0, QV_EFFECTS_WINDOW) &&
                    WriteFile(folder + "/GERMANCONTROLS.TXT", argv[2], 1, QV_EFFECTS_WINDOW);
    return ok ? 0 : 1;
}
