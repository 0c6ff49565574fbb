// Every built-in preset of Huevara rendered: each row is applied onto the defaults as the
// preset list applies it and the picture is rendered from the resulting values and tables, on a
// small synthetic picture (every hue across, dark to bright down, greys at the bottom) at 8
// and at 16 bits. Each row must render, and the rows of one category must each give a picture
// of their own. The Mask rows are rendered on top of a strong colour look, since a mask only
// shows where an effect is kept or taken back.
#include "effects_preset_render.h"
#include "effects_table_fixture.h"
#include "products/colour_effects/builtin_presets.h"
#include "products/colour_effects/render_controls.h"
#include "products/colour_effects/render_driver.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "host/filter_record.h"
#include "imaging/threads.h"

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

// Rows of the Mask category are applied onto the look of MASK_BASE_ROW; the slot sliders of
// the Select page with the slot-table column each one writes.
const PresetRenderRules kRules = {MASK_CATEGORY, MASK_BASE_ROW,
                                  {{142, 149, 0}, {211, 218, 1}, {111, -1, 2}, {102, 109, 3}}};

struct HuevaraPresetRender : ::testing::Test, PresetRenderPicture {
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

    // The hue picture, with the bit depth's constants.
    void MakeTestPicture(int width, int height, bool wide)
    {
        MakeHuePicture(width, height, wide, 2);
        SetBitDepthConstants(wide ? 16 : 8);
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
            pictures.push_back(RenderRow(kRules, row));
        ExpectPicturesDiffer(first, pictures);
        WriteContactSheet(std::to_string(category), w, h, source, pictures);
        for (int row = first; row < end; row++) {
            if (kColourEffectsBuiltinPresets.rows[row].values[0] > 0 && !strstr(BuiltinPresetName(row), "None")) {
                EXPECT_TRUE(pictures[row - first] != source) << BuiltinPresetName(row) << " (" << row << ") changes nothing";
            }
        }

        MakeTestPicture(24, 16, true);
        for (int row = first; row < end; row++)
            RenderRow(kRules, row);
    }
}

} // namespace
