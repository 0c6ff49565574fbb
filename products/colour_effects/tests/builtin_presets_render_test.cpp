// Every built-in preset of Huevara rendered: each row is applied onto the defaults as the
// preset list applies it and the picture is rendered from the resulting values and tables, on a
// small synthetic picture (every hue across, dark to bright down, greys at the bottom) at 8
// and at 16 bits. Each row must render, and the rows of one category must each give a picture
// of their own. The Mask rows are rendered on top of a strong colour look, since a mask only
// shows where an effect is kept or taken back.
#include "effects_table_fixture.h"
#include "products/colour_effects/builtin_presets.h"
#include "products/colour_effects/render_controls.h"
#include "products/colour_effects/render_driver.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/render/tests/render_picture.h"
#include "framework/controls.h"
#include "host/filter_record.h"
#include "imaging/threads.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

using namespace effects_test;

namespace {

enum {
    FRAME_CATEGORY = 14,
    MASK_CATEGORY = 21,
    MASK_BASE_ROW = 65,    // Vintage "Brown Paper": the look the Mask rows keep or take back
};

// The slot sliders of the Select page and the slot-table column each writes (the Select page's
// handler copies them on their value change, which the presets raise); -1: no Gray slider.
struct SlotSliders {
    int first, grey, column;
};
const SlotSliders kSlotSliders[] = {{142, 149, 0}, {211, 218, 1}, {111, -1, 2}, {102, 109, 3}};

// A colour of hue h (0..360), saturation s and lightness l (0..1) on 0..max.
int HslChannel(double h, double s, double l, int channel, int max)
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

struct HuevaraPresetRender : ::testing::Test, RenderPicture {
    void SetUp() override
    {
        FreeAllArrays();
        SetCpuCountOverride(0);
        gJobState.abortFlag = 0;
        gFilterCallState.result = 0;
        gThumbnailMode = gBrushStrokeActive = gSplitDragActive = gUseHostMask = 0;
        gRenderSeed = 12345;
        UseControlTable(*kColourEffectsProfile.window);
        BindEffectsState(kColourEffectsProfile);
        ASSERT_EQ(1, CreateSettingsArrays());
        SetBuiltinPresetLanguage(0);
    }
    void TearDown() override { FreeAllArrays(); }

    // The picture: across every hue, from dark to bright down the upper three quarters, a
    // grey ramp in the last quarter; every other pair of columns less saturated.
    void MakeTestPicture(int width, int height, bool wide)
    {
        const int max = wide ? 32768 : 255;
        MakePicture(width, height, wide, [&](int x, int y, int c) {
            if (y >= height * 3 / 4)
                return x * max / (width - 1);
            const double l = 0.1 + 0.8 * y / (height * 3 / 4 - 1);
            const double s = (x / 2) % 2 ? 1.0 : 0.45;
            return HslChannel(360.0 * x / width, s, l, c, max);
        });
        SetBitDepthConstants(wide ? 16 : 8);
    }

    // The row applied as the preset list applies it (onto the defaults; the Mask rows onto
    // their base look), then what the Select page's handler does with the slot sliders.
    static void ApplyRow(int row)
    {
        ResetControlsToDefaults(0);
        if (GetPresetCategory(row) == MASK_CATEGORY) {
            ASSERT_EQ(1, ApplyBuiltinPreset(MASK_BASE_ROW, 0));
        }
        ASSERT_EQ(1, ApplyBuiltinPreset(row, 0));
        for (const SlotSliders &s : kSlotSliders) {
            for (int slot = 0; slot < 7; slot++)
                PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, slot, s.column, 0, GetControlValue(s.first + slot));
            if (s.grey >= 0)
                PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, 8, s.column, 0, GetControlValue(s.grey));
        }
        gFilterState.controlValues[RC_PREVIEW] = 1;
    }

    std::vector<uint8_t> RenderRow(int row)
    {
        ApplyRow(row);
        gFilterCallState.result = 0;
        output = source;
        gFilterState.outputData = output.data();
        EXPECT_EQ(1, RenderImage(&gFilterState)) << BuiltinPresetName(row);
        EXPECT_EQ(0, gFilterCallState.result) << BuiltinPresetName(row);
        return output;
    }
};

// With QV_PRESET_PICTURES naming a folder (a Windows path), the category's pictures side by
// side (the plain picture first, eight to a line) as <category>.ppm, to look at by eye.
void WriteContactSheet(const std::string &name, int w, int h, const std::vector<uint8_t> &plain,
                       const std::vector<std::vector<uint8_t>> &pictures)
{
    const char *folder = getenv("QV_PRESET_PICTURES");
    if (!folder || !folder[0])
        return;
    const int cells = (int)pictures.size() + 1, across = 8, gap = 4;
    const int sheetW = across * (w + gap), sheetH = ((cells + across - 1) / across) * (h + gap);
    std::vector<uint8_t> sheet((size_t)sheetW * sheetH * 3, 255);
    for (int k = 0; k < cells; k++) {
        const std::vector<uint8_t> &p = k == 0 ? plain : pictures[k - 1];
        const int x0 = (k % across) * (w + gap), y0 = (k / across) * (h + gap);
        for (int y = 0; y < h; y++)
            memcpy(&sheet[((size_t)(y0 + y) * sheetW + x0) * 3], &p[(size_t)y * w * 3], (size_t)w * 3);
    }
    FILE *f = fopen((std::string(folder) + "\\" + name + ".ppm").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fprintf(f, "P6\n%d %d\n255\n", sheetW, sheetH);
    fwrite(sheet.data(), 1, sheet.size(), f);
    fclose(f);
}

// Each row renders at 8 and 16 bits, and within each category no two rows give the same
// picture at 8 bits (the Frame rows on a picture large enough for their thinnest lines).
TEST_F(HuevaraPresetRender, EveryRowRendersAndTheRowsOfACategoryDiffer)
{
    const int *starts = CategoryStartTable();
    for (int category = 0; category < COLOUR_EFFECTS_PRESET_CATEGORIES; category++) {
        const int first = starts[category], end = starts[category + 1];
        SCOPED_TRACE(PresetCategoryName(category));
        if (category == FRAME_CATEGORY)
            MakeTestPicture(480, 400, false);
        else
            MakeTestPicture(48, 32, false);
        std::vector<std::vector<uint8_t>> pictures;
        for (int row = first; row < end; row++)
            pictures.push_back(RenderRow(row));
        for (int a = first; a < end; a++)
            for (int b = a + 1; b < end; b++)
                EXPECT_TRUE(pictures[a - first] != pictures[b - first])
                    << "the same picture: " << BuiltinPresetName(a) << " (" << a << ") and " << BuiltinPresetName(b)
                    << " (" << b << ")";
        WriteContactSheet(std::to_string(category), w, h, source, pictures);
        for (int row = first; row < end; row++) {
            if (kColourEffectsBuiltinPresets.rows[row].values[0] > 0 && !strstr(BuiltinPresetName(row), "None")) {
                EXPECT_TRUE(pictures[row - first] != source) << BuiltinPresetName(row) << " (" << row << ") changes nothing";
            }
        }

        MakeTestPicture(24, 16, true);
        for (int row = first; row < end; row++)
            RenderRow(row);
    }
}

} // namespace
