// The text of a settings file "Grisella.ini" for tests: the header line, three sets and the
// slot the preview tabs show, as the settings file holds them. Each set carries the values of
// controls 0..309 (the control table's values where a row sets one, else 0, then the test's
// own), seven curves of the two points (0, 0) and (159, 159), the colour slots with Tolerance
// 50, empty hue ranges and no cross centres. Written beforehand, it keeps the first-run
// welcome from opening.
#pragma once
#include "products/black_white/control_table.h"

#include <map>
#include <string>
#include <vector>

namespace grisella_test {

struct GrisellaSettings {
    std::map<int, int> values;   // controls 0..309 that differ from the table's values
    int slot = 0;                // the set the preview tabs show

    std::vector<int> Set() const
    {
        std::vector<int> set(310, 0);
        for (size_t i = 0; i < kBlackWhiteWindow.controlCount; i++) {
            const ControlRow &row = kBlackWhiteWindow.controls[i].row;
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
        std::string text = "Grisella2.0\n3\n" + std::to_string(slot) + "\n";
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

} // namespace grisella_test
