/*
 * Turns UTF-8 text into code page 1252 on the first request for a pointer and returns the stored
 * copy afterwards. Plain ASCII skips this; other text is decoded to code points, each then mapped
 * to one byte.
 */
#include "products/effects/effects_code_page.h"

#include <map>
#include <string>

namespace {

// Unicode code points of the bytes 0x80..0x9F of code page 1252 (0: unused there).
const unsigned kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ByteOf(unsigned code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return (char)code;
    // Code 0 has already returned above, so the unused entries can't match; code points 0x80..0x9F
    // themselves end as '?'.
    for (int k = 0; k < 32; k++)
        if (kHigh1252[k] == code)
            return (char)(0x80 + k);
    return '?';
}

std::string Convert(const char *utf8)
{
    std::string out;
    const unsigned char *p = (const unsigned char *)utf8;
    while (*p) {
        unsigned code = *p, extra = 0;
        if (code >= 0xF0)
            code &= 0x07, extra = 3;
        else if (code >= 0xE0)
            code &= 0x0F, extra = 2;
        else if (code >= 0xC0)
            code &= 0x1F, extra = 1;
        else if (code >= 0x80)
            extra = 0, code = '?';   // a stray continuation byte
        p++;
        // The terminator is no continuation byte, so a cut-off sequence stops here with extra
        // above 0 and gives one '?'. For "ü", C3 BC: 3 << 6 | 0x3C = 0xFC.
        for (; extra > 0 && (*p & 0xC0) == 0x80; extra--, p++)
            code = (code << 6) | (*p & 0x3F);
        out += extra ? '?' : ByteOf(code);
    }
    return out;
}

bool IsAscii(const char *text)
{
    for (const unsigned char *p = (const unsigned char *)text; *p; p++)
        if (*p >= 0x80)
            return false;
    return true;
}

} // namespace

const char *WindowsTextOf(const char *utf8)
{
    if (!utf8 || IsAscii(utf8))
        return utf8 ? utf8 : "";
    // keyed by the table text itself: the tables are constant, their pointers stable
    static std::map<const char *, std::string> converted;
    auto it = converted.find(utf8);
    // Map nodes stay in place when others are added, so pointers returned earlier remain valid.
    if (it == converted.end())
        it = converted.emplace(utf8, Convert(utf8)).first;
    return it->second.c_str();
}
