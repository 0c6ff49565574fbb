#include "products/colour_correction/settings_file.h"
#include "framework/safe_text_writer.h"

#include <ctype.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

const char kCastSettingsTag[] = "Tintora2.03";

namespace {

enum {
    LINE_METHOD = 2,
    LINE_FIRST_BOX = 3,       // 3..8
    LINE_ONE = 9,
    LINE_FIRST_VALUE = 10,    // 10..129
    LINE_OWN_DEFAULTS = LINE_FIRST_VALUE + CAST_SETTINGS_VALUES,
    // A settings file is a few hundred bytes; more than this is not one of ours, and what
    // lies beyond it is never looked at.
    MAX_FILE_BYTES = 1 << 20,
};

// The lines of a text: each without its line end (LF, CR LF or a lone CR); ended tells
// whether a line end followed it.
struct Lines {
    const char *at, *end;
    bool Next(const char **line, size_t *length, bool *ended)
    {
        if (at >= end)
            return false;
        const char *start = at;
        while (at < end && *at != '\n' && *at != '\r')
            at++;
        *line = start;
        *length = (size_t)(at - start);
        *ended = at < end;
        if (at < end && *at == '\r')
            at++;
        else if (at < end && *at == '\n')
            at++;
        else
            return true;
        if (at[-1] == '\r' && at < end && *at == '\n')
            at++;
        return true;
    }
};

// The number a line starts with, as "%d" reads it (blanks before it, anything after it);
// false when it starts with none. Values beyond int are held at its ends.
bool NumberOfLine(const char *line, size_t length, int *out)
{
    char text[32];
    size_t i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t'))
        i++;
    size_t n = 0;
    while (i < length && n + 1 < sizeof text)
        text[n++] = line[i++];
    text[n] = 0;
    if (!n || !(isdigit((unsigned char)text[0]) || ((text[0] == '-' || text[0] == '+') && isdigit((unsigned char)text[1]))))
        return false;
    errno = 0;
    long v = strtol(text, nullptr, 10);
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    *out = (int)v;
    return true;
}

bool HasText(const char *line, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if (!isspace((unsigned char)line[i]))
            return true;
    return false;
}

int Component(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

} // namespace

bool IsOlderSettingsTag(const char *line)
{
    // byte by byte, as unsigned bytes, up to and including the tag's terminating zero
    const unsigned char *a = (const unsigned char *)line, *b = (const unsigned char *)kCastSettingsTag;
    for (size_t i = 0;; i++) {
        if (a[i] != b[i])
            return a[i] < b[i];
        if (!b[i])
            return true;   // equal
    }
}

int InvertedOlderMode(int storedMode)
{
    return storedMode == 0 ? 1 : 0;
}

void ParseCastSettings(const char *text, size_t size, CastSettings *out)
{
    CastSettings &s = *out;
    s = CastSettings();
    s.source[0] = s.source[1] = s.source[2] = 128;
    s.target[0] = s.target[1] = s.target[2] = 128;
    Lines lines = {text, text + size};
    const char *line;
    size_t length;
    int number = 0, boxParts = 0;
    bool ended;
    for (int lineNo = 1; lines.Next(&line, &length, &ended); lineNo++) {
        if (lineNo == 1) {
            // the tag line as a buffer of 254 characters holds it, its line end kept
            char tag[CAST_SETTINGS_TAG_CHARS];
            size_t n = length < sizeof tag - 2 ? length : sizeof tag - 2;
            memcpy(tag, line, n);
            tag[n] = 0;
            if (ended || n < length)
                strcat(tag, "\n");
            s.olderFile = IsOlderSettingsTag(tag);
        } else if (lineNo == LINE_METHOD) {
            s.methodRead = NumberOfLine(line, length, &s.method);
        } else if (lineNo < LINE_ONE) {
            int k = lineNo - LINE_FIRST_BOX;
            int *box = k < 3 ? s.source : s.target;
            if (NumberOfLine(line, length, &number)) {
                box[k % 3] = Component(number);
                boxParts++;
            }
            s.boxesRead = boxParts == 6;
        } else if (lineNo == LINE_ONE) {
            continue;   // the number 1, dropped
        } else if (lineNo < LINE_OWN_DEFAULTS) {
            int n = lineNo - LINE_FIRST_VALUE;
            if (HasText(line, length))
                s.hasValues = true;
            s.valueRead[n] = NumberOfLine(line, length, &s.values[n]);
        } else if (lineNo == LINE_OWN_DEFAULTS) {
            size_t n = length < sizeof s.ownDefaults - 1 ? length : sizeof s.ownDefaults - 1;
            memcpy(s.ownDefaults, line, n);
            s.ownDefaults[n] = 0;
            s.hasOwnDefaults = true;
        } else {
            break;
        }
    }
}

bool ReadCastSettingsFile(const char *path, CastSettings *out)
{
    FILE *f = path && path[0] ? fopen(path, "rb") : nullptr;
    if (!f)
        return false;
    std::string bytes;
    char buffer[4096];
    size_t n;
    while (bytes.size() < MAX_FILE_BYTES && (n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    ParseCastSettings(bytes.data(), bytes.size(), out);
    return true;
}

bool WriteCastSettingsFile(const char *path, int method, const int source[3], const int target[3],
                           const int values[CAST_SETTINGS_VALUES], const char *ownDefaults)
{
    SafeTextWriter w(path);
    if (!w.IsOpen())
        return w.Commit();
    w.Line(kCastSettingsTag);
    w.Number(method);
    for (int k = 0; k < 3; k++)
        w.Number(source[k]);
    for (int k = 0; k < 3; k++)
        w.Number(target[k]);
    w.Number(1);
    for (int n = 0; n < CAST_SETTINGS_VALUES; n++)
        w.Number(values[n]);
    w.Line(ownDefaults ? ownDefaults : "");
    return w.Commit();
}
