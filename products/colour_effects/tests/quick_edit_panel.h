// Where Huevara's Quick Edit panel puts the controls it gathers: each moved by its offset from
// its place in Advanced Mode (with Low Sat. and High Sat. merged into the Balance slider), taken
// off its sheet and shown.
#pragma once
#include <gtest/gtest.h>
#include "products/effects/tests/effects_control_places.h"
#include "framework/controls.h"

#include <vector>

namespace huevara_test {

struct QuickEditMove {
    int control, dx, dy;
};
inline const QuickEditMove kQuickEditMoves[] = {
    {160, -3, -14},   // the Main page's preset arrow
    {20, 0, -146},    // Tone: Brightness, Shadows, Highlights and their link
    {25, 0, -146},  {26, 0, -146}, {27, 0, -146},
    {132, 0, -2},     // Color Warmth: Cool/Warm and Green/Mag.
    {34, 0, -2},
    {82, 0, -86},     // Saturation and the Balance
    {83, 0, -91},
};

// The panel as Quick Edit shows it, against the records taken in Advanced Mode.
inline void ExpectQuickEditPanel(const std::vector<effects_test::PlacedControl> &advanced)
{
    for (const QuickEditMove &move : kQuickEditMoves) {
        SCOPED_TRACE(move.control);
        EXPECT_EQ(-1, GetSheetOwner(move.control, 0)) << "off its sheet";
        EXPECT_NE(0, GetControlState(move.control)) << "shown";
        EXPECT_EQ(advanced[move.control].x + move.dx, GetControlPosition(move.control, 0));
        EXPECT_EQ(advanced[move.control].y + move.dy, GetControlPosition(move.control, 1));
    }
    EXPECT_STREQ("Balance", GetControlText(83));
    EXPECT_EQ(0, GetControlState(133)) << "High Sat. merged into the Balance";
}

} // namespace huevara_test
