// The format of the language files: lines of a row number, a colon and a text. Every colon
// is a candidate entry; its row number is read from the characters just before it (see
// ParseLanguageFile). Shared by both builds, which differ only in the two numbers passed.
#pragma once
#include <stddef.h>
#include <string>
#include <vector>

// One entry: its row number and its text, which runs from just after the colon to the end
// of the line or of the file (not zero-terminated; the bytes stay in the file's buffer).
typedef void (*LanguageEntryFn)(int row, const char *text, size_t length, void *context);

// Calls entry for every colon whose row number can be read, in file order (a row given
// twice is thus reported twice, the later last). The number is read from up to `positions`
// characters left of the colon, stopping early at a line end or the start of the file: a
// digit in the first position counts as units, in the second as tens, in the third as
// hundreds, a digit further left is ignored; an "x" in any of the positions adds xOffset;
// any other character is skipped. A colon with no digit in the first three positions is no
// entry. Returns the number of entries reported.
int ParseLanguageFile(const char *bytes, size_t size, int positions, int xOffset, LanguageEntryFn entry,
                      void *context);

// Copies an entry's text into out (outSize bytes, always zero-terminated, cut at
// outSize - 1 characters), turning backslashes into line feeds when lineBreaks is set.
void CopyLanguageText(char *out, size_t outSize, const char *text, size_t length, int lineBreaks);

// The items of a language-file text (an item list of a combo box, tab or list): the parts
// between its backslashes; a text without one is a single item.
std::vector<std::string> SplitLanguageItems(const std::string &text);
// Whether an item is a separator line of a list: hyphens only.
bool IsSeparatorItem(const std::string &item);
