/*
 * Expands "!" codes and "&" references in one left-to-right pass and derives the title and folder
 * texts. ExpandText asks CodeText, ParseNumericReference or MatchName for a replacement and
 * appends it through Output, which drops what does not fit. Unrecognised sequences are copied as
 * they stand, and inserted text is not expanded again. Results sit in static buffers or in
 * gFilterState.infoStrings, so a caller must use or copy one before the next call that writes it.
 */
#include "framework/expand_text.h"
#include "framework/control_entry.h"
#include "framework/filter_state.h"

#include <stdio.h>
#include <string.h>
#include <time.h>
#include <windows.h>

namespace {

// A named character reference and the bytes it yields (zero, one or two).
struct NamedReference {
    const char *name;   // without "&" and ";"
    unsigned char length;
    unsigned char bytes[2];
};

// The digit in the macro's name is the byte count, which keeps length and bytes in step; unused
// bytes are zero and not read.
#define R1(n, b) {n, 1, {b, 0}}
#define R0(n) {n, 0, {0, 0}}
#define R2(n, a, b) {n, 2, {a, b}}

// Standard HTML names, each yielding its character's byte in code page 1252.
const NamedReference kStandardNames[] = {
    R1("AElig", 0xC6), R1("Aacute", 0xC1), R1("Acirc", 0xC2), R1("Agrave", 0xC0),
    R1("Aring", 0xC5), R1("Atilde", 0xC3), R1("Auml", 0xC4), R1("Ccedil", 0xC7),
    R1("Dagger", 0x87), R1("ETH", 0xD0), R1("Eacute", 0xC9), R1("Ecirc", 0xCA),
    R1("Egrave", 0xC8), R1("Euml", 0xCB), R1("Iacute", 0xCD), R1("Icirc", 0xCE),
    R1("Igrave", 0xCC), R1("Iuml", 0xCF), R1("Ntilde", 0xD1), R1("OElig", 0x8C),
    R1("Oacute", 0xD3), R1("Ocirc", 0xD4), R1("Ograve", 0xD2), R1("Oslash", 0xD8),
    R1("Otilde", 0xD5), R1("Ouml", 0xD6), R1("Scaron", 0x8A), R1("THORN", 0xDE),
    R1("Uacute", 0xDA), R1("Ucirc", 0xDB), R1("Ugrave", 0xD9), R1("Uuml", 0xDC),
    R1("Yacute", 0xDD), R1("Yuml", 0x9F), R1("Zcaron", 0x8E), R1("aacute", 0xE1),
    R1("acirc", 0xE2), R1("acute", 0xB4), R1("aelig", 0xE6), R1("agrave", 0xE0),
    R1("amp", 0x26), R1("apos", 0x27), R1("aring", 0xE5), R1("atilde", 0xE3),
    R1("auml", 0xE4), R1("bdquo", 0x84), R1("brvbar", 0xA6), R1("bull", 0x95),
    R1("ccedil", 0xE7), R1("cedil", 0xB8), R1("cent", 0xA2), R1("circ", 0x88),
    R1("copy", 0xA9), R1("curren", 0xA4), R1("dagger", 0x86), R1("deg", 0xB0),
    R1("divide", 0xF7), R1("eacute", 0xE9), R1("ecirc", 0xEA), R1("egrave", 0xE8),
    R1("eth", 0xF0), R1("euml", 0xEB), R1("euro", 0x80), R1("fnof", 0x83),
    R1("frac12", 0xBD), R1("frac14", 0xBC), R1("frac34", 0xBE), R1("gt", 0x3E),
    R1("hellip", 0x85), R1("iacute", 0xED), R1("icirc", 0xEE), R1("iexcl", 0xA1),
    R1("igrave", 0xEC), R1("iquest", 0xBF), R1("iuml", 0xEF), R1("laquo", 0xAB),
    R1("ldquo", 0x93), R1("lsaquo", 0x8B), R1("lsquo", 0x91), R1("lt", 0x3C),
    R1("macr", 0xAF), R1("mdash", 0x97), R1("micro", 0xB5), R1("middot", 0xB7),
    R1("nbsp", 0xA0), R1("ndash", 0x96), R1("not", 0xAC), R1("ntilde", 0xF1),
    R1("oacute", 0xF3), R1("ocirc", 0xF4), R1("oelig", 0x9C), R1("ograve", 0xF2),
    R1("ordf", 0xAA), R1("ordm", 0xBA), R1("oslash", 0xF8), R1("otilde", 0xF5),
    R1("ouml", 0xF6), R1("para", 0xB6), R1("permil", 0x89), R1("plusmn", 0xB1),
    R1("pound", 0xA3), R1("quot", 0x22), R1("raquo", 0xBB), R1("rdquo", 0x94),
    R1("reg", 0xAE), R1("rsaquo", 0x9B), R1("rsquo", 0x92), R1("sbquo", 0x82),
    R1("scaron", 0x9A), R1("sect", 0xA7), R1("sup1", 0xB9), R1("sup2", 0xB2),
    R1("sup3", 0xB3), R1("szlig", 0xDF), R1("thorn", 0xFE), R1("tilde", 0x98),
    R1("times", 0xD7), R1("trade", 0x99), R1("uacute", 0xFA), R1("ucirc", 0xFB),
    R1("ugrave", 0xF9), R1("uml", 0xA8), R1("uuml", 0xFC), R1("yacute", 0xFD),
    R1("yen", 0xA5), R1("yuml", 0xFF), R1("zcaron", 0x9E),
};

// Names shown by control characters, look-alikes or glyph positions.
const NamedReference kOtherNames[] = {
    // control characters
    R1("BEL", 0x07), R1("BS", 0x08), R1("HT", 0x09), R1("LF", 0x0A), R1("VT", 0x0B),
    R1("FF", 0x0C), R1("CR", 0x0D), R2("CRLF", 0x0D, 0x0A), R1("ESC", 0x1B),
    // Greek letters shown by Latin look-alikes
    R1("Alpha", 'A'), R1("Beta", 'B'), R1("Chi", 'X'), R1("Epsilon", 'E'), R1("Eta", 'H'),
    R1("Iota", 'I'), R1("Kappa", 'K'), R1("Mu", 'M'), R1("Nu", 'N'), R1("Omicron", 'O'),
    R1("Rho", 'P'), R1("Tau", 'T'), R1("Upsilon", 'Y'), R1("Zeta", 'Z'), R1("omicron", 'o'),
    R1("beta", 0xDF), R1("mu", 0xB5),
    // symbols shown by ASCII look-alikes
    R2("Colon", ':', ':'), R2("colone", ':', '='), R2("ge", '>', '='), R2("le", '<', '='),
    R2("ne", '!', '='), R1("Prime", 0x22), R1("prime", 0x27), R1("frasl", '/'),
    R1("lowast", '*'), R1("sim", '~'), R1("image", 'I'), R1("real", 'R'), R1("weierp", 'P'),
    R1("emsp", ' '), R1("ensp", ' '), R1("thinsp", ' '),
    // symbols shown by other characters of the code page
    R1("empty", 0xD8), R1("minus", 0x96), R1("oline", 0xAF), R1("sdot", 0xB7), R1("sup0", 0xBA),
    // names that yield nothing
    R0("shy"), R0("zwj"), R0("zwnj"),
    // glyph positions in the control range
    R1("boxdr", 0x01), R1("boxdl", 0x02), R1("boxur", 0x03), R1("boxul", 0x04),
    R1("boxv", 0x05), R1("boxh", 0x06), R1("bull2", 0x07), R1("ibull2", 0x08),
    R1("male", 0x0B), R1("female", 0x0C), R1("twonotes", 0x0E), R1("blk14", 0x0F),
    R1("boxvh", 0x10), R1("ltrif", 0x11), R1("varr", 0x12), R1("Exclam", 0x13),
    R1("pilcrow", 0x14), R1("boxhu", 0x15), R1("boxhd", 0x16), R1("boxvl", 0x17),
    R1("uarr", 0x18), R1("boxvr", 0x19), R1("rarr", 0x1A), R1("larr", 0x1B),
    R1("bull3", 0x7F), R1("bull4", 0x81), R2("crarr", 0x11, 0x04),
};

#undef R0
#undef R1
#undef R2

// Adding or removing a name stops the build until the count here is changed too.
static_assert(sizeof kStandardNames / sizeof kStandardNames[0] == 127, "127 standard names");
static_assert(sizeof kOtherNames / sizeof kOtherNames[0] == 77, "77 other names");

// Matches "name;" at s (s points after the "&"); returns the reference or null.
const NamedReference *MatchName(const char *s)
{
    const NamedReference *tables[2] = {kStandardNames, kOtherNames};
    const size_t counts[2] = {sizeof kStandardNames / sizeof kStandardNames[0],
                              sizeof kOtherNames / sizeof kOtherNames[0]};
    for (int t = 0; t < 2; t++) {
        for (size_t i = 0; i < counts[t]; i++) {
            const NamedReference &r = tables[t][i];
            if (r.name[0] != s[0])
                continue;
            size_t n = strlen(r.name);
            // Case matters, and the ";" must follow directly. For "bull2;" the entry "bull" agrees
            // on four characters but finds "2" instead of ";", so the search goes on to "bull2" in
            // the second table.
            if (strncmp(s, r.name, n) == 0 && s[n] == ';')
                return &r;
        }
    }
    return nullptr;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses a numeric reference at s (s points at "#"). On success returns the characters
// consumed after the "&" and stores the byte.
int ParseNumericReference(const char *s, unsigned char *byte)
{
    int i = 1;
    int base = 10;
    if (s[i] == 'x' || s[i] == 'X') {
        base = 16;
        i++;
    }
    int value = 0, digits = 0;
    for (;; i++) {
        int d = base == 16 ? HexDigit(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (d < 0)
            break;
        // The range test after each digit also keeps value from overflowing, however long the
        // digit string; leading zeros are harmless.
        value = value * base + d;
        digits++;
        if (value > 255)
            return 0;   // abandoned as soon as it would exceed one byte
    }
    // Rejects "&#;" and "&#x;", which have no digits, and numbers without a closing ";". A value
    // of 127 is stored as 129.
    if (digits == 0 || s[i] != ';')
        return 0;
    *byte = (unsigned char)(value == 127 ? 129 : value);
    // i is the offset of ";" from "#", so "#65;" gives 3 + 1 = 4, and the caller adds one more for
    // the "&".
    return i + 1;
}

struct Output {
    char *buffer;
    int used;
    // Free characters, not counting the terminator; used + room stays constant.
    int room;

    void Put(char c)
    {
        if (room > 0) {
            buffer[used++] = c;
            room--;
        }
    }
    void Put(const char *s)
    {
        while (*s && room > 0)
            Put(*s++);
    }
};

void FormatInt(char *out, int v)
{
    // The callers' scratch buffers must hold 16 bytes; the longest 32-bit value, "-2147483648",
    // needs 12.
    snprintf(out, 16, "%d", v);
}

// The text of a "!" code, or null when c is not a code character.
const char *CodeText(char c, char *scratch)
{
    static const char kSlotCodes[] = "ACTFcDOUVfMH";   // InfoStrings slots 0 to 11
    const FilterState &s = gFilterState;
    // strchr also finds the string's terminator, so without this test a "!" at the end of a text
    // would give index 12 and insert the program folder.
    if (c != 0) {
        const char *p = strchr(kSlotCodes, c);
        if (p)
            return s.infoStrings[p - kSlotCodes];
    }
    switch (c) {
    case 't':
        return StripTitleEllipsis(s.infoStrings[2]);
    case 'a':
        // An empty string makes "!a" vanish; null would mean "not a code" and leave it visible.
        return gParameterBlockView.auxText ? gParameterBlockView.auxText : "";
    case 'Y': {
        time_t now = time(nullptr);
        struct tm *local = localtime(&now);
        FormatInt(scratch, local ? local->tm_year + 1900 : 0);
        return scratch;
    }
    case 'w':
        FormatInt(scratch, s.imageSizeWidth);
        return scratch;
    case 'h':
        FormatInt(scratch, s.imageSizeHeight);
        return scratch;
    case 'm':
        FormatInt(scratch, s.imageMode);
        return scratch;
    case 'z':
        FormatInt(scratch, s.extraTextValue);
        return scratch;
    case '!':
        // "!!" gives one "!", so "!!T" comes out as "!T" and not as the title.
        return "!";
    }
    return nullptr;
}

} // namespace

const char *ExpandText(const char *text)
{
    static char result[EXPAND_TEXT_CHARS];
    // One character is held back for the terminator written at the end.
    Output out = {result, 0, EXPAND_TEXT_CHARS - 1};
    if (!text)
        text = "";
    const char *p = text;
    while (*p) {
        if (*p == '!') {
            char scratch[16];
            const char *code = CodeText(p[1], scratch);
            if (code) {
                out.Put(code);
                p += 2;
            } else {
                // Only the "!" is consumed, so the next character is still examined: "!&amp;"
                // becomes "!&".
                out.Put('!');
                p++;
            }
            continue;
        }
        if (*p == '&') {
            // A doubled "&" is an escape: "&&lt;" comes out as "&lt;", because both are skipped
            // before "lt;" is read.
            if (p[1] == '&') {
                out.Put('&');
                p += 2;
                continue;
            }
            if (p[1] == '#') {
                unsigned char byte;
                int n = ParseNumericReference(p + 1, &byte);
                if (n) {
                    out.Put((char)byte);
                    p += 1 + n;
                    continue;
                }
            } else if ((p[1] >= 'A' && p[1] <= 'Z') || (p[1] >= 'a' && p[1] <= 'z')) {
                const NamedReference *r = MatchName(p + 1);
                if (r) {
                    // Names of length 0, such as "shy", write nothing but are still consumed
                    // below.
                    for (int i = 0; i < r->length; i++)
                        out.Put((char)r->bytes[i]);
                    p += 1 + strlen(r->name) + 1;
                    continue;
                }
            }
            // Any "&" that started no valid reference lands here. Only the "&" is copied and
            // scanning resumes right after it, so "&#300;" stays unchanged while "&!T" still
            // expands the title.
            out.Put('&');
            p++;
            continue;
        }
        out.Put(*p++);
    }
    result[out.used] = 0;
    return result;
}

const char *StripTitleEllipsis(const char *text)
{
    static char result[512];
    if (!text)
        text = "";
    size_t n = strlen(text);
    // The length test keeps the comparison from starting before the text. One ellipsis is removed:
    // "Blur..." goes from 7 characters to 4.
    if (n >= 3 && strcmp(text + n - 3, "...") == 0)
        n -= 3;
    // Cutting comes after the ellipsis test, so that test sees the real end of a long text.
    if (n > sizeof result - 1)
        n = sizeof result - 1;
    memcpy(result, text, n);
    result[n] = 0;
    return result;
}

void ProgramFolderOfPath(const char *path, char *out)
{
    const char *slash = strrchr(path, '\\');
    // The + 1 keeps the backslash: in "C:\A\b.exe" the last one is at index 4, so 5 characters,
    // "C:\A\", are copied.
    size_t n = slash ? (size_t)(slash - path) + 1 : 0;
    if (n > INFO_STRING_CHARS - 1)
        n = INFO_STRING_CHARS - 1;
    memcpy(out, path, n);
    out[n] = 0;
}

const char *GetProgramFolder()
{
    // Starting empty means a failed call yields an empty folder.
    char path[INFO_STRING_CHARS] = "";
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A return value equal to the buffer size means the path was cut; the terminator is set here
    // because strrchr relies on it.
    if (n >= sizeof path)
        path[sizeof path - 1] = 0;
    // The result is the global slot itself, not a copy.
    char *slot = gFilterState.infoStrings[12];
    ProgramFolderOfPath(path, slot);
    return slot;
}
