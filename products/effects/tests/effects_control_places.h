// What the layout commands of the effects products may change on each control, as one record
// per control slot: place, size, state, sheet and caption. Tests take the records before and
// after a round of commands and list the controls whose records differ.
#pragma once
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "products/effects/window/effects_window_ids.h"

#include <string>
#include <vector>

namespace effects_test {

struct PlacedControl {
    int x = 0, y = 0, w = 0, h = 0, state = 0, owner = 0, sheet = 0;
    std::string text;
    bool operator==(const PlacedControl &o) const
    {
        return x == o.x && y == o.y && w == o.w && h == o.h && state == o.state && owner == o.owner &&
               sheet == o.sheet && text == o.text;
    }
};

// Every control slot's record (empty for a slot not in use). The preset list's items and the
// render time are not part of it: Easy Mode fills the one, every render writes the other.
inline std::vector<PlacedControl> PlacedControls()
{
    std::vector<PlacedControl> out(CONTROL_SLOTS);
    for (int n = 0; n < CONTROL_SLOTS; n++)
        if (GetUsedControl(n))
            out[n] = {GetControlPosition(n, 0), GetControlPosition(n, 1), GetControlPosition(n, 2),
                      GetControlPosition(n, 3), GetControlState(n), GetSheetOwner(n, 0), GetSheetOwner(n, 1),
                      n == EC_PRESET_LIST || n == EC_TIMING_TEXT ? std::string() : std::string(GetControlText(n))};
    return out;
}

// The controls whose records differ, each described ("control 83 at (405, 186) 94x10, state
// -1, sheet 352/3, "Balance" became ...").
inline std::vector<std::string> PlacementChanges(const std::vector<PlacedControl> &before,
                                                    const std::vector<PlacedControl> &after)
{
    auto describe = [](const PlacedControl &c) {
        return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") " + std::to_string(c.w) + "x" +
               std::to_string(c.h) + ", state " + std::to_string(c.state) + ", sheet " + std::to_string(c.owner) +
               "/" + std::to_string(c.sheet) + ", \"" + c.text.substr(0, 40) + "\"";
    };
    std::vector<std::string> out;
    for (size_t n = 0; n < before.size() && n < after.size(); n++)
        if (!(before[n] == after[n]))
            out.push_back("control " + std::to_string(n) + " at " + describe(before[n]) + " became " +
                          describe(after[n]));
    return out;
}

} // namespace effects_test
