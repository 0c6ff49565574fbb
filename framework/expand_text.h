// Text expansion: every text the framework shows or hands to the system passes through
// ExpandText, which replaces the "!" codes (information strings, year, image size and mode)
// and decodes "&" character references into Windows code page 1252.
#pragma once

enum {
    EXPAND_TEXT_CHARS = 1024,   // the result holds at most 1,023 characters
};

// The expanded text in a static buffer that the next call overwrites (not re-entrant).
const char *ExpandText(const char *text);
// text without a trailing "..." in a static buffer of 512 bytes (cut to 511 characters).
const char *StripTitleEllipsis(const char *text);
// The folder of the running program with its trailing backslash (InfoStrings slot 12),
// empty when the program's path has no backslash. Refreshed by every call.
const char *GetProgramFolder();
// Cuts a program path after its last backslash into out (256 bytes); "" without one.
void ProgramFolderOfPath(const char *path, char *out);
