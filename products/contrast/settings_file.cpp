/*
 * Turns the slot table into numbered text lines and back, with the path's ending alone choosing
 * between three columns and one. Reading loads the bytes, splits them into lines and parses each
 * by its position, so writer and parser must keep the same order. A line without a usable number
 * is flagged unread instead of failing the read. Writing goes through SafeTextWriter, whose Commit
 * gives the result.
 */
#include "products/contrast/settings_file.h"
#include "framework/safe_text_writer.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

const char kContrastSettingsTag[] = "Depthon1.0";

bool IsThreeSlotPath(const char *path)
{
    size_t n = strlen(path);
    // The match is case-sensitive: "Depthon.INI" counts as one slot. The length test keeps the
    // pointer from starting before the string.
    return n >= 4 && strcmp(path + n - 4, ".ini") == 0;
}

namespace {

// The lines of a text one by one, each without its line end.
class LineReader {
public:
    LineReader(const char *text, size_t size) : at_(text), end_(text + size) {}
    bool Next(std::string *line)
    {
        if (at_ >= end_)
            return false;
        const char *stop = (const char *)memchr(at_, '\n', (size_t)(end_ - at_));
        const char *lineEnd = stop ? stop : end_;
        line->assign(at_, lineEnd);
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        // A final line end yields no extra empty line, but an empty line before it is still
        // returned.
        at_ = stop ? stop + 1 : end_;
        return true;
    }

private:
    const char *at_, *end_;
};

// A number as "%d" reads it: leading blanks, a sign and digits; false without digits or
// outside the int range.
bool ParseNumber(const std::string &line, int *out)
{
    const char *s = line.c_str();
    char *end = nullptr;
    errno = 0;
    long v = strtol(s, &end, 10);
    // Where long is 32 bits, ERANGE is what catches overflow; the range tests matter where long is
    // wider. Text after the digits is ignored, so "12 x" gives 12.
    if (end == s || errno == ERANGE || v < -2147483647L - 1 || v > 2147483647L)
        return false;
    *out = (int)v;
    return true;
}

} // namespace

void ParseContrastSettings(const char *text, size_t size, bool threeSlots, ContrastSettings *out)
{
    // Clearing everything first lets each early return below leave the remaining entries zero and
    // unread.
    memset(out, 0, sizeof *out);
    out->slotCount = threeSlots ? 3 : 1;
    LineReader lines(text, size);
    std::string line;
    if (!lines.Next(&line) || !lines.Next(&line))   // the tag and the count
        return;
    if (!lines.Next(&line))
        return;
    out->currentSlotRead = ParseNumber(line, &out->currentSlot);
    for (int s = 0; s < out->slotCount; s++)
        for (int e = 0; e < SLOT_ENTRIES; e++) {
            if (!lines.Next(&line))
                return;
            // A bad line still uses up its position, so later entries stay aligned.
            out->entryRead[s][e] = ParseNumber(line, &out->entries[s][e]);
        }
    if (threeSlots && lines.Next(&line)) {
        out->ownDefaultsRead = true;
        snprintf(out->ownDefaults, sizeof out->ownDefaults, "%.254s", line.c_str());
    }
}

bool ReadContrastSettingsFile(const char *path, ContrastSettings *out)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    std::string bytes;
    char chunk[8192];
    size_t n;
    // a settings file holds 775 short lines; anything far larger is not one of ours
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() < (1u << 20))
        bytes.append(chunk, n);
    fclose(f);
    ParseContrastSettings(bytes.data(), bytes.size(), IsThreeSlotPath(path), out);
    return true;
}

bool WriteContrastSettingsFile(const char *path, int currentSlot, const int (*slots)[SLOT_ENTRIES],
                               const char *ownDefaults)
{
    bool three = IsThreeSlotPath(path);
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    w.Line(kContrastSettingsTag);
    w.Number(three ? 3 : 1);
    w.Number(currentSlot);
    for (int s = 0; s < SLOT_COUNT; s++) {
        // A one-slot file holds only the current column: 3 + 257 + 1 = 261 lines.
        if (!three && s != currentSlot)
            continue;
        for (int e = 0; e < SLOT_ENTRIES; e++)
            w.Number(slots[s][e]);
    }
    char last[OWN_DEFAULTS_CHARS];
    snprintf(last, sizeof last, "%s", ownDefaults ? ownDefaults : "");
    w.Line(last);
    return w.Commit();
}
