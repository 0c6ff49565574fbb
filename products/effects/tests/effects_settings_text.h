// The text of an effects product's settings file for tests: the header line, three sets and
// the slot the preview tabs show, as the settings file holds them. Each set carries the values
// of controls 0..309 (the control table's values where a row sets one, else 0, then the test's
// own), seven curves of the two points (0, 0) and (159, 159), the colour slots with Tolerance
// 50, empty hue ranges and no cross centres. Written beforehand, it keeps the first-run
// welcome from opening.
#pragma once
#include "products/effects/effects_controls.h"

#include <map>
#include <string>
#include <vector>

namespace effects_test {

struct EffectsSettings {
    EffectsSettings(const EffectsWindow &window, const char *header) : window(&window), header(header) {}

    const EffectsWindow *window;
    const char *header;          // the file's first line, e.g. "Grisella2.0"
    std::map<int, int> values;   // controls 0..309 that differ from the table's values
    int slot = 0;                // the set the preview tabs show

    std::vector<int> Set() const
    {
        std::vector<int> set(310, 0);
        for (size_t i = 0; i < window->controlCount; i++) {
            const ControlRow &row = window->controls[i].row;
            if (row.n >= 0 && row.n < 310 && row.value != CT_UNSET)
                set[row.n] = row.value;
        }
        for (const auto &v : values)
            if (v.first >= 0 && v.first < 310)
                set[v.first] = v.second;
        return set;
    }
    std::string Text() const
    {
        std::string text = std::string(header) + "\n3\n" + std::to_string(slot) + "\n";
        std::vector<int> set = Set();
        for (int s = 0; s < 3; s++) {
            for (int v : set)
                text += std::to_string(v) + "\n";
            for (int c = 0; c < 7; c++)
                text += "2\n0\n0\n159\n159\n";
            for (int k = 0; k < 45; k++)
                text += k % 5 == 4 ? "50\n" : "0\n";
            for (int k = 0; k < 63 + 12; k++)
                text += "0\n";
        }
        return text;
    }
};

// The text of a dialog-state file under the header: the default window size, the hand tool, no
// Own Defaults preset, then these values of the window-state controls 310..399; every other
// control keeps the value the window was built with (its line is no number).
inline std::string DialogStateText(const char *header, const std::map<int, int> &values)
{
    std::string text = std::string(header) + "\n0\n0\n0\n0\n0\nNone\n0\n0\n0\n0\n0\n0\n";
    for (int n = 310; n <= 399; n++) {
        auto v = values.find(n);
        text += v == values.end() ? std::string("-") : std::to_string(v->second);
        text += "\n";
    }
    return text + "0\n";
}

} // namespace effects_test
