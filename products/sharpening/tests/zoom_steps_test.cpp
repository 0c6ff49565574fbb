// The zoom buttons step through the combo's entries; the split pick's strips and amounts.
#include "products/sharpening/zoom_steps.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The entries a run of presses passes, from an entry.
std::vector<int> Presses(int entry, int count, bool out)
{
    std::vector<int> seen;
    Zoom zoom = ZoomOfEntry(entry);
    for (int i = 0; i < count; i++) {
        zoom = out ? ZoomOutStep(zoom, false, false) : ZoomInStep(zoom, false, false);
        seen.push_back(EntryOfZoom(zoom));
    }
    return seen;
}

TEST(KeenwickZoomSteps, TheButtonsStepThroughEveryEntryOfTheCombo)
{
    // "-" from 3200%: 1600, 1200, 800 .. 200, 100, 50 .. 8% (z 12), 7% (z 14), 6% (z 16), and 6%
    // stays
    EXPECT_EQ(Presses(0, 25, true), (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14,
                                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 24, 24}));
    // "+" from 6% back up to 3200%, which stays
    EXPECT_EQ(Presses(24, 25, false), (std::vector<int>{23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11,
                                                        9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0,  0}));
    // 12% (z 8) -> 11% (z 9); every entry maps back to itself
    EXPECT_EQ(EntryOfZoom(ZoomOutStep(ZoomOfEntry(18), false, false)), 19);
    for (int entry = 0; entry <= 26; entry++)
        if (entry != 10 && entry != 25)
            EXPECT_EQ(EntryOfZoom(ZoomOfEntry(entry)), entry) << entry;
}

TEST(KeenwickZoomSteps, CtrlAndShiftJumpToTheEnds)
{
    const Zoom reduced = ZoomOfEntry(14), magnified = ZoomOfEntry(5), full = ZoomOfEntry(11);
    EXPECT_EQ(EntryOfZoom(ZoomOutStep(reduced, true, false)), 24);   // Ctrl: 6%
    EXPECT_EQ(EntryOfZoom(ZoomOutStep(reduced, false, true)), 26);   // Shift: Fit
    EXPECT_EQ(EntryOfZoom(ZoomOutStep(magnified, true, false)), 11); // magnified: 100%
    EXPECT_EQ(EntryOfZoom(ZoomInStep(reduced, true, false)), 11);    // reduced: 100%
    EXPECT_EQ(EntryOfZoom(ZoomInStep(full, false, true)), 0);        // 100%: 3200%
    EXPECT_EQ(EntryOfZoom(ZoomInStep(magnified, true, false)), 0);
}

TEST(KeenwickZoomSteps, TheStripUnderThePointAndItsAmount)
{
    // a span of 103 pixels from 10: strips of 20 (the fifth takes the last 23)
    EXPECT_EQ(SplitStripAt(7, 10, 0, 10, 113, 0, 50), 1);
    EXPECT_EQ(SplitStripAt(7, 29, 0, 10, 113, 0, 50), 1);
    EXPECT_EQ(SplitStripAt(7, 30, 0, 10, 113, 0, 50), 2);
    EXPECT_EQ(SplitStripAt(9, 69, 0, 10, 113, 0, 50), 3);
    EXPECT_EQ(SplitStripAt(8, 112, 0, 10, 113, 0, 50), 5);
    EXPECT_EQ(SplitStripAt(12, 112, 9, 10, 113, 0, 50), 1);   // horizontal: by y
    EXPECT_EQ(SplitStripAt(13, 0, 49, 10, 113, 0, 50), 5);
    const int amounts[5] = {StripAmount(1, 151), StripAmount(2, 151), StripAmount(3, 151), StripAmount(4, 151),
                            StripAmount(5, 151)};
    EXPECT_EQ(amounts[0], 0);
    EXPECT_EQ(amounts[1], 75);
    EXPECT_EQ(amounts[2], 151);
    EXPECT_EQ(amounts[3], 226);   // 453 / 2
    EXPECT_EQ(amounts[4], 302);
}

}   // namespace
