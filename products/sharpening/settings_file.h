// The one text format of Keenwick's settings file "Keenwick2.ini" (three preview slots),
// its presets and per-image logs ("*.kwp", one slot): a tag line, the slot count, the current
// slot, 240 values per slot (controls 0..239 in id order) and the Own Defaults path, one item
// per line, numbers as "%d". Files of the first version have no tag and 118 values. No window
// types: the window code copies the slots between this store and the numbered array
// SettingsStore, and writes the lines through the framework's safe writer.
#pragma once
#include <string>
#include <vector>

enum {
    KW_FILE_VALUES = 240,       // controls 0..239 per slot
    KW_V1_FILE_VALUES = 118,    // controls 0..117 in a file of the first version
    KW_STORE_ROWS = 257,        // rows 0..255 and the filled marker 256
    KW_STORE_FILLED = 256,      // -1 once the slot holds settings, 0 while it never did
    KW_SLOT_COUNT = 3,
};

// SettingsStore: one column of 257 ints per preview slot.
struct KeenwickStore {
    int cell[KW_SLOT_COUNT][KW_STORE_ROWS];
};

// What a read found.
struct KeenwickFileRead {
    bool version1 = false;      // no tag line: the first version's 118 values
    int slot = 0;               // the slot the values went into (a settings file: its saved slot)
    int valuesRead = 0;         // values that came from the file
    std::string ownDefaults;    // the Own Defaults path (settings file only)
};

// Whether a path names the settings file (it ends in ".ini", in any case) rather than a
// preset or a log.
bool IsSettingsFilePath(const char *path);

// Reads a file's bytes into the store. A settings file (isSettingsFile) fills all three slots
// and marks them filled, and gives its saved slot (held to 0..2) and the Own Defaults path
// (its line end removed, at most 255 characters); a preset or log fills the current slot,
// whose row 230 then names that slot; a file of the first version fills rows 0..117 of the
// current slot. A value that cannot be read repeats the last number read; a file that ends
// early leaves the rest of the store as it was. The file is tagged only when its first line is
// exactly the tag followed by its line break.
KeenwickFileRead ReadKeenwickSettings(const std::string &bytes, bool isSettingsFile, int currentSlot,
                                      KeenwickStore &store);

// The lines of a file: the tag, the slot count (3 or 1), the current slot, the values of all
// three slots (settings file) or of the current one, and the Own Defaults path.
std::vector<std::string> KeenwickSettingsLines(const KeenwickStore &store, bool isSettingsFile, int currentSlot,
                                               const std::string &ownDefaults);
