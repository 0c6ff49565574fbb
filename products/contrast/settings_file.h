// Depthon's one text format for its settings file "Depthon.ini" (three preview slots), its
// presets "*.dpp" and its per-image logs (one slot); a tag line and then one item a line,
// numbers as "%d\n":
//   1       the tag "Depthon1.0" (read into 254 characters and not checked)
//   2       the slot count: 3 or 1 (written, never consulted: the file's name decides)
//   3       the current slot when written
//   4 ..    three slots: entries 0..256 of slot 0, then of slot 1, then of slot 2; one slot:
//           entries 0..256 of the current slot
//   last    the Own Defaults path (an empty line when none is set)
// Entries of a slot: 0..239 the values of controls 0..239 (the colour boxes as the colours
// they show), 240..255 host and framework controls (never applied), 256 -1 once the slot
// holds settings.
// The reader is bounded and forgiving: a file that ends early gives the entries it holds and
// marks the rest unread, so that they are never applied; a line that holds no number is
// unread too.
#pragma once
#include <stddef.h>

enum {
    SLOT_ENTRIES = 257,
    SLOT_FILLED_ENTRY = 256,     // -1 once the slot holds settings
    SLOT_COUNT = 3,
    SLOT_APPLIED_CONTROLS = 240, // entries 0..239 go back to the controls
    SETTINGS_TAG_CHARS = 254,
    OWN_DEFAULTS_CHARS = 256,    // a path of at most 254 characters read, its end
};

extern const char kContrastSettingsTag[];   // "Depthon1.0"

struct ContrastSettings {
    int slotCount;                        // 3 or 1, as the file's name decides
    int currentSlot;                      // line 3; currentSlotRead false when missing
    bool currentSlotRead;
    int entries[SLOT_COUNT][SLOT_ENTRIES];
    bool entryRead[SLOT_COUNT][SLOT_ENTRIES];
    bool ownDefaultsRead;                 // three-slot files only
    char ownDefaults[OWN_DEFAULTS_CHARS];
};

// Whether a path is read and written with three slots: it ends in exactly ".ini".
bool IsThreeSlotPath(const char *path);
// Reads a file; false when it cannot be opened (nothing read). slotCount follows the path.
bool ReadContrastSettingsFile(const char *path, ContrastSettings *out);
// The same from the bytes of a file; threeSlots as the path would decide.
void ParseContrastSettings(const char *text, size_t size, bool threeSlots, ContrastSettings *out);
// Writes the file through the safe writer: the tag, the count (3 or 1 by the path), the
// current slot, the slots (all three, or the current one alone) and the Own Defaults path.
// False when it could not be written (reported; the old file stays).
bool WriteContrastSettingsFile(const char *path, int currentSlot, const int (*slots)[SLOT_ENTRIES],
                               const char *ownDefaults);
