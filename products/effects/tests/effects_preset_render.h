// The render tests of the effects products' built-in presets: a synthetic picture across every
// hue, a preset row applied as the preset list applies it, the picture it renders, and the check
// that the rows of a category give pictures of their own.
#pragma once
#include <gtest/gtest.h>
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/effects_state.h"
#include "products/effects/render/effects_render_controls.h"
#include "products/effects/render/tests/render_picture.h"
#include "framework/controls.h"
#include "framework/parameter_block.h"
#include "host/filter_record.h"
#include "imaging/arrays.h"

#include <math.h>
#include <stdint.h>
#include <vector>

namespace effects_test {

// A colour of hue h (0..360), saturation s and lightness l (0..1) on 0..max.
inline int HslChannel(double h, double s, double l, int channel, int max)
{
    const double c = (1 - fabs(2 * l - 1)) * s;
    const double hp = fmod(h / 60.0 + 6.0, 6.0);
    const double x = c * (1 - fabs(fmod(hp, 2.0) - 1));
    double rgb[3] = {0, 0, 0};
    const int sector = (int)hp;
    // which of (c, x, 0) red, green and blue take in each sixth of the hue circle
    const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
    const double parts[3] = {c, x, 0};
    for (int k = 0; k < 3; k++) rgb[k] = parts[order[sector][k]];
    const double v = rgb[channel] + l - c / 2;
    return (int)lround((v < 0 ? 0 : v > 1 ? 1 : v) * max);
}

// The per-slot sliders of the Select page and the slot-table column each one writes (the Select
// page's handler copies them on their value change, which the presets raise); grey -1: no Gray
// slider.
struct SlotSliders {
    int first, grey, column;
};

// What a product's preset rows are applied with: the Mask category, whose rows are applied onto
// the look of maskBaseRow (a mask only shows where an effect is kept or taken back), and the
// Select page's slot sliders.
struct PresetRenderRules {
    int maskCategory;
    int maskBaseRow;
    std::vector<SlotSliders> sliders;
};

struct PresetRenderPicture : RenderPicture {
    // The picture: across every hue, from dark to bright down the upper three quarters, a grey
    // ramp in the last quarter; every other run of stripe columns less saturated.
    void MakeHuePicture(int width, int height, bool wide, int stripe)
    {
        const int max = wide ? 32768 : 255;
        MakePicture(width, height, wide, [&](int x, int y, int c) {
            if (y >= height * 3 / 4)
                return x * max / (width - 1);
            const double l = 0.1 + 0.8 * y / (height * 3 / 4 - 1);
            const double s = (x / stripe) % 2 ? 1.0 : 0.45;
            return HslChannel(360.0 * x / width, s, l, c, max);
        });
    }

    // The row applied as the preset list applies it (onto the defaults; the Mask rows onto
    // their base look), then what the Select page's handler does with the slot sliders.
    static void ApplyRow(const PresetRenderRules &rules, int row)
    {
        ResetControlsToDefaults(0);
        if (GetPresetCategory(row) == rules.maskCategory) {
            ASSERT_EQ(1, ApplyBuiltinPreset(rules.maskBaseRow, 0));
        }
        ASSERT_EQ(1, ApplyBuiltinPreset(row, 0));
        for (const SlotSliders &s : rules.sliders) {
            for (int slot = 0; slot < 7; slot++)
                PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, slot, s.column, 0, GetControlValue(s.first + slot));
            if (s.grey >= 0)
                PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, s.column, 0, GetControlValue(s.grey));
        }
        gFilterState.controlValues[RC_PREVIEW] = 1;
    }

    // The picture the row renders from the source (which must render without an error).
    std::vector<uint8_t> RenderRow(const PresetRenderRules &rules, int row)
    {
        ApplyRow(rules, row);
        gFilterCallState.result = 0;
        output = source;
        gFilterState.outputData = output.data();
        EXPECT_EQ(1, RenderImage(&gFilterState)) << BuiltinPresetName(row);
        EXPECT_EQ(0, gFilterCallState.result) << BuiltinPresetName(row);
        return output;
    }
};

// No two of the pictures of the rows first, first + 1, ... are the same.
inline void ExpectPicturesDiffer(int first, const std::vector<std::vector<uint8_t>> &pictures)
{
    const int end = first + (int)pictures.size();
    for (int a = first; a < end; a++)
        for (int b = a + 1; b < end; b++)
            EXPECT_TRUE(pictures[a - first] != pictures[b - first])
                << "the same picture: " << BuiltinPresetName(a) << " (" << a << ") and " << BuiltinPresetName(b)
                << " (" << b << ")";
}

} // namespace effects_test
