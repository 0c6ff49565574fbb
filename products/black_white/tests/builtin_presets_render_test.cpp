// Every built-in preset of Grisella rendered: each row is applied onto the defaults as the
// preset list applies it and the picture is rendered from the resulting values and tables, on a
// small synthetic picture (every hue across, dark to bright down, greys at the bottom) at 8
// and at 16 bits. Each row must render, and the rows of one category must each give a picture
// of their own. The Mask rows are rendered on top of a toned look, since a mask only shows
// where an effect is kept or taken back.
#include "effects_preset_render.h"
#include "effects_table_fixture.h"
#include "products/black_white/builtin_presets.h"
#include "products/black_white/render_controls.h"
#include "products/black_white/render_driver.h"
#include "products/black_white/tonal_look.h"
#include "render_fixture.h"
#include "products/effects/effects_builtin_presets.h"
#include "products/effects/render/effects_render_state.h"
#include "framework/controls.h"
#include "host/filter_record.h"
#include "imaging/random.h"
#include "imaging/threads.h"

#include <string>
#include <vector>

using namespace effects_test;

namespace {

enum {
    FRAME_CATEGORY = 14,
    AGING_CATEGORY = 15,
    MASK_CATEGORY = 21,
    MASK_BASE_ROW = 425,   // Color Toner "Cyanotype": the look the Mask rows keep or take back
};

// Rows of the Mask category are applied onto the look of MASK_BASE_ROW; the per-slot sliders
// of the Select page with the slot-table column each one writes.
const PresetRenderRules kRules = {MASK_CATEGORY, MASK_BASE_ROW, {{142, 149, 0}, {211, 218, 1}, {111, -1, 2}}};

struct PresetRender : ::testing::Test, PresetRenderPicture {
    void SetUp() override
    {
        ResetRenderRun();
        UseControlTable(*kBlackWhiteProfile.window);
        BindEffectsState(kBlackWhiteProfile);
        ASSERT_EQ(1, CreateSettingsArrays());
        SetBuiltinPresetLanguage(0);
    }
    void TearDown() override
    {
        FreeAllArrays();
        ForgetToneLookHistogram();
    }

    // The hue picture, also as the renderer's array 95.
    void MakeTestPicture(int width, int height, bool wide)
    {
        MakeHuePicture(width, height, wide, 4);
        AllocArray(95, w, h, 3, CellBytes());
        memcpy(gArrays.data[95], source.data(), source.size());
        ForgetToneLookHistogram();
    }
};

// Each row renders at 8 and 16 bits, and within each category no two rows give the same
// picture at 8 bits (the Frame rows on a picture large enough for their thinnest lines, the
// Aging rows on one large enough for their finest texture).
TEST_F(PresetRender, EveryRowRendersAndTheRowsOfACategoryDiffer)
{
    const int *starts = CategoryStartTable();
    for (int category = 0; category < BLACK_WHITE_PRESET_CATEGORIES; category++) {
        const int first = starts[category], end = starts[category + 1];
        SCOPED_TRACE(PresetCategoryName(category));
        if (category == FRAME_CATEGORY)
            MakeTestPicture(480, 400, false);
        else if (category == AGING_CATEGORY)
            MakeTestPicture(192, 128, false);
        else
            MakeTestPicture(48, 32, false);
        std::vector<std::vector<uint8_t>> pictures;
        for (int row = first; row < end; row++)
            pictures.push_back(RenderRow(kRules, row));
        ExpectPicturesDiffer(first, pictures);

        MakeTestPicture(24, 16, true);
        for (int row = first; row < end; row++)
            RenderRow(kRules, row);
    }
}

} // namespace
