/*
 * Both profile lookups only choose a table number and hand it to one guarded read, which gives
 * back the caller's own pointer when the row cannot be used.
 */
#include "products/effects/window/effects_texts.h"
#include "products/effects/effects_controls.h"
#include "products/effects/effects_profile.h"
#include "imaging/arrays.h"

const char *LanguageText(int array, int row, const char *english)
{
    if (array < 0 || array > 99 || row < 0 || !GetArrayData(array) || row >= GetArrayInfo(array, ARRAYINFO_WIDTH))
        return english;
    const char *text = GetArrayText(array, row);
    return text && *text ? text : english;
}

const char *LongText(const EffectsProfile &profile, int row, const char *english)
{
    // Without a window profile the number becomes -1, which the range check answers with the
    // English text.
    return LanguageText(profile.window ? profile.window->language.textArray : -1, row, english);
}

const char *ShortText(const EffectsProfile &profile, int row, const char *english)
{
    return LanguageText(profile.window ? profile.window->language.shortTextArray : -1, row, english);
}
