// What the preset thumbnails need to render every preset without disturbing the user's
// settings: a backup of the settings, the defaults as the base of each preset, the backup
// put back afterwards, and the frame around each thumbnail.
#include "products/effects/effects_preset_lists.h"
#include "products/effects/effects_state.h"
#include "products/effects/effects_thumbnail_frame.h"
#include "products/effects/render/effects_render_state.h"
#include "products/effects/window/effects_window_ids.h"
#include "framework/controls.h"
#include "framework/event_road.h"
#include "framework/events.h"
#include "framework/filter_state.h"
#include "framework/parameter_block.h"
#include "framework/skins.h"
#include "imaging/arrays.h"

#include <string.h>
#include <vector>

namespace {

// Controls 0 to 309 take part in the backup, the defaults and the restore; a control numbered 310
// or higher keeps whatever a preset gives it.
enum { SETTING_CONTROLS = 310 };

// SettingsBackup: the controls' values, the curves and both selection tables.
struct SettingsBackup {
    int values[SETTING_CONTROLS];
    int counts[EFFECTS_CURVES];
    int points[EFFECTS_CURVES][EFFECTS_CURVE_MAX_POINTS][2];
    int slots[SELECTION_SLOTS][SELECTION_SLOT_COLUMNS];
    int ranges[SELECTION_SLOTS][SELECTION_RANGE_COLUMNS];
    // False until the first backup, so a restore before that changes nothing; it is not cleared by
    // a restore, which can therefore be repeated.
    bool made;
} gBackup;

// The list ends at its first negative entry, and a null list counts as empty.
bool InList(const int *list, int n)
{
    for (; list && *list >= 0; list++)
        if (*list == n)
            return true;
    return false;
}

// A frameable RGB array of 8-bit cells without a border, w x h at least: its pixels.
uint8_t *Pixels(int slot, int w, int h)
{
    // The width must match exactly because the framing code gets no row stride and relies on
    // packed rows; extra rows at the bottom shift nothing, so a greater height is accepted.
    if (slot < 0 || slot >= ARRAY_SLOTS || !gArrays.data[slot] || gArrays.border[slot] != 0 ||
        gArrays.channels[slot] != 3 || gArrays.cellBytes[slot] != CELL_U8 || gArrays.width[slot] != w ||
        gArrays.height[slot] < h)
        return nullptr;
    return (uint8_t *)gArrays.data[slot];
}

} // namespace

// There is a single backup, so a second call before the restore replaces the user's settings with
// the current ones. Call it before LoadDefaultValues or any preset.
void BackupSettings()
{
    for (int n = 0; n < SETTING_CONTROLS; n++)
        gBackup.values[n] = gFilterState.controlValues[n];
    // Each curve's full point capacity is copied, not just the points in use, so the restore also
    // brings back the cells beyond the count.
    for (int c = 0; c < EFFECTS_CURVES; c++) {
        gBackup.counts[c] = gCurvePointCounts[c];
        for (int p = 0; p < EFFECTS_CURVE_MAX_POINTS; p++)
            for (int k = 0; k < 2; k++)
                gBackup.points[c][p][k] = GetArrayCell(STATE_ARRAY_CURVE_POINTS, p, k, c);
    }
    for (int s = 0; s < SELECTION_SLOTS; s++) {
        for (int k = 0; k < SELECTION_SLOT_COLUMNS; k++)
            gBackup.slots[s][k] = GetArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, k, 0);
        for (int k = 0; k < SELECTION_RANGE_COLUMNS; k++)
            gBackup.ranges[s][k] = GetArrayCell(STATE_ARRAY_SELECTION_RANGES, s, k, 0);
    }
    gBackup.made = true;
}

// Values go straight into the filter state, not through SetControlValue as in the restore. Run it
// before each preset, so that settings the preset leaves out do not carry over from the one
// before.
void LoadDefaultValues()
{
    for (int n = 0; n < SETTING_CONTROLS; n++) {
        // A default of -1 means there is none: that control, like an unused one, keeps its current
        // value.
        const int d = GetControlDefault(n);
        if (d != -1 && GetUsedControl(n))
            gFilterState.controlValues[n] = d;
    }
    // Two points, (0, 0) and (range, range), make each curve a straight diagonal; older points
    // stay in the array but lie beyond the count of 2.
    for (int c = 0; c < EFFECTS_CURVES; c++) {
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 0, c, 0);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 0, 1, c, 0);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 0, c, EFFECTS_CURVE_RANGE);
        PutArrayCell(STATE_ARRAY_CURVE_POINTS, 1, 1, c, EFFECTS_CURVE_RANGE);
        gCurvePointCounts[c] = 2;
    }
    for (int s = 0; s < SELECTION_SLOTS; s++)
        for (int k = 0; k < SELECTION_SLOT_COLUMNS; k++)
            PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, k, 0, k == SELECTION_TOLERANCE_COLUMN ? SELECTION_TOLERANCE_DEFAULT : 0);
    ResetSelectiveTable();
}

void RestoreSettingsBackup()
{
    if (!gBackup.made)
        return;
    const EffectsStateRules *rules = BoundEffectsProfile().stateRules;
    for (int n = 0; n < SETTING_CONTROLS; n++) {
        SetControlValue(n, gBackup.values[n]);
        // A swatch's value is its colour, so the control's background has to be set along with it.
        if (rules && InList(rules->colourSwatches, n))
            SetControlBackColor(n, (COLORREF)gBackup.values[n]);
    }
    // These commands run once all values are back, and before the curves and selection tables are
    // written, so anything their handlers change in those tables is overwritten by the backup.
    DispatchControlEvent(EC_MASK_METHOD, EV_COMMAND, GetControlValue(EC_MASK_METHOD));
    DispatchControlEvent(EC_CONVERSION_TYPE, EV_COMMAND, GetControlValue(EC_CONVERSION_TYPE));
    for (int c = 0; c < EFFECTS_CURVES; c++) {
        gCurvePointCounts[c] = gBackup.counts[c];
        for (int p = 0; p < EFFECTS_CURVE_MAX_POINTS; p++)
            for (int k = 0; k < 2; k++)
                PutArrayCell(STATE_ARRAY_CURVE_POINTS, p, k, c, gBackup.points[c][p][k]);
    }
    for (int s = 0; s < SELECTION_SLOTS; s++) {
        for (int k = 0; k < SELECTION_SLOT_COLUMNS; k++)
            PutArrayCell(STATE_ARRAY_SELECTION_SLOTS, s, k, 0, gBackup.slots[s][k]);
        for (int k = 0; k < SELECTION_RANGE_COLUMNS; k++)
            PutArrayCell(STATE_ARRAY_SELECTION_RANGES, s, k, 0, gBackup.ranges[s][k]);
    }
}

// Here w and h are the framed size, and the source supplies a picture 4 smaller each way: a 100 x
// 80 thumbnail takes 96 x 76. Returns 0, with the target untouched, when a size or array is
// unusable.
int FrameThumbnail(int target, int source, int w, int h)
{
    if (w <= 0 || h <= 0 || !GetArrayData(target) || !GetArrayData(source) ||
        GetArrayInfo(target, ARRAYINFO_CHANNELS) < 3 || GetArrayInfo(source, ARRAYINFO_CHANNELS) < 3)
        return 0;
    ThumbnailShades shades = DefaultThumbnailShades();
    // With a skin active, the green channel of its list background alone selects the shades.
    if (IsSkinActive())
        shades = SkinThumbnailShades(GetGValue(GetSkinListBackColor()));
    uint8_t *out = Pixels(target, w, h);
    const uint8_t *in = Pixels(source, w - 4, h - 4);
    if (out && in) {
        FrameThumbnailPixels(out, in, w, h, shades);
        return 1;
    }
    // arrays of other shapes (larger, with a border): through their cells
    const int pw = w > 4 ? w - 4 : 0, ph = h > 4 ? h - 4 : 0;
    // Both buffers are packed RGB: 100 x 80 needs 96 * 76 * 3 = 21888 bytes for the picture and
    // 24000 for the cell.
    std::vector<uint8_t> picture((size_t)pw * ph * 3), cell((size_t)w * h * 3);
    for (int y = 0; y < ph; y++)
        for (int x = 0; x < pw; x++)
            for (int c = 0; c < 3; c++)
                picture[((size_t)y * pw + x) * 3 + c] = (uint8_t)GetArrayCell(source, x, y, c);
    FrameThumbnailPixels(cell.data(), picture.data(), w, h, shades);
    // Only the first three channels of the top left w x h cells are written; the rest of a larger
    // target keeps its content.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < 3; c++)
                PutArrayCell(target, x, y, c, cell[((size_t)y * w + x) * 3 + c]);
    return 1;
}
