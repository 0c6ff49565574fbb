// Keenwick's settings, preset and log files: reading them into the slot store and the lines
// that write them.
#include "products/sharpening/settings_file.h"
#include "products/sharpening/control_table.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The file's lines one after another: each number line read as "%d" reads it, a line that
// holds no number repeats the last number read, and the end of the file ends the reading.
class LineReader {
public:
    explicit LineReader(const std::string &bytes) : bytes_(bytes) {}
    // The next line without its line end; false at the end of the file. ended tells whether
    // the line had a line break.
    bool Line(std::string *out, bool *ended = nullptr)
    {
        if (at_ >= bytes_.size())
            return false;
        size_t end = bytes_.find('\n', at_);
        const bool broke = end != std::string::npos;
        if (!broke)
            end = bytes_.size();
        *out = bytes_.substr(at_, end - at_);
        if (!out->empty() && out->back() == '\r')
            out->pop_back();
        at_ = broke ? end + 1 : end;
        if (ended)
            *ended = broke;
        return true;
    }
    bool Number(int *out)
    {
        std::string line;
        if (!Line(&line))
            return false;
        const char *s = line.c_str();
        char *end = nullptr;
        const long v = strtol(s, &end, 10);
        if (end != s) {
            last_ = v < -2147483647L ? -2147483647 : v > 2147483647L ? 2147483647 : (int)v;
            haveLast_ = true;
        }
        if (!haveLast_)
            return false;
        *out = last_;
        return true;
    }
    // Reads count values into rows 0.. of a slot; the number read.
    int Values(int *column, int count)
    {
        int read = 0;
        while (read < count && Number(&column[read]))
            read++;
        return read;
    }

private:
    const std::string &bytes_;
    size_t at_ = 0;
    int last_ = 0;
    bool haveLast_ = false;
};

int Slot(int v) { return v < 0 ? 0 : v >= KW_SLOT_COUNT ? KW_SLOT_COUNT - 1 : v; }

}   // namespace

bool IsSettingsFilePath(const char *path)
{
    const size_t n = strlen(path);
    return n >= 4 && path[n - 4] == '.' && tolower((unsigned char)path[n - 3]) == 'i' &&
           tolower((unsigned char)path[n - 2]) == 'n' && tolower((unsigned char)path[n - 1]) == 'i';
}

KeenwickFileRead ReadKeenwickSettings(const std::string &bytes, bool isSettingsFile, int currentSlot,
                                      KeenwickStore &store)
{
    KeenwickFileRead result;
    currentSlot = Slot(currentSlot);
    result.slot = currentSlot;
    LineReader reader(bytes);
    std::string first;
    bool ended = false;
    reader.Line(&first, &ended);
    // exactly the tag and its line break ("Keenwick2.0 " with a blank is the first version)
    result.version1 = !(ended && first == KEENWICK_FILE_TAG);
    int ignored = 0;
    if (result.version1) {
        reader.Number(&ignored);
        result.valuesRead = reader.Values(store.cell[currentSlot], KW_V1_FILE_VALUES);
        return result;
    }
    if (isSettingsFile) {
        int saved = currentSlot;
        reader.Number(&ignored);
        if (reader.Number(&saved))
            result.slot = Slot(saved);
        for (int s = 0; s < KW_SLOT_COUNT; s++) {
            result.valuesRead += reader.Values(store.cell[s], KW_FILE_VALUES);
            store.cell[s][KW_STORE_FILLED] = -1;
        }
        std::string path;
        if (result.valuesRead == KW_SLOT_COUNT * KW_FILE_VALUES && reader.Line(&path))
            result.ownDefaults = path.substr(0, 255);
        return result;
    }
    reader.Number(&ignored);
    reader.Number(&ignored);
    result.valuesRead = reader.Values(store.cell[currentSlot], KW_FILE_VALUES);
    // applying it never switches the preview tab
    store.cell[currentSlot][230] = currentSlot;
    return result;
}

std::vector<std::string> KeenwickSettingsLines(const KeenwickStore &store, bool isSettingsFile, int currentSlot,
                                               const std::string &ownDefaults)
{
    currentSlot = Slot(currentSlot);
    std::vector<std::string> lines = {KEENWICK_FILE_TAG, isSettingsFile ? "3" : "1", std::to_string(currentSlot)};
    for (int s = 0; s < KW_SLOT_COUNT; s++) {
        if (!isSettingsFile && s != currentSlot)
            continue;
        for (int row = 0; row < KW_FILE_VALUES; row++)
            lines.push_back(std::to_string(store.cell[s][row]));
    }
    lines.push_back(ownDefaults);
    return lines;
}
