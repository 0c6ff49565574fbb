// The rules by which Radiora's controls follow each other: the Auto Mask rows and the rows the
// Fine-Tune sliders choose back (at the edges of each band), the sliders of each mask method,
// and the hover help texts by control, mode and method.
#include <gtest/gtest.h>
#include "products/lighting/control_ids.h"
#include "products/lighting/control_link_rules.h"

namespace {

int Follow(int slider, int value, int combo, int antiHalo = 0, int shift = 0)
{
    int cv[256] = {};
    cv[RC_ANTI_HALO] = antiHalo;
    cv[RC_SHIFT] = shift;
    cv[slider] = value;
    AutoMaskFollow out[2];
    const int n = AutoMaskFollowing(slider, cv, out);
    for (int i = 0; i < n; i++)
        if (out[i].combo == combo)
            return out[i].row;
    return -1;
}

TEST(RadioraControlLinks, EachSliderBandChoosesItsAutoMaskRow)
{
    const struct {
        int slider, value, combo, row;
    } cases[] = {
        // Radius: Very Fine below 150, Fine below 450, Normal below 750, Large below 1500
        {RC_MASK_RADIUS, 149, 134, 0}, {RC_MASK_RADIUS, 150, 134, 1}, {RC_MASK_RADIUS, 749, 134, 2},
        {RC_MASK_RADIUS, 990, 134, 3}, {RC_MASK_RADIUS, 1500, 134, 4},
        // Threshold: 100 Normal, 150 Very Flat, 130 Flat, 148 still Flat
        {RC_THRESHOLD, 31, 130, 0}, {RC_THRESHOLD, 54, 130, 1}, {RC_THRESHOLD, 100, 130, 2},
        {RC_THRESHOLD, 130, 130, 3}, {RC_THRESHOLD, 148, 130, 3}, {RC_THRESHOLD, 150, 130, 4},
        // Color Filter by hue: Yellow 21..63, Green 64..105, Cyan 106..148, Blue 149..191,
        // Magenta 192..234, Red otherwise
        {RC_COLOR_FILTER, 20, 135, 0}, {RC_COLOR_FILTER, 21, 135, 5}, {RC_COLOR_FILTER, 85, 135, 1},
        {RC_COLOR_FILTER, 148, 135, 3}, {RC_COLOR_FILTER, 149, 135, 2}, {RC_COLOR_FILTER, 234, 135, 4},
        {RC_COLOR_FILTER, 235, 135, 0},
        {RC_LIGHT_RANGE, 49, 131, 0}, {RC_LIGHT_RANGE, 50, 131, 1},
        // Shadow Shift by Shift
        {RC_SHIFT, 11, 133, 0}, {RC_SHIFT, 12, 133, 1}, {RC_SHIFT, 61, 133, 2}, {RC_SHIFT, 62, 133, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Follow(c.slider, c.value, c.combo), c.row) << c.slider << " = " << c.value;
}

TEST(RadioraControlLinks, AntiHaloFollowsBothItsSliders)
{
    const struct {
        int antiHalo, shift, row;
    } cases[] = {
        {0, 11, 0},  {0, 12, 1},  {0, 36, 1}, {0, 37, 2}, {0, 62, 3},   // Method 1 by Shift
        {60, 0, 4},  {62, 0, 5},                                        // Method 2 Weak, Strong
        {50, 25, 6}, {61, 36, 6}, {62, 1, 7}, {10, 37, 7}, {75, 50, 7},  // Combined
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Follow(RC_ANTI_HALO, c.antiHalo, 132, c.antiHalo, c.shift), c.row) << c.antiHalo << "/" << c.shift;
        EXPECT_EQ(Follow(RC_SHIFT, c.shift, 132, c.antiHalo, c.shift), c.row) << c.antiHalo << "/" << c.shift;
    }
    EXPECT_EQ(Follow(RC_STRETCH, 1, 130), -1);   // no combo follows Stretch
}

TEST(RadioraControlLinks, EveryAutoMaskRowSetsValuesThatChooseItBack)
{
    // a preset's values, moved back through the sliders, land on the same row (the Details
    // radius below the slider's range aside)
    const int rows[] = {5, 2, 8, 4, 5, 6};
    for (int combo = 130; combo <= 135; combo++) {
        for (int row = 0; row < rows[combo - 130]; row++) {
            AutoMaskValue values[2];
            const int n = AutoMaskPreset(combo, row, values);
            ASSERT_GT(n, 0) << combo << " row " << row;
            int cv[256] = {};
            for (int i = 0; i < n; i++)
                cv[values[i].control] = values[i].value;
            AutoMaskFollow out[2];
            const int m = AutoMaskFollowing(values[n - 1].control, cv, out);
            bool found = false;
            for (int i = 0; i < m; i++)
                if (out[i].combo == combo) {
                    EXPECT_EQ(out[i].row, row) << combo;
                    found = true;
                }
            EXPECT_TRUE(found) << combo;
        }
        AutoMaskValue values[2];
        EXPECT_EQ(AutoMaskPreset(combo, rows[combo - 130], values), 0);
        EXPECT_EQ(AutoMaskPreset(combo, -1, values), 0);
    }
}

TEST(RadioraControlLinks, TheMaskMethodShowsItsSliders)
{
    // B/W Mask: Threshold, Shift, Radius; Anti-Halo and both Ranges hidden
    EXPECT_EQ(FineTuneShown(RC_THRESHOLD, MSK_BW, 5), 1);
    EXPECT_EQ(FineTuneShown(RC_SHIFT, MSK_BW, 5), 1);
    EXPECT_EQ(FineTuneShown(RC_MASK_RADIUS, MSK_BW, 5), 1);
    EXPECT_EQ(FineTuneShown(RC_ANTI_HALO, MSK_BW, 5), 0);
    EXPECT_EQ(FineTuneShown(RC_LIGHT_RANGE, MSK_BW, 5), 0);
    EXPECT_EQ(FineTuneShown(RC_MASK_RANGE, MSK_BW, 5), 0);
    EXPECT_EQ(FineTuneShown(RC_MASK_RANGE, MSK_CONTRAST, 1), 1);
    EXPECT_EQ(FineTuneShown(RC_THRESHOLD, MSK_BRIGHTNESS, 1), 0);
    // the Light Mask's Color Filter only in modes 5 and 6
    EXPECT_EQ(FineTuneShown(RC_COLOR_FILTER, MSK_LIGHT, 5), 1);
    EXPECT_EQ(FineTuneShown(RC_COLOR_FILTER, MSK_LIGHT, 6), 1);
    EXPECT_EQ(FineTuneShown(RC_COLOR_FILTER, MSK_LIGHT, 1), 0);
    EXPECT_EQ(FineTuneShown(RC_MASK_RANGE, MSK_LIGHT, 5), 0);
    EXPECT_EQ(FineTuneShown(RC_THRESHOLD, 3, 5), -1);   // the separator changes nothing
    EXPECT_EQ(FineTuneShown(RC_STRETCH, MSK_BW, 5), -1);
}

TEST(RadioraControlLinks, HoverHelpTextsByControlModeAndMethod)
{
    const struct {
        int control, mode, method, row;
    } cases[] = {
        {24, 0, 4, 44},     // Brightness A shows Brightness B's text
        {7, 0, 4, -1},      // the Method label in Brightness/Contrast: no text
        {7, 5, MSK_CONTRAST, 7}, {19, 1, MSK_BRIGHTNESS, 19}, {74, 6, MSK_BW, 74}, {19, 5, MSK_LIGHT, 212},
        {74, 9, 4, 213},
        {223, 2, 4, 25},    {28, 8, 4, 28},     {28, 1, 4, 48},    {35, 5, 4, 55},   {32, 5, 4, 53},
        {54, 5, 4, 54},     {36, 9, 4, 36},     {56, 5, 4, 56},    {68, 5, 4, 101},  {91, 5, 4, 90},
        {95, 2, 4, 209},    {95, 0, 4, -1},     {96, 6, 4, 211},   {96, 1, 4, -1},   {97, 9, 4, -1},
        {97, 10, 4, 217},   {98, 9, 4, 220},    {98, 8, 4, -1},    {99, 10, 4, 222}, {100, 6, 4, 223},
        {105, 5, 4, 211},   {105, 0, 4, -1},    {106, 9, 4, 220},  {106, 4, 4, 218},
        {140, 5, 4, 130},   {145, 5, 4, 135},   {82, 5, 4, 82},    {0, 9, 4, 0},     {75, 1, 4, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HoverHelpRow(c.control, c.mode, c.method), c.row) << c.control << " in mode " << c.mode;
}

} // namespace
