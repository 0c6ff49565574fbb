// The effects products' help texts as the language files hold them: which long-text row
// describes a control (row n is the hover help of control n, except for the groups of
// controls that share one row), and the controls of a window as a plain control table, for
// the language-file checks and the manual generator. No Win32 types: the native manual tool
// includes it too.
#pragma once
#include <vector>

#include "framework/control_table.h"
#include "products/effects/effects_controls.h"

// Long-text rows that stand for a whole group of controls: the twelve preset combos of the
// quick modes, their "More..." links and the colour boxes of the Select page with their frame.
enum EffectsSharedHelpRows {
    HELP_ROW_PRESET_COMBOS = 170,    // combos 170..182
    HELP_ROW_MORE_LINKS = 189,       // links 189..200
    HELP_ROW_COLOUR_BOXES = 150,     // boxes 150..157 and their frame 158
};

// The long-text row that holds the hover help of control n.
inline int EffectsHelpRow(int n)
{
    if (n >= 170 && n <= 182)
        return HELP_ROW_PRESET_COMBOS;
    if (n >= 189 && n <= 200)
        return HELP_ROW_MORE_LINKS;
    if (n >= 150 && n <= 158)
        return HELP_ROW_COLOUR_BOXES;
    return n;
}

// The window's control rows in table order; with ownHelpOnly, only the controls whose help
// is their own row (the others are described by the row that stands for their group).
inline std::vector<ControlRow> EffectsControlRows(const EffectsWindow &window, bool ownHelpOnly = false)
{
    std::vector<ControlRow> rows;
    for (size_t i = 0; i < window.controlCount; i++) {
        const ControlRow &row = window.controls[i].row;
        if (!ownHelpOnly || EffectsHelpRow(row.n) == row.n)
            rows.push_back(row);
    }
    return rows;
}

inline ControlTable AsControlTable(const std::vector<ControlRow> &rows)
{
    return ControlTable{rows.data(), rows.size()};
}
