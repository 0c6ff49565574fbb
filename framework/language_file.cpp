/*
 * Finds language entries in one forward scan for colons, reading each row number backwards from
 * its colon, and offers helpers that copy a text or split it at backslashes. The callback receives
 * pointers into the caller's buffer, so a text it wants to keep must be copied.
 */
#include "framework/language_file.h"

#include <string.h>

int ParseLanguageFile(const char *bytes, size_t size, int positions, int xOffset, LanguageEntryFn entry,
                      void *context)
{
    if (!bytes || !entry)
        return 0;
    static const int kPlace[3] = {1, 10, 100};
    int count = 0;
    for (size_t colon = 0; colon < size; colon++) {
        if (bytes[colon] != ':')
            continue;
        int row = 0;
        bool digit = false;
        // With three positions and an offset of 200, "x12:" adds 2, then 10, then 200 and gives
        // row 212. The second condition keeps the index from running below the start of the
        // buffer.
        for (int p = 1; p <= positions && (size_t)p <= colon; p++) {
            char c = bytes[colon - p];
            if (c == '\r' || c == '\n')
                break;
            if (c >= '0' && c <= '9') {
                if (p <= 3) {
                    row += (c - '0') * kPlace[p - 1];
                    digit = true;
                }
            } else if (c == 'x') {
                row += xOffset;
            }
        }
        if (!digit)
            continue;
        size_t start = colon + 1, end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            end++;
        entry(row, bytes + start, end - start, context);
        count++;
    }
    return count;
}

void CopyLanguageText(char *out, size_t outSize, const char *text, size_t length, int lineBreaks)
{
    if (!out || outSize == 0)
        return;
    // The zero size was refused above, so outSize - 1 cannot wrap around.
    if (length > outSize - 1)
        length = outSize - 1;
    for (size_t i = 0; i < length; i++) {
        char c = text[i];
        out[i] = lineBreaks && c == '\\' ? '\n' : c;
    }
    out[length] = 0;
}

std::vector<std::string> SplitLanguageItems(const std::string &text)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\\', start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return items;
        start = end + 1;
    }
}

bool IsSeparatorItem(const std::string &item)
{
    // The search finds nothing in an empty string either, hence the separate test.
    return !item.empty() && item.find_first_not_of('-') == std::string::npos;
}
