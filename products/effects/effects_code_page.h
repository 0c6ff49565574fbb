// The product tables' texts (preset, category and group names) are written in UTF-8, while the
// windows, menus and titles of the programs show text in the ANSI code page 1252. Every such
// name goes through here before it is shown, so that "Grün" and "Weiß" read right.
#pragma once

// The text in code page 1252: a pointer that stays valid for the process (the converted texts
// are kept, one per table text). Characters outside code page 1252 become "?"; a text that
// is plain ASCII is returned as it is.
const char *WindowsTextOf(const char *utf8);
