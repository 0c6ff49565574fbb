// Tintora's one text format for its settings file "Tintora.ini", its presets "*.tnp" and its
// per-image logs: a tag line and then one value per line, each as "%d\n":
//   1        the tag "Tintora2.03"
//   2        the cast measuring method (combo 31)
//   3..5     red, green and blue of the source box (30)
//   6..8     red, green and blue of the target box (32)
//   9        the number 1
//   10..129  the values of controls 0..119 (control n on line n + 10)
//   130      the Own Defaults preset path (an empty line when none is set)
// The reader is bounded and forgiving: a file that ends early gives what it holds, a line that
// holds no number leaves its value unread, box components are held to 0..255, and the path
// line loses only its line end.
#pragma once
#include <stddef.h>

enum {
    CAST_SETTINGS_VALUES = 120,        // controls 0..119
    OWN_DEFAULTS_PATH_CHARS = 256,     // 255 characters and the end
    CAST_SETTINGS_TAG_CHARS = 254,     // the buffer the tag line is read into
};

extern const char kCastSettingsTag[];   // "Tintora2.03"

struct CastSettings {
    int method;                          // line 2; when unread, methodRead is false
    bool methodRead;
    int source[3], target[3];            // red, green, blue, each 0..255
    bool boxesRead;                      // all six components were read
    // true when the file holds lines for the control values (it went on past line 9)
    bool hasValues;
    int values[CAST_SETTINGS_VALUES];
    bool valueRead[CAST_SETTINGS_VALUES];
    // The tag line compares lower than or equal to the current tag (byte by byte, unsigned,
    // up to the tag's end): a file of an older version, whose Mode value (control 28) means
    // the opposite. The stored values are as the file holds them.
    bool olderFile;
    bool hasOwnDefaults;                 // line 130 was there
    char ownDefaults[OWN_DEFAULTS_PATH_CHARS];
};

// Reads a file; false when it cannot be opened (nothing read).
bool ReadCastSettingsFile(const char *path, CastSettings *out);
// The same from text in memory (the whole file's bytes).
void ParseCastSettings(const char *text, size_t size, CastSettings *out);
// Whether a tag line (as read, with its line end) marks an older file.
bool IsOlderSettingsTag(const char *line);
// The Mode value of an older file as the current version reads it: 0 becomes 1, anything
// else 0.
int InvertedOlderMode(int storedMode);

// Writes every line of the format through the safe writer (a temporary file replaces the
// target): values are controls 0..119. False when the file could not be written (reported).
bool WriteCastSettingsFile(const char *path, int method, const int source[3], const int target[3],
                           const int values[CAST_SETTINGS_VALUES], const char *ownDefaults);
