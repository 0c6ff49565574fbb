// The effects products' language texts as the window code reads them: a row of the long or
// short language table, or the English text given by the caller while the table holds no
// such row (the language files are not loaded yet, or they lack the row).
#pragma once

struct EffectsProfile;

// Row `row` of a text array (a language table), or english when the array is missing, the
// row lies outside it or is empty.
const char *LanguageText(int array, int row, const char *english);
// The same for the profile's long (help texts, messages) and short (menu entries, labels)
// language tables.
const char *LongText(const EffectsProfile &profile, int row, const char *english);
const char *ShortText(const EffectsProfile &profile, int row, const char *english);
