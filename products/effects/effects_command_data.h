// What the commands of the effects products' layout controls need to know of the product:
// the type controls that only one product has, the check boxes that merge a Shadows and a
// Highlights slider, the colour boxes, the eyedropper targets of the Select page and the
// controls that the Quick Edit panel gathers from the pages. Data only; the commands
// themselves are shared (products/effects/window).
#pragma once

struct EffectsProfile;
struct FilterState;

// A check box that merges two sliders into one: checked, both show the merged caption and
// the second one hides; unchecked, each gets its own caption back. Captions are rows of the
// short language texts with the English text while the language files hold none.
struct MergedSliderPair {
    int check, first, second;
    int mergedRow, firstRow, secondRow;
    const char *merged, *firstText, *secondText;
};

// The Shadows and Highlights pairs of the six curve groups (Tone, Color, Bicolor, Red, Green,
// Blue), each merged into one Contrast slider by its link box: the first rows of a product's
// merged pairs.
#define EFFECTS_CONTRAST_PAIR(check, first, second)                                                                    \
    {check, first, second, 150, 151, 152, "Contrast", "Shadows", "Highlights"}
#define EFFECTS_CONTRAST_PAIRS                                                                                         \
    EFFECTS_CONTRAST_PAIR(27, 25, 26), EFFECTS_CONTRAST_PAIR(49, 46, 48), EFFECTS_CONTRAST_PAIR(118, 80, 88),          \
        EFFECTS_CONTRAST_PAIR(249, 247, 248), EFFECTS_CONTRAST_PAIR(255, 253, 254),                                    \
        EFFECTS_CONTRAST_PAIR(261, 259, 260)

// One step of the Quick Edit panel, in order: a control taken off its sheet, shown and placed
// at (dx, dy) from where it rests in the other Modes; or, with a value, a control set to it
// and its command sent (it then stays on its sheet). A control that a command before it
// placed (QUICK_EDIT_MOVE_FROM_PLACE) rests where that command left it: it is placed from
// there, and given back there.
enum { QUICK_EDIT_MOVE = -0x7fffffff, QUICK_EDIT_MOVE_FROM_PLACE = -0x7ffffffe };
struct QuickEditStep {
    int control;
    int dx, dy;
    int value;   // QUICK_EDIT_MOVE: a move
};

struct EffectsCommandData {
    // The type controls of one product (-1: the product has none): the conversion type, the
    // Lab FX type and its Double box, the Tonal Look type (a separator row at 5) and the
    // Aging seed button.
    int conversionType, labFxType, labFxDouble, tonalLook, agingSeed;
    const MergedSliderPair *mergedPairs;
    int mergedPairCount;
    // The colour boxes whose command opens the colour dialog; -1 ends the list.
    const int *colourBoxes;
    // The eyedropper targets of the Select page's sheets: first, first + 1, ... (one per sheet).
    int selectTargetFirst, selectTargetCount;
    // The Quick Edit panel: the steps that gather it (the Select page's part is shared).
    const QuickEditStep *quickEdit;
    int quickEditCount;
    // The main tab's texts by Mode (short text rows, with the English while none is loaded):
    // Easy, Advanced and Advanced+ (-1: the product has no such Mode).
    int easyTabRow, advancedTabRow, groupTabRow;
    const char *easyTab, *advancedTab, *groupTab;
    // The commands of the product's own controls, asked before the shared ones (null: none):
    // the handler's result, or NOT_MINE for a control that is not one of them.
    int (*ProductCommand)(FilterState *state, const EffectsProfile &profile, int control, int previous);
};
